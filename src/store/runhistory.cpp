#include "store/runhistory.h"

#include "model/machinerunrecord.h"

#include "jobs/pythonjobrunner.h"
#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "model/generateddata.h"
#include "model/runfilenames.h"
#include "model/specfiles.h"
#include "model/specjson.h"
#include "model/syntheticbackend.h"
#include "model/synthetickind.h"
#include "model/userpath.h"
#include "services/hfcachedasset.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/notifyingset.h"
#include "store/preferences.h"
#include "store/providermodels.h"
#include "store/whenfinished.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QtConcurrent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

RunHistory::RunHistory(Preferences &preferences, JobSettings &settings,
                       ProviderModels &providerModels, const Jobs &jobs,
                       PythonJobRunner &syntheticConsole, const QString &home, ReadWatch readWatch,
                       QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_settings(settings)
    , m_providerModels(providerModels)
    , m_jobs(jobs)
    , m_syntheticConsole(syntheticConsole)
    , m_home(home)
    , m_readWatch(std::move(readWatch))
{
    // Runs of another folder are not this folder's history: they could not even be deleted.
    connect(&preferences, &Preferences::outputRootChanged, this, [this] {
        if (m_listedRoot.isNull() || m_listedRoot == m_preferences.effectiveOutputRoot())
            return;
        refreshPersistedRuns();
        refreshLocalRunOutputs();
    });
    connect(&jobs, &Jobs::pathsInUseChanged, this, &RunHistory::updateRunsInUse);
    connect(this, &RunHistory::persistedRunsChanged, this, &RunHistory::updateRunsInUse);
    // A job of this launch shows in the listing as it starts (its folder and settings file are
    // written by then), again once its first report is on disk, and at its end: the user never
    // has to press Refresh to see a run made here.
    for (PythonJobRunner *runner : jobs.allJobRunners()) {
        connect(runner, &PythonJobRunner::isRunningChanged, this, [this, runner] {
            if (!runner->isRunning() || runner->lastRunFolder().isEmpty())
                return;
            m_awaitingFirstReport.insert(runner);
            refreshPersistedRuns();
        });
        connect(runner, &PythonJobRunner::metricsWritten, this, [this, runner] {
            if (m_awaitingFirstReport.remove(runner))
                refreshPersistedRuns();
            emit runSamplesWritten(runner->lastRunFolder());
        });
        // A file left incomplete at its job's end, complete now: its run reads it again.
        connect(runner, &PythonJobRunner::lateMetricsWritten, this, [this](const QString &folder) {
            refreshPersistedRuns();
            emit runSamplesWritten(folder);
        });
        connect(runner, &PythonJobRunner::jobEnded, this, [this, runner] {
            m_awaitingFirstReport.remove(runner);
            // How the job ended is on the run's card at once, before the listing that reads it
            // from the folder: the card never shows a finished job as one still running.
            showOutcome(runner->lastRunFolder(), runner->outcome());
            // A stopped generation may have taken its folder back only now, well after the
            // screens heard that it stopped: it names no folder then, and its run goes.
            const bool generation = runner == &m_syntheticConsole;
            if (!runner->lastRunFolder().isEmpty() || generation)
                refreshPersistedRuns();
            if (generation)
                refreshLocalRunOutputs();
        });
    }
}

void RunHistory::showOutcome(const QString &folder, const std::optional<RunOutcome> &outcome)
{
    if (folder.isEmpty() || !outcome)
        return;
    const QString cleaned = QDir::cleanPath(folder);
    for (PersistedRun &run : m_persistedRuns) {
        if (QDir::cleanPath(run.folderURL.toLocalFile()) == cleaned
            && (run.outcome != outcome || run.outcomeUnreadable)) {
            run.outcome = outcome;
            run.outcomeUnreadable.reset();
            emit persistedRunsChanged();
            return;
        }
    }
}

RunHistory::~RunHistory()
{
    m_stopping->store(true);
}

RunUse RunHistory::runUse(const PersistedRun &run) const
{
    const QString folder = run.folderURL.toLocalFile();
    if (const auto found = m_runsInUse.constFind(folder); found != m_runsInUse.cend())
        return *found;
    // The same paths as written, at once: the resolved answer of a job that has just started
    // may still be on its way.
    const QString cleaned = QDir::cleanPath(folder);
    const auto overlaps = [&](const QStringList &paths) {
        return std::any_of(paths.cbegin(), paths.cend(), [&](const QString &path) {
            return RunArchive::overlaps(QDir::cleanPath(path), cleaned);
        });
    };
    if (overlaps(m_jobs.runFoldersInUse()))
        return RunUse::written;
    return overlaps(m_jobs.pathsInUse()) ? RunUse::read : RunUse::none;
}

void RunHistory::updateRunsInUse()
{
    const quint64 update = ++m_runsInUseUpdate;
    const QStringList used = m_jobs.pathsInUse();
    const QStringList written = m_jobs.runFoldersInUse();
    QStringList folders;
    if (!used.isEmpty()) {
        folders.reserve(m_persistedRuns.size());
        for (const PersistedRun &run : std::as_const(m_persistedRuns))
            folders.append(run.folderURL.toLocalFile());
    }
    // Resolving links reads the disk: never on this thread.
    whenFinished(QtConcurrent::run(backgroundPool(),
                                   [used, written, folders] {
                                       const auto resolved = [](const QStringList &paths) {
                                           QStringList result;
                                           for (const QString &path : paths)
                                               result.append(RunArchive::resolvedPath(path));
                                           return result;
                                       };
                                       const QStringList resolvedUsed = resolved(used);
                                       const QStringList resolvedWritten = resolved(written);
                                       const auto overlapsAny = [](const QStringList &paths,
                                                                   const QString &folder) {
                                           return std::any_of(paths.cbegin(), paths.cend(),
                                                              [&](const QString &path) {
                                                                  return RunArchive::overlaps(path,
                                                                                              folder);
                                                              });
                                       };
                                       QHash<QString, RunUse> inUse;
                                       for (const QString &folder : folders) {
                                           const QString resolvedFolder = RunArchive::resolvedPath(
                                                   folder);
                                           if (overlapsAny(resolvedWritten, resolvedFolder))
                                               inUse.insert(folder, RunUse::written);
                                           else if (overlapsAny(resolvedUsed, resolvedFolder))
                                               inUse.insert(folder, RunUse::read);
                                       }
                                       return inUse;
                                   }),
                 this, [this, update](const QHash<QString, RunUse> &inUse) {
                     if (update != m_runsInUseUpdate)
                         return;
                     // Announced also when the set stays: the answers written as paths may have
                     // changed with the jobs.
                     m_runsInUse = inUse;
                     emit runsInUseChanged();
                 });
}

QFuture<std::optional<TrainingResumeCandidate>> RunHistory::findResumeCandidate(
        const PersistedRun &run) const
{
    return QtConcurrent::run(backgroundPool(), [run] { return RunArchive::resumeCandidate(run); });
}

QFuture<RunHistory::SeriesRead> RunHistory::loadSeries(const PersistedRun &run) const
{
    const QString path = QDir(run.folderURL.toLocalFile()).filePath(RunFileNames::metrics());
    return QtConcurrent::run(backgroundPool(), [path, stopping = m_stopping, watch = m_readWatch](
                                                       QPromise<SeriesRead> &promise) {
        // A read of a moment shows no progress.
        constexpr qint64 kQuietMs = 250;
        QElapsedTimer clock;
        clock.start();
        ReadControl control;
        control.stopped = [&promise, &stopping] { return promise.isCanceled() || stopping->load(); };
        control.progressed = [&promise, &clock](qint64 read, qint64 total) {
            if (total <= 0 || clock.elapsed() < kQuietMs)
                return;
            promise.setProgressRange(0, 1000);
            promise.setProgressValue(int(std::min<qint64>(read * 1000 / total, 1000)));
        };
        if (watch)
            control = watch(std::move(control));
        RunMetricSeries::Builder builder;
        const auto read = TrainingMetricIO::readEach(
                path,
                [&builder](QList<TrainingMetric> &samples) {
                    for (const TrainingMetric &sample : std::as_const(samples))
                        builder.add(sample);
                },
                control);
        if (read)
            promise.addResult(SeriesRead(builder.take()));
        else if (read.error() == TrainingMetricIO::ReadFailure::absent)
            promise.addResult(SeriesRead(RunMetricSeries()));
        else
            promise.addResult(SeriesRead(read.error()));
    });
}

void RunHistory::setIsRefreshingPersistedRuns(bool refreshing)
{
    setAndNotify(this, m_isRefreshingPersistedRuns, refreshing,
                 &RunHistory::isRefreshingPersistedRunsChanged);
}

QFuture<void> RunHistory::refreshPersistedRuns()
{
    ++m_refreshesUnderWay;
    setIsRefreshingPersistedRuns(true);
    const quint64 ticket = ++m_runListSequence;
    const QString root = m_preferences.effectiveOutputRoot();
    m_listedRoot = root;
    // A listing that found nothing new still has to be compared with the one on show, sample by
    // sample (a tenth of a second and more for a thousand long runs): that happens beside the
    // listing, against the list on show when the refresh began.
    struct Listing
    {
        QList<PersistedRun> runs;
        QList<PersistedRun> compared;
        bool same = false;
    };
    return whenFinished(
            QtConcurrent::run(backgroundPool(),
                              [root, shown = m_persistedRuns, stopping = m_stopping,
                               watch = m_readWatch] {
                                  ReadControl control;
                                  control.stopped = [&stopping] { return stopping->load(); };
                                  if (watch)
                                      control = watch(std::move(control));
                                  Listing listing{RunArchive::discoverPersistedRuns(root, control),
                                                  shown, false};
                                  listing.same = listing.runs == listing.compared;
                                  return listing;
                              }),
            this, [this, ticket](const Listing &listing) {
                showRunListing(ticket, listing.runs, listing.same, listing.compared);
                setIsRefreshingPersistedRuns(--m_refreshesUnderWay > 0);
            });
}

void RunHistory::showRunListing(quint64 ticket, QList<PersistedRun> runs, bool sameAsCompared,
                                const QList<PersistedRun> &compared)
{
    if (ticket < m_runListingShown)
        return;
    m_runListingShown = ticket;
    if (m_lastRunDeletion > ticket) {
        // The folders were listed before a run was deleted: a deleted one must not come back.
        const qsizetype before = runs.size();
        runs.removeIf(
                [](const PersistedRun &run) { return !RunArchive::folderExists(run.folderURL); });
        sameAsCompared = sameAsCompared && runs.size() == before;
    }
    // The answer stands while the list on show is still the one compared.
    const bool unchanged = sameAsCompared && m_persistedRuns.constData() == compared.constData();
    if (!unchanged)
        setAndNotify(this, m_persistedRuns, runs, &RunHistory::persistedRunsChanged);
}

QFuture<Expected<void, RunArchive::DeleteError>> RunHistory::deletePersistedRun(
        const PersistedRun &run)
{
    using Outcome = Expected<void, RunArchive::DeleteError>;
    const QString root = m_preferences.effectiveOutputRoot();
    auto promise = startedPromise<Outcome>();
    QFuture<Outcome> finished = promise->future();
    whenFinished(QtConcurrent::run(backgroundPool(),
                                   [run, root, used = m_jobs.pathsInUse()] {
                                       return RunArchive::deletePersistedRun(run, root, used);
                                   }),
                 this, [this, folder = run.folderURL, promise](const Outcome &outcome) {
                     if (!outcome) {
                         promise->addResult(outcome);
                         promise->finish();
                         return;
                     }
                     m_lastRunDeletion = ++m_runListSequence;
                     // By folder, not by name: names that are not UTF-8 can read alike.
                     m_persistedRuns.removeIf(
                             [&](const PersistedRun &r) { return r.folderURL == folder; });
                     emit persistedRunsChanged();
                     whenFinished(refreshLocalRunOutputs(), this, [promise, outcome] {
                         promise->addResult(outcome);
                         promise->finish();
                     });
                 });
    return finished;
}

std::optional<TrainingResumeCandidate> RunHistory::resumeCandidate(const PersistedRun &run) const
{
    return RunArchive::resumeCandidate(run);
}

void RunHistory::loadSyntheticConfig(const QString &generatedDataPath)
{
    const QString path = generatedDataPath.trimmed();
    if (path.isEmpty())
        return;
    const QString expanded = UserPath::expandTilde(path, m_home);
    const QString specPath = QDir(QDir::cleanPath(expanded + u"/.."_s))
                                     .filePath(RunFileNames::syntheticSpec());

    std::optional<SyntheticConfig> loaded = SyntheticConfig::decoded(specPath);
    if (!loaded) {
        m_settings.editSynthetic([&](SyntheticConfig &config) { config.resumeOutputDir = path; });
        m_syntheticConsole.appendSystemLine(
                tr("Could not load previous synthetic settings: %1", "%1 is a file").arg(specPath));
        return;
    }
    SyntheticConfig config = *loaded;
    config.resumeOutputDir = path;
    config.runFolderName.clear();
    config.apiKey = m_settings.synthetic().apiKey;
    const bool dpo = config.kind == SyntheticKind::dpo;
    const bool wasEmpty = (dpo ? config.teacherModel : config.model).trimmed().isEmpty();
    JobSettings::applySyntheticModelFallback(config, m_providerModels.providerModels().value(
                                                             config.backend));
    m_settings.loadSyntheticRun(config);
    const QString model = dpo ? config.teacherModel : config.model;
    m_syntheticConsole.appendSystemLine(
            wasEmpty ? tr("Loaded synthetic settings from %1 — backend: %2, fallback model: %3",
                          "%1 is a file")
                               .arg(specPath, title(config.backend), model)
                     : tr("Loaded synthetic settings from %1 — backend: %2, model: %3",
                          "%1 is a file")
                               .arg(specPath, title(config.backend), model));
}

namespace {

// What the menu of runs to continue says of one: the kind and backend its settings name, its
// records and when it last changed.
LocalRunOutput syntheticOutput(const QFileInfo &runFolder)
{
    const QDir generated(runFolder.absoluteFilePath() + u"/generated-data"_s);
    LocalRunOutput output(runFolder.fileName(), generated.path());
    const auto specBytes = SpecFiles::read(
            QDir(runFolder.absoluteFilePath()).filePath(RunFileNames::syntheticSpec()));
    if (specBytes) {
        const auto document = SpecJson::parse(*specBytes);
        if (document && document->isObject()) {
            const QJsonObject spec = document->object();
            if (const auto kind = fromRawValue<SyntheticKind>(spec.value(u"kind"_s).toString()))
                output.kind = title(*kind);
            if (const auto backend = fromRawValue<SyntheticBackend>(
                        spec.value(u"backend"_s).toString()))
                output.backend = title(*backend);
        }
    }
    QDateTime changed = QFileInfo(generated.path()).lastModified();
    output.records = GeneratedData::countRecords(generated.path(), &changed).value_or(0);
    output.date = changed;
    return output;
}

} // namespace

RunHistory::LocalRunOutputs RunHistory::discoverLocalRunOutputs(const QString &outputRoot,
                                                                const ReadControl &control)
{
    LocalRunOutputs outputs;
    const QDir root(outputRoot);
    if (!root.exists())
        return outputs;
    // A link is never a run folder, wherever it points: the run history leaves it out too.
    QFileInfoList entries = root.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot
                                                       | QDir::NoSymLinks,
                                               QDir::Unsorted);
    const auto dateOf = [](const QFileInfo &entry) {
        const QDateTime modified = entry.lastModified();
        return modified.isValid() ? modified : HFCachedAsset::distantPast();
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const QFileInfo &a, const QFileInfo &b) { return dateOf(a) > dateOf(b); });
    for (const QFileInfo &entry : std::as_const(entries)) {
        // Quitting does not wait for the rest of a long listing.
        if (control.isStopped())
            return {};
        if (!entry.isDir())
            continue;
        const QString folder = entry.absoluteFilePath();
        if (QFileInfo::exists(folder + u"/adapters"_s)) {
            outputs.training.append({entry.fileName(), folder + u"/adapters"_s});
        } else if (QFileInfo::exists(folder + u'/' + RunFileNames::trainingSpec())) {
            // A training run on another machine: its adapters are there, and uploaded there.
            if (const auto record = MachineRunRecord::read(folder)) {
                LocalRunOutput output(entry.fileName(), folder + u"/adapters"_s);
                output.machine = record->machine;
                outputs.training.append(output);
            }
        }
        // A run that fused its adapters into the model keeps the merged model beside them: that
        // folder, not the adapters, is what a merged-weights upload sends.
        for (const QString &fused : {u"fused_model"_s, u"fused"_s, u"merged_model"_s, u"merged"_s}) {
            if (QFileInfo(folder + u'/' + fused).isDir()) {
                outputs.training.append(
                        {entry.fileName() + u" (merged model)"_s, folder + u'/' + fused});
                break;
            }
        }
        if (QFileInfo::exists(folder + u"/generated-data"_s))
            outputs.synthetic.append(syntheticOutput(entry));
    }
    return outputs;
}

QString RunHistory::outputRoot() const
{
    return m_preferences.effectiveOutputRoot();
}

QFuture<void> RunHistory::refreshLocalRunOutputs()
{
    const QString root = m_preferences.effectiveOutputRoot();
    const quint64 listing = ++m_localOutputsListing;
    return whenFinished(QtConcurrent::run(backgroundPool(),
                                          [root, stopping = m_stopping, watch = m_readWatch] {
                                              ReadControl control;
                                              control.stopped = [&stopping] {
                                                  return stopping->load();
                                              };
                                              if (watch)
                                                  control = watch(std::move(control));
                                              return discoverLocalRunOutputs(root, control);
                                          }),
                        this, [this, root, listing](const LocalRunOutputs &outputs) {
                            // A scan of a folder no longer the output folder answers nothing,
                            // and one slowed by a file shows no older state than what is shown.
                            if (root != m_preferences.effectiveOutputRoot()
                                || listing < m_localOutputsShown)
                                return;
                            m_localOutputsShown = listing;
                            setAndNotify(this, m_trainingRunOutputs, outputs.training,
                                         &RunHistory::trainingRunOutputsChanged);
                            setAndNotify(this, m_syntheticRunOutputs, outputs.synthetic,
                                         &RunHistory::syntheticRunOutputsChanged);
                        });
}

} // namespace tessarine
