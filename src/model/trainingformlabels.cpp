/*
 * Keeps the names, sections and English labels of the form's settings in one constant table and
 * answers lookups against it. A setting's name goes through a linear search to its entry, from
 * which the callers take the section or the label, translated or in English. Section headings come
 * from a separate switch, but share the translation context "TrainingForm" with the labels. No
 * lookup changes any state, and translation happens at each call, so the text returned follows the
 * translators installed at that moment.
 */
#include "model/trainingformlabels.h"

#include "model/coreguard.h"

#include <QCoreApplication>

#include <iterator>

namespace tessarine::TrainingFormLabels {

namespace {

// One row of the table. The pointers refer to string literals, which live as long as the program,
// so a row owns nothing and needs no cleanup.
struct Entry
{
    // Compared exactly, case included, and read as Latin-1, so it has to stay within that
    // character set. It must also be unique in the table, since the search stops at the first
    // match.
    const char *name;
    // Grouping is carried by this value, not by the row's position: moving a row within the table
    // does not move its setting to another section.
    Section section;
    // The untranslated English text, which is also the key for the translation lookup. Changing
    // its wording changes what sourceLabel() returns and leaves existing translations of the old
    // wording unmatched. Two settings may share a label: "groupSize" and "qatGroupSize" both read
    // "Group", and only the section tells them apart.
    const char *label;
};

using S = Section;

// Each label once; the form places them, the comparison lists them.
constexpr Entry kEntries[] = {
        {"mode", S::algorithm, QT_TRANSLATE_NOOP("TrainingForm", "Algorithm")},
        {"modelFamily", S::algorithm, QT_TRANSLATE_NOOP("TrainingForm", "Model family")},
        {"trainType", S::fineTune, QT_TRANSLATE_NOOP("TrainingForm", "Fine-tune")},
        {"quantization", S::fineTune, QT_TRANSLATE_NOOP("TrainingForm", "Quantization")},
        {"numLayers", S::lora, QT_TRANSLATE_NOOP("TrainingForm", "Layers")},
        {"rank", S::lora, QT_TRANSLATE_NOOP("TrainingForm", "Rank")},
        {"scale", S::lora, QT_TRANSLATE_NOOP("TrainingForm", "Scale")},
        {"dropout", S::lora, QT_TRANSLATE_NOOP("TrainingForm", "Dropout")},
        {"model", S::modelData, QT_TRANSLATE_NOOP("TrainingForm", "Model")},
        {"data", S::modelData, QT_TRANSLATE_NOOP("TrainingForm", "Dataset")},
        {"iters", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Iterations")},
        {"epochs", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Epochs")},
        {"batchSize", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Batch")},
        {"maxSeqLength", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Max Seq")},
        {"seed", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Seed")},
        {"learningRate", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Learning Rate")},
        {"optimizer", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Optimizer")},
        {"learningRateSchedule", S::training, QT_TRANSLATE_NOOP("TrainingForm", "LR Schedule")},
        {"lrWarmupSteps", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Warmup")},
        {"lrWarmupInit", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Warmup Init")},
        {"lrDecayFraction", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Decay Fraction")},
        {"lrFinal", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Final LR")},
        {"stepsPerReport", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Report")},
        {"stepsPerEval", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Eval")},
        {"saveEvery", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Save")},
        {"valBatches", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Val Batches")},
        {"gradCheckpoint", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Gradient checkpointing")},
        {"gradientAccumulationSteps", S::training,
         QT_TRANSLATE_NOOP("TrainingForm", "Gradient accumulation steps")},
        {"efficientLongContext", S::training,
         QT_TRANSLATE_NOOP("TrainingForm", "Efficient long context")},
        {"seqStepSize", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Sequence step size")},
        {"maskPrompt", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Mask prompt loss")},
        {"test", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Evaluate test split")},
        {"testBatches", S::training, QT_TRANSLATE_NOOP("TrainingForm", "Test Batches")},
        {"beta", S::preference, QT_TRANSLATE_NOOP("TrainingForm", "Beta")},
        {"delta", S::preference, QT_TRANSLATE_NOOP("TrainingForm", "Delta")},
        {"rewardScaling", S::preference, QT_TRANSLATE_NOOP("TrainingForm", "Reward Scale")},
        {"dpoCpoLossType", S::preference, QT_TRANSLATE_NOOP("TrainingForm", "Loss")},
        {"referenceModelPath", S::preference,
         QT_TRANSLATE_NOOP("TrainingForm", "Reference model path")},
        {"groupSize", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Group")},
        {"maxCompletionLength", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Completion")},
        {"temperature", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Temp")},
        {"epsilon", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Epsilon")},
        {"topP", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Top P")},
        {"topK", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Top K")},
        {"minP", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Min P")},
        {"epsilonHigh", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Epsilon high")},
        {"rewardFunctions", S::grpo,
         QT_TRANSLATE_NOOP("TrainingForm", "Custom reward function names")},
        {"rewardWeights", S::grpo, QT_TRANSLATE_NOOP("TrainingForm", "Reward weights")},
        {"judge", S::onlinePreference, QT_TRANSLATE_NOOP("TrainingForm", "Judge model")},
        {"alpha", S::onlinePreference, QT_TRANSLATE_NOOP("TrainingForm", "Alpha schedule")},
        {"qatEnable", S::qat, QT_TRANSLATE_NOOP("TrainingForm", "Enable QAT projection")},
        {"qatBits", S::qat, QT_TRANSLATE_NOOP("TrainingForm", "Bits")},
        {"qatGroupSize", S::qat, QT_TRANSLATE_NOOP("TrainingForm", "Group")},
        {"qatStartStep", S::qat, QT_TRANSLATE_NOOP("TrainingForm", "Start")},
        {"qatInterval", S::qat, QT_TRANSLATE_NOOP("TrainingForm", "Interval")},
};

// The pointer returned leads into the constant table, so it stays valid for good and must not be
// deleted. Callers have to test it for null.
const Entry *find(QStringView name)
{
    // A few dozen short rows make a plain scan enough; no index has to be kept in step with the
    // table.
    for (const Entry &entry : kEntries) {
        // The view wraps the literal without copying it, so a lookup allocates no string for each
        // row it passes.
        if (name == QLatin1StringView(entry.name))
            return &entry;
    }
    // An unknown name ends here, as does an empty one, since no row has an empty name.
    return nullptr;
}

} // namespace

// The switch only picks the source text; the single translate call at the end serves all cases.
QString title(Section section)
{
    // Gives the pointer a defined value even if the argument is a number cast to Section that
    // matches no enumerator.
    const char *text = "";
    // Without a default case, a compiler can warn when a new enumerator is not handled here.
    switch (section) {
    case Section::algorithm:
        // The macro only marks the literal for the translation tools and yields it unchanged. Its
        // context must match the one passed to translate below, or the translation is not found.
        text = QT_TRANSLATE_NOOP("TrainingForm", "Algorithm");
        break;
    case Section::fineTune:
        text = QT_TRANSLATE_NOOP("TrainingForm", "Fine-tune");
        break;
    case Section::lora:
        text = QT_TRANSLATE_NOOP("TrainingForm", "LoRA Settings");
        break;
    case Section::modelData:
        text = QT_TRANSLATE_NOOP("TrainingForm", "Model And Data");
        break;
    case Section::training:
        text = QT_TRANSLATE_NOOP("TrainingForm", "Training Settings");
        break;
    case Section::preference:
        text = QT_TRANSLATE_NOOP("TrainingForm", "Preference And Judge");
        break;
    case Section::grpo:
        text = QT_TRANSLATE_NOOP("TrainingForm", "GRPO Generation And Rewards");
        break;
    case Section::onlinePreference:
        text = QT_TRANSLATE_NOOP("TrainingForm", "Online Preference");
        break;
    case Section::qat:
        text = QT_TRANSLATE_NOOP("TrainingForm", "QAT");
        break;
    }
    return QCoreApplication::translate("TrainingForm", text);
}

// An unknown name gives a null string, so isEmpty() on the result tells whether the setting is
// labelled.
QString label(QStringView name)
{
    const Entry *entry = find(name);
    return entry ? QCoreApplication::translate("TrainingForm", entry->label) : QString();
}

// Skips the translators altogether, so the same name gives the same text under every interface
// language.
QString sourceLabel(QStringView name)
{
    const Entry *entry = find(name);
    return entry ? QString::fromUtf8(entry->label) : QString();
}

// An unknown name is reported under the training section, so the result alone cannot show whether
// the name is in the table; an empty label() can.
Section section(QStringView name)
{
    const Entry *entry = find(name);
    return entry ? entry->section : Section::training;
}

} // namespace tessarine::TrainingFormLabels
