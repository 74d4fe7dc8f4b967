// The model and dataset picker against a real catalog and credentials: what its menu offers,
// what its sheets, the open panel and the re-scan button hand to the catalog, and what reaches
// the field.
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "pickers/hfassetpicker.h"
#include "pickers/hfassetsheets.h"
#include "store/credentials.h"
#include "store/memorysecretstore.h"
#include "store/memorysettingsstore.h"
#include "store/modelcatalog.h"
#include "support/grabs.h"
#include "support/translatedscreen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <atomic>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Kind = HFCachedAsset::Kind;

namespace {

// A catalog whose scans return `found` once each press of release() lets them go.
struct Catalog
{
    // Members are built in this order and destroyed in reverse: `catalog` is constructed from
    // `settings`, and its scan function uses `release`, `scans` and `found`, so all four have to
    // stand above it.
    MemorySettingsStore settings;
    // Starts with no permits, so a scan waits in acquire() until a test gives it one. One permit
    // lets exactly one scan through.
    QSemaphore release;
    // Atomic because scans run off the test's thread: a held scan would otherwise block the very
    // test that has to release it.
    std::atomic<int> scans = 0;
    // Fill this before giving the permit. The scan reads it only after acquire(), so the semaphore
    // puts the test's write ahead of that read.
    HFCacheScanner::ScanResult found;
    // The scan function ignores the path it is given and counts itself before it waits, so a scan
    // that is still held already shows in `scans`. It captures `this`, so a Catalog has to stay
    // where it was made.
    ModelCatalog catalog{settings, u"/nowhere"_s, [this](const QString &) {
                             ++scans;
                             release.acquire();
                             return found;
                         }};
    MemorySecretStore secrets;
    Credentials credentials{secrets};

    // Runs one whole scan and comes back once its result is in. On a timeout the macro returns
    // from this helper only, and the calling test goes on to its own checks.
    void scan()
    {
        // Without this permit the scan would stay in acquire() and the wait below would run out.
        release.release();
        QFuture<void> done = catalog.refreshHFCache();
        QTRY_VERIFY(done.isFinished());
    }
};

// Texts of the actions that share an object name, in menu order. They are the raw action texts, so
// an ampersand meant to be seen appears doubled.
QStringList texts(const QList<QAction *> &actions, const QString &name)
{
    QStringList result;
    for (const QAction *action : actions) {
        if (action->objectName() == name)
            result.append(action->text());
    }
    return result;
}

// The section headers are labels placed inside the menu, not action texts, so they are looked up
// among its child widgets.
QStringList headers(QMenu *menu)
{
    QStringList result;
    for (const QLabel *label : menu->findChildren<QLabel *>(u"menu.header"_s))
        result.append(label->text());
    return result;
}

// Gives the first action of that name, so for the cache items, which share one, it is the topmost.
// It reads the menu as it stands and does not ask the picker to bring it up to date; pickMenu()
// does that.
QAction *action(QMenu *menu, const QString &name)
{
    for (QAction *candidate : menu->actions()) {
        if (candidate->objectName() == name)
            return candidate;
    }
    return nullptr;
}

// Custom entries are widgets of their own. They are matched by their `entry` property, which holds
// the path as it was added, so no escaping of the shown text gets in the way. Null means the menu
// has no such row.
QWidget *customRow(QMenu *menu, const QString &entry)
{
    for (QWidget *row : menu->findChildren<QWidget *>(u"picker.customItem"_s)) {
        if (row->property("entry").toString() == entry)
            return row;
    }
    return nullptr;
}

} // namespace

// Each test builds its own Catalog first and its picker after it, so the picker is destroyed while
// the catalog and credentials it was given still exist, and no entry or token carries over from
// one test to the next.
class TestHFAssetPicker : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so every picker and sheet is built under the
    // application's theme.
    void initTestCase() { Theme::apply(*qApp); }

    // In the language ctest names (German, Chinese), the picker and both of its sheets, for a
    // model and for a dataset, keep their texts whole; grabbed for a person to look at.
    void translatedSheetsFit()
    {
        // An empty result means that no language was asked for, as in a plain run of this program;
        // the test is then skipped rather than passed on untranslated texts.
        const QString language = TranslatedScreen::installFromEnvironment();
        if (language.isEmpty())
            QSKIP("runs as tst_hfassetpicker_de_texts and tst_hfassetpicker_zh_CN_texts");
        for (Kind kind : {Kind::model, Kind::dataset}) {
            Catalog c;
            const QString name = kind == Kind::model ? u"model"_s : u"dataset"_s;
            HFAssetPicker picker(c.catalog, c.credentials, kind, name);
            picker.resize(420, picker.sizeHint().height());
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            // Compared with an empty list rather than by its size, so a failure prints what was
            // found clipped. The retry gives the layout time to settle after the window is shown.
            QTRY_COMPARE(TranslatedScreen::clippedTexts(&picker), QStringList());
            // The action is triggered directly, so no popup has to open and take the input.
            action(picker.pickMenu(), u"picker.addRepo"_s)->trigger();
            QPointer<AddHFAssetSheet> repo = picker.repoSheet();
            QVERIFY(repo && repo->isVisible());
            const QString title = repo->findChild<QLabel *>(u"sheet.title"_s)->text();
            // The untranslated title begins with "Add ". Any other beginning shows that the
            // translation reached the sheet, without which the clipping checks would only measure
            // English.
            QVERIFY2(!title.startsWith(u"Add "_s), qPrintable(title));
            QTRY_COMPARE(TranslatedScreen::clippedTexts(repo), QStringList());
            saveGrab(repo, u"picker-"_s + language + u"-repo-"_s + name);
            repo->reject();
            action(picker.pickMenu(), u"picker.addLocal"_s)->trigger();
            QPointer<AddLocalPathSheet> local = picker.localSheet();
            QVERIFY(local && local->isVisible());
            QTRY_COMPARE(TranslatedScreen::clippedTexts(local), QStringList());
            saveGrab(local, u"picker-"_s + language + u"-local-"_s + name);
            local->reject();
        }
    }

    void menuFollowsTheCatalog()
    {
        Catalog c;
        HFAssetPicker picker(c.catalog, c.credentials, Kind::model, u"Model"_s);
        QMenu *menu = picker.pickMenu();
        // Nothing is scanned or added yet: the cache section stands with a count of 0, and there
        // is no header for custom paths, as there are none.
        QCOMPARE(headers(menu), QStringList{u"In local HF cache (0)"_s});
        QCOMPARE(texts(menu->actions(), u"menu.note"_s), QStringList{u"Nothing downloaded yet"_s});
        // The note is a line to read, so it must not be possible to choose it.
        QVERIFY(!action(menu, u"menu.note"_s)->isEnabled());
        QCOMPARE(texts(menu->actions(), u"picker.addRepo"_s), QStringList{u"Add HF repo…"_s});
        QCOMPARE(texts(menu->actions(), u"picker.addLocal"_s), QStringList{u"Add local path…"_s});

        // Only the kind's own lists; "&" shows as itself; the cache newest first.
        const QDateTime day(QDate(2026, 3, 1), QTime(12, 0));
        c.found.models = {{u"R&D/new"_s, Kind::model, day},
                          {u"org/old"_s, Kind::model, day.addDays(-2)}};
        c.found.datasets = {{u"team/data"_s, Kind::dataset, day}};
        c.scan();
        // One entry of each kind: the model picker has to list the first and leave out the second.
        c.catalog.addCustomLocalPath(u"~/models/<b>mine</b>"_s, Kind::model);
        c.catalog.addCustomLocalPath(u"/data/set"_s, Kind::dataset);
        // While closed, the menu is not made again on every change of the catalog.
        QCOMPARE(headers(menu), QStringList{u"In local HF cache (0)"_s});
        // A closed menu's items are made again when it is next opened or asked for.
        QCOMPARE(picker.pickMenu(), menu);
        // Two cached models and one custom model path. The cached dataset and the custom dataset
        // path are in neither count.
        QCOMPARE(headers(menu), (QStringList{u"In local HF cache (2)"_s, u"My custom paths (1)"_s}));
        // A menu takes a single "&" as the mark of a shortcut letter, so the id has to be doubled
        // to "R&&D/new" here. The field further down must still get "R&D/new".
        QCOMPARE(texts(menu->actions(), u"picker.cacheItem"_s),
                 (QStringList{u"R&&D/new"_s, u"org/old"_s}));
        QVERIFY(texts(menu->actions(), u"menu.note"_s).isEmpty());
        QVERIFY(customRow(menu, u"~/models/<b>mine</b>"_s));
        QVERIFY(!customRow(menu, u"/data/set"_s));

        // textEdited stands for a choice made by the user. Text set by the host must not send it,
        // or a host that writes back on the signal would answer itself.
        QSignalSpy edited(&picker, &HFAssetPicker::textEdited);
        picker.setText(u"typed by the host"_s);
        QCOMPARE(edited.size(), 0);
        // A long id set from outside shows its beginning.
        QCOMPARE(picker.findChild<QLineEdit *>(u"picker.field"_s)->cursorPosition(), 0);
        // The first cache item is the newest, "R&D/new". Choosing it fills the field and sends the
        // signal once, with the id as its argument.
        action(menu, u"picker.cacheItem"_s)->trigger();
        QCOMPARE(picker.text(), u"R&D/new"_s);
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited.at(0).at(0).toString(), u"R&D/new"_s);

        QWidget *row = customRow(menu, u"~/models/<b>mine</b>"_s);
        // The click goes near the left end of the row at half its height, where the entry itself
        // is, instead of the centre that mouseClick takes by default.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(30, row->height() / 2));
        QCOMPARE(picker.text(), u"~/models/<b>mine</b>"_s);
        QCOMPARE(edited.size(), 2);
        // The entry reads as typed, markup and all.
        QVERIFY(row->findChild<QWidget *>(u"picker.customText"_s));

        // Opened with nothing changed, the menu keeps the items it has; an open menu follows the
        // catalog at once.
        const QPointer<QAction> addRepo = action(menu, u"picker.addRepo"_s);
        menu->popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY(addRepo);
        // The headers are compared straight after this call, with no wait and no pickMenu(), so an
        // open menu has to be updated within the call. The second path takes the count from 1 to
        // 2.
        c.catalog.addCustomLocalPath(u"/models/other"_s, Kind::model);
        QCOMPARE(headers(menu), (QStringList{u"In local HF cache (2)"_s, u"My custom paths (2)"_s}));
        menu->close();
    }

    void removingAnEntryLeavesTheField()
    {
        Catalog c;
        // Two entries, so that the section is still there after the first removal and its count
        // can be seen to fall to 1.
        c.catalog.addCustomHFAsset(u"org/first"_s, Kind::dataset);
        c.catalog.addCustomHFAsset(u"org/second"_s, Kind::dataset);
        HFAssetPicker picker(c.catalog, c.credentials, Kind::dataset, u"Dataset"_s);
        picker.setText(u"org/first"_s);
        QSignalSpy edited(&picker, &HFAssetPicker::textEdited);
        QWidget *row = customRow(picker.pickMenu(), u"org/first"_s);
        // The remove button lies inside a row that chooses its entry when clicked. The signal
        // count of 0 below shows that the click does not also count as a choice.
        QTest::mouseClick(row->findChild<QToolButton *>(u"picker.removeCustom"_s), Qt::LeftButton);
        // The entry may go only after the click has been handled, so the list is waited for.
        QTRY_COMPARE(c.catalog.customDatasetPaths(), QStringList{u"org/second"_s});
        // The field held the removed entry and keeps it: the list offers values, and taking one
        // away does not take back what was chosen.
        QCOMPARE(picker.text(), u"org/first"_s);
        QCOMPARE(edited.size(), 0);
        QCOMPARE(headers(picker.pickMenu()).last(), u"My custom paths (1)"_s);
        // With the last custom path gone its header goes too, instead of staying with a count of
        // 0.
        c.catalog.removeCustomPath(u"org/second"_s, Kind::dataset);
        QCOMPARE(headers(picker.pickMenu()), QStringList{u"In local HF cache (0)"_s});
    }

    void repoSheet_data()
    {
        // `typed` is what goes into the sheet, `field` what the picker must hold afterwards, and
        // `listed` the whole list of custom models, which starts with "mine/listed" in each row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("listed");

        const QStringList before{u"mine/listed"_s};
        // The blanks and the line break are trimmed and the cache's "--" becomes a slash, so "
        // owner--name \n" ends as "owner/name" in both the field and the list.
        QTest::newRow("cache form with blanks") << u"  owner--name \n"_s << u"owner/name"_s
                                                << before + QStringList{u"owner/name"_s};
        // An id that already has its slash is left as it is, so the "--" in "name--x" survives.
        QTest::newRow("slash keeps dashes") << u"owner/name--x"_s << u"owner/name--x"_s
                                            << before + QStringList{u"owner/name--x"_s};
        // A word without an owner fills the field but is not kept among the custom entries.
        QTest::newRow("single word") << u"word"_s << u"word"_s << before;
        // "org--cached" becomes "org/cached", which the scan has found. The cache section offers
        // it already, so it is not listed a second time.
        QTest::newRow("already cached") << u"org--cached"_s << u"org/cached"_s << before;
        QTest::newRow("already listed") << u"mine/listed"_s << u"mine/listed"_s << before;
    }

    void repoSheet()
    {
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QStringList, listed);
        Catalog c;
        // The cache and the custom list each hold one entry before the sheet opens, for the two
        // rows that type something already offered.
        c.found.models = {{u"org/cached"_s, Kind::model, QDateTime::currentDateTime()}};
        c.scan();
        c.catalog.addCustomHFAsset(u"mine/listed"_s, Kind::model);
        HFAssetPicker picker(c.catalog, c.credentials, Kind::model, u"Model"_s);
        picker.setText(u"before"_s);
        QSignalSpy edited(&picker, &HFAssetPicker::textEdited);

        action(picker.pickMenu(), u"picker.addRepo"_s)->trigger();
        QPointer<AddHFAssetSheet> sheet = picker.repoSheet();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->findChild<QLabel *>(u"sheet.title"_s)->text(), u"Add Hugging Face model"_s);
        auto *input = sheet->findChild<QLineEdit *>(u"sheet.field"_s);
        auto *add = sheet->findChild<QPushButton *>(u"sheet.add"_s);
        QCOMPARE(input->text(), QString());
        QCOMPARE(input->placeholderText(), u"owner/model-name"_s);
        QVERIFY(!add->isEnabled());
        // Blanks alone are no entry, so Add stays off.
        QTest::keyClicks(input, u" \t "_s);
        QVERIFY(!add->isEnabled());
        input->setText(typed);
        QVERIFY(add->isEnabled());
        // Return in the field does what the Add button does.
        QTest::keyClick(input, Qt::Key_Return);
        // The sheet is deleted after it closes, and this pointer then reads null. `input` and
        // `add` belonged to it and must not be used from here on.
        QTRY_VERIFY(!sheet);
        QCOMPARE(picker.text(), field);
        // One signal in every row, also where the list did not change: the field is filled either
        // way.
        QCOMPARE(edited.size(), 1);
        QCOMPARE(c.catalog.customModelPaths(), listed);
        QVERIFY(c.catalog.customDatasetPaths().isEmpty());

        // The next presentation starts empty again; Cancel changes nothing.
        action(picker.pickMenu(), u"picker.addRepo"_s)->trigger();
        sheet = picker.repoSheet();
        QCOMPARE(sheet->fieldText(), QString());
        sheet->findChild<QLineEdit *>(u"sheet.field"_s)->setText(u"other/one"_s);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.cancel"_s), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(picker.text(), field);
        QCOMPARE(c.catalog.customModelPaths(), listed);
    }

    void localSheetAndPanel()
    {
        Catalog c;
        HFAssetPicker picker(c.catalog, c.credentials, Kind::dataset, u"Dataset"_s);
        // Records the kind passed with each request, to show that the panel is asked for the
        // picker's own kind.
        QList<Kind> asked;
        // An empty optional is the answer of a panel that was cancelled.
        std::optional<QString> answer = u"/data/set.jsonl"_s;
        // Stands in for the file panel, which a test could not operate. It captures by reference,
        // so changing `answer` later changes what the next Browse returns.
        picker.setPathChooser([&](QWidget *, Kind kind) {
            asked.append(kind);
            return answer;
        });
        QSignalSpy edited(&picker, &HFAssetPicker::textEdited);

        action(picker.pickMenu(), u"picker.addLocal"_s)->trigger();
        QPointer<AddLocalPathSheet> sheet = picker.localSheet();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->findChild<QLabel *>(u"sheet.title"_s)->text(), u"Add local dataset path"_s);
        auto *input = sheet->findChild<QLineEdit *>(u"sheet.field"_s);
        QCOMPARE(input->placeholderText(), u"/home/me/models/my-model"_s);
        // Text is put in first to show that a chosen path replaces it rather than being added to
        // it.
        input->setText(u"half typed"_s);

        // Browse: the choice goes into the sheet's field; nothing is added or applied yet.
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.browse"_s), Qt::LeftButton);
        QCOMPARE(asked, QList<Kind>{Kind::dataset});
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(input->text(), u"/data/set.jsonl"_s);
        QVERIFY(c.catalog.customDatasetPaths().isEmpty());
        QCOMPARE(picker.text(), QString());
        QCOMPARE(edited.size(), 0);

        // A cancelled panel changes nothing.
        answer.reset();
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.browse"_s), Qt::LeftButton);
        QCOMPARE(input->text(), u"/data/set.jsonl"_s);
        QCOMPARE(edited.size(), 0);

        // Add: the path as typed, trimmed only; a tilde stays. A dataset is not looked at.
        input->setText(u"  ~/sets/a & b \n"_s);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.add"_s), Qt::LeftButton);
        // The path contains blanks and an "&" of its own. Only the outer blanks go, and the "&" is
        // not doubled, since neither the field nor the catalog is a menu text.
        QTRY_VERIFY(!sheet);
        QCOMPARE(picker.text(), u"~/sets/a & b"_s);
        QCOMPARE(c.catalog.customDatasetPaths(), QStringList{u"~/sets/a & b"_s});
        QCOMPARE(edited.size(), 1);
        QVERIFY(c.catalog.customModelPaths().isEmpty());

        // Browse, then Cancel: as if the sheet had never opened.
        answer = u"/data/other.jsonl"_s;
        action(picker.pickMenu(), u"picker.addLocal"_s)->trigger();
        sheet = picker.localSheet();
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.browse"_s), Qt::LeftButton);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.cancel"_s), Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(picker.text(), u"~/sets/a & b"_s);
        QCOMPARE(c.catalog.customDatasetPaths(), QStringList{u"~/sets/a & b"_s});

        action(picker.pickMenu(), u"picker.addLocal"_s)->trigger();
        // A path browsed to and then cancelled is not kept either: the next sheet has an empty
        // field, and its Add button is off.
        QCOMPARE(picker.localSheet()->fieldText(), QString());
        QVERIFY(!picker.localSheet()->findChild<QPushButton *>(u"sheet.add"_s)->isEnabled());
        picker.localSheet()->reject();
    }

    // The model sheet asks for the folder that holds config.json and adds nothing else: what it
    // found at the path is said under the field, and the sheet stays until the path is one.
    void localModelMustBeAModelFolder()
    {
        Catalog c;
        QTemporaryDir home;
        // Makes "~" stand for the temporary folder, so "~/models/qwen" below leads to the folder
        // made here and not to one of the person running the test.
        c.catalog.setHome(home.path());
        QDir(home.path()).mkpath(u"models/qwen"_s);
        QDir(home.path()).mkpath(u"models/empty"_s);
        // Opening the file for writing creates it. It stays empty, so it is the presence of
        // config.json that counts here, not what is in it.
        QFile config(home.path() + u"/models/qwen/config.json"_s);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.close();
        HFAssetPicker picker(c.catalog, c.credentials, Kind::model, u"Model"_s);
        // Browse always gives the folder without config.json, as a full path, so the first attempt
        // has to be refused.
        picker.setPathChooser([&](QWidget *, Kind) {
            return std::optional<QString>(home.path() + u"/models/empty"_s);
        });

        action(picker.pickMenu(), u"picker.addLocal"_s)->trigger();
        QPointer<AddLocalPathSheet> sheet = picker.localSheet();
        auto *input = sheet->findChild<QLineEdit *>(u"sheet.field"_s);
        auto *add = sheet->findChild<QPushButton *>(u"sheet.add"_s);
        auto *problem = sheet->findChild<QWidget *>(u"sheet.problem"_s);
        // Asks whether the message would show along with its sheet, so the answer does not hang on
        // whether the sheet itself is on screen.
        QVERIFY(!problem->isVisibleTo(sheet));

        QTest::mouseClick(sheet->findChild<QPushButton *>(u"sheet.browse"_s), Qt::LeftButton);
        // Browse only fills the field; the folder is looked at when Add is pressed. The answer may
        // come later than the click, so it is waited for.
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY(!sheet->problem().isEmpty());
        QVERIFY(sheet->problem().contains(u"config.json"_s));
        QVERIFY(problem->isVisibleTo(sheet));
        QVERIFY(sheet->isVisible());
        QVERIFY(c.catalog.customModelPaths().isEmpty());
        QCOMPARE(picker.text(), QString());

        // Nothing there at all, and a file: each says what it found.
        input->setText(u"~/models/gone"_s);
        // Changing the text takes the old message away at once, so a message seen after the next
        // click is about the new path and not left over from the last one.
        QVERIFY(sheet->problem().isEmpty());
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY(sheet->problem().startsWith(u"There is no folder"_s));
        // The path exists but names the file itself and not its folder, which has a message of its
        // own.
        input->setText(u"~/models/qwen/config.json"_s);
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY(sheet->problem().startsWith(u"This is a file"_s));
        QVERIFY(c.catalog.customModelPaths().isEmpty());

        // The model's folder is added as typed, "~" and all, and fills the field.
        input->setText(u"~/models/qwen"_s);
        QTest::mouseClick(add, Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QCOMPARE(c.catalog.customModelPaths(), QStringList{u"~/models/qwen"_s});
        QCOMPARE(picker.text(), u"~/models/qwen"_s);
    }

    void rescanJoinsARunningScan()
    {
        Catalog c;
        HFAssetPicker picker(c.catalog, c.credentials, Kind::model, u"Model"_s);
        auto *rescan = picker.findChild<QToolButton *>(u"picker.rescan"_s);
        QCOMPARE(rescan->toolTip(), u"Re-scan the local Hugging Face cache"_s);
        QVERIFY(!rescan->property("busy").toBool());
        // This scan has no permit yet and is held, so the button stays busy for as long as the
        // test needs.
        QTest::mouseClick(rescan, Qt::LeftButton);
        QVERIFY(rescan->property("busy").toBool());
        // The button stays enabled while busy. The next two clicks therefore do reach the picker,
        // and the count at the end shows that they joined the running scan.
        QVERIFY(rescan->isEnabled());
        QTest::mouseClick(rescan, Qt::LeftButton);
        QTest::mouseClick(rescan, Qt::LeftButton);
        // The scan is still waiting in acquire() and reads `found` only after it, so the result
        // can be set this late.
        c.found.models = {{u"org/late"_s, Kind::model, QDateTime::currentDateTime()}};
        // A single permit for three clicks: had a click started a scan of its own, that one would
        // find no permit and be left waiting.
        c.release.release();
        QTRY_VERIFY(!rescan->property("busy").toBool());
        // Each scan adds to the count before it waits, so a second one would show here even if it
        // had never finished.
        QCOMPARE(c.scans.load(), 1);
    }

    void footerAndToken()
    {
        Catalog c;
        // Made without the footer argument, so neither the footer nor the token note inside the
        // picker is created at all, rather than being hidden.
        HFAssetPicker bare(c.catalog, c.credentials, Kind::model, u"Model"_s);
        QVERIFY(!bare.findChild<QWidget *>(u"picker.footer"_s));
        QVERIFY(!bare.findChild<QWidget *>(u"picker.token"_s));

        HFAssetPicker picker(c.catalog, c.credentials, Kind::model, u"Model"_s,
                             u"Base model <i>or</i> a local folder"_s);
        auto *token = picker.findChild<QWidget *>(u"picker.token"_s);
        auto *tokenText = picker.findChild<QLabel *>(u"picker.tokenText"_s);
        QCOMPARE(tokenText->text(), u"No HF key"_s);
        QVERIFY(token->toolTip().startsWith(u"Add a token in Settings"_s));
        // The picker is already on the credentials, so a token set or cleared elsewhere has to
        // reach its note without the picker being made again.
        c.credentials.setHuggingFaceToken(u"hf_secret"_s);
        QTRY_COMPARE(tokenText->text(), u"HF key set"_s);
        QVERIFY(token->toolTip().contains(u"keyring"_s));
        // The note says only that there is a token; the token itself must not appear in it.
        QVERIFY(!tokenText->text().contains(u"hf_secret"_s));
        c.credentials.clearHuggingFaceToken();
        QTRY_COMPARE(tokenText->text(), u"No HF key"_s);

        // A host changes the placeholder and the footer in place; without a footer, none comes.
        picker.setFooter(u"Scanning"_s);
        QCOMPARE(picker.findChild<WrappedLabel *>(u"picker.footerText"_s)->text(), u"Scanning"_s);
        picker.setPlaceholder(u"Other"_s);
        QCOMPARE(picker.findChild<QLineEdit *>(u"picker.field"_s)->placeholderText(), u"Other"_s);
        // setFooter() changes the text of a footer that exists. On a picker made without one it
        // has no effect.
        bare.setFooter(u"Scanning"_s);
        QVERIFY(!bare.findChild<QWidget *>(u"picker.footer"_s));
    }
};

// Makes the main function, with the QApplication that widgets need, and runs the slots. The class
// is declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestHFAssetPicker)
#include "tst_hfassetpicker.moc"
