/*
 * Finds a run's folder in two steps: follow() sets a provisional path from the sanitized name,
 * then recheck() asks RunFolders::uniquePath on the background pool and takes over an answer that
 * differs. Each look gets a new generation number, and an answer is stored only while its number
 * is the latest.
 */
#include "store/nextrunfolder.h"

#include "jobs/runfolders.h"
#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "model/runfoldernamer.h"
#include "store/preferences.h"
#include "store/whenfinished.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

namespace tessarine {

NextRunFolder::NextRunFolder(const Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{}

void NextRunFolder::follow(const QString &name)
{
    const QString root = m_preferences.effectiveOutputRoot();
    // A null m_root marks that nothing was followed yet, so the first call goes through even with
    // an empty name.
    if (!m_root.isNull() && name == m_asked && root == m_root)
        return;
    m_asked = name;
    m_root = root;
    // Until the answer is in, the name as it is.
    m_path = QDir(QFileInfo(root).absoluteFilePath()).filePath(RunFolderNamer::sanitize(name));
    recheck();
}

QFuture<void> NextRunFolder::recheck()
{
    // Nothing followed yet.
    if (m_root.isNull())
        return QtFuture::makeReadyFuture();
    const quint64 generation = ++m_generation;
    const QString root = QFileInfo(m_root).absoluteFilePath();
    const QString name = m_asked;
    return whenFinished(QtConcurrent::run(backgroundPool(),
                                          [root, name] {
                                              return RunFolders::uniquePath(root, name);
                                          }),
                        this, [this, generation](const QString &path) {
                            // After two quick looks, numbered 1 and 2, the answer to 1 finds 2
                            // here and is dropped, in whichever order they arrive.
                            if (generation != m_generation || path == m_path)
                                return;
                            m_path = path;
                            emit changed();
                        });
}

QString NextRunFolder::path() const
{
    return m_path;
}

QString NextRunFolder::name() const
{
    return QFileInfo(m_path).fileName();
}

} // namespace tessarine
