#pragma once

#include "model/persistedrun.h"
#include "model/trainingresumecandidate.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <optional>

namespace tessarine {

class RunHistory;

// The resume candidates of the runs of one listing, each looked up off the main thread the first
// time it is asked for and kept until the next listing. A run that cannot have one (not a
// training run, or one whose settings could not be read) needs no lookup: its answer is known.
class ResumeCandidates : public QObject
{
    Q_OBJECT

public:
    explicit ResumeCandidates(RunHistory &history, QObject *parent = nullptr);

    bool knows(const PersistedRun &run) const;
    // Nothing while unknown, or when the run has none.
    std::optional<TrainingResumeCandidate> candidate(const PersistedRun &run) const;
    // Starts the lookup of the run's candidate unless its answer is known or under way.
    void request(const PersistedRun &run);
    // Forgets every answer (a new listing): one still under way is dropped when it comes.
    void clear();

signals:
    // The lookup of the run with id `runId` answered.
    void found(const QString &runId);

private:
    RunHistory &m_history;
    // Found candidates by run id; a run being looked up is in m_pending.
    QHash<QString, std::optional<TrainingResumeCandidate>> m_found;
    QSet<QString> m_pending;
    quint64 m_generation = 0;
};

} // namespace tessarine
