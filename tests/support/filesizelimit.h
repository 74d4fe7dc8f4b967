#pragma once

#include <csignal>

#include <sys/resource.h>

// While it lives, files this process writes stop growing at `bytes`: a write past the limit
// fails with EFBIG ("File too large") after writing what fits, as a write to a full disk fails
// with ENOSPC. SIGXFSZ, which would end the process, is ignored meanwhile. A full disk cannot
// be made without privileges; this takes the same way through the code.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_saved = ::getrlimit(RLIMIT_FSIZE, &m_limit) == 0;
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_limit;
        limit.rlim_cur = bytes;
        m_active = m_saved && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_saved)
            ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    bool isActive() const { return m_active; }

private:
    rlimit m_limit{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_saved = false;
    bool m_active = false;
};
