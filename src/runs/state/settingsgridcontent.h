#pragma once

#include "model/trainingconfig.h"

#include <QList>
#include <QString>

// The read-only summary of a stored run's training settings: titled groups of key and value
// texts, with the rows and groups that only some algorithms use present only for those. The
// widget lays the groups out; everything shown is decided and formatted here.
namespace tessarine::SettingsGridContent {

struct Row
{
    QString key;
    QString value; // as shown: an empty setting reads "—"

    bool operator==(const Row &) const = default;
};

struct Group
{
    QString title; // as written; the grid shows it in capitals
    QList<Row> rows;

    bool operator==(const Group &) const = default;
};

// "Model & Data", "Algorithm", "Optimisation", "LoRA Parameters", "Reporting & Saving" and
// "Toggles"; then "GRPO" for GRPO, "Preference / RL" for every mode but SFT; then
// "Quantization-Aware Training" when it was on.
QList<Group> groups(const TrainingConfig &spec);

// "constant", or "cosine decay (warmup 100, init 0.00e+00, final 1.00e-07)".
QString scheduleLabel(const TrainingConfig &spec);

} // namespace tessarine::SettingsGridContent
