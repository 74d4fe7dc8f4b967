// The run history under the output folder, and reloading an earlier synthetic run's settings.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "model/userpath.h"
#include "store/whenfinished.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace tessarine {

// Lists saved runs on a worker thread, deletes them, and fills the synthetic settings from an
// earlier generation's spec. Refreshes and deletions draw numbers from one counter,
// m_runListSequence, which lets showRunListing drop a listing older than the one on show and
// filter one begun before a deletion. Workers get copies, and m_persistedRuns is changed only once
// their results are back.
QFuture<void> AppStore::refreshPersistedRuns()
{
    assign(m_isRefreshingPersistedRuns, true, &AppStore::isRefreshingPersistedRunsChanged);
    const quint64 ticket = ++m_runListSequence;
    const QString root = effectiveOutputRoot();
    // A listing that found nothing new still has to be compared with the one on show, sample by
    // sample (a tenth of a second and more for a thousand long runs): that happens beside the
    // listing, against the list on show when the refresh began.
    struct Listing
    {
        QList<PersistedRun> runs;
        // Holding this copy also keeps its shared data alive, so the pointer test in
        // showRunListing cannot be fooled by a new list placed at the same address.
        QList<PersistedRun> compared;
        bool same = false;
    };
    return whenFinished(QtConcurrent::run([root, shown = m_persistedRuns] {
                            Listing listing{RunArchive::discoverPersistedRuns(root), shown, false};
                            listing.same = listing.runs == listing.compared;
                            return listing;
                        }),
                        this, [this, ticket](const Listing &listing) {
                            showRunListing(ticket, listing.runs, listing.same, listing.compared);
                            assign(m_isRefreshingPersistedRuns, false,
                                   &AppStore::isRefreshingPersistedRunsChanged);
                        });
}

void AppStore::showRunListing(quint64 ticket, QList<PersistedRun> runs, bool sameAsCompared,
                              const QList<PersistedRun> &compared)
{
    // Refreshes may finish out of order: once listing 5 is on show, listing 4 arriving late is
    // dropped.
    if (ticket < m_runListingShown)
        return;
    m_runListingShown = ticket;
    // A listing with ticket 3 and a deletion numbered 4 overlap, so its folders are checked again
    // on disk. A listing with ticket 5 began after the deletion and needs no check.
    if (m_lastRunDeletion > ticket) {
        // The folders were listed before a run was deleted: a deleted one must not come back.
        const qsizetype before = runs.size();
        runs.removeIf([](const PersistedRun &run) {
            return !QFileInfo::exists(run.folderURL.toLocalFile());
        });
        // The worker compared the list before this filter, so its answer no longer holds if a run
        // was taken out.
        sameAsCompared = sameAsCompared && runs.size() == before;
    }
    // The answer stands while the list on show is still the one compared.
    const bool unchanged = sameAsCompared && m_persistedRuns.constData() == compared.constData();
    if (!unchanged)
        assign(m_persistedRuns, runs, &AppStore::persistedRunsChanged);
}

// The result is delivered only after the local outputs have been refreshed as well. If the
// deletion fails, the list stays as it is and the error is passed on at once.
QFuture<Expected<void, RunArchive::DeleteError>> AppStore::deletePersistedRun(const PersistedRun &run)
{
    using Outcome = Expected<void, RunArchive::DeleteError>;
    const QString root = effectiveOutputRoot();
    auto promise = startedPromise<Outcome>();
    QFuture<Outcome> finished = promise->future();
    whenFinished(QtConcurrent::run(
                         [run, root] { return RunArchive::deletePersistedRun(run, root); }),
                 this, [this, id = run.id, promise](const Outcome &outcome) {
                     if (!outcome) {
                         promise->addResult(outcome);
                         promise->finish();
                         return;
                     }
                     // The number is taken after the folder has been deleted, so it is higher than
                     // the ticket of any listing that could still have seen it.
                     m_lastRunDeletion = ++m_runListSequence;
                     m_persistedRuns.removeIf([&](const PersistedRun &r) { return r.id == id; });
                     Q_EMIT persistedRunsChanged();
                     whenFinished(refreshLocalRunOutputs(), this, [promise, outcome] {
                         promise->addResult(outcome);
                         promise->finish();
                     });
                 });
    return finished;
}

std::optional<TrainingResumeCandidate> AppStore::resumeCandidate(const PersistedRun &run) const
{
    return RunArchive::resumeCandidate(run);
}

void AppStore::loadSyntheticConfig(const QString &generatedDataPath)
{
    const QString path = generatedDataPath.trimmed();
    if (path.isEmpty())
        return;
    const QString expanded = UserPath::expandTilde(path, m_machine.home);
    // The spec is looked for beside the data folder. With home /home/ann, "~/out/run1/data" leads
    // to "/home/ann/out/run1/synthetic_spec.json". cleanPath works on the text alone, so a
    // trailing slash on the input makes no difference.
    const QString specPath = QDir::cleanPath(expanded + u"/.."_s) + u"/synthetic_spec.json"_s;

    std::optional<SyntheticConfig> loaded = SyntheticConfig::decoded(specPath);
    if (!loaded) {
        // Without a readable spec the other settings stay as they are and only the folder to
        // continue is set. It keeps its "~", since startSynthetic makes it absolute.
        editSynthetic([&](SyntheticConfig &config) { config.resumeOutputDir = path; });
        m_syntheticRunner->appendSystemLine(u"Could not load previous synthetic settings: "_s
                                            + specPath);
        return;
    }
    SyntheticConfig config = *loaded;
    config.resumeOutputDir = path;
    // The earlier run's folder name is not carried over, and the API key comes from the current
    // settings, not from the spec.
    config.runFolderName.clear();
    config.apiKey = m_synthetic.apiKey;
    const bool dpo = config.kind == SyntheticKind::dpo;
    // Has to be read before the fallback is applied, which may fill in the model; the log line
    // then tells a fallback from a model named in the spec. For dpo the teacher model is the one
    // that counts.
    const bool wasEmpty = (dpo ? config.teacherModel : config.model).trimmed().isEmpty();
    applySyntheticModelFallback(config, m_providerModels.value(config.backend));
    setSynthetic(config);
    m_syntheticRunner->appendSystemLine(u"Loaded synthetic settings from "_s + specPath
                                        + u" — backend: "_s + title(config.backend) + u", "_s
                                        + (wasEmpty ? u"fallback model"_s : u"model"_s) + u": "_s
                                        + (dpo ? config.teacherModel : config.model));
}

} // namespace tessarine
