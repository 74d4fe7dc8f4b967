/*
 * Puts a copy of two project folders on a machine under a name made from their content. start()
 * hashes the files on a worker thread, hashed() uses the shared connection or waits for it, and
 * lookThere() asks the machine's shell whether that version is complete. If it is absent, copy()
 * pipes a tar here into a tar there. fail() and succeed() share m_finished, so the first outcome
 * stands and finished() goes out once. The hash must come first, since the remote folder's name
 * and both scripts are built from it.
 */
#include "remote/pythonsidedeploy.h"

#include "model/coreguard.h"
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace PythonSide {

namespace {

// Takes paths relative to the project root, such as "Backend/__pycache__/a.pyc". Keep it in step
// with the --exclude patterns in copy(): a file that is hashed but not copied would change the
// version for nothing.
bool isCache(const QString &relativePath)
{
    return relativePath.contains(u"/__pycache__/") || relativePath.startsWith(u"__pycache__/")
           || relativePath.endsWith(u".pyc");
}

// The one folder of every version, in the account's cache folder; $XDG_CACHE_HOME counts only
// when it is absolute, as the XDG rules say.
const QString &cacheFolderScript()
{
    // Leaves the folder in $d, which remoteFolderWord() refers to, so it has to run before that
    // word. It must hold no single quote, because copy() places it inside a single-quoted sh -c.
    static const QString script
            = u"c=${XDG_CACHE_HOME:-$HOME/.cache}; case $c in /*) ;; *) c=$HOME/.cache;; esac; "
              u"d=\"$c/tessarine/python-side\""_s;
    return script;
}

} // namespace

// Relative to the project root: contentHash() walks these folders and tar gets the same names, so
// hash and copy cover the same trees.
QStringList folders()
{
    return {u"Backend"_s, u"vendor/velotune"_s};
}

QString contentHash(const QString &projectRoot)
{
    QStringList files;
    for (const QString &folder : folders()) {
        const QString base = QDir(projectRoot).filePath(folder);
        if (!QFileInfo(base).isDir())
            return {};
        QDirIterator walk(base, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString relative = QDir(projectRoot).relativeFilePath(walk.next());
            if (!isCache(relative))
                files.append(relative);
        }
    }
    // The walk gives no fixed order; without sorting, the same files could hash differently.
    std::sort(files.begin(), files.end());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &relative : std::as_const(files)) {
        QFile file(QDir(projectRoot).filePath(relative));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        hash.addData(relative.toUtf8());
        hash.addData(QByteArrayView(file.permissions() & QFile::ExeOwner ? "\1x" : "\1-"));
        // The size and a NUL go before the bytes, so that the end of one file cannot pass for the
        // start of the next. The NUL needs its explicit length of 1, or the view would end before
        // it.
        hash.addData(QByteArray::number(file.size()));
        hash.addData(QByteArrayView("\0", 1));
        hash.addData(&file);
    }
    // Hex digits need no quoting, so the remote scripts can insert the hash as it is.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

QString remoteFolderWord(const QString &hash)
{
    return u"\"$d\"/"_s + hash;
}

} // namespace PythonSide

PythonSideDeploy::PythonSideDeploy(SshConnection &connection, const QString &projectRoot,
                                   QObject *parent)
    : QObject(parent)
    , m_connection(&connection)
    , m_projectRoot(projectRoot)
{
    connect(&m_hashing, &QFutureWatcher<QString>::finished, this, &PythonSideDeploy::hashed);
    connect(&connection, &SshConnection::stateChanged, this, [this] {
        if (m_waitingForConnection && m_connection
            && m_connection->state() != SshConnection::State::connecting) {
            // Cleared first, so that later state changes do not start a second look. Any state but
            // connecting ends the wait; connected() tells success from failure.
            m_waitingForConnection = false;
            connected();
        }
    });
}

PythonSideDeploy::~PythonSideDeploy()
{
    // A function started by QtConcurrent::run cannot be cancelled, so a hash under way is waited
    // for.
    m_hashing.waitForFinished();
    for (QProcess *process : {m_pack, m_unpack}) {
        if (process) {
            // Disconnected before the kill, or the handler in copy() would report a failure from
            // an object being destroyed.
            process->disconnect(this);
            process->kill();
            process->waitForFinished(1000);
        }
    }
}

void PythonSideDeploy::start()
{
    m_hashing.setFuture(QtConcurrent::run(PythonSide::contentHash, m_projectRoot));
}

void PythonSideDeploy::hashed()
{
    m_hash = m_hashing.result();
    if (m_hash.isEmpty()) {
        fail(tr("The Python side (Backend and vendor/velotune) cannot be read in %1.")
                     .arg(m_projectRoot));
        return;
    }
    // The connection is held by a QPointer and may have been deleted while the files were hashed.
    if (!m_connection) {
        fail(tr("The machine is no longer set up."));
        return;
    }
    if (m_connection->state() == SshConnection::State::connected) {
        connected();
        return;
    }
    // Set before connectToMachine(), so that a state change during that call is not missed. A
    // connection already being made is only waited for.
    m_waitingForConnection = true;
    if (m_connection->state() != SshConnection::State::connecting)
        m_connection->connectToMachine();
}

void PythonSideDeploy::connected()
{
    if (!m_connection || m_connection->state() != SshConnection::State::connected) {
        fail(m_connection && m_connection->failure() ? m_connection->failure()->message()
                                                     : tr("The machine cannot be reached."));
        return;
    }
    lookThere();
}

void PythonSideDeploy::lookThere()
{
    // A folder counts as present only with its .complete file, which copy() makes after tar has
    // succeeded.
    m_shell = m_connection->openShell(this);
    const QString script = PythonSide::cacheFolderScript() + u"\nf="_s
                           + PythonSide::remoteFolderWord(m_hash)
                           + u"\nif [ -f \"$f/.complete\" ]; then printf 'present %s' \"$f\"; "
                             u"else printf 'absent %s' \"$f\"; fi"_s;
    m_shell->run(script, this, [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
        if (!reply) {
            fail(reply.error().message());
            return;
        }
        const QString answer = QString::fromUtf8(reply->output);
        // Takes all that follows the first space, so a path with spaces stays whole. It is set for
        // "absent" too, because copy() names the folder when the disk is full.
        m_remoteFolder = answer.section(u' ', 1);
        m_shell->close();
        if (answer.startsWith(u"present "))
            succeed();
        else if (answer.startsWith(u"absent "))
            copy();
        else
            fail(tr("The machine's shell gave an answer that does not read: %1")
                         .arg(answer.left(200)));
    });
}

void PythonSideDeploy::copy()
{
    // The command is fixed text but for the hash (hex digits): the machine's login shell reads
    // it. The copy goes to a folder of its own first, and becomes the version's once it is
    // whole; a copy made meanwhile by another deploy wins.
    const QString unpack = u"exec /bin/sh -c '"_s + PythonSide::cacheFolderScript() + u"; t=\"$d/"_s
                           + m_hash
                           + u".partial.$$\"; mkdir -p \"$t\" && tar -x -f - -C \"$t\" && : > "
                             u"\"$t/.complete\" && { if [ -d \"$d/"_s
                           + m_hash + u"\" ]; then rm -rf \"$t\"; else mv \"$t\" \"$d/"_s + m_hash
                           + u"\"; fi; } || { e=$?; rm -rf \"$t\"; exit $e; }'"_s;
    // $$ in the script gives each deploy its own partial folder. That folder lies beside the final
    // one, so mv only renames it. On failure the status is kept in e across the clean-up, for the
    // handler below to tell the cases apart.
    m_pack = new QProcess(this);
    m_unpack = m_connection->newSession(unpack, this);
    m_pack->setStandardOutputProcess(m_unpack);
    m_pack->setWorkingDirectory(m_projectRoot);
    connect(m_unpack, &QProcess::finished, this, [this](int code, QProcess::ExitStatus how) {
        const QByteArray errors = m_unpack->readAllStandardError();
        // The tar here may end a moment after the one there, and its exit code is needed to judge
        // the copy.
        if (m_pack->state() != QProcess::NotRunning && !m_pack->waitForFinished(10000))
            m_pack->kill();
        const bool packed = m_pack->exitStatus() == QProcess::NormalExit && m_pack->exitCode() == 0;
        if (how == QProcess::NormalExit && code == 0 && packed) {
            m_copied = true;
            succeed();
            return;
        }
        const QString said = QString::fromUtf8(errors).trimmed();
        // The order matters. 255 is ssh's own status for a failed connection and 127 the shell's
        // for a command not found. A full disk is tested before !packed, since a remote tar that
        // quits early can make the local one fail as well.
        if (code == 255)
            fail(m_connection->failureOf(errors).message());
        else if (said.contains(u"No space left"))
            fail(tr("The machine's disk is full where the Python side goes (%1): free some "
                    "space there.")
                         .arg(m_remoteFolder));
        else if (code == 127)
            fail(tr("The machine has no tar: install it there."));
        else if (!packed)
            fail(tr("The Python side could not be packed here: %1")
                         .arg(QString::fromUtf8(m_pack->readAllStandardError()).trimmed()));
        else
            fail(tr("The Python side could not be copied to the machine: %1").arg(said));
    });
    QStringList arguments{u"-c"_s, u"-f"_s, u"-"_s, u"--exclude=__pycache__"_s,
                          u"--exclude=*.pyc"_s};
    arguments += PythonSide::folders();
    m_unpack->start();
    m_pack->start(u"tar"_s, arguments);
}

void PythonSideDeploy::fail(const QString &error)
{
    if (m_finished)
        return;
    // Error and flag are set before the signal, so that a slot can read both.
    m_error = error;
    m_finished = true;
    emit finished();
}

void PythonSideDeploy::succeed()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

} // namespace tessarine
