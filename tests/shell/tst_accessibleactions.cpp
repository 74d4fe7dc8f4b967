// What a screen reader's actions do: every switch, segment and choice that a click turns turns
// the same way through its accessibility action (what Orca sends), down to the form and the
// settings behind it, not only in its picture; rows, buttons, cards and links are pressed as a
// click presses them; every text field, prompt editor, number field and menu takes an edit, a
// value or a pick through its accessibility interfaces as it takes the keys. The actions go
// through the accessibility interfaces themselves.

#include "shell/contentview.h"
#include "shell/livememorycard.h"
#include "shell/screenhost.h"
#include "shell/settingswindow.h"
#include "shell/sidebarview.h"
#include "shelllaunch.h"
#include "store/jobsettings.h"
#include "store/navigation.h"
#include "store/preferences.h"
#include "support/urlcatcher.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <functional>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Every object of the accessibility tree under `top` (windows of their own apart), in order.
void collect(QAccessibleInterface *iface, QList<QAccessibleInterface *> &found)
{
    found.append(iface);
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || !child->isValid())
            continue;
        auto *widget = qobject_cast<QWidget *>(child->object());
        if (widget && widget->isWindow())
            continue;
        collect(child, found);
    }
}

QList<QAccessibleInterface *> treeOf(QWidget *top)
{
    QList<QAccessibleInterface *> found;
    collect(QAccessible::queryAccessibleInterface(top), found);
    return found;
}

QAccessibleInterface *named(QWidget *top, QAccessible::Role role, const QString &name)
{
    for (QAccessibleInterface *iface : treeOf(top)) {
        if (iface->role() == role && iface->text(QAccessible::Name).startsWith(name)
            && !iface->state().invisible)
            return iface;
    }
    return nullptr;
}

// What a click on a choice or an edit can change: the forms, the settings kept, the screen
// shown, the buttons its window offers, and the control's own picture (a choice's check, a
// field's or a menu's text).
struct Outcome
{
    TrainingConfig training;
    SyntheticConfig synthetic;
    HFUploadConfig upload;
    SidebarSection section = SidebarSection::train;
    QVariantMap settings;
    QStringList enabledButtons;
    bool checked = false;
    QString shown;

    bool operator==(const Outcome &) const = default;

    QString differences(const Outcome &other) const
    {
        QStringList parts;
        if (training != other.training)
            parts << u"the Train form"_s;
        if (synthetic != other.synthetic)
            parts << u"the Synthetic Data form"_s;
        if (upload != other.upload)
            parts << u"the upload form"_s;
        if (section != other.section)
            parts << u"the screen shown"_s;
        QStringList keys = settings.keys() + other.settings.keys();
        keys.removeDuplicates();
        for (const QString &key : std::as_const(keys)) {
            if (other.settings.value(key) != settings.value(key))
                parts << u"the setting "_s + key;
        }
        if (enabledButtons != other.enabledButtons)
            parts << u"the buttons enabled (%1, not %2)"_s.arg(other.enabledButtons.join(u' '),
                                                               enabledButtons.join(u' '));
        if (checked != other.checked)
            parts << u"the picture (checked %1, not %2)"_s.arg(other.checked).arg(checked);
        if (shown != other.shown)
            parts << u"the picture (\"%1\", not \"%2\")"_s.arg(other.shown, shown);
        return parts.join(u", "_s);
    }
};

QString shownBy(const QWidget *control)
{
    if (const auto *field = qobject_cast<const QLineEdit *>(control))
        return field->text();
    if (const auto *editor = qobject_cast<const QPlainTextEdit *>(control))
        return editor->toPlainText();
    if (const auto *menu = qobject_cast<const QComboBox *>(control))
        return menu->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(control))
        return spin->text();
    if (const auto *slider = qobject_cast<const QAbstractSlider *>(control))
        return QString::number(slider->value());
    return {};
}

Outcome outcome(Launch &launch, const QWidget *control)
{
    Outcome result;
    result.training = launch.store().jobSettings()->training();
    result.synthetic = launch.store().jobSettings()->synthetic();
    result.upload = launch.store().jobSettings()->hfUpload();
    result.section = launch.navigation().selection();
    MemorySettingsStore &settings = launch.fixture.settings();
    for (const QString &key : settings.writtenKeys()) {
        // The forms are kept a moment later; they are compared as they are above.
        if (key != DefaultsKey::trainingForm && key != DefaultsKey::syntheticForm)
            result.settings.insert(key, settings.value(key));
    }
    for (const QAbstractButton *button : control->window()->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isEnabled() && !button->objectName().isEmpty())
            result.enabledButtons << button->objectName();
    }
    const auto *choice = qobject_cast<const QAbstractButton *>(control);
    result.checked = choice && choice->isChecked();
    result.shown = shownBy(control);
    return result;
}

void restoreForms(Launch &launch, const Outcome &before)
{
    launch.store().jobSettings()->setTraining(before.training);
    launch.store().jobSettings()->setSynthetic(before.synthetic);
    launch.store().jobSettings()->setHFUpload(before.upload);
}

void settle(Launch &launch)
{
    QTRY_VERIFY(!launch.window()->screens()->isTransitioning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

// Walks what a screen shows now and compares, for each choice not met before, what its
// accessibility action does with what a click does, from the same start. Gives the number of
// choices compared; a QTest failure on the first that differs.
class ChoiceWalk
{
public:
    explicit ChoiceWalk(Launch &launch)
        : m_launch(launch)
    {}

    int compared() const { return m_compared; }

    void walk(QWidget *top, const QString &where)
    {
        QList<QPointer<QAbstractButton>> choices;
        for (QAccessibleInterface *iface : treeOf(top)) {
            const QAccessible::Role role = iface->role();
            auto *button = qobject_cast<QAbstractButton *>(iface->object());
            if (!button || (role != QAccessible::CheckBox && role != QAccessible::RadioButton)
                || m_met.contains(button))
                continue;
            m_met.insert(button);
            choices.append(button);
        }
        for (const QPointer<QAbstractButton> &choice : std::as_const(choices)) {
            // A choice the one before took out of sight (a mode without its rows) is met again
            // on a screen that shows it.
            if (!choice || !choice->isVisible() || !choice->isEnabled()) {
                m_met.remove(choice.data());
                continue;
            }
            compare(choice, where);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    void compare(QAbstractButton *choice, const QString &where)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(choice);
        const QString path = where + u" > "_s + iface->text(QAccessible::Name) + u" #"_s
                             + choice->objectName();
        const bool radio = iface->role() == QAccessible::RadioButton;
        // One that is on already is met as the others are picked.
        if (radio && choice->isChecked())
            return;
        // A click and back first: a setting left at its default until a click writes it would
        // otherwise tell the two starts apart.
        Outcome start = outcome(m_launch, choice);
        choice->click();
        QCoreApplication::processEvents();
        back(choice, radio, start, {});
        start = outcome(m_launch, choice);
        choice->click();
        QCoreApplication::processEvents();
        const Outcome clicked = outcome(m_launch, choice);
        back(choice, radio, start, path);
        if (QTest::currentTestFailed())
            return;

        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY2(actions, qPrintable(path + u": no actions"_s));
        // What Orca sends to a check box or a radio button.
        const QString action = QAccessibleActionInterface::toggleAction();
        QVERIFY2(actions->actionNames().contains(action),
                 qPrintable(path + u": no action "_s + action));
        actions->doAction(action);
        QTRY_VERIFY2_WITH_TIMEOUT(outcome(m_launch, choice) == clicked,
                                  qPrintable(path + u": its action differs from a click in "_s
                                             + clicked.differences(outcome(m_launch, choice))),
                                  10000);
        ++m_compared;
        back(choice, radio, start, path);
    }

    // Goes back to `start`, and checks that it did unless no path is given.
    void back(QAbstractButton *choice, bool radio, const Outcome &start, const QString &path)
    {
        if (radio)
            restoreForms(m_launch, start);
        else if (choice->isChecked() != start.checked)
            choice->click();
        QCoreApplication::processEvents();
        if (path.isEmpty())
            return;
        QVERIFY2(outcome(m_launch, choice) == start,
                 qPrintable(path + u": cannot go back to where it started, "_s
                            + start.differences(outcome(m_launch, choice))));
    }

    Launch &m_launch;
    QSet<QObject *> m_met;
    int m_compared = 0;
};

// The keys pressed on `control` with the keyboard's focus on it, and then the focus taken away
// as Tab takes it: what a user does who types in a field and moves on.
bool typed(QWidget *control, const std::function<void()> &keys)
{
    QWidget *window = control->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    control->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([control] { return control->hasFocus(); }))
        return false;
    keys();
    control->clearFocus();
    QCoreApplication::processEvents();
    return true;
}

// Walks what a screen shows now and compares, for each text field, prompt editor, number field
// and menu not met before, what an edit, a value or a pick through its accessibility interfaces
// does with what the keys do, from the same start: "1" typed before the text and taken back
// with Delete, a value stepped up and down, the menu's next item picked and the first one again.
// Gives the number of controls compared and of those whose keys changed something behind them;
// a QTest failure on the first that differs.
class EditWalk
{
public:
    explicit EditWalk(Launch &launch)
        : m_launch(launch)
    {}

    int compared() const { return m_compared; }
    int changedBehind() const { return m_changedBehind; }

    void walk(QWidget *top, const QString &where)
    {
        QList<QPointer<QWidget>> controls;
        for (QAccessibleInterface *iface : treeOf(top)) {
            auto *control = qobject_cast<QWidget *>(iface->object());
            if (!control || m_met.contains(control) || !editable(control, iface))
                continue;
            m_met.insert(control);
            controls.append(control);
        }
        for (const QPointer<QWidget> &control : std::as_const(controls)) {
            if (!control || !control->isVisible() || !control->isEnabled()) {
                m_met.remove(control.data());
                continue;
            }
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            const QString path = where + u" > "_s + iface->text(QAccessible::Name) + u" #"_s
                                 + control->objectName();
            if (auto *menu = qobject_cast<QComboBox *>(control))
                pick(menu, path);
            else if (iface->valueInterface())
                step(control, path);
            else
                edit(control, path);
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    static bool editable(QWidget *control, QAccessibleInterface *iface)
    {
        if (auto *menu = qobject_cast<QComboBox *>(control))
            return !menu->isEditable() && menu->count() > 1;
        // A scroll bar moves the page, not a setting.
        if (iface->valueInterface())
            return qobject_cast<QAbstractSpinBox *>(control)
                   || (qobject_cast<QAbstractSlider *>(control)
                       && !qobject_cast<QScrollBar *>(control));
        if (auto *field = qobject_cast<QLineEdit *>(control))
            return !field->isReadOnly();
        if (auto *editor = qobject_cast<QPlainTextEdit *>(control))
            return !editor->isReadOnly();
        return false;
    }

    // Checks that the keys and the accessibility call lead from `start` to the same place and
    // back; `keys(true)` goes there, `keys(false)` back, as do `call(true)` and `call(false)`.
    void compare(QWidget *control, const QString &path, const std::function<void(bool)> &keys,
                 const std::function<void(bool)> &call)
    {
        // There and back with the keys first: a setting left at its default until an edit
        // writes it would otherwise tell the two starts apart.
        keys(true);
        keys(false);
        const Outcome start = outcome(m_launch, control);
        keys(true);
        const Outcome there = outcome(m_launch, control);
        QVERIFY2(there.shown != start.shown,
                 qPrintable(path + u": the keys changed nothing in \""_s + start.shown + u'"'));
        Outcome behind = there;
        behind.shown = start.shown;
        if (!(behind == start))
            ++m_changedBehind;
        keys(false);
        QVERIFY2(outcome(m_launch, control) == start,
                 qPrintable(path + u": the keys cannot go back to where they started, "_s
                            + start.differences(outcome(m_launch, control))));
        call(true);
        QTRY_VERIFY2(outcome(m_launch, control) == there,
                     qPrintable(path + u": its accessibility differs from the keys in "_s
                                + there.differences(outcome(m_launch, control))));
        call(false);
        QTRY_VERIFY2(outcome(m_launch, control) == start,
                     qPrintable(path + u": its accessibility going back differs from the keys in "_s
                                + start.differences(outcome(m_launch, control))));
        ++m_compared;
    }

    // A text field or a prompt editor: "1" before the text and taken away again, through the
    // editable text, once with the focus on the field (a screen reader's typing or dictation)
    // and once without it (an edit finished at once, as leaving the field finishes it).
    void edit(QWidget *control, const QString &path)
    {
        const auto keys = [control](bool there) {
            QVERIFY(typed(control, [control, there] {
                QTest::keyClick(control, Qt::Key_Home,
                                qobject_cast<QPlainTextEdit *>(control) ? Qt::ControlModifier
                                                                        : Qt::NoModifier);
                if (there)
                    QTest::keyClicks(control, u"1"_s);
                else
                    QTest::keyClick(control, Qt::Key_Delete);
            }));
        };
        for (const bool focused : {false, true}) {
            const auto call = [control, focused](bool there) {
                QAccessibleEditableTextInterface *text
                        = QAccessible::queryAccessibleInterface(control)->editableTextInterface();
                QVERIFY(text);
                const auto change = [&] {
                    if (there)
                        text->insertText(0, u"1"_s);
                    else
                        text->deleteText(0, 1);
                };
                if (focused)
                    QVERIFY(typed(control, change));
                else
                    change();
            };
            compare(control, path + (focused ? u" (focused)"_s : u" (without the focus)"_s), keys,
                    call);
            if (QTest::currentTestFailed())
                return;
        }
    }

    // A number field or a slider: a step up and down, set as its value and, for a field, typed
    // through its editable text.
    void step(QWidget *control, const QString &path)
    {
        auto *slider = qobject_cast<QAbstractSlider *>(control);
        auto *spin = qobject_cast<QAbstractSpinBox *>(control);
        const int step = slider ? slider->singleStep() : 1;
        const int from = slider ? slider->value() : control->property("value").toInt();
        const int stepBy = spin ? control->property("singleStep").toInt() : step;
        const bool up = slider ? from < slider->maximum()
                               : from < control->property("maximum").toInt();
        const int to = up ? from + stepBy : from - stepBy;
        const auto keys = [control, up](bool there) {
            QVERIFY(typed(control, [control, up, there] {
                QTest::keyClick(control, there == up ? Qt::Key_Up : Qt::Key_Down);
            }));
        };
        const auto value = [control, from, to](bool there) {
            QAccessible::queryAccessibleInterface(control)->valueInterface()->setCurrentValue(
                    there ? to : from);
        };
        compare(control, path + u" (value)"_s, keys, value);
        if (!spin || QTest::currentTestFailed())
            return;
        const auto text = [control, from, to](bool there) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface->editableTextInterface());
            iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(),
                                                        QString::number(there ? to : from));
        };
        compare(control, path + u" (text)"_s, keys, text);
    }

    // A menu: its next item that can be chosen (or the one before, at the end), and back, picked
    // through its list's selection: a row selected, and an item toggled.
    void pick(QComboBox *menu, const QString &path)
    {
        const int from = menu->currentIndex();
        const auto choosable = [menu](int row) {
            return row >= 0 && row < menu->count()
                   && menu->model()
                              ->index(row, menu->modelColumn())
                              .flags()
                              .testFlag(Qt::ItemIsEnabled);
        };
        int to = from + 1;
        while (to < menu->count() && !choosable(to))
            ++to;
        const bool down = to < menu->count();
        if (!down) {
            to = from - 1;
            while (to >= 0 && !choosable(to))
                --to;
            if (to < 0)
                return;
        }
        const auto keys = [menu, down](bool there) {
            QVERIFY(typed(menu, [menu, down, there] {
                QTest::keyClick(menu, there == down ? Qt::Key_Down : Qt::Key_Up);
            }));
        };
        const auto call = [menu, from, to](bool there) {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(menu)->child(0);
            QVERIFY(list && list->tableInterface());
            if (there) {
                QVERIFY(list->tableInterface()->selectRow(to));
                return;
            }
            QAccessibleInterface *item = list->child(from);
            QVERIFY(item && item->actionInterface());
            item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        };
        compare(menu, path, keys, call);
    }

    Launch &m_launch;
    QSet<QObject *> m_met;
    int m_compared = 0;
    int m_changedBehind = 0;
};

enum class Window { main, settings };

using Check = std::function<bool(Launch &)>;

// Shows each screen in each of its modes (the Train form for each algorithm, Synthetic Data for
// each kind and backend), then the Settings window, and hands each to `visit`; stops at the first
// failure.
void everyScreen(Launch &launch, const std::function<void(QWidget *, const QString &)> &visit)
{
    launch.navigation().setSelection(SidebarSection::train);
    for (const TrainMode mode : allCases<TrainMode>()) {
        TrainingConfig config = launch.store().jobSettings()->training();
        config.trainMode = mode;
        launch.store().jobSettings()->setTraining(config);
        settle(launch);
        visit(launch.window(), u"Train ("_s + title(mode) + u')');
        if (QTest::currentTestFailed())
            return;
    }
    launch.navigation().setSelection(SidebarSection::synthetic);
    for (const SyntheticKind kind : allCases<SyntheticKind>()) {
        for (const SyntheticBackend backend : {SyntheticBackend::mlx, SyntheticBackend::custom}) {
            launch.store().jobSettings()->editSynthetic([&](SyntheticConfig &c) {
                c.kind = kind;
                c.backend = backend;
            });
            settle(launch);
            visit(launch.window(), u"Synthetic Data (%1, %2)"_s.arg(title(kind), title(backend)));
            if (QTest::currentTestFailed())
                return;
        }
    }
    for (const SidebarSection section :
         {SidebarSection::metrics, SidebarSection::upload, SidebarSection::guide,
          SidebarSection::runs, SidebarSection::about}) {
        launch.navigation().setSelection(section);
        settle(launch);
        visit(launch.window(), title(section));
        if (QTest::currentTestFailed())
            return;
    }
    launch.commands()->settingsAction()->trigger();
    SettingsWindow *settings = launch.app->settingsWindow();
    QVERIFY(settings && QTest::qWaitForWindowExposed(settings));
    visit(settings, u"Settings"_s);
}

} // namespace

Q_DECLARE_METATYPE(QAccessible::Role)
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Check)

class TestAccessibleActions : public QObject
{
    Q_OBJECT

private slots:
    // The choices a user has named, each done through its action alone.
    void anActionDoesWhatAClickDoes_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<SidebarSection>("section");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<Check>("done");
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const QString press = QAccessibleActionInterface::pressAction();

        QTest::newRow("GRPO picked: the run is a GRPO run")
                << Window::main << SidebarSection::train << QAccessible::RadioButton << u"GRPO"_s
                << toggle << Check([](Launch &launch) {
                       const TrainingConfig config = launch.store().jobSettings()->training();
                       const auto spec = config.runSpecData();
                       return config.trainMode == TrainMode::grpo && spec
                              && spec->contains("\"grpo\"");
                   });
        QTest::newRow("Remove adapters after fuse turned off")
                << Window::main << SidebarSection::train << QAccessible::CheckBox
                << u"Remove adapters after fuse"_s << toggle << Check([](Launch &launch) {
                       return !launch.store().jobSettings()->training().fuseRemoveAdapters;
                   });
        QTest::newRow("Background animations turned on")
                << Window::settings << SidebarSection::train << QAccessible::CheckBox
                << u"Background animations"_s << toggle << Check([](Launch &launch) {
                       return launch.store().preferences()->decorativeAnimationsEnabled();
                   });
        QTest::newRow("a sidebar row chooses its screen")
                << Window::main << SidebarSection::train << QAccessible::ListItem << u"Runs"_s
                << toggle << Check([](Launch &launch) {
                       return launch.navigation().selection() == SidebarSection::runs;
                   });
        QTest::newRow("About in the sidebar")
                << Window::main << SidebarSection::train << QAccessible::Button << u"About"_s
                << press << Check([](Launch &launch) {
                       return launch.navigation().selection() == SidebarSection::about;
                   });
        QTest::newRow("the memory card opens")
                << Window::main << SidebarSection::train << QAccessible::Button << u"Live memory"_s
                << press << Check([](Launch &launch) {
                       return launch.window()->sidebar()->memoryCard()->isExpanded();
                   });
    }

    void anActionDoesWhatAClickDoes()
    {
        QFETCH(Window, window);
        QFETCH(SidebarSection, section);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(Check, done);
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        launch.navigation().setSelection(section);
        settle(launch);
        QWidget *top = launch.window();
        if (window == Window::settings) {
            launch.commands()->settingsAction()->trigger();
            top = launch.app->settingsWindow();
            QVERIFY(top && QTest::qWaitForWindowExposed(top));
        }
        QAccessibleInterface *iface = named(top, role, name);
        QVERIFY2(iface, qPrintable(name));
        QVERIFY(!done(launch));
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(action),
                 qPrintable(actions->actionNames().join(u", "_s)));
        actions->doAction(action);
        QTRY_VERIFY(done(launch));
    }

    // Every switch and segment on every screen and in the Settings window, against its click.
    void everyChoiceAsItsClick()
    {
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        ChoiceWalk walk(launch);
        everyScreen(launch, [&](QWidget *top, const QString &where) { walk.walk(top, where); });
        if (QTest::currentTestFailed())
            return;
        // The switches and segments of the Train and Synthetic Data forms, the upload's kinds and
        // the Settings window's switches.
        QVERIFY2(walk.compared() > 30, qPrintable(QString::number(walk.compared())));
    }

    // Every text field, prompt editor, number field and menu on every screen and in the
    // Settings window, edited through its accessibility against its keys.
    void everyEditAsItsKeys()
    {
        Launch launch;
        launch.store().preferences()->setDecorativeAnimationsEnabled(false);
        EditWalk walk(launch);
        everyScreen(launch, [&](QWidget *top, const QString &where) { walk.walk(top, where); });
        if (QTest::currentTestFailed())
            return;
        // The fields and menus of the Train, Synthetic Data and upload forms and of Settings.
        QVERIFY2(walk.changedBehind() > 40,
                 qPrintable(u"%1 of %2"_s.arg(walk.changedBehind()).arg(walk.compared())));
    }

    // A citation with an address is a link, opened by its action as by a click.
    void aCitationIsALink()
    {
        Launch launch;
        launch.navigation().setSelection(SidebarSection::about);
        settle(launch);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(u"https"_s, &catcher, "open");
        QAccessibleInterface *link = nullptr;
        for (QAccessibleInterface *iface : treeOf(launch.window())) {
            if (iface->object() && iface->object()->objectName() == u"citation.title"_s
                && iface->role() == QAccessible::Link) {
                link = iface;
                break;
            }
        }
        QVERIFY(link);
        QCOMPARE(link->text(QAccessible::Name), u"Apple MLX"_s);
        QVERIFY(link->actionInterface()->actionNames().contains(
                QAccessibleActionInterface::pressAction()));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QDesktopServices::unsetUrlHandler(u"https"_s);
        QCOMPARE(catcher.urls.size(), 1);
        QVERIFY(catcher.urls.first().toString().startsWith(u"https://github.com/ml-explore/"_s));
    }
};

QTEST_MAIN(TestAccessibleActions)
#include "tst_accessibleactions.moc"
