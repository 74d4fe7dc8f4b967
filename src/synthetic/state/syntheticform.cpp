/*
 * Works out what the synthetic-data form shows from the configuration, the run state and the lists
 * it is given: button faces, visible rows, notes, menus and folder names. The free functions keep
 * no state and change nothing. Many of them turn on one question, whether the trimmed
 * `resumeOutputDir` is empty: if not, the form continues an earlier run. EditTracker is the part
 * with memory: observe() reports a new kind or backend since its last call, and apply() then
 * writes the matching defaults into the configuration.
 */
#include "synthetic/state/syntheticform.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/outsidetext.h"
#include "model/runtext.h"
#include "model/userpath.h"
#include "store/credentials.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::SyntheticForm {

namespace {

// The context "SyntheticForm" is the key under which the texts are translated; it must stay as it
// is for the translations to be found.
struct SyntheticFormText
{
    Q_DECLARE_TR_FUNCTIONS(SyntheticForm)
};

// The last component of the folder that holds `path`: for a generated-data folder, the name of
// its run folder.
QString parentFolderName(const QString &path)
{
    // cleanPath drops a trailing slash, without which path() would stop one level too low:
    // "/out/run-1/data/" gives "run-1", not "data".
    return QFileInfo(QFileInfo(QDir::cleanPath(path)).path()).fileName();
}

} // namespace

// The order of the tests is the rule: a running job can be cancelled whatever else holds, a start
// on its way comes next, and the resume folder counts only when neither is the case.
ActionFace actionFace(const SyntheticConfig &config, bool running, bool starting)
{
    if (running)
        return ActionFace::cancel;
    if (starting)
        return ActionFace::starting;
    return config.resumeOutputDir.trimmed().isEmpty() ? ActionFace::generate
                                                      : ActionFace::continueRun;
}

// Uses the same test as actionFace(), so the lock holds exactly when an idle form offers to
// continue a run. A folder of mere blanks does not lock.
bool kindAndBackendLocked(const SyntheticConfig &config)
{
    return !config.resumeOutputDir.trimmed().isEmpty();
}

QString kindAndBackendLockNote()
{
    return SyntheticFormText::tr(
            "A continued run keeps the dataset type and backend it was made with. Choose "
            "\"Start fresh\" under \"Continue run\" to change them.");
}

QString actionTitle(ActionFace face)
{
    switch (face) {
    case ActionFace::generate:
        return SyntheticFormText::tr("Generate Synthetic Dataset");
    case ActionFace::continueRun:
        return SyntheticFormText::tr("Continue Synthetic Dataset");
    case ActionFace::starting:
        return SyntheticFormText::tr("Starting\u2026");
    case ActionFace::cancel:
        return SyntheticFormText::tr("Cancel Generation");
    }
    // Reached only by a value outside the enumeration; the four faces return above.
    return {};
}

QString headerSubtitle(SyntheticKind kind)
{
    //: "%1" is the dataset type: SFT, DPO, GRPO...
    return SyntheticFormText::tr("%1 generator").arg(title(kind));
}

// The last four lines in their order: of 10 lines those at 6 to 9, of 3 lines all, as the start is
// held at 0.
QStringList recentLines(const QStringList &logLines)
{
    return logLines.mid(std::max(qsizetype(0), logLines.size() - 4));
}

// Looks anywhere in the line, not just at its start, so a job's own line that quotes the mark
// counts too.
bool isStatusLine(const QString &line)
{
    return line.contains(u"[Tessarine]"_s);
}

// Two questions decide the rows: SFT or another kind, and a provider or local MLX. Exactly one of
// the four generator and teacher pickers is shown for each combination.
SourceRows sourceRows(const SyntheticConfig &config)
{
    const bool sft = config.kind == SyntheticKind::sft;
    const bool provider = config.backend != SyntheticBackend::mlx;
    SourceRows rows;
    rows.generatorAssetPicker = sft && !provider;
    rows.generatorProviderPicker = sft && provider;
    rows.sftToggles = sft;
    // Shown for every kind other than SFT, not for DPO alone.
    rows.dpoTarget = !sft;
    rows.baseModel = !sft;
    rows.teacherAssetPicker = !sft && !provider;
    rows.teacherProviderPicker = !sft && provider;
    rows.connection = provider;
    rows.multiturnToggle = sft && provider;
    // `multiturn` may still be set from an earlier choice of kind or backend, so it counts only
    // where its toggle is shown.
    rows.multiturnRow = sft && provider && config.multiturn;
    // The Concurrent field stands alone unless the multi-turn row is shown. SFT with a provider
    // and multi-turn on gives the row; DPO with the same flag gives the field alone; MLX gives
    // neither.
    rows.concurrentAlone = provider && !rows.multiturnRow;
    rows.concurrencyNote = provider;
    return rows;
}

QString concurrencyNote(SyntheticBackend backend)
{
    return SyntheticFormText::tr(
                   "In-flight API requests for %1. This is the parallelism knob for every non-MLX "
                   "backend (OpenAI / OpenRouter / Ollama / LM Studio / oMLX / Custom) — Batch "
                   "below is "
                   "ignored for all of them and only affects the local MLX backend.")
            .arg(title(backend));
}

SamplingRows samplingRows(const SyntheticConfig &config)
{
    SamplingRows rows;
    rows.generationFields = config.useGenerationSettings;
    // MLX gets no note when the generation settings are off; the other backends do.
    rows.omittedSettingsNote = !config.useGenerationSettings
                               && config.backend != SyntheticBackend::mlx;
    return rows;
}

// The text tells where the Concurrent field is found, so it must agree with sourceRows(), which
// hides that field for MLX.
QString batchExplainer(SyntheticBackend backend)
{
    if (backend == SyntheticBackend::mlx) {
        return SyntheticFormText::tr(
                "Batch is the parallelism knob for the local MLX generator. The Concurrent field "
                "in Source is hidden for MLX and only appears for the non-MLX backends below.");
    }
    return SyntheticFormText::
            tr("Batch is ignored for %1 — and for every other non-MLX backend too (OpenAI / "
               "OpenRouter / Ollama / LM Studio / oMLX / Custom all use the same OpenAI-compatible "
               "path). Batch only affects the local MLX backend. Use the Concurrent field in "
               "Source "
               "above to control parallelism for this provider.")
                    .arg(title(backend));
}

// A continued run keeps its folder, so `now` plays no part there: "/out/run-1/data" shows "run-1".
// Otherwise the configuration names the folder, for which `now` is the start time.
QString runFolderDisplayName(const SyntheticConfig &config, const QDateTime &now)
{
    const QString resume = config.resumeOutputDir.trimmed();
    if (!resume.isEmpty())
        return parentFolderName(resume);
    return config.resolvedRunFolderName(now);
}

// Shows the name before the start time is known. A resumed or typed name is shown directly, and an
// invalid time is passed along, so neither may depend on it.
QString nextRunFolderText(const SyntheticConfig &config)
{
    if (!config.resumeOutputDir.trimmed().isEmpty() || !config.runFolderName.trimmed().isEmpty())
        return runFolderDisplayName(config, QDateTime());
    // The stamp of any date has the same length: cut it off the automatic name.
    const QString stamped = config.automaticRunFolderName(QDateTime(QDate(2000, 1, 1), QTime()));
    // The automatic name must end in a stamp of this form, 18 characters with its leading hyphen;
    // a change of that format has to be made here too. "demo-2000-01-01-000000" becomes
    // "demo-<start time>".
    const qsizetype stampLength = QStringLiteral("-2000-01-01-000000").size();
    return stamped.left(stamped.size() - stampLength) + u'-'
           + SyntheticFormText::tr("<start time>");
}

// Tries the folder of the run to be continued, then that of the last run, then the one a start at
// `now` would get. The last is merely worked out, so it may not exist yet.
QString preferredRunFolderPath(const SyntheticConfig &config, const QString &lastRunFolder,
                               const QString &outputRoot, const QString &home, const QDateTime &now)
{
    const QString resume = config.resumeOutputDir.trimmed();
    // The resume folder lies inside its run folder, hence path(): "/out/run-1/data" gives
    // "/out/run-1". The tilde is expanded before cleaning.
    if (!resume.isEmpty())
        return QFileInfo(QDir::cleanPath(UserPath::expandTilde(resume, home))).path();
    if (!lastRunFolder.isEmpty())
        return lastRunFolder;
    // Cleaning also folds the double slash that an output root ending in "/" would leave.
    return QDir::cleanPath(UserPath::expandTilde(outputRoot, home) + u'/'
                           + runFolderDisplayName(config, now));
}

QString resumeEntryText(const LocalRunOutput &output, const QLocale &locale)
{
    // A count of 0 differs from an unknown one: 0 replaces the other facts by "empty", while an
    // unknown count is just left out below.
    if (output.records && *output.records == 0)
        return SyntheticFormText::tr("%1 — empty, no records").arg(output.name);
    QStringList facts;
    if (!output.kind.isEmpty())
        facts.append(output.kind);
    if (!output.backend.isEmpty())
        facts.append(output.backend);
    if (output.records)
        facts.append(RunText::recordCount(*output.records));
    if (output.date.isValid())
        facts.append(RunText::cardDate(output.date, locale));
    return facts.isEmpty() ? output.name : output.name + u" — "_s + facts.join(u" · "_s);
}

// The first entry has an empty path and stands for no resume folder. The runs follow, newest
// first, and a selection that is not among them comes last, so the current choice always has an
// entry.
QList<ResumeEntry> resumeEntries(const QString &selection, const QList<LocalRunOutput> &outputs,
                                 const QLocale &locale)
{
    QList<ResumeEntry> entries{{SyntheticFormText::tr("Start fresh"), QString()}};
    bool listed = false;
    QList<LocalRunOutput> newestFirst = outputs;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const LocalRunOutput &a, const LocalRunOutput &b) {
                         // Dated runs come before undated ones. Two undated runs compare as equal,
                         // which keeps the ordering valid and, with the stable sort, leaves them
                         // in the order given.
                         return a.date.isValid() && (!b.date.isValid() || a.date > b.date);
                     });
    for (const LocalRunOutput &output : std::as_const(newestFirst)) {
        entries.append({resumeEntryText(output, locale), output.path});
        // Paths are compared as plain text, so the same folder written with a trailing slash
        // counts as unlisted and gets a "Custom" entry.
        listed = listed || output.path == selection;
    }
    if (!selection.isEmpty() && !listed)
        entries.append(
                {SyntheticFormText::tr("Custom: %1").arg(parentFolderName(selection)), selection});
    return entries;
}

// Reading comes first: until the keyring has answered, `isSet` is not yet worth showing.
QString keyStatusSentence(SyntheticBackend backend, bool isSet, bool reading)
{
    if (reading)
        return SyntheticFormText::tr("Reading the %1 key from the keyring\u2026").arg(title(backend));
    if (isSet)
        return SyntheticFormText::tr("••• %1 key stored in keyring").arg(title(backend));
    return SyntheticFormText::tr("No key set — optional for %1").arg(title(backend));
}

// Outer blanks, such as a line break pasted with the key, are dropped; a blank draft gives nothing
// instead of an empty key.
std::optional<QString> committedKey(const QString &draft)
{
    const QString trimmed = draft.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// An empty field needs no warning. Credentials decides what is masked, while the 8 is written out
// in the text, so the two must be kept in step.
std::optional<QString> shortKeyNote(const QString &draft)
{
    if (draft.trimmed().isEmpty() || Credentials::isMaskedInOutput(draft))
        return std::nullopt;
    return u"A key shorter than 8 characters is not hidden: should a job's output repeat it, it "
           u"shows in the console and in the run's reports."_s;
}

// Gives either a message or a heading with models, never both. Models on hand win over a scan or
// an error, so an earlier list stays usable; without any, a scan in progress hides the error of
// the one before.
PickerMenu pickerMenu(SyntheticBackend backend, const QStringList &models, bool isScanning,
                      const std::optional<QString> &error)
{
    if (models.isEmpty()) {
        if (isScanning)
            return {SyntheticFormText::tr("Fetching %1 models…").arg(title(backend)), {}, {}};
        // A menu line does not wrap: a provider's long message is cut there, and read whole
        // under the field.
        if (error)
            return {OutsideText::oneLine(*error, maxMenuMessage), {}, {}};
        return {SyntheticFormText::tr("No models scraped yet — click the refresh button"), {}, {}};
    }
    //: A menu heading: "%1" is the provider, "%2" how many models it lists.
    const QString heading = SyntheticFormText::tr("%1 models (%2)");
    return {{}, heading.arg(title(backend), NumberText::integer(models.size())), models};
}

// Unlike in pickerMenu(), an error comes first here, even with models on hand or during a scan,
// and is given in full length. The typed model is checked only against a list that is there and
// not being fetched.
PickerStatus pickerStatus(SyntheticBackend backend, const QStringList &models, bool isScanning,
                          const std::optional<QString> &error, const QString &model)
{
    if (error)
        return {*error, Tone::warning};
    if (isScanning)
        return {SyntheticFormText::tr("Fetching live model list from %1…").arg(title(backend)),
                Tone::secondary};
    if (models.isEmpty())
        return {SyntheticFormText::tr("Click the refresh button to fetch models from %1")
                        .arg(title(backend)),
                Tone::tertiary};
    // An empty field is no mistake, so it falls through to the plain count. The comparison is
    // exact, including case.
    const QString typed = model.trimmed();
    // Both texts go into one arg() call, so a typed id that itself contains "%2" is left as typed.
    if (!typed.isEmpty() && !models.contains(typed))
        return {SyntheticFormText::tr(
                        "“%1” is not among the %n model(s) of %2: pick one from the list, or check "
                        "the id.",
                        nullptr, int(models.size()))
                        .arg(typed, title(backend)),
                Tone::warning};
    return {SyntheticFormText::tr("%n model(s) scraped from %1", nullptr, int(models.size()))
                    .arg(title(backend)),
            Tone::secondary};
}

QString pickerRefreshHelp(SyntheticBackend backend)
{
    return SyntheticFormText::tr("Re-scrape %1 for the latest model list").arg(title(backend));
}

// Starts from what the form already shows, so a first observe() of the same configuration reports
// no change and no defaults overwrite it.
EditTracker::EditTracker(const SyntheticConfig &shown)
    : m_kind(shown.kind)
    , m_backend(shown.backend)
{}

// Compares first and then remembers, so a change is reported once. A switch from one backend to
// another and back between two calls goes unnoticed.
EditTracker::Changes EditTracker::observe(const SyntheticConfig &config)
{
    Changes changes;
    if (config.kind != m_kind)
        changes.kind = config.kind;
    if (config.backend != m_backend)
        changes.backend = config.backend;
    m_kind = config.kind;
    m_backend = config.backend;
    return changes;
}

// Works from `changes` alone and touches only what they name; with neither set, the configuration
// stays as it is.
void EditTracker::apply(SyntheticConfig &config, const Changes &changes,
                        const QString &rememberedBaseURL)
{
    if (changes.kind)
        config.applyDefaultDataset(*changes.kind);
    if (changes.backend) {
        // Must be asked before applyBackendDefaults(), which may replace the base URL the answer
        // depends on.
        const bool follows = SyntheticConfig::baseURLFollowsBackend(config.baseURL);
        config.applyBackendDefaults(*changes.backend);
        // The remembered address goes in after the defaults, so that it wins over them. A blank
        // one leaves the defaults, and an address that did not follow the backend is not replaced
        // by it.
        if (follows && !rememberedBaseURL.trimmed().isEmpty())
            config.baseURL = rememberedBaseURL;
    }
}

} // namespace tessarine::SyntheticForm
