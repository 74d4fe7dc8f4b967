#pragma once

// A real OpenSSH server on 127.0.0.1 for the tests and the benchmarks: started by them, on a free
// port, with throw-away host and user keys, a throw-away known_hosts and a client config of its
// own (given to ssh with -F, so that the user's ~/.ssh stays out), logging in as the user who
// runs the test. It can be stopped and started again mid-test (every connection it accepted ends
// with it, as when a machine goes away), and its host key changed.
//
// Sessions get a home folder of their own (sshd's SetEnv HOME): the account's real login shell
// still runs each command with its usual start-up files, but read from that folder, so that a
// test pays no slow ~/.bashrc of the account, and what a test leaves in "~" (the Python side, run
// folders) stays in its temporary folder.
//
// QtCore only: no QtTest, so that a benchmark can use it too.

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace TestSsh {

class Server
{
public:
    static constexpr const char *alias = "tessarine-test";

    Server()
    {
        m_ok = m_folder.isValid() && QDir().mkpath(home()) && makeKey(u"hostkey")
               && makeKey(u"userkey") && copyFile(path(u"userkey.pub"), path(u"authorized_keys"));
        m_identity = path(u"userkey");
        if (m_ok && ::getuid() == 0)
            QDir().mkpath(QStringLiteral("/run/sshd")); // sshd's privilege separation folder
    }

    ~Server() { stop(); }

    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Starts sshd (on the same port as before, after a stop) and trusts its host key in
    // known_hosts unless told not to. False with the reason in error() when it does not listen.
    bool start(bool trustKey = true)
    {
        if (!m_ok)
            return fail(QStringLiteral("the server's keys could not be made"));
        if (isRunning())
            return true;
        const QString sshd = QStandardPaths::findExecutable(QStringLiteral("sshd"),
                                                            {QStringLiteral("/usr/sbin"),
                                                             QStringLiteral("/usr/local/sbin"),
                                                             QStringLiteral("/sbin")});
        if (sshd.isEmpty())
            return fail(QStringLiteral("sshd is not installed (openssh-server)"));
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (m_port == 0 || attempt > 0)
                m_port = freePort();
            if (!writeConfigs())
                return fail(QStringLiteral("cannot write the configs"));
            QFile::remove(path(u"sshd.log"));
            m_sshd = std::make_unique<QProcess>();
            m_sshd->setProgram(sshd);
            m_sshd->setArguments({QStringLiteral("-D"), QStringLiteral("-f"), path(u"sshd_config"),
                                  QStringLiteral("-E"), path(u"sshd.log")});
            m_sshd->setStandardInputFile(QProcess::nullDevice());
            m_sshd->start();
            if (!m_sshd->waitForStarted(20000))
                return fail(QStringLiteral("sshd did not start: ") + m_sshd->errorString());
            // Until sshd says it listens, or it has ended or could not bind its port.
            QByteArray log;
            (void) QTest::qWaitFor(
                    [&] {
                        log = readFile(path(u"sshd.log"));
                        return log.contains("Server listening on")
                               || m_sshd->state() == QProcess::NotRunning
                               || log.contains("Bind to port");
                    },
                    20000);
            if (log.contains("Server listening on")) {
                if (trustKey)
                    trustHostKey();
                return true;
            }
            stop();
            if (!m_keepPort)
                continue;
            break;
        }
        return fail(QStringLiteral("sshd does not listen: ")
                    + QString::fromUtf8(readFile(path(u"sshd.log"))));
    }

    // Ends the server and every connection it accepted: their clients see the machine go.
    void stop()
    {
        if (!m_sshd)
            return;
        const pid_t listener = pid_t(m_sshd->processId());
        if (listener > 0) {
            // Found first: once the listener is gone they belong to init.
            const QList<pid_t> connections = descendants(listener);
            ::kill(listener, SIGTERM);
            for (const pid_t child : connections)
                ::kill(child, SIGKILL);
        }
        if (!m_sshd->waitForFinished(10000)) {
            m_sshd->kill();
            m_sshd->waitForFinished(10000);
        }
        m_sshd.reset();
    }

    // Stops and starts it again on the same port, as a machine that comes back.
    bool restart()
    {
        stop();
        m_keepPort = true;
        const bool started = start(false);
        m_keepPort = false;
        return started;
    }

    bool isRunning() const { return m_sshd && m_sshd->state() == QProcess::Running; }

    // A new host key, used from the next start.
    bool changeHostKey()
    {
        QFile::remove(path(u"hostkey"));
        QFile::remove(path(u"hostkey.pub"));
        return makeKey(u"hostkey");
    }

    // known_hosts holds the server's current key, or nothing.
    void trustHostKey()
    {
        const QList<QByteArray> parts = readFile(path(u"hostkey.pub")).split(' ');
        QFile file(knownHosts());
        if (parts.size() >= 2 && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("[127.0.0.1]:" + QByteArray::number(m_port) + ' ' + parts[0] + ' ' + parts[1]
                       + '\n');
    }
    void forgetHostKeys() { QFile(knownHosts()).open(QIODevice::WriteOnly | QIODevice::Truncate); }

    // The host key's fingerprint as ssh shows it ("SHA256:…").
    QString hostKeyFingerprint() const
    {
        QProcess keygen;
        keygen.start(QStringLiteral("ssh-keygen"), {QStringLiteral("-lf"), path(u"hostkey.pub")});
        keygen.waitForFinished(30000);
        const QList<QByteArray> fields = keygen.readAllStandardOutput().split(' ');
        return fields.size() > 1 ? QString::fromLatin1(fields[1]) : QString();
    }

    // Logs in with a new key that has `passphrase` from now on.
    bool usePassphraseKey(const QString &passphrase)
    {
        if (!makeKey(u"passkey", passphrase))
            return false;
        QFile keys(path(u"authorized_keys"));
        if (!keys.open(QIODevice::Append))
            return false;
        keys.write(readFile(path(u"passkey.pub")));
        m_identity = path(u"passkey");
        return writeConfigs();
    }

    // What ssh needs before the destination to reach this server: its config file alone.
    QStringList clientOptions() const { return {QStringLiteral("-F"), clientConfig()}; }
    QString clientConfig() const { return path(u"ssh_config"); }
    QString knownHosts() const { return path(u"known_hosts"); }
    int port() const { return m_port; }
    // The folder sessions have as their home, where "~" leads on the machine.
    QString home() const { return path(u"home"); }
    QString folder() const { return m_folder.path(); }
    QString error() const { return m_error; }
    QByteArray log() const { return readFile(path(u"sshd.log")); }
    static QString userName()
    {
        const passwd *entry = ::getpwuid(::getuid());
        return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
    }
    // A fresh folder for control sockets: short enough for a socket path.
    QString controlFolder() const
    {
        const QString folder = path(u"c");
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }

    // The environment ssh runs in for a test: no agent of the desktop, no display.
    static QProcessEnvironment clientEnvironment()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("SSH_AUTH_SOCK"));
        environment.remove(QStringLiteral("SSH_AGENT_PID"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

private:
    QString path(QStringView name) const { return m_folder.path() + u'/' + name; }

    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    static QByteArray readFile(const QString &name)
    {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool copyFile(const QString &from, const QString &to)
    {
        QFile::remove(to);
        return QFile::copy(from, to);
    }

    bool makeKey(QStringView name, const QString &passphrase = {}) const
    {
        QProcess keygen;
        keygen.start(QStringLiteral("ssh-keygen"),
                     {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                      QStringLiteral("-N"), passphrase, QStringLiteral("-C"),
                      QStringLiteral("tessarine-test"), QStringLiteral("-f"), path(name)});
        return keygen.waitForFinished(30000) && keygen.exitStatus() == QProcess::NormalExit
               && keygen.exitCode() == 0;
    }

    static int freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    bool writeConfigs() const
    {
        const QString server = QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\n"
                                              "AuthorizedKeysFile %3\nPidFile %4\nStrictModes no\n"
                                              "PasswordAuthentication no\n"
                                              "KbdInteractiveAuthentication no\nUsePAM no\n"
                                              "PermitRootLogin prohibit-password\nSetEnv HOME=%5\n"
                                              "MaxSessions 100\nMaxStartups 100\nLogLevel INFO\n")
                                       .arg(m_port)
                                       .arg(path(u"hostkey"), path(u"authorized_keys"),
                                            path(u"sshd.pid"), home());
        const QString client = QStringLiteral(
                                       "Host %1\n  HostName 127.0.0.1\n  Port %2\n  User %3\n"
                                       "Host *\n  IdentityFile %4\n  IdentitiesOnly yes\n"
                                       "  UserKnownHostsFile %5\n"
                                       "  GlobalKnownHostsFile /dev/null\n  CheckHostIP no\n"
                                       "  HashKnownHosts no\n  PasswordAuthentication no\n"
                                       "  KbdInteractiveAuthentication no\n")
                                       .arg(QString::fromLatin1(alias))
                                       .arg(m_port)
                                       .arg(userName(), m_identity, knownHosts());
        return writeFile(path(u"sshd_config"), server.toUtf8())
               && writeFile(path(u"ssh_config"), client.toUtf8());
    }

    static bool writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
               && file.write(bytes) == bytes.size();
    }

    // Every process below `root`, read from /proc: the server's connections and their sessions.
    static QList<pid_t> descendants(pid_t root)
    {
        QHash<pid_t, QList<pid_t>> children;
        QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (entries.hasNext()) {
            entries.next();
            bool number = false;
            const pid_t pid = pid_t(entries.fileName().toInt(&number));
            if (!number)
                continue;
            const QByteArray stat = readFile(entries.filePath() + u"/stat");
            // "pid (name) state ppid ...": the name may hold spaces and parentheses.
            const qsizetype close = stat.lastIndexOf(')');
            const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
            if (close < 0 || fields.size() < 2)
                continue;
            children[pid_t(fields[1].toInt())].append(pid);
        }
        QList<pid_t> found;
        QList<pid_t> queue{root};
        while (!queue.isEmpty()) {
            for (const pid_t child : children.value(queue.takeFirst())) {
                found.append(child);
                queue.append(child);
            }
        }
        return found;
    }

    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/tst-ssh-XXXXXX")};
    std::unique_ptr<QProcess> m_sshd;
    QString m_identity;
    QString m_error;
    int m_port = 0;
    bool m_ok = false;
    bool m_keepPort = false;
};

} // namespace TestSsh
