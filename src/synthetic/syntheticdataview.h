#pragma once

#include "store/machine.h"
#include "synthetic/state/syntheticform.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <optional>

class QPushButton;
class QScrollArea;

namespace tessarine {

class Credentials;
class HeaderView;
class JobSettings;
class Jobs;
class Machines;
class RunOnPicker;
class ModelCatalog;
class Preferences;
class ProviderModels;
class RunHistory;
class SegmentedControl;
class WrappedLabel;

// The synthetic-data screen: sets up a generation job of SFT or DPO data, starts it, continues an
// earlier one or cancels it, and shows its last console lines. It edits the synthetic settings in
// place and holds no job logic. objectNames: "screen.synthetic", "synthetic.action",
// "synthetic.kind", "synthetic.console".
class SyntheticDataView : public QWidget
{
    Q_OBJECT

public:
    // The parts of the store the screen binds to; they must outlive it.
    struct Parts
    {
        JobSettings &settings;
        Jobs &jobs;
        Preferences &preferences;
        RunHistory &runs;
        ProviderModels &providerModels;
        Credentials &credentials;
        ModelCatalog &catalog;
        Machine machine; // the home folder and the clock
        // Where a local-model generation may run ("Run on"); none: this computer only.
        Machines *machines = nullptr;
    };
    explicit SyntheticDataView(Parts parts, QWidget *parent = nullptr);

    QString generateButtonTitle() const;

private:
    // What is under the pointer, noted as a change of the settings begins and put back in its
    // place once the sections have shown and hidden their rows: rows that come above it (a run's
    // settings loaded from the Output section bring a provider's rows into Source) would
    // otherwise move it away from under the pointer.
    void noteAnchor();
    void keepAnchor();
    void syncSettings();
    void syncAction();
    void pressAction();

    Parts m_parts;
    // The kind and backend last seen, so that each change brings its defaults exactly once.
    SyntheticForm::EditTracker m_tracker;
    HeaderView *m_header;
    QPushButton *m_action;
    // When the action last started a generation: a second click of that double click is no
    // press of the button that took its place.
    QElapsedTimer m_startPress;
    SegmentedControl *m_kind;
    // Says why the kind and backend are locked while a run is being continued.
    WrappedLabel *m_kindLockNote;
    // "Run on", shown with the local-model backend (SyntheticConfig::mayRunOnMachine).
    RunOnPicker *m_runOn = nullptr;
    QScrollArea *m_scroll;
    QWidget *m_content;
    QPointer<QWidget> m_anchor;
    int m_anchorY = 0;
};

} // namespace tessarine
