#include "jobs/outputdrain.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tessarine {

namespace {

// The pipe is made to hold this much (where the system allows; 64 KiB otherwise), so that a
// child printing in bursts goes on while this thread waits for its turn or gathers.
constexpr int kPipeSize = 1024 * 1024;
// Each write into a pipe that someone waits on wakes the waiter, and a trainer that prints a few
// lines a step woke this thread, and through it the owner's, tens of times a second: on a
// machine whose every core the trainer needs, each wake-up puts one of its workers off its
// processor. So after a read the pipe is left alone for a while and then emptied at once. The
// first read after a quiet spell (no output for kLongestGather) is made at once, so that a
// line printed alone shows without delay; the pause after it starts at kFirstGather and doubles
// while the output goes on, up to kLongestGather: a steady stream is read a few times a second.
constexpr std::chrono::milliseconds kFirstGather{10};
constexpr std::chrono::milliseconds kLongestGather{200};
// A pause is never longer than the time the child takes, at the pace of the last round, to fill
// this share of the pipe: a fast printer never finds it full.
constexpr int kGatherShare = 4;
// Storage given back beyond this many chunks is let go.
constexpr std::size_t kSpareChunks = 4;

} // namespace

OutputDrain::OutputDrain(int readEnd, std::function<void()> ready)
    : m_fd(readEnd)
    , m_wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , m_ready(std::move(ready))
{
    // Never blocks in a read: poll() says when there is something, and the last reads at the
    // end take only what is there.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETPIPE_SZ, kPipeSize);
    const int capacity = ::fcntl(m_fd, F_GETPIPE_SZ);
    m_pipeCapacity = capacity > 0 ? capacity : 64 * 1024;
    m_thread = std::thread([this] { run(); });
}

OutputDrain::~OutputDrain()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_abandoned = true;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
    ::close(m_fd);
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

void OutputDrain::wake()
{
    const std::uint64_t one = 1;
    if (m_wakeFd >= 0) [[maybe_unused]]
        const auto written = ::write(m_wakeFd, &one, sizeof one);
}

std::optional<QByteArray> OutputDrain::take()
{
    bool resume = false;
    QByteArray chunk;
    {
        std::lock_guard lock(m_mutex);
        if (m_chunks.empty()) {
            m_cued = false;
            return std::nullopt;
        }
        chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_cued = !m_chunks.empty();
        resume = m_held >= MaxHeld;
        m_held -= chunk.size();
    }
    // The reader stopped reading when the chunks held reached their bound.
    if (resume)
        wake();
    return chunk;
}

void OutputDrain::giveBack(QByteArray &&chunk)
{
    if (!chunk.isDetached() || chunk.capacity() < ChunkSize)
        return;
    chunk.resize(0); // keeps the storage
    std::lock_guard lock(m_mutex);
    if (m_spare.size() < kSpareChunks)
        m_spare.push_back(std::move(chunk));
}

void OutputDrain::finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    wake();
    if (m_thread.joinable())
        m_thread.join();
}

bool OutputDrain::isDone() const
{
    std::lock_guard lock(m_mutex);
    return m_ended && m_chunks.empty();
}

void OutputDrain::run()
{
    using Clock = std::chrono::steady_clock;
    using std::chrono::milliseconds;
    bool atEnd = false;
    bool drainRest = false;
    milliseconds gather{0};
    milliseconds pause{0}; // after the last round
    Clock::time_point lastRound = Clock::now();
    while (!atEnd) {
        bool full = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping) {
                drainRest = !m_abandoned;
                break;
            }
            full = m_held >= MaxHeld;
        }
        pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {full ? -1 : m_fd, POLLIN, 0}};
        // Without a wake-up descriptor a stop is seen at the next look.
        if (::poll(fds, 2, m_wakeFd >= 0 ? -1 : 50) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const auto read = ::read(m_wakeFd, &count, sizeof count);
        }
        if (fds[1].revents == 0)
            continue;
        // One round empties the pipe (or fills the chunks held up to their bound).
        qsizetype round = 0;
        for (;;) {
            qsizetype count = 0;
            const ReadResult result = readSome(count);
            round += count;
            atEnd = result == ReadResult::End;
            if (result != ReadResult::Data || count < ChunkSize)
                break;
            std::lock_guard lock(m_mutex);
            if (m_held >= MaxHeld)
                break;
        }
        if (atEnd || round == 0)
            continue;
        const Clock::time_point now = Clock::now();
        const auto since = std::chrono::duration_cast<std::chrono::microseconds>(now - lastRound);
        lastRound = now;
        const bool quiet = since - pause > kLongestGather;
        gather = quiet ? kFirstGather : std::clamp(gather * 2, kFirstGather, kLongestGather);
        // The time the child took to print this round, scaled to the share of the pipe.
        const auto fills = std::chrono::duration_cast<milliseconds>(
                since * (m_pipeCapacity / kGatherShare) / std::max<qsizetype>(round, 1));
        pause = std::min(gather, fills);
        if (pause.count() <= 0)
            continue;
        // Only a stop (or room for more chunks) ends the pause early: the child's writes do not.
        pollfd stop = {m_wakeFd, POLLIN, 0};
        ::poll(&stop, m_wakeFd >= 0 ? 1 : 0,
               int(m_wakeFd >= 0 ? pause.count() : std::min<qint64>(pause.count(), 50)));
    }
    if (drainRest) {
        for (;;) {
            {
                std::lock_guard lock(m_mutex);
                if (m_held >= MaxHeld)
                    break;
            }
            qsizetype count = 0;
            if (readSome(count) != ReadResult::Data)
                break;
        }
    }
    bool cue = false;
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        cue = !m_cued && !m_stopping;
        m_cued = m_cued || cue;
    }
    if (cue)
        m_ready();
}

// One read, straight into storage of the reading thread's own. What it read becomes a chunk of
// its own, or joins the last chunk held when that has room, so that a child printing a line at a
// time does not make a chunk of each line the owner has not yet taken.
OutputDrain::ReadResult OutputDrain::readSome(qsizetype &count)
{
    if (m_reading.capacity() < ChunkSize) {
        {
            std::lock_guard lock(m_mutex);
            if (!m_spare.empty()) {
                m_reading = std::move(m_spare.back());
                m_spare.pop_back();
            }
        }
        if (m_reading.capacity() < ChunkSize)
            m_reading.reserve(ChunkSize);
    }
    m_reading.resize(ChunkSize); // the new bytes are left as they are
    ssize_t got = 0;
    do {
        got = ::read(m_fd, m_reading.data(), size_t(ChunkSize));
    } while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        m_reading.resize(0);
        return ReadResult::Empty;
    }
    if (got <= 0) {
        m_reading.resize(0);
        return ReadResult::End;
    }
    count = qsizetype(got);
    m_reading.resize(count);
    bool cue = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_chunks.empty() && m_chunks.back().size() + count <= ChunkSize) {
            m_chunks.back().append(m_reading);
            m_reading.resize(0);
        } else {
            m_chunks.push_back(std::exchange(m_reading, QByteArray()));
        }
        m_held += count;
        cue = !m_cued;
        m_cued = true;
    }
    if (cue)
        m_ready();
    return ReadResult::Data;
}

} // namespace tessarine
