/*
 * Checks the functions that turn a SyntheticConfig, and the state around it, into what the
 * synthetic data screen shows: which rows appear, the texts and button titles, run folder names,
 * picker contents and the defaults an edit brings. Most checks are tables: a slot ending in _data
 * fills the rows, and the slot of the same name fetches one row at a time, calls the function and
 * compares. configOf builds the input configuration and rowsOf the expected set of rows. Tests
 * share no state, but within editTracker the order of calls matters, since every observe is
 * measured against the one before.
 */
#include "synthetic/state/syntheticform.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace tessarine;
using namespace tessarine::SyntheticForm;

// QTest tables hold their columns by meta-type, so enums and structs used as columns are declared
// to Qt here. The macro specialises a global template, which is why these lines stand outside any
// namespace and spell the type names in full.
Q_DECLARE_METATYPE(tessarine::SyntheticForm::SourceRows)
Q_DECLARE_METATYPE(tessarine::SyntheticForm::SamplingRows)
Q_DECLARE_METATYPE(tessarine::SyntheticForm::Tone)
Q_DECLARE_METATYPE(tessarine::SyntheticForm::EditTracker::Changes)
Q_DECLARE_METATYPE(tessarine::SyntheticKind)
Q_DECLARE_METATYPE(tessarine::SyntheticBackend)

namespace {

// Fields not set here keep the defaults of SyntheticConfig, so a changed default can alter what
// the tests built on this see.
SyntheticConfig configOf(SyntheticKind kind, SyntheticBackend backend, bool multiturn = false)
{
    SyntheticConfig config;
    config.kind = kind;
    config.backend = backend;
    config.multiturn = multiturn;
    return config;
}

// Rows named by letters, so that a table line reads as what is shown: G generator asset picker,
// g generator provider picker, T the SFT toggles, D the DPO target, B base model, A teacher
// asset picker, a teacher provider picker, C connection, M multi-turn toggle, R multi-turn row,
// c concurrent alone, N concurrency note.
SourceRows rowsOf(QStringView letters)
{
    // The search is case sensitive, which keeps pairs such as G and g apart. For example "gTCMRN"
    // turns on the provider picker, the SFT toggles, the connection, the multi-turn toggle and row
    // and the note, and leaves the other six fields false. The order of letters does not matter,
    // and a letter that is not listed is ignored without complaint, so a typing slip shows up only
    // as a failed comparison.
    SourceRows rows;
    rows.generatorAssetPicker = letters.contains(u'G');
    rows.generatorProviderPicker = letters.contains(u'g');
    rows.sftToggles = letters.contains(u'T');
    rows.dpoTarget = letters.contains(u'D');
    rows.baseModel = letters.contains(u'B');
    rows.teacherAssetPicker = letters.contains(u'A');
    rows.teacherProviderPicker = letters.contains(u'a');
    rows.connection = letters.contains(u'C');
    rows.multiturnToggle = letters.contains(u'M');
    rows.multiturnRow = letters.contains(u'R');
    rows.concurrentAlone = letters.contains(u'c');
    rows.concurrencyNote = letters.contains(u'N');
    return rows;
}

} // namespace

class TestSyntheticForm : public QObject
{
    Q_OBJECT

private slots:
    void sourceRows_data()
    {
        // The values streamed into a row must follow the order and types of these columns, and
        // QFETCH later finds them by the same names.
        QTest::addColumn<SyntheticKind>("kind");
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<bool>("multiturn");
        QTest::addColumn<SourceRows>("rows");
        using K = SyntheticKind;
        using B = SyntheticBackend;
        QTest::newRow("sft, mlx") << K::sft << B::mlx << false << rowsOf(u"GT");
        // Multi-turn belongs to the providers: stored on, it still shows nothing for mlx.
        QTest::newRow("sft, mlx, multi-turn stored") << K::sft << B::mlx << true << rowsOf(u"GT");
        // DPO on the local model needs a target and two models, the base and the teacher, both
        // taken from asset pickers. Neither mlx kind shows the connection or concurrency rows.
        QTest::newRow("dpo, mlx") << K::dpo << B::mlx << false << rowsOf(u"DBA");
        // Going through all backends makes a newly added one join the table by itself, with the
        // expectation that it behaves like the other providers. If it should show other rows, it
        // needs an exception here as mlx has.
        for (const B backend : allCases<B>()) {
            if (backend == B::mlx)
                continue;
            const QString name = rawValue(backend);
            QTest::newRow(qPrintable(u"sft, "_s + name))
                    << K::sft << backend << false << rowsOf(u"gTCMcN");
            // Turning multi-turn on swaps one letter, c for R: the concurrent field no longer
            // stands alone, the multi-turn row takes its place, and the note stays.
            QTest::newRow(qPrintable(u"sft, "_s + name + u", multi-turn"_s))
                    << K::sft << backend << true << rowsOf(u"gTCMRN");
            QTest::newRow(qPrintable(u"dpo, "_s + name))
                    << K::dpo << backend << false << rowsOf(u"DBaCcN");
            // The letters equal those of the row before: DPO has no multi-turn toggle, so a stored
            // value must change nothing.
            QTest::newRow(qPrintable(u"dpo, "_s + name + u", multi-turn stored"_s))
                    << K::dpo << backend << true << rowsOf(u"DBaCcN");
        }
    }
    void sourceRows()
    {
        QFETCH(SyntheticKind, kind);
        QFETCH(SyntheticBackend, backend);
        QFETCH(bool, multiturn);
        QFETCH(SourceRows, rows);
        // The namespace has to be written out, because inside the class the plain name finds this
        // test slot instead of the function under test. The same holds for samplingRows,
        // actionFace and resumeEntries.
        QCOMPARE(SyntheticForm::sourceRows(configOf(kind, backend, multiturn)), rows);
    }

    void samplingRows_data()
    {
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("fields");
        QTest::addColumn<bool>("note");
        // The fields follow the toggle for every backend listed, while the note stands in for them
        // when the toggle is off and the backend is a provider. For mlx switched off, both are
        // false.
        QTest::newRow("mlx, off: the card ends after the toggle")
                << SyntheticBackend::mlx << false << false << false;
        QTest::newRow("mlx, on") << SyntheticBackend::mlx << true << true << false;
        QTest::newRow("ollama, off") << SyntheticBackend::ollama << false << false << true;
        QTest::newRow("ollama, on") << SyntheticBackend::ollama << true << true << false;
        QTest::newRow("custom, off") << SyntheticBackend::custom << false << false << true;
    }
    void samplingRows()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(bool, custom);
        QFETCH(bool, fields);
        QFETCH(bool, note);
        SyntheticConfig config = configOf(SyntheticKind::sft, backend);
        config.useGenerationSettings = custom;
        // The extra parentheses keep the comma inside the braces from being read by the QCOMPARE
        // macro as another argument. Other comparisons with braced values do the same.
        QCOMPARE(SyntheticForm::samplingRows(config), (SamplingRows{fields, note}));
    }

    void backendTexts()
    {
        // Comparing just the start or the end leaves the rest of these long texts free to be
        // reworded.
        QVERIFY(batchExplainer(SyntheticBackend::mlx)
                        .startsWith(u"Batch is the parallelism knob for the local MLX generator."));
        // The three pieces join with no space of their own.
        QVERIFY(batchExplainer(SyntheticBackend::ollama)
                        .startsWith(u"Batch is ignored for Ollama — and for every other"));
        QVERIFY(batchExplainer(SyntheticBackend::lmstudio)
                        .endsWith(u"Use the Concurrent field in Source above to control "
                                  u"parallelism for this provider."));
        QVERIFY(concurrencyNote(SyntheticBackend::lmstudio)
                        .startsWith(u"In-flight API requests for LM Studio. This is the"));
    }

    void actionFace_data()
    {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("starting");
        QTest::addColumn<QString>("title");
        QTest::newRow("idle") << QString() << false << false << u"Generate Synthetic Dataset"_s;
        // A folder made up of white space counts as no folder, so the button must not offer to
        // continue.
        QTest::newRow("blank resume folder")
                << u"  \n\t "_s << false << false << u"Generate Synthetic Dataset"_s;
        QTest::newRow("resume folder")
                << u"/runs/a/generated-data"_s << false << false << u"Continue Synthetic Dataset"_s;
        QTest::newRow("waiting for the keyring") << QString() << false << true << u"Starting…"_s;
        QTest::newRow("running") << QString() << true << false << u"Cancel Generation"_s;
        // A running job outranks the resume folder: the button cancels, whatever would be started
        // next.
        QTest::newRow("running a continuation")
                << u"/runs/a/generated-data"_s << true << false << u"Cancel Generation"_s;
    }
    void actionFace()
    {
        QFETCH(QString, resume);
        QFETCH(bool, running);
        QFETCH(bool, starting);
        QFETCH(QString, title);
        SyntheticConfig config;
        config.resumeOutputDir = resume;
        // The face is checked through its title, so this covers both the choice of face and the
        // wording given to it.
        QCOMPARE(actionTitle(SyntheticForm::actionFace(config, running, starting)), title);
    }

    void console()
    {
        QCOMPARE(recentLines({}), QStringList());
        QCOMPARE(recentLines({u"a"_s, u"b"_s}), (QStringList{u"a"_s, u"b"_s}));
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten.append(QString::number(i));
        // At most the last four lines are kept, in their order: of 0 to 9 that leaves 6, 7, 8 and
        // 9. A shorter list comes back whole.
        QCOMPARE(recentLines(ten), (QStringList{u"6"_s, u"7"_s, u"8"_s, u"9"_s}));
        QVERIFY(isStatusLine(u"[Tessarine] Job stopped."_s));
        // The mark counts wherever it stands in the line, but its capital letter matters, as the
        // next check shows.
        QVERIFY(isStatusLine(u"step 3 [Tessarine] in the middle"_s));
        QVERIFY(!isStatusLine(u"[tessarine] lower case is output"_s));
        QCOMPARE(headerSubtitle(SyntheticKind::dpo), u"DPO generator"_s);
    }

    void runFolder_data()
    {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<QString>("runFolderName");
        QTest::addColumn<QString>("lastRunFolder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opens");
        // This is the time set in runFolder() written as the folder name has it: 5:06:07 becomes
        // 050607. The two must be changed together.
        const QString stamp = u"2026-03-04-050607"_s;
        QTest::newRow("automatic name, nothing ran: where the folder would go")
                << QString() << QString() << QString() << u"synthetic-sft-dataset-"_s + stamp
                << u"/home/me/.tessarine/runs/synthetic-sft-dataset-"_s + stamp;
        // The outer blanks go first, then the inner space and the slash each become a hyphen, so a
        // typed name cannot add a folder level: "  my run/1 " gives my-run-1.
        QTest::newRow("typed name, trimmed and sanitised")
                << QString() << u"  my run/1 "_s << QString() << u"my-run-1"_s
                << u"/home/me/.tessarine/runs/my-run-1"_s;
        // The name shown and the folder opened part ways here: the first is about the next run,
        // the second about the one that already exists.
        QTest::newRow("after a run: the next name, the last run's folder")
                << QString() << u"next"_s << u"/data/runs/last-run"_s << u"next"_s
                << u"/data/runs/last-run"_s;
        // The path is trimmed, its ~ replaced by the home folder, and its last part dropped, since
        // the run folder is the parent of generated-data. Both the typed name and the last run are
        // passed over.
        QTest::newRow("resume folder wins over the last run")
                << u" ~/runs/run-a/generated-data \n"_s << u"typed"_s << u"/data/runs/last"_s
                << u"run-a"_s << u"/home/me/runs/run-a"_s;
        QTest::newRow("resume folder with a trailing slash")
                << u"/r/run-b/generated-data/"_s << QString() << QString() << u"run-b"_s
                << u"/r/run-b"_s;
    }
    void runFolder()
    {
        QFETCH(QString, resume);
        QFETCH(QString, runFolderName);
        QFETCH(QString, lastRunFolder);
        QFETCH(QString, name);
        QFETCH(QString, opens);
        SyntheticConfig config;
        // With no dataset path the automatic name uses the word "dataset". The kind is left at its
        // default, which the first row expects to be sft.
        config.datasetPath.clear();
        config.resumeOutputDir = resume;
        config.runFolderName = runFolderName;
        // The time and the home folder are handed in, so the results depend neither on the clock
        // nor on the account that runs the test.
        const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7));
        QCOMPARE(runFolderDisplayName(config, now), name);
        QCOMPARE(preferredRunFolderPath(config, lastRunFolder, u"~/.tessarine/runs"_s,
                                        u"/home/me"_s, now),
                 opens);
    }

    void resumeEntries_data()
    {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("values");
        const QString a = u"/runs/run-a/generated-data"_s;
        const QString b = u"/runs/run-b/generated-data"_s;
        // The first entry carries an empty value, the same as an empty resume folder in the
        // configuration, so choosing it means continuing nothing.
        QTest::newRow("start fresh") << QString() << QStringList{u"Start fresh"_s, u"run-b"_s}
                                     << QStringList{QString(), b};
        QTest::newRow("listed selection")
                << b << QStringList{u"Start fresh"_s, u"run-b"_s} << QStringList{QString(), b};
        // A selection missing from the list is added at the end under its run's name, so that the
        // current choice can still be shown.
        QTest::newRow("unlisted selection")
                << a << QStringList{u"Start fresh"_s, u"run-b"_s, u"Custom: run-a"_s}
                << QStringList{QString(), b, a};
        // Exact comparison: the same folder written otherwise is another entry.
        QTest::newRow("listed folder written with a slash")
                << b + u'/' << QStringList{u"Start fresh"_s, u"run-b"_s, u"Custom: run-b"_s}
                << QStringList{QString(), b, b + u'/'};
    }
    void resumeEntries()
    {
        QFETCH(QString, selection);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, values);
        // The one listed run has just a name and a path, so its text is the bare name. Details
        // such as kind and records are covered in resumeEntriesTellTheRuns().
        const auto entries = SyntheticForm::resumeEntries(selection,
                                                          {{u"run-b"_s,
                                                            u"/runs/run-b/generated-data"_s}});
        QStringList shownTexts;
        QStringList shownValues;
        for (const ResumeEntry &entry : entries) {
            shownTexts.append(entry.text);
            shownValues.append(entry.value);
        }
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownValues, values);
    }

    void keyTexts()
    {
        QCOMPARE(keyStatusSentence(SyntheticBackend::openrouter, true),
                 u"••• OpenRouter key stored in keyring"_s);
        QCOMPARE(keyStatusSentence(SyntheticBackend::openrouter, false),
                 u"No key set — optional for OpenRouter"_s);
        // The third argument says that the key is still being read. It wins over the second, since
        // whether a key is stored is not settled until the reading ends.
        QCOMPARE(keyStatusSentence(SyntheticBackend::openrouter, true, true),
                 u"Reading the OpenRouter key from the keyring…"_s);
        // White space around a pasted key is removed. When nothing remains the result is nullopt
        // rather than an empty key.
        QCOMPARE(committedKey(u"  sk-abc \n"_s), std::optional<QString>(u"sk-abc"_s));
        QCOMPARE(committedKey(u" \t\n"_s), std::nullopt);
        // A key too short to be masked in a job's output is said to be so while it is typed.
        QCOMPARE(shortKeyNote(u" sk-abcd "_s),
                 std::optional<QString>(u"A key shorter than 8 characters is not hidden: should a "
                                        u"job's output repeat it, it shows in the console and in "
                                        u"the run's reports."_s));
        // The limit is counted after trimming: " sk-abcd " holds 7 characters and gets the note,
        // while this one has exactly 8 and gets none. A blank entry is no key yet, so it gets none
        // either.
        QCOMPARE(shortKeyNote(u"sk-abcde"_s), std::nullopt);
        QCOMPARE(shortKeyNote(u"  "_s), std::nullopt);
    }

    void picker_data()
    {
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("menuMessage");
        QTest::addColumn<QString>("menuHeader");
        QTest::addColumn<QString>("status");
        QTest::addColumn<Tone>("tone");
        const QString down = u"Could not reach the provider: Connection refused"_s;
        QTest::newRow("nothing yet")
                << QStringList() << false << QString()
                << u"No models scraped yet — click the refresh button"_s << QString()
                << u"Click the refresh button to fetch models from OpenAI"_s << Tone::tertiary;
        QTest::newRow("first fetch")
                << QStringList() << true << QString() << u"Fetching OpenAI models…"_s << QString()
                << u"Fetching live model list from OpenAI…"_s << Tone::secondary;
        QTest::newRow("failed, no list")
                << QStringList() << false << down << down << QString() << down << Tone::warning;
        // The old error stays on show while a new fetch runs.
        QTest::newRow("refetch after a failure")
                << QStringList() << true << down << u"Fetching OpenAI models…"_s << QString()
                << down << Tone::warning;
        // A list moves the menu from a message to a header with the count. The status line has its
        // own singular for one model.
        QTest::newRow("one model")
                << QStringList{u"gpt-x"_s} << false << QString() << QString()
                << u"OpenAI models (1)"_s << u"1 model scraped from OpenAI"_s << Tone::secondary;
        QTest::newRow("refetch keeps the list")
                << QStringList{u"a"_s, u"b"_s} << true << QString() << QString()
                << u"OpenAI models (2)"_s << u"Fetching live model list from OpenAI…"_s
                << Tone::secondary;
        // The text is 37 + 6 × 40 = 277 characters long. It has to stay longer than
        // maxMenuMessage, or the next row would have nothing to cut.
        const QString said = u"Provider returned HTTP 500. It said: "_s
                             + QString(u"the upstream model server is overloaded "_s).repeated(6);
        // The menu cuts at the last space at or before index maxMenuMessage - 1 and drops that
        // space, so the text with its ellipsis stays within the limit and no word is split. The
        // status line keeps the whole error.
        QTest::newRow("failed at length")
                << QStringList() << false << said
                << said.left(said.lastIndexOf(u' ', maxMenuMessage - 1)) + u"\u2026"_s << QString()
                << said << Tone::warning;
        // A failed refetch does not take the earlier list away: the menu still offers it, and the
        // failure is told in the status line alone.
        QTest::newRow("failed with a list")
                << QStringList{u"a"_s, u"b"_s} << false << down << QString()
                << u"OpenAI models (2)"_s << down << Tone::warning;
    }
    void picker()
    {
        QFETCH(QStringList, models);
        QFETCH(bool, scanning);
        QFETCH(QString, error);
        QFETCH(QString, menuMessage);
        QFETCH(QString, menuHeader);
        QFETCH(QString, status);
        QFETCH(Tone, tone);
        // The table holds plain strings, so an empty error stands for "no error" and is turned
        // into nullopt for the calls.
        const auto lastError = error.isEmpty() ? std::nullopt : std::optional<QString>(error);
        const PickerMenu menu = pickerMenu(SyntheticBackend::openai, models, scanning, lastError);
        QCOMPARE(menu.message, menuMessage);
        QCOMPARE(menu.header, menuHeader);
        // Each row expects either a message or a header with models. Without a header the model
        // list must be empty too.
        QCOMPARE(menu.models, menuHeader.isEmpty() ? QStringList() : models);
        QCOMPARE(pickerStatus(SyntheticBackend::openai, models, scanning, lastError),
                 (PickerStatus{status, tone}));
        QCOMPARE(pickerRefreshHelp(SyntheticBackend::openai),
                 u"Re-scrape OpenAI for the latest model list"_s);
    }

    // A typed model the fetched list does not hold is a warning naming it; one it holds, or a
    // blank one, or no list yet, is not.
    void pickerMarksAnUnservedModel()
    {
        const QStringList served{u"gpt-x"_s, u"gpt-y"_s};
        // The last argument is the typed model. It is trimmed before it is looked up and quoted,
        // so the blanks around it do not appear in the text.
        const PickerStatus unserved = pickerStatus(SyntheticBackend::openai, served, false,
                                                   std::nullopt, u" mlx-community/Qwen3 "_s);
        QCOMPARE(unserved.tone, Tone::warning);
        QCOMPARE(unserved.text, u"“mlx-community/Qwen3” is not among the 2 models of OpenAI: "
                                "pick one from the list, or check the id."_s);
        for (const QString &model : {u"gpt-y"_s, u"  "_s}) {
            QCOMPARE(pickerStatus(SyntheticBackend::openai, served, false, std::nullopt, model).tone,
                     Tone::secondary);
        }
        // With no list fetched there is nothing to compare the model with, so the tone is that of
        // the invitation to fetch.
        QCOMPARE(pickerStatus(SyntheticBackend::openai, {}, false, std::nullopt, u"x"_s).tone,
                 Tone::tertiary);
    }

    // Newest first, each with what made it, its records and date; an empty run says so.
    void resumeEntriesTellTheRuns()
    {
        // A fixed locale keeps the month names in the expected texts the same on every machine.
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        LocalRunOutput older(u"older"_s, u"/runs/older/generated-data"_s);
        older.kind = u"SFT"_s;
        older.backend = u"OpenAI"_s;
        older.records = 120;
        older.date = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
        LocalRunOutput empty(u"failed"_s, u"/runs/failed/generated-data"_s);
        empty.kind = u"DPO"_s;
        empty.records = 0;
        empty.date = QDateTime(QDate(2026, 3, 9), QTime(9, 0));
        // Kind and backend are left unset here, and the expected text simply omits them and goes
        // from the name to the records.
        LocalRunOutput one(u"one"_s, u"/runs/one/generated-data"_s);
        one.records = 1;
        one.date = QDateTime(QDate(2026, 3, 8), QTime(9, 0));
        // The runs are passed out of date order on purpose: March 7, 9 and 8 must come back as 9,
        // 8 and 7, after "Start fresh".
        const QList<ResumeEntry> entries = SyntheticForm::resumeEntries({}, {older, empty, one}, us);
        QStringList texts;
        for (const ResumeEntry &entry : entries)
            texts.append(entry.text);
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(0), u"Start fresh"_s);
        // An empty run shows neither its kind nor its date, although both are set above.
        QCOMPARE(texts.at(1), u"failed — empty, no records"_s);
        // Only the start is compared, which leaves open how the rest of the date is written.
        QVERIFY2(texts.at(2).startsWith(u"one — 1 record · Mar 8"_s), qPrintable(texts.at(2)));
        QVERIFY2(texts.at(3).startsWith(u"older — SFT · OpenAI · 120 records · Mar 7"_s),
                 qPrintable(texts.at(3)));
        QCOMPARE(entries.at(3).value, older.path);
    }

    // The pill names the next folder: a new one's time stamp is left open, since the folder is
    // named when its job starts; a continued or named one is shown as it is.
    void nextRunFolder()
    {
        // One configuration is edited step by step, each step adding a source that outranks the
        // one before: automatic name, typed name, resume folder. The earlier values stay set, so
        // the order of precedence is tested as well.
        SyntheticConfig config;
        config.datasetPath = u"data/alpaca"_s;
        config.kind = SyntheticKind::sft;
        QCOMPARE(nextRunFolderText(config), u"synthetic-sft-alpaca-<start time>"_s);
        config.runFolderName = u" my run "_s;
        QCOMPARE(nextRunFolderText(config), u"my-run"_s);
        config.resumeOutputDir = u"/runs/run-a/generated-data"_s;
        QCOMPARE(nextRunFolderText(config), u"run-a"_s);
    }

    // Each configuration the screen is shown with, in order, and the defaults it brings.
    void editTracker()
    {
        SyntheticConfig shown = configOf(SyntheticKind::sft, SyntheticBackend::openrouter);
        // The tracker starts from the configuration on show, which is why observing that same
        // configuration next reports no change.
        EditTracker tracker(shown);
        using Changes = EditTracker::Changes;
        // First display with a provider already chosen: nothing.
        QCOMPARE(tracker.observe(shown), Changes{});
        // An edit of another field: nothing.
        shown.seed = 7;
        QCOMPARE(tracker.observe(shown), Changes{});
        shown.kind = SyntheticKind::dpo;
        // A part that did not change is nullopt, so apply() can tell "kind changed" from "backend
        // changed".
        QCOMPARE(tracker.observe(shown), (Changes{SyntheticKind::dpo, std::nullopt}));
        // A loaded run whose kind and backend both differ: both, once.
        SyntheticConfig loaded = configOf(SyntheticKind::sft, SyntheticBackend::lmstudio);
        // The loaded run carries another provider's default URL. That is the case in which apply()
        // has to replace it with the default of the new backend.
        loaded.baseURL = defaultBaseURL(SyntheticBackend::openrouter);
        // The comparison is with the last configuration observed, DPO on OpenRouter, so both parts
        // differ. Observing also moves the tracker on, hence the empty result further down for the
        // same kind and backend.
        const Changes both = tracker.observe(loaded);
        QCOMPARE(both, (Changes{SyntheticKind::sft, SyntheticBackend::lmstudio}));
        EditTracker::apply(loaded, both);
        QCOMPARE(loaded.baseURL, defaultBaseURL(SyntheticBackend::lmstudio));
        // The edit that applied them is no change of its own.
        QCOMPARE(tracker.observe(loaded), Changes{});
        // Back to mlx: an empty model takes the default.
        loaded.backend = SyntheticBackend::mlx;
        // Emptied so that apply() has a gap to fill. The local model needs no server, so the LM
        // Studio URL is expected to be cleared in the same step.
        loaded.model.clear();
        EditTracker::apply(loaded, tracker.observe(loaded));
        QCOMPARE(loaded.model, SyntheticConfig::defaultModel());
        QCOMPARE(loaded.baseURL, QString());
    }

    // The URL last used with the backend switched to comes back where the switch would empty it
    // or put a default in its place; a URL typed for the backend left stays as before.
    void backendSwitchRestoresTheURLLastUsedWithIt_data()
    {
        QTest::addColumn<QString>("baseURL");
        QTest::addColumn<SyntheticBackend>("to");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("expected");
        const QString lmStudio = defaultBaseURL(SyntheticBackend::lmstudio);
        const QString openAI = defaultBaseURL(SyntheticBackend::openai);
        QTest::newRow("back to Custom from the local model: the URL typed for it")
                << QString() << SyntheticBackend::custom << lmStudio << lmStudio;
        QTest::newRow("a default URL gives way to the one used with the backend")
                << openAI << SyntheticBackend::custom << u"http://gpu-box:8000/v1"_s
                << u"http://gpu-box:8000/v1"_s;
        // The OpenAI address is a default nobody typed, so it gives way to the default of the new
        // backend.
        QTest::newRow("nothing remembered: the backend's default")
                << openAI << SyntheticBackend::ollama << QString()
                << defaultBaseURL(SyntheticBackend::ollama);
        QTest::newRow("to Custom with nothing remembered: empty")
                << openAI << SyntheticBackend::custom << QString() << QString();
        // This URL is no provider's default, so it is kept even though another one is remembered
        // for the new backend.
        QTest::newRow("a URL typed for the backend left stays")
                << u"http://mine:9/v1"_s << SyntheticBackend::ollama << u"http://other:1/v1"_s
                << u"http://mine:9/v1"_s;
    }

    void backendSwitchRestoresTheURLLastUsedWithIt()
    {
        QFETCH(QString, baseURL);
        QFETCH(SyntheticBackend, to);
        QFETCH(QString, remembered);
        QFETCH(QString, expected);
        // Every row switches away from mlx, whatever its name tells. What matters is that the
        // backend differs from the target, as otherwise no change would be reported and nothing
        // applied.
        SyntheticConfig config = configOf(SyntheticKind::sft, SyntheticBackend::mlx);
        config.baseURL = baseURL;
        // The tracker must be made before the backend is changed, or it would take the new backend
        // as its starting point and observe no switch.
        EditTracker tracker(config);
        config.backend = to;
        EditTracker::apply(config, tracker.observe(config), remembered);
        QCOMPARE(config.baseURL, expected);
    }
};

// These functions work on values and need no window, so the test runs with a core application and
// no display. The moc file is included below because the class with Q_OBJECT is declared in this
// source file.
QTEST_GUILESS_MAIN(TestSyntheticForm)
#include "tst_syntheticform.moc"
