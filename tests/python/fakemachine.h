#pragma once

// A throw-away machine for the Python services: a fake home folder whose login profile sets a
// fake search path, and small shell scripts that stand in for interpreters, conda, pyenv, brew
// and uv, printing what the real programs would.

#include "python/pythonhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <optional>

namespace tessarine::testing {

inline const QString kVersionProbe = QStringLiteral(
        "import platform; print(platform.python_version())");

class FakeMachine
{
public:
    FakeMachine()
        : m_root(QFileInfo(m_dir.path()).canonicalFilePath())
        , m_home(m_root + QStringLiteral("/home/me"))
        , m_searchPath(m_root + QStringLiteral("/searchpath/bin"))
    {
        QDir().mkpath(m_home);
        QDir().mkpath(m_searchPath);
        writeFile(m_home + QStringLiteral("/.profile"),
                  QStringLiteral("PATH='") + m_searchPath + QStringLiteral("'; export PATH\n"),
                  false);
    }

    QString root() const { return m_root; }
    QString home() const { return m_home; }
    QString searchPath() const { return m_searchPath; }

    // A path below the root; absolute paths stay as they are.
    QString path(const QString &relative) const
    {
        return QDir::isAbsolutePath(relative) ? relative : m_root + u'/' + relative;
    }

    // An executable shell script with the given body.
    QString script(const QString &where, const QString &body) const
    {
        const QString file = path(where);
        writeFile(file, QStringLiteral("#!/bin/sh\n") + body + u'\n', true);
        return file;
    }

    // An interpreter that answers the version probe with the version (padded, as a real one is
    // not, to show that it is trimmed) and refuses any other question.
    QString interpreter(const QString &where,
                        const QString &version = QStringLiteral("3.12.4")) const
    {
        return script(where, QStringLiteral("if [ \"$1\" = -c ] && [ \"$2\" = '") + kVersionProbe
                                     + QStringLiteral("' ]; then printf '  %s\\n' '") + version
                                     + QStringLiteral("'; exit 0; fi\nexit 2"));
    }

    // A program on the fake search path that prints `answer` for the given arguments.
    QString tool(const QString &name, const QString &arguments, const QString &answer) const
    {
        return script(m_searchPath + u'/' + name,
                      QStringLiteral("[ \"$*\" = '") + arguments
                              + QStringLiteral("' ] && printf '%s\\n' '") + answer
                              + QStringLiteral("'"));
    }

    void link(const QString &target, const QString &where) const
    {
        QDir().mkpath(QFileInfo(path(where)).path());
        QFile::link(path(target), path(where));
    }

    PythonHost host() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home);
        // The fake search path comes only from the login profile, as the user's own does.
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.remove(QStringLiteral("PYTHONPATH"));
        PythonHost host = PythonHost::forHome(m_home, environment, QStringLiteral("/bin/sh"));
        host.fixedInterpreters.clear();
        // A conda of the real machine must not answer for the fake one.
        host.condaExecutables.removeIf(
                [this](const QString &location) { return !location.startsWith(m_root + u'/'); });
        return host;
    }

    static void writeFile(const QString &file, const QString &text, bool executable)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(file));
        out.write(text.toUtf8());
        out.close();
        if (executable)
            out.setPermissions(out.permissions() | QFile::ExeOwner | QFile::ExeGroup
                               | QFile::ExeOther);
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_home;
    QString m_searchPath;
};

// The future's result, read on the main thread through a QFutureWatcher, as the application
// reads it: its answer is queued behind whatever the work posted to `context` before it ended
// (QFuture::then(context, ...) runs at once when the future has already finished, ahead of
// those). Nothing when it did not arrive in time.
template<typename T>
std::optional<T> resultOnMainThread(QFuture<T> future, QObject *context, int timeoutMs = 60000)
{
    std::optional<T> result;
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, context, [&] {
        if (QThread::currentThread() == QCoreApplication::instance()->thread()
            && watcher.future().resultCount() > 0)
            result = watcher.result();
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    loop.exec();
    return result;
}

} // namespace tessarine::testing
