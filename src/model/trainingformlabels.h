#pragma once

#include <QString>
#include <QStringView>

// The words the training form labels its settings with, in one place: the Train screen's controls
// and every other view of a run's settings (what differs between compared runs) take them from
// here, so that a setting reads the same wherever it is named.
namespace tessarine::TrainingFormLabels {

// The form's sections, top to bottom.
enum class Section {
    algorithm,
    fineTune,
    lora,
    modelData,
    training,
    preference,
    grpo,
    onlinePreference,
    qat,
};

// "Training Settings".
QString title(Section section);

// The label of the setting whose control is named "train.<name>" ("learningRate":
// "Learning Rate"), and the section it is under; empty for a name the form does not label.
QString label(QStringView name);
Section section(QStringView name);
// The label in English, whatever the interface's language: for what is written to files.
QString sourceLabel(QStringView name);

} // namespace tessarine::TrainingFormLabels
