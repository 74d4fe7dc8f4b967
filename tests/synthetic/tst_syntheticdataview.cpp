/*
 * Tests the synthetic-data screen from both of its sides: input given to its widgets must arrive
 * in the stored settings, and edits made to the settings must show in the widgets. Each test
 * builds its own SyntheticScreen, so settings, runs and output folders start afresh, while the
 * theme, clipboard, pointer and installed language belong to the process. Widgets are found by
 * their dotted object names, which makes those names part of what the tests depend on. Most checks
 * compare right after an edit; where the screen catches up in a later turn of the event loop, the
 * QTRY forms wait for it.
 */
#include "synthetic/syntheticdataview.h"

#include "controls/elidedcombobox.h"
#include "controls/glasscard.h"
#include "controls/headerview.h"
#include "controls/numberfield.h"
#include "controls/wrappedlabel.h"
#include "jobs/pythonjobrunner.h"
#include "monitoring/runprogressbar.h"
#include "pickers/hfassetpicker.h"
#include "pickers/systempromptpicker.h"
#include "store/machines.h"
#include "store/modelcatalog.h"
#include "support/eventloop.h"
#include "support/translatedscreen.h"
#include "support/wheelform.h"
#include "synthetic/syntheticscreen.h"
#include "synthetic/syntheticwidgets.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

// The data tables below have columns of these enums, and QTest carries column values through the
// meta-type system. The macro specializes a template of Qt's own, so it has to stand at global
// scope, outside the anonymous namespace that follows.
Q_DECLARE_METATYPE(tessarine::SyntheticKind)
Q_DECLARE_METATYPE(tessarine::SyntheticBackend)
Q_DECLARE_METATYPE(tessarine::HFCachedAsset::Kind)

namespace {

// The rows of the Source card whose presence depends on kind, backend and multi-turn. sourceRows()
// walks this list and not the card, so a conditional row that is missing here goes unchecked, and
// a name that no widget carries ends the run in shows() with qFatal.
const QStringList SourceRowNames = {
        u"synthetic.source.generatorModel"_s,
        u"synthetic.source.includeSystemPrompt"_s,
        u"synthetic.source.dpoTarget"_s,
        u"synthetic.source.baseModel"_s,
        u"synthetic.source.teacherModel"_s,
        u"synthetic.source.providerRows"_s,
        u"synthetic.source.multiturn"_s,
        u"synthetic.source.multiturnRow"_s,
        u"synthetic.source.concurrent"_s,
        u"synthetic.source.concurrencyNote"_s,
        u"synthetic.source.generatorProviderSlot"_s,
        u"synthetic.source.teacherProviderSlot"_s,
};

} // namespace

// QTest runs the private slots in the order they are declared, except that initTestCase() goes
// first wherever it stands. A slot ending in _data fills the table for the slot of the same name,
// which then runs once for each row.
class TestSyntheticDataView : public QObject
{
    Q_OBJECT

private slots:
    // Scrolling the form with the wheel leaves the backend and the resume menu as they were,
    // clicked into or not: each replaces other fields. The number fields change only once
    // clicked into.
    void wheelScrollsTheFormUntilAControlIsClicked()
    {
        // The window is low so that there is something to scroll: checkEveryControl() asks the
        // page to move only where its scroll bar has a range, and in a window that held the whole
        // form that half of the check would pass unexamined.
        SyntheticScreen screen(QSize(720, 600));
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        const tessarine::SyntheticBackend backend = screen.settings().synthetic().backend;
        // The two menus are named as choices, so the helper fails if either is not met on the
        // screen. It gives -1 after a failure it has already reported, which also falls short of
        // the 2 wanted here.
        QVERIFY(WheelForm::checkEveryControl(screen.view.get(), {u"synthetic.source.backend"_s,
                                                                 u"synthetic.output.resume"_s})
                >= 2);
        // The helper compares what the menu displays. This compares the setting behind it, which
        // could have changed without the menu showing it.
        QCOMPARE(screen.settings().synthetic().backend, backend);
    }

    // A pick from Backend or "Continue run" leaves its menu with the focus. The wheel turned
    // over it afterwards, by a user scrolling on down the page, scrolls the page: it neither
    // switches the backend nor loads another run's settings over what was typed.
    void wheelOverAPickedMenuScrollsThePage_data()
    {
        // `pick` is the row chosen in the opened menu. For Backend the enum's value is also its
        // row; in "Continue run" row 0 is "Start fresh" and the runs follow, so 1 is the first run
        // listed.
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("pick");
        QTest::newRow("Backend: Custom")
                << u"synthetic.source.backend"_s << int(SyntheticBackend::custom);
        QTest::newRow("Continue run: the first run") << u"synthetic.output.resume"_s << 1;
    }

    void wheelOverAPickedMenuScrollsThePage()
    {
        QFETCH(QString, menu);
        QFETCH(int, pick);
        SyntheticScreen screen(QSize(720, 600));
        // Lays out two finished runs on disk the way the history looks for them: a folder under
        // the output root holding generated-data, with synthetic_spec.json beside it. Their
        // prompts and models differ, so loading the wrong one would show in the settings.
        for (const QString &name : {u"first"_s, u"second"_s}) {
            SyntheticConfig earlier;
            earlier.systemPrompt = u"The prompt of the "_s + name + u" run."_s;
            earlier.model = u"org/"_s + name;
            const QString run = screen.fixture.root() + u"/runs/"_s + name;
            QVERIFY(QDir().mkpath(run + u"/generated-data"_s));
            QVERIFY(writeFile(run + u"/synthetic_spec.json"_s, *earlier.runSpecData()));
        }
        screen.edit([](SyntheticConfig &c) { c.systemPrompt = u"Typed on the form."_s; });
        // The runs were written after the screen was built, so the list has to be read again. The
        // wanted count is 3: "Start fresh" and the two runs. It is awaited, as the list need not
        // be complete when click() returns.
        screen.find<QToolButton>(u"synthetic.output.refresh"_s)->click();
        QTRY_COMPARE(screen.find<QComboBox>(u"synthetic.output.resume"_s)->count(), 3);
        screen.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.view.get()));

        // The pick as a user makes it: a click opens the menu, which takes the choice.
        auto *combo = screen.find<QComboBox>(menu);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        // A margin of half the viewport brings the menu near the middle of the page. The wheel
        // event is sent to the window at the menu's position, so a menu outside the viewport would
        // not be the widget that receives it.
        scroll->ensureWidgetVisible(combo, 0, scroll->viewport()->height() / 2);
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        combo->view()->setCurrentIndex(combo->model()->index(pick, 0));
        // Return in the popup's list makes the choice as a user does, which has the combo box emit
        // activated(). Setting the index from code would move the menu without that signal, and
        // the screen would not act on the pick.
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentIndex(), pick);
        // The window system gives the window back its activation as the menu closes; the
        // offscreen platform leaves it with the closed menu.
        screen.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.view.get()));
        // The case is about a menu that kept the focus. Without it the wheel would be ignored for
        // the ordinary reason and the test would prove nothing about picked menus.
        QVERIFY(combo->hasFocus());
        // Taken after the pick has had its effect: for a run that includes the loaded prompt and
        // model. The turns of the wheel below are measured against this state, not against what
        // was typed before.
        const SyntheticConfig picked = screen.settings().synthetic();
        if (menu == u"synthetic.source.backend"_s)
            QCOMPARE(picked.backend, SyntheticBackend::custom);
        else
            QVERIFY(picked.resumeOutputDir.endsWith(u"/generated-data"_s));

        QScrollBar *bar = scroll->verticalScrollBar();
        // Down, up, up, down, so that both neighbours of the picked entry are tried. A negative
        // count turns towards the user, which on a menu would mean the next entry and on the page
        // means further down.
        for (const int notches : {-1, 1, 1, -1}) {
            // Layout changes still pending from the pick or from the last scroll could move the
            // bar by themselves, so they are let through before its value is read.
            QApplication::processEvents();
            const int scrolled = bar->value();
            // At an end of its range the bar cannot follow the wheel. With the value already at
            // the maximum, for example, a turn of -1 asks only that the menu and the settings stay
            // as they are.
            const bool canScroll = notches < 0 ? scrolled < bar->maximum() : scrolled > 0;
            WheelForm::turn(combo, notches);
            QCOMPARE(combo->currentIndex(), pick);
            // The whole configuration is compared, so a run loaded again, or any single field
            // replaced, is caught even when the menu's index looks right.
            QCOMPARE(screen.settings().synthetic(), picked);
            if (canScroll)
                QVERIFY(bar->value() != scrolled);
            // The turn may have carried the menu away from the pointer's place. It is brought back
            // so that the next turn meets the menu again.
            scroll->ensureWidgetVisible(combo, 0, scroll->viewport()->height() / 2);
        }
        QVERIFY(combo->hasFocus());
    }

    // The theme goes onto the application before any screen exists, so every test measures and
    // grabs widgets in the same style; the console test also compares a colour with the theme's.
    void initTestCase() { Theme::apply(*qApp); }

    // In the language ctest names (German, Chinese), at 900 x 600, every dataset type with the
    // local and a provider's backend keeps its texts whole; grabbed for a person to look at.
    void translatedFormFits()
    {
        // The language has to be in place before the screen is built, as the widgets take their
        // texts while they are made.
        const QString language = TranslatedScreen::installFromEnvironment();
        if (language.isEmpty())
            QSKIP("runs as tst_syntheticdataview_de_texts and tst_syntheticdataview_zh_CN_texts");
        SyntheticScreen screen(QSize(900, 600));
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        // Guards the loop below: with the title still in English the translation has not reached
        // the screen, and finding no clipped text would say nothing about the language under test.
        QVERIFY(screen.view->findChild<HeaderView *>()->title() != u"Synthetic Data"_s);
        for (SyntheticKind kind : allCases<SyntheticKind>()) {
            for (SyntheticBackend backend : {SyntheticBackend::mlx, SyntheticBackend::openai}) {
                screen.edit([&](SyntheticConfig &c) {
                    c.kind = kind;
                    c.backend = backend;
                    // Multi-turn is on so that its row is measured too where the backend offers
                    // it; where it does not, the stored value has no effect on the rows, as
                    // sourceRows() shows.
                    c.multiturn = true;
                });
                // An edit shows and hides rows whose widths are settled in later turns of the
                // event loop, so the measuring is repeated until nothing is clipped. If that never
                // happens, the comparison fails with the clipped texts and their widths in hand.
                QTRY_COMPARE(TranslatedScreen::clippedTexts(screen.view.get()), QStringList());
                // Language, kind and backend are all in the name, so no grab of the loop
                // overwrites another.
                const QString name = u"synthetic-"_s + language + u'-' + rawValue(kind) + u'-'
                                     + rawValue(backend);
                saveGrab(screen.view.get(), name);
            }
        }
    }

    // The screen shows the rows the rules give, for every kind and backend it is switched to.
    void sourceRows_data()
    {
        // `shown` lists the last part of the row names, without "synthetic.source.". Rows of
        // SourceRowNames that are absent from it must be hidden, so each table row states the
        // complete picture for its combination.
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<bool>("multiturn");
        QTest::addColumn<QStringList>("shown");
        using K = SyntheticKind;
        using B = SyntheticBackend;
        // Multi-turn is stored as true here although the local backend has no such row: a value
        // left over from a provider must not bring the row back.
        QTest::newRow("sft, mlx") << K::sft << B::mlx << true
                                  << QStringList{u"generatorModel"_s, u"includeSystemPrompt"_s};
        QTest::newRow("sft, openrouter") << K::sft << B::openrouter << false
                                         << QStringList{u"generatorProviderSlot"_s,
                                                        u"includeSystemPrompt"_s,
                                                        u"providerRows"_s,
                                                        u"multiturn"_s,
                                                        u"concurrent"_s,
                                                        u"concurrencyNote"_s};
        // Compared with the case above, turning multi-turn on adds multiturnRow and takes
        // `concurrent` away, while the note on concurrency stays.
        QTest::newRow("sft, openrouter, multi-turn")
                << K::sft << B::openrouter << true
                << QStringList{u"generatorProviderSlot"_s, u"includeSystemPrompt"_s,
                               u"providerRows"_s,          u"multiturn"_s,
                               u"multiturnRow"_s,          u"concurrencyNote"_s};
        // DPO uses two models. The base model keeps its local picker even with a provider chosen,
        // and the teacher moves into the provider's slot. The stored multi-turn again brings no
        // row, as it belongs to SFT.
        QTest::newRow("dpo, ollama, multi-turn stored")
                << K::dpo << B::ollama << true
                << QStringList{u"dpoTarget"_s,    u"baseModel"_s,  u"teacherProviderSlot"_s,
                               u"providerRows"_s, u"concurrent"_s, u"concurrencyNote"_s};
        QTest::newRow("dpo, mlx") << K::dpo << B::mlx << false
                                  << QStringList{u"dpoTarget"_s, u"baseModel"_s, u"teacherModel"_s};
    }
    void sourceRows()
    {
        QFETCH(SyntheticKind, kind);
        QFETCH(SyntheticBackend, backend);
        QFETCH(bool, multiturn);
        QFETCH(QStringList, shown);
        SyntheticScreen screen;
        screen.edit([&](SyntheticConfig &c) {
            c.kind = kind;
            c.backend = backend;
            c.multiturn = multiturn;
        });
        for (const QString &name : SourceRowNames) {
            // Keeps what follows the second dot: "synthetic.source.multiturn" gives "multiturn".
            // Comparing two booleans makes the check work both ways, so a row shown without being
            // listed fails just as a listed row that is hidden.
            const QString row = name.section(u'.', 2);
            QVERIFY2(screen.shows(name) == shown.contains(row), qPrintable(row));
        }
        // The text is checked even where the table has the note hidden, so it has to follow the
        // backend at all times and is right at the moment the row appears.
        const QString note = screen.find<QLabel>(u"synthetic.source.concurrencyNote"_s)->text();
        QVERIFY(note.startsWith(u"In-flight API requests for "_s + title(backend) + u'.'));
    }

    // The dataset and model rows are the shared pickers of the kind they name; what is typed in
    // one lands in its own field of the settings and nowhere else, and a loaded value shows.
    void assetRows_data()
    {
        // The kind is part of the table because a picker has to be on the screen to be typed into:
        // the generator's row belongs to SFT, and those of the base and teacher models to DPO.
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<HFCachedAsset::Kind>("assetKind");
        QTest::addColumn<QString>("placeholder");
        using A = HFCachedAsset::Kind;
        QTest::newRow("dataset") << SyntheticKind::sft << u"dataset"_s << A::dataset
                                 << u"Prompt dataset"_s;
        QTest::newRow("generator")
                << SyntheticKind::sft << u"generatorModel"_s << A::model << u"Generator model"_s;
        QTest::newRow("base") << SyntheticKind::dpo << u"baseModel"_s << A::model
                              << u"Base model"_s;
        QTest::newRow("teacher") << SyntheticKind::dpo << u"teacherModel"_s << A::model
                                 << u"Teacher model"_s;
    }
    void assetRows()
    {
        QFETCH(SyntheticKind, kind);
        QFETCH(QString, row);
        QFETCH(HFCachedAsset::Kind, assetKind);
        QFETCH(QString, placeholder);
        SyntheticScreen screen;
        screen.edit([&](SyntheticConfig &c) { c.kind = kind; });
        auto *picker = screen.find<HFAssetPicker>(u"synthetic.source."_s + row);
        QVERIFY(picker);
        QVERIFY(screen.shows(picker->objectName()));
        QCOMPARE(picker->kind(), assetKind);
        auto *field = picker->findChild<QLineEdit *>(u"picker.field"_s);
        QCOMPARE(field->placeholderText(), placeholder);
        QVERIFY(!picker->findChild<QWidget *>(u"picker.footer"_s));

        // Taken before anything is typed, after the change of kind. With the one expected field
        // replaced, comparing the whole configuration proves that the typing reached no other
        // field.
        SyntheticConfig expected = screen.settings().synthetic();
        field->clear();
        QTest::keyClicks(field, u"org/typed"_s);
        // Maps the row to the field it must write. The same pointer to member serves both
        // directions: the value expected after typing, and the value set from outside that the
        // picker has to show.
        const auto member = row == u"dataset"_s          ? &SyntheticConfig::datasetPath
                            : row == u"generatorModel"_s ? &SyntheticConfig::model
                            : row == u"baseModel"_s      ? &SyntheticConfig::baseModel
                                                         : &SyntheticConfig::teacherModel;
        expected.*member = u"org/typed"_s;
        QCOMPARE(screen.settings().synthetic(), expected);
        screen.edit([&](SyntheticConfig &c) { c.*member = u"/data/loaded"_s; });
        QCOMPARE(picker->text(), u"/data/loaded"_s);
    }

    // The System Prompt section edits the prompt only; a saved prompt loads into the settings, and
    // a prompt loaded with an earlier run shows in the editor.
    void systemPromptSection()
    {
        SyntheticScreen screen;
        // Gives the catalog one saved prompt, so that the pick menu below has something to load.
        screen.store->modelCatalog()->addCustomSystemPrompt(u"You are terse."_s);
        auto *section = screen.find<QWidget>(u"synthetic.systemPrompt"_s);
        QVERIFY(section && screen.shows(section->objectName()));
        auto *picker = section->findChild<SystemPromptPicker *>();
        auto *editor = picker->findChild<QPlainTextEdit *>(u"prompt.editor"_s);
        QCOMPARE(editor->placeholderText(), u"System prompt text or file"_s);
        QCOMPARE(section->findChild<SectionTitle *>()->text(), u"System Prompt"_s);

        SyntheticConfig expected = screen.settings().synthetic();
        // The editor starts empty, since the default configuration has no prompt; otherwise the
        // keys would be added to an earlier text and the setting would not equal the typed
        // sentence.
        QTest::keyClicks(editor, u"Answer briefly."_s);
        expected.systemPrompt = u"Answer briefly."_s;
        QCOMPARE(screen.settings().synthetic(), expected);

        // Stands in for opening the menu, which would put a popup on the display. The action is
        // looked up after the signal because the menu's entries are made ready when it is about to
        // show.
        emit picker->pickMenu()->aboutToShow();
        QAction *load = picker->pickMenu()->findChild<QAction *>(u"prompt.load"_s);
        QVERIFY(load);
        load->trigger();
        // The loaded prompt replaces what was typed and is not added to it, and both the setting
        // and the editor have to agree on that.
        expected.systemPrompt = u"You are terse."_s;
        QCOMPARE(screen.settings().synthetic(), expected);
        QCOMPARE(editor->toPlainText(), u"You are terse."_s);

        screen.edit([](SyntheticConfig &c) { c.systemPrompt = u"From the earlier run."_s; });
        QCOMPARE(editor->toPlainText(), u"From the earlier run."_s);
    }

    void kindChangeBringsItsDatasetOnce()
    {
        SyntheticScreen screen;
        // Showing the screen changed nothing.
        QCOMPARE(screen.settings().synthetic(), SyntheticConfig());
        // The spy starts after the screen has been built and shown, so what it counts comes from
        // the click alone.
        QSignalSpy changes(&screen.settings(), &JobSettings::syntheticChanged);
        // The segments are named by their position, and segment 1 is DPO.
        auto *dpo = screen.find<QWidget>(u"synthetic.kind"_s)
                            ->findChild<QPushButton *>(u"segment.1"_s);
        QTest::mouseClick(dpo, Qt::LeftButton);
        QCOMPARE(screen.settings().synthetic().kind, SyntheticKind::dpo);
        QCOMPARE(screen.settings().synthetic().datasetPath, defaultDataset(SyntheticKind::dpo));
        // The kind, then its defaults: two edits, not a loop.
        QCOMPARE(changes.size(), 2);
        // No name is given, so the child is found by its type alone.
        QCOMPARE(screen.find<HeaderView>({})->subtitle(), u"DPO generator"_s);
    }

    void backendMenuBringsItsBaseURL()
    {
        SyntheticScreen screen;
        auto *backend = screen.find<QComboBox>(u"synthetic.source.backend"_s);
        // Moving the index from code does not emit activated(), the signal that stands for a
        // user's choice, so the test emits it. The later choices emit it alone, as the screen
        // works from the signal's argument.
        backend->setCurrentIndex(int(SyntheticBackend::openai));
        emit backend->activated(int(SyntheticBackend::openai));
        QCOMPARE(screen.settings().synthetic().baseURL, defaultBaseURL(SyntheticBackend::openai));
        emit backend->activated(int(SyntheticBackend::lmstudio));
        QCOMPARE(screen.settings().synthetic().baseURL, u"http://localhost:1234/v1"_s);
        // This address is no backend's default, so it counts as the user's own. The step before
        // shows the other case: the address was still the default for OpenAI, and choosing LM
        // Studio replaced it.
        screen.edit([](SyntheticConfig &c) { c.baseURL = u"http://gpu-box:9000/v1"_s; });
        emit backend->activated(int(SyntheticBackend::ollama));
        QCOMPARE(screen.settings().synthetic().baseURL, u"http://gpu-box:9000/v1"_s);
    }

    // While a run is chosen to continue, its kind and backend cannot be changed on the screen.
    void continuationLocksKindAndBackend()
    {
        SyntheticScreen screen(QSize(700, 1200));
        auto *kind = screen.find<QWidget>(u"synthetic.kind"_s);
        auto *backend = screen.find<QComboBox>(u"synthetic.source.backend"_s);
        QVERIFY(kind->isEnabled() && backend->isEnabled());
        QVERIFY(!screen.shows(u"synthetic.kindLockNote"_s));
        // The lock depends on this folder being set and on nothing else; no run is loaded, so the
        // kind and backend keep their defaults while they are locked.
        screen.edit([](SyntheticConfig &c) {
            c.resumeOutputDir = u"/home/me/.tessarine/runs/sft-run/generated-data"_s;
        });
        QVERIFY(!kind->isEnabled());
        QVERIFY(!backend->isEnabled());
        QVERIFY(screen.shows(u"synthetic.kindLockNote"_s));
        QCOMPARE(screen.find<WrappedLabel>(u"synthetic.kindLockNote"_s)->text(),
                 u"A continued run keeps the dataset type and backend it was made with. Choose "
                 "\"Start fresh\" under \"Continue run\" to change them."_s);
        // The segment is disabled through its parent, so the click must have no effect and the
        // kind remains SFT, the default it had from the start.
        QTest::mouseClick(kind->findChild<QPushButton *>(u"segment.1"_s), Qt::LeftButton);
        QCOMPARE(screen.settings().synthetic().kind, SyntheticKind::sft);
        for (const QSize size : {QSize(900, 600), QSize(720, 900), QSize(1400, 900)}) {
            screen.view->resize(size);
            screen.find<QScrollArea>(u"synthetic.scroll"_s)->ensureWidgetVisible(backend, 0, 40);
            grabColumn(screen.view.get(),
                       u"synthetic-continuing-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        screen.edit([](SyntheticConfig &c) { c.resumeOutputDir.clear(); });
        QVERIFY(kind->isEnabled() && backend->isEnabled());
        QVERIFY(!screen.shows(u"synthetic.kindLockNote"_s));
    }

    // "Start fresh" under "Continue run" gives the form back as it was before the run was
    // chosen: its dataset type, backend, model, Samples and folder name, not only its prompt.
    void startFreshGivesTheFormBack()
    {
        SyntheticScreen screen(QSize(720, 900));
        SyntheticConfig earlier;
        // The run differs from the form below in kind, backend, address and Samples, so a field
        // that "Start fresh" failed to give back would be noticed.
        earlier.kind = SyntheticKind::dpo;
        earlier.backend = SyntheticBackend::openai;
        earlier.baseURL = defaultBaseURL(SyntheticBackend::openai);
        earlier.teacherModel = u"org/teacher"_s;
        earlier.numSamples = 900;
        const QString run = screen.fixture.root() + u"/runs/earlier"_s;
        QVERIFY(QDir().mkpath(run + u"/generated-data"_s));
        QVERIFY(writeFile(run + u"/synthetic_spec.json"_s, *earlier.runSpecData()));
        screen.edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            c.baseURL = u"http://localhost:1234/v1"_s;
            c.model = u"me/own"_s;
            c.numSamples = 50;
            c.runFolderName = u"my-run"_s;
        });
        // The form as the user left it. It is taken before the run is chosen, and the last part of
        // the test compares every field with it.
        const SyntheticConfig form = screen.settings().synthetic();
        screen.find<QToolButton>(u"synthetic.output.refresh"_s)->click();
        auto *resume = screen.find<QComboBox>(u"synthetic.output.resume"_s);
        QTRY_COMPARE(resume->count(), 2);
        auto *kind = screen.find<SegmentedControl>(u"synthetic.kind"_s);
        auto *backend = screen.find<QComboBox>(u"synthetic.source.backend"_s);
        auto *samples = screen.find<NumberField>(u"synthetic.sampling.samples"_s);
        auto *folderName = screen.find<QLineEdit>(u"synthetic.output.runFolderName"_s);

        // The index and the signal together make up a user's choice: the first changes what the
        // menu displays, the second has the screen load the run.
        resume->setCurrentIndex(1);
        emit resume->activated(1);
        QCOMPARE(kind->currentIndex(), int(SyntheticKind::dpo));
        QCOMPARE(backend->currentIndex(), int(SyntheticBackend::openai));
        QCOMPARE(samples->entry()->text(), u"900"_s);
        // The form's own folder name is gone while the run is continued. It has to come back from
        // what was remembered, since it can no longer be read from the field.
        QCOMPARE(folderName->text(), QString());

        resume->setCurrentIndex(0);
        emit resume->activated(0);
        // Equality with the whole form also means that resumeOutputDir is empty again, which is
        // what unlocks the kind checked below.
        QCOMPARE(screen.settings().synthetic(), form);
        QCOMPARE(kind->currentIndex(), int(SyntheticKind::sft));
        QVERIFY(kind->isEnabled());
        QCOMPARE(backend->currentIndex(), int(SyntheticBackend::custom));
        QCOMPARE(samples->entry()->text(), u"50"_s);
        QCOMPARE(folderName->text(), u"my-run"_s);
        grabColumn(screen.view.get(), u"synthetic-start-fresh"_s);
    }

    // The closed "Continue run" menu ends a run's entry too long for it with "…".
    void closedContinueMenuElidesItsEntry()
    {
        // The narrow window and the long folder name together make the entry wider than the closed
        // menu. In a wide window there would be nothing to shorten.
        SyntheticScreen screen(QSize(560, 700));
        SyntheticConfig earlier;
        earlier.backend = SyntheticBackend::openai;
        const QString run = screen.fixture.root()
                            + u"/runs/synthetic-sft-a-rather-long-dataset-name-from-a-hub-"
                              "organisation-with-a-long-name-too-20250101-101010"_s;
        QVERIFY(QDir().mkpath(run + u"/generated-data"_s));
        QVERIFY(writeFile(run + u"/synthetic_spec.json"_s, *earlier.runSpecData()));
        screen.find<QToolButton>(u"synthetic.output.refresh"_s)->click();
        auto *resume = screen.find<ElidedComboBox>(u"synthetic.output.resume"_s);
        QVERIFY(resume);
        QTRY_COMPARE(resume->count(), 2);
        QCOMPARE(resume->shownText(), u"Start fresh"_s);
        resume->setCurrentIndex(1);
        emit resume->activated(1);
        const QString shown = resume->shownText();
        // The mark at the end and a shorter text show that the entry was cut. Without its last
        // character the shown text must be the beginning of the entry, so nothing was dropped from
        // the middle.
        QVERIFY2(shown.endsWith(u'\u2026') && shown.size() < resume->currentText().size(),
                 qPrintable(shown));
        QVERIFY(resume->currentText().startsWith(shown.chopped(1)));
        QVERIFY(resume->fontMetrics().horizontalAdvance(shown) < resume->width());
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        scroll->ensureWidgetVisible(resume, 0, 80);
        // Scrolling and the new entry leave events in the queue; they are delivered first so that
        // the grab shows the finished state.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        saveGrab(screen.view.get(), u"synthetic-continue-menu-elided"_s);
    }

    // The red line under Samples comes and goes below the row of Samples, Batch and Seed: the
    // row being typed in stays where it is, wherever the pointer rests.
    void problemLineLeavesTheRowInPlace()
    {
        SyntheticScreen screen(QSize(720, 600));
        auto *samples = screen.find<NumberField>(u"synthetic.sampling.samples"_s);
        auto *batch = screen.find<NumberField>(u"synthetic.sampling.batch"_s);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        scroll->ensureWidgetVisible(samples, 0, 200);
        // Positions are about to be recorded, so layout work left from building and scrolling is
        // done now. Otherwise it could move the rows later and look like the effect of the problem
        // line.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Measured from the view and not from the scrolled column, so the row counts as moved both
        // when the layout shifts it and when the page scrolls under it.
        const auto where = [&](QWidget *widget) {
            return widget->mapTo(screen.view.get(), QPoint());
        };
        // The pointer rests on a row below, as it does while one types.
        auto *below = screen.find(u"synthetic.sampling.useGenerationSettings"_s);
        QCursor::setPos(below->mapToGlobal(below->rect().center()));
        const QPoint samplesAt = where(samples);
        const QPoint batchAt = where(batch);
        const QSize samplesSize = samples->size();
        samples->entry()->setFocus();
        // With the old number selected, typing replaces it, so the value becomes 0. That is below
        // the least allowed value of 1 and brings the problem line out.
        samples->entry()->selectAll();
        QTest::keyClicks(samples->entry(), u"0"_s);
        QVERIFY(screen.shows(u"synthetic.sampling.problem"_s));
        // A layout that changes its size can ask its parent for a new layout in turn. Several
        // passes let the change climb through the nested layouts before the positions are
        // compared.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        saveGrab(screen.view.get(), u"synthetic-samples-problem"_s);
        QCOMPARE(where(samples), samplesAt);
        QCOMPARE(where(batch), batchAt);
        QCOMPARE(samples->size(), samplesSize);
    }

    // Choosing a run to continue brings a provider's rows into Source, above the Output section:
    // what the pointer is over stays where it was.
    void rowsAboveThePointerLeaveItInPlace()
    {
        SyntheticScreen screen(QSize(720, 600));
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        SyntheticConfig earlier;
        earlier.backend = SyntheticBackend::openai;
        earlier.baseURL = defaultBaseURL(SyntheticBackend::openai);
        const QString run = screen.fixture.root() + u"/runs/r1"_s;
        QVERIFY(QDir().mkpath(run + u"/generated-data"_s));
        QFile spec(run + u"/synthetic_spec.json"_s);
        QVERIFY(spec.open(QIODevice::WriteOnly) && spec.write(*earlier.runSpecData()) > 0);
        // The file is closed before the history reads it, since what was written may still sit in
        // the file's buffer until then.
        spec.close();

        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        auto *pill = screen.find<QWidget>(u"synthetic.output.folderPill"_s);
        scroll->ensureWidgetVisible(pill, 0, 200);
        // The height at which the pill is seen, which is its place in the column less the scrolled
        // distance. If 100 pixels of rows appear above it, this stays the same only when the page
        // scrolls down by 100 as well.
        const auto shownAt = [&] { return pill->mapTo(scroll->viewport(), QPoint()).y(); };
        const int before = shownAt();
        // The pointer is placed after the scrolling and before the load, as the widget under it is
        // what the screen has to hold still.
        QCursor::setPos(pill->mapToGlobal(pill->rect().center()));
        // The rows must be hidden first, or loading the run would add nothing above the pill and
        // the comparison at the end would be empty.
        QVERIFY(!screen.shows(u"synthetic.source.providerRows"_s));

        screen.store->runHistory()->loadSyntheticConfig(run + u"/generated-data"_s);
        QCOMPARE(screen.settings().synthetic().backend, SyntheticBackend::openai);
        QVERIFY(screen.shows(u"synthetic.source.providerRows"_s));
        // Read directly after the load, without waiting: the correction must be complete by then,
        // with no jump left for a later turn of the event loop.
        QCOMPARE(shownAt(), before);
    }

    void actionButtonFaces()
    {
        SyntheticScreen screen;
        auto *action = screen.find<QPushButton>(u"synthetic.action"_s);
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        // A folder of nothing but white space counts as no run, so the button keeps offering a new
        // dataset.
        screen.edit([](SyntheticConfig &c) { c.resumeOutputDir = u" \n"_s; });
        QCOMPARE(action->text(), u"Generate Synthetic Dataset"_s);
        screen.edit([](SyntheticConfig &c) { c.resumeOutputDir = u"/runs/a/generated-data"_s; });
        QCOMPARE(action->text(), u"Continue Synthetic Dataset"_s);
        QVERIFY(action->isEnabled());
    }

    // Settings no generation can work with are marked where they are, and Generate is refused
    // with a line that names them: nothing starts, no run folder is made.
    void unworkableSettingsAreMarkedAndRefused()
    {
        SyntheticScreen screen(QSize(720, 2300));
        // Gives the text of a problem line that is shown and an empty string for one that is
        // hidden, so a text left in a hidden label counts as no problem.
        const auto problemShown = [&](const QString &name) {
            return screen.shows(name) ? screen.find<QLabel>(name)->text() : QString();
        };
        auto *samples = screen.find<NumberField>(u"synthetic.sampling.samples"_s);
        QCOMPARE(problemShown(u"synthetic.source.datasetPathProblem"_s), QString());
        QCOMPARE(problemShown(u"synthetic.source.modelProblem"_s), QString());
        QCOMPARE(samples->problem(), QString());

        screen.edit([](SyntheticConfig &c) {
            c.datasetPath.clear();
            // White space alone counts as an empty model, just as an empty string does.
            c.model = u"  "_s;
            c.numSamples = 0;
        });
        QVERIFY(problemShown(u"synthetic.source.datasetPathProblem"_s)
                        .startsWith(u"Prompt dataset is empty: "_s));
        QVERIFY(problemShown(u"synthetic.source.modelProblem"_s)
                        .startsWith(u"Generator model is empty: "_s));
        QCOMPARE(samples->problem(), u"Samples must be 1 or more; it is 0."_s);
        QCOMPARE(problemShown(u"synthetic.sampling.problem"_s), samples->problem());
        grabColumn(screen.view.get(), u"synthetic-refused"_s);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            screen.view->resize(size);
            QApplication::processEvents();
            scroll->ensureWidgetVisible(screen.find(u"synthetic.source.modelProblem"_s));
            grabColumn(screen.view.get(),
                       u"synthetic-refused-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        // Back to the first size, after the grabs in the smaller windows.
        screen.view->resize(720, 2300);

        screen.find<QPushButton>(u"synthetic.action"_s)->click();
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        // Refused at once, before the keyring is asked for the key and the token.
        QVERIFY(!screen.store->jobs()->isStarting(JobKind::synthetic));
        // Read without waiting, since the refusal is written while click() is still running.
        const QString line = runner->logLines().last();
        QVERIFY2(line.startsWith(u"[Tessarine] Could not start synthetic job: Prompt dataset is "
                                 "empty: "_s),
                 qPrintable(line));
        // One line carries the problems together: the dataset, then the model, then Samples. The
        // leading blanks in the wanted texts are what separates one sentence from the next.
        QVERIFY(line.contains(u" Generator model is empty: "_s));
        QVERIFY(line.endsWith(u" Samples must be 1 or more; it is 0."_s));
        // The console's only line: no line of the keyring, which was not asked.
        QTRY_VERIFY(screen.find<ElidedLabel>(u"synthetic.console.line0"_s)->fullText() == line);
        QCOMPARE(runner->logLines().size(), 1);
        QVERIFY(screen.store->jobs()->runs().isEmpty());
        QVERIFY(!runner->isRunning());
        // QDir lists nothing for a folder that does not exist, so this holds whether or not "runs"
        // itself was made.
        QVERIFY(QDir(screen.fixture.root() + u"/runs"_s)
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                        .isEmpty());

        // DPO on a provider: the teacher is written by the provider, the base model locally.
        screen.edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.backend = SyntheticBackend::ollama;
            c.datasetPath = u"prompts.jsonl"_s;
            c.teacherModel.clear();
            c.maxConcurrent = 0;
            // Far above the limit of 10,000,000 and beyond 32 bits, so the number must go from the
            // setting to the message without being cut.
            c.numSamples = 99999999999999;
        });
        QCOMPARE(problemShown(u"synthetic.source.datasetPathProblem"_s), QString());
        // The generator's model is still the white space set earlier. DPO does not use it, so it
        // is no longer marked: a problem is reported only for a field the chosen kind works with.
        QCOMPARE(problemShown(u"synthetic.source.modelProblem"_s), QString());
        QCOMPARE(problemShown(u"synthetic.source.teacherModelProblem"_s),
                 u"Teacher model is empty: type the id of a model that Ollama serves, or pick "
                 "one from its list."_s);
        QCOMPARE(screen.find<NumberField>(u"synthetic.source.concurrent"_s)->problem(),
                 u"Concurrent must be 1 or more; it is 0."_s);
        QCOMPARE(samples->problem(),
                 u"Samples must be at most 10,000,000; it is 99,999,999,999,999."_s);
        grabColumn(screen.view.get(), u"synthetic-refused-dpo"_s);

        // Mends the three fields at fault. Each problem has to go with its own field, the line
        // under the sampling row included.
        screen.edit([](SyntheticConfig &c) {
            c.teacherModel = u"llama3"_s;
            c.maxConcurrent = 4;
            c.numSamples = 100;
        });
        QCOMPARE(problemShown(u"synthetic.source.teacherModelProblem"_s), QString());
        QCOMPARE(samples->problem(), QString());
        QCOMPARE(problemShown(u"synthetic.sampling.problem"_s), QString());
        QCOMPARE(screen.find<NumberField>(u"synthetic.source.concurrent"_s)->problem(), QString());
    }

    // A custom server has no address to fall back on: an empty Base URL is marked under the
    // field and Generate is refused with the same line, before any folder is made.
    void customServerNeedsItsBaseURL()
    {
        SyntheticScreen screen(QSize(720, 2300));
        const QString problem = u"Base URL is empty: type the address of the server's "
                                "OpenAI-compatible interface, such as http://localhost:8000/v1."_s;
        auto *backend = screen.find<QComboBox>(u"synthetic.source.backend"_s);
        backend->setCurrentIndex(int(SyntheticBackend::custom));
        emit backend->activated(int(SyntheticBackend::custom));
        // With a model given and the default dataset kept, the address is the one thing missing.
        // The refusal is compared as a whole line below, so a second problem would make it differ.
        screen.edit([](SyntheticConfig &c) { c.model = u"served-model"_s; });
        QCOMPARE(screen.settings().synthetic().baseURL, QString());
        QVERIFY(screen.shows(u"synthetic.source.baseURLProblem"_s));
        auto *line = screen.find<QLabel>(u"synthetic.source.baseURLProblem"_s);
        QCOMPARE(line->text(), problem);
        // Right under the field it is about.
        auto *field = screen.find<QLineEdit>(u"synthetic.source.baseURL"_s);
        // The second point is the first position below the field, and the 1 taken off lets the
        // line start exactly there. With the field at 100 and 30 tall, a line at 130 passes, as
        // 130 is more than 129, and one at 129 does not.
        QVERIFY(line->mapTo(screen.view.get(), QPoint()).y()
                > field->mapTo(screen.view.get(), QPoint(0, field->height())).y() - 1);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            screen.view->resize(size);
            QApplication::processEvents();
            scroll->ensureWidgetVisible(line);
            grabColumn(screen.view.get(),
                       u"synthetic-no-base-url-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        screen.view->resize(720, 2300);

        screen.find<QPushButton>(u"synthetic.action"_s)->click();
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        // The refusal follows the line that says the keys are being read.
        QTRY_COMPARE(runner->logLines().value(runner->logLines().size() - 1),
                     u"[Tessarine] Could not start synthetic job: "_s + problem);
        QVERIFY(screen.store->jobs()->runs().isEmpty());
        // Either the output root was never made or it is empty; both mean that the refusal came
        // before a run folder.
        QVERIFY(!QDir(screen.fixture.root() + u"/runs"_s).exists()
                || QDir(screen.fixture.root() + u"/runs"_s)
                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                           .isEmpty());

        // The field is empty at this point, so the typed keys make up the whole address. The mark
        // has to go as the setting fills, without another press of Generate.
        QTest::keyClicks(field, u"http://gpu-box:8000/v1"_s);
        QCOMPARE(screen.settings().synthetic().baseURL, u"http://gpu-box:8000/v1"_s);
        QVERIFY(!screen.shows(u"synthetic.source.baseURLProblem"_s));
    }

    void consoleShowsTheLastFourLines()
    {
        SyntheticScreen screen;
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        QVERIFY(screen.shows(u"synthetic.console.ready"_s));
        QVERIFY(!screen.find(u"synthetic.console.clear"_s)->isEnabled());
        QCOMPARE(screen.find<ElidedLabel>(u"synthetic.console.command"_s)->fullText(), u"Ready"_s);
        // Ten lines, numbered 0 to 9, go to a console that shows four.
        for (int i = 0; i < 10; ++i)
            runner->appendSystemLine(u"line "_s + QString::number(i));
        // New lines reach the console in a later turn of the event loop. Once the ready text has
        // gone, the lines below can be read without waiting.
        QTRY_VERIFY(!screen.shows(u"synthetic.console.ready"_s));
        QVERIFY(screen.find(u"synthetic.console.clear"_s)->isEnabled());
        for (int i = 0; i < 4; ++i) {
            auto *line = screen.find<ElidedLabel>(u"synthetic.console.line"_s + QString::number(i));
            QVERIFY(line->fullText().endsWith(u"line "_s + QString::number(6 + i)));
            // The application's own lines are dimmed.
            QCOMPARE(line->palette().color(QPalette::WindowText),
                     Theme::color(Theme::Color::secondary));
        }
    }

    // The progress bar's glide is a decorative motion: the animations switch has it, from the
    // start and as it changes.
    void progressGlideFollowsTheAnimationsSwitch()
    {
        SyntheticScreen screen;
        auto *progress = screen.view->findChild<RunProgressBar *>();
        QVERIFY(progress);
        QVERIFY(progress->isAnimated());
        screen.store->preferences()->setDecorativeAnimationsEnabled(false);
        QVERIFY(!progress->isAnimated());
        screen.store->preferences()->setDecorativeAnimationsEnabled(true);
        QVERIFY(progress->isAnimated());

        screen.store->preferences()->setDecorativeAnimationsEnabled(false);
        // A second view on the same store, built while the switch is off, shows that the starting
        // value is read and not just later changes. It refers to objects of the store, so it must
        // go before `screen`; being declared after it, it is destroyed first.
        SyntheticDataView later(screen.parts());
        auto *laterProgress = later.findChild<RunProgressBar *>();
        QVERIFY(laterProgress);
        QVERIFY(!laterProgress->isAnimated());
    }

    // A console line too long for the card shows its middle as "…"; copied, whole or in part,
    // it gives the line's own letters, never the shortened form.
    void copiedConsoleLineIsTheWholeLine()
    {
        SyntheticScreen screen(QSize(720, 900));
        PythonJobRunner *runner = screen.store->jobs()->syntheticRunner();
        QString middle;
        // Forty words from "word0 " to "word39 " come to 270 letters, far more than fit the width
        // of the card.
        for (int i = 0; i < 40; ++i)
            middle += u"word"_s + QString::number(i) + u' ';
        runner->appendSystemLine(u"START "_s + middle + u"END"_s);
        auto *line = screen.find<ElidedLabel>(u"synthetic.console.line0"_s);
        QTRY_VERIFY(line->isVisible());
        const QString whole = line->fullText();
        QVERIFY2(line->text().contains(u'\u2026'), qPrintable(line->text()));
        QVERIFY(line->text() != whole);

        line->setFocus(Qt::MouseFocusReason);
        // The selection counts in the letters shown, the mark being one of them, and yet the copy
        // has to be the full line.
        line->setSelection(0, int(line->text().size()));
        QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), whole);

        // From a few letters before the mark to a few after: the letters the mark stands for
        // come with them.
        const int mark = int(line->text().indexOf(u'\u2026'));
        // How many shown letters follow the mark. They are the last letters of the full line as
        // well, so this number finds the same place when counted from its end.
        const int after = int(line->text().size()) - mark - 1;
        // Three letters, the mark and three more: 3 + 1 + 3 = 7.
        line->setSelection(mark - 3, 7);
        QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.startsWith(line->text().mid(mark - 3, 3))
                         && copied.endsWith(line->text().mid(mark + 1, 3)),
                 qPrintable(copied));
        // Before the mark the positions in both texts agree; after it they agree from the end. For
        // the alphabet shown as "abcdef…uvwxyz", mark is 6 and after is 6: from 3, 26 - 6 - 3 + 3
        // = 20 letters, which is "d" to "w".
        QCOMPARE(copied, whole.mid(mark - 3, whole.size() - after - (mark - 3) + 3));
        // A part without the mark is that part.
        line->setSelection(0, 5);
        QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), whole.left(5));
    }

    void samplingRows()
    {
        SyntheticScreen screen;
        // With the default settings neither the generation fields nor the note is shown; the note
        // needs a provider such as Ollama.
        QVERIFY(!screen.shows(u"synthetic.sampling.generationRows"_s));
        QVERIFY(!screen.shows(u"synthetic.sampling.omittedNote"_s));
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::ollama; });
        QVERIFY(screen.shows(u"synthetic.sampling.omittedNote"_s));
        QVERIFY(screen.find<QLabel>(u"synthetic.sampling.batchExplainer"_s)
                        ->text()
                        .startsWith(u"Batch is ignored for Ollama"_s));
        // The note and the generation fields take turns: switching the settings on brings the
        // fields in and removes the note about their being left out.
        screen.edit([](SyntheticConfig &c) { c.useGenerationSettings = true; });
        QVERIFY(screen.shows(u"synthetic.sampling.generationRows"_s));
        QVERIFY(!screen.shows(u"synthetic.sampling.omittedNote"_s));
    }

    // Rows hidden by a change of kind or backend leave no room behind, from the first turn of
    // the event loop on: every shown row of the Source card is as tall as it asks to be, and so is
    // the card. The change comes from the Kind picker, the Backend menu, or a loaded run.
    void sourceCardClosesOverHiddenRows_data()
    {
        QTest::addColumn<bool>("pickKind");
        QTest::addColumn<bool>("pickMlx");
        QTest::addColumn<bool>("loadRun");
        QTest::addColumn<int>("rows");
        // DPO's base and teacher rows each come with their caption.
        QTest::newRow("kind picker") << true << false << false << 10;
        // This case and the loaded run end in the same state, DPO on the local model, and so both
        // count 9 rows. They differ in getting there by two changes or by one.
        QTest::newRow("kind picker, then the backend menu") << true << true << false << 9;
        QTest::newRow("a loaded run") << false << false << true << 9;
    }
    void sourceCardClosesOverHiddenRows()
    {
        QFETCH(bool, pickKind);
        QFETCH(bool, pickMlx);
        QFETCH(bool, loadRun);
        QFETCH(int, rows);
        SyntheticScreen screen(QSize(700, 2300));
        // Starts from SFT on a provider with multi-turn, so that there are provider rows to hide.
        screen.edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::openrouter;
            c.multiturn = true;
        });
        // The first state has to be laid out before the change. If the rows had never taken up
        // room, there would be none left behind to find.
        QCoreApplication::processEvents();
        if (pickKind) {
            screen.find<QWidget>(u"synthetic.kind"_s)
                    ->findChild<QPushButton *>(u"segment.1"_s)
                    ->click();
        }
        if (pickMlx) {
            QCoreApplication::processEvents();
            emit screen.find<QComboBox>(u"synthetic.source.backend"_s)
                    ->activated(int(SyntheticBackend::mlx));
        }
        if (loadRun) {
            screen.edit([](SyntheticConfig &c) {
                c.kind = SyntheticKind::dpo;
                c.backend = SyntheticBackend::mlx;
            });
        }
        // A single pass of the event loop, with no waiting, so that a gap which closes a moment
        // later still fails.
        QCoreApplication::processEvents();
        auto *card = screen.find<FormBlock>(u"synthetic.source"_s);
        const QVBoxLayout *column = card->contentLayout();
        int shown = 0;
        for (int i = 0; i < column->count(); ++i) {
            QLayoutItem *item = column->itemAt(i);
            // A layout item is empty when its widget is hidden, so the hidden rows are neither
            // measured nor counted.
            if (item->isEmpty())
                continue;
            ++shown;
            const QRect row = item->geometry();
            // Rows with wrapped text have a height that depends on their width, and their size
            // hint alone would not give it.
            const int wanted = item->hasHeightForWidth() ? item->heightForWidth(row.width())
                                                         : item->sizeHint().height();
            QVERIFY2(row.height() <= wanted, qPrintable(u"row %1 is %2 tall, asks for %3"_s.arg(i)
                                                                .arg(row.height())
                                                                .arg(wanted)));
        }
        QCOMPARE(shown, rows);
        // The rows could each be right while the card keeps its earlier height, so the card is
        // measured by itself, and exactly.
        QCOMPARE(card->height(), card->heightForWidth(card->width()));
    }

    // "Run on" stands with the local-model backend only, for a new generation; what it chooses
    // is the generation's machine, not training's.
    void runOnWithTheLocalModel()
    {
        SyntheticScreen screen(QSize(720, 900));
        Machines &machines = *screen.store->machines();
        // The machine is added after the screen was built, so the menu has to follow the list of
        // machines. Its id is kept for comparing, as the menu displays only the name.
        const QString id = machines.add(u"gpu-box"_s)->id;
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::mlx; });
        auto *runOn = screen.find<QComboBox>(u"synthetic.runOn"_s);
        QVERIFY(runOn);
        QVERIFY(screen.shows(u"synthetic.runOn"_s));
        // The added machine comes second, after the entry that is there without it.
        QCOMPARE(runOn->count(), 2);
        QCOMPARE(runOn->itemText(1), u"gpu-box"_s);
        runOn->setCurrentIndex(1);
        emit runOn->activated(1);
        QCOMPARE(machines.syntheticMachine(), id);
        QCOMPARE(machines.trainingMachine(), QString());
        for (const QSize size : {QSize(900, 600), QSize(1180, 760)}) {
            screen.view->resize(size);
            grabColumn(screen.view.get(),
                       u"synthetic-run-on-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::openrouter; });
        QVERIFY(!screen.shows(u"synthetic.runOn"_s));
        // Back on the local model, so that the folder of a continued run is the one reason left
        // for hiding the menu.
        screen.edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::mlx;
            c.resumeOutputDir = u"/home/me/.tessarine/runs/earlier/generated-data"_s;
        });
        QVERIFY(!screen.shows(u"synthetic.runOn"_s));
    }

    // The screen for a person to look at: SFT on a provider, DPO on the local model.
    void grabs()
    {
        SyntheticScreen screen(QSize(700, 2300));
        screen.edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::openrouter;
            c.multiturn = true;
        });
        grabColumn(screen.view.get(), u"synthetic-sft"_s);
        screen.edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.backend = SyntheticBackend::mlx;
            c.useGenerationSettings = true;
            c.resumeOutputDir = u"/home/me/.tessarine/runs/synthetic-dpo-run/generated-data"_s;
        });
        grabColumn(screen.view.get(), u"synthetic-dpo"_s);
        // At the narrowest width the screen allows, with a provider: nothing may be cut.
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::lmstudio; });
        // The width is set after the provider's rows have come in, as these are part of what has
        // to fit at the least width.
        screen.view->resize(screen.view->minimumWidth(), 2000);
        grabColumn(screen.view.get(), u"synthetic-dpo-narrow"_s);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        // If the column's least width were greater than the viewport, its right edge would be cut
        // off or need sideways scrolling.
        QVERIFY(scroll->widget()->minimumSizeHint().width() <= scroll->viewport()->width());
        QVERIFY(screen.view->minimumWidth() >= 360 + 32);
    }
};

// Makes a main() with a QApplication, which widgets need, and runs the slots of the class. The
// class is declared in a source file, so the code moc generates for its Q_OBJECT has to be
// included here, after the declaration.
QTEST_MAIN(TestSyntheticDataView)
#include "tst_syntheticdataview.moc"
