#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

namespace tessarine {

class Preferences;

// The folder the next run of a chosen name will really be made in: the name as a run folder's
// name in the output folder, or, when something is there already, the free name the runner
// picks ("myrun-3" after "myrun" and "myrun-2", RunFolders::uniquePath). The output folder is
// looked at off the main thread; until the answer is in, the folder reads as the name itself.
class NextRunFolder : public QObject
{
    Q_OBJECT

public:
    explicit NextRunFolder(const Preferences &preferences, QObject *parent = nullptr);

    // The run folder's name as chosen; looks at the output folder when the name or the output
    // folder differ from the last ones looked at.
    void follow(const QString &name);
    // Looks again, for what may have come or gone there since (a run that took the name, a run
    // deleted, a folder made by hand); finishes once the answer is in.
    QFuture<void> recheck();

    // The folder's path and name as the last answer for the current name and output folder has
    // them, else as the name gives them.
    QString path() const;
    QString name() const;

signals:
    void changed();

private:
    const Preferences &m_preferences;
    QString m_asked;
    QString m_root;
    QString m_path;
    quint64 m_generation = 0;
};

} // namespace tessarine
