/*
 * Runs a copy as a chain of ssh sessions, one at a time. start() waits for the connection, list()
 * asks the machine for sizes and names, and take() compares them with what the partial folder
 * holds. fetchNext() and fileEnded() then hand over to each other until m_next reaches the end of
 * m_files, and complete() renames the partial folder. m_step is the session in progress and m_out
 * the file it fills. The length of each partial file is the only record of progress, so nothing
 * else is saved for a later copy to resume from. Success, failure and cancel all end in finish().
 */
#include "remote/remotefoldercopy.h"

#include "jobs/shellquote.h"
#include "model/coreguard.h"
#include "remote/remotemachine.h"
#include "remote/sshconnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

struct FolderCopyText
{
    // The texts are translated under the context RemoteFolderCopy, without the namespace; another
    // name here would lose the translations made for it.
    Q_DECLARE_TR_FUNCTIONS(RemoteFolderCopy)
};

// The folder is missing there.
constexpr int missingStatus = 3;

// A name the machine listed, as a path inside the destination; nothing for one that would lead
// out of it or is not a plain relative path.
std::optional<QString> insidePath(const QString &listed)
{
    // `find .` puts "./" before each name, so an absolute path fails here.
    if (!listed.startsWith(u"./"))
        return std::nullopt;
    const QString relative = listed.mid(2);
    // Empty parts are kept by the split, so "./", "./a//b" and "./a/" are refused below along with
    // "./a/../b".
    const QStringList parts = relative.split(u'/');
    for (const QString &part : parts) {
        if (part.isEmpty() || part == u"." || part == u".." || part.contains(QChar(0)))
            return std::nullopt;
    }
    return relative;
}

} // namespace

// Cleaning the destination drops a trailing slash. With "/x/run/" kept as it is, partialFolder()
// would be "/x/run/.partial", inside the folder that complete() removes.
RemoteFolderCopy::RemoteFolderCopy(SshConnection &connection, const QString &remoteFolder,
                                   const QString &destination, QObject *parent)
    : QObject(parent)
    , m_connection(&connection)
    , m_remoteFolder(remoteFolder)
    , m_destination(QDir::cleanPath(destination))
{
    // Any state but `connecting` is an answer, good or bad, and connected() tells which. The flag
    // is cleared first, so that a later change of state does not list the folder a second time.
    connect(&connection, &SshConnection::stateChanged, this, [this] {
        if (m_waitingForConnection && m_connection
            && m_connection->state() != SshConnection::State::connecting) {
            m_waitingForConnection = false;
            connected();
        }
    });
}

RemoteFolderCopy::~RemoteFolderCopy()
{
    // Disconnected before the kill, so that the session's end cannot call into an object being
    // destroyed.
    if (m_step) {
        m_step->disconnect(this);
        m_step->kill();
        m_step->waitForFinished(1000);
    }
}

void RemoteFolderCopy::start()
{
    if (m_running || !m_connection)
        return;
    m_running = true;
    m_error.reset();
    // The counts start from nothing even when a copy resumes: take() works them out again from the
    // files on disk.
    m_files.clear();
    m_next = 0;
    m_total = 0;
    m_copied = 0;
    emit progressChanged();
    if (m_connection->state() == SshConnection::State::connected) {
        connected();
        return;
    }
    // Set before connectToMachine(), so that a state change signalled from within that call is not
    // missed.
    m_waitingForConnection = true;
    if (m_connection->state() != SshConnection::State::connecting)
        m_connection->connectToMachine();
}

void RemoteFolderCopy::cancel()
{
    if (!m_running)
        return;
    m_waitingForConnection = false;
    // Without the disconnect, the killed session would reach the finished handler and be reported
    // as an error; a cancel leaves m_error empty.
    if (m_step) {
        m_step->disconnect(this);
        m_step->kill();
        m_step->deleteLater();
        m_step = nullptr;
    }
    finish();
}

void RemoteFolderCopy::connected()
{
    if (!m_running)
        return;
    if (!m_connection || m_connection->state() != SshConnection::State::connected) {
        fail(m_connection && m_connection->failure() ? m_connection->failure()->message()
                                                     : FolderCopyText::tr("The machine is gone."));
        return;
    }
    list();
}

// Starts a session owned by this object and makes it m_step, so the step before must have been let
// go. Callers connect their output and end handlers after it returns, which is in time because
// QProcess reports both from the event loop.
QProcess *RemoteFolderCopy::session(const QString &script)
{
    // The fixed command starts a shell; the script, which names the paths, goes on its input.
    QProcess *process = m_connection->newSession(u"exec /bin/sh"_s, this);
    // A process that never started does not emit finished(), so this is where that failure ends
    // the copy.
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && process == m_step)
            fail(SshFailure{SshFailure::Kind::sshMissing, m_connection->title(), {}}.message());
    });
    m_step = process;
    process->start();
    process->write(script.toUtf8() + '\n');
    // The end of the input is what makes the shell exit after the script.
    process->closeWriteChannel();
    return process;
}

// A folder that cannot be entered ends with missingStatus, and a file whose size cannot be read
// makes `find` end with a nonzero status, so a partial listing is not taken for a whole one. `$s`
// is unquoted because some `wc` pad the number with blanks, which the shell's splitting drops.
// `-type f` leaves out links and empty folders.
void RemoteFolderCopy::list()
{
    // One "<size> ./<path>" per file, each ended by a NUL, which no name holds.
    const QString script
            = u"cd "_s + RemotePath::shellWord(m_remoteFolder) + u" 2>/dev/null || exit "_s
              + QString::number(missingStatus) + u'\n'
              + uR"sh(find . -type f -exec sh -c 'for f do s=$(wc -c < "$f") || exit 4; printf "%s %s\0" $s "$f"; done' sh {} +)sh"_s;
    m_listing.clear();
    QProcess *process = session(script);
    connect(process, &QProcess::readyReadStandardOutput, this,
            [this, process] { m_listing += process->readAllStandardOutput(); });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus) {
        m_listing += process->readAllStandardOutput();
        const QByteArray errors = process->readAllStandardError();
        process->deleteLater();
        m_step = nullptr;
        const QString machine = m_connection ? m_connection->title() : QString();
        // 255 is the status ssh itself ends with when the connection fails, so it is told apart
        // before the script's own statuses.
        if (code == 255 && m_connection) {
            m_connection->markLost(m_connection->failureOf(errors));
            fail(m_connection->failureOf(errors).message());
        } else if (code == missingStatus) {
            fail(FolderCopyText::tr("The folder %1 is not on %2.").arg(m_remoteFolder, machine));
        } else if (code != 0) {
            fail(FolderCopyText::tr("The files of %1 on %2 could not be listed: %3")
                         .arg(m_remoteFolder, machine, QString::fromUtf8(errors).trimmed()));
        } else if (const auto files = readListing(m_listing)) {
            take(*files);
        } else {
            fail(FolderCopyText::tr("%1 listed a name that is not a file inside %2: nothing "
                                    "was copied.")
                         .arg(machine, m_remoteFolder));
        }
    });
}

// Splits at the first space only, so names may hold spaces: "12 ./a b" gives the size 12 and the
// path "a b". The piece after the last NUL is empty and skipped. An empty listing is an empty
// list, not a refusal.
std::optional<QList<RemoteFolderCopy::File>> RemoteFolderCopy::readListing(const QByteArray &listing)
{
    QList<File> files;
    for (const QByteArray &entry : listing.split('\0')) {
        if (entry.isEmpty())
            continue;
        const qsizetype space = entry.indexOf(' ');
        bool number = false;
        const qint64 size = space > 0 ? entry.left(space).toLongLong(&number) : -1;
        const std::optional<QString> path = insidePath(QString::fromUtf8(entry.mid(space + 1)));
        // One bad entry refuses the whole listing, so every name has been checked before take()
        // makes anything here.
        if (!number || size < 0 || !path)
            return std::nullopt;
        files.append({*path, size});
    }
    return files;
}

void RemoteFolderCopy::take(const QList<File> &files)
{
    const QString partial = partialFolder();
    if (!QDir().mkpath(partial)) {
        fail(FolderCopyText::tr("The folder %1 cannot be made here.").arg(partial));
        return;
    }
    m_files = files;
    for (const File &file : files) {
        m_total += file.size;
        // What arrived before counts; a copy longer than the file there is of another version.
        const QString local = partial + u'/' + file.path;
        // For a file listed with 100 bytes, 40 here add 40 to the copied count, while 150 here are
        // emptied and add nothing.
        const qint64 have = QFileInfo(local).isFile() ? QFileInfo(local).size() : 0;
        if (have > file.size)
            QFile::resize(local, 0);
        else
            m_copied += have;
    }
    emit progressChanged();
    fetchNext();
}

// Starts the session for the next file that is not whole and returns; fileEnded() calls it again.
// Files already whole are passed over in the loop without a session.
void RemoteFolderCopy::fetchNext()
{
    const QString partial = partialFolder();
    while (m_next < m_files.size()) {
        const File &file = m_files[m_next];
        const QString local = partial + u'/' + file.path;
        QFileInfo info(local);
        // This length is the position to resume from: with 40 bytes here the command is `tail -c
        // +41`. The "./" before the name keeps one that starts with a dash from being read as an
        // option.
        const qint64 have = info.isFile() ? info.size() : 0;
        // The size alone is not enough: an empty file not yet here also has `have` equal to 0, and
        // must still be created.
        if (info.isFile() && have == file.size) {
            ++m_next;
            continue;
        }
        if (!QDir().mkpath(info.path())) {
            fail(FolderCopyText::tr("The folder %1 cannot be made here.").arg(info.path()));
            return;
        }
        // Append keeps the bytes that arrived before; WriteOnly alone would truncate them.
        m_out = new QFile(local, this);
        if (!m_out->open(QIODevice::WriteOnly | QIODevice::Append)) {
            fail(FolderCopyText::tr("%1 cannot be written here: %2")
                         .arg(local, m_out->errorString()));
            return;
        }
        // From the byte after those that arrived: `tail -c +N` counts from 1.
        QProcess *process = session(u"cd "_s + RemotePath::shellWord(m_remoteFolder)
                                    + u" 2>/dev/null || exit "_s + QString::number(missingStatus)
                                    + u"\nexec tail -c +"_s + QString::number(have + 1) + u' '
                                    + ShellQuote::escape(u"./"_s + file.path));
        connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
            const QByteArray bytes = process->readAllStandardOutput();
            if (bytes.isEmpty() || !m_out)
                return;
            // fail() deletes m_out through finish(), so nothing may touch it after this.
            if (m_out->write(bytes) != bytes.size()) {
                fail(FolderCopyText::tr("%1 cannot be written here: %2")
                             .arg(m_out->fileName(), m_out->errorString()));
                return;
            }
            m_copied += bytes.size();
            emit progressChanged();
        });
        connect(process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus how) {
            fileEnded(code, how == QProcess::CrashExit);
        });
        return;
    }
    complete();
}

void RemoteFolderCopy::fileEnded(int code, bool crashed)
{
    // m_step is cleared first, so that fail() does not kill a process that has ended and
    // fetchNext() can set the next one.
    QProcess *process = std::exchange(m_step, nullptr);
    const QByteArray rest = process->readAllStandardOutput();
    const QByteArray errors = process->readAllStandardError();
    process->deleteLater();
    if (m_out && !rest.isEmpty()) {
        if (m_out->write(rest) == rest.size())
            m_copied += rest.size();
    }
    const File file = m_files.value(m_next);
    // Flushed and measured before the file is closed, so the size covers what was still buffered.
    const qint64 have = m_out ? (m_out->flush(), m_out->size()) : 0;
    delete std::exchange(m_out, nullptr);
    const QString machine = m_connection ? m_connection->title() : QString();
    // A crashed client has no exit status to go by, so its failure is put together here instead of
    // read from ssh's messages.
    if (crashed || code == 255) {
        const SshFailure failure
                = crashed ? SshFailure{SshFailure::Kind::lost, machine,
                                       FolderCopyText::tr("the ssh client was ended",
                                                          "why the connection was lost")}
                          : m_connection->failureOf(errors);
        if (m_connection)
            m_connection->markLost(failure);
        fail(failure.message() + u' '
             + FolderCopyText::tr("Copy again to go on from where it stopped."));
        return;
    }
    if (code != 0) {
        fail(FolderCopyText::tr("%1 on %2 could not be read: %3")
                     .arg(file.path, machine, QString::fromUtf8(errors).trimmed()));
        return;
    }
    // Catches a file that changed between the listing and its fetch: one listed with 100 bytes
    // that arrives as 120 ends the copy here.
    if (have != file.size) {
        fail(FolderCopyText::tr("%1 changed on %2 while it was copied: copy again once the run "
                                "there has ended.")
                     .arg(file.path, machine));
        return;
    }
    ++m_next;
    fetchNext();
}

void RemoteFolderCopy::complete()
{
    // An earlier copy gives way to this one as a whole.
    const QFileInfo existing(m_destination);
    // The earlier copy is removed only now that every file is whole, and it has to go first
    // because QDir::rename() does not replace an existing folder.
    if (existing.exists() && !QDir(m_destination).removeRecursively()) {
        fail(FolderCopyText::tr("The earlier copy %1 cannot be replaced.").arg(m_destination));
        return;
    }
    if (!QDir().rename(partialFolder(), m_destination)) {
        fail(FolderCopyText::tr("%1 cannot be renamed to %2.").arg(partialFolder(), m_destination));
        return;
    }
    finish();
}

// The first failure stands: later ones find m_running false and are ignored. The step is
// disconnected before the kill so that its end is not handled as another failure.
void RemoteFolderCopy::fail(const QString &why)
{
    if (!m_running)
        return;
    m_error = why;
    if (m_step) {
        m_step->disconnect(this);
        m_step->kill();
        m_step->deleteLater();
        m_step = nullptr;
    }
    finish();
}

void RemoteFolderCopy::finish()
{
    // Deleting the file closes it and writes out its buffer, which keeps those bytes for the next
    // copy.
    delete std::exchange(m_out, nullptr);
    // Cleared before the signals, so that a slot of finished() can call start() again.
    m_running = false;
    emit progressChanged();
    emit finished();
}

} // namespace tessarine
