// What the model and dataset picker offers and commits, and how runtime texts enter a menu.
#include "model/menutext.h"
#include "pickers/state/hfassetpickerstate.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Kind = HFCachedAsset::Kind;

// Passes fixed inputs to the static functions of HFAssetPickerState and to MenuText::escaped and
// compares what they return, with no picker on screen. A slot whose name ends in _data fills a
// table, and Qt Test then runs the slot of the same name once for every row. The column names and
// types must agree with the QFETCH lines, because a mismatch shows only at run time. The slots
// share no fields, so each can run alone or in another order.
class TestHFAssetPickerState : public QObject
{
    Q_OBJECT

private slots:
    void menuSections()
    {
        const QDateTime day(QDate(2026, 3, 1), QTime(12, 0));
        const QList<HFCachedAsset> cache{{u"org/newer"_s, Kind::model, day},
                                         {u"org/older"_s, Kind::model, day.addDays(-1)}};

        const HFAssetPickerState::Menu empty = HFAssetPickerState::menu({}, {});
        QCOMPARE(empty.cacheHeader, u"In local HF cache (0)"_s);
        QVERIFY(empty.cache.isEmpty());
        // The two sections differ when they have nothing to list: the cache header stays and
        // counts 0, while the custom header is missing altogether.
        QCOMPARE(empty.customHeader, std::nullopt);
        QVERIFY(empty.custom.isEmpty());

        // The lists keep their own order: the cache newest first, the entries as added.
        const HFAssetPickerState::Menu full = HFAssetPickerState::menu(cache, {u"~/models/b"_s,
                                                                               u"a & b/<i>x</i>"_s});
        QCOMPARE(full.cacheHeader, u"In local HF cache (2)"_s);
        // The first text of a cached item carries its kind as a prefix, "model:org/newer", and the
        // second is the bare name that the user reads.
        const QList<HFAssetPickerState::MenuItem> cacheItems{{u"model:org/newer"_s, u"org/newer"_s},
                                                             {u"model:org/older"_s, u"org/older"_s}};
        QCOMPARE(full.cache, cacheItems);
        QCOMPARE(full.customHeader, std::optional(u"My custom paths (2)"_s));
        // A custom path has no prefix, so both texts are the path as it was added. The ampersand
        // is still single here: doubling it is the work of MenuText::escaped, which menuText()
        // checks.
        const QList<HFAssetPickerState::MenuItem> customItems{{u"~/models/b"_s, u"~/models/b"_s},
                                                              {u"a & b/<i>x</i>"_s,
                                                               u"a & b/<i>x</i>"_s}};
        QCOMPARE(full.custom, customItems);
    }

    void repoFieldText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("field");
        QTest::addColumn<bool>("canAdd");

        // The ends are trimmed and the double dash becomes a slash, so "  owner--name \n" gives
        // "owner/name".
        QTest::newRow("cache form with blanks")
                << u"  owner--name \n"_s << std::optional(u"owner/name"_s) << true;
        // Text that already has a slash is left alone, since a repository name may itself contain
        // a double dash.
        QTest::newRow("slash keeps dashes")
                << u"owner/name--x"_s << std::optional(u"owner/name--x"_s) << true;
        // The pairs are taken from the left: the first two of three dashes become the slash and
        // the third stays, giving "a/-b" and not "a-/b".
        QTest::newRow("three dashes, left to right")
                << u"a---b"_s << std::optional(u"a/-b"_s) << true;
        // Both pairs are replaced, and the result can still be added although nothing stands
        // between its slashes.
        QTest::newRow("four dashes") << u"a----b"_s << std::optional(u"a//b"_s) << true;
        // A name without an owner is accepted too; a slash is not required.
        QTest::newRow("single word") << u"word"_s << std::optional(u"word"_s) << true;
        QTest::newRow("inner blanks stay")
                << u"\town er--na me"_s << std::optional(u"own er/na me"_s) << true;
        // Blank input gives no value at all rather than an empty string, so a caller can tell that
        // there is nothing to fill in.
        QTest::newRow("blank") << u" \n\t "_s << std::optional<QString>() << false;
        QTest::newRow("empty") << QString() << std::optional<QString>() << false;
        // Trimming goes by Unicode white space, not just the ASCII blanks, so these two characters
        // also count as blank.
        QTest::newRow("non-breaking and ideographic spaces")
                << u"\u00a0\u3000"_s << std::optional<QString>() << false;
    }

    void repoFieldText()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, field);
        QFETCH(bool, canAdd);
        // Both functions get the raw typed text. In the table, canAdd is true in just the rows
        // where the field has a value, and a new row should keep the two in step.
        QCOMPARE(HFAssetPickerState::repoFieldText(typed), field);
        QCOMPARE(HFAssetPickerState::canAdd(typed), canAdd);
    }

    void localFieldText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<QString>>("field");

        // The tilde is kept as typed, not expanded to the home folder.
        QTest::newRow("tilde stays") << u" ~/models/x \n"_s << std::optional(u"~/models/x"_s);
        // Only the ends are trimmed. A cleaned path would read "/a/c", but the dots and the last
        // slash stay as the user wrote them.
        QTest::newRow("not standardised") << u"/a/./b/../c/"_s << std::optional(u"/a/./b/../c/"_s);
        // This is where a local path parts from a repository name: repoFieldText would turn these
        // dashes into slashes, which would point to a different folder.
        QTest::newRow("dashes stay") << u"models--org--x"_s << std::optional(u"models--org--x"_s);
        QTest::newRow("blank") << u"\r\n "_s << std::optional<QString>();
    }

    void localFieldText()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<QString>, field);
        QCOMPARE(HFAssetPickerState::localFieldText(typed), field);
    }

    // The model sheet adds only a model's folder, and says what to choose instead; a dataset
    // may be any folder or file.
    void localPathProblem_data()
    {
        QTest::addColumn<HFCachedAsset::Kind>("kind");
        QTest::addColumn<LocalAssetPath::Found>("found");
        QTest::addColumn<QString>("problem"); // empty: added
        using F = LocalAssetPath::Found;
        const HFCachedAsset::Kind model = HFCachedAsset::Kind::model;
        QTest::newRow("model folder") << model << F::modelFolder << QString();
        QTest::newRow("folder without config.json")
                << model << F::folder
                << u"This folder holds no config.json, so it is not a model. Choose the folder "
                   u"that holds the model's config.json."_s;
        QTest::newRow("a file") << model << F::file
                                << u"This is a file. Choose the model's folder, the one that "
                                   u"holds config.json."_s;
        QTest::newRow("nothing") << model << F::nothing
                                 << u"There is no folder at this path. Check it, or use Browse… "
                                    u"to pick the model's folder."_s;
        // Each state is accepted for a dataset, even a path where nothing was found. The number in
        // the row name tells the rows apart in the test report.
        for (const F found : {F::nothing, F::file, F::folder, F::modelFolder}) {
            QTest::addRow("dataset, %d", int(found))
                    << HFCachedAsset::Kind::dataset << found << QString();
        }
    }

    void localPathProblem()
    {
        QFETCH(HFCachedAsset::Kind, kind);
        QFETCH(LocalAssetPath::Found, found);
        QFETCH(QString, problem);
        // A missing problem is compared as an empty string, so the table can hold plain QString
        // values and an empty one means that the path is accepted.
        QCOMPARE(HFAssetPickerState::localPathProblem(kind, found).value_or(QString()), problem);
    }

    void kindTexts()
    {
        const auto model = HFAssetPickerState::texts(Kind::model);
        const auto dataset = HFAssetPickerState::texts(Kind::dataset);
        QCOMPARE(model.symbol, u"cpu"_s);
        QCOMPARE(dataset.symbol, u"tray"_s);
        QCOMPARE(model.repoSheetTitle, u"Add Hugging Face model"_s);
        QCOMPARE(dataset.repoPlaceholder, u"owner/dataset-name"_s);
        QCOMPARE(dataset.localSheetTitle, u"Add local dataset path"_s);
        // This agrees with localPathProblem: a file is refused for a model and accepted for a
        // dataset, so the file panel should offer files only for the latter.
        QVERIFY(!model.panelAcceptsFiles);
        QVERIFY(dataset.panelAcceptsFiles);
        // The backticks are part of the text, so whatever shows the help has to deal with them.
        QVERIFY(model.localHelp.contains(u"`config.json`"_s));
    }

    void tokenStatus()
    {
        QCOMPARE(HFAssetPickerState::tokenStatus(true).text, u"HF key set"_s);
        QCOMPARE(HFAssetPickerState::tokenStatus(true).symbol, u"key.fill"_s);
        QCOMPARE(HFAssetPickerState::tokenStatus(false).text, u"No HF key"_s);
        QCOMPARE(HFAssetPickerState::tokenStatus(false).symbol, u"key"_s);
        QVERIFY(!HFAssetPickerState::tokenStatus(false).isSet);
    }

    void menuText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");

        QTest::newRow("plain") << u"org/name"_s << u"org/name"_s;
        // Qt menus read a single ampersand as the mark of a shortcut letter and show a double one
        // as one ampersand, so each is doubled.
        QTest::newRow("ampersand") << u"R&D/a & b"_s << u"R&&D/a && b"_s;
        // Pairs get no special treatment: two ampersands become four, which the menu shows as the
        // original two.
        QTest::newRow("double ampersand") << u"a&&b"_s << u"a&&&&b"_s;
        // In a menu item Qt sets the text after a tab apart in the shortcut column, so the tab
        // becomes a space.
        QTest::newRow("tab") << u"a\tb"_s << u"a b"_s;
        QTest::newRow("markup stays") << u"<b>x</b>"_s << u"<b>x</b>"_s;
    }

    void menuText()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(MenuText::escaped(text), escaped);
    }
};

// This main creates a QCoreApplication only, so a test that needs a widget cannot be added here
// without changing it.
QTEST_GUILESS_MAIN(TestHFAssetPickerState)
#include "tst_hfassetpickerstate.moc"
