// tessarine-jobwatcher: ends a job's process group when the application that started it dies
// without ending it. Started by the job's own process before that process executes the
// trainer (see parentdeathwatch.h), as a program of its own so that starting it never copies
// the application's memory.
//
//   tessarine-jobwatcher <job pid> <grace ms> <application pid>
//
// Descriptor 0 is a pidfd of the application, descriptor 1 one of the job. The application's
// pid is only there to tell whose watcher this is.

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace {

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

int watch(int applicationFd, int jobFd, pid_t job, int graceMs)
{
    pollfd both[2] = {{applicationFd, POLLIN, 0}, {jobFd, POLLIN, 0}};
    // The job itself may end at the same moment as the application (its death signal): what
    // counts is whether the application has gone, for the workers of the job are still there.
    // The death signal comes when the application's thread that started the job ends, and the
    // application counts as gone only once its last thread has ended: a job that ends first,
    // with workers left, waits a moment for that.
    if (pollRetrying(both, 2, -1) <= 0)
        return 0;
    if (both[0].revents == 0) {
        if (!groupRemains(job) || pollRetrying(both, 1, kApplicationEndMs) <= 0
            || both[0].revents == 0)
            return 0;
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
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    char *end = nullptr;
    const long job = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || job <= 1)
        return 2;
    const long grace = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || grace < 0)
        return 2;

    // The job's process blocked every signal while it started this program.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Outside the job's process group and session, so that pausing or stopping the job never
    // reaches the watcher.
    ::setsid();
    // The job waits only for this first process; the watcher is its child, which belongs to
    // the system once this one has exited, and never to the trainer.
    const pid_t watcher = ::fork();
    // The job's process waits for this one to end, and the application for the job's process
    // to execute the trainer: no exit handlers.
    if (watcher != 0)
        ::_exit(0);
    return watch(0, 1, pid_t(job), int(grace));
}
