// The provider model picker against a real server on the loopback interface, and the key field
// against the real secret service on a private session bus.
#include "synthetic/syntheticproviderfields.h"

#include "controls/wrappedlabel.h"
#include "services/loopbackhttpserver.h"
#include "store/keychainsecretstore.h"
#include "store/memorysecretstore.h"
#include "store/storekeys.h"
#include "support/eventloop.h"
#include "synthetic/syntheticscreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds, the longest that a wait given this value may take. A wait ends as soon as its
// condition holds, so a large value slows down only a failing run.
constexpr int Timeout = 20000;

// The texts of a menu's entries, as shown (a section's title included).
QStringList menuTexts(QMenu *menu)
{
    // Emitted by hand so that whatever fills the menu on opening runs without a popup on screen.
    // The entries are read only after it, or they could be those of an earlier state.
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    return texts;
}

// A screen whose synthetic settings use the server as the custom provider.
void useServer(SyntheticScreen &screen, const LoopbackHttpServer &server, SyntheticKind kind)
{
    // Kind, backend and address change in one edit, so the picker that appears already has this
    // server to ask.
    screen.edit([&](SyntheticConfig &c) {
        c.kind = kind;
        c.backend = SyntheticBackend::custom;
        c.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        // Both model fields are emptied because a fetch fills in a field only when it is empty. A
        // test that wants a typed name must set it after this call.
        c.model.clear();
        c.teacherModel.clear();
    });
}

} // namespace

// The class has no members: each test builds its own screen, and its own server or secret store
// where it needs one. Qt Test runs the private slots in order and calls a test once for each row
// of the slot with the same name plus "_data". Fetches and secret writes end in the event loop, so
// the tests start an action, wait for its visible result and only then compare.
class TestSyntheticProviderFields : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. The key field test compares label colours with those of the
    // theme, so the theme must be in place before a screen is built.
    void initTestCase() { Theme::apply(*qApp); }

    // Each answer shape gives the same sorted list; an error keeps the field and says why.
    void pickerShowsEachAnswer_data()
    {
        // Column names and types must match the QFETCH lines of the test. "menu" holds the section
        // title and the entries in order, "footer" the status label, and "model" the id that ends
        // up in the settings.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("model");
        // Shared by the three rows with two models. Two of their bodies name b/two first, so this
        // order also proves the sorting.
        const QStringList listed{u"Custom models (2)"_s, u"a/one"_s, u"b/two"_s};
        QTest::newRow("data and ids")
                << 200 << QByteArray(R"({"data":[{"id":"b/two"},{"id":"a/one"}]})") << listed
                << u"2 models scraped from Custom"_s << u"a/one"_s;
        QTest::newRow("models and names")
                << 200 << QByteArray(R"({"models":[{"name":"a/one"},{"name":"b/two"}]})") << listed
                << u"2 models scraped from Custom"_s << u"a/one"_s;
        // No wrapping object, and one entry with "id" beside one with "name": the key is looked
        // for in each entry, not once for the list.
        QTest::newRow("a bare list") << 200 << QByteArray(R"([{"id":"b/two"},{"name":"a/one"}])")
                                     << listed << u"2 models scraped from Custom"_s << u"a/one"_s;
        // The footer uses the singular for a count of one, while the menu's title stays "models".
        QTest::newRow("one model") << 200 << QByteArray(R"({"data":[{"id":"solo"}]})")
                                   << QStringList{u"Custom models (1)"_s, u"solo"_s}
                                   << u"1 model scraped from Custom"_s << u"solo"_s;
        // The list has one entry, but its id is empty. It is dropped, leaving zero models, and the
        // texts are those of a provider not yet asked instead of an error.
        QTest::newRow("an empty list is no failure")
                << 200 << QByteArray(R"({"data":[{"id":""}]})")
                << QStringList{u"No models scraped yet — click the refresh button"_s}
                << u"Click the refresh button to fetch models from Custom"_s << QString();
        // The body is valid JSON, so only the status can cause the failure. Menu and footer carry
        // the same text.
        QTest::newRow("server error")
                << 500 << QByteArray("{}") << QStringList{u"Provider returned HTTP 500."_s}
                << u"Provider returned HTTP 500."_s << QString();
        // The menu entry is cut short with an ellipsis, while the footer gives the whole message.
        QTest::newRow("not JSON")
                << 200 << QByteArray("<html>")
                << QStringList{u"The provider answered with a web page, not a list of models. "
                               "Check that the URL is the address of\u2026"_s}
                << u"The provider answered with a web page, not a list of models. Check that the "
                   "URL is the address of its API, which usually ends in /v1."_s
                << QString();
    }
    void pickerShowsEachAnswer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, menu);
        QFETCH(QString, footer);
        QFETCH(QString, model);
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        // The answer is set up before the screen is pointed at the server, since a new picker
        // fetches without being asked.
        server.status = status;
        server.body = body;
        SyntheticScreen screen;
        useServer(screen, server, SyntheticKind::sft);
        auto *picker = screen.find<SyntheticProviderModelPicker>({});
        QVERIFY(picker);
        // The set of scanning providers is also empty if no fetch ever began, so this wait alone
        // proves little. The request count after it shows that exactly one ran.
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->providerModels()->isScanningProviderModels().isEmpty(),
                                 Timeout);
        QCOMPARE(server.requests.size(), 1);
        // The base URL ends in /v1 and the picker's request adds /models to it.
        QCOMPARE(server.requests.at(0).target, QByteArray("/v1/models"));
        QCOMPARE(menuTexts(picker->menu()), menu);
        QCOMPARE(picker->findChild<WrappedLabel *>(u"provider.status"_s)->text(), footer);
        // The empty field takes the first id; a failure leaves it alone.
        QCOMPARE(screen.settings().synthetic().model, model);
        QCOMPARE(picker->findChild<QLineEdit *>(u"provider.model"_s)->text(), model);
    }

    // With the DPO kind the picker edits the teacher model, so the plain model must still be empty
    // at the end.
    void choosingFromTheMenuReplacesTheField()
    {
        LoopbackHttpServer server;
        server.body = R"({"data":[{"id":"a/one"},{"id":"b/two"}]})";
        SyntheticScreen screen;
        useServer(screen, server, SyntheticKind::dpo);
        // Comes after useServer, which empties this field, and before the wait for the fetch to
        // end.
        screen.edit([](SyntheticConfig &c) { c.teacherModel = u"typed/by-hand"_s; });
        auto *picker = screen.find<SyntheticProviderModelPicker>({});
        QTRY_VERIFY_WITH_TIMEOUT(screen.store->providerModels()->isScanningProviderModels().isEmpty(),
                                 Timeout);
        // A field already filled stays as typed.
        QCOMPARE(screen.settings().synthetic().teacherModel, u"typed/by-hand"_s);
        // Called only for its effect: it announces the opening, so the menu holds the fetched
        // entries. The texts it returns are not needed.
        menuTexts(picker->menu());
        // The section title comes first and the ids are sorted, so the last action is b/two.
        QAction *two = picker->menu()->actions().last();
        QCOMPARE(two->text(), u"b/two"_s);
        two->trigger();
        QCOMPARE(screen.settings().synthetic().teacherModel, u"b/two"_s);
        QCOMPARE(screen.settings().synthetic().model, QString());
    }

    // One automatic fetch per new picker: opening the screen, a change of kind, and a change from
    // mlx to a provider; none from one provider to another.
    void automaticFetches()
    {
        // The server's request count is the measure throughout: 1 after opening, still 1 after the
        // move to Ollama, 2 after the change of kind, 3 after the return from mlx and 4 after the
        // refresh button.
        LoopbackHttpServer server;
        server.body = R"({"data":[{"id":"m"}]})";
        SyntheticScreen screen;
        // Runs the event loop until no provider is being scanned, and returns false on a timeout
        // so that QVERIFY can report it.
        const auto settled = [&] {
            return QTest::qWaitFor(
                    [&] {
                        return screen.store->providerModels()->isScanningProviderModels().isEmpty();
                    },
                    Timeout);
        };
        useServer(screen, server, SyntheticKind::sft);
        QVERIFY(settled());
        QCOMPARE(server.requests.size(), 1);
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::ollama; });
        QVERIFY(settled());
        QCOMPARE(server.requests.size(), 1);
        // The same picker now shows Ollama's (empty) list.
        auto *picker = screen.find<SyntheticProviderModelPicker>({});
        QCOMPARE(picker->backend(), SyntheticBackend::ollama);
        QCOMPARE(picker->findChild<WrappedLabel *>(u"provider.status"_s)->text(),
                 u"Click the refresh button to fetch models from Ollama"_s);
        // Two edits but only one more request: the return to the custom provider fetches nothing,
        // and the change of kind after it brings a new picker, which does.
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::custom; });
        screen.edit([](SyntheticConfig &c) { c.kind = SyntheticKind::dpo; });
        QVERIFY(settled());
        QCOMPARE(server.requests.size(), 2);
        // With mlx there is no picker at all, so choosing a provider afterwards creates a new one
        // and with it a new fetch.
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::mlx; });
        QVERIFY(!screen.find<SyntheticProviderModelPicker>({}));
        screen.edit([&](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            c.baseURL = QString::fromLatin1(server.base()) + u"/v1"_s;
        });
        QVERIFY(settled());
        QCOMPARE(server.requests.size(), 3);
        // The refresh button fetches again, every press.
        picker = screen.find<SyntheticProviderModelPicker>({});
        picker->findChild<QToolButton *>(u"provider.refresh"_s)->click();
        // Checked before the event loop runs again, so the busy state has to begin within the
        // click itself.
        QVERIFY(screen.store->providerModels()->isScanningProviderModels(SyntheticBackend::custom));
        QVERIFY(settled());
        QCOMPARE(server.requests.size(), 4);
    }

    // A picker removed while its own fetch waits for the server leaves no error and no busy state.
    void removedPickerAbandonsItsFetch()
    {
        LoopbackHttpServer server;
        // The server takes requests but leaves them unanswered, which keeps a fetch open for as
        // long as its picker wants it.
        server.answers = false;
        SyntheticScreen screen;
        useServer(screen, server, SyntheticKind::sft);
        // Waits for the request to arrive, not for the scan to end, so the picker is removed while
        // its fetch is really under way.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 1, Timeout);
        ProviderModels *models = screen.store->providerModels();
        QVERIFY(models->isScanningProviderModels(SyntheticBackend::custom));
        // A change of kind: the SFT picker goes, the DPO picker comes and fetches again.
        screen.edit([](SyntheticConfig &c) { c.kind = SyntheticKind::dpo; });
        QTRY_COMPARE_WITH_TIMEOUT(server.requests.size(), 2, Timeout);
        // This removes the DPO picker with no successor. As no reply ever comes, the busy state
        // has to end through the removal, and the dropped request must not be reported as an
        // error.
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::mlx; });
        QTRY_VERIFY_WITH_TIMEOUT(models->isScanningProviderModels().isEmpty(), Timeout);
        QVERIFY(models->providerModelError().isEmpty());
    }

    // Takes one field through its states: no key, editing, stored, cancelled replacement, change
    // of backend and removal. The child pointers are fetched once and used to the end, which holds
    // because the field is the same object after a change between providers.
    void keyFieldStates()
    {
        SyntheticScreen screen(QSize(720, 900),
                               new KeychainSecretStore(KeychainSecretStore::applicationService()));
        Credentials *credentials = screen.store->credentials();
        // The keyring keeps its entries beyond the life of a screen, so a key left by an earlier
        // run would spoil the first check of the status.
        credentials->clearSyntheticProviderKey(SyntheticBackend::openai);
        credentials->clearSyntheticProviderKey(SyntheticBackend::ollama);
        settleSecrets(*screen.store);
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::openai; });
        auto *field = screen.find<SyntheticProviderKeyField>({});
        QVERIFY(field);
        auto *status = field->findChild<QLabel *>(u"key.status"_s);
        auto *entry = field->findChild<QLineEdit *>(u"key.entry"_s);
        auto *set = field->findChild<QPushButton *>(u"key.set"_s);
        auto *save = field->findChild<QPushButton *>(u"key.save"_s);
        auto *cancel = field->findChild<QPushButton *>(u"key.cancel"_s);
        auto *remove = field->findChild<QToolButton *>(u"key.remove"_s);
        // Asks whether the widget would show if the field did, so the result does not depend on
        // the window or on the parents above the field.
        const auto shown = [&](QWidget *widget) { return widget->isVisibleTo(field); };

        QCOMPARE(status->text(), u"No key set — optional for OpenAI"_s);
        QCOMPARE(status->palette().color(QPalette::WindowText),
                 Theme::color(Theme::Color::secondary));
        QCOMPARE(set->text(), u"Set…"_s);
        QVERIFY(shown(set) && !shown(remove) && !shown(save));

        set->click();
        QVERIFY(field->isEditing() && shown(entry) && shown(save) && shown(cancel));
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QVERIFY(!save->isEnabled());
        // Blanks do not count as a key, so Save stays disabled.
        QTest::keyClicks(entry, u"   "_s);
        QVERIFY(!save->isEnabled());
        // Return with a blank entry does nothing.
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(field->isEditing());
        // A key too short to be masked in a job's output says so under the field while typed.
        auto *shortNote = field->findChild<QLabel *>(u"key.shortNote"_s);
        QVERIFY(!shown(shortNote));
        // The entry now holds ten characters, three blanks and "sk-secr". The note still shows
        // because the length is taken without the outer blanks, which makes seven, below the limit
        // of eight.
        QTest::keyClicks(entry, u"sk-secr"_s);
        QVERIFY(shown(shortNote));
        QVERIFY2(shortNote->text().startsWith(u"A key shorter than 8 characters is not hidden"_s),
                 qPrintable(shortNote->text()));
        // Laid out for the note before the grab.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        grabColumn(screen.view.get(), u"synthetic-short-key-note"_s);
        // Completes "sk-secret", nine characters without the blanks on either side, so the note
        // goes. The trailing blanks are there for the check of the stored value, which must come
        // back without them.
        QTest::keyClicks(entry, u"et  "_s);
        QVERIFY(!shown(shortNote));
        QVERIFY(save->isEnabled());
        // Editing ends and the entry is emptied within the click, while the status changes only
        // when the keyring has answered. That is why only the status is waited for.
        save->click();
        QVERIFY(!field->isEditing());
        QVERIFY(entry->text().isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), u"••• OpenAI key stored in keyring"_s, Timeout);
        QCOMPARE(status->palette().color(QPalette::WindowText), Theme::color(Theme::Color::primary));
        QVERIFY(shown(remove) && shown(set));
        QCOMPARE(set->text(), u"Replace…"_s);
        QCOMPARE(remove->toolTip(), u"Remove the stored key for OpenAI"_s);
        std::optional<QString> stored;
        // Tells a callback that has not run yet from one that ran and found no key; both would
        // leave the optional empty.
        bool read = false;
        credentials->syntheticProviderKey(SyntheticBackend::openai, this,
                                          [&](std::optional<QString> key) {
                                              stored = key;
                                              read = true;
                                          });
        QTRY_VERIFY_WITH_TIMEOUT(read, Timeout);
        QCOMPARE(stored, std::optional<QString>(u"sk-secret"_s));
        // The key is shown nowhere on the screen.
        for (const QLabel *label : screen.view->findChildren<QLabel *>())
            QVERIFY(!label->text().contains(u"sk-secret"_s));

        // Replace, type, then cancel: the stored key stays and the entry is emptied.
        set->click();
        QTest::keyClicks(entry, u"sk-other"_s);
        cancel->click();
        QVERIFY(entry->text().isEmpty());
        set->click();
        QVERIFY(entry->text().isEmpty());
        // Another backend while editing: editing ends, the typed key is dropped.
        QTest::keyClicks(entry, u"sk-typed"_s);
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::ollama; });
        QCOMPARE(screen.find<SyntheticProviderKeyField>({}), field);
        QVERIFY(!field->isEditing());
        QVERIFY(entry->text().isEmpty());
        QCOMPARE(status->text(), u"No key set — optional for Ollama"_s);

        // The remove button is back at once, so the stored key has outlived both the cancelled
        // replacement and the key dropped by the change of backend.
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::openai; });
        QVERIFY(shown(remove));
        remove->click();
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), u"No key set — optional for OpenAI"_s, Timeout);
        QVERIFY(!shown(remove));
    }

    // The row says a key is stored only once the keyring has said so; a refusal shows beside it.
    void keyFieldShowsAFailure()
    {
        // The pointer is kept so that the test can switch failures on and off and look into the
        // store while the screen uses it.
        auto *secrets = new MemorySecretStore;
        SyntheticScreen screen(QSize(720, 900), secrets);
        settleSecrets(*screen.store);
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::openrouter; });
        auto *field = screen.find<SyntheticProviderKeyField>({});
        auto *failure = field->findChild<QLabel *>(u"key.failure"_s);
        QVERIFY(!failure->isVisibleTo(field));
        // Set only after the screen's first dealings with the store have settled, so that the save
        // is what gets refused.
        secrets->setFailure(SecretStoreError{SecretStoreErrorKind::Unavailable, {}});
        field->findChild<QPushButton *>(u"key.set"_s)->click();
        QTest::keyClicks(field->findChild<QLineEdit *>(u"key.entry"_s), u"sk-lost"_s);
        QTest::keyClick(field->findChild<QLineEdit *>(u"key.entry"_s), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisibleTo(field), Timeout);
        QCOMPARE(failure->text(),
                 u"Could not save the API key: "
                 "No keyring is running, and secrets are never stored anywhere else. Install or "
                 "start a Secret Service such as GNOME Keyring or KWallet, then try again."_s);
        QCOMPARE(field->findChild<QLabel *>(u"key.status"_s)->text(),
                 u"No key set — optional for OpenRouter"_s);
        // The refused key must be absent from the store as well as from the status text.
        QVERIFY(!secrets->contains(KeychainKey::syntheticAccount(SyntheticBackend::openrouter)));

        // The refused key is back in the masked field, with the keyboard, for another Save.
        auto *entry = field->findChild<QLineEdit *>(u"key.entry"_s);
        QVERIFY(field->isEditing());
        QCOMPARE(entry->text(), u"sk-lost"_s);
        QCOMPARE(entry->echoMode(), QLineEdit::Password);
        QVERIFY(entry->hasFocus());
        // The failure is lifted and Return pressed with nothing retyped, so the save that succeeds
        // uses the text the field put back.
        secrets->setFailure(std::nullopt);
        QTest::keyClick(entry, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(field->findChild<QLabel *>(u"key.status"_s)->text(),
                                  u"••• OpenRouter key stored in keyring"_s, Timeout);
        QVERIFY(!field->isEditing());
        QVERIFY(secrets->contains(KeychainKey::syntheticAccount(SyntheticBackend::openrouter)));
    }

    // Opening the key field and leaving it, by a button or by Escape, keeps the page where it
    // is: the focus goes from the button to the field and back, never on to a control below.
    // Escape drops what was typed, as in a dialog's field.
    void keyFieldKeepsThePageAndTakesEscape_data()
    {
        // "stored" says whether a key exists before the screen opens, and "leaveBy" how editing
        // ends. The test treats any value other than escape and cancel as Return.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("leaveBy");
        QTest::newRow("Set…, then Escape") << false << u"escape"_s;
        QTest::newRow("Replace…, then Escape") << true << u"escape"_s;
        QTest::newRow("Replace…, then Cancel") << true << u"cancel"_s;
        QTest::newRow("Replace…, then Return") << true << u"return"_s;
    }

    void keyFieldKeepsThePageAndTakesEscape()
    {
        QFETCH(bool, stored);
        QFETCH(QString, leaveBy);
        auto *secrets = new MemorySecretStore;
        // Planted before the screen is built, so the row offers Replace… from the start.
        if (stored)
            secrets->plant(KeychainKey::syntheticAccount(SyntheticBackend::openai), "sk-stored");
        // Lower than the 900 pixels of the other key tests, so that the form is taller than its
        // view and has room to scroll.
        SyntheticScreen screen(QSize(720, 600), secrets);
        settleSecrets(*screen.store);
        screen.edit([](SyntheticConfig &c) { c.backend = SyntheticBackend::openai; });
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus checks below depend on this.
        screen.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.view.get()));
        auto *field = screen.find<SyntheticProviderKeyField>({});
        auto *set = field->findChild<QPushButton *>(u"key.set"_s);
        auto *entry = field->findChild<QLineEdit *>(u"key.entry"_s);
        QCOMPARE(set->text(), stored ? u"Replace…"_s : u"Set…"_s);
        auto *scroll = screen.find<QScrollArea>(u"synthetic.scroll"_s);
        // The row in the middle of the page, with more of the form below and above it.
        scroll->ensureWidgetVisible(set, 0, scroll->viewport()->height() / 2);
        QApplication::processEvents();
        const int at = scroll->verticalScrollBar()->value();
        // Strictly between the two ends: at an end, an unwanted scroll in that direction would be
        // clamped and go unnoticed.
        QVERIFY(at > 0 && at < scroll->verticalScrollBar()->maximum());

        // A simulated mouse press and release, not click(), because click() would not move the
        // focus to the button as a user's press does.
        QTest::mouseClick(set, Qt::LeftButton);
        QVERIFY(field->isEditing());
        QCOMPARE(QApplication::focusWidget(), entry);
        QCOMPARE(scroll->verticalScrollBar()->value(), at);
        QTest::keyClicks(entry, u"sk-typed"_s);
        if (leaveBy == u"escape"_s)
            QTest::keyClick(entry, Qt::Key_Escape);
        else if (leaveBy == u"cancel"_s)
            QTest::mouseClick(field->findChild<QPushButton *>(u"key.cancel"_s), Qt::LeftButton);
        else
            QTest::keyClick(entry, Qt::Key_Return);
        // The same four results hold for each way out: editing over, entry empty, focus back on
        // the button and the page unmoved.
        QVERIFY(!field->isEditing());
        QCOMPARE(entry->text(), QString());
        QCOMPARE(QApplication::focusWidget(), set);
        QCOMPARE(scroll->verticalScrollBar()->value(), at);
        // The expected content by row: Return leaves "sk-typed", Escape or Cancel over a stored
        // key leaves "sk-stored", and Escape with none stored leaves nothing, the empty array
        // below.
        const QByteArray kept = leaveBy == u"return"_s ? "sk-typed" : "sk-stored";
        QTRY_COMPARE(secrets->bytes(KeychainKey::syntheticAccount(SyntheticBackend::openai)),
                     stored || leaveBy == u"return"_s ? kept : QByteArray());
        // Checked again once the store has the expected content, since the row may change its text
        // and buttons when a save completes.
        QCOMPARE(scroll->verticalScrollBar()->value(), at);
    }
};

// Supplies main() with an application object and runs the class. The moc include has to follow
// because a Q_OBJECT class declared in a source file needs its generated code in the same unit.
QTEST_MAIN(TestSyntheticProviderFields)
#include "tst_syntheticproviderfields.moc"
