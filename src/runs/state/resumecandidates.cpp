/*
 * Keeps the answers of resume lookups for one listing of runs, so that a run is looked up once. A
 * request goes from m_pending to m_found when its answer comes, and found() is then emitted.
 * clear() raises m_generation, by which late answers to an earlier listing are told apart.
 */
#include "runs/state/resumecandidates.h"

#include "store/runhistory.h"
#include "store/whenfinished.h"

namespace tessarine {

namespace {

// Only training runs with a readable settings file can have a candidate.
bool mayHaveCandidate(const PersistedRun &run)
{
    return run.kind == PersistedRun::Kind::training && run.spec.has_value();
}

} // namespace

ResumeCandidates::ResumeCandidates(RunHistory &history, QObject *parent)
    : QObject(parent)
    , m_history(history)
{}

// A stored "no candidate" also counts as known, since contains() looks at the key and not at the
// optional.
bool ResumeCandidates::knows(const PersistedRun &run) const
{
    return !mayHaveCandidate(run) || m_found.contains(run.id);
}

std::optional<TrainingResumeCandidate> ResumeCandidates::candidate(const PersistedRun &run) const
{
    return m_found.value(run.id);
}

void ResumeCandidates::request(const PersistedRun &run)
{
    if (knows(run) || m_pending.contains(run.id))
        return;
    m_pending.insert(run.id);
    whenFinished(m_history.findResumeCandidate(run), this,
                 [this, id = run.id,
                  generation = m_generation](const std::optional<TrainingResumeCandidate> &answer) {
                     // A late answer must not touch m_pending either: the same id may have been
                     // requested again since clear(), and its mark belongs to the newer lookup.
                     if (generation != m_generation)
                         return;
                     m_pending.remove(id);
                     m_found.insert(id, answer);
                     emit found(id);
                 });
}

void ResumeCandidates::clear()
{
    m_found.clear();
    m_pending.clear();
    ++m_generation;
}

} // namespace tessarine
