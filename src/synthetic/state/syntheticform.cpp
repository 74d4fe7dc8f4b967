#include "synthetic/state/syntheticform.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/outsidetext.h"
#include "model/runtext.h"
#include "model/userpath.h"
#include "store/credentials.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine::SyntheticForm {

namespace {

// The last component of the folder that holds `path`: for a generated-data folder, the name of
// its run folder.
QString parentFolderName(const QString &path)
{
    return QFileInfo(QFileInfo(QDir::cleanPath(path)).path()).fileName();
}

} // namespace

ActionFace actionFace(const SyntheticConfig &config, bool running, bool starting)
{
    if (running)
        return ActionFace::cancel;
    if (starting)
        return ActionFace::starting;
    return config.resumeOutputDir.trimmed().isEmpty() ? ActionFace::generate
                                                      : ActionFace::continueRun;
}

bool kindAndBackendLocked(const SyntheticConfig &config)
{
    return !config.resumeOutputDir.trimmed().isEmpty();
}

QString kindAndBackendLockNote()
{
    return u"A continued run keeps the dataset type and backend it was made with. Choose "
           "\"Start fresh\" under \"Continue run\" to change them."_s;
}

QString actionTitle(ActionFace face)
{
    switch (face) {
    case ActionFace::generate:
        return u"Generate Synthetic Dataset"_s;
    case ActionFace::continueRun:
        return u"Continue Synthetic Dataset"_s;
    case ActionFace::starting:
        return u"Starting\u2026"_s;
    case ActionFace::cancel:
        return u"Cancel Generation"_s;
    }
    return {};
}

QString headerSubtitle(SyntheticKind kind)
{
    return title(kind) + u" generator"_s;
}

QStringList recentLines(const QStringList &logLines)
{
    return logLines.mid(std::max(qsizetype(0), logLines.size() - 4));
}

bool isStatusLine(const QString &line)
{
    return line.contains(u"[Tessarine]"_s);
}

SourceRows sourceRows(const SyntheticConfig &config)
{
    const bool sft = config.kind == SyntheticKind::sft;
    const bool provider = config.backend != SyntheticBackend::mlx;
    SourceRows rows;
    rows.generatorAssetPicker = sft && !provider;
    rows.generatorProviderPicker = sft && provider;
    rows.sftToggles = sft;
    rows.dpoTarget = !sft;
    rows.baseModel = !sft;
    rows.teacherAssetPicker = !sft && !provider;
    rows.teacherProviderPicker = !sft && provider;
    rows.connection = provider;
    rows.multiturnToggle = sft && provider;
    rows.multiturnRow = sft && provider && config.multiturn;
    rows.concurrentAlone = provider && !rows.multiturnRow;
    rows.concurrencyNote = provider;
    return rows;
}

QString concurrencyNote(SyntheticBackend backend)
{
    return u"In-flight API requests for "_s + title(backend)
           + u". This is the parallelism knob for every non-MLX backend (OpenAI / OpenRouter / "
             u"Ollama / LM Studio / oMLX / Custom) — Batch below is ignored for all of them and "
             u"only affects the local MLX backend."_s;
}

SamplingRows samplingRows(const SyntheticConfig &config)
{
    SamplingRows rows;
    rows.generationFields = config.useGenerationSettings;
    rows.omittedSettingsNote = !config.useGenerationSettings
                               && config.backend != SyntheticBackend::mlx;
    return rows;
}

QString batchExplainer(SyntheticBackend backend)
{
    if (backend == SyntheticBackend::mlx) {
        return u"Batch is the parallelism knob for the local MLX generator. The Concurrent field "
               u"in Source is hidden for MLX and only appears for the non-MLX backends below."_s;
    }
    return u"Batch is ignored for "_s + title(backend)
           + u" — and for every other non-MLX backend too (OpenAI / OpenRouter / Ollama / LM "
             u"Studio / oMLX / Custom all use the same OpenAI-compatible path). Batch only "
             u"affects the local MLX backend. Use the Concurrent field in Source above to "
             u"control parallelism for this provider."_s;
}

QString runFolderDisplayName(const SyntheticConfig &config, const QDateTime &now)
{
    const QString resume = config.resumeOutputDir.trimmed();
    if (!resume.isEmpty())
        return parentFolderName(resume);
    return config.resolvedRunFolderName(now);
}

QString nextRunFolderText(const SyntheticConfig &config)
{
    if (!config.resumeOutputDir.trimmed().isEmpty() || !config.runFolderName.trimmed().isEmpty())
        return runFolderDisplayName(config, QDateTime());
    // The stamp of any date has the same length: cut it off the automatic name.
    const QString stamped = config.automaticRunFolderName(QDateTime(QDate(2000, 1, 1), QTime()));
    const qsizetype stampLength = QStringLiteral("-2000-01-01-000000").size();
    return stamped.left(stamped.size() - stampLength) + u"-<start time>"_s;
}

QString preferredRunFolderPath(const SyntheticConfig &config, const QString &lastRunFolder,
                               const QString &outputRoot, const QString &home, const QDateTime &now)
{
    const QString resume = config.resumeOutputDir.trimmed();
    if (!resume.isEmpty())
        return QFileInfo(QDir::cleanPath(UserPath::expandTilde(resume, home))).path();
    if (!lastRunFolder.isEmpty())
        return lastRunFolder;
    return QDir::cleanPath(UserPath::expandTilde(outputRoot, home) + u'/'
                           + runFolderDisplayName(config, now));
}

QString resumeEntryText(const LocalRunOutput &output, const QLocale &locale)
{
    if (output.records && *output.records == 0)
        return output.name + u" — empty, no records"_s;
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

QList<ResumeEntry> resumeEntries(const QString &selection, const QList<LocalRunOutput> &outputs,
                                 const QLocale &locale)
{
    QList<ResumeEntry> entries{{u"Start fresh"_s, QString()}};
    bool listed = false;
    QList<LocalRunOutput> newestFirst = outputs;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [](const LocalRunOutput &a, const LocalRunOutput &b) {
                         return a.date.isValid() && (!b.date.isValid() || a.date > b.date);
                     });
    for (const LocalRunOutput &output : std::as_const(newestFirst)) {
        entries.append({resumeEntryText(output, locale), output.path});
        listed = listed || output.path == selection;
    }
    if (!selection.isEmpty() && !listed)
        entries.append({u"Custom: "_s + parentFolderName(selection), selection});
    return entries;
}

QString keyStatusSentence(SyntheticBackend backend, bool isSet, bool reading)
{
    if (reading)
        return u"Reading the "_s + title(backend) + u" key from the keyring\u2026"_s;
    if (isSet)
        return u"••• "_s + title(backend) + u" key stored in keyring"_s;
    return u"No key set — optional for "_s + title(backend);
}

std::optional<QString> committedKey(const QString &draft)
{
    const QString trimmed = draft.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> shortKeyNote(const QString &draft)
{
    if (draft.trimmed().isEmpty() || Credentials::isMaskedInOutput(draft))
        return std::nullopt;
    return u"A key shorter than 8 characters is not hidden: should a job's output repeat it, it "
           u"shows in the console and in the run's reports."_s;
}

PickerMenu pickerMenu(SyntheticBackend backend, const QStringList &models, bool isScanning,
                      const std::optional<QString> &error)
{
    if (models.isEmpty()) {
        if (isScanning)
            return {u"Fetching "_s + title(backend) + u" models…"_s, {}, {}};
        // A menu line does not wrap: a provider's long message is cut there, and read whole
        // under the field.
        if (error)
            return {OutsideText::oneLine(*error, maxMenuMessage), {}, {}};
        return {u"No models scraped yet — click the refresh button"_s, {}, {}};
    }
    return {{}, title(backend) + u" models ("_s + NumberText::integer(models.size()) + u')', models};
}

PickerStatus pickerStatus(SyntheticBackend backend, const QStringList &models, bool isScanning,
                          const std::optional<QString> &error, const QString &model)
{
    if (error)
        return {*error, Tone::warning};
    if (isScanning)
        return {u"Fetching live model list from "_s + title(backend) + u"…"_s, Tone::secondary};
    if (models.isEmpty())
        return {u"Click the refresh button to fetch models from "_s + title(backend),
                Tone::tertiary};
    const QString typed = model.trimmed();
    if (!typed.isEmpty() && !models.contains(typed))
        return {u"“"_s + typed + u"” is not among the "_s + NumberText::integer(models.size())
                        + u" models of "_s + title(backend)
                        + u": pick one from the list, or check the id."_s,
                Tone::warning};
    return {NumberText::integer(models.size()) + u" model"_s
                    + (models.size() == 1 ? QString() : u"s"_s) + u" scraped from "_s
                    + title(backend),
            Tone::secondary};
}

QString pickerRefreshHelp(SyntheticBackend backend)
{
    return u"Re-scrape "_s + title(backend) + u" for the latest model list"_s;
}

EditTracker::EditTracker(const SyntheticConfig &shown)
    : m_kind(shown.kind)
    , m_backend(shown.backend)
{}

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

void EditTracker::apply(SyntheticConfig &config, const Changes &changes,
                        const QString &rememberedBaseURL)
{
    if (changes.kind)
        config.applyDefaultDataset(*changes.kind);
    if (changes.backend) {
        const bool follows = SyntheticConfig::baseURLFollowsBackend(config.baseURL);
        config.applyBackendDefaults(*changes.backend);
        if (follows && !rememberedBaseURL.trimmed().isEmpty())
            config.baseURL = rememberedBaseURL;
    }
}

} // namespace tessarine::SyntheticForm
