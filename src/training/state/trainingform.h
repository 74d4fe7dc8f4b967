#pragma once

#include "model/trainingconfig.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include <optional>

// What the training screen shows for a configuration and what its controls write, without any
// widget: the screen renders these answers and forwards the user's edits through them.
namespace tessarine::TrainingForm {

// Which sections and rows draw for a configuration. A hidden row keeps its field's value.
struct Layout
{
    // Algorithm strip.
    bool vlmNote = false;
    bool loraSettings = false;
    // Model and data.
    bool vlmModelRows = false; // the base VLM picker and its note
    // Output.
    bool vlmExportRows = false; // export folder, dequantize toggle and note
    // Core training.
    bool cosineRows = false; // warm-up and decay fields, and the note under them
    bool gradientAccumulation = false;
    bool sequenceStepSize = false;
    bool fuseOptions = false; // "Dequantize merged model", "Remove adapters after fuse"
    bool testBatches = false;
    // Preference.
    bool preferenceSection = false;
    bool referenceModel = false;
    // GRPO.
    bool grpoSection = false;
    // Online preference.
    bool onlinePreferenceSection = false;
    bool onlineTemperature = false;
    bool onlineEpsilon = false;
    bool judgeModel = false;
    bool modePill = false;
    bool judgeSystemPrompt = false;
    bool alphaSchedule = false;
    // QAT.
    bool qatFields = false;

    bool operator==(const Layout &) const = default;
};

Layout layout(const TrainingConfig &config);

// "SFT using LORA".
QString headerSubtitle(const TrainingConfig &config);
// The model picker's placeholder for the family.
QString modelPlaceholder(ModelFamily family);
// The title of the toggle on `fuse`.
QString fuseTitle(ModelFamily family);
// "Scanning local HF cache…" while a scan runs, else "Local HF cache: 2 models · 1 dataset".
QString cacheFooter(bool scanning, qsizetype models, qsizetype datasets);

// Picking a mode on the strip: a different mode swaps a built-in default dataset for the new
// mode's; picking the mode already chosen changes nothing.
void selectMode(TrainingConfig &config, TrainMode mode);

// The name the next run folder gets at `now` (before the runner makes it unique).
QString runFolderDisplayName(const TrainingConfig &config, const QDateTime &now);
// `outputRoot` is the absolute output folder; the result has no trailing "/".
QString plannedRunFolderPath(const QString &outputRoot, const QString &folderName);
// Where the folder pill opens: the last job's run folder once there is one, else the planned one.
QString runFolderPillPath(const QString &plannedPath, const QString &lastRunFolder);
// The line that says the settings hold a resume on its way to its job: "Resuming from <the
// checkpoint>"; empty when there is none.
QString pendingResumeText(const TrainingConfig &config);

// The control that puts every training setting back to its default. Until the form is edited
// again, it takes the reset back.
class DefaultsReset
{
public:
    struct Face
    {
        QString title;
        QString help; // the tooltip and the accessible description
        bool enabled = false;

        bool operator==(const Face &) const = default;
    };
    // While a resume's settings stand in the form (`resuming`), it waits.
    Face face(const TrainingConfig &shown, bool resuming = false) const;
    // Pressed with `shown` in the form: the settings to put back when it takes a reset back, or
    // nothing when the form is to go to its defaults.
    std::optional<TrainingConfig> press(const TrainingConfig &shown);
    // The form now shows `shown`: an edit after a reset keeps it.
    void seen(const TrainingConfig &shown);

    // Whether `config` holds the defaults of every setting the form shows.
    static bool showsDefaults(const TrainingConfig &config);

private:
    std::optional<TrainingConfig> m_beforeReset;
};

// Picking a judge kind keeps the judge text consistent with it: a user judge is "human"; an LLM
// judge replaces a blank or "human" judge with the default judge model.
void applyJudgeKind(TrainingConfig &config, JudgeKind kind);
// The judge as its pill names it: "User / human", "Default" or the trimmed judge.
QString judgeDisplayName(const TrainingConfig &config);

// A fixed choice of a text field: what the picker shows and what it stores.
struct TextChoice
{
    QString title;
    QString value;
};
// Loss of DPO and CPO: Sigmoid, Hinge, IPO, DPOP.
QList<TextChoice> preferenceLossChoices();
// GRPO, BNPO, DR GRPO.
QList<TextChoice> grpoLossChoices();
// Default (empty), Token, Sequence.
QList<TextChoice> importanceChoices();
// The index of the choice that stores `value`, or -1 when none does.
int choiceIndex(const QList<TextChoice> &choices, const QString &value);

// The run console beside the form.
struct ConsoleWidths
{
    bool collapsed = false;
    int settingsMinimum = 0;
    int settingsMaximum = 0; // QWIDGETSIZE_MAX-like: -1 means unbounded
    int consoleMinimum = 0;
    int consoleMaximum = 0;
};
// Below a width of 900 the console collapses unless the user chose otherwise.
bool shouldAutoCollapse(int width);
bool effectiveCollapsed(std::optional<bool> manualChoice, int width);
ConsoleWidths consoleWidths(std::optional<bool> manualChoice, int width);
// Whether the console can stand beside the settings pane at `width` without either being cut:
// the pane's least width (`settingsMinimum`, its margin included) and the console's together.
// Where it cannot, the console stays a rail, whatever the user chose.
bool consoleFits(int width, int settingsMinimum, int consoleMinimum);

} // namespace tessarine::TrainingForm
