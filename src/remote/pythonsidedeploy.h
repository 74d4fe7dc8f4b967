#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QProcess;

namespace tessarine {

class RemoteShell;
class SshConnection;

namespace PythonSide {

// The folders of the project root that go with a job to a machine.
QStringList folders();

// A name for the Python side's content: the first 16 hex digits of a SHA-256 over every file's
// path, executable bit and bytes (caches left out), so that a new version gets a folder of its
// own and an unchanged one is never copied again. Reads the files: not for the main thread.
// Empty when a folder cannot be read.
QString contentHash(const QString &projectRoot);

// Where a version lives on the machine, as a word of its shell: in the account's cache folder
// ($XDG_CACHE_HOME, else ~/.cache), apart from the output folder, which holds runs alone and
// may change. A cache: deleting it costs one copy at the next job.
QString remoteFolderWord(const QString &hash);

} // namespace PythonSide

// Puts the Python side of the project root (Backend/ and vendor/velotune) on a machine unless
// that version is there already: packed here with tar, unpacked there with tar over the same
// connection into a folder that becomes the version's only once it is whole, so that a copy
// cut short is never taken for one.
class PythonSideDeploy : public QObject
{
    Q_OBJECT

public:
    PythonSideDeploy(SshConnection &connection, const QString &projectRoot,
                     QObject *parent = nullptr);
    ~PythonSideDeploy() override;

    // Starts; finished() follows, once.
    void start();

    bool isFinished() const { return m_finished; }
    // The version's folder on the machine (absolute), once it is there.
    const QString &remoteFolder() const { return m_remoteFolder; }
    // Whether this deploy copied it (false: it was there).
    bool copied() const { return m_copied; }
    // Why it is not there, in words.
    const std::optional<QString> &error() const { return m_error; }

signals:
    void finished();

private:
    void hashed();
    void connected();
    void lookThere();
    void copy();
    void fail(const QString &error);
    void succeed();

    QPointer<SshConnection> m_connection;
    QString m_projectRoot;
    QString m_hash;
    QFutureWatcher<QString> m_hashing;
    RemoteShell *m_shell = nullptr;
    QProcess *m_pack = nullptr;
    QProcess *m_unpack = nullptr;
    QString m_remoteFolder;
    std::optional<QString> m_error;
    bool m_copied = false;
    bool m_finished = false;
    bool m_waitingForConnection = false;
};

} // namespace tessarine
