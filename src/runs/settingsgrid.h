#pragma once

#include "model/trainingconfig.h"

#include <QWidget>

namespace tessarine {

// A stored run's training settings, read-only, in titled boxes of key and value rows (see
// SettingsGridContent for which rows each algorithm shows). Values can be selected and copied.
// objectNames: "settingsGrid.group" per box, with the group's title as its accessible name.
class SettingsGrid : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsGrid(const TrainingConfig &spec, QWidget *parent = nullptr);
};

} // namespace tessarine
