// The Settings window over a real store: its clamps and what they save across a restart, fields
// that commit when editing ends, the notification switch while permission is pending, the
// token field against the real secret service, and the package log (KEYRING: a private bus with
// gnome-keyring).
#include "../store/fakenotifications.h"
#include "../store/keyringitems.h"
#include "../store/storefixture.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"
#include "settings/huggingfacetokenfield.h"
#include "settings/settingsview.h"
#include "shell/settingswindow.h"
#include "store/memorysecretstore.h"
#include "store/preferences.h"
#include "store/storekeys.h"
#include "support/namedchild.h"
#include "support/wheelform.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSemaphore>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

std::unique_ptr<SettingsView> makeView(AppStore &store)
{
    auto view = std::make_unique<SettingsView>(
            SettingsView::Parts{*store.preferences(), *store.credentials(), *store.pythonSetup(),
                                *store.jobs(), *store.navigation(), store.machine().home});
    view->resize(560, 900);
    view->show();
    return view;
}

// Types into a field as the user would, replacing what it held.
void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

std::optional<QString> storedToken(AppStore &store)
{
    std::optional<std::optional<QString>> answer;
    QObject context;
    store.credentials()->huggingFaceToken(&context,
                                          [&](std::optional<QString> token) { answer = token; });
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000))
        qFatal("no answer from the keyring");
    return *answer;
}

// A keyring that shows its own prompt for every write: each waits until the test answers it,
// as the user would in the prompt. Reads and removals answer at once.
class PromptingSecretStore final : public SecretStore
{
public:
    void read(const QString &, QObject *context, ReadCallback done) override
    {
        QTimer::singleShot(0, context, [done] { done(std::optional<QString>()); });
    }
    void write(const QString &, const QString &, QObject *context, WriteCallback done) override
    {
        m_waiting.append({context, std::move(done)});
    }
    void remove(const QString &, QObject *context, WriteCallback done) override
    {
        QTimer::singleShot(0, context, [done] { done(SecretWriteResult()); });
    }
    bool prompting() const { return !m_waiting.isEmpty(); }
    void answer(bool saved)
    {
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto &[context, done] : waiting) {
            if (context)
                done(saved ? SecretWriteResult()
                           : SecretWriteResult(SecretStoreError{SecretStoreErrorKind::AccessDenied,
                                                                u"Dismissed"_s}));
        }
    }

private:
    QList<std::pair<QPointer<QObject>, WriteCallback>> m_waiting;
};

using PreferencesEdit = std::function<void(Preferences &)>;
using ViewCheck = std::function<bool(SettingsView &)>;

} // namespace

Q_DECLARE_METATYPE(PreferencesEdit)
Q_DECLARE_METATYPE(ViewCheck)

class TestSettingsView : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { removeStoredSecrets(); }

    void integerFieldsClampWhenEditingEnds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("memory 5") << u"settings.memoryLimit"_s << u"5"_s << qint64(10);
        QTest::newRow("memory 150") << u"settings.memoryLimit"_s << u"150"_s << qint64(98);
        QTest::newRow("memory 40") << u"settings.memoryLimit"_s << u"40"_s << qint64(40);
        QTest::newRow("wired 512") << u"settings.wiredLimit"_s << u"512"_s << qint64(1024);
        QTest::newRow("wired 2000000")
                << u"settings.wiredLimit"_s << u"2000000"_s << qint64(1048576);
        QTest::newRow("wired 30000") << u"settings.wiredLimit"_s << u"30000"_s << qint64(30000);
    }

    void integerFieldsClampWhenEditingEnds()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        const bool memory = field == u"settings.memoryLimit"_s;
        const auto value = [&](AppStore &store) {
            return memory ? qint64(store.preferences()->resourceGuardMemoryPercent())
                          : store.preferences()->iogpuWiredLimitMB();
        };
        StoreFixture fixture;
        // A system that has the limit: the help names the command.
        fixture.gpuLimitFile = fixture.root();
        {
            auto store = fixture.launch();
            auto view = makeView(*store);
            auto *spin = child<QSpinBox>(*view, field);
            const qint64 before = value(*store);
            typeInto(spin->findChild<QLineEdit *>(), typed);
            // Nothing is written while typing.
            QCOMPARE(value(*store), before);
            QVERIFY(fixture.settings().writtenKeys().isEmpty());
            QTest::keyClick(spin, Qt::Key_Return);
            QCOMPARE(value(*store), stored);
            QCOMPARE(spin->value(), int(stored));
            if (!memory) {
                QVERIFY(child<WrappedLabel>(*view, u"settings.wiredLimitHelp"_s)
                                ->text()
                                .contains(u"iogpu.wired_limit_mb="_s + QString::number(stored)
                                          + u'`'));
            }
        }
        // A restart of the store finds what was saved, and the window shows it.
        auto store = fixture.launch();
        QCOMPARE(value(*store), stored);
        auto view = makeView(*store);
        QCOMPARE(child<QSpinBox>(*view, field)->value(), int(stored));
    }

    void steppersMoveByTheirStep()
    {
        StoreFixture fixture;
        fixture.gpuLimitFile = fixture.root();
        auto store = fixture.launch();
        auto view = makeView(*store);
        const auto arrow = [&](const QString &field, const QString &which) {
            return child<QWidget>(*view, field + u".stepper"_s)->findChild<QToolButton *>(which);
        };
        arrow(u"settings.wiredLimit"_s, u"up"_s)->click();
        QCOMPARE(store->preferences()->iogpuWiredLimitMB(), qint64(22528));
        QVERIFY(child<WrappedLabel>(*view, u"settings.wiredLimitHelp"_s)
                        ->text()
                        .contains(u"iogpu.wired_limit_mb=22528`"_s));
        auto *memory = child<QSpinBox>(*view, u"settings.memoryLimit"_s);
        store->preferences()->setResourceGuardMemoryPercent(98);
        QCOMPARE(memory->value(), 98);
        arrow(u"settings.memoryLimit"_s, u"up"_s)->click();
        QCOMPARE(store->preferences()->resourceGuardMemoryPercent(), 98);
        arrow(u"settings.memoryLimit"_s, u"down"_s)->click();
        QCOMPARE(store->preferences()->resourceGuardMemoryPercent(), 97);
    }

    // The folder is saved once, when editing ends, not with every keystroke.
    void outputFolderIsSavedWhenEditingEnds()
    {
        StoreFixture fixture;
        const QString folder = fixture.root() + u"/elsewhere"_s;
        {
            auto store = fixture.launch();
            auto view = makeView(*store);
            QSignalSpy changed(store->preferences(), &Preferences::outputRootChanged);
            auto *field = child<QLineEdit>(*view, u"settings.outputRoot"_s);
            typeInto(field, folder);
            QCOMPARE(changed.size(), 0);
            QVERIFY(!fixture.settings().writtenKeys().contains(DefaultsKey::outputRoot));
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(changed.size(), 1);
            QCOMPARE(store->preferences()->outputRoot(), folder);
        }
        auto store = fixture.launch();
        QCOMPARE(store->preferences()->outputRoot(), folder);
        auto view = makeView(*store);
        QCOMPARE(child<QLineEdit>(*view, u"settings.outputRoot"_s)->text(), folder);
    }

    // The wheel scrolls the settings over every control, clicked into or not: the number fields
    // save each change at once (Memory limit 10 -> 12 by a wheel meant for the page), and the
    // interpreter menu's choice is what every job runs. Their keys and arrows still step them.
    void wheelScrollsTheFormUntilAControlIsClicked()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        auto view = makeView(*store);
        view->resize(560, 600);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        const int percent = store->preferences()->resourceGuardMemoryPercent();
        const qint64 limit = store->preferences()->iogpuWiredLimitMB();
        QVERIFY(WheelForm::checkEveryControl(view.get(),
                                             {u"python.interpreter"_s, u"settings.memoryLimit"_s,
                                              u"settings.wiredLimit"_s, u"settings.language"_s})
                >= 4);
        QCOMPARE(store->preferences()->resourceGuardMemoryPercent(), percent);
        QCOMPARE(store->preferences()->iogpuWiredLimitMB(), limit);
        auto *memory = view->findChild<QSpinBox *>(u"settings.memoryLimit"_s);
        memory->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(memory, Qt::Key_Up);
        QCOMPARE(store->preferences()->resourceGuardMemoryPercent(), percent + 1);
    }

    // A folder that is refused keeps its text in the field, with the reason under it.
    void refusedOutputFolderIsExplainedBesideTheField()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        auto view = makeView(*store);
        auto *field = child<QLineEdit>(*view, u"settings.outputRoot"_s);
        auto *status = child<QLabel>(*view, u"settings.outputRootStatus"_s);
        QVERIFY(!status->isVisibleTo(view.get()));
        typeInto(field, u"runs"_s);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), u"runs"_s);
        QVERIFY(status->isVisibleTo(view.get()));
        QCOMPARE(status->text(), store->preferences()->outputRootStatus());
        QVERIFY(status->text().startsWith(u"The run output folder must be a full path"_s));
        typeInto(field, fixture.root() + u"/runs"_s);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!status->isVisibleTo(view.get()));
    }

    // While permission is asked for, the switch shows the store's "off", not the click.
    void notificationSwitchShowsTheStore()
    {
        FakeNotifications server;
        QVERIFY(server.registerOnBus());
        StoreFixture fixture;
        fixture.bus = QDBusConnection::sessionBus();
        auto store = fixture.launch();
        auto view = makeView(*store);
        auto *row = child<ToggleRow>(*view, u"settings.notifications"_s);
        auto *status = child<QLabel>(*view, u"settings.notificationsStatus"_s);
        QVERIFY(!status->isVisible());

        row->toggleSwitch()->click();
        QVERIFY(store->preferences()->isUpdatingCompletionNotifications());
        QVERIFY(!row->isOn());
        QVERIFY(!row->isEnabled());
        QCOMPARE(status->text(), u"Requesting notification permission..."_s);
        QVERIFY(status->isVisible());

        QTRY_VERIFY_WITH_TIMEOUT(row->isOn(), 10000);
        QVERIFY(row->isEnabled());
        QCOMPARE(status->text(), u"Job completion notifications are on."_s);

        row->toggleSwitch()->click();
        QVERIFY(!row->isOn());
        QCOMPARE(status->text(), u"Job completion notifications are off."_s);
    }

    // A value the store changes by itself, or another window changes, shows at once: each of
    // them, whatever changed before it.
    void showsEveryPreferenceChangedElsewhere_data()
    {
        QTest::addColumn<PreferencesEdit>("edit");
        QTest::addColumn<ViewCheck>("shows");
        QTest::newRow("output folder") << PreferencesEdit([](Preferences &p) {
            p.setOutputRoot(u"/srv/runs"_s);
        }) << ViewCheck([](SettingsView &view) {
            return child<QLineEdit>(view, u"settings.outputRoot"_s)->text() == u"/srv/runs"_s;
        });
        QTest::newRow("refused output folder") << PreferencesEdit([](Preferences &p) {
            p.setOutputRoot(u"runs"_s);
        }) << ViewCheck([](SettingsView &view) {
            return child<QLabel>(view, u"settings.outputRootStatus"_s)->isVisibleTo(&view);
        });
        QTest::newRow("animations")
                << PreferencesEdit([](Preferences &p) { p.setDecorativeAnimationsEnabled(false); })
                << ViewCheck([](SettingsView &view) {
                       return !child<ToggleRow>(view, u"settings.animations"_s)->isOn();
                   });
        QTest::newRow("notifications without a service") << PreferencesEdit([](Preferences &p) {
            p.setCompletionNotificationsEnabled(true);
        }) << ViewCheck([](SettingsView &view) {
            return child<QLabel>(view, u"settings.notificationsStatus"_s)
                    ->text()
                    .startsWith(u"Notifications are only available"_s);
        });
        QTest::newRow("memory limit")
                << PreferencesEdit([](Preferences &p) { p.setResourceGuardMemoryPercent(42); })
                << ViewCheck([](SettingsView &view) {
                       return child<QSpinBox>(view, u"settings.memoryLimit"_s)->value() == 42;
                   });
        QTest::newRow("wired limit")
                << PreferencesEdit([](Preferences &p) { p.setIOGPUWiredLimitMB(4096); })
                << ViewCheck([](SettingsView &view) {
                       return child<QSpinBox>(view, u"settings.wiredLimit"_s)->value() == 4096;
                   });
    }

    void showsEveryPreferenceChangedElsewhere()
    {
        QFETCH(PreferencesEdit, edit);
        QFETCH(ViewCheck, shows);
        StoreFixture fixture;
        auto store = fixture.launch();
        auto view = makeView(*store);
        QVERIFY(!shows(*view));
        edit(*store->preferences());
        QVERIFY(shows(*view));
    }

    void animationsSwitchIsSaved()
    {
        StoreFixture fixture;
        {
            auto store = fixture.launch();
            auto view = makeView(*store);
            child<ToggleRow>(*view, u"settings.animations"_s)->toggleSwitch()->click();
            QVERIFY(!store->preferences()->decorativeAnimationsEnabled());
        }
        auto store = fixture.launch();
        auto view = makeView(*store);
        QVERIFY(!child<ToggleRow>(*view, u"settings.animations"_s)->isOn());
    }

    // Where the system has no such limit (every Linux kernel today), the row says so and there
    // is nothing to press.
    void wiredLimitWithoutTheSystemsLimit()
    {
        StoreFixture fixture;
        fixture.gpuLimitFile = fixture.root() + u"/no-such-file"_s;
        bool ran = false;
        fixture.gpuCommandRunner = [&](const QString &, const QStringList &) {
            ran = true;
            return IOGPUWiredLimitService::CommandOutcome{ProcessOutcome::exited(0), ""};
        };
        auto store = fixture.launch();
        auto view = makeView(*store);
        QVERIFY(!child<QPushButton>(*view, u"settings.applyLimit"_s)->isEnabled());
        QVERIFY(child<WrappedLabel>(*view, u"settings.wiredLimitHelp"_s)
                        ->text()
                        .startsWith(u"This system has no GPU wired-memory limit to set"_s));
        store->preferences()->applyIOGPUWiredLimit();
        QCoreApplication::processEvents();
        QVERIFY(!ran);
        QVERIFY(store->preferences()->iogpuWiredLimitStatus().isEmpty());
    }

    void applyShowsItsProgressAndOutcome()
    {
        StoreFixture fixture;
        QSemaphore release;
        fixture.gpuCommandRunner = [&](const QString &, const QStringList &) {
            release.acquire();
            return IOGPUWiredLimitService::CommandOutcome{ProcessOutcome::exited(1),
                                                          "sysctl: unknown oid"};
        };
        auto store = fixture.launch();
        auto view = makeView(*store);
        auto *apply = child<QPushButton>(*view, u"settings.applyLimit"_s);
        auto *status = child<QLabel>(*view, u"settings.wiredLimitStatus"_s);
        QVERIFY(!status->isVisible());
        apply->click();
        QCOMPARE(apply->text(), u"Applying"_s);
        QVERIFY(!apply->isEnabled());
        QCOMPARE(status->text(), u"Waiting for administrator approval..."_s);
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), 10000);
        QCOMPARE(apply->text(), u"Apply Limit"_s);
        QVERIFY(status->text().startsWith(u"Could not apply iogpu.wired_limit_mb: "_s));
        QVERIFY(status->isVisible());
    }

    // Tab out of a field and a press of "Apply Limit" keep the form where it was: the control in
    // use stays under the pointer and the focus goes where the user sent it, so the next click
    // lands where it was aimed.
    void focusChangesKeepTheFormInPlace()
    {
        StoreFixture fixture;
        QSemaphore release;
        fixture.gpuCommandRunner = [&](const QString &, const QStringList &) {
            release.acquire();
            return IOGPUWiredLimitService::CommandOutcome{ProcessOutcome::exited(0), ""};
        };
        auto store = fixture.launch();
        auto view = makeView(*store);
        view->resize(560, 600);
        QApplication::setActiveWindow(view.get());
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QScrollArea *scroll = view->scrollArea();
        auto *memory = child<QSpinBox>(*view, u"settings.memoryLimit"_s);
        auto *apply = child<QPushButton>(*view, u"settings.applyLimit"_s);
        QVERIFY(apply->isEnabled());
        // The memory field in the middle of the view, where moving to the next field needs no
        // scroll.
        scroll->ensureWidgetVisible(memory, 0, scroll->viewport()->height() / 2);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        // Where a control is in the view: the checks of the interpreters above may end meanwhile
        // and change the form's height there, which the view follows.
        const auto shownAt = [&](QWidget *control) {
            return control->mapTo(scroll->viewport(), QPoint()).y();
        };
        const int atMemory = shownAt(memory);

        memory->setFocus(Qt::MouseFocusReason);
        memory->selectAll();
        QTest::keyClicks(memory, u"55"_s);
        QTest::keyClick(memory, Qt::Key_Tab);
        QCOMPARE(store->preferences()->resourceGuardMemoryPercent(), 55);
        QCOMPARE(QApplication::focusWidget(), child<QSpinBox>(*view, u"settings.wiredLimit"_s));
        QTRY_COMPARE(shownAt(memory), atMemory);

        apply->setFocus(Qt::MouseFocusReason);
        // The pointer is where the click is; the button stays under it while its title and the
        // status beside it change.
        QCursor::setPos(apply->mapToGlobal(apply->rect().center()));
        QTest::mouseMove(apply, apply->rect().center());
        QCoreApplication::processEvents();
        const int atApply = shownAt(apply);
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(!apply->isEnabled());
        QTRY_COMPARE(shownAt(apply), atApply);
        // Space or Return now must not press whatever control came next.
        QVERIFY(qobject_cast<QAbstractButton *>(QApplication::focusWidget()) == nullptr);
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), 10000);
        QCOMPARE(QApplication::focusWidget(), apply);
        QTRY_COMPARE(shownAt(apply), atApply);

        // The environments' Refresh, pressed from the keyboard, holds the focus again once its
        // scan is over.
        auto *refresh = child<QPushButton>(*view, u"python.refresh"_s);
        QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), 10000);
        refresh->setFocus(Qt::TabFocusReason);
        QTest::keyClick(refresh, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), 10000);
        QCOMPARE(QApplication::focusWidget(), refresh);
    }

    // A package folder or working directory that is not there is marked under its field, and
    // the mark goes once the folder is there when the window is shown again.
    void missingFoldersAreMarked()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        auto view = makeView(*store);
        auto *packageNote = child<QLabel>(*view, u"settings.packagePathMissing"_s);
        auto *workNote = child<QLabel>(*view, u"settings.workingDirectoryMissing"_s);
        QTRY_VERIFY(store->pythonSetup()->workingDirectoryFound());
        QVERIFY(!packageNote->isVisible());
        QVERIFY(!workNote->isVisible());

        const QString later = fixture.root() + u"/later"_s;
        auto *work = child<QLineEdit>(*view, u"settings.workingDirectory"_s);
        typeInto(work, later);
        QTest::keyClick(work, Qt::Key_Return);
        QTRY_VERIFY(workNote->isVisible());
        QCOMPARE(workNote->text(), u"This folder does not exist. Jobs run in it: set it to the "
                                   "project folder, the one that holds vendor/velotune."_s);
        QVERIFY(!packageNote->isVisible());
        QCOMPARE(fixture.settings().string(DefaultsKey::workingDirectory), std::optional(later));

        QVERIFY(QDir().mkpath(later));
        view->hide();
        view->show();
        QTRY_VERIFY(!workNote->isVisible());
    }

    // A note that comes above the pointer (a folder found missing) leaves what it is on where it
    // was, and so does the note going again.
    void notesAboveThePointerLeaveItInPlace()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        auto view = makeView(*store);
        view->resize(560, 600);
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTRY_VERIFY(store->pythonSetup()->workingDirectoryFound());
        QScrollArea *scroll = view->scrollArea();
        auto *memory = child<QSpinBox>(*view, u"settings.memoryLimit"_s);
        scroll->ensureWidgetVisible(memory, 0, scroll->viewport()->height() / 2);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        const auto shownAt = [&] { return memory->mapTo(scroll->viewport(), QPoint()).y(); };
        const int before = shownAt();
        QCursor::setPos(memory->mapToGlobal(memory->rect().center()));
        QTest::mouseMove(memory, memory->rect().center());

        auto *note = child<QLabel>(*view, u"settings.workingDirectoryMissing"_s);
        store->pythonSetup()->setWorkingDirectory(fixture.root() + u"/later"_s);
        QTRY_VERIFY(note->isVisible());
        QTRY_COMPARE(shownAt(), before);
        QApplication::processEvents();
        QCOMPARE(shownAt(), before);

        store->pythonSetup()->setWorkingDirectory(fixture.root());
        QTRY_VERIFY(!note->isVisible());
        QTRY_COMPARE(shownAt(), before);
    }

    void packageLogAndCommand()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        auto view = makeView(*store);
        auto *log = child<QPlainTextEdit>(*view, u"settings.packageLog"_s);
        auto *command = child<QLabel>(*view, u"settings.currentCommand"_s);
        QVERIFY(!log->isVisible());
        QCOMPARE(command->text(), u"No package command launched yet."_s);

        // A job that cannot start: its line opens the log box; no command was launched.
        auto *packagePath = child<QLineEdit>(*view, u"settings.packagePath"_s);
        typeInto(packagePath, fixture.root() + u"/missing"_s);
        QTest::keyClick(packagePath, Qt::Key_Return);
        child<QPushButton>(*view, u"settings.update"_s)->click();
        QTRY_VERIFY(log->isVisible());
        QVERIFY(log->toPlainText().contains(u"Could not start package update: "_s));
        QCOMPARE(command->text(), u"No package command launched yet."_s);

        PythonJobRunner *runner = store->jobs()->packageRunner();
        for (int i = 0; i < 90; ++i)
            runner->appendSystemLine(u"line "_s + QString::number(i));
        QTRY_COMPARE(log->toPlainText().split(u'\n').size(), 80);
        QVERIFY(log->toPlainText().endsWith(u"[Tessarine] line 89"_s));
    }

    void replayTourShowsTheTour()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        store->navigation()->completeOnboarding();
        auto view = makeView(*store);
        child<QPushButton>(*view, u"settings.replayTour"_s)->click();
        QVERIFY(store->navigation()->showsOnboarding());
    }

    // The token field against the real secret service.
    void tokenIsSetReplacedAndRemoved()
    {
        StoreFixture fixture;
        fixture.secrets = new KeychainSecretStore(KeychainSecretStore::applicationService());
        auto store = fixture.launch();
        settleSecrets(*store);
        auto view = makeView(*store);
        auto *status = child<QLabel>(*view, u"token.status"_s);
        auto *edit = child<QPushButton>(*view, u"token.edit"_s);
        auto *remove = child<QPushButton>(*view, u"token.remove"_s);
        auto *entry = child<QLineEdit>(*view, u"token.entry"_s);
        auto *save = child<QPushButton>(*view, u"token.save"_s);
        QCOMPARE(status->text(),
                 u"No token set \u2014 gated / private HF assets will fail to load"_s);
        QCOMPARE(edit->text(), u"Set\u2026"_s);
        QVERIFY(!remove->isVisible());
        QVERIFY(!entry->isVisible());

        edit->click();
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QTest::keyClicks(entry, u"   "_s);
        QVERIFY(!save->isEnabled());
        // A token too short to be masked in a job's output says so under the field while typed.
        auto *shortNote = child<QLabel>(*view, u"token.shortNote"_s);
        QVERIFY(!shortNote->isVisible());
        QTest::keyClicks(entry, u"hf_Sec"_s);
        QVERIFY(shortNote->isVisible());
        QVERIFY2(shortNote->text().startsWith(u"A token shorter than 8 characters is not hidden"_s),
                 qPrintable(shortNote->text()));
        QTest::keyClicks(entry, u"ret123  "_s);
        QVERIFY(!shortNote->isVisible());
        QVERIFY(save->isEnabled());
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(!entry->isVisible());
        QCOMPARE(entry->text(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(store->credentials()->huggingFaceTokenIsSet(), 10000);
        QCOMPARE(storedToken(*store), std::optional<QString>(u"hf_Secret123"_s));
        QCOMPARE(status->text(), u"\u2022\u2022\u2022 token stored in keyring"_s);
        QCOMPARE(edit->text(), u"Replace\u2026"_s);
        QVERIFY(remove->isVisible());

        // Replace opens an empty field; Return there removes nothing, Cancel leaves the token.
        edit->click();
        QCOMPARE(entry->text(), QString());
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(entry->isVisible());
        settleSecrets(*store);
        QCOMPARE(storedToken(*store), std::optional<QString>(u"hf_Secret123"_s));
        QTest::keyClicks(entry, u"hf_other"_s);
        // Cancel pressed from the keyboard: the focus goes back to the button that opened the
        // field, not on to the next control.
        auto *cancel = child<QPushButton>(*view, u"token.cancel"_s);
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Space);
        QVERIFY(!entry->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(storedToken(*store), std::optional<QString>(u"hf_Secret123"_s));
        QVERIFY(store->credentials()->huggingFaceTokenIsSet());

        remove->click();
        QTRY_VERIFY_WITH_TIMEOUT(!store->credentials()->huggingFaceTokenIsSet(), 10000);
        QCOMPARE(storedToken(*store), std::nullopt);
        QVERIFY(!remove->isVisible());
        QCOMPARE(edit->text(), u"Set\u2026"_s);

        // The token is shown nowhere in the window.
        for (const QLabel *label : view->findChildren<QLabel *>())
            QVERIFY(!label->text().contains(u"Secret123"_s));
    }

    // A keyring that refuses the token: the field keeps telling that none is stored and says why,
    // and the typed token goes back into the masked field for another Save.
    void tokenFailureIsShown()
    {
        StoreFixture fixture;
        auto *secrets = new MemorySecretStore;
        fixture.secrets = secrets;
        auto store = fixture.launch();
        settleSecrets(*store);
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::AccessDenied, u"locked"_s});
        auto view = makeView(*store);
        auto *failure = child<QLabel>(*view, u"token.failure"_s);
        auto *entry = child<QLineEdit>(*view, u"token.entry"_s);
        auto *save = child<QPushButton>(*view, u"token.save"_s);
        QVERIFY(!failure->isVisible());
        child<QPushButton>(*view, u"token.edit"_s)->click();
        QTest::keyClicks(entry, u" hf_refused"_s);
        save->click();
        QTRY_VERIFY(failure->isVisible());
        QVERIFY(failure->text().startsWith(u"Could not save the token: "_s));
        QVERIFY(!failure->text().contains(u"hf_refused"_s));
        QCOMPARE(child<QLabel>(*view, u"token.status"_s)->text(),
                 u"No token set \u2014 gated / private HF assets will fail to load"_s);
        QVERIFY(entry->isVisible());
        QCOMPARE(entry->text(), u" hf_refused"_s);
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QCOMPARE(QApplication::focusWidget(), entry);
        QVERIFY(save->isEnabled());
        QCOMPARE(secrets->itemCount(), 0);

        // Once the keyring takes it, the same Save stores it and the field closes as usual.
        secrets->setFailure(std::nullopt);
        QTest::keyClick(entry, Qt::Key_Return);
        QTRY_VERIFY(store->credentials()->huggingFaceTokenIsSet());
        QCOMPARE(secrets->bytes(KeychainKey::account), QByteArray("hf_refused"));
        QVERIFY(!failure->isVisible());
        QVERIFY(!entry->isVisible());
        QCOMPARE(entry->text(), QString());

        // A refused token does not come back over a field the user has opened again meanwhile.
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Failed, {}});
        auto *edit = child<QPushButton>(*view, u"token.edit"_s);
        edit->click();
        QTest::keyClicks(entry, u"hf_first"_s);
        save->click();
        // The keyring never answers before the call returns.
        edit->click();
        QTest::keyClicks(entry, u"hf_new"_s);
        QTRY_VERIFY(failure->isVisible());
        QCOMPARE(entry->text(), u"hf_new"_s);
    }

    // Escape in the open token field ends the edit, as in a dialog's field; the window closes
    // on the next one. A window closed under an open field opens with it closed and empty.
    void escapeCancelsTheTokenEditFirst()
    {
        StoreFixture fixture;
        fixture.secrets = new MemorySecretStore;
        auto store = fixture.launch();
        settleSecrets(*store);
        SettingsWindow window(
                new SettingsView(SettingsView::Parts{*store->preferences(), *store->credentials(),
                                                     *store->pythonSetup(), *store->jobs(),
                                                     *store->navigation(), store->machine().home}));
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *edit = child<QPushButton>(window, u"token.edit"_s);
        auto *entry = child<QLineEdit>(window, u"token.entry"_s);
        edit->click();
        QTest::keyClicks(entry, u"hf_typed"_s);
        QTest::keyClick(entry, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QVERIFY(!entry->isVisible());
        QCOMPARE(entry->text(), QString());
        QCOMPARE(QApplication::focusWidget(), edit);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!window.isVisible());

        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->click();
        QTest::keyClicks(entry, u"hf_typed"_s);
        window.close();
        window.present();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!entry->isVisible());
        QCOMPARE(entry->text(), QString());
        QVERIFY(!store->credentials()->huggingFaceTokenIsSet());
    }

    // The keyring's prompt takes the focus from the window while the token is saved, and may be
    // up a long while. What changes above the view meanwhile (a folder's status, the
    // interpreters' checks) leaves the token's row where the user sees it, whatever the answer.
    void keyringPromptLeavesTheFormInPlace_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("saved, by the button") << true << false;
        QTest::newRow("saved, by Return") << true << true;
        QTest::newRow("refused, by the button") << false << false;
        QTest::newRow("refused, by Return") << false << true;
    }

    void keyringPromptLeavesTheFormInPlace()
    {
        QFETCH(bool, saved);
        QFETCH(bool, byReturn);
        StoreFixture fixture;
        auto *keyring = new PromptingSecretStore;
        fixture.secrets = keyring;
        auto store = fixture.launch();
        settleSecrets(*store);
        auto view = makeView(*store);
        view->resize(560, 600);
        QApplication::setActiveWindow(view.get());
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QScrollArea *scroll = view->scrollArea();
        QScrollBar *bar = scroll->verticalScrollBar();
        auto *row = child<HuggingFaceTokenField>(*view, u"settings.token"_s);
        auto *edit = child<QPushButton>(*view, u"token.edit"_s);
        auto *entry = child<QLineEdit>(*view, u"token.entry"_s);
        // The row near the top of the view, the form's first sections above it.
        const auto rowAt = [&] { return row->mapTo(scroll->viewport(), QPoint()).y(); };
        bar->setValue(bar->value() + rowAt() - 40);
        QApplication::processEvents();
        QVERIFY(bar->value() > 0);
        const int at = rowAt();

        // The pointer stays where the user clicked Edit while the token is typed.
        QCursor::setPos(edit->mapToGlobal(edit->rect().center()));
        QTest::mouseMove(edit, edit->rect().center());
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(entry, u"hf_prompted"_s);
        if (byReturn)
            QTest::keyClick(entry, Qt::Key_Return);
        else
            QTest::mouseClick(child<QPushButton>(*view, u"token.save"_s), Qt::LeftButton);
        QVERIFY(keyring->prompting());
        // The row's own status grows to say that it waits; what is in view stays in place once
        // laid out.
        QTRY_COMPARE(rowAt(), at);

        QWidget prompt;
        prompt.setWindowTitle(u"Unlock Keyring"_s);
        prompt.resize(300, 120);
        prompt.show();
        QApplication::setActiveWindow(&prompt);
        QVERIFY(QTest::qWaitForWindowActive(&prompt));
        // A status line comes above the view, then goes.
        auto *outputStatus = child<QLabel>(*view, u"settings.outputRootStatus"_s);
        store->preferences()->setOutputRoot(u"runs/here"_s);
        QTRY_VERIFY(outputStatus->isVisible());
        QTRY_COMPARE(rowAt(), at);
        store->preferences()->setOutputRoot(fixture.root() + u"/runs"_s);
        QTRY_VERIFY(!outputStatus->isVisible());
        QTRY_COMPARE(rowAt(), at);

        keyring->answer(saved);
        prompt.hide();
        QApplication::setActiveWindow(view.get());
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
        QTRY_COMPARE(entry->isVisible(), !saved);
        QTRY_COMPARE(rowAt(), at);
    }

    // Until the keyring answers (it may be showing its own prompt), the row says that it waits.
    void tokenRowSaysItWaitsForTheKeyring()
    {
        StoreFixture fixture;
        fixture.secrets = new MemorySecretStore;
        auto store = fixture.launch();
        settleSecrets(*store);
        auto view = makeView(*store);
        auto *status = child<QLabel>(*view, u"token.status"_s);
        child<QPushButton>(*view, u"token.edit"_s)->click();
        QTest::keyClicks(child<QLineEdit>(*view, u"token.entry"_s), u"hf_waiting"_s);
        child<QPushButton>(*view, u"token.save"_s)->click();
        // The keyring never answers before the call returns.
        QVERIFY(status->isVisible());
        QVERIFY2(status->text().startsWith(u"Saving to the keyring\u2026"_s),
                 qPrintable(status->text()));
        QTRY_COMPARE(status->text(), u"\u2022\u2022\u2022 token stored in keyring"_s);
    }
};

QTEST_MAIN(TestSettingsView)
#include "tst_settingsview.moc"
