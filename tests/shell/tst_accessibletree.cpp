// What a screen reader finds in each window: every control has a role, a name that says what it
// is and its state or value, whatever screen, sheet or tour step it is on. The walk goes through
// the accessibility interfaces themselves (the offscreen platform builds them without an
// assistive technology), so a control added without a name fails here whoever made it.

#include "controls/stattile.h"
#include "model/syntheticbackend.h"
#include "model/synthetickind.h"
#include "model/trainingmetricio.h"
#include "pickers/hfassetpicker.h"
#include "pickers/hfassetsheets.h"
#include "pickers/systempromptpicker.h"
#include "runs/runcomparisonsheet.h"
#include "runs/rundetailsheet.h"
#include "runs/runsview.h"
#include "runs/state/runlistmodel.h"
#include "settings/addmachinesheet.h"
#include "settings/createpythonenvsheet.h"
#include "settings/machinerow.h"
#include "settings/machinessection.h"
#include "settings/pythonpickersection.h"
#include "shell/machinequestions.h"
#include "shell/onboardingtourview.h"
#include "shell/screenhost.h"
#include "shell/settingswindow.h"
#include "shelllaunch.h"
#include "store/jobs.h"
#include "store/machines.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "store/providermodels.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

// The class an object really is, as its source names it (a class without Q_OBJECT reports its
// Qt base class to the meta-object system).
QString className(const QObject *object)
{
    const char *mangled = typeid(*object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr,
                                                                      &status),
                                                  std::free);
    return QString::fromLatin1(status == 0 ? plain.get() : mangled);
}

// Ours, not Qt's: a widget whose painting and interface its own developer chose.
bool isOwnClass(const QObject *object)
{
    return !className(object).startsWith(u'Q');
}

QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(qAccessibleRoleString(role));
}

// The roles of what a user works: each needs a name to be told apart.
bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::PageTab:
    case QAccessible::Link:
    case QAccessible::HotkeyField:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::ListItem:
    case QAccessible::ProgressBar:
    case QAccessible::Chart:
        return true;
    default:
        return false;
    }
}

// Roles that say nothing of what their object does: right for a container or a decoration, never
// for something Tab stops at or that can be checked.
bool isBlankRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Whitespace:
    case QAccessible::Grouping:
    case QAccessible::Graphic:
    case QAccessible::Separator:
    case QAccessible::Section:
        return true;
    default:
        return false;
    }
}

bool isCheckRole(QAccessible::Role role)
{
    return role == QAccessible::CheckBox || role == QAccessible::RadioButton
           || role == QAccessible::Button || role == QAccessible::PageTab
           || role == QAccessible::MenuItem || role == QAccessible::ListItem;
}

// Every text an assistive technology can read of an object.
QStringList allTexts(QAccessibleInterface *iface)
{
    QStringList texts;
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        texts << iface->text(kind);
    }
    if (QAccessibleTextInterface *text = iface->textInterface())
        texts << text->text(0, text->characterCount());
    return texts;
}

// Walks the accessibility tree under a window and keeps what is wrong, each with the path that
// leads to it, once however often it is walked.
class TreeWalk
{
public:
    // No text of any object may hold these.
    QStringList secrets;

    void walk(QWidget *top, const QString &where)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(top);
        if (!iface) {
            m_faults << where + u": no accessibility interface for the window"_s;
            return;
        }
        m_buttons.clear();
        visit(iface, where, 0, QAccessible::NoRole);
        // Buttons of one window are told apart by their names alone: two "Pick" buttons on a
        // screen leave the listener guessing which is which.
        for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
            if (it.value().size() > 1)
                fault(where, u"%1 buttons named \"%2\": %3"_s.arg(it.value().size())
                                     .arg(it.key(), it.value().join(u"; "_s)));
        }
    }

    qsizetype visited() const { return m_seen.size(); }
    bool passes() const { return m_faults.isEmpty(); }
    // Every fault, one a line, as the log's lines: a failure message holds only its first
    // kilobyte.
    QString report() const
    {
        QStringList sorted = m_faults.values();
        sorted.sort();
        for (const QString &fault : std::as_const(sorted))
            qInfo().noquote() << fault;
        return u"%1 objects at fault (each on a line above), the first: %2"_s.arg(sorted.size())
                .arg(sorted.value(0));
    }

private:
    static QString step(QAccessibleInterface *iface)
    {
        QString text = roleName(iface->role());
        const QString name = iface->text(QAccessible::Name);
        if (!name.isEmpty())
            text += u" \""_s + name.left(40) + u'"';
        if (QObject *object = iface->object()) {
            if (!object->objectName().isEmpty())
                text += u" #"_s + object->objectName();
            else if (isOwnClass(object))
                text += u" ("_s + className(object) + u')';
        }
        return text;
    }

    void fault(const QString &path, const QString &what) { m_faults.insert(path + u": "_s + what); }

    void visit(QAccessibleInterface *iface, const QString &parentPath, int depth,
               QAccessible::Role parentRole)
    {
        const QString path = parentPath + u" > "_s + step(iface);
        // A menu's pop-up list is part of the menu, which is what is named.
        if (parentRole != QAccessible::ComboBox)
            check(iface, path);
        QObject *object = iface->object();
        if (object)
            m_seen.insert(object);
        if (depth > 60) {
            fault(path, u"the tree goes deeper than 60"_s);
            return;
        }
        const QAccessible::Role role = iface->role();
        // A long list or table is its rows again and again: its first ones tell.
        const int count = iface->childCount();
        const bool rows = role == QAccessible::List || role == QAccessible::Table
                          || role == QAccessible::Tree;
        for (int i = 0; i < count && (!rows || i < 40); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child || !child->isValid())
                continue;
            // A window of its own (a menu, a sheet) is walked as that window.
            auto *widget = qobject_cast<QWidget *>(child->object());
            if (widget && widget->isWindow())
                continue;
            visit(child, path, depth + 1, role);
        }
    }

    void check(QAccessibleInterface *iface, const QString &path)
    {
        const QAccessible::Role role = iface->role();
        const QAccessible::State state = iface->state();
        QObject *object = iface->object();
        auto *widget = qobject_cast<QWidget *>(object);
        const QString name = iface->text(QAccessible::Name).trimmed();
        const bool tabStop = widget ? bool(widget->focusPolicy() & Qt::TabFocus)
                                              && !widget->isWindow()
                                    : bool(state.focusable);

        for (const QString &text : allTexts(iface)) {
            for (const QString &secret : secrets) {
                if (text.contains(secret))
                    fault(path, u"reads out a secret"_s);
            }
        }

        if (widget && widget->isWindow()) {
            if (role != QAccessible::Window && role != QAccessible::Dialog
                && role != QAccessible::AlertMessage) {
                fault(path, u"a window read as "_s + roleName(role));
            }
            if (name.isEmpty())
                fault(path, u"a window without a name"_s);
            return;
        }
        // Scroll bars are told by their orientation and position.
        if (role == QAccessible::ScrollBar)
            return;
        if ((isControlRole(role) || tabStop) && name.isEmpty())
            fault(path, u"no name"_s);
        if (tabStop && isBlankRole(role))
            fault(path, u"a Tab stop read as "_s + roleName(role));
        if (state.checkable && !isCheckRole(role))
            fault(path, u"checkable, read as "_s + roleName(role));
        if (auto *button = qobject_cast<QAbstractButton *>(object)) {
            const bool exclusive = button->autoExclusive()
                                   || (button->group() && button->group()->exclusive());
            if (exclusive && button->isCheckable() && role != QAccessible::RadioButton)
                fault(path, u"one of exclusive choices, read as "_s + roleName(role));
        }
        // On Linux a menu's name is its value; what it is comes from the label it is tied to.
        if (role == QAccessible::ComboBox && iface->relations(QAccessible::Label).isEmpty())
            fault(path, u"a menu without a label tied to it"_s);
        // A label reads what it shows (a cut text may read whole).
        if (auto *label = qobject_cast<QLabel *>(object);
            label && label->textFormat() == Qt::PlainText && !label->text().isEmpty()
            && !label->text().contains(u'\u2026') && !name.contains(label->text().trimmed())) {
            fault(path, u"a label read as \""_s + name + u"\", not as what it shows"_s);
        }
        // Orca reads a menu's value from its text, not its name.
        if (role == QAccessible::ComboBox) {
            QAccessibleTextInterface *text = iface->textInterface();
            if (!text || text->text(0, text->characterCount()) != iface->text(QAccessible::Value))
                fault(path, u"a menu whose chosen item is not its text"_s);
        }
        // A choice is heard with the name of what is being chosen.
        if (role == QAccessible::RadioButton) {
            QAccessibleInterface *group = iface->parent();
            if (!group || group->role() != QAccessible::Grouping
                || (group->text(QAccessible::Name).isEmpty()
                    && group->relations(QAccessible::Label).isEmpty()))
                fault(path, u"a choice in a group without a name"_s);
        }
        if ((role == QAccessible::Button || role == QAccessible::ButtonMenu
             || role == QAccessible::Link)
            && !name.isEmpty() && !state.invisible && !(widget && !widget->isVisible()))
            m_buttons[name].append(path);
        if (role == QAccessible::Chart && iface->text(QAccessible::Description).isEmpty())
            fault(path, u"a chart that does not say what it shows"_s);
        if (qobject_cast<StatTile *>(object) && iface->text(QAccessible::Value).isEmpty())
            fault(path, u"a tile without its value"_s);
        // Something of ours that paints itself and stands alone is information or decoration;
        // either way it says which.
        if (widget && isOwnClass(widget) && iface->childCount() == 0 && role == QAccessible::Client)
            fault(path, u"painted, read as a filler"_s);
    }

    QSet<QString> m_faults;
    QSet<QObject *> m_seen;
    // The buttons of the window walked, by name, with their paths.
    QMap<QString, QStringList> m_buttons;
};

void settle(Launch &launch)
{
    QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

QList<TrainingMetric> samples(int count)
{
    QList<TrainingMetric> list;
    for (int i = 1; i <= count; ++i) {
        list.append(TrainingMetric(i * 10,
                                   MetricValues{{u"loss"_s, 2.0 / i},
                                                {u"val_loss"_s, 2.2 / i},
                                                {u"learning_rate"_s, 1e-5},
                                                {u"it_s"_s, 1.5}},
                                   u"Iter "_s + QString::number(i * 10)));
    }
    return list;
}

} // namespace

class TestAccessibleTree : public QObject
{
    Q_OBJECT

private slots:
    // Every screen of the main window, the Train form for each algorithm and the Synthetic form
    // for each kind on both kinds of backend, with a job running so that the live parts show
    // their figures; then the question a quit asks while it runs.
    void everyScreenOfTheMainWindow()
    {
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        makeTrainingRun(launch.fixture.root() + u"/runs/run-a"_s, TrainingConfig());
        TrainingMetricIO::write(samples(30), launch.fixture.root() + u"/runs/run-a/metrics.json"_s);
        QCOMPARE(refreshedRuns(launch.store()).size(), 1);
        launch.store().jobs()->startTraining();
        QTRY_VERIFY_WITH_TIMEOUT(launch.training().metrics().size() > 3, Timeout);

        TreeWalk walk;
        launch.navigation().setSelection(SidebarSection::train);
        for (const TrainMode mode : allCases<TrainMode>()) {
            TrainingConfig config = launch.store().jobSettings()->training();
            config.trainMode = mode;
            launch.store().jobSettings()->setTraining(config);
            settle(launch);
            walk.walk(launch.window(), u"Train ("_s + title(mode) + u')');
        }
        launch.navigation().setSelection(SidebarSection::synthetic);
        for (const SyntheticKind kind : allCases<SyntheticKind>()) {
            for (const SyntheticBackend backend :
                 {SyntheticBackend::mlx, SyntheticBackend::custom}) {
                launch.store().jobSettings()->editSynthetic([&](SyntheticConfig &c) {
                    c.kind = kind;
                    c.backend = backend;
                    c.multiturn = true;
                    c.useGenerationSettings = true;
                });
                settle(launch);
                walk.walk(launch.window(),
                          u"Synthetic Data (%1, %2)"_s.arg(title(kind), title(backend)));
            }
        }
        for (const SidebarSection section :
             {SidebarSection::metrics, SidebarSection::upload, SidebarSection::guide,
              SidebarSection::runs, SidebarSection::about}) {
            launch.navigation().setSelection(section);
            settle(launch);
            walk.walk(launch.window(), title(section));
        }

        QTest::keyClick(launch.window(), Qt::Key_Q, Qt::ControlModifier);
        QMessageBox *question = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((question = launch.window()->findChild<QMessageBox *>(
                                          u"shell.confirmQuit"_s))
                                         && question->isVisible(),
                                 Timeout);
        walk.walk(question, u"Quit question"_s);
        QTest::keyClick(question, Qt::Key_Escape);
        launch.store().jobs()->stop(JobKind::training);

        QVERIFY2(walk.visited() > 300, qPrintable(QString::number(walk.visited())));
        QVERIFY2(walk.passes(), qPrintable(walk.report()));
    }

    // The Settings window and every sheet: a run's, the Hugging Face pickers' two, the system
    // prompt's, the new Python environment's. Secrets typed into their fields, or kept in the
    // keyring, are never read out.
    void everySheetAndTheSettingsWindow()
    {
        const QString storedToken = u"hf_storedTokenNeverShown"_s;
        Launch launch(Launch::Unlaunched{storedToken.toUtf8()});
        launch.show();
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        TreeWalk walk;
        walk.secrets << storedToken;

        launch.commands()->settingsAction()->trigger();
        SettingsWindow *settings = launch.app->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowExposed(settings));
        walk.walk(settings, u"Settings"_s);
        const QString typedToken = u"hf_typedTokenNeverShown"_s;
        walk.secrets << typedToken;
        settings->findChild<QPushButton *>(u"token.edit"_s)->click();
        auto *tokenEntry = settings->findChild<QLineEdit *>(u"token.entry"_s);
        QTRY_VERIFY(tokenEntry->isVisible());
        QTest::keyClicks(tokenEntry, typedToken);
        walk.walk(settings, u"Settings (typing a token)"_s);
        // Enabled once the interpreters have been looked for, which takes a while under load.
        auto *create = settings->findChild<QPushButton *>(u"python.create"_s);
        QTRY_VERIFY_WITH_TIMEOUT(create->isEnabled(), Timeout);
        create->click();
        auto *python = settings->findChild<PythonPickerSection *>();
        QTRY_VERIFY(python->createSheet() && python->createSheet()->isVisible());
        walk.walk(python->createSheet(), u"New Python environment"_s);
        python->createSheet()->reject();
        // The Machines section's sheet, and a machine's row with its report.
        auto *machines = settings->findChild<MachinesSection *>();
        machines->openAddSheet();
        QTRY_VERIFY(machines->addSheet() && machines->addSheet()->isVisible());
        walk.walk(machines->addSheet(), u"Add machine"_s);
        machines->addSheet()->reject();
        launch.store().machines()->add(u"gpu-box"_s);
        QTRY_VERIFY(settings->findChild<MachineRow *>());
        walk.walk(settings, u"Settings (a machine)"_s);
        settings->close();

        launch.navigation().setSelection(SidebarSection::train);
        settle(launch);
        auto *model = launch.window()->findChild<HFAssetPicker *>(u"train.model"_s);
        model->presentAddHFSheet();
        QTRY_VERIFY(model->repoSheet() && model->repoSheet()->isVisible());
        walk.walk(model->repoSheet(), u"Add Hugging Face model"_s);
        model->repoSheet()->reject();
        model->presentAddLocalSheet();
        QTRY_VERIFY(model->localSheet() && model->localSheet()->isVisible());
        walk.walk(model->localSheet(), u"Add local model path"_s);
        model->localSheet()->reject();

        launch.navigation().setSelection(SidebarSection::synthetic);
        launch.store().jobSettings()->editSynthetic(
                [](SyntheticConfig &c) { c.backend = SyntheticBackend::custom; });
        settle(launch);
        const QString typedKey = u"sk-typedKeyNeverShown"_s;
        walk.secrets << typedKey;
        QWidget *synthetic = launch.window()->findChild<QWidget *>(u"screen.synthetic"_s);
        synthetic->findChild<QPushButton *>(u"key.set"_s)->click();
        auto *keyEntry = synthetic->findChild<QLineEdit *>(u"key.entry"_s);
        QTRY_VERIFY(keyEntry->isVisible());
        QTest::keyClicks(keyEntry, typedKey);
        walk.walk(launch.window(), u"Synthetic Data (typing a key)"_s);
        auto *prompts = synthetic->findChild<SystemPromptPicker *>();
        prompts->presentAddSheet();
        QTRY_VERIFY(prompts->addSheet() && prompts->addSheet()->isVisible());
        walk.walk(prompts->addSheet(), u"Add system prompt"_s);
        prompts->addSheet()->reject();

        makeTrainingRun(launch.fixture.root() + u"/runs/run-a"_s, TrainingConfig());
        TrainingMetricIO::write(samples(30), launch.fixture.root() + u"/runs/run-a/metrics.json"_s);
        TrainingConfig faster;
        faster.learningRate = 1e-4;
        makeTrainingRun(launch.fixture.root() + u"/runs/run-b"_s, faster);
        TrainingMetricIO::write(samples(20), launch.fixture.root() + u"/runs/run-b/metrics.json"_s);
        const QList<PersistedRun> runs = refreshedRuns(launch.store());
        launch.navigation().setSelection(SidebarSection::runs);
        settle(launch);
        auto *view = launch.window()->findChild<RunsView *>();
        view->openRun(runs.first());
        RunDetailSheet *sheet = view->sheet();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
        QCoreApplication::processEvents();
        walk.walk(sheet, u"Run sheet"_s);
        sheet->reject();
        // A run from another machine, one no longer in Settings: its place there and the copy
        // of its adapters.
        PersistedRun fromMachine = runs.first();
        fromMachine.machineRun = MachineRunRecord{u"gone"_s, u"gpu-box"_s, u"/srv/runs/run"_s, 0,
                                                  false};
        view->openRun(fromMachine);
        sheet = view->sheet();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
        QVERIFY(sheet->findChild<QPushButton *>(u"sheet.machine.copy"_s)->isVisible());
        QCoreApplication::processEvents();
        walk.walk(sheet, u"Machine run sheet"_s);
        sheet->reject();

        view->runList()->selectAllShown();
        view->compareSelected();
        RunComparisonSheet *comparison = view->comparisonSheet();
        QVERIFY(comparison && QTest::qWaitForWindowExposed(comparison));
        QTRY_VERIFY_WITH_TIMEOUT(comparison->isLoaded() && !comparison->charts().isEmpty(), Timeout);
        QCoreApplication::processEvents();
        walk.walk(comparison, u"Comparison sheet"_s);
        comparison->reject();

        // ssh's questions while it connects to a machine: a host key, a typed passphrase.
        launch.store().machines()->ask(
                AskpassQuestion::parse(u"gpu-box"_s,
                                       u"The authenticity of host 'gpu-box' can't be established.\n"
                                       "ED25519 key fingerprint is SHA256:abc.\nAre you sure you "
                                       "want to continue connecting (yes/no/[fingerprint])? "_s),
                [](const std::optional<QString> &) {});
        MachineQuestions *questions = launch.app->machineQuestions();
        QTRY_VERIFY(questions->dialog() && questions->dialog()->isVisible());
        walk.walk(questions->dialog(), u"Host key question"_s);
        questions->dialog()->reject();
        const QString typedPassphrase = u"typedPassphraseNeverShown"_s;
        walk.secrets << typedPassphrase;
        launch.store().machines()->ask(AskpassQuestion::parse(u"gpu-box"_s,
                                                              u"Enter passphrase for key 'id': "_s),
                                       [](const std::optional<QString> &) {});
        QTRY_VERIFY(questions->dialog() && questions->dialog()->isVisible());
        QTest::keyClicks(questions->dialog()->findChild<QLineEdit *>(), typedPassphrase);
        walk.walk(questions->dialog(), u"Passphrase question"_s);
        questions->dialog()->reject();

        QVERIFY2(walk.passes(), qPrintable(walk.report()));
    }

    // Each step of the first-launch tour is a dialog that says which step it is, over a window
    // whose every control is still told apart; each step starts with the focus on that dialog,
    // as the first does, whether Next or Back led there (tst_screenreader hears it read out).
    void everyTourStep()
    {
        Launch launch(false);
        OnboardingTourView *tour = launch.window()->tour();
        QTRY_VERIFY(tour && tour->isVisible());
        TreeWalk walk;
        const qsizetype steps = tour->tour().stepCount();
        for (qsizetype step = 0; step < steps; ++step) {
            QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
            walk.walk(launch.window(), u"Tour step "_s + QString::number(step + 1));
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tour);
            QCOMPARE(iface->role(), QAccessible::Dialog);
            QCOMPARE(iface->text(QAccessible::Name), tour->currentStep().title);
            QCOMPARE(iface->text(QAccessible::Description),
                     u"Step %1 of %2"_s.arg(step + 1).arg(steps));
            QTRY_COMPARE(QApplication::focusWidget(), tour);
            if (step + 1 < steps) {
                auto *next = tour->findChild<QPushButton *>(u"tour.next"_s);
                next->setFocus(Qt::TabFocusReason);
                QTest::keyClick(next, Qt::Key_Space);
            }
        }
        auto *back = tour->findChild<QPushButton *>(u"tour.back"_s);
        back->setFocus(Qt::TabFocusReason);
        QTest::keyClick(back, Qt::Key_Space);
        QCOMPARE(tour->tour().stepIndex(), steps - 2);
        QTRY_COMPARE(QApplication::focusWidget(), tour);
        QVERIFY2(walk.passes(), qPrintable(walk.report()));
    }
};

QTEST_MAIN(TestAccessibleTree)
#include "tst_accessibletree.moc"
