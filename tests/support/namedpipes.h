#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessarine::testing {

// Named pipes put where a program expects files. A reader that opens one for a read waits for a
// writer, and then for what it writes, for ever: a test that reads them runs the read on a
// thread of its own and, should the read not come back, opens and closes each pipe for writing,
// which lets the waiting reader go (at the end of nothing), and fails rather than hanging.
class NamedPipes
{
public:
    // Makes a named pipe at `path`.
    bool make(const QString &path)
    {
        if (::mkfifo(QFile::encodeName(path).constData(), 0644) != 0)
            return false;
        m_paths.append(path);
        return true;
    }

    // Runs `read` on a thread of its own and gives its result; fails the test when it has not
    // come back within `bound`, once the pipes have let it go.
    template<typename Read>
    auto within(std::chrono::milliseconds bound, Read read, bool *inTime) -> decltype(read())
    {
        auto reading = std::async(std::launch::async, read);
        *inTime = reading.wait_for(bound) == std::future_status::ready;
        while (reading.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            release();
        return reading.get();
    }

    // For a read that must run on the calling thread: while the guard lives, a thread lets the
    // reader go once `bound` has passed, and `*late` tells whether it had to.
    class Guard
    {
    public:
        Guard(const NamedPipes &pipes, std::chrono::milliseconds bound, bool *late)
            : m_thread([this, &pipes, bound, late] {
                std::unique_lock lock(m_mutex);
                if (m_done.wait_for(lock, bound, [this] { return m_finished; }))
                    return;
                *late = true;
                while (!m_done.wait_for(lock, std::chrono::milliseconds(50),
                                        [this] { return m_finished; }))
                    pipes.release();
            })
        {}
        ~Guard()
        {
            {
                std::lock_guard lock(m_mutex);
                m_finished = true;
            }
            m_done.notify_all();
            m_thread.join();
        }

    private:
        std::mutex m_mutex;
        std::condition_variable m_done;
        bool m_finished = false;
        std::thread m_thread;
    };

private:
    void release() const
    {
        for (const QString &path : m_paths) {
            const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }

    QStringList m_paths;
};

} // namespace tessarine::testing
