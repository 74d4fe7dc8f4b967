#pragma once

#include "remote/sshfailure.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QFile;
class QProcess;

namespace tessarine {

class SshConnection;

// Copies a folder of a machine (a run's adapters) into a folder here, over the machine's shared
// connection, with nothing on the machine but its POSIX shell, `find`, `wc` and `tail`. It is
// resumable: files arrive in `<destination>.partial`, each fetched from the byte its copy there
// has (`tail -c +N`), so a copy cut off by a lost connection, a cancel or a quit goes on where it
// stopped when started again; once every file is whole, the partial folder takes the
// destination's place. A file whose size changed on the machine since is fetched anew; a file
// rewritten with the same size while a copy was cut off is not noticed, so a run's adapters are
// best copied once it has ended.
//
// Names come from the machine: one that would leave the destination ("..", an absolute path) is
// refused, and the copy fails with words.
class RemoteFolderCopy : public QObject
{
    Q_OBJECT

public:
    RemoteFolderCopy(SshConnection &connection, const QString &remoteFolder,
                     const QString &destination, QObject *parent = nullptr);
    ~RemoteFolderCopy() override;

    // Starts (connecting first when needed); finished() follows, once.
    void start();
    // Stops where it is: what has arrived stays for the next copy to go on from.
    void cancel();

    bool isRunning() const { return m_running; }
    // Bytes of every file there, once they are listed, and how many of them are here.
    qint64 totalBytes() const { return m_total; }
    qint64 copiedBytes() const { return m_copied; }
    // Why the latest copy did not finish, in words; nothing after a copy that did, or a cancel.
    const std::optional<QString> &error() const { return m_error; }
    // The folder files arrive in until the copy is whole.
    QString partialFolder() const { return m_destination + QStringLiteral(".partial"); }

    // A file the machine listed.
    struct File
    {
        QString path; // relative, '/'-separated
        qint64 size = 0;

        bool operator==(const File &) const = default;
    };
    // The listing's "<size> ./<path>" entries, each ended by a NUL; nothing when one is not a
    // plain path inside the folder.
    static std::optional<QList<File>> readListing(const QByteArray &listing);

signals:
    void progressChanged();
    void finished();

private:
    void connected();
    void list();
    void take(const QList<File> &files);
    void fetchNext();
    void fileEnded(int code, bool crashed);
    void complete();
    void fail(const QString &why);
    void finish();
    QProcess *session(const QString &script);

    QPointer<SshConnection> m_connection;
    QString m_remoteFolder;
    QString m_destination;
    QList<File> m_files;
    qsizetype m_next = 0;
    QProcess *m_step = nullptr;
    QFile *m_out = nullptr;
    QByteArray m_listing;
    qint64 m_total = 0;
    qint64 m_copied = 0;
    std::optional<QString> m_error;
    bool m_running = false;
    bool m_waitingForConnection = false;
};

} // namespace tessarine
