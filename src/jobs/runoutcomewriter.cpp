#include "jobs/runoutcomewriter.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

namespace tessarine {

RunOutcomeWriter::RunOutcomeWriter(QObject *parent)
    : QObject(parent)
    , m_pool(std::make_unique<QThreadPool>())
{
    // One thread: tasks of one priority start in the order they were queued.
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(5000);
}

RunOutcomeWriter::~RunOutcomeWriter()
{
    m_pool->waitForDone();
}

void RunOutcomeWriter::post(const QString &folder, const QString &fileName, QByteArray bytes,
                            Done done)
{
    m_pool->start([this, folder, fileName, bytes = std::move(bytes), done = std::move(done)] {
        Expected<void, DataError> result;
        if (QFileInfo(folder).isDir())
            result = AtomicFile::write(QDir(folder).filePath(fileName), bytes);
        if (!done)
            return;
        // The writer cannot go while this runs: its end waits for the pool.
        QMetaObject::invokeMethod(
                this, [done, result] { done(result); }, Qt::QueuedConnection);
    });
}

void RunOutcomeWriter::after(std::function<bool()> work, std::function<void(bool)> done)
{
    m_pool->start([this, work = std::move(work), done = std::move(done)] {
        const bool answer = work();
        if (done)
            QMetaObject::invokeMethod(
                    this, [done, answer] { done(answer); }, Qt::QueuedConnection);
    });
}

} // namespace tessarine
