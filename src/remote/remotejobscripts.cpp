#include "remote/remotejobscripts.h"

#include "jobs/shellquote.h"
#include "model/coreguard.h"
#include "remote/remotemachine.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::RemoteJobScripts {

namespace {

QString word(const QString &path)
{
    return RemotePath::shellWord(path);
}

bool isVariableName(const QString &name)
{
    static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    return pattern.match(name).hasMatch();
}

// What runs detached on the machine: it records itself, starts the trainer in a session and
// process group of its own, waits for it and records its exit status. $1 is the run folder,
// $2 the working folder, the rest the command. What the wrapper is given on its standard input
// (nothing, or a secret) is the command's: a background command of a shell without job control
// would read /dev/null instead, so it goes by descriptor 3.
const QString &wrapperScript()
{
    static const QString script = uR"sh(run=$1; work=$2; shift 2
exec 3<&0
cd "$run" || exit 1
cat /proc/sys/kernel/random/boot_id > job.boot 2>/dev/null || : > job.boot
echo "$$" > job.wrapper.partial && mv -f job.wrapper.partial job.wrapper
if cd "$work"; then
  setsid "$@" <&3 3<&- >>"$run/job.log" 2>&1 &
  echo "$!" > "$run/job.pgid.partial" && mv -f "$run/job.pgid.partial" "$run/job.pgid"
  wait "$!"
  s=$?
else
  printf 'Cannot enter the working folder %s\n' "$work" >>"$run/job.log"
  s=1
fi
echo "$s" > "$run/job.exit.partial" && mv -f "$run/job.exit.partial" "$run/job.exit")sh"_s;
    return script;
}

class RemoteJobScriptsText
{
    Q_DECLARE_TR_FUNCTIONS(RemoteJobScripts)
};

QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(std::max<qint64>(1, qint64(std::ceil(double(duration.count()) / 1000))));
}

} // namespace

std::optional<QString> launchProblem(const JobLaunch &launch)
{
    if (launch.program.isEmpty())
        return RemoteJobScriptsText::tr("No interpreter is chosen for the machine.");
    if (auto problem = RemoteMachineRules::pathProblem(launch.program,
                                                       RemoteJobScriptsText::tr("The interpreter")))
        return problem;
    if (auto problem = RemoteMachineRules::pathProblem(launch.runFolder,
                                                       RemoteJobScriptsText::tr("The run folder")))
        return problem;
    if (auto problem = RemoteMachineRules::pathProblem(launch.workingDirectory,
                                                       RemoteJobScriptsText::tr(
                                                               "The working folder")))
        return problem;
    QStringList paths = launch.foldersToMake;
    if (!launch.outputRoot.isEmpty())
        paths.append(launch.outputRoot);
    if (launch.spec)
        paths.append(launch.spec->path);
    for (const JobLaunch::Requirement &requirement : launch.requirements)
        paths.append(requirement.folder);
    for (const QString &path : std::as_const(paths)) {
        if (auto problem = RemoteMachineRules::pathProblem(path, RemoteJobScriptsText::tr(
                                                                         "A folder of the run")))
            return problem;
    }
    for (const QString &argument : launch.arguments) {
        if (argument.contains(QChar(0)))
            return RemoteJobScriptsText::tr("An argument of the job holds a NUL character.");
    }
    for (const QString &name : launch.environment.keys()) {
        if (!isVariableName(name) || launch.environment.value(name).contains(QChar(0)))
            return RemoteJobScriptsText::tr("The job's environment variable \"%1\" cannot be "
                                            "passed to a shell.")
                    .arg(name);
    }
    if (launch.inputSecret.contains(QChar(0)) || launch.inputSecret.contains(u'\n')
        || launch.inputSecret.contains(u'\r'))
        return RemoteJobScriptsText::tr("The job's secret holds a line break or a NUL character.");
    if (launch.spec && !launch.spec->bytes)
        return launch.spec->bytes.error().message();
    return std::nullopt;
}

QString start(const JobLaunch &launch)
{
    QStringList lines;
    lines << u"fail() { printf 'tessarine-fail %s\\n' \"$1\"; [ -n \"${2-}\" ] && "
             u"printf '%s\\n' \"$2\"; exit 0; }"_s;
    lines << u"p="_s + word(launch.program);
    lines << u"case $p in */*) [ -f \"$p\" ] && [ -x \"$p\" ] || fail python;; "
             u"*) command -v \"$p\" >/dev/null 2>&1 || fail python;; esac"_s;
    for (qsizetype i = 0; i < launch.requirements.size(); ++i) {
        const JobLaunch::Requirement &requirement = launch.requirements[i];
        const QString folder = word(requirement.folder);
        QString check = u"[ -d "_s + folder + u" ]"_s;
        // As the local runner judges a folder a job writes in: writable, and not the system's.
        if (requirement.written)
            check += u" && [ -w "_s + folder + u" ] && case \"$(cd "_s + folder
                     + u" && pwd -P)/\" in /usr/local/*) :;; /usr/*|/etc/*) false;; esac"_s;
        lines << check + u" || fail requirement-"_s + QString::number(i);
    }
    if (!launch.outputRoot.isEmpty())
        lines << u"e=$(mkdir -p "_s + word(launch.outputRoot)
                         + u" 2>&1) || fail output-root \"$e\""_s;
    // A new run folder must be new: one of that name made meanwhile is not this job's.
    lines << u"e=$(mkdir "_s + (launch.makesRunFolder ? QString() : u"-p "_s)
                     + word(launch.runFolder) + u" 2>&1) || fail run-folder \"$e\""_s;
    for (const QString &folder : launch.foldersToMake)
        lines << u"e=$(mkdir -p "_s + word(folder) + u" 2>&1) || fail folder \"$e\""_s;
    if (launch.spec) {
        const QString spec = word(launch.spec->path);
        const QString partial = word(launch.spec->path + u".partial"_s);
        // Through cat: the shell's own printf says little more than "I/O error" when the disk
        // is full.
        lines << u"e=$( { printf '%s' "_s
                         + ShellQuote::escape(QString::fromUtf8(launch.spec->bytes.value()))
                         + u" | cat > "_s + partial + u" && mv -f "_s + partial + u' ' + spec
                         + u"; } 2>&1) || fail spec \"$e\""_s;
    }
    lines << u"cd "_s + word(launch.runFolder) + u" || fail run-folder"_s;
    lines << u"e=$( { : > job.log; } 2>&1) || fail log \"$e\""_s;
    lines << u"rm -f job.exit job.pgid job.wrapper job.boot"_s;
    const QStringList names = launch.environment.keys();
    for (const QString &name : names)
        lines << name + u'=' + ShellQuote::escape(launch.environment.value(name)) + u"; export "_s
                         + name;
    // The secret goes to the job through a pipe from the shell's own printf: in no command line,
    // environment or file of the machine.
    QString feed = u"</dev/null "_s;
    if (!launch.inputSecret.isEmpty()) {
        lines << u"t="_s + ShellQuote::escape(launch.inputSecret);
        feed.clear();
    }
    QString command = (launch.inputSecret.isEmpty() ? QString() : u"printf '%s\\n' \"$t\" | "_s)
                      + u"setsid sh -c "_s + ShellQuote::escape(wrapperScript())
                      + u" tessarine-job \"$PWD\" "_s + word(launch.workingDirectory) + u' '
                      + word(launch.program);
    for (const QString &argument : launch.arguments)
        command += u' ' + ShellQuote::escape(argument);
    lines << command + u' ' + feed + u">/dev/null 2>&1 &"_s;
    if (!launch.inputSecret.isEmpty())
        lines << u"unset t"_s;
    lines << u"i=0"_s;
    lines << u"while [ ! -s job.pgid ] && [ ! -s job.exit ]; do"_s;
    lines << u"  i=$((i+1)); [ \"$i\" -gt 600 ] && fail start-timeout"_s;
    lines << u"  sleep 0.05 2>/dev/null || sleep 1"_s;
    lines << u"done"_s;
    lines << u"printf 'tessarine-started %s\\n' \"$(cat job.pgid 2>/dev/null)\""_s;
    return lines.join(u'\n');
}

namespace {

// Whether process $1 runs: not a zombie waiting for a machine's init to reap it, which kill -0
// does not tell apart.
const QString &aliveFunction()
{
    static const QString function = uR"sh(alive() { kill -0 "$1" 2>/dev/null || return 1
  [ -r "/proc/$1/stat" ] || return 0; read -r s < "/proc/$1/stat" || return 0
  st=${s##*) }; case $st in Z*) return 1;; esac; return 0; })sh"_s;
    return function;
}

} // namespace

QString follow(const QString &runFolder, qint64 offset)
{
    // The log is read through one descriptor that keeps the place: tail moves it to the offset
    // and prints what is there, then each pass prints with cat what was added since and stops at
    // the end of the file. So a trainer that prints fast arrives in pieces of what a pause holds,
    // not a piece per write, and one that prints little costs two small processes a pause. The
    // session's input stays open: a reader of it ends the loop once it closes, as a cat with
    // nothing new to write never learns that the session is gone, and a quiet job would keep a
    // loop per lost connection. Once the job has ended, the last pass reads what it wrote last;
    // the status that comes next reads anything after it. The script is one block, so that the
    // shell has read all of it before the reader takes the input.
    const double pause = double(followPause.count()) / 1000;
    return u"{ cd "_s + word(runFolder) + u" || exit 3\n"_s + aliveFunction() + u'\n'
           + uR"sh(w=$(cat job.wrapper 2>/dev/null)
[ -n "$w" ] || exit 0
[ -r job.log ] && exec 4<job.log || exit 0
exec 5<&0
( while read -r l <&5; do :; done; kill -TERM $$ ) </dev/null >/dev/null 2>&1 &
r=$!
exec 5<&-
trap 'kill $r 2>/dev/null' EXIT
tail -c +)sh"_s
           + QString::number(offset + 1) + uR"sh( <&4 || exit 0
while [ ! -s job.exit ] && alive "$w"; do
  sleep )sh"_s
           + QString::number(pause) + uR"sh( 2>/dev/null || sleep 1
  cat <&4 || exit 0
done
cat <&4; exit 0
})sh"_s;
}

QString status(const QString &runFolder, qint64 offset)
{
    // The recorder writes the exit status before it goes: a status written is the end, and a
    // recorder gone without one did not record it (looked at again once it is seen gone, as it
    // may have written it meanwhile).
    return u"cd "_s + word(runFolder)
           + u" 2>/dev/null || { echo 'tessarine-status missing'; exit 0; }\n"_s + aliveFunction()
           + u'\n' + uR"sh(b=$(cat /proc/sys/kernel/random/boot_id 2>/dev/null)
r=$(cat job.boot 2>/dev/null); w=$(cat job.wrapper 2>/dev/null); g=$(cat job.pgid 2>/dev/null)
if [ -s job.exit ]; then printf 'tessarine-status exited %s\n' "$(cat job.exit)"
elif [ -n "$w" ] && [ "$b" = "$r" ] && alive "$w"; then
  printf 'tessarine-status running %s\n' "$g"; exit 0
elif [ -s job.exit ]; then printf 'tessarine-status exited %s\n' "$(cat job.exit)"
elif [ -z "$w" ]; then echo 'tessarine-status not-started'; exit 0
elif [ "$b" != "$r" ]; then echo 'tessarine-status rebooted'
else echo 'tessarine-status vanished'; fi
tail -c +)sh"_s
           + QString::number(offset + 1) + u" job.log 2>/dev/null"_s;
}

QString signalGroup(qint64 group, const QString &signalName)
{
    return u"kill -"_s + signalName + u" -"_s + QString::number(group);
}

QString stop(qint64 group, std::chrono::milliseconds grace)
{
    const QString g = QString::number(group);
    return u"kill -TERM -"_s + g + u" 2>/dev/null; kill -CONT -"_s + g + u" 2>/dev/null\n"
           + u"setsid sh -c 'sleep \"$1\"; kill -0 -\"$2\" 2>/dev/null && kill -KILL -\"$2\"' "
             u"tessarine-stop "_s
           + secondsText(grace) + u' ' + g + u" </dev/null >/dev/null 2>&1 &"_s;
}

StartReply parseStart(const QByteArray &output)
{
    StartReply reply;
    const qsizetype started = output.lastIndexOf("tessarine-started ");
    const qsizetype failed = output.lastIndexOf("tessarine-fail ");
    if (failed >= 0) {
        const qsizetype end = output.indexOf('\n', failed);
        const qsizetype from = failed + int(qstrlen("tessarine-fail "));
        reply.failure = QString::fromUtf8(output.mid(from, end < 0 ? -1 : end - from));
        if (end >= 0)
            reply.detail = QString::fromUtf8(output.mid(end + 1)).trimmed();
        return reply;
    }
    if (started >= 0) {
        const qsizetype from = started + int(qstrlen("tessarine-started "));
        const qsizetype end = output.indexOf('\n', from);
        bool ok = false;
        reply.group = output.mid(from, end < 0 ? -1 : end - from).trimmed().toLongLong(&ok);
        // No group but an exit status: the trainer ended before it could be seen running.
        reply.started = true;
        if (!ok)
            reply.group = 0;
        return reply;
    }
    reply.failure = u"unknown"_s;
    reply.detail = QString::fromUtf8(output).trimmed();
    return reply;
}

QString startFailureText(const StartReply &reply, const JobLaunch &launch)
{
    const QString detail = reply.detail;
    const bool full = detail.contains(u"No space left"_s, Qt::CaseInsensitive)
                      || detail.contains(u"Disk quota exceeded"_s, Qt::CaseInsensitive);
    if (full)
        return RemoteJobScriptsText::tr("The machine's disk is full where the run goes (%1): "
                                        "free some space there, or choose another output "
                                        "folder for the machine.")
                .arg(launch.runFolder);
    if (reply.failure == u"python")
        return RemoteJobScriptsText::tr("The interpreter %1 is not on the machine or cannot be "
                                        "run: check the machine and choose its interpreter "
                                        "again.")
                .arg(launch.program);
    if (reply.failure.startsWith(u"requirement-")) {
        const int index = reply.failure.mid(12).toInt();
        if (index >= 0 && index < launch.requirements.size())
            return launch.requirements[index].otherwise.message();
    }
    if (reply.failure == u"output-root")
        return detail.isEmpty()
                       ? RemoteJobScriptsText::tr("Cannot make the output folder %1 on the "
                                                  "machine.")
                                 .arg(launch.outputRoot)
                       : RemoteJobScriptsText::tr("Cannot make the output folder %1 on the "
                                                  "machine (%2).",
                                                  "%2 is what the machine said")
                                 .arg(launch.outputRoot, detail);
    if (reply.failure == u"run-folder" || reply.failure == u"folder" || reply.failure == u"log")
        return detail.isEmpty()
                       ? RemoteJobScriptsText::tr("Cannot make the run folder %1 on the machine.")
                                 .arg(launch.runFolder)
                       : RemoteJobScriptsText::tr("Cannot make the run folder %1 on the machine "
                                                  "(%2).",
                                                  "%2 is what the machine said")
                                 .arg(launch.runFolder, detail);
    if (reply.failure == u"spec")
        return detail.isEmpty()
                       ? RemoteJobScriptsText::tr("Cannot write the run's settings on the "
                                                  "machine.")
                       : RemoteJobScriptsText::tr("Cannot write the run's settings on the machine "
                                                  "(%1).",
                                                  "%1 is what the machine said")
                                 .arg(detail);
    if (reply.failure == u"start-timeout")
        return RemoteJobScriptsText::tr("The job did not start on the machine within 30 seconds.");
    return detail.isEmpty()
                   ? RemoteJobScriptsText::tr("The job could not be started on the machine.")
                   : RemoteJobScriptsText::tr("The job could not be started on the machine (%1).",
                                              "%1 is what the machine said")
                             .arg(detail);
}

StatusReply parseStatus(const QByteArray &output)
{
    StatusReply reply;
    const QByteArray tag = "tessarine-status ";
    const qsizetype at = output.indexOf(tag);
    if (at < 0)
        return reply;
    const qsizetype end = output.indexOf('\n', at);
    const QList<QByteArray> words
            = output.mid(at + tag.size(), end < 0 ? -1 : end - at - tag.size()).split(' ');
    const QByteArray state = words.value(0);
    const QByteArray value = words.value(1).trimmed();
    if (end >= 0)
        reply.remainder = output.mid(end + 1);
    if (state == "running") {
        reply.state = StatusReply::State::running;
        reply.group = value.toLongLong();
    } else if (state == "exited") {
        bool ok = false;
        reply.status = value.toInt(&ok);
        reply.state = ok ? StatusReply::State::exited : StatusReply::State::vanished;
    } else if (state == "rebooted") {
        reply.state = StatusReply::State::rebooted;
    } else if (state == "vanished") {
        reply.state = StatusReply::State::vanished;
    } else if (state == "not-started") {
        reply.state = StatusReply::State::notStarted;
    } else if (state == "missing") {
        reply.state = StatusReply::State::missing;
    }
    return reply;
}

ProcessOutcome outcomeOfStatus(int status)
{
    if (status > 128 && status < 128 + 65)
        return ProcessOutcome::signalled(status - 128);
    return ProcessOutcome::exited(status);
}

} // namespace tessarine::RemoteJobScripts
