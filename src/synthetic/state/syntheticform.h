#pragma once

#include "model/localrunoutput.h"
#include "model/syntheticconfig.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// What the synthetic-data screen shows for a configuration and the state around it: which rows,
// which texts, and which defaults an edit brings along. The widgets only draw these answers.
namespace tessarine::SyntheticForm {

// The screen's one action button. While a start reads its secrets from the keyring it says so,
// and a press calls the start off, as while the job runs.
enum class ActionFace { generate, continueRun, starting, cancel };
ActionFace actionFace(const SyntheticConfig &config, bool running, bool starting = false);
QString actionTitle(ActionFace face);
QString headerSubtitle(SyntheticKind kind);

// A generation being continued keeps the kind of data and the backend that made it: while a run
// is chosen to continue, the controls that would change them are locked, with a note that says
// why and how to change them.
bool kindAndBackendLocked(const SyntheticConfig &config);
QString kindAndBackendLockNote();

// The run console card (whose title, command and dot are the run console's): the last lines,
// and which lines are the application's own (drawn dimmed).
QStringList recentLines(const QStringList &logLines);
bool isStatusLine(const QString &line);

// The rows of the Source section that the kind and backend use.
struct SourceRows
{
    bool generatorAssetPicker = false;    // `model` from the local cache (mlx, sft)
    bool generatorProviderPicker = false; // `model` from the provider's list (sft)
    bool sftToggles = false;              // system prompt in records, ground truth as context
    bool dpoTarget = false;               // the Generate picker and its summary
    bool baseModel = false;
    bool teacherAssetPicker = false;
    bool teacherProviderPicker = false;
    bool connection = false;      // base URL and the key field
    bool multiturnToggle = false; // sft on a provider
    bool multiturnRow = false;    // turns, concurrent, percentile, human-role model
    bool concurrentAlone = false;
    bool concurrencyNote = false;

    bool operator==(const SourceRows &) const = default;
};
SourceRows sourceRows(const SyntheticConfig &config);
QString concurrencyNote(SyntheticBackend backend);

// The rows of the Sampling section that come and go.
struct SamplingRows
{
    bool generationFields = false;    // the two rows of eight generation values
    bool omittedSettingsNote = false; // the provider picks its own defaults

    bool operator==(const SamplingRows &) const = default;
};
SamplingRows samplingRows(const SyntheticConfig &config);
QString batchExplainer(SyntheticBackend backend);

// The Output section. `home` expands a leading "~"; `now` stamps the automatic name.
QString runFolderDisplayName(const SyntheticConfig &config, const QDateTime &now);
QString preferredRunFolderPath(const SyntheticConfig &config, const QString &lastRunFolder,
                               const QString &outputRoot, const QString &home,
                               const QDateTime &now);

// One entry of the "Continue run" menu: what it shows and what choosing it writes.
struct ResumeEntry
{
    QString text;
    QString value;

    bool operator==(const ResumeEntry &) const = default;
};
// "Start fresh", each output (newest first, each with what made it, its records and its date,
// an empty one marked so), and a "Custom: ..." entry for a selection that is not listed.
QList<ResumeEntry> resumeEntries(const QString &selection, const QList<LocalRunOutput> &outputs,
                                 const QLocale &locale = QLocale());
// "run-a — SFT · OpenAI · 120 records · Dec 15, 9:06 AM"; "run-b — empty, no records".
QString resumeEntryText(const LocalRunOutput &output, const QLocale &locale);

// The folder pill's text: the run folder being continued, a typed name, or the automatic name
// with its time stamp left open, since a new folder is named when its job starts:
// "synthetic-sft-alpaca-<start time>".
QString nextRunFolderText(const SyntheticConfig &config);

// The provider key row's sentence outside editing; while a start reads the key from the keyring,
// that it does.
QString keyStatusSentence(SyntheticBackend backend, bool isSet, bool reading = false);
// A typed key as it is stored; nothing when there is nothing to store.
std::optional<QString> committedKey(const QString &draft);
// The note under a typed key too short to be masked where a job's output repeats it; nothing
// for an empty draft or one long enough.
std::optional<QString> shortKeyNote(const QString &draft);

// What a provider model picker shows for its backend.
enum class Tone { primary, secondary, tertiary, warning };
struct PickerMenu
{
    QString message;    // shown alone when there is no list
    QString header;     // "<title> models (<n>)" over the list
    QStringList models; // in stored order

    bool operator==(const PickerMenu &) const = default;
};
// The longest message the menu shows alone, in characters; a longer one is cut with "…".
constexpr qsizetype maxMenuMessage = 100;
PickerMenu pickerMenu(SyntheticBackend backend, const QStringList &models, bool isScanning,
                      const std::optional<QString> &error);
struct PickerStatus
{
    QString text;
    Tone tone = Tone::secondary;

    bool operator==(const PickerStatus &) const = default;
};
// With a fetched list, a typed model the provider does not serve (left from another backend,
// say) is a warning that names it.
PickerStatus pickerStatus(SyntheticBackend backend, const QStringList &models, bool isScanning,
                          const std::optional<QString> &error, const QString &model = {});
QString pickerRefreshHelp(SyntheticBackend backend);

// The defaults that follow a change of kind or backend, found by comparing each configuration
// the screen is shown with the kind and backend it saw last. Applying them changes neither, so
// the edit they make is seen as no change and nothing runs twice.
class EditTracker
{
public:
    explicit EditTracker(const SyntheticConfig &shown);

    struct Changes
    {
        std::optional<SyntheticKind> kind;
        std::optional<SyntheticBackend> backend;

        bool any() const { return kind || backend; }
        bool operator==(const Changes &) const = default;
    };
    // What changed since the last configuration seen; `config` becomes the last one seen.
    Changes observe(const SyntheticConfig &config);
    // The defaults of the changes. A base URL that follows a switch of backend becomes the one
    // last used with the new backend (`rememberedBaseURL`), when there is one, rather than its
    // default: a URL typed for Custom survives a trip through the local model.
    static void apply(SyntheticConfig &config, const Changes &changes,
                      const QString &rememberedBaseURL = {});

private:
    SyntheticKind m_kind;
    SyntheticBackend m_backend;
};

} // namespace tessarine::SyntheticForm
