#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace tessarine::testing {

// While it lives, the calling thread meets files' permissions as a user without privileges
// would, also when the tests run as root (who reads any file): its file-system user becomes
// "nobody", which drops root's file capabilities for that thread alone. Other threads are left
// as they are: what is checked must open its file on the calling thread.
class UnprivilegedFiles
{
public:
    static constexpr uid_t nobody = 65534;

    UnprivilegedFiles()
        : m_wasRoot(::geteuid() == 0)
    {
        if (m_wasRoot)
            ::setfsuid(nobody);
    }
    ~UnprivilegedFiles()
    {
        if (m_wasRoot)
            ::setfsuid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles &) = delete;
    UnprivilegedFiles &operator=(const UnprivilegedFiles &) = delete;

    // Whether permissions now hold for this thread.
    bool holds() const { return !m_wasRoot || ::setfsuid(uid_t(-1)) == nobody; }

private:
    bool m_wasRoot;
};

} // namespace tessarine::testing
