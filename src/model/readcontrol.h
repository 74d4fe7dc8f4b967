#pragma once

#include <QtGlobal>

#include <functional>

namespace tessarine {

// How a long read of a file is followed and stopped from elsewhere. The reader calls both on its
// own thread between chunks of the file, so a stop takes effect within one chunk.
struct ReadControl
{
    // True once the read should end, with nothing read.
    std::function<bool()> stopped;
    // Bytes read so far, of `total` (0 when the size is not known).
    std::function<void(qint64 read, qint64 total)> progressed;

    bool isStopped() const { return stopped && stopped(); }
    void progress(qint64 read, qint64 total) const
    {
        if (progressed)
            progressed(read, total);
    }
};

} // namespace tessarine
