#include "model/fastjson/orderedblockwriter.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tessarine::OrderedBlockWriter {

namespace {

// The blocks in flight: block i is encoded into slot i % size once block i - size has been
// written, and written once it is there.
class Ring
{
public:
    Ring(qsizetype count, int threads, qsizetype blockSize)
        : m_count(count)
    {
        // All the room at once, and here: grown block by block on the threads, each slot would
        // be moved several times, and its pages taken from the system anew on every call.
        m_slots.reserve(size_t(2 * (threads + 1)));
        for (int i = 0; i < 2 * (threads + 1); ++i)
            m_slots.emplace_back(blockSize);
    }

    // Encodes the blocks it claims, in order, until there are none left or the writing stops.
    void work(const Encode &encode)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_freed.wait(lock, [this] { return m_stopped || !unclaimed() || claimable(); });
            if (m_stopped || !unclaimed())
                return;
            encodeNext(lock, encode);
        }
    }

    // Writes the blocks in order. While the next one is not ready, this thread encodes one that
    // nobody has claimed yet, rather than wait for the threads to be given time: on a busy
    // machine the writing never waits on them for longer than one block takes.
    bool writeAll(const Encode &encode, const std::function<bool(QByteArrayView)> &write)
    {
        for (qsizetype block = 0; block < m_count; ++block) {
            Slot &slot = slotOf(block);
            {
                std::unique_lock lock(m_mutex);
                while (slot.block != block) {
                    if (unclaimed() && claimable())
                        encodeNext(lock, encode);
                    else
                        m_ready.wait(lock);
                }
            }
            if (!write(slot.text.bytes()))
                return false;
            {
                std::lock_guard lock(m_mutex);
                m_written = block + 1;
            }
            m_freed.notify_all();
        }
        return true;
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_freed.notify_all();
    }

private:
    struct Slot
    {
        explicit Slot(qsizetype capacity)
            : text(capacity)
        {}
        JsonTextWriter text;
        qsizetype block = -1; // the block it holds whole
    };

    qsizetype ringSize() const { return qsizetype(m_slots.size()); }
    Slot &slotOf(qsizetype block) { return m_slots[size_t(block % ringSize())]; }
    bool unclaimed() const { return m_claimed < m_count; }
    // Whether the next block's slot has been written out.
    bool claimable() const { return m_claimed < m_written + ringSize(); }

    // Claims the next block and encodes it with the lock released.
    void encodeNext(std::unique_lock<std::mutex> &lock, const Encode &encode)
    {
        const qsizetype block = m_claimed++;
        Slot &slot = slotOf(block);
        lock.unlock();
        slot.text.clear();
        encode(block, slot.text);
        lock.lock();
        slot.block = block;
        m_ready.notify_one(); // only the writing thread waits for a block
    }

    const qsizetype m_count;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_freed;
    qsizetype m_claimed = 0;
    qsizetype m_written = 0;
    bool m_stopped = false;
};

// The encoding threads, stopped and joined however the call ends.
class Workers
{
public:
    explicit Workers(Ring &ring)
        : m_ring(ring)
    {}
    ~Workers()
    {
        m_ring.stop();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    Workers(const Workers &) = delete;
    Workers &operator=(const Workers &) = delete;

    // Starts up to `count` threads: should none start, the writing thread encodes every block.
    void start(int count, const std::function<Encode()> &makeEncoder)
    {
        try {
            for (int i = 0; i < count; ++i)
                m_threads.emplace_back([this, &makeEncoder] { m_ring.work(makeEncoder()); });
        } catch (const std::system_error &) {
            // Too many threads in the process: those that started do the work.
        }
    }

private:
    Ring &m_ring;
    std::vector<std::thread> m_threads;
};

} // namespace

bool run(qsizetype count, int threads, qsizetype blockSize,
         const std::function<Encode()> &makeEncoder,
         const std::function<bool(QByteArrayView)> &write)
{
    Ring ring(count, threads, blockSize);
    Workers workers(ring);
    workers.start(threads, makeEncoder);
    return ring.writeAll(makeEncoder(), write);
}

} // namespace tessarine::OrderedBlockWriter
