/*
 * Builds the form block for a generation's output and keeps it in step with the store. User input
 * goes out through the settings object or the run history, and sync() brings the result back by
 * redrawing the widgets from the store. The constructor connects the change signals of the
 * settings, preferences, run history, runner and next-folder finder to sync(), then calls it once
 * for the first picture. A run chosen in the menu is first recorded in the settings and then
 * loaded through the run history.
 */
#include "synthetic/syntheticoutputsection.h"

#include "controls/elidedcombobox.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/infopillrow.h"
#include "controls/storedtext.h"
#include "controls/symbols.h"
#include "controls/wheelguard.h"
#include "store/jobsettings.h"
#include "store/nextrunfolder.h"
#include "store/preferences.h"
#include "store/runhistory.h"
#include "store/runview.h"
#include "synthetic/state/syntheticform.h"
#include "synthetic/syntheticwidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

// m_nextFolder takes the preferences from m_parts and not from the parameter, which has been moved
// from by then. This relies on m_parts being declared before m_nextFolder in the class, since
// members are initialised in that order.
SyntheticOutputSection::SyntheticOutputSection(Parts parts, QWidget *parent)
    : FormBlock(parent)
    , m_parts(std::move(parts))
    , m_nextFolder(new NextRunFolder(m_parts.preferences, this))
{
    setObjectName(u"synthetic.output"_s);
    QVBoxLayout *column = contentLayout();
    column->setSpacing(14);
    column->addWidget(new SectionTitle(tr("Output"), this));

    m_runFolderName = plainField(tr("Run folder name"), u"synthetic.output.runFolderName"_s, this);
    // textEdited reports typing only, not text set by code, so showing the stored name in sync()
    // does not write it back into the settings.
    connect(m_runFolderName, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_parts.settings.editSynthetic([&](SyntheticConfig &c) { c.runFolderName = text; });
    });
    column->addWidget(m_runFolderName);

    // The resume picker.
    auto *picker = new QVBoxLayout;
    picker->setSpacing(6);
    auto *menuRow = new QHBoxLayout;
    menuRow->setSpacing(10);
    auto *resumeTitle = new QLabel(tr("Continue run"), this);
    menuRow->addWidget(resumeTitle);
    m_resume = new ElidedComboBox(this);
    // A menu is read by its value: the caption is its label.
    resumeTitle->setBuddy(m_resume);
    m_resume->setObjectName(u"synthetic.output.resume"_s);
    WheelGuard::guardChoice(m_resume);
    m_resume->setAccessibleName(tr("Continue run"));
    // The width hint comes from the 16 characters set below and not from the longest entry, so a
    // long run name does not widen the page.
    m_resume->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_resume->setMinimumContentsLength(16);
    // activated comes only from a choice by the user, never from the refill in syncResumeMenu().
    // It also comes when the entry already shown is picked again, which chooseResume() has to sort
    // out.
    connect(m_resume, &QComboBox::activated, this, &SyntheticOutputSection::chooseResume);
    menuRow->addWidget(m_resume, 1);
    m_refresh = new QToolButton(this);
    m_refresh->setObjectName(u"synthetic.output.refresh"_s);
    m_refresh->setIcon(Symbols::icon(u"arrow.clockwise"_s, Theme::color(Theme::Color::primary)));
    m_refresh->setAccessibleName(tr("Refresh runs"));
    m_refresh->setToolTip(tr("Refresh synthetic runs"));
    connect(m_refresh, &QToolButton::clicked, this,
            [this] { m_parts.runs.refreshLocalRunOutputs(); });
    menuRow->addWidget(m_refresh);
    picker->addLayout(menuRow);
    m_noOutputs = noteLabel(tr("No generated-data folders found under the output root yet."),
                            Theme::TextStyle::caption2, Theme::Color::secondary, this);
    m_noOutputs->setObjectName(u"synthetic.output.noOutputs"_s);
    picker->addWidget(m_noOutputs);
    m_resumePath = new ElidedLabel(this);
    m_resumePath->setObjectName(u"synthetic.output.resumePath"_s);
    m_resumePath->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    Theme::style(m_resumePath, Theme::TextStyle::caption, Theme::Color::secondary);
    m_resumePath->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    picker->addWidget(m_resumePath);
    column->addLayout(picker);

    // Both pills start empty; sync() gives them their text and the path they open.
    m_folderPill = new InfoPill({}, u"folder"_s, std::nullopt, this);
    m_folderPill->setObjectName(u"synthetic.output.folderPill"_s);
    m_rootPill = new InfoPill({}, u"externaldrive"_s, std::nullopt, this);
    m_rootPill->setObjectName(u"synthetic.output.rootPill"_s);
    column->addWidget(new InfoPillRow({m_folderPill, m_rootPill}, this));

    column->addWidget(noteLabel(
            tr("Generated datasets are saved under the run folder's generated-data directory. To "
               "continue a partial run, select the existing run here and keep Samples set to the "
               "desired final total."),
            Theme::TextStyle::callout, Theme::Color::secondary, this));
    // The folder of the last job, under a caption that says so: the path above it is the run
    // being continued.
    m_lastRun = new QWidget(this);
    m_lastRun->setObjectName(u"synthetic.output.lastRun"_s);
    auto *lastRunRow = new QHBoxLayout(m_lastRun);
    lastRunRow->setContentsMargins(0, 0, 0, 0);
    lastRunRow->setSpacing(6);
    auto *lastRunCaption = noteLabel(tr("Last run:"), Theme::TextStyle::caption,
                                     Theme::Color::secondary, m_lastRun);
    // The caption stays on one line at its own width, and the folder beside it takes the rest of
    // the row and may wrap.
    lastRunCaption->setWordWrap(false);
    lastRunRow->addWidget(lastRunCaption, 0, Qt::AlignTop);
    m_lastRunFolder = noteLabel({}, Theme::TextStyle::caption, Theme::Color::secondary, m_lastRun);
    m_lastRunFolder->setObjectName(u"synthetic.output.lastRunFolder"_s);
    m_lastRunFolder->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    m_lastRunFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lastRunRow->addWidget(m_lastRunFolder, 1, Qt::AlignTop);
    column->addWidget(m_lastRun);

    connect(&m_parts.settings, &JobSettings::syntheticChanged, this, [this] { sync(); });
    connect(&m_parts.preferences, &Preferences::outputRootChanged, this, [this] { sync(); });
    connect(&m_parts.runs, &RunHistory::syntheticRunOutputsChanged, this, [this] { sync(); });
    connect(&m_parts.runner, &RunView::runFolderChanged, this, [this] { sync(); });
    // A generation that took the name leaves the next one another.
    connect(&m_parts.runner, &RunView::runFolderChanged, m_nextFolder, &NextRunFolder::recheck);
    // sync() reads the name right after follow(); a name that changes later, for example after
    // recheck(), reaches the folder pill through this signal.
    connect(m_nextFolder, &NextRunFolder::changed, this, [this] { sync(); });
    // A generation that ends has records to continue from, or none to mark.
    connect(&m_parts.runner, &RunView::runningChanged, this, [this] {
        if (!m_parts.runner.isRunning())
            m_parts.runs.refreshLocalRunOutputs();
    });
    // This has to stay last: sync() touches nearly all the widgets made above, and their pointers
    // hold nothing valid before.
    sync();
}

// Runs at every show, not just the first, because run folders may have come or gone on disk while
// the section was hidden. The results arrive through the signals connected in the constructor.
void SyntheticOutputSection::showEvent(QShowEvent *event)
{
    FormBlock::showEvent(event);
    m_parts.runs.refreshLocalRunOutputs();
    m_nextFolder->recheck();
}

// Goes one way, from the store to the widgets, and edits no setting. It reads everything anew, so
// any of the connected signals can call it without saying what changed.
void SyntheticOutputSection::sync()
{
    const SyntheticConfig &config = m_parts.settings.synthetic();
    const QString lastRunFolder = m_parts.runner.runFolder();
    const QString outputRoot = m_parts.preferences.shownOutputRoot();
    const QDateTime now = m_parts.machine.clock();
    StoredText::show(m_runFolderName, config.runFolderName);
    syncResumeMenu(config.resumeOutputDir);

    // This text stands when a run is being continued or when the name is blank. With no run to
    // continue and the name "pets", the test below passes and the name from m_nextFolder replaces
    // it; with the name "  " trimming leaves nothing and the text stays.
    QString folder = SyntheticForm::nextRunFolderText(config);
    // A chosen name may be taken: the generation then gets the free one the runner picks.
    if (config.resumeOutputDir.trimmed().isEmpty() && !config.runFolderName.trimmed().isEmpty()) {
        m_nextFolder->follow(folder);
        folder = m_nextFolder->name();
    }
    m_folderPill->setText(folder);
    m_folderPill->setOpenPath(SyntheticForm::preferredRunFolderPath(config, lastRunFolder,
                                                                    outputRoot,
                                                                    m_parts.machine.home, now));
    m_rootPill->setText(tr("Root: %1").arg(outputRoot));
    m_rootPill->setOpenPath(outputRoot);
    m_lastRunFolder->setText(lastRunFolder);
    // Hiding the row's container takes the "Last run:" caption away together with the path, so no
    // caption is left alone before the first job.
    m_lastRun->setVisible(!lastRunFolder.isEmpty());
}

// Rebuilds the menu from the runs found and the current selection, then shows that selection's
// path below it.
void SyntheticOutputSection::syncResumeMenu(const QString &selection)
{
    const QList<LocalRunOutput> &outputs = m_parts.runs.syntheticRunOutputs();
    const QList<SyntheticForm::ResumeEntry> entries = SyntheticForm::resumeEntries(selection,
                                                                                   outputs);
    // Clearing and refilling moves the current index several times. The blocker holds back the
    // signals for those passing values until the function returns.
    const QSignalBlocker blocker(m_resume);
    m_resume->clear();
    for (const SyntheticForm::ResumeEntry &entry : entries)
        m_resume->addItem(entry.text, entry.value);
    // The match is on the stored value, not on the text shown. With the values "", "/a" and "/b"
    // and the selection "/b", the loop stops at index 2. Without a match the first entry stays
    // current, as the combo box selects the first item added to an empty list.
    for (int i = 0; i < m_resume->count(); ++i) {
        if (m_resume->itemData(i).toString() == selection) {
            m_resume->setCurrentIndex(i);
            break;
        }
    }
    // This looks at the runs found and not at the entries, which are built from the selection as
    // well.
    m_noOutputs->setVisible(outputs.isEmpty());
    m_resumePath->setFullText(selection);
    m_resumePath->setVisible(!selection.isEmpty());
}

void SyntheticOutputSection::chooseResume(int index)
{
    const QString value = m_resume->itemData(index).toString();
    // Without this return, picking the current entry again would load the run's settings a second
    // time.
    if (value == m_parts.settings.synthetic().resumeOutputDir)
        return;
    // A run's settings are loaded once, when it is chosen; "Start fresh" forgets the folder and
    // gives back what the run's settings replaced of the user's own.
    if (value.isEmpty()) {
        m_parts.settings.startSyntheticFresh();
        return;
    }
    // The value was copied out of the menu above, so it stays good even when this edit leads to
    // sync() and the menu is rebuilt. The folder is recorded before the run's settings are asked
    // for.
    m_parts.settings.editSynthetic([&](SyntheticConfig &c) { c.resumeOutputDir = value; });
    m_parts.runs.loadSyntheticConfig(value);
}

} // namespace tessarine
