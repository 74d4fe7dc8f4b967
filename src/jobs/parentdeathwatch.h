#pragma once

#include <sys/types.h>

// Ends a job's processes when the application's process dies without ending them itself (a
// crash, a kill), so that a trainer never outlives the application holding its memory.
//
// Called in the job's child process between fork and exec, so everything it does is safe
// there: no allocation, no lock, system calls only.
namespace tessarine::ParentDeathWatch {

// Arms the watch in the calling child, whose parent is `application`:
// - the child itself gets SIGTERM the moment its parent dies (PR_SET_PDEATHSIG, kept across
//   exec); a child whose parent is already gone exits at once;
// - the watcher program `program` (none: no watcher), outside the job's process group (so that pausing or stopping the job
//   never reaches it), waits for either the application or the job to end. When the
//   application goes first it ends the job's group as a normal stop does: SIGTERM and SIGCONT
//   to the group, then SIGKILL when the job is still there after `graceMs`. When the job ends
//   first it just exits.
// The child must already lead its own process group. The watcher holds no descriptor of the
// child's besides the two it watches with, so it never keeps the job's output pipe open.
void arm(pid_t application, const char *program, int graceMs) noexcept;

} // namespace tessarine::ParentDeathWatch
