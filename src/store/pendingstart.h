#pragma once

#include "store/jobstart.h"

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <chrono>
#include <functional>
#include <memory>

namespace tessarine {

// A job start on its way, between the press and the runner: it reads its secrets from the
// keyring, which may be slow to answer or not answer at all (a locked or stuck keyring), so the
// wait is bounded; once the bound has passed it waits for the user's answer instead: start
// without the secrets, read them again (the keyring may be unlocked by now), or let it go. Only
// the answer to the latest read counts, and none once the object is gone: a late answer of a
// keyring never starts a job that was called off or given up on.
class PendingStart : public QObject
{
    Q_OBJECT

public:
    enum class Stage {
        readingSecrets, // the keyring has been asked and has not answered yet
        unanswered,     // it did not answer in time: the user is asked
    };
    // Reads the secrets a start needs and hands them to `done` on this thread, while `context`
    // lives.
    using SecretReader
            = std::function<void(std::optional<SyntheticBackend> keyBackend, QObject *context,
                                 std::function<void(const JobSecrets &)> done)>;

    PendingStart(JobStart start, SecretReader reader, std::chrono::milliseconds bound,
                 QObject *parent = nullptr);

    const JobStart &start() const { return m_start; }
    JobKind kind() const { return m_start.kind; }
    Stage stage() const { return m_stage; }
    std::chrono::milliseconds bound() const { return m_bound; }

    // The outcome of the latest read of the secrets and what followed it: the job started or
    // refused, the start called off, or the keyring's silence.
    QFuture<StartOutcome> future() const { return m_promise->future(); }
    // Ends that future with `outcome`; once only for each read.
    void settle(const StartOutcome &outcome);

    // Asks the keyring for the secrets, anew after it gave up: the bound starts again (the one
    // given, or the start's own), and whatever an earlier read answers later is dropped.
    void readSecrets(std::optional<std::chrono::milliseconds> bound = std::nullopt);

signals:
    void secretsRead(const tessarine::JobSecrets &secrets);
    // The keyring has not answered within the bound: the start now waits for the user.
    void gaveUp();

private:
    JobStart m_start;
    SecretReader m_reader;
    std::chrono::milliseconds m_bound;
    Stage m_stage = Stage::readingSecrets;
    quint64 m_read = 0;
    std::shared_ptr<QPromise<StartOutcome>> m_promise;
    bool m_settled = false;
};

} // namespace tessarine
