// What the Settings window derives from the store: help texts naming current values, the package
// log's window, and the token editor's states.
#include "services/interfacetranslations.h"
#include "settings/state/settingsscreenstate.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace tessarine;
using namespace tessarine::SettingsScreenState;
using namespace Qt::StringLiterals;

// Checks the values and texts that the Settings window shows, by calling plain functions and the
// token editor directly, with no window and no store. Slots ending in _data fill a table, and the
// slot of the same name then runs once per row. The token editor holds state, so its slots follow
// one path: begin, setDraft, then commit or cancel, and after a commit the keyring's answer,
// reported under the number that lastCommit gave. The slots build what they need themselves, so
// they can run in any order.
class TestSettingsScreenState : public QObject
{
    Q_OBJECT

private slots:
    void memoryGuardHelpNamesTheRealDefault()
    {
        // Only the end of the sentence is pinned, so the wording before the default can change
        // without touching this check.
        QVERIFY(memoryGuardHelp().endsWith(u"the default is 78%."_s));
    }

    void wiredLimitHelp_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default") << qint64(21504) << u"21504"_s;
        // One step is 1024 MB: 21504 + 1024 = 22528.
        QTest::newRow("one step up") << qint64(22528) << u"22528"_s;
        // The command names what Apply would send: the clamped value.
        QTest::newRow("below the range") << qint64(512) << u"1024"_s;
        QTest::newRow("above the range") << qint64(2000000) << u"1048576"_s;
    }

    void wiredLimitHelp()
    {
        // QFETCH finds a column by the variable's name and type, so both must match the addColumn
        // call in the _data slot.
        QFETCH(qint64, limit);
        QFETCH(QString, shown);
        // The whole text is compared. The number in the command follows the argument, while the
        // default named at the end stays 21504 in every row.
        QCOMPARE(SettingsScreenState::wiredLimitHelp(limit),
                 u"Applies `pkexec /usr/sbin/sysctl -w iogpu.wired_limit_mb="_s + shown
                         + u"` using the administrator prompt. The default here is 21504 MB."_s);
    }

    void wiredLimitWithoutTheSystemsLimit()
    {
        // The second argument tells whether the system has the limit. Without it the help must
        // open with the reason rather than a command, even for a limit that is within range.
        QVERIFY(SettingsScreenState::wiredLimitHelp(21504, false)
                        .startsWith(u"This system has no GPU wired-memory limit to set "
                                    "(/proc/sys/iogpu/wired_limit_mb is absent)"_s));
        // Applying needs the second argument true and the first one false; either one wrong is
        // enough to refuse it.
        QVERIFY(!SettingsScreenState::canApplyLimit(false, false));
        QVERIFY(!SettingsScreenState::canApplyLimit(true, true));
        QVERIFY(SettingsScreenState::canApplyLimit(false, true));
    }

    void nearestAllowedInteger_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("minimum");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<std::optional<qint64>>("stored");
        // An empty optional means that the text gives no whole number and the stored value stays.
        // It is not the same as a number out of range, which is moved to the nearer bound.
        const auto none = std::optional<qint64>();
        // The table checks each streamed value against its column's exact type, so a bare 42 would
        // not do for an optional column. For the same reason the bounds are written as LL
        // literals.
        const auto v = [](qint64 value) { return std::optional<qint64>(value); };
        QTest::newRow("in range") << u"C"_s << u"42"_s << 10LL << 98LL << v(42);
        QTest::newRow("below: the minimum") << u"C"_s << u"5"_s << 10LL << 98LL << v(10);
        QTest::newRow("above: the maximum") << u"C"_s << u"150"_s << 10LL << 98LL << v(98);
        QTest::newRow("negative") << u"C"_s << u"-3"_s << 10LL << 98LL << v(10);
        QTest::newRow("wired limit below") << u"C"_s << u"512"_s << 1024LL << 1048576LL << v(1024);
        QTest::newRow("wired limit above")
                << u"C"_s << u"2000000"_s << 1024LL << 1048576LL << v(1048576);
        // The separators are read by the locale passed in, not by a fixed rule: the comma groups
        // digits here, the full stop does in the German row.
        QTest::newRow("grouped as the locale writes it")
                << u"en_US"_s << u"22,528"_s << 1024LL << 1048576LL << v(22528);
        QTest::newRow("grouped with full stops")
                << u"de_DE"_s << u"1.048.576"_s << 1024LL << 1048576LL << v(1048576);
        QTest::newRow("grouped with no-break spaces")
                << u"fr_FR"_s << u"21 504"_s << 1024LL << 1048576LL << v(21504);
        // This is past the largest qint64, 9223372036854775807, so a plain conversion fails just
        // as it does for words. The two must be told apart: a number too large gives the maximum,
        // words give nothing.
        QTest::newRow("more digits than 64 bits")
                << u"C"_s << u"99999999999999999999999"_s << 1024LL << 1048576LL << v(1048576);
        QTest::newRow("blanks around") << u"C"_s << u"  77 "_s << 10LL << 98LL << v(77);
        QTest::newRow("empty: unchanged") << u"C"_s << QString() << 10LL << 98LL << none;
        QTest::newRow("words: unchanged") << u"C"_s << u"lots"_s << 10LL << 98LL << none;
        // 50.5 lies between 10 and 98, yet it is neither rounded nor cut to 50.
        QTest::newRow("a fraction: unchanged") << u"C"_s << u"50.5"_s << 10LL << 98LL << none;
    }

    void nearestAllowedInteger()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(qint64, minimum);
        QFETCH(qint64, maximum);
        QFETCH(std::optional<qint64>, stored);
        QCOMPARE(SettingsScreenState::nearestAllowedInteger(typed, minimum, maximum,
                                                            QLocale(locale)),
                 stored);
    }

    void packageLogWindow_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("shown");
        QTest::newRow("empty") << 0 << QString() << 0;
        QTest::newRow("one") << 1 << u"line 0"_s << 1;
        QTest::newRow("exactly eighty") << 80 << u"line 0"_s << 80;
        QTest::newRow("eighty-one drops the oldest") << 81 << u"line 1"_s << 80;
        // The window is the last 80 lines, so the first one shown is 1500 - 80 = 1420, counted
        // from zero.
        QTest::newRow("the runner's whole log") << 1500 << u"line 1420"_s << 80;
    }

    void packageLogWindow()
    {
        QFETCH(int, lines);
        QFETCH(QString, first);
        QFETCH(int, shown);
        QStringList log;
        // Each line carries its index, so the first line of the window tells exactly how many were
        // dropped.
        for (int i = 0; i < lines; ++i)
            log.append(u"line "_s + QString::number(i));
        const QStringList window = SettingsScreenState::packageLogWindow(log);
        QCOMPARE(window.size(), shown);
        // An empty list has no first or last element, and asking for one is an error in Qt.
        if (shown > 0) {
            QCOMPARE(window.first(), first);
            QCOMPARE(window.last(), log.last());
        }
    }

    void packageLogLinesAreCleaned()
    {
        // The whole colour sequence has to go, not just the escape character; otherwise "[32mok[0m
        // done" would be left to read.
        QCOMPARE(SettingsScreenState::packageLogWindow({u"\x1b[32mok\x1b[0m done"_s}),
                 QStringList{u"ok done"_s});
    }

    void buttonAndCommandTexts()
    {
        // An empty command stands for none launched so far; any other text is shown unchanged.
        QCOMPARE(currentCommandText(QString()), u"No package command launched yet."_s);
        QCOMPARE(currentCommandText(u"uv pip install"_s), u"uv pip install"_s);
        QCOMPARE(reinstallTitle(true), u"Running"_s);
        QCOMPARE(reinstallTitle(false), u"Reinstall"_s);
        QCOMPARE(applyLimitTitle(true), u"Applying"_s);
        QCOMPARE(applyLimitTitle(false), u"Apply Limit"_s);
    }

    void tokenEditorSavesTrimmed()
    {
        TokenEditor editor;
        QVERIFY(!editor.isEditing());
        editor.begin();
        QVERIFY(editor.isEditing());
        QCOMPARE(editor.draft(), QString());
        editor.setDraft(u"  hf_abc\n"_s);
        QVERIFY(editor.canSave());
        // One call hands out the trimmed token, closes the editor and empties the draft, as the
        // next two checks show.
        QCOMPARE(editor.commit(), std::optional<QString>(u"hf_abc"_s));
        QVERIFY(!editor.isEditing());
        QCOMPARE(editor.draft(), QString());
    }

    void blankDraftRemovesNothing_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << u"   "_s;
        QTest::newRow("line breaks and tabs") << u"\n\t\r\n"_s;
    }

    // Return in a blank field is not a way to delete the stored token: the editor stays open
    // and hands nothing to the store.
    void blankDraftRemovesNothing()
    {
        QFETCH(QString, draft);
        TokenEditor editor;
        editor.begin();
        editor.setDraft(draft);
        QVERIFY(!editor.canSave());
        // commit refuses a blank draft by itself, so a caller that does not ask canSave first
        // still cannot pass an empty token on.
        QCOMPARE(editor.commit(), std::nullopt);
        QVERIFY(editor.isEditing());
    }

    void refusedSaveReopensWithTheDraft_data()
    {
        QTest::addColumn<QString>("between"); // what happens before the keyring answers
        QTest::addColumn<bool>("reopens");
        // The empty text splits into no steps at all, so the failure arrives right after the
        // commit.
        QTest::newRow("nothing") << QString() << true;
        QTest::newRow("editor opened again") << u"begin"_s << false;
        QTest::newRow("opened and cancelled") << u"begin cancel"_s << false;
        // The later commit closes the editor again, so a closed editor alone does not show that
        // the first draft may come back. The commit's number has to tell.
        QTest::newRow("a later commit") << u"begin commit"_s << false;
    }

    // A save the keyring refused gives its draft back as typed, unless the user has moved on.
    void refusedSaveReopensWithTheDraft()
    {
        QFETCH(QString, between);
        QFETCH(bool, reopens);
        TokenEditor editor;
        editor.begin();
        editor.setDraft(u" hf_abc "_s);
        QCOMPARE(editor.commit(), std::optional<QString>(u"hf_abc"_s));
        // The number is taken before the steps run, because a later commit changes what lastCommit
        // returns.
        const quint64 commit = editor.lastCommit();
        for (const QString &step : between.split(u' ', Qt::SkipEmptyParts)) {
            if (step == u"begin"_s) {
                editor.begin();
            } else if (step == u"cancel"_s) {
                editor.cancel();
            } else {
                editor.setDraft(u"hf_later"_s);
                QVERIFY(editor.commit().has_value());
            }
        }
        // A late failure must leave the editor as it stands, whether open or closed, so its state
        // is noted just before the call.
        const bool wasEditing = editor.isEditing();
        const QString draftBefore = editor.draft();
        QCOMPARE(editor.saveFailed(commit), reopens);
        if (reopens) {
            QVERIFY(editor.isEditing());
            // The blanks are back although commit returned "hf_abc" without them, so the editor
            // has to keep the typed text until the save is answered.
            QCOMPARE(editor.draft(), u" hf_abc "_s);
            QVERIFY(editor.canSave());
        } else {
            QCOMPARE(editor.isEditing(), wasEditing);
            QCOMPARE(editor.draft(), draftBefore);
        }
    }

    void savedTokenIsForgotten()
    {
        TokenEditor editor;
        editor.begin();
        editor.setDraft(u"hf_abc"_s);
        QVERIFY(editor.commit().has_value());
        // Success drops the draft kept for a retry. A failure reported afterwards under the same
        // number then has nothing to restore and returns false.
        editor.saveSucceeded(editor.lastCommit());
        QVERIFY(!editor.saveFailed(editor.lastCommit()));
        QVERIFY(!editor.isEditing());
        QCOMPARE(editor.draft(), QString());
    }

    void cancelDropsTheDraft()
    {
        TokenEditor editor;
        editor.begin();
        editor.setDraft(u"hf_secret"_s);
        editor.cancel();
        QVERIFY(!editor.isEditing());
        // The draft is gone as soon as the edit is cancelled, not only when the editor is next
        // opened.
        QCOMPARE(editor.draft(), QString());
        // Opening again never brings the old draft back.
        editor.begin();
        QCOMPARE(editor.draft(), QString());
        QVERIFY(!editor.canSave());
    }

    // A token too short to be masked in a job's output: the open field says so while it is
    // typed; a long one, a blank one or a closed field says nothing.
    void shortTokenNote_data()
    {
        QTest::addColumn<QString>("draft");
        QTest::addColumn<bool>("noted");
        QTest::newRow("seven characters") << u"hf_abcd"_s << true;
        // The length is counted after trimming: these are 11 characters as typed, but 7 in the
        // token that would be saved.
        QTest::newRow("seven, with white space around") << u"  hf_abcd \n"_s << true;
        // Eight is the first length that gets no note, so this row and the seven-character one fix
        // the boundary from both sides.
        QTest::newRow("eight characters") << u"hf_abcde"_s << false;
        QTest::newRow("blank") << u"  "_s << false;
    }
    void shortTokenNote()
    {
        QFETCH(QString, draft);
        QFETCH(bool, noted);
        TokenEditor editor;
        // The editor has not been opened yet, so even a short draft must give no note.
        editor.setDraft(draft);
        QCOMPARE(editor.shortTokenNote(), std::nullopt);
        editor.begin();
        // The draft is set again after begin, so the check does not depend on whether begin keeps
        // an earlier one.
        editor.setDraft(draft);
        QCOMPARE(editor.shortTokenNote().has_value(), noted);
        if (noted) {
            QCOMPARE(*editor.shortTokenNote(),
                     u"A token shorter than 8 characters is not hidden: should a job's output "
                     u"repeat it, it shows in the console and in the run's reports."_s);
        }
        editor.cancel();
        QCOMPARE(editor.shortTokenNote(), std::nullopt);
    }

    void tokenTexts()
    {
        // The text is made from a yes or no alone, so the three bullets are fixed and tell nothing
        // of the token or its length.
        QCOMPARE(TokenEditor::statusText(true), u"\u2022\u2022\u2022 token stored in keyring"_s);
        QCOMPARE(TokenEditor::statusText(false),
                 u"No token set \u2014 gated / private HF assets will fail to load"_s);
        QCOMPARE(TokenEditor::editButtonTitle(true), u"Replace\u2026"_s);
        QCOMPARE(TokenEditor::editButtonTitle(false), u"Set\u2026"_s);
    }

    // The choices name each language in its own words; the note, a sentence of the interface,
    // names it in the interface's language.
    void languageNoteNamesTheLanguageInTheInterfaces()
    {
        const QStringList german{u"de-DE"_s};
        // The arguments are the chosen language, the one the interface shows now, and the system's
        // languages. Nothing would change at the next start here, so the note is empty.
        QCOMPARE(languageNote(u"de"_s, u"de"_s, german), QString());
        QCOMPARE(languageNote(u"de"_s, u"en"_s, {}),
                 u"Tessarine shows German when it next starts."_s);
        // An empty choice follows the system: de-DE leads to German while the interface is in
        // English, so a note is due.
        QCOMPARE(languageNote(QString(), u"en"_s, german),
                 u"Tessarine shows German when it next starts."_s);
        QTranslator chinese;
        QVERIFY(chinese.load(InterfaceTranslations::resourcePath(u"zh_CN"_s)));
        // The texts are translated at the moment they are asked for, so the note and the choices
        // are both fetched while the translator is installed. It is removed before the checks
        // because a failed check leaves the slot at once.
        QCoreApplication::installTranslator(&chinese);
        const QString note = languageNote(u"en"_s, u"zh_CN"_s, {});
        const QList<LanguageChoice> choices = languageChoices();
        QCoreApplication::removeTranslator(&chinese);
        QVERIFY2(!note.contains(u"English"_s) && note.contains(u"英语"_s), qPrintable(note));
        QStringList names;
        for (const LanguageChoice &choice : choices)
            names.append(choice.title);
        // The order is part of the check: following the system comes first and is translated,
        // while the three language names stay as they are under any interface language.
        QCOMPARE(names, (QStringList{u"跟随系统"_s, u"English"_s, u"Deutsch"_s, u"简体中文"_s}));
    }
};

// Runs with a QCoreApplication only, which needs no display and is enough for installing a
// translator. A slot that creates a widget would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestSettingsScreenState)
#include "tst_settingsscreenstate.moc"
