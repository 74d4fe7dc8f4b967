#pragma once

#include <QWidget>

#include "training/state/trainingform.h"

#include <functional>
#include <optional>
#include <vector>

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tessarine {

class BoundSection;
class Credentials;
class HeaderView;
class LiveRunPanel;
class JobSettings;
class Machines;
class ModelCatalog;
class Preferences;
class RunView;

// The settings pane's own look: the window colour at 72 % in a rounded rectangle, clipped to it,
// with a faint inner border.
class TrainSettingsPane : public QWidget
{
    Q_OBJECT

public:
    explicit TrainSettingsPane(double cornerRadius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    double m_cornerRadius;
};

// The Train screen: the header and the nine sections of the next run's settings in a scrolled
// pane, with the training job's console beside it. It edits the store's training settings and
// starts nothing itself. Beside the header, "Reset to Defaults" ("train.reset") puts every
// setting back to its default and, until the next edit, takes that back.
// objectName "screen.train"; the pane "train.settings".
class TrainingView : public QWidget
{
    Q_OBJECT

public:
    // Hands work over to be done later, while `context` lives.
    using Later = std::function<void(QObject *context, std::function<void()> work)>;

    struct Parts
    {
        JobSettings &settings;
        RunView &trainingRunner;
        Preferences &preferences;
        ModelCatalog &catalog;
        Credentials &credentials;
        // The machines a run may go to ("Run on"); none: runs train on this computer.
        Machines *machines = nullptr;
    };

    // With `later`, the sections below the first screenful (from the output folder down) are
    // built by the work it is handed; without, at once.
    explicit TrainingView(Parts parts, QWidget *parent = nullptr, const Later &later = {});

    // The user's choice for the console: none follows the width, else collapsed or expanded.
    std::optional<bool> manualConsoleCollapsed() const { return m_manualConsoleCollapsed; }
    bool consoleCollapsed() const;
    QScrollArea *settingsScrollArea() const { return m_scroll; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // A section that only some algorithms show, built when the settings first show it.
    struct LateSection
    {
        bool TrainingForm::Layout::*shownWhen;
        std::function<BoundSection *()> make;
        BoundSection *built = nullptr;
    };

    void applyWidths();
    void showResetFace();
    void buildLowerSections();
    void buildShownSections(bool growIn);

    Parts m_parts;
    HeaderView *m_header;
    QPushButton *m_reset = nullptr;
    TrainingForm::DefaultsReset m_defaultsReset;
    TrainSettingsPane *m_pane;
    QScrollArea *m_scroll;
    LiveRunPanel *m_console;
    std::optional<bool> m_manualConsoleCollapsed;
    // The full console's least width, as last laid out.
    int m_expandedConsoleMinimum = 0;
    QVBoxLayout *m_column = nullptr;
    // In the column's order, from the place of the first.
    std::vector<LateSection> m_lateSections;
    int m_firstLateSection = 0;
    bool m_animatesRows = false;
    bool m_lowerBuilt = false;
};

} // namespace tessarine
