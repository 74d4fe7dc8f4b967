#include "jobs/parentdeathwatch.h"

#include "model/coreguard.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessarine::ParentDeathWatch {

namespace {

int pidfdOpen(pid_t pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

__attribute__((no_sanitize("address"))) void closeFrom(int first)
{
    if (::syscall(SYS_close_range, unsigned(first), ~0U, 0) == 0)
        return;
    rlimit limit{};
    const rlim_t last = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                                ? limit.rlim_cur
                                : 65536;
    for (rlim_t fd = rlim_t(first); fd < last; ++fd)
        ::close(int(fd));
}

// The decimal digits of `value` into `text`, which holds at least 21 characters.
void decimal(long long value, char *text)
{
    char reversed[21];
    int length = 0;
    do {
        reversed[length++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 && length < 20);
    for (int i = 0; i < length; ++i)
        text[i] = reversed[length - 1 - i];
    text[length] = '\0';
}

// What the watcher's first process does before it executes the watcher program. Runs on a stack
// of its own in memory it shares with the job's process, which waits meanwhile: system calls
// only.
struct Start
{
    int applicationFd;
    int jobFd;
    const char *program;
    char *const *arguments;
};

__attribute__((no_sanitize("address"))) int startWatcher(void *data)
{
    const auto *start = static_cast<const Start *>(data);
    // Keep the two descriptors watched and nothing else: the job's pipes must close when the
    // job ends, and the application learns that the program started only when every copy of
    // its start-up pipe is closed.
    if (::dup2(start->applicationFd, 0) < 0 || ::dup2(start->jobFd, 1) < 0)
        ::_exit(0);
    closeFrom(2);
    char *const environment[] = {nullptr};
    ::execve(start->program, start->arguments, environment);
    ::_exit(0);
}

} // namespace

void arm(pid_t application, const char *program, int graceMs) noexcept
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The application died before the line above: nobody would ever stop this job.
    if (::getppid() != application)
        ::_exit(127);
    if (!program)
        return;

    const pid_t job = ::getpid();
    const int applicationFd = pidfdOpen(application);
    const int jobFd = pidfdOpen(job);
    if (applicationFd < 0 || jobFd < 0) {
        if (applicationFd >= 0)
            ::close(applicationFd);
        if (jobFd >= 0)
            ::close(jobFd);
        return;
    }
    char jobText[21];
    char graceText[21];
    char applicationText[21];
    decimal(job, jobText);
    decimal(graceMs, graceText);
    decimal(application, applicationText);
    char *const arguments[] = {const_cast<char *>(program), jobText, graceText, applicationText,
                               nullptr};

    // The application's handler must not see the end of the watcher's first process.
    sigset_t all;
    sigset_t previous;
    ::sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, &previous);
    // This process may share the application's memory until it executes the job: a fork here
    // would copy all of it and leave every page the application writes afterwards to be copied
    // again. The watcher's first process shares it too, runs none of the fork handlers, and
    // holds this process only until it has executed the watcher program.
    alignas(16) char stack[32 * 1024];
    Start start{applicationFd, jobFd, program, arguments};
    const pid_t helper = ::clone(startWatcher, stack + sizeof stack,
                                 CLONE_VM | CLONE_VFORK | SIGCHLD, &start);
    ::close(applicationFd);
    ::close(jobFd);
    if (helper > 0) {
        while (::waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace tessarine::ParentDeathWatch
