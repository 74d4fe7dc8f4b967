#pragma once

#include <QtGlobal>

class QByteArray;
class QIODevice;

namespace tessarine {

// A text read from a device a piece at a time, of which only the part still needed is held in
// memory: the bytes from the last keepFrom() on, as far as they have been read, with room after
// them that may be written. Offsets count from the start of the text.
//
// A read error of the device ends the text where it happened.
class StreamedText
{
public:
    // Bytes after the held ones that may be read and written.
    static constexpr qsizetype Slack = 1 + 64;

    explicit StreamedText(QIODevice &device);
    ~StreamedText();
    StreamedText(const StreamedText &) = delete;
    StreamedText &operator=(const StreamedText &) = delete;

    // Bytes before `offset` are no longer needed.
    void keepFrom(qint64 offset) { m_keep = offset; }
    // Holds the bytes up to `to` (fewer where the text ends before), and gives the byte at
    // `from`, which must be held. Pointers stay valid until the next call that reads.
    char *hold(qint64 from, qint64 to);
    // The held byte at `offset`.
    char *at(qint64 offset) const { return m_data + (offset - m_base); }

    // The offset just past the held bytes.
    qint64 heldEnd() const { return m_base + m_filled; }

    // Just past the first line break at or after `from` and before `limit`; the end of the text
    // when it ends before `limit` without one; -1 otherwise.
    qint64 lineEnd(qint64 from, qint64 limit);
    // The first byte at or after `from` that is not JSON white space, else the end of the text.
    qint64 nonBlank(qint64 from);
    // Whether the text ends at `offset` (which is no further than one past a held byte).
    bool endsAt(qint64 offset);

private:
    // Reads until the bytes up to `to` are held or the text ends.
    void fill(qint64 to);

    QIODevice &m_device;
    QByteArray &m_buffer;
    char *m_data = nullptr;
    qint64 m_base = 0;   // the offset of m_data[0]
    qint64 m_filled = 0; // bytes held from m_data on
    qint64 m_keep = 0;
    bool m_atEnd = false;
};

} // namespace tessarine
