#include "jobs/parentdeathwatch.h"

#include "model/coreguard.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace tessarine::ParentDeathWatch {

namespace {

int pidfdOpen(pid_t pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

// fork() runs the handlers registered with pthread_atfork, which may take locks that another
// thread of the application held at the first fork; _Fork() runs none.
pid_t bareFork()
{
    return ::_Fork();
}

void closeFrom(int first)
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

// The application's handlers are no use in the watcher, which never executes another program.
void defaultSignals()
{
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    ::sigemptyset(&plain.sa_mask);
    for (int number = 1; number < NSIG; ++number)
        ::sigaction(number, &plain, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void signalJob(pid_t job, int number)
{
    // A job that left its group is still reached through its own process.
    if (::kill(-job, number) != 0)
        ::kill(job, number);
}

int pollRetrying(pollfd *fds, nfds_t count, int timeoutMs)
{
    int ready;
    while ((ready = ::poll(fds, count, timeoutMs)) < 0 && errno == EINTR) {
    }
    return ready;
}

// How long after the job's own end the application's end still counts as the cause of it.
constexpr int kApplicationEndMs = 1000;

bool groupRemains(pid_t job)
{
    return ::kill(-job, 0) == 0;
}

long long monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long) now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

[[noreturn]] void watch(int applicationFd, int jobFd, pid_t job, int graceMs)
{
    pollfd both[2] = {{applicationFd, POLLIN, 0}, {jobFd, POLLIN, 0}};
    // The job itself may end at the same moment as the application (its death signal): what
    // counts is whether the application has gone, for the workers of the job are still there.
    // The death signal comes when the application's thread that started the job ends, and the
    // application counts as gone only once its last thread has ended: a job that ends first,
    // with workers left, waits a moment for that.
    if (pollRetrying(both, 2, -1) <= 0)
        ::_exit(0);
    if (both[0].revents == 0) {
        if (!groupRemains(job) || pollRetrying(both, 1, kApplicationEndMs) <= 0
            || both[0].revents == 0)
            ::_exit(0);
    }
    signalJob(job, SIGTERM);
    // A paused job acts on SIGTERM only once it may continue.
    signalJob(job, SIGCONT);
    const long long deadline = monotonicMs() + graceMs;
    while (groupRemains(job) && monotonicMs() < deadline) {
        const timespec step{0, 20 * 1000 * 1000};
        ::nanosleep(&step, nullptr);
    }
    if (groupRemains(job))
        signalJob(job, SIGKILL);
    ::_exit(0);
}

} // namespace

void arm(pid_t application, int graceMs) noexcept
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The application died before the line above: nobody would ever stop this job.
    if (::getppid() != application)
        ::_exit(127);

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

    // The application's handler must not see the end of the helper process below.
    sigset_t all;
    sigset_t previous;
    ::sigfillset(&all);
    ::sigprocmask(SIG_SETMASK, &all, &previous);
    const pid_t helper = bareFork();
    if (helper == 0) {
        // Keep the two descriptors watched and nothing else: the job's pipes must close when
        // the job ends, and the application learns that the program started only when every
        // copy of its start-up pipe is closed.
        if (::dup2(applicationFd, 0) < 0 || ::dup2(jobFd, 1) < 0)
            ::_exit(0);
        closeFrom(2);
        defaultSignals();
        ::setsid();
        // The watcher is the helper's child, so the job waits only for the helper; once the
        // helper has exited the watcher belongs to the system.
        if (bareFork() != 0)
            ::_exit(0);
        watch(0, 1, job, graceMs);
    }
    ::close(applicationFd);
    ::close(jobFd);
    if (helper > 0) {
        while (::waitpid(helper, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace tessarine::ParentDeathWatch
