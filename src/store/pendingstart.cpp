/*
 * Bounds the wait for a start's secrets: the timer and the reader's answer both check the read's
 * number and the stage before they emit, so a newer read or a passed bound silences an older
 * answer.
 */
#include "store/pendingstart.h"

#include "store/whenfinished.h"

#include <QTimer>

namespace tessarine {

PendingStart::PendingStart(JobStart start, SecretReader reader, std::chrono::milliseconds bound,
                           QObject *parent)
    : QObject(parent)
    , m_start(std::move(start))
    , m_reader(std::move(reader))
    , m_bound(bound)
    , m_promise(startedPromise<StartOutcome>())
{}

void PendingStart::settle(const StartOutcome &outcome)
{
    if (std::exchange(m_settled, true))
        return;
    m_promise->addResult(outcome);
    m_promise->finish();
}

void PendingStart::readSecrets(std::optional<std::chrono::milliseconds> bound)
{
    // A given bound replaces the start's own, for later reads as well.
    if (bound)
        m_bound = *bound;
    // A finished promise takes no further result; futures handed out earlier keep the old outcome.
    if (m_settled) {
        m_promise = startedPromise<StartOutcome>();
        m_settled = false;
    }
    m_stage = Stage::readingSecrets;
    const quint64 read = ++m_read;
    const auto current = [this, read] { return read == m_read && m_stage == Stage::readingSecrets; };
    QTimer::singleShot(m_bound, this, [this, current] {
        if (!current())
            return;
        m_stage = Stage::unanswered;
        emit gaveUp();
    });
    m_reader(m_start.keyBackend, this, [this, current](const JobSecrets &secrets) {
        if (current())
            emit secretsRead(secrets);
    });
}

} // namespace tessarine
