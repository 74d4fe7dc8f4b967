// The Train screen on a store of temporary folders, driven as a user drives it, with the
// repository's stand-in trainer as the job.
#include "controls/fittedlabel.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/numberfield.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"
#include "model/learningrateschedulekind.h"
#include "model/trainingformlabels.h"
#include "monitoring/liverunpanel.h"
#include "pickers/hfassetpicker.h"
#include "pickers/hfassetsheets.h"
#include "runs/state/comparisontable.h"
#include "store/modelcatalog.h"
#include "store/storefixture.h"
#include "support/eventloop.h"
#include "support/grabs.h"
#include "support/translatedscreen.h"
#include "support/wheelform.h"
#include "training/boundsection.h"
#include "training/preferencesections.h"
#include "training/trainingview.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// The screen on a store whose jobs run the stand-in trainer into a temporary output folder.
struct Screen
{
    explicit Screen(double pace = 0.05)
    {
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, QString::number(pace));
        store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        // Rows come and go at once unless a test turns the animations on.
        store->preferences()->setDecorativeAnimationsEnabled(false);
        view = std::make_unique<TrainingView>(parts());
        // The window's own colour stands in for the background the main window draws.
        view->setAutoFillBackground(true);
        view->resize(1180, 900);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qFatal("the screen was not shown");
    }

    TrainingView::Parts parts() const
    {
        return {*store->jobSettings(), store->jobs()->view(JobKind::training),
                *store->preferences(), *store->modelCatalog(), *store->credentials()};
    }
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        T *widget = view->findChild<T *>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }
    bool shows(const QString &name) const { return find(name)->isVisibleTo(view.get()); }
    // The sections of other algorithms are built when first shown: one not built yet is hidden.
    bool showsIfBuilt(const QString &name) const
    {
        const QWidget *widget = view->findChild<QWidget *>(name);
        return widget && widget->isVisibleTo(view.get());
    }
    const TrainingConfig &config() const { return store->jobSettings()->training(); }
    void setConfig(const std::function<void(TrainingConfig &)> &change)
    {
        TrainingConfig edited = config();
        change(edited);
        store->jobSettings()->setTraining(edited);
    }

    // Scrolls the control into the pane first, as a user would.
    template<typename T = QWidget>
    T *reach(const QString &name) const
    {
        T *widget = find<T>(name);
        // Rows that just appeared are laid out once the event loop runs.
        QApplication::processEvents();
        view->settingsScrollArea()->ensureWidgetVisible(widget, 0, 0);
        return widget;
    }
    void click(const QString &name) { QTest::mouseClick(reach(name), Qt::LeftButton); }
    void toggle(const QString &name)
    {
        QTest::mouseClick(reach<ToggleRow>(name)->toggleSwitch(), Qt::LeftButton);
    }
    void pick(const QString &name, int index)
    {
        auto *menu = find<QComboBox>(name);
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }
    // Types into a field as a user does: select all, type, press Return.
    void type(QLineEdit *entry, const QString &text)
    {
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, text);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    QLineEdit *pickerField(const QString &name) const
    {
        return find<HFAssetPicker>(name)->findChild<QLineEdit *>(u"picker.field"_s);
    }
    void typeNumber(const QString &name, const QString &text)
    {
        type(find<LabelledEntry>(name)->entry(), text);
    }

    // The whole column, as tall as its content, saved to <build>/grabs/<name>.png.
    void grab(const QString &name)
    {
        auto *column = find(u"train.column"_s);
        // Tall enough for the content: new rows settle once laid out, so measure until stable.
        for (int pass = 0; pass < 4; ++pass) {
            QApplication::processEvents();
            int bottom = 0;
            for (QWidget *child : column->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (child->isVisibleTo(view.get()))
                    bottom = std::max(bottom, child->geometry().bottom());
            }
            view->resize(view->width(), bottom + 24 + 2 * 16 + 8);
        }
        QApplication::processEvents();
        QVERIFY(view->grab().save(grabPath(u"train-"_s + name)));
    }

    QJsonObject lastRunSpec() const
    {
        QFile file(store->jobs()->trainingRunner()->lastRunFolder() + u"/run_spec.json"_s);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    StoreFixture fixture;
    std::unique_ptr<AppStore> store;
    std::unique_ptr<TrainingView> view;
};

// Shows the screen as a child of `window`, `width` wide: there it gets the width the window gives
// it, however much its panes would like. The window must outlive the screen, which deletes its
// view.
bool showInWindow(QWidget &window, Screen &screen, int width)
{
    window.resize(width, 600);
    screen.view->setParent(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // Made as a window, the screen kept a window's least size until laid out as a child.
    QApplication::processEvents();
    screen.view->setGeometry(0, 0, width, 600);
    QApplication::processEvents();
    return true;
}

// The rows that only some settings show, which are made when they first show.
const QStringList rowsMadeWhenShown{u"train.vlmModelRows"_s, u"train.vlmExportRows"_s,
                                    u"train.cosineFields"_s, u"train.cosineNote"_s,
                                    u"train.qatFields"_s};

// Whether `widget` lies in such a row, hidden: whether it was made yet depends on what the form
// showed before.
bool inHiddenLateRow(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (rowsMadeWhenShown.contains(at->objectName()))
            return !at->isVisibleTo(at->parentWidget());
    }
    return false;
}

// The controls Tab reaches in `view`'s form, in the order it reaches them, each as its class and
// the name of its nearest named ancestor (itself included). Those of hidden rows made late are
// left out.
QStringList formTabOrder(QWidget *view)
{
    QWidget *column = view->findChild<QWidget *>(u"train.column"_s);
    QStringList order;
    for (QWidget *widget = view->nextInFocusChain(); widget != view;
         widget = widget->nextInFocusChain()) {
        if (!column->isAncestorOf(widget) || !(widget->focusPolicy() & Qt::TabFocus)
            || widget->focusProxy() || inHiddenLateRow(widget))
            continue;
        // The form's own names: the parts of a control have generic ones ("field.entry") that
        // every field shares.
        const QObject *named = widget;
        while (named && !named->objectName().startsWith(u"train."_s))
            named = named->parent();
        order << QString::fromLatin1(widget->metaObject()->className()) + u'@'
                         + (named ? named->objectName() : QString());
    }
    return order;
}

// A setting the table of compared runs can list, for one form's settings: whether it lists it,
// and what that form shows of it.
struct ListedSetting
{
    QString name;
    QString label;
    QString where; // the algorithm, and whether its optional rows are on
    bool listed = false;
    bool shown = false;
    QStringList texts; // its control's label, caption and accessible names
};

// The control of the setting `name` the form shows, if it does: the online preference section
// has its own twin of a GRPO setting.
QWidget *shownControl(QWidget *view, const QString &name)
{
    QWidget *control = nullptr;
    const QString twin = u"train.online"_s + name.first(1).toUpper() + name.sliced(1);
    for (const QString &objectName : {QString(u"train."_s + name), twin}) {
        auto *found = view->findChild<QWidget *>(objectName);
        if (found && found->isVisibleTo(view))
            control = found;
    }
    return control;
}

QStringList textsOf(QWidget *control)
{
    QStringList shown;
    if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(control))
        shown << named->text(QAccessible::Name);
    for (const QWidget *part : control->findChildren<QWidget *>()) {
        if (!part->accessibleName().isEmpty())
            shown << part->accessibleName();
    }
    for (const QLabel *label : control->findChildren<QLabel *>())
        shown << label->text();
    // A field's caption, which fits itself to its width.
    for (const FittedLabel *caption : control->findChildren<FittedLabel *>())
        shown << caption->text();
    for (const QLabel *label :
         control->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == control || label->objectName() == u"field.caption"_s)
            shown << label->text();
    }
    return shown;
}

// Every algorithm's form, with its optional rows off and on, once for all the rows of the table.
const QList<ListedSetting> &listedSettings()
{
    static QList<ListedSetting> all;
    if (!all.isEmpty())
        return all;
    Screen screen;
    for (const auto &entry : ValueSet<TrainMode>::entries()) {
        for (const bool extras : {false, true}) {
            screen.setConfig([&](TrainingConfig &c) {
                c.trainMode = entry.value;
                c.epochs = extras ? 2 : 0;
                c.learningRateSchedule = extras ? LearningRateScheduleKind::cosineDecay
                                                : LearningRateScheduleKind::constant;
                c.qatEnable = extras;
                c.test = extras;
                c.efficientLongContext = extras;
            });
            QApplication::processEvents();
            const QString where = QString::fromUtf8(entry.title)
                                  + (extras ? u" with its optional rows"_s : QString());
            const QList<ComparisonTable::Setting> settings = ComparisonTable::settings(
                    {screen.config()});
            for (const QString &name : ComparisonTable::settingNames()) {
                const auto setting = std::find_if(settings.cbegin(), settings.cend(),
                                                  [&name](const ComparisonTable::Setting &s) {
                                                      return s.name == name;
                                                  });
                ListedSetting listed{name,  TrainingFormLabels::label(name),
                                     where, setting != settings.cend(),
                                     false, {}};
                if (listed.listed)
                    listed.label = setting->label;
                QWidget *control = shownControl(screen.view.get(), name);
                listed.shown = control != nullptr;
                if (listed.shown)
                    listed.texts = textsOf(control);
                all.append(listed);
            }
        }
    }
    return all;
}

} // namespace

class TestTrainingView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The table of what differs between compared runs names each setting in the form's own
    // words: wherever it lists a setting for a run, that run's form shows the control of that
    // name, with that label.
    void comparedSettingsReadAsTheFormLabelsThem_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : ComparisonTable::settingNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void comparedSettingsReadAsTheFormLabelsThem()
    {
        QFETCH(QString, name);
        const QList<ListedSetting> &all = listedSettings();
        int listed = 0;
        for (const ListedSetting &setting : all) {
            if (setting.name != name || !setting.listed)
                continue;
            ++listed;
            QVERIFY2(setting.shown, qPrintable(setting.label + u" is listed for "_s + setting.where
                                               + u", whose form does not show it"_s));
            QVERIFY2(setting.texts.contains(setting.label),
                     qPrintable(setting.where + u": "_s + setting.label + u" not in "_s
                                + setting.texts.join(u" | "_s)));
            QCOMPARE(setting.label, TrainingFormLabels::label(name));
        }
        QVERIFY2(listed > 0, "listed for no algorithm");
    }

    // And the other way: wherever the form shows a setting the table knows, a run of that form
    // has it listed (folded away where the runs agree), so that a change made there is seen.
    void settingsTheFormShowsAreCompared_data() { comparedSettingsReadAsTheFormLabelsThem_data(); }
    void settingsTheFormShowsAreCompared()
    {
        QFETCH(QString, name);
        // Shown but not used by the run, which the table leaves out: the iterations of a run by
        // epochs and the epochs of one by iterations, and the values of the preference section
        // that the algorithm's trainer ignores.
        static const QStringList unused{u"iters"_s, u"epochs"_s, u"delta"_s, u"dpoCpoLossType"_s};
        if (unused.contains(name))
            QSKIP("shown to some runs that do not use it");
        for (const ListedSetting &setting : listedSettings()) {
            if (setting.name == name && setting.shown)
                QVERIFY2(setting.listed, qPrintable(setting.label + u" is shown for "_s
                                                    + setting.where + u" but not compared"_s));
        }
    }

    // The console folds to its rail below a width of 900; the user's Hide or Show outlasts that.
    void consoleBesideTheFormFollowsTheWidthAndTheUsersChoice()
    {
        Screen screen;
        auto *console = screen.find<LiveRunPanel>(u"train.console"_s);
        QVERIFY(!console->isCollapsed());
        screen.view->resize(880, 900);
        QTRY_VERIFY(console->isCollapsed());
        // The folded rail is whole: inside the console's frame and the screen.
        QApplication::processEvents();
        auto *rail = screen.find(u"console.rail"_s);
        QCOMPARE(rail->width(), 56);
        QVERIFY(console->rect().contains(rail->geometry()));
        QVERIFY(screen.view->rect().contains(
                QRect(rail->mapTo(screen.view.get(), QPoint(0, 0)), rail->size())));
        // Laid out and repainted for the rail before the grab.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QVERIFY(screen.view->grab().save(grabPath(u"train-narrow"_s)));
        emit console->collapseRequested(false);
        QVERIFY(!console->isCollapsed());
        screen.view->resize(860, 900);
        QTRY_COMPARE(screen.view->manualConsoleCollapsed(), std::optional<bool>(false));
        QVERIFY(!console->isCollapsed());
        // Shown by the user where the width rule would fold it, the console keeps a legible
        // width: its title and Clear button are whole.
        QApplication::processEvents();
        for (const QString &name : {u"console.title"_s, u"console.clear"_s}) {
            auto *part = screen.find(name);
            QVERIFY2(part->width() >= part->sizeHint().width(), qPrintable(name));
        }
        // ... and the form beside it is not cut at its right: long pills cut their texts instead.
        QCOMPARE(screen.find(u"train.column"_s)->width(),
                 screen.view->settingsScrollArea()->viewport()->width());
        QVERIFY(screen.find<InfoPill>(u"train.outputRootPill"_s)->text().endsWith(u"/runs"_s));
        // The algorithm strip that no longer fits one row wraps: all nine stay in sight.
        auto *strip = screen.find<SegmentedPicker>(u"train.mode"_s);
        QVERIFY(strip->rowCount() > 1);
        screen.view->resize(1180, 900);
        emit console->collapseRequested(true);
        QVERIFY(console->isCollapsed());
        QTRY_COMPARE(strip->rowCount(), 1);
    }

    // However narrow the screen, the settings pane and the console never lie over each other,
    // and neither is cut: where both do not fit, the console stays a rail whose show button says
    // the window must be wider.
    void panesNeverOverlap_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("900 window beside the sidebar") << 660;
        QTest::newRow("700") << 700;
        QTest::newRow("760") << 760;
        QTest::newRow("900") << 900;
        QTest::newRow("default beside the sidebar") << 940;
        QTest::newRow("1400 window beside the sidebar") << 1160;
    }

    void panesNeverOverlap()
    {
        QFETCH(int, width);
        QWidget window;
        Screen screen;
        QVERIFY(showInWindow(window, screen, width));
        QCOMPARE(screen.view->width(), width);
        auto *console = screen.find<LiveRunPanel>(u"train.console"_s);
        emit console->collapseRequested(false);
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        auto *pane = screen.find(u"train.settings"_s);
        const QRect paneArea(pane->mapTo(screen.view.get(), QPoint(0, 0)), pane->size());
        const QRect consoleArea = console->geometry();
        QVERIFY2(paneArea.right() < consoleArea.left(),
                 qPrintable(u"pane ends at %1, console starts at %2"_s.arg(paneArea.right())
                                    .arg(consoleArea.left())));
        QVERIFY(screen.view->rect().contains(consoleArea));
        QVERIFY(pane->width() >= 360);
        auto *column = screen.find(u"train.column"_s);
        QVERIFY2(column->width() >= column->minimumSizeHint().width(),
                 qPrintable(
                         u"%1 < %2"_s.arg(column->width()).arg(column->minimumSizeHint().width())));
        if (console->isCollapsed()) {
            auto *show = screen.find<QToolButton>(u"console.show"_s);
            QVERIFY(!show->isEnabled());
            // Said on the rail, not in a tooltip that would stand out beyond the window.
            QVERIFY(show->toolTip().isEmpty());
            QVERIFY(screen.find(u"console.railHint"_s)->isVisibleTo(console));
        } else {
            QVERIFY(console->width() >= 260);
            // Every figure of the status strip is whole: the step number is never cut.
            for (FittedLabel *value : console->findChildren<FittedLabel *>()) {
                if (value->objectName().startsWith(u"statusPill."_s))
                    QVERIFY2(!value->isElided(), qPrintable(value->objectName()));
            }
        }
        QVERIFY(screen.view->grab().save(grabPath(u"train-console-"_s + QString::number(width))));
    }

    // The base model picker of a vision-language run has the height its field and its wrapped
    // note need, whatever the width, when the family is picked on screen.
    void visionLanguagePickerIsWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("900 window") << 660;
        QTest::newRow("default") << 940;
        QTest::newRow("1400 window") << 1160;
    }

    void visionLanguagePickerIsWhole()
    {
        QFETCH(int, width);
        QWidget window;
        Screen screen;
        QVERIFY(showInWindow(window, screen, width));
        screen.click(u"train.modelFamily.1"_s);
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
        auto *picker = screen.reach<HFAssetPicker>(u"train.vlmModel"_s);
        QApplication::processEvents();
        QVERIFY2(picker->height() >= picker->minimumSizeHint().height(),
                 qPrintable(QString::number(picker->height())));
        auto *note = picker->findChild<QWidget *>(u"picker.footerText"_s);
        QVERIFY(note);
        const QRect noteArea(note->mapTo(picker, QPoint(0, 0)), note->size());
        QVERIFY(picker->rect().contains(noteArea));
        QVERIFY2(note->height() >= note->heightForWidth(note->width()),
                 qPrintable(
                         u"%1 < %2"_s.arg(note->height()).arg(note->heightForWidth(note->width()))));
        auto *field = picker->findChild<QLineEdit *>(u"picker.field"_s);
        QVERIFY(field->height() >= field->sizeHint().height());
        QVERIFY(screen.view->grab().save(grabPath(u"train-vlm-"_s + QString::number(width))));
    }

    // Every algorithm on the strip can be seen and clicked at every width, beside the console
    // or not.
    void everyAlgorithmInSight_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("showConsole");
        QTest::newRow("900 wide") << 900 << false;
        QTest::newRow("680 wide, console shown") << 680 << true;
        QTest::newRow("default") << 1180 << false;
        QTest::newRow("1400 wide") << 1400 << false;
    }

    void everyAlgorithmInSight()
    {
        QFETCH(int, width);
        QFETCH(bool, showConsole);
        Screen screen;
        screen.view->resize(width, 760);
        if (showConsole)
            emit screen.find<LiveRunPanel>(u"train.console"_s)->collapseRequested(false);
        QApplication::processEvents();
        QApplication::processEvents();
        auto *strip = screen.find<SegmentedPicker>(u"train.mode"_s);
        QWidget *viewport = screen.view->settingsScrollArea()->viewport();
        const QRect visible(QPoint(0, 0), viewport->size());
        for (int i = 0; i < strip->count(); ++i) {
            auto *segment = screen.find(u"train.mode."_s + QString::number(i));
            const QRect shown(segment->mapTo(viewport, QPoint(0, 0)), segment->size());
            QVERIFY2(visible.left() <= shown.left() && shown.right() <= visible.right(),
                     qPrintable(strip->titleAt(i)));
            QVERIFY2(segment->isVisibleTo(screen.view.get()), qPrintable(strip->titleAt(i)));
        }
    }

    void fontsRender()
    {
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    // Each of the nine algorithms picked on the strip: the header, pills and the rows and
    // sections that the rules show for it, grabbed for a person to look at.
    void everyAlgorithmOnTheStrip()
    {
        Screen screen;
        const QList<TrainMode> modes = allCases<TrainMode>();
        for (int i = 0; i < modes.size(); ++i) {
            const TrainMode mode = modes.at(i);
            screen.click(u"train.mode."_s + QString::number(i));
            QCOMPARE(screen.config().trainMode, mode);
            QCOMPARE(screen.find<SegmentedPicker>(u"train.mode"_s)->currentIndex(), i);
            QCOMPARE(screen.view->findChild<HeaderView *>()->subtitle(),
                     title(mode) + u" using LORA"_s);
            QCOMPARE(screen.config().data, defaultDataset(mode));
            QCOMPARE(screen.find<InfoPill>(u"train.familyPill"_s)->text(), family(mode));
            QCOMPARE(screen.find<InfoPill>(u"train.datasetPill"_s)->text(), datasetHint(mode));
            QCOMPARE(screen.find<WrappedLabel>(u"train.modeSummary"_s)->text(), summary(mode));
            const TrainingForm::Layout rules = TrainingForm::layout(screen.config());
            for (const auto &[name, flag] :
                 {std::pair{u"train.section.preference"_s, rules.preferenceSection},
                  std::pair{u"train.section.grpo"_s, rules.grpoSection},
                  std::pair{u"train.section.onlinePreference"_s, rules.onlinePreferenceSection}}) {
                QVERIFY2(screen.showsIfBuilt(name) == flag, qPrintable(name));
            }
            for (const auto &[name, flag] :
                 {std::pair{u"train.referenceModelPath"_s, rules.referenceModel},
                  std::pair{u"train.onlineTemperature"_s, rules.onlineTemperature},
                  std::pair{u"train.onlineEpsilon"_s, rules.onlineEpsilon},
                  std::pair{u"train.judge"_s, rules.judgeModel},
                  std::pair{u"train.onlineModePill"_s, rules.modePill},
                  std::pair{u"train.judgeSystem"_s, rules.judgeSystemPrompt},
                  std::pair{u"train.alpha"_s, rules.alphaSchedule}}) {
                QVERIFY2(screen.showsIfBuilt(name) == flag, qPrintable(name));
            }
            for (const QString &always :
                 {u"train.section.modeStrip"_s, u"train.section.modelData"_s,
                  u"train.section.output"_s, u"train.section.core"_s,
                  u"train.section.datasetColumns"_s, u"train.section.qat"_s}) {
                QVERIFY(screen.shows(always));
            }
            if (rules.onlinePreferenceSection) {
                QCOMPARE(screen.find<InfoPill>(u"train.judgePill"_s)->text(),
                         u"Judge: Qwen/Qwen3-0.6B"_s);
            }
            screen.grab(rawValue(mode));
        }
    }

    // With the animations on, a row that goes shrinks away before it hides and one that comes
    // grows from nothing to its own height; with them off both happen at once.
    void rowsAnimateWithAnimationsOn()
    {
        Screen screen;
        QWidget *lora = screen.find(u"train.loraSettings"_s);
        const int height = lora->height();
        QVERIFY(height > 0);
        screen.click(u"train.trainType.2"_s);
        QVERIFY(!screen.shows(u"train.loraSettings"_s));
        screen.click(u"train.trainType.1"_s);
        QVERIFY(screen.shows(u"train.loraSettings"_s));
        QCOMPARE(lora->maximumHeight(), QWIDGETSIZE_MAX);

        screen.store->preferences()->setDecorativeAnimationsEnabled(true);
        QTRY_COMPARE(lora->height(), height);
        screen.click(u"train.trainType.2"_s);
        QCOMPARE(screen.config().trainType, TrainType::full);
        QVERIFY(screen.shows(u"train.loraSettings"_s));
        QTRY_VERIFY(!screen.shows(u"train.loraSettings"_s));
        QCOMPARE(lora->maximumHeight(), QWIDGETSIZE_MAX);
        screen.click(u"train.trainType.1"_s);
        QVERIFY(screen.shows(u"train.loraSettings"_s));
        QVERIFY(lora->maximumHeight() < height);
        QTRY_COMPARE(lora->maximumHeight(), QWIDGETSIZE_MAX);
        QTRY_COMPARE(lora->height(), height);
        QCOMPARE(screen.find<NumberField>(u"train.rank"_s)->value(), screen.config().rank);
    }

    // Rows that follow the fine-tune type, the family, the schedule and the switches come and go
    // without touching the values behind them.
    void rowsFollowTheirSettings()
    {
        Screen screen;
        screen.typeNumber(u"train.rank"_s, u"32"_s);
        QCOMPARE(screen.config().rank, 32);
        QVERIFY(screen.shows(u"train.loraSettings"_s));
        screen.click(u"train.trainType.2"_s);
        QCOMPARE(screen.config().trainType, TrainType::full);
        QVERIFY(!screen.shows(u"train.loraSettings"_s));
        QCOMPARE(screen.view->findChild<HeaderView *>()->subtitle(), u"SFT using FULL"_s);
        screen.click(u"train.trainType.1"_s);
        QVERIFY(screen.shows(u"train.loraSettings"_s));
        QCOMPARE(screen.find<NumberField>(u"train.rank"_s)->value(), 32);

        // Vision-language: the notes and export rows, the model placeholder, the fuse title.
        QVERIFY(screen.config().fuse);
        QVERIFY(screen.shows(u"train.fuseDequantize"_s));
        QVERIFY(!screen.shows(u"train.vlmNote"_s));
        QVERIFY(!screen.showsIfBuilt(u"train.vlmModelRows"_s));
        QVERIFY(!screen.showsIfBuilt(u"train.vlmExportRows"_s));
        screen.click(u"train.modelFamily.1"_s);
        QCOMPARE(screen.config().modelFamily, ModelFamily::visionLanguage);
        QVERIFY(screen.shows(u"train.vlmNote"_s));
        QVERIFY(screen.shows(u"train.vlmModelRows"_s));
        QVERIFY(screen.shows(u"train.vlmExportRows"_s));
        QVERIFY(!screen.shows(u"train.fuseDequantize"_s));
        QVERIFY(!screen.shows(u"train.fuseRemoveAdapters"_s));
        QCOMPARE(screen.find<ToggleRow>(u"train.fuse"_s)->title(),
                 u"Export full VLM after training"_s);
        QCOMPARE(screen.pickerField(u"train.model"_s)->placeholderText(),
                 u"Trainable text model or HF repo"_s);
        screen.type(screen.pickerField(u"train.vlmModel"_s), u"org/vlm"_s);
        screen.click(u"train.modelFamily.0"_s);
        QVERIFY(!screen.shows(u"train.vlmModelRows"_s));
        QCOMPARE(screen.config().vlmModel, u"org/vlm"_s);
        QCOMPARE(screen.find<ToggleRow>(u"train.fuse"_s)->title(),
                 u"Fuse merged model after training"_s);

        // The cosine schedule's rows; the switches' rows.
        QVERIFY(!screen.showsIfBuilt(u"train.cosineFields"_s));
        screen.pick(u"train.learningRateSchedule"_s, 1);
        QCOMPARE(screen.config().learningRateSchedule, LearningRateScheduleKind::cosineDecay);
        QVERIFY(screen.shows(u"train.cosineFields"_s));
        QVERIFY(screen.shows(u"train.cosineNote"_s));
        screen.typeNumber(u"train.lrWarmupSteps"_s, u"7"_s);
        screen.pick(u"train.learningRateSchedule"_s, 0);
        QVERIFY(!screen.shows(u"train.cosineFields"_s));
        QCOMPARE(screen.config().lrWarmupSteps, 7);

        for (const auto &[toggle, row] :
             {std::pair{u"train.gradCheckpoint"_s, u"train.gradientAccumulationSteps"_s},
              std::pair{u"train.efficientLongContext"_s, u"train.seqStepSize"_s},
              std::pair{u"train.test"_s, u"train.testBatches"_s}}) {
            const bool before = screen.shows(row);
            screen.toggle(toggle);
            QCOMPARE(screen.shows(row), !before);
            screen.toggle(toggle);
            QCOMPARE(screen.shows(row), before);
        }
        screen.toggle(u"train.fuse"_s);
        QVERIFY(!screen.config().fuse);
        QVERIFY(!screen.shows(u"train.fuseDequantize"_s));
    }

    // The model, base VLM and dataset pickers: the cache footer follows a scan, and a choice from
    // the menu, an added id or path and a change from elsewhere all meet in the store's settings.
    void assetPickersWriteTheSettings()
    {
        Screen screen;
        ModelCatalog &catalog = *screen.store->modelCatalog();
        auto *model = screen.find<HFAssetPicker>(u"train.model"_s);
        // The base VLM picker is made when the vision-language family first shows it.
        QVERIFY(!screen.view->findChild<HFAssetPicker *>(u"train.vlmModel"_s));
        screen.click(u"train.modelFamily.1"_s);
        auto *vlm = screen.find<HFAssetPicker>(u"train.vlmModel"_s);
        screen.click(u"train.modelFamily.0"_s);
        auto *data = screen.find<HFAssetPicker>(u"train.data"_s);
        QCOMPARE(model->kind(), HFCachedAsset::Kind::model);
        QCOMPARE(vlm->kind(), HFCachedAsset::Kind::model);
        QCOMPARE(data->kind(), HFCachedAsset::Kind::dataset);
        QCOMPARE(model->text(), screen.config().model);
        QCOMPARE(data->text(), screen.config().data);
        QCOMPARE(screen.pickerField(u"train.model"_s)->placeholderText(),
                 u"Model or Hugging Face repo"_s);
        QCOMPARE(screen.pickerField(u"train.data"_s)->placeholderText(),
                 u"Dataset path or local data folder"_s);
        QCOMPARE(vlm->findChild<WrappedLabel *>(u"picker.footerText"_s)->text(),
                 u"The vision tower, processor, and VLM config are preserved from this model."_s);
        QVERIFY(!data->findChild<QWidget *>(u"picker.footer"_s));

        QTRY_VERIFY(!catalog.isScanningHFCache());
        for (const QString &entry :
             {u"models--org--alpha"_s, u"models--org--beta"_s, u"datasets--org--chat"_s}) {
            QVERIFY(QDir().mkpath(screen.fixture.cacheRoot() + u'/' + entry));
        }
        auto *footer = model->findChild<WrappedLabel *>(u"picker.footerText"_s);
        QFuture<void> scan = catalog.refreshHFCache();
        QCOMPARE(footer->text(), u"Scanning local HF cache…"_s);
        QTRY_VERIFY(scan.isFinished());
        QTRY_COMPARE(footer->text(), u"Local HF cache: 2 models · 1 dataset"_s);

        const auto choose = [](HFAssetPicker *picker, const QString &entry) {
            for (QAction *action : picker->pickMenu()->actions()) {
                if (action->objectName() == u"picker.cacheItem"_s && action->text() == entry) {
                    action->trigger();
                    return true;
                }
            }
            return false;
        };
        QVERIFY(choose(model, u"org/beta"_s));
        QCOMPARE(screen.config().model, u"org/beta"_s);
        QVERIFY(choose(data, u"org/chat"_s));
        QCOMPARE(screen.config().data, u"org/chat"_s);
        QVERIFY(!choose(data, u"org/alpha"_s));

        // An id added on the base VLM picker is the base VLM, and the other model picker lists it.
        screen.click(u"train.modelFamily.1"_s);
        vlm->presentAddHFSheet();
        auto *repoField = vlm->repoSheet()->findChild<QLineEdit *>(u"sheet.field"_s);
        repoField->setText(u"org--vision"_s);
        QTest::keyClick(repoField, Qt::Key_Return);
        QTRY_VERIFY(!vlm->repoSheet());
        QCOMPARE(screen.config().vlmModel, u"org/vision"_s);
        QCOMPARE(screen.config().model, u"org/beta"_s);
        QVERIFY(catalog.customModelPaths().contains(u"org/vision"_s));
        QCOMPARE(model->pickMenu()->findChildren<QWidget *>(u"picker.customItem"_s).size(), 1);

        // A change from elsewhere (a run's settings loaded) shows in the pickers.
        screen.setConfig([](TrainingConfig &c) {
            c.model = u"other/model"_s;
            c.data = u"other/data"_s;
        });
        QCOMPARE(model->text(), u"other/model"_s);
        QCOMPARE(data->text(), u"other/data"_s);
        QCOMPARE(vlm->text(), u"org/vision"_s);
        QCOMPARE(screen.config().vlmModel, u"org/vision"_s);
        QCOMPARE(screen.pickerField(u"train.model"_s)->placeholderText(),
                 u"Trainable text model or HF repo"_s);
        screen.grab(u"vision-language"_s);
    }

    // Local paths under the home folder, added in the model picker's sheet and typed into the
    // dataset picker, reach the started job expanded while the form keeps them as written.
    void homePathsFromThePickersReachTheJobExpanded()
    {
        Screen screen;
        QVERIFY(writeFile(screen.fixture.home() + u"/datasets/mine/train.jsonl"_s, "{}\n{}\n"));
        // The sheet adds a model's folder only: the one that holds config.json.
        QVERIFY(writeFile(screen.fixture.home() + u"/models/local/config.json"_s, "{}\n"));
        auto *model = screen.find<HFAssetPicker>(u"train.model"_s);
        model->presentAddLocalSheet();
        QPointer<AddLocalPathSheet> sheet = model->localSheet();
        sheet->findChild<QLineEdit *>(u"sheet.field"_s)->setText(u" ~/models/local "_s);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.add"_s), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(screen.config().model, u"~/models/local"_s);
        screen.type(screen.pickerField(u"train.data"_s), u"~/datasets/mine"_s);
        QCOMPARE(screen.config().data, u"~/datasets/mine"_s);
        // A run is refused for local folders that are not there.
        QVERIFY(QDir().mkpath(screen.fixture.home() + u"/models/local"_s));
        QVERIFY(QDir().mkpath(screen.fixture.home() + u"/datasets/mine"_s));

        screen.store->jobs()->toggleTrainingPlayback();
        PythonJobRunner &runner = *screen.store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning(), Timeout);
        const QJsonObject spec = screen.lastRunSpec();
        QCOMPARE(spec.value(u"model"_s).toString(), screen.fixture.home() + u"/models/local"_s);
        QCOMPARE(spec.value(u"data"_s).toString(), screen.fixture.home() + u"/datasets/mine"_s);
        QCOMPARE(model->text(), u"~/models/local"_s);
        QCOMPARE(screen.config().data, u"~/datasets/mine"_s);
        screen.store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).endedAt, Timeout);
    }

    // The folder pill names the next run folder and opens where it will be; the root pill shows
    // the root as typed.
    void outputPills()
    {
        Screen screen;
        auto *folder = screen.find<InfoPill>(u"train.runFolderPill"_s);
        auto *root = screen.find<InfoPill>(u"train.outputRootPill"_s);
        QVERIFY(folder->text().startsWith(u"Qwen3-0.6B-lora-sft-"_s));
        QCOMPARE(folder->openPath(),
                 std::optional(screen.fixture.root() + u"/runs/"_s + folder->text()));
        QCOMPARE(root->text(), u"Root: "_s + screen.fixture.root() + u"/runs"_s);
        screen.type(screen.find<QLineEdit>(u"train.runFolderName"_s), u"  My run!  "_s);
        QCOMPARE(folder->text(), u"My-run"_s);
        QCOMPARE(screen.config().runFolderName, u"  My run!  "_s);
        screen.store->preferences()->setOutputRoot(u"~/elsewhere"_s);
        QCOMPARE(root->text(), u"Root: ~/elsewhere"_s);
        QCOMPARE(root->openPath(), std::optional(screen.fixture.home() + u"/elsewhere"_s));
        QCOMPARE(folder->openPath(), std::optional(screen.fixture.home() + u"/elsewhere/My-run"_s));
        // Before any run the last run folder's line is empty, its place kept.
        QVERIFY(screen.find<QLabel>(u"train.lastRunFolder"_s)->text().isEmpty());
        QVERIFY(screen.find(u"train.lastRunFolder"_s)->height() > 0);
        // A refused root is not shown as the one in use: the default folder is, in the home
        // folder's short form.
        screen.store->preferences()->setOutputRoot(u"elsewhere"_s);
        const QString fallback = screen.fixture.home() + u"/.tessarine/runs"_s;
        QCOMPARE(root->text(), u"Root: ~/.tessarine/runs"_s);
        QCOMPARE(root->openPath(), std::optional(fallback));
        QCOMPARE(folder->openPath(), std::optional(fallback + u"/My-run"_s));
    }

    // The settings come back at each launch: "Reset to Defaults" beside the title puts every one
    // back to its default, and takes that back until the form is edited again.
    void resetPutsTheDefaultsBack()
    {
        Screen screen;
        auto *reset = screen.find<QPushButton>(u"train.reset"_s);
        QVERIFY(screen.shows(u"train.reset"_s));
        QCOMPARE(reset->text(), u"Reset to Defaults"_s);
        QVERIFY(!reset->isEnabled());
        QVERIFY(!reset->accessibleDescription().isEmpty());

        screen.typeNumber(u"train.iters"_s, u"250"_s);
        screen.click(u"train.mode.1"_s);
        screen.type(screen.find<QLineEdit>(u"train.runFolderName"_s), u"my run"_s);
        const TrainingConfig typed = screen.config();
        QCOMPARE(typed.trainMode, TrainMode::dpo);
        QVERIFY(reset->isEnabled());
        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(screen.config(), TrainingConfig());
        QCOMPARE(screen.find<NumberField>(u"train.iters"_s)->value(), qint64(1000));
        QCOMPARE(screen.find<QLineEdit>(u"train.runFolderName"_s)->text(), QString());
        QCOMPARE(reset->text(), u"Undo Reset"_s);
        QVERIFY(reset->isEnabled());
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            screen.view->resize(size);
            screen.view->settingsScrollArea()->ensureWidgetVisible(reset);
            QApplication::processEvents();
            saveGrab(screen.view.get(), u"train-reset-%1x%2"_s.arg(size.width()).arg(size.height()));
            // Beside the title, whole, inside the pane.
            const QRect inPane(reset->mapTo(screen.find(u"train.settings"_s), QPoint()),
                               reset->size());
            QVERIFY(screen.find(u"train.settings"_s)->rect().contains(inPane));
            QVERIFY(reset->width() >= reset->sizeHint().width());
        }

        QTest::mouseClick(reset, Qt::LeftButton);
        QCOMPARE(screen.config(), typed);
        QCOMPARE(reset->text(), u"Reset to Defaults"_s);
        QCOMPARE(screen.find<NumberField>(u"train.iters"_s)->value(), qint64(250));

        // An edit after a reset is the user's new form: there is no reset to take back.
        QTest::mouseClick(reset, Qt::LeftButton);
        screen.typeNumber(u"train.iters"_s, u"300"_s);
        QCOMPARE(reset->text(), u"Reset to Defaults"_s);
        QVERIFY(reset->isEnabled());
    }

    // A chosen name that is taken already names the free folder the next run will take, as the
    // runner picks it; a run that took it leaves the next free one.
    void aTakenNameNamesTheFreeFolder()
    {
        Screen screen;
        const QString runs = screen.fixture.root() + u"/runs"_s;
        QVERIFY(QDir().mkpath(runs + u"/My-run"_s));
        QVERIFY(QDir().mkpath(runs + u"/My-run-2"_s));
        auto *folder = screen.find<InfoPill>(u"train.runFolderPill"_s);
        screen.type(screen.find<QLineEdit>(u"train.runFolderName"_s), u"My run"_s);
        QTRY_COMPARE(folder->text(), u"My-run-3"_s);
        QCOMPARE(folder->openPath(), std::optional(runs + u"/My-run-3"_s));
        screen.view->findChild<QScrollArea *>()->ensureWidgetVisible(folder);
        QVERIFY(screen.view->grab().save(grabPath(u"train-taken-run-folder"_s)));

        // Gone by hand while the form was away: the name is free again once it shows.
        QVERIFY(QDir(runs + u"/My-run"_s).removeRecursively());
        screen.view->hide();
        screen.view->show();
        QTRY_COMPARE(folder->text(), u"My-run"_s);
    }

    // A wheel turned over the form scrolls it, whatever menu passes under the pointer; a menu
    // changes only once clicked into.
    void wheelScrollsTheFormUntilAControlIsClicked()
    {
        Screen screen;
        // Each algorithm shows menus of its own.
        for (const TrainMode mode : {TrainMode::sft, TrainMode::dpo, TrainMode::grpo}) {
            screen.setConfig([&](TrainingConfig &c) { c.trainMode = mode; });
            const TrainingConfig before = screen.config();
            QVERIFY(WheelForm::checkEveryControl(screen.view.get()) >= 3);
            QCOMPARE(screen.config(), before);
        }
    }

    // A resume on its way shows on the form, with its checkpoint and the iterations it has left,
    // until its job has started; then the form holds the user's own settings again. The user
    // can call a resume off there.
    void pendingResumeOnTheForm()
    {
        Screen screen;
        const QString runs = screen.fixture.root() + u"/runs"_s;
        TrainingConfig stored;
        stored.iters = 200;
        makeTrainingRun(runs + u"/sft-run"_s, stored, u"0000120_adapters.safetensors"_s);
        const QString checkpoint = runs + u"/sft-run/adapters/0000120_adapters.safetensors"_s;
        QVERIFY(!screen.shows(u"train.pendingResume"_s));
        TrainingConfig own = screen.config();
        TrainingForm::selectMode(own, TrainMode::orpo);
        own.iters = 200;
        screen.store->jobSettings()->setTraining(own);

        screen.store->jobs()->resumeTraining(refreshedRuns(*screen.store).at(0));
        QVERIFY(screen.shows(u"train.pendingResume"_s));
        QCOMPARE(screen.find<WrappedLabel>(u"train.pendingResumeText"_s)->text(),
                 u"Resuming from the checkpoint "_s + checkpoint);
        QCOMPARE(screen.find<QLineEdit>(u"train.runFolderName"_s)->text(),
                 u"sft-run-resume-from-120"_s);
        QCOMPARE(screen.find<NumberField>(u"train.iters"_s)->value(), qint64(80));
        QTRY_COMPARE_WITH_TIMEOUT(screen.store->jobs()->runs().size(), 1, Timeout);
        QVERIFY(!screen.shows(u"train.pendingResume"_s));
        QCOMPARE(screen.find<QLineEdit>(u"train.runFolderName"_s)->text(), QString());
        QCOMPARE(screen.find<NumberField>(u"train.iters"_s)->value(), qint64(200));
        QCOMPARE(screen.config(), own);
        screen.store->jobs()->stop(JobKind::training);

        // Called off on the form: the settings hold no resume, and no folder name of it.
        TrainingConfig resumed = screen.config();
        resumed.resumeAdapterFile = checkpoint;
        resumed.runFolderName = u"sft-run-resume-from-120"_s;
        screen.store->jobSettings()->setResumedTraining(resumed);
        QVERIFY(screen.shows(u"train.pendingResume"_s));
        for (const QSize size : {QSize(900, 600), QSize(1180, 900), QSize(1400, 900)}) {
            screen.view->resize(size);
            screen.reach(u"train.pendingResume"_s);
            QApplication::processEvents();
            QVERIFY(screen.view->grab().save(grabPath(
                    u"train-pending-resume-%1x%2"_s.arg(size.width()).arg(size.height()))));
        }
        screen.click(u"train.cancelResume"_s);
        QVERIFY(!screen.shows(u"train.pendingResume"_s));
        QCOMPARE(screen.config(), own);
    }

    // A run folder whose path takes two lines moves nothing below it when the run makes it:
    // its room was kept from the planned path.
    void aLongRunFolderKeepsTheFormInPlace()
    {
        Screen screen;
        const QString root = screen.fixture.root() + u"/runs/a-rather-long-folder-of-runs/"_s
                             + u"kept-for-the-experiments-of-this-winter"_s;
        screen.store->preferences()->setOutputRoot(root);
        screen.type(screen.find<QLineEdit>(u"train.runFolderName"_s),
                    u"a-run-with-a-name-long-enough-to-wrap"_s);
        auto *line = screen.find<QLabel>(u"train.lastRunFolder"_s);
        const int oneLine = QFontMetrics(line->font()).lineSpacing();
        QTRY_VERIFY2(line->height() > oneLine,
                     qPrintable(u"the line keeps %1 for a path of two lines"_s.arg(line->height())));
        // Each layout asks the one around it on a later turn: all of them have had their turn.
        const auto settle = [] {
            for (int pass = 0; pass < 6; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        settle();
        const int coreTop = screen.find(u"train.section.core"_s)->y();
        screen.store->jobs()->toggleTrainingPlayback();
        PythonJobRunner &runner = *screen.store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning(), Timeout);
        QTRY_COMPARE(line->text(), runner.lastRunFolder());
        QVERIFY(line->heightForWidth(line->width()) > oneLine);
        settle();
        QCOMPARE(screen.find(u"train.section.core"_s)->y(), coreTop);
        screen.store->jobs()->stop(JobKind::training);
    }

    // What the form shows is what the started job's settings file holds; the toolbar's presses
    // (toggle, stop) pause, resume and stop it while the screen follows.
    void editsReachTheRunSpec()
    {
        Screen screen;
        screen.typeNumber(u"train.iters"_s, u"400"_s);
        screen.typeNumber(u"train.epochs"_s, u"3"_s);
        screen.typeNumber(u"train.batchSize"_s, u"4"_s);
        screen.typeNumber(u"train.learningRate"_s, u"2e-4"_s);
        screen.typeNumber(u"train.scale"_s, u"12.5"_s);
        screen.pick(u"train.optimizer"_s, int(OptimizerKind::lion));
        screen.pick(u"train.quantization"_s, int(Quantization::eightBit));
        screen.pick(u"train.learningRateSchedule"_s, 1);
        screen.typeNumber(u"train.lrDecayFraction"_s, u"0.5"_s);
        screen.toggle(u"train.test"_s);
        screen.typeNumber(u"train.testBatches"_s, u"9"_s);
        screen.toggle(u"train.maskPrompt"_s);
        screen.type(screen.find<QLineEdit>(u"train.lmStudioName"_s), u"my-export"_s);
        screen.type(screen.find<QLineEdit>(u"train.runFolderName"_s), u"form-run"_s);
        screen.click(u"train.mode.1"_s);

        const TrainingConfig c = screen.config();
        QCOMPARE(c.iters, 400);
        QCOMPARE(c.epochs, 3);
        QCOMPARE(c.learningRate, 2e-4);
        QCOMPARE(c.optimizer, OptimizerKind::lion);
        QVERIFY(c.test);
        QVERIFY(c.maskPrompt);

        QApplication::processEvents();
        const int coreTop = screen.find(u"train.section.core"_s)->y();
        screen.store->jobs()->toggleTrainingPlayback();
        PythonJobRunner &runner = *screen.store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning(), Timeout);
        QCOMPARE(runner.lastRunFolder(), screen.fixture.root() + u"/runs/form-run"_s);
        const QJsonObject spec = screen.lastRunSpec();
        QCOMPARE(spec.value(u"train_mode"_s).toString(), u"dpo"_s);
        QCOMPARE(spec.value(u"data"_s).toString(), defaultDataset(TrainMode::dpo));
        QCOMPARE(spec.value(u"epochs"_s).toInt(), 3);
        QVERIFY(spec.value(u"iters"_s).isNull());
        QCOMPARE(spec.value(u"batch_size"_s).toInt(), 4);
        QCOMPARE(spec.value(u"learning_rate"_s).toDouble(), 2e-4);
        QCOMPARE(spec.value(u"optimizer"_s).toString(), u"lion"_s);
        QCOMPARE(spec.value(u"lr_schedule"_s)
                         .toObject()
                         .value(u"arguments"_s)
                         .toArray()
                         .at(1)
                         .toObject()
                         .value(u"iters_fraction"_s)
                         .toDouble(),
                 0.5);
        QVERIFY(spec.value(u"test"_s).toBool());
        QCOMPARE(spec.value(u"test_batches"_s).toInt(), 9);
        QVERIFY(spec.value(u"mask_prompt"_s).toBool());
        QCOMPARE(spec.value(u"lm_studio_name"_s).toString(), u"my-export"_s);
        QCOMPARE(spec.value(u"lora_parameters"_s).toObject().value(u"scale"_s).toDouble(), 12.5);
        QVERIFY(spec.value(u"load_in_8bits"_s).toBool());
        // Read back, the file is the form's settings: the folder name and the adapter folder
        // are the run's own, and the iteration count is left out while epochs count.
        QFile file(runner.lastRunFolder() + u"/run_spec.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        TrainingConfig readBack = TrainingConfig::fromJsonData(file.readAll()).value();
        readBack.runFolderName = c.runFolderName;
        readBack.adapterPath = c.adapterPath;
        readBack.iters = c.iters;
        QCOMPARE(readBack, c);

        // The last run folder shows, and the folder pill opens it.
        QTRY_VERIFY(screen.shows(u"train.lastRunFolder"_s));
        QCOMPARE(screen.find<QLabel>(u"train.lastRunFolder"_s)->text(), runner.lastRunFolder());
        // Its line was kept for it: nothing below it moved.
        QApplication::processEvents();
        QCOMPARE(screen.find(u"train.section.core"_s)->y(), coreTop);
        QCOMPARE(screen.find<InfoPill>(u"train.runFolderPill"_s)->openPath(),
                 std::optional(runner.lastRunFolder()));

        screen.store->jobs()->toggleTrainingPlayback();
        QVERIFY(runner.isPaused());
        QCOMPARE(screen.store->jobs()->runs().at(0).status, u"Paused"_s);
        screen.store->jobs()->toggleTrainingPlayback();
        QVERIFY(!runner.isPaused());
        QCOMPARE(screen.store->jobs()->runs().at(0).status, u"Running"_s);
        screen.store->jobs()->stop(JobKind::training);
        QVERIFY(!runner.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->runs().at(0).endedAt, Timeout);
        QCOMPARE(screen.store->jobs()->runs().at(0).status, u"Stopped"_s);
    }

    // The GRPO checklist, its custom names, the loss pickers and the reward file, and what the
    // started job's settings file holds of them.
    void grpoRewardsAndLoss()
    {
        Screen screen;
        screen.click(u"train.mode.4"_s);
        QVERIFY(screen.shows(u"train.section.grpo"_s));
        QVERIFY(screen.shows(u"train.section.preference"_s));
        const QList<GRPORewardFunction> &rewards = GRPORewardFunction::defaults();
        const auto selected = [&] {
            QStringList names;
            for (const GRPORewardFunction &reward : rewards) {
                if (screen.find<GRPORewardFunctionRow>(u"train.reward."_s + reward.name)
                            ->isSelected())
                    names << reward.name;
            }
            return names;
        };
        const auto clickRow = [&](const QString &name) { screen.click(u"train.reward."_s + name); };
        auto *names = screen.find<QLineEdit>(u"train.rewardFunctions"_s);
        QCOMPARE(selected().size(), 5);

        clickRow(u"r1_accuracy_reward_func"_s);
        QCOMPARE(screen.config().rewardFunctions,
                 u"r1_int_reward_func, r1_strict_format_reward_func, "
                 "r1_soft_format_reward_func, r1_count_xml"_s);
        QCOMPARE(names->text(), screen.config().rewardFunctions);
        QVERIFY(!selected().contains(u"r1_accuracy_reward_func"_s));
        QCOMPARE(selected().size(), 4);

        screen.type(names, u"r1_int_reward_func"_s);
        QCOMPARE(selected(), QStringList{u"r1_int_reward_func"_s});
        clickRow(u"r1_int_reward_func"_s);
        QCOMPARE(screen.config().rewardFunctions, QString());
        QCOMPARE(selected().size(), 5);

        screen.type(names, u"my_reward , ,r1_count_xml"_s);
        QCOMPARE(selected(), QStringList{u"r1_count_xml"_s});
        clickRow(u"r1_accuracy_reward_func"_s);
        QCOMPARE(screen.config().rewardFunctions,
                 u"my_reward, r1_count_xml, r1_accuracy_reward_func"_s);
        screen.type(names, u"R1_COUNT_XML"_s);
        QVERIFY(selected().isEmpty());

        screen.type(screen.find<QLineEdit>(u"train.rewardWeights"_s), u"[1.0]"_s);
        screen.click(u"train.useDefaultRewards"_s);
        QCOMPARE(screen.config().rewardFunctions, QString());
        QCOMPARE(names->text(), QString());
        QCOMPARE(screen.config().rewardWeights, u"[1.0]"_s);
        QCOMPARE(selected().size(), 5);
        clickRow(u"r1_count_xml"_s);

        // The loss pickers store their values; "Default" is the empty level.
        auto *importance = screen.find<QComboBox>(u"train.importanceSamplingLevel"_s);
        QCOMPARE(importance->currentText(), u"Default"_s);
        screen.pick(u"train.grpoLossType"_s, 2);
        QCOMPARE(screen.config().grpoLossType, u"dr_grpo"_s);
        screen.pick(u"train.importanceSamplingLevel"_s, 2);
        QCOMPARE(screen.config().importanceSamplingLevel, u"sequence"_s);
        screen.pick(u"train.importanceSamplingLevel"_s, 0);
        QCOMPARE(screen.config().importanceSamplingLevel, QString());
        screen.pick(u"train.importanceSamplingLevel"_s, 1);

        // The reward file: a pick writes its path, a cancel changes nothing.
        auto *section = screen.find<GRPOSection>(u"train.section.grpo"_s);
        QString picked = u"/data/rewards.py"_s;
        section->setFilePicker([&](QWidget *) { return picked; });
        screen.click(u"train.importRewardFile"_s);
        QCOMPARE(screen.config().rewardFunctionsFile, picked);
        picked = u"/data/other.py"_s;
        screen.click(u"train.importRewardFile"_s);
        QCOMPARE(screen.config().rewardFunctionsFile, u"/data/other.py"_s);
        picked.clear();
        screen.click(u"train.importRewardFile"_s);
        QCOMPARE(screen.config().rewardFunctionsFile, u"/data/other.py"_s);
        QCOMPARE(screen.find<QLineEdit>(u"train.rewardFunctionsFile"_s)->text(),
                 u"/data/other.py"_s);

        screen.typeNumber(u"train.groupSize"_s, u"6"_s);
        screen.typeNumber(u"train.temperature"_s, u"0.7"_s);
        screen.type(screen.find<QLineEdit>(u"train.epsilonHigh"_s), u"0.28"_s);
        screen.store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->trainingRunner()->isRunning(), Timeout);
        const QJsonObject spec = screen.lastRunSpec();
        QCOMPARE(spec.value(u"train_mode"_s).toString(), u"grpo"_s);
        QCOMPARE(spec.value(u"reward_functions"_s).toString(),
                 u"r1_accuracy_reward_func, r1_int_reward_func, r1_strict_format_reward_func, "
                 "r1_soft_format_reward_func"_s);
        QCOMPARE(spec.value(u"reward_weights"_s).toString(), u"[1.0]"_s);
        QCOMPARE(spec.value(u"reward_functions_file"_s).toString(), u"/data/other.py"_s);
        QCOMPARE(spec.value(u"grpo_loss_type"_s).toString(), u"dr_grpo"_s);
        QCOMPARE(spec.value(u"importance_sampling_level"_s).toString(), u"token"_s);
        QCOMPARE(spec.value(u"group_size"_s).toInt(), 6);
        QCOMPARE(spec.value(u"temperature"_s).toDouble(), 0.7);
        QCOMPARE(spec.value(u"epsilon_high"_s).toString(), u"0.28"_s);
        QVERIFY(!spec.contains(u"judge"_s));
        screen.store->jobs()->stop(JobKind::training);
    }

    // The preference, GRPO and online sections are made the first time an algorithm shows them:
    // they show the settings' values, write their edits, grow in with the animations on and
    // stand in the focus chain where a form built with them has them.
    void sectionsOfOtherAlgorithmsAreBuiltWhenFirstShown()
    {
        Screen screen;
        for (const QString &name : {u"train.section.preference"_s, u"train.section.grpo"_s,
                                    u"train.section.onlinePreference"_s})
            QVERIFY2(!screen.view->findChild<QWidget *>(name), qPrintable(name));
        screen.setConfig([](TrainingConfig &c) {
            c.groupSize = 6;
            c.rewardFunctions = u"r1_count_xml"_s;
            c.judge = u"org/judge"_s;
        });
        screen.store->preferences()->setDecorativeAnimationsEnabled(true);

        screen.click(u"train.mode.4"_s);
        auto *grpo = screen.find(u"train.section.grpo"_s);
        QVERIFY(screen.shows(u"train.section.grpo"_s));
        QVERIFY(screen.shows(u"train.section.preference"_s));
        QVERIFY(grpo->maximumHeight() < QWIDGETSIZE_MAX);
        QTRY_COMPARE(grpo->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(screen.find<NumberField>(u"train.groupSize"_s)->value(), 6);
        QCOMPARE(screen.find<QLineEdit>(u"train.rewardFunctions"_s)->text(), u"r1_count_xml"_s);
        QVERIFY(screen.find<GRPORewardFunctionRow>(u"train.reward.r1_count_xml"_s)->isSelected());
        QVERIFY(!screen.find<GRPORewardFunctionRow>(u"train.reward.r1_int_reward_func"_s)
                         ->isSelected());
        screen.typeNumber(u"train.groupSize"_s, u"8"_s);
        QCOMPARE(screen.config().groupSize, 8);
        screen.click(u"train.reward.r1_int_reward_func"_s);
        QCOMPARE(screen.config().rewardFunctions, u"r1_count_xml, r1_int_reward_func"_s);
        screen.typeNumber(u"train.beta"_s, u"0.25"_s);
        QCOMPARE(screen.config().beta, 0.25);
        // A change from elsewhere reaches the section built late.
        screen.setConfig([](TrainingConfig &c) { c.groupSize = 3; });
        QCOMPARE(screen.find<NumberField>(u"train.groupSize"_s)->value(), 3);
        QVERIFY(WheelForm::checkEveryControl(screen.view.get()) >= 3);

        // The online section comes after the two above it, whichever was made first.
        screen.click(u"train.mode.5"_s);
        QTRY_VERIFY(!screen.shows(u"train.section.grpo"_s));
        QVERIFY(screen.shows(u"train.section.onlinePreference"_s));
        QCOMPARE(screen.find<QLineEdit>(u"train.judge"_s)->text(), u"org/judge"_s);
        screen.click(u"train.judgeKind.1"_s);
        QCOMPARE(screen.config().judgeKind, JudgeKind::user);

        Screen onlineFirst;
        onlineFirst.click(u"train.mode.5"_s);
        onlineFirst.click(u"train.mode.4"_s);
        TrainingView builtWithOnline(screen.parts());
        QVERIFY(!builtWithOnline.findChild<QWidget *>(u"train.section.grpo"_s));
        screen.click(u"train.mode.4"_s);
        const QStringList order = formTabOrder(screen.view.get());
        QVERIFY(order.indexOf(u"QComboBox@train.grpoLossType"_s)
                > order.indexOf(u"QComboBox@train.dpoCpoLossType"_s));
        QVERIFY(order.indexOf(u"QPlainTextEdit@train.judgeSystem"_s)
                > order.indexOf(u"QComboBox@train.grpoLossType"_s));
        QVERIFY(order.indexOf(u"QLineEdit@train.promptFeature"_s)
                > order.indexOf(u"QPlainTextEdit@train.judgeSystem"_s));
        QCOMPARE(formTabOrder(onlineFirst.view.get()), order);
        QCOMPARE(formTabOrder(&builtWithOnline), order);
    }

    // Rows that only some settings show are made the first time they show: they show the
    // settings' values, follow changes from elsewhere and stand in the focus chain where a form
    // built with them has them.
    void rowsOfOtherSettingsAreMadeWhenFirstShown()
    {
        Screen screen;
        for (const QString &name : rowsMadeWhenShown)
            QVERIFY2(!screen.view->findChild<QWidget *>(name), qPrintable(name));
        screen.setConfig([](TrainingConfig &c) {
            c.lrWarmupSteps = 12;
            c.qatBits = 3;
        });

        screen.click(u"train.modelFamily.1"_s);
        screen.pick(u"train.learningRateSchedule"_s, 1);
        screen.toggle(u"train.qatEnable"_s);
        for (const QString &name : rowsMadeWhenShown)
            QVERIFY2(screen.shows(name), qPrintable(name));
        QCOMPARE(screen.find<NumberField>(u"train.lrWarmupSteps"_s)->value(), 12);
        QCOMPARE(screen.find<NumberField>(u"train.qatBits"_s)->value(), 3);
        screen.typeNumber(u"train.qatBits"_s, u"6"_s);
        QCOMPARE(screen.config().qatBits, 6);
        screen.setConfig([](TrainingConfig &c) { c.lrWarmupSteps = 40; });
        QCOMPARE(screen.find<NumberField>(u"train.lrWarmupSteps"_s)->value(), 40);

        TrainingView builtWithThem(screen.parts());
        const QStringList order = formTabOrder(screen.view.get());
        QVERIFY(order.contains(u"QLineEdit@train.vlmOutputPath"_s));
        // In the order the form reads, not only as another form making them late has it.
        const auto at = [&order](const QString &entry) {
            const qsizetype index = order.indexOf(entry);
            if (index < 0)
                qWarning() << "not in the Tab order:" << entry << order;
            return index;
        };
        const qsizetype schedule = at(u"QComboBox@train.learningRateSchedule"_s);
        QVERIFY(schedule >= 0);
        QVERIFY(at(u"QLineEdit@train.lrWarmupSteps"_s) > schedule);
        QVERIFY(at(u"QLineEdit@train.stepsPerReport"_s) > at(u"QLineEdit@train.lrWarmupSteps"_s));
        QCOMPARE(order, formTabOrder(&builtWithThem));
    }

    // Made with its window, the screen leaves the sections below its first screenful for later.
    // Until then the top of the form is whole; after, the form is the one built at once: the same
    // controls in the same Tab order, showing the settings, with the picked algorithm's own section
    // there at once and no row growing in.
    void lowerSectionsComeLater()
    {
        Screen screen;
        screen.click(u"train.mode.4"_s);
        screen.setConfig([](TrainingConfig &c) { c.iters = 1234; });
        screen.store->preferences()->setDecorativeAnimationsEnabled(true);
        std::function<void()> pending;
        TrainingView later(screen.parts(), nullptr,
                           [&pending](QObject *, std::function<void()> work) {
                               pending = std::move(work);
                           });
        later.resize(1180, 900);
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QVERIFY(pending);
        for (const QString &top : {u"train.section.modeStrip"_s, u"train.section.modelData"_s})
            QVERIFY2(later.findChild<QWidget *>(top), qPrintable(top));
        for (const QString &lower :
             {u"train.section.output"_s, u"train.section.core"_s, u"train.section.grpo"_s,
              u"train.section.datasetColumns"_s, u"train.section.qat"_s})
            QVERIFY2(!later.findChild<QWidget *>(lower), qPrintable(lower));

        // A control the window made in the meantime stays after the form in the Tab order.
        auto *madeBefore = new QPushButton(u"made before"_s, &later);
        pending();
        QWidget *qat = later.findChild<QWidget *>(u"train.section.qat"_s);
        bool pastQat = false;
        for (QWidget *widget = later.nextInFocusChain(); widget != madeBefore;
             widget = widget->nextInFocusChain()) {
            QVERIFY2(widget != &later, "the form's sections stand after the later control");
            pastQat = pastQat || qat->isAncestorOf(widget);
        }
        QVERIFY(pastQat);
        for (BoundSection *section : later.findChildren<BoundSection *>())
            QVERIFY2(section->animatesRows(), qPrintable(section->objectName()));
        QVERIFY(later.findChild<QWidget *>(u"train.section.grpo"_s)->isVisibleTo(&later));
        QCOMPARE(later.findChild<NumberField *>(u"train.iters"_s)->value(), 1234);
        QVERIFY(later.findChildren<QPropertyAnimation *>(u"rowReveal"_s).isEmpty());
        QCOMPARE(formTabOrder(&later), formTabOrder(screen.view.get()));
    }

    // The form's last row has no control below it: made late, after other controls of the
    // window, it still follows the control above it instead of joining the end of the chain.
    void aLastRowMadeLateFollowsTheControlAboveIt()
    {
        Screen screen;
        auto *madeLater = new QPushButton(u"later"_s, screen.view.get());
        screen.toggle(u"train.qatEnable"_s);
        QVERIFY(screen.shows(u"train.qatBits"_s));
        QWidget *toggle = screen.view->findChild<QWidget *>(u"train.qatEnable"_s);
        QWidget *bits = screen.view->findChild<QWidget *>(u"train.qatBits"_s);
        QWidget *next = nullptr;
        bool pastToggle = false;
        for (QWidget *widget = screen.view->nextInFocusChain(); widget != screen.view.get();
             widget = widget->nextInFocusChain()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
                continue;
            if (pastToggle && !toggle->isAncestorOf(widget)) {
                next = widget;
                break;
            }
            pastToggle = pastToggle || widget == toggle || toggle->isAncestorOf(widget);
        }
        QVERIFY(next != madeLater);
        QVERIFY2(next && bits->isAncestorOf(next),
                 next ? next->metaObject()->className() : "nothing");
    }

    // A menu of the form builds its list when it is first opened. Moved into its row after it was
    // made, a menu is restyled there and builds its list at once: every menu on the form would,
    // before the window's first frame, the sections built late included.
    void menusBuildTheirListsWhenOpened()
    {
        Screen screen;
        screen.click(u"train.mode.4"_s);
        QVERIFY(screen.shows(u"train.section.grpo"_s));
        const QList<QComboBox *> menus = screen.view->findChildren<QComboBox *>();
        QVERIFY(menus.size() >= 6);
        for (const QComboBox *menu : menus)
            QVERIFY2(!menu->findChild<QAbstractItemView *>(), qPrintable(menu->objectName()));
        auto *optimizer = screen.find<QComboBox>(u"train.optimizer"_s);
        optimizer->showPopup();
        QVERIFY(optimizer->findChild<QAbstractItemView *>());
        QCOMPARE(optimizer->view()->model()->rowCount(), optimizer->count());
        optimizer->hidePopup();
    }

    // The preference card: its loss picker and reference row.
    void preferenceLossAndReference()
    {
        Screen screen;
        screen.setConfig([](TrainingConfig &c) { c.dpoCpoLossType = u"kto"_s; });
        screen.click(u"train.mode.1"_s);
        auto *loss = screen.find<QComboBox>(u"train.dpoCpoLossType"_s);
        QCOMPARE(loss->currentIndex(), -1);
        QCOMPARE(screen.config().dpoCpoLossType, u"kto"_s);
        screen.pick(u"train.dpoCpoLossType"_s, 2);
        QCOMPARE(screen.config().dpoCpoLossType, u"ipo"_s);
        screen.type(screen.find<QLineEdit>(u"train.referenceModelPath"_s), u"org/ref"_s);
        screen.click(u"train.mode.3"_s);
        QVERIFY(screen.shows(u"train.section.preference"_s));
        QVERIFY(!screen.shows(u"train.referenceModelPath"_s));
        QCOMPARE(screen.config().referenceModelPath, u"org/ref"_s);
        screen.typeNumber(u"train.beta"_s, u"0.25"_s);
        QCOMPARE(screen.config().beta, 0.25);
    }

    // The judge picker keeps the judge consistent; the rows and pill follow the kind.
    void judgeRowsAndPill()
    {
        Screen screen;
        screen.click(u"train.mode.8"_s);
        auto *pill = screen.find<InfoPill>(u"train.judgePill"_s);
        QVERIFY(screen.shows(u"train.judge"_s));
        QVERIFY(screen.shows(u"train.judgeSystem"_s));
        screen.type(screen.find<QLineEdit>(u"train.judge"_s), u"  org/judge  "_s);
        QCOMPARE(pill->text(), u"Judge: org/judge"_s);
        QCOMPARE(screen.config().judge, u"  org/judge  "_s);

        screen.click(u"train.judgeKind.1"_s);
        QCOMPARE(screen.config().judgeKind, JudgeKind::user);
        QCOMPARE(screen.config().judge, u"human"_s);
        QVERIFY(!screen.shows(u"train.judge"_s));
        QVERIFY(!screen.shows(u"train.judgeSystem"_s));
        QCOMPARE(pill->text(), u"Judge: User / human"_s);
        // Picking the kind already picked changes nothing.
        screen.setConfig([](TrainingConfig &c) { c.judge = u"Human "_s; });
        screen.click(u"train.judgeKind.1"_s);
        QCOMPARE(screen.config().judge, u"Human "_s);
        screen.click(u"train.judgeKind.0"_s);
        QCOMPARE(screen.config().judge, u"Qwen/Qwen3-0.6B"_s);
        QVERIFY(screen.shows(u"train.judge"_s));

        screen.type(screen.find<QLineEdit>(u"train.judge"_s), u" "_s);
        QCOMPARE(pill->text(), u"Judge: Default"_s);
        screen.type(screen.find<QLineEdit>(u"train.judge"_s), u"org/judge"_s);

        // The system prompt field grows with its text from two lines to five.
        auto *prompt = screen.find<QPlainTextEdit>(u"train.judgeSystem"_s);
        prompt->setFocus();
        QTest::keyClicks(prompt, u"Be strict."_s);
        QCOMPARE(screen.config().judgeSystem, u"Be strict."_s);
        // Typed into, it still says what it is, as the fields above it do.
        const auto *caption = prompt->parentWidget()->findChild<FittedLabel *>(u"field.caption"_s);
        QVERIFY(caption && caption->isVisibleTo(screen.view.get()));
        QCOMPARE(caption->text(), u"Judge system prompt"_s);
        const int twoLines = prompt->height();
        QTest::keyClick(prompt, Qt::Key_Return);
        QCOMPARE(prompt->height(), twoLines);
        for (int line = 0; line < 3; ++line)
            QTest::keyClick(prompt, Qt::Key_Return);
        QVERIFY(prompt->height() > twoLines);
        const int fiveLines = prompt->height();
        for (int line = 0; line < 6; ++line)
            QTest::keyClick(prompt, Qt::Key_Return);
        QCOMPARE(prompt->height(), fiveLines);

        // XPO adds the alpha row and the mode pill; its judge reaches the settings file.
        screen.click(u"train.mode.6"_s);
        QVERIFY(screen.shows(u"train.alpha"_s));
        QCOMPARE(screen.find<InfoPill>(u"train.onlineModePill"_s)->text(), u"XPO"_s);
        screen.type(screen.find<QLineEdit>(u"train.alpha"_s), u"[0.1, 0.05]"_s);
        QApplication::processEvents();
        QVERIFY(screen.find(u"train.section.onlinePreference"_s)
                        ->grab()
                        .save(grabPath(u"train-online-section"_s)));
        screen.store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->trainingRunner()->isRunning(), Timeout);
        const QJsonObject spec = screen.lastRunSpec();
        QCOMPARE(spec.value(u"judge"_s).toString(), u"org/judge"_s);
        QCOMPARE(spec.value(u"alpha"_s).toString(), u"[0.1, 0.05]"_s);
        QVERIFY(spec.value(u"judge_system"_s).toString().startsWith(u"Be strict."_s));
        screen.store->jobs()->stop(JobKind::training);
    }

    // A value no run can use is kept as typed, marked on its field as it is typed, and the run is
    // refused with a line that names the field and what it takes; so is a local dataset that is
    // not there.
    void valuesARunCannotUseAreRefused()
    {
        Screen screen;
        auto *iters = screen.find<NumberField>(u"train.iters"_s);
        QVERIFY(iters->problem().isEmpty());
        screen.typeNumber(u"train.iters"_s, u"-5"_s);
        QCOMPARE(screen.config().iters, -5);
        QCOMPARE(iters->problem(), u"Iterations must be 1 or more; it is -5."_s);
        QCOMPARE(iters->entry()->toolTip(), iters->problem());
        screen.typeNumber(u"train.learningRate"_s, u"0"_s);
        QVERIFY(!screen.find<FloatingField>(u"train.learningRate"_s)->problem().isEmpty());
        PythonJobRunner &runner = *screen.store->jobs()->trainingRunner();
        screen.store->jobs()->startTraining();
        // The refusal is the start's last word: nothing runs after it.
        QTRY_COMPARE(runner.logLines().value(runner.logLines().size() - 1),
                     u"[Tessarine] Could not start training: Iterations must be 1 or more; it is "
                     "-5. Learning Rate must be greater than 0; it is 0.0."_s);
        QVERIFY(!runner.isRunning());

        screen.typeNumber(u"train.iters"_s, u"5"_s);
        screen.typeNumber(u"train.learningRate"_s, u"1e-5"_s);
        QVERIFY(iters->problem().isEmpty());
        const QString missing = screen.fixture.root() + u"/no-such-data"_s;
        screen.setConfig([&](TrainingConfig &c) { c.data = missing; });
        screen.store->jobs()->startTraining();
        QTRY_VERIFY(runner.logLines().value(runner.logLines().size() - 1).contains(missing));
        QVERIFY(!runner.isRunning());
        QVERIFY(runner.logLines().last().startsWith(
                u"[Tessarine] Could not start training: Dataset must be "_s));

        // A dataset that is there runs.
        QDir().mkpath(missing);
        screen.store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(runner.isRunning(), Timeout);
        screen.store->jobs()->stop(JobKind::training);
    }

    // A filled text field still says what it is: its caption stays above it.
    void filledFieldsKeepTheirCaption_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::newRow("judge") << 8 << u"train.judge"_s << u"Judge model"_s;
        QTest::newRow("alpha") << 6 << u"train.alpha"_s << u"Alpha schedule"_s;
        QTest::newRow("export name") << 0 << u"train.lmStudioName"_s << u"LM Studio export name"_s;
        QTest::newRow("reward weights") << 4 << u"train.rewardWeights"_s << u"Reward weights"_s;
    }

    void filledFieldsKeepTheirCaption()
    {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        Screen screen;
        screen.click(u"train.mode."_s + QString::number(mode));
        auto *entry = screen.find<QLineEdit>(field);
        screen.type(entry, u"0.00001"_s);
        QVERIFY(screen.shows(field));
        auto *label = entry->parentWidget()->findChild<FittedLabel *>(u"field.caption"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QVERIFY(label->isVisibleTo(screen.view.get()));
        QVERIFY(label->geometry().bottom() <= entry->geometry().top());
    }

    // The model and dataset pickers say what they hold above their fields too.
    void pickersHaveCaptions()
    {
        Screen screen;
        screen.click(u"train.modelFamily.1"_s);
        for (const auto &[name, caption] : {std::pair(u"train.model"_s, u"Model"_s),
                                            std::pair(u"train.vlmModel"_s, u"Original VLM"_s),
                                            std::pair(u"train.data"_s, u"Dataset"_s)}) {
            auto *picker = screen.find(name);
            auto *label = picker->parentWidget()
                                  ->findChild<FittedLabel *>(u"field.caption"_s,
                                                             Qt::FindDirectChildrenOnly);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), caption);
            QVERIFY(label->isVisibleTo(screen.view.get()));
            QVERIFY(label->geometry().bottom() <= picker->geometry().top());
        }
    }

    // Dataset columns and QAT are there for every algorithm; a cleared column is not written.
    void datasetColumnsAndQAT()
    {
        Screen screen;
        screen.click(u"train.mode.8"_s);
        auto *chosen = screen.find<QLineEdit>(u"train.chosenFeature"_s);
        screen.type(chosen, u"good"_s);
        QCOMPARE(screen.config().chosenFeature, u"good"_s);
        chosen->setFocus();
        chosen->selectAll();
        QTest::keyClick(chosen, Qt::Key_Backspace);
        QCOMPARE(screen.config().chosenFeature, QString());
        screen.type(screen.find<QLineEdit>(u"train.preferenceScoreFeature"_s), u"score"_s);

        QVERIFY(!screen.showsIfBuilt(u"train.qatFields"_s));
        screen.toggle(u"train.qatEnable"_s);
        QVERIFY(screen.shows(u"train.qatFields"_s));
        screen.typeNumber(u"train.qatBits"_s, u"4"_s);
        screen.toggle(u"train.qatEnable"_s);
        QVERIFY(!screen.shows(u"train.qatFields"_s));
        screen.toggle(u"train.qatEnable"_s);
        QCOMPARE(screen.find<NumberField>(u"train.qatBits"_s)->value(), 4);

        screen.store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->trainingRunner()->isRunning(), Timeout);
        const QJsonObject spec = screen.lastRunSpec();
        QVERIFY(!spec.contains(u"chosen_feature"_s));
        QCOMPARE(spec.value(u"preference_score_feature"_s).toString(), u"score"_s);
        screen.store->jobs()->stop(JobKind::training);
    }

    // In the language ctest names (German, Chinese), at 900 x 600 with the console beside the
    // form, every algorithm's texts fit their labels and buttons; grabbed for a person to look at.
    void translatedFormFits()
    {
        const QString language = TranslatedScreen::installFromEnvironment();
        if (language.isEmpty())
            QSKIP("runs as tst_trainingview_de_texts and tst_trainingview_zh_CN_texts");
        Screen screen;
        screen.view->resize(900, 600);
        QCOMPARE(screen.find<QPushButton>(u"train.reset"_s)->text(),
                 QCoreApplication::translate("TrainingForm", "Reset to Defaults"));
        QVERIFY(screen.find<QPushButton>(u"train.reset"_s)->text() != u"Reset to Defaults"_s);
        const QList<TrainMode> modes = allCases<TrainMode>();
        for (int i = 0; i < modes.size(); ++i) {
            screen.click(u"train.mode."_s + QString::number(i));
            screen.setConfig([](TrainingConfig &c) { c.qatEnable = c.test = true; });
            QTRY_COMPARE(TranslatedScreen::clippedTexts(screen.view.get()), QStringList());
            if (i == 0)
                saveGrab(screen.view.get(), u"train-"_s + language + u"-900x600"_s);
            screen.grab(language + u'-' + rawValue(modes.at(i)));
            screen.view->resize(900, 600);
        }
    }

    // Typed numbers are read in the user's locale as well as with a full stop; what is stored
    // and written is the number, and text that is no number keeps the value before it.
    void numberFieldsReadTheUsersLocale()
    {
        if (qEnvironmentVariable("LC_ALL").startsWith(u"de"_s))
            QCOMPARE(QLocale::system().decimalPoint(), u","_s);
        Screen screen;
        const QString half = QLocale::system().toString(0.5);
        screen.typeNumber(u"train.dropout"_s, half);
        QCOMPARE(screen.config().dropout, 0.5);
        // Once editing ends it shows the number the one way the application shows numbers.
        QCOMPARE(screen.find<LabelledEntry>(u"train.dropout"_s)->entry()->text(), u"0.5"_s);
        screen.typeNumber(u"train.learningRate"_s, QLocale::system().toString(0.25));
        QCOMPARE(screen.config().learningRate, 0.25);
        // Each keystroke that reads as a number is taken at once, so these never do.
        for (const QString &junk :
             {u"abc"_s, u"nan"_s, u"inf"_s, u"-"_s, u"."_s, u"e5"_s, u"\b"_s}) {
            if (junk == u"\b"_s) {
                QLineEdit *entry = screen.find<LabelledEntry>(u"train.dropout"_s)->entry();
                entry->setFocus();
                entry->selectAll();
                QTest::keyClick(entry, Qt::Key_Backspace);
                QTest::keyClick(entry, Qt::Key_Return);
            } else {
                screen.typeNumber(u"train.dropout"_s, junk);
            }
            QCOMPARE(screen.config().dropout, 0.5);
            // Once editing ends the field shows the number kept, in the one shown form.
            QCOMPARE(screen.find<LabelledEntry>(u"train.dropout"_s)->entry()->text(), u"0.5"_s);
        }
        screen.typeNumber(u"train.iters"_s, u"x12"_s);
        QCOMPARE(screen.config().iters, 1000);
        screen.typeNumber(u"train.iters"_s, u"-3"_s);
        QCOMPARE(screen.config().iters, -3);
        screen.typeNumber(u"train.iters"_s, u"5"_s);

        screen.store->jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->jobs()->trainingRunner()->isRunning(), Timeout);
        QFile file(screen.store->jobs()->trainingRunner()->lastRunFolder() + u"/run_spec.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains("\"dropout\": 0.5"));
        QVERIFY(bytes.contains("\"learning_rate\": 0.25"));
        screen.store->jobs()->stop(JobKind::training);
    }
};

QTEST_MAIN(TestTrainingView)
#include "tst_trainingview.moc"
