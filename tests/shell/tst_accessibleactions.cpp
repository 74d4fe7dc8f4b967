// What a screen reader's actions do: every switch, segment and choice that a click turns turns
// the same way through its accessibility action (what Orca sends), down to the form and the
// settings behind it, not only in its picture; rows, buttons, cards and links are pressed as a
// click presses them. The actions go through the accessibility interfaces themselves.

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
#include <QAccessible>
#include <QDesktopServices>
#include <QPointer>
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

// What a click on a choice can change: the forms, the settings kept, the screen shown, and the
// choice's own picture.
struct Outcome
{
    TrainingConfig training;
    SyntheticConfig synthetic;
    HFUploadConfig upload;
    SidebarSection section = SidebarSection::train;
    QVariantMap settings;
    bool checked = false;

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
        if (checked != other.checked)
            parts << u"the picture (checked %1, not %2)"_s.arg(other.checked).arg(checked);
        return parts.join(u", "_s);
    }
};

Outcome outcome(Launch &launch, const QAbstractButton *choice)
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
    result.checked = choice->isChecked();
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

enum class Window { main, settings };

using Check = std::function<bool(Launch &)>;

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

        launch.navigation().setSelection(SidebarSection::train);
        for (const TrainMode mode : allCases<TrainMode>()) {
            TrainingConfig config = launch.store().jobSettings()->training();
            config.trainMode = mode;
            launch.store().jobSettings()->setTraining(config);
            settle(launch);
            walk.walk(launch.window(), u"Train ("_s + title(mode) + u')');
            if (QTest::currentTestFailed())
                return;
        }
        launch.navigation().setSelection(SidebarSection::synthetic);
        for (const SyntheticKind kind : allCases<SyntheticKind>()) {
            for (const SyntheticBackend backend :
                 {SyntheticBackend::mlx, SyntheticBackend::custom}) {
                launch.store().jobSettings()->editSynthetic([&](SyntheticConfig &c) {
                    c.kind = kind;
                    c.backend = backend;
                });
                settle(launch);
                walk.walk(launch.window(),
                          u"Synthetic Data (%1, %2)"_s.arg(title(kind), title(backend)));
                if (QTest::currentTestFailed())
                    return;
            }
        }
        for (const SidebarSection section :
             {SidebarSection::metrics, SidebarSection::upload, SidebarSection::guide,
              SidebarSection::runs, SidebarSection::about}) {
            launch.navigation().setSelection(section);
            settle(launch);
            walk.walk(launch.window(), title(section));
            if (QTest::currentTestFailed())
                return;
        }
        launch.commands()->settingsAction()->trigger();
        SettingsWindow *settings = launch.app->settingsWindow();
        QVERIFY(settings && QTest::qWaitForWindowExposed(settings));
        walk.walk(settings, u"Settings"_s);
        if (QTest::currentTestFailed())
            return;
        // The switches and segments of the Train and Synthetic Data forms, the upload's kinds and
        // the Settings window's switches.
        QVERIFY2(walk.compared() > 30, qPrintable(QString::number(walk.compared())));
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
