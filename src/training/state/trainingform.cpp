/*
 * Turns a TrainingConfig, or plain values such as a width, into the flags, texts, paths and sizes
 * the training form needs, and edits the configuration where one choice affects another field. The
 * free functions keep no state of their own, so a caller has to ask again after an edit.
 * DefaultsReset is the exception: its press(), seen() and face() share one snapshot of the
 * settings from before a reset, and whether that snapshot exists decides what the control does
 * next.
 */
#include "training/state/trainingform.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::TrainingForm {

namespace {

// Gives the free functions below a tr() with the translation context "TrainingForm", which they
// would otherwise lack.
struct TrainingFormText
{
    Q_DECLARE_TR_FUNCTIONS(TrainingForm)
};

} // namespace

// The flags start out false in Layout, so one that is not assigned here means hidden. In a mode
// without a judge that covers the whole online preference group.
Layout layout(const TrainingConfig &config)
{
    const TrainModeTraits mode = traits(config.trainMode);
    const bool vlm = config.modelFamily == ModelFamily::visionLanguage;
    const bool llmJudge = config.judgeKind == JudgeKind::llm;
    Layout result;
    result.vlmNote = vlm;
    result.loraSettings = config.trainType != TrainType::full;
    result.vlmModelRows = vlm;
    result.vlmExportRows = vlm;
    result.cosineRows = config.learningRateSchedule == LearningRateScheduleKind::cosineDecay;
    result.gradientAccumulation = config.gradCheckpoint;
    result.sequenceStepSize = config.efficientLongContext;
    result.fuseOptions = config.fuse && !vlm;
    result.testBatches = config.test;
    result.preferenceSection = mode.uses(TrainModeSetting::preferenceSection);
    result.referenceModel = result.preferenceSection && mode.uses(TrainModeSetting::referenceModel);
    result.grpoSection = mode.uses(TrainModeSetting::grpoSection);
    // The section is where the judge is set: it shows for every mode with one.
    result.onlinePreferenceSection = mode.uses(TrainModeSetting::judge);
    if (result.onlinePreferenceSection) {
        result.onlineTemperature = mode.uses(TrainModeSetting::onlineTemperature);
        result.onlineEpsilon = mode.uses(TrainModeSetting::onlineEpsilon);
        // With a user judge there is no model to name or prompt, so this flag and
        // judgeSystemPrompt stay false while the section itself still shows.
        result.judgeModel = llmJudge;
        result.modePill = mode.uses(TrainModeSetting::modePill);
        result.judgeSystemPrompt = llmJudge && mode.uses(TrainModeSetting::judgeSystemPrompt);
        result.alphaSchedule = mode.uses(TrainModeSetting::alphaSchedule);
    }
    result.qatFields = config.qatEnable;
    return result;
}

QString headerSubtitle(const TrainingConfig &config)
{
    //: The training header's subtitle: "%1" is the mode (SFT, DPO...), "%2" the fine-tune type.
    return TrainingFormText::tr("%1 using %2").arg(title(config.trainMode), title(config.trainType));
}

QString modelPlaceholder(ModelFamily family)
{
    return family == ModelFamily::visionLanguage
                   ? TrainingFormText::tr("Trainable text model or HF repo")
                   : TrainingFormText::tr("Model or Hugging Face repo");
}

QString fuseTitle(ModelFamily family)
{
    return family == ModelFamily::visionLanguage
                   ? TrainingFormText::tr("Export full VLM after training")
                   : TrainingFormText::tr("Fuse merged model after training");
}

QString cacheFooter(bool scanning, qsizetype models, qsizetype datasets)
{
    if (scanning)
        return TrainingFormText::tr("Scanning local HF cache\u2026");
    //: "%1" is a count of models, "%2" a count of datasets, both already written out.
    return TrainingFormText::tr("Local HF cache: %1 \u00b7 %2")
            .arg(TrainingFormText::tr("%n model(s)", nullptr, int(models)),
                 TrainingFormText::tr("%n dataset(s)", nullptr, int(datasets)));
}

void selectMode(TrainingConfig &config, TrainMode mode)
{
    // Leaving early keeps applyDefaultDataset() from touching the dataset when the mode has not
    // changed.
    if (config.trainMode == mode)
        return;
    config.trainMode = mode;
    config.applyDefaultDataset(mode);
}

QString runFolderDisplayName(const TrainingConfig &config, const QDateTime &now)
{
    if (config.runFolderName.isEmpty())
        return config.automaticRunFolderName(now);
    return config.resolvedRunFolderName(now);
}

QString plannedRunFolderPath(const QString &outputRoot, const QString &folderName)
{
    // cleanPath() also removes a doubled separator: "/out/" and "demo" give "/out/demo".
    return QDir::cleanPath(outputRoot + u'/' + folderName);
}

QString runFolderPillPath(const QString &plannedPath, const QString &lastRunFolder)
{
    return lastRunFolder.isEmpty() ? plannedPath : lastRunFolder;
}

QString pendingResumeText(const TrainingConfig &config)
{
    if (config.resumeAdapterFile.isEmpty())
        return {};
    return TrainingFormText::tr("Resuming from the checkpoint %1").arg(config.resumeAdapterFile);
}

// A held snapshot means the next press is an undo. Without one the control offers a reset, which
// is disabled while the form already shows the defaults.
DefaultsReset::Face DefaultsReset::face(const TrainingConfig &shown, bool resuming) const
{
    if (m_beforeReset) {
        return {TrainingFormText::tr("Undo Reset"),
                TrainingFormText::tr("Bring back the settings the form had before the reset"),
                !resuming};
    }
    return {TrainingFormText::tr("Reset to Defaults"),
            TrainingFormText::tr("Put every training setting back to its default"),
            !resuming && !showsDefaults(shown)};
}

std::optional<TrainingConfig> DefaultsReset::press(const TrainingConfig &shown)
{
    // Hands the snapshot over and empties it in one step, so the press after an undo is a reset
    // again.
    if (m_beforeReset)
        return std::exchange(m_beforeReset, std::nullopt);
    // A form already at its defaults leaves nothing to undo, so no snapshot is taken.
    if (!showsDefaults(shown))
        m_beforeReset = shown;
    return std::nullopt;
}

void DefaultsReset::seen(const TrainingConfig &shown)
{
    // The defaults that follow a reset leave the snapshot alone. The first settings that differ
    // from them drop it, so an undo cannot overwrite a later edit.
    if (!showsDefaults(shown))
        m_beforeReset.reset();
}

bool DefaultsReset::showsDefaults(const TrainingConfig &config)
{
    // What a run puts there and the form does not show.
    TrainingConfig shown = config;
    const TrainingConfig defaults;
    // Both fields are levelled in the copy before comparing, so a configuration that differs only
    // in its adapter path still counts as showing the defaults.
    shown.adapterPath = defaults.adapterPath;
    shown.resumeAdapterFile = defaults.resumeAdapterFile;
    return shown == defaults;
}

// Writes only the judge text; judgeKind is left to the caller.
void applyJudgeKind(TrainingConfig &config, JudgeKind kind)
{
    if (kind == JudgeKind::user) {
        config.judge = u"human"_s;
        return;
    }
    const QString trimmed = config.judge.trimmed();
    // " Human " is replaced like "human", because the test trims and ignores case. A real judge
    // name is kept as typed, outer spaces included.
    if (trimmed.isEmpty() || trimmed.compare(u"human"_s, Qt::CaseInsensitive) == 0)
        config.judge = TrainingConfig::defaultModel();
}

QString judgeDisplayName(const TrainingConfig &config)
{
    if (config.judgeKind == JudgeKind::user)
        return TrainingFormText::tr("User / human");
    const QString trimmed = config.judge.trimmed();
    return trimmed.isEmpty() ? TrainingFormText::tr("Default", "judge") : trimmed;
}

QList<TextChoice> preferenceLossChoices()
{
    const QList<TextChoice> choices{{TrainingFormText::tr("Sigmoid", "loss"), u"sigmoid"_s},
                                    {TrainingFormText::tr("Hinge", "loss"), u"hinge"_s},
                                    {u"IPO"_s, u"ipo"_s},
                                    {u"DPOP"_s, u"dpop"_s}};
    return choices;
}

QList<TextChoice> grpoLossChoices()
{
    const QList<TextChoice> choices{{u"GRPO"_s, u"grpo"_s},
                                    {u"BNPO"_s, u"bnpo"_s},
                                    {u"DR GRPO"_s, u"dr_grpo"_s}};
    return choices;
}

QList<TextChoice> importanceChoices()
{
    const QList<TextChoice> choices{{TrainingFormText::tr("Default", "importance sampling level"),
                                     QString()},
                                    {TrainingFormText::tr("Token", "importance sampling level"),
                                     u"token"_s},
                                    {TrainingFormText::tr("Sequence", "importance sampling level"),
                                     u"sequence"_s}};
    return choices;
}

// The comparison is exact and case-sensitive: "hinge" is found at 1 in the preference losses,
// "Hinge" gives -1.
int choiceIndex(const QList<TextChoice> &choices, const QString &value)
{
    for (int i = 0; i < choices.size(); ++i) {
        if (choices.at(i).value == value)
            return i;
    }
    return -1;
}

bool shouldAutoCollapse(int width)
{
    return width < 900;
}

bool effectiveCollapsed(std::optional<bool> manualChoice, int width)
{
    // A manual choice wins at any width: false keeps the console open even at 400.
    return manualChoice.value_or(shouldAutoCollapse(width));
}

ConsoleWidths consoleWidths(std::optional<bool> manualChoice, int width)
{
    ConsoleWidths result;
    result.collapsed = effectiveCollapsed(manualChoice, width);
    result.settingsMinimum = 360;
    if (result.collapsed) {
        result.settingsMaximum = -1;
        result.consoleMinimum = result.consoleMaximum = 56;
    } else {
        // An open console splits the width 60 to 40: 1000 gives maxima of 600 and 400. At 500 the
        // shares of 300 and 200 are raised to the minimums 360 and 260, so no maximum falls below
        // its minimum.
        const int settings = int(0.6 * width);
        result.settingsMaximum = std::max(settings, result.settingsMinimum);
        result.consoleMinimum = 260;
        result.consoleMaximum = std::max(width - settings, result.consoleMinimum);
    }
    return result;
}

bool consoleFits(int width, int settingsMinimum, int consoleMinimum)
{
    // The bound is inclusive: 360 and 260 fit at 620 but not at 619. consoleWidths() does not ask
    // this, so its caller must.
    return width >= settingsMinimum + consoleMinimum;
}

} // namespace tessarine::TrainingForm
