/*
 * Builds shell scripts that ask a machine about itself and its Python interpreters, and reads what
 * they print; running them is left to the caller. Facts take one round, factsScript() and
 * readFacts(). Interpreters take two: listingScript() and readListing() gather candidates, then
 * probeScript() and readProbes() keep those that answer. The second round refers to candidates by
 * index, so both of its functions need the same unchanged list. Answers are fields ended by NUL, a
 * key and then its values, so that values may hold spaces and newlines.
 */
#include "remote/remotediscovery.h"

#include "jobs/shellquote.h"
#include "model/coreguard.h"
#include "python/pythonenvironmentdiscovery.h"
#include "python/pythonenvironmentprovisioner.h"
#include "python/pythonhost.h"
#include "remote/remotemachine.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine::RemoteDiscovery {

namespace {

// A limit for whatever the scripts run that could hang (a login shell, a probe, nvidia-smi),
// when the machine has `timeout`.
constexpr QStringView discoveryTimeoutLine
        = u"to=; command -v timeout >/dev/null 2>&1 && to='timeout 20'";

// The NUL-separated fields of an answer.
QList<QByteArray> discoveryFields(const QByteArray &answer)
{
    // Each field ends in NUL, so the split leaves one empty piece at the end. Only that one is
    // dropped: "chosen\0\0" still gives "chosen" and an empty value.
    QList<QByteArray> fields = answer.split('\0');
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

// Words for a shell "for" loop, each escaped by itself; an empty list gives a loop with no rounds.
QString quotedList(const QStringList &paths)
{
    QStringList words;
    for (const QString &path : paths)
        words.append(ShellQuote::escape(path));
    return words.join(u' ');
}

// The environment is empty on purpose: this computer's variables say nothing about the machine.
PythonHost remoteHost(const QString &home)
{
    return PythonHost::forHome(home, QProcessEnvironment(), u"/bin/sh"_s);
}

} // namespace

QString factsScript(const QString &outputFolder, const QString &chosenInterpreter)
{
    // $to stays unquoted in the script, so that it becomes two words or none. For the GPUs, $? is
    // the status of nvidia-smi, and 2>&1 puts its error words where the list would be.
    QString script = discoveryTimeoutLine.toString() + u'\n';
    script += uR"sh(printf 'home\0%s\0' "$HOME"
printf 'system\0%s\0' "$(uname -sm 2>/dev/null)"
{ while read -r k v _; do case $k in
  MemTotal:) printf 'memtotal\0%s\0' "$v";; MemAvailable:) printf 'memavailable\0%s\0' "$v";;
esac; done < /proc/meminfo; } 2>/dev/null
if command -v nvidia-smi >/dev/null 2>&1; then
  g=$($to nvidia-smi --query-gpu=name,memory.total,memory.used --format=csv,noheader,nounits 2>&1)
  printf 'gpu\0%s\0%s\0' "$?" "$g"
fi
)sh"_s;
    // The folder may not exist yet, so p climbs to the nearest one that does: for /data/runs/a
    // with only /data there, write access and free space are those of /data. The limit of 64 steps
    // ends the climb whatever dirname returns.
    script += u"o="_s + RemotePath::shellWord(outputFolder) + u'\n';
    script += uR"sh(p=$o; i=0
while [ ! -d "$p" ] && [ "$i" -lt 64 ]; do p=$(dirname -- "$p"); i=$((i+1)); done
e=0; [ -d "$o" ] && e=1
w=0; [ -w "$p" ] && w=1
printf 'output\0%s\0%s\0%s\0' "$o" "$e" "$w"
printf 'df\0%s\0' "$(df -Pk -- "$p" 2>/dev/null | tail -n 1)"
)sh"_s;
    // Without a chosen interpreter no "chosen" field is printed, and chosenVersion stays as it
    // was.
    if (!chosenInterpreter.isEmpty()) {
        script += u"c="_s + RemotePath::shellWord(chosenInterpreter) + u'\n';
        script += uR"sh(v=$($to "$c" -c 'import platform; print(platform.python_version())' </dev/null 2>/dev/null)
printf 'chosen\0%s\0' "$v"
)sh"_s;
    }
    return script;
}

// Fills in only what the answer holds and leaves the other members alone; GPUs are appended, so
// the report should be a new one.
void readFacts(const QByteArray &answer, MachineReport &report)
{
    const QList<QByteArray> fields = discoveryFields(answer);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QByteArray &key = fields[i];
        // Moves i along, so a value is not taken for a key on the next round. In an answer cut
        // short it gives an empty value. Calls must follow the order in which the script prints.
        const auto next = [&fields, &i]() { return ++i < fields.size() ? fields[i] : QByteArray(); };
        if (key == "home") {
            report.home = QString::fromUtf8(next());
        } else if (key == "system") {
            report.system = QString::fromUtf8(next()).trimmed();
        } else if (key == "memtotal") {
            // /proc/meminfo counts in units of 1024 bytes: 16384000 becomes 16777216000 bytes.
            report.memoryTotalBytes = next().trimmed().toLongLong() * 1024;
        } else if (key == "memavailable") {
            report.memoryAvailableBytes = next().trimmed().toLongLong() * 1024;
        } else if (key == "gpu") {
            const bool answered = next() == "0";
            const QString text = QString::fromUtf8(next()).trimmed();
            if (!answered) {
                report.gpuError = text;
                continue;
            }
            // One line for each GPU, such as "Model, 24576, 1024": name, total and used MiB.
            for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
                const QStringList parts = line.split(u',');
                if (parts.size() < 3)
                    continue;
                report.gpus.append({parts[0].trimmed(), parts[1].trimmed().toLongLong(),
                                    parts[2].trimmed().toLongLong()});
            }
        } else if (key == "output") {
            report.outputFolder = QString::fromUtf8(next());
            report.outputFolderExists = next() == "1";
            report.outputFolderWritable = next() == "1";
        } else if (key == "df") {
            // "filesystem blocks used available capacity% mount": the field before the
            // capacity, which ends in "%", is what is free.
            const QList<QByteArray> words = next().simplified().split(' ');
            // For "/dev/sda1 1000 600 400 60% /" the search stops at 60% and takes the 400 before
            // it, 409600 bytes. Looking for the "%" rather than a fixed column allows for spaces
            // in the file system's name. Starting at 1 keeps w - 1 in range.
            for (qsizetype w = 1; w < words.size(); ++w) {
                if (words[w].endsWith('%')) {
                    bool ok = false;
                    const qint64 kib = words[w - 1].toLongLong(&ok);
                    if (ok)
                        report.freeBytes = kib * 1024;
                    break;
                }
            }
        } else if (key == "chosen") {
            const QString version = QString::fromUtf8(next()).trimmed();
            if (!version.isEmpty())
                report.chosenVersion = version;
        }
    }
}

QString listingScript(const QString &home)
{
    // The order of the sections below matters: when several paths lead to one interpreter,
    // probeScript() keeps the first that answers.
    const PythonHost host = remoteHost(home);
    // Run by the account's login shell, whose profile may set a PATH that the script itself lacks.
    // The @@ lines mark where the output of one tool ends and the next begins.
    const QString login = u"command -v python3 2>/dev/null; command -v python 2>/dev/null; "
                          u"echo @@brew; command -v brew >/dev/null 2>&1 && brew --prefix python3 "
                          u"2>/dev/null; echo @@pyenv; command -v pyenv >/dev/null 2>&1 && pyenv "
                          u"root 2>/dev/null; echo @@uv; "_s
                          + PythonEnvironmentDiscovery::uvQuery();
    // Both lists become alternatives of a shell case pattern, a|b|c, escaped so that special
    // characters count as themselves. Neither may be empty, since a case without a pattern is a
    // syntax error.
    QString skipped;
    for (const QString &name : PythonEnvironmentDiscovery::skippedFolderNames())
        skipped += (skipped.isEmpty() ? QString() : u"|"_s) + ShellQuote::escape(name);
    QString venvNames;
    for (const QString &name : PythonEnvironmentDiscovery::venvFolderNames())
        venvNames += (venvNames.isEmpty() ? QString() : u"|"_s) + ShellQuote::escape(name);

    QString script = discoveryTimeoutLine.toString() + u'\n';
    script += uR"sh(rec() { printf 'c\0%s\0%s\0%s\0' "$1" "$2" "$3"; }
ex() { [ -f "$1" ] && [ -x "$1" ]; }
nl='
'
)sh"_s;
    script += u"q=$($to \"${SHELL:-/bin/sh}\" -lc "_s + ShellQuote::escape(login)
              + u" </dev/null 2>/dev/null)\n"_s;
    // Splitting at newlines only, with globbing off, keeps paths with spaces or stars whole; both
    // settings are restored because later loops need globs. Lines before @@brew are recorded
    // unchecked, so a greeting from the profile may be among them; the probe drops it as no
    // executable file. Of the other tools only the first line counts.
    script += uR"sh(s=path; brew=; pyroot=; uvdir=
old=$IFS; IFS=$nl; set -f
for l in $q; do
  case $l in @@brew) s=brew; continue;; @@pyenv) s=pyenv; continue;; @@uv) s=uv; continue;; esac
  case $s in
    path) rec infer '' "$l";;
    brew) [ -z "$brew" ] && brew=$l;;
    pyenv) [ -z "$pyroot" ] && pyroot=$l;;
    uv) [ -z "$uvdir" ] && uvdir=$l;;
  esac
done
set +f; IFS=$old
)sh"_s;
    script += u"for p in "_s + quotedList(host.fixedInterpreters)
              + u"; do ex \"$p\" && rec infer '' \"$p\"; done\n"_s;
    // A glob without a match stays as literal text, which ex then rejects. uvin takes one
    // interpreter for each version folder, python3 before python. XDG_DATA_HOME is searched only
    // when absolute and different from the default, which has been searched already.
    script += uR"sh([ -n "$brew" ] && ex "$brew/libexec/bin/python3" && rec homebrew libexec "$brew/libexec/bin/python3"
if [ -n "$pyroot" ]; then for d in "$pyroot"/versions/*; do ex "$d/bin/python3" && rec pyenv "${d##*/}" "$d/bin/python3"; done; fi
uvin() { for d in "$1"/*; do for i in bin/python3 bin/python; do if ex "$d/$i"; then rec uv "${d##*/}" "$d/$i"; break; fi; done; done; }
uvin "$HOME/.local/share/uv/python"
case ${XDG_DATA_HOME:-} in /*) [ "$XDG_DATA_HOME/uv/python" != "$HOME/.local/share/uv/python" ] && uvin "$XDG_DATA_HOME/uv/python";; esac
[ -n "$uvdir" ] && uvin "$uvdir"
)sh"_s;
    // The JSON is passed on as one field, closed by its own NUL. If conda fails the field is
    // empty, but the record keeps its three parts.
    script += u"for c in "_s + quotedList(host.condaExecutables)
              + u"; do ex \"$c\" && { printf 'conda\\0%s\\0' \"$c\"; $to \"$c\" env list --json "
                u"</dev/null 2>/dev/null; printf '\\0'; }; done\n"_s;
    script += u"for d in "_s
              + RemotePath::shellWord(PythonEnvironmentProvisioner::defaultVenvParent(u"~"_s))
              + u"/*; do for i in bin/python bin/python3; do ex \"$d/$i\" && rec venv "
                u"\"${d##*/}\" \"$d/$i\"; done; done\n"_s;
    // Shell variables are shared by all levels of the recursion, which is harmless here: the
    // loop's list is expanded beforehand and e is not used after the inner call. With a depth of
    // 2, walk "$HOME" 0 looks at ~/a, ~/a/b and ~/a/b/c. .venv and .env are named because * skips
    // dot folders. An environment's hint is its parent folder: ~/proj/.venv gives "proj".
    script += u"walk() {\n  [ \"$2\" -gt "_s
              + QString::number(PythonEnvironmentDiscovery::venvWalkDepth)
              + u" ] && return\n  for e in \"$1\"/* \"$1\"/.venv \"$1\"/.env; do\n"
                u"    [ -d \"$e\" ] || continue\n    n=${e##*/}\n    case $n in "_s
              + skipped + u") continue;; esac\n    case $n in "_s + venvNames
              + u") for i in bin/python bin/python3; do ex \"$e/$i\" && rec venv \"${1##*/}\" "
                u"\"$e/$i\"; done;; esac\n    walk \"$e\" $(($2+1))\n  done\n}\n"
                u"walk \"$HOME\" 0; walk \"$HOME/Desktop\" 0; walk \"$HOME/Documents\" 0\n"_s;
    return script;
}

QList<Candidate> readListing(const QByteArray &answer, const QString &home)
{
    using Kind = PythonEnvironment::Kind;
    QList<Candidate> candidates;
    const QList<QByteArray> fields = discoveryFields(answer);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // A record cut short fails the bounds test and is passed over. The kind "infer" matches no
        // branch below, so kind stays empty and readProbes() works it out from the path.
        if (fields[i] == "c" && i + 3 < fields.size()) {
            Candidate candidate;
            const QByteArray kind = fields[i + 1];
            candidate.hint = QString::fromUtf8(fields[i + 2]);
            candidate.path = QString::fromUtf8(fields[i + 3]).trimmed();
            if (kind == "homebrew")
                candidate.kind = Kind::homebrew;
            else if (kind == "pyenv")
                candidate.kind = Kind::pyenv;
            else if (kind == "uv")
                candidate.kind = Kind::uv;
            else if (kind == "venv")
                candidate.kind = Kind::venv;
            if (!candidate.path.isEmpty())
                candidates.append(candidate);
            i += 3;
        } else if (fields[i] == "conda" && i + 2 < fields.size()) {
            // As the local scan names them: the installation's own folder is "base".
            const QString conda = QString::fromUtf8(fields[i + 1]);
            // Worked out on the text alone, as the path belongs to the machine: /opt/c/bin/conda
            // gives /opt/c. An environment in /opt/c/envs/ml then gets the hint "ml". JSON that
            // does not parse gives no environments.
            const QString root = QDir::cleanPath(conda + u"/../..");
            const QJsonArray envs
                    = QJsonDocument::fromJson(fields[i + 2]).object().value(u"envs"_s).toArray();
            for (const QJsonValue &env : envs) {
                const QString folder = QDir::cleanPath(env.toString());
                if (folder.isEmpty())
                    continue;
                candidates.append({folder + u"/bin/python"_s, Kind::conda,
                                   folder == root ? u"base"_s : QFileInfo(folder).fileName()});
            }
            i += 2;
        }
    }
    Q_UNUSED(home);
    return candidates;
}

QString probeScript(const QList<Candidate> &candidates)
{
    QString script = discoveryTimeoutLine.toString() + u'\n';
    // In a virtual environment python is often a link to the base interpreter; resolving it would
    // merge the two, so a pyvenv.cfg above bin makes the path its own identity. Other paths are
    // resolved, and names for one file count once. seen keeps a newline on both sides of each
    // entry, so /a/python does not match /a/python3. Only interpreters that answered enter it.
    script += uR"sh(seen='
'
probe() {
  p=$2
  [ -f "$p" ] && [ -x "$p" ] || return 0
  d=${p%/*}; b=${d%/*}
  if [ -f "$b/pyvenv.cfg" ]; then id=$p; else id=$(readlink -f -- "$p" 2>/dev/null); [ -n "$id" ] || id=$p; fi
  case $seen in *"
$id
"*) return 0;; esac
  v=$($to "$p" -c 'import platform; print(platform.python_version())' </dev/null 2>/dev/null) || return 0
  [ -n "$v" ] || return 0
  seen="$seen$id
"
  printf 'r\0%s\0%s\0%s\0' "$1" "$id" "$v"
}
)sh"_s;
    // The index goes along, since candidates that fail or repeat print nothing and position alone
    // would not match answers to candidates.
    for (qsizetype i = 0; i < candidates.size(); ++i)
        script += u"probe "_s + QString::number(i) + u' ' + ShellQuote::escape(candidates[i].path)
                  + u'\n';
    return script;
}

QList<PythonEnvironment> readProbes(const QByteArray &answer, const QList<Candidate> &candidates,
                                    const QString &home)
{
    const PythonHost host = remoteHost(home);
    QList<PythonEnvironment> found;
    const QList<QByteArray> fields = discoveryFields(answer);
    for (qsizetype i = 0; i + 3 < fields.size(); ++i) {
        if (fields[i] != "r")
            continue;
        bool ok = false;
        const qsizetype index = fields[i + 1].toLongLong(&ok);
        const QString id = QString::fromUtf8(fields[i + 2]);
        const QString version = QString::fromUtf8(fields[i + 3]).trimmed();
        // Before the checks, so that a rejected record is skipped whole. The index is text from
        // the machine and must be in range before it is used.
        i += 3;
        if (!ok || index < 0 || index >= candidates.size() || version.isEmpty())
            continue;
        const Candidate &candidate = candidates[index];
        // A kind set by the listing wins over one inferred from the path; likewise the listing's
        // hint is used unless it is empty.
        const PythonEnvironment::Kind kind = candidate.kind.value_or(
                PythonEnvironmentDiscovery::inferKind(candidate.path, host));
        const QString hint = candidate.hint.isEmpty()
                                     ? PythonEnvironmentDiscovery::hintFromPath(candidate.path)
                                     : candidate.hint;
        // The first member is the identity the probe settled on, the second the path as it was
        // listed; they differ when the listed path is a link that was resolved.
        found.append({id, candidate.path, title(kind) + u" · " + hint, version, kind});
    }
    return found;
}

} // namespace tessarine::RemoteDiscovery
