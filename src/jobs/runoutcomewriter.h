#pragma once

#include "model/dataerror.h"
#include "model/expected.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QThreadPool;

namespace tessarine {

// Writes the small records of how runs ended (RunOutcome) away from the runner's thread: an
// atomic write waits for the disk, which a busy disk makes long. Writes are made one at a time in
// the order they were asked for, so a later record of a run never gives way to an earlier one.
// A run folder that is gone by the time of its write (taken back, deleted) is not made again:
// the write is left out, and counts as made.
class RunOutcomeWriter : public QObject
{
    Q_OBJECT

public:
    // Receives the outcome of one write, on the thread the writer lives on.
    using Done = std::function<void(const Expected<void, DataError> &result)>;

    explicit RunOutcomeWriter(QObject *parent = nullptr);
    // Makes the writes already asked for: a record handed over is never lost.
    ~RunOutcomeWriter() override;

    // Queues the write of `bytes` as the file `fileName` in `folder`; `done` follows once it has
    // been made, unless the writer has gone by then.
    void post(const QString &folder, const QString &fileName, QByteArray bytes, Done done);

    // Runs `work` once the writes asked for before have been made, and hands its answer to
    // `done`, as `post` does. For a change to a run folder that a write still on its way would
    // otherwise race: a folder taken back while its record is half written.
    void after(std::function<bool()> work, std::function<void(bool)> done);

private:
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace tessarine
