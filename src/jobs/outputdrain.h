#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessarine {

// Reads a job's output pipe on a thread of its own, into chunks that the owner takes when it
// likes.
//
// A pipe holds 64 KiB: a reader that parses as it reads makes a trainer that prints in bulk
// wait on every parse, and so slows the training itself. Here the pipe is emptied as fast as the
// child fills it, and the owner parses from memory at its own pace. The chunks held grow up to
// `MaxHeld` bytes; only an owner that stays behind by that much makes the child wait. Output
// that trickles in is read a few times a second, not at every write of the child: a line after a
// quiet spell at once, what follows it after a pause that grows to a fifth of a second.
class OutputDrain
{
public:
    // A chunk is handed on at this size at most, so that one take is a bounded piece of work:
    // a few hundred lines, a few milliseconds of the owner's time at most.
    static constexpr qsizetype ChunkSize = 64 * 1024;
    static constexpr qsizetype MaxHeld = 64 * 1024 * 1024;

    // Takes over `readEnd` (closed with the drain). `ready` is called on the drain's thread
    // when output arrives after the owner took everything, and once at the end of the output:
    // the owner's cue to take.
    OutputDrain(int readEnd, std::function<void()> ready);
    ~OutputDrain();

    OutputDrain(const OutputDrain &) = delete;
    OutputDrain &operator=(const OutputDrain &) = delete;

    // The oldest chunk held, or nothing when none is. After a take that leaves none, the next
    // output cues the owner again.
    std::optional<QByteArray> take();
    // Hands a taken chunk back once the owner is done with it: its storage takes later output,
    // so that reading costs no fresh memory. A chunk still shared elsewhere is let go.
    void giveBack(QByteArray &&chunk);
    // Reads what the pipe holds right now and stops reading. The child has ended: what its
    // workers write later is not its output.
    void finish();
    // Whether nothing more will come: the pipe ended or finish() was called, and every chunk
    // has been taken.
    bool isDone() const;

private:
    enum class ReadResult { Data, Empty, End };

    void run();
    // Reads once from the pipe; `count` is the number of bytes read.
    ReadResult readSome(qsizetype &count);
    void wake();

    int m_fd;
    int m_wakeFd;
    qsizetype m_pipeCapacity; // bytes
    std::function<void()> m_ready;
    QByteArray m_reading; // the reading thread's own: a read goes straight into it
    mutable std::mutex m_mutex;
    std::deque<QByteArray> m_chunks;
    std::vector<QByteArray> m_spare; // storage given back, each of ChunkSize
    qsizetype m_held = 0;
    bool m_ended = false; // no more reads
    bool m_stopping = false;
    bool m_abandoned = false; // stopping without reading what is left
    bool m_cued = false;      // `ready` was called and the owner has not yet taken everything
    std::thread m_thread;
};

} // namespace tessarine
