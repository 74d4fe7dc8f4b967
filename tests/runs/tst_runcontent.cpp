// What the run history screen, a run card and a run's detail sheet show, derived from the runs.
#include "model/runtext.h"
#include "runs/state/runcontent.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using RunContent::BadgeColor;

// The meta type system has to know a type before a test table can hold it as a column. These two
// serve the outcome column of outcomeTexts_data and the error column of
// unreadableFilesSayWhy_data. The macro has to stand at global scope, outside any namespace, which
// is why the types are written with their full names here.
Q_DECLARE_METATYPE(std::optional<tessarine::RunOutcome>)
Q_DECLARE_METATYPE(tessarine::FileReadError)

namespace {

// Builds the smallest run a test needs. Without a mode the run keeps no spec at all, the case in
// which no model line is shown; with one, the spec carries the fixed model name that badges()
// compares against.
PersistedRun runOfKind(PersistedRun::Kind kind, std::optional<TrainMode> mode)
{
    PersistedRun run;
    run.kind = kind;
    if (mode) {
        // The spec has to hold a value before the arrow accesses below reach into it.
        run.spec = TrainingConfig();
        run.spec->trainMode = *mode;
        run.spec->model = u"org/model"_s;
    }
    return run;
}

// The step is what the charts and report headings are checked against, and the values are looked
// up by key, so a sample with empty braces is one that reported nothing but its step and its line.
TrainingMetric sample(qint64 step, MetricValues values, const QString &line = {})
{
    return TrainingMetric(step, std::move(values), line);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot whose name ends
// in _data first to fill the table for the slot of the same name without the ending, which then
// runs once per row. A failed check returns from the running slot, so later checks in a slot may
// rely on earlier ones. The tests share no fields: each slot builds its own runs and samples, and
// no files are read.
class TestRunContent : public QObject
{
    Q_OBJECT

private slots:
    void screenTexts()
    {
        QCOMPARE(RunContent::subtitle(true, u"~/runs"_s), u"A job is active"_s);
        QCOMPARE(RunContent::subtitle(false, u"~/.tessarine/runs"_s),
                 u"History is read from ~/.tessarine/runs"_s);
        QCOMPARE(RunContent::countText(3), u"3 on disk"_s);
        // The count is written without a thousands separator: 12345, not 12,345.
        QCOMPARE(RunContent::countText(12345), u"12345 on disk"_s);
        QVERIFY(RunContent::statusIsRunning(u"Running"_s));
        QVERIFY(!RunContent::statusIsRunning(u"Paused"_s));
        // The status is matched by its exact spelling, so a lower-case first letter is enough to
        // make it not running.
        QVERIFY(!RunContent::statusIsRunning(u"running"_s));
    }

    void badges_data()
    {
        QTest::addColumn<PersistedRun>("run");
        QTest::addColumn<QString>("text");
        QTest::addColumn<BadgeColor>("color");
        // Says only whether a model line is expected. Its text is the same for the rows that have
        // one, so badges() holds it instead of the table.
        QTest::addColumn<bool>("modelLine");

        using Kind = PersistedRun::Kind;
        // A training run whose spec is absent still gets a badge: the plain kind name in the
        // training colour. With a spec, as in the next two rows, the text comes from the mode
        // while the colour stays orange.
        QTest::newRow("training without spec") << runOfKind(Kind::training, std::nullopt)
                                               << u"Training"_s << BadgeColor::orange << false;
        QTest::newRow("grpo") << runOfKind(Kind::training, TrainMode::grpo) << u"GRPO"_s
                              << BadgeColor::orange << true;
        QTest::newRow("online dpo") << runOfKind(Kind::training, TrainMode::onlineDPO)
                                    << u"Online DPO"_s << BadgeColor::orange << true;
        QTest::newRow("synthetic") << runOfKind(Kind::synthetic, std::nullopt) << u"Synthetic"_s
                                   << BadgeColor::purple << false;
        QTest::newRow("upload") << runOfKind(Kind::hfUpload, std::nullopt) << u"HF Upload"_s
                                << BadgeColor::blue << false;
    }

    void badges()
    {
        QFETCH(PersistedRun, run);
        QFETCH(QString, text);
        QFETCH(BadgeColor, color);
        QFETCH(bool, modelLine);
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping: without them the comma between text and color would split the macro's argument
        // in two.
        QCOMPARE(RunContent::badge(run), (RunContent::Badge{text, color}));
        // Presence is compared first, so the dereference below is reached only for a run that does
        // have a model line.
        QCOMPARE(RunContent::modelLine(run).has_value(), modelLine);
        if (modelLine)
            QCOMPARE(*RunContent::modelLine(run), u"org/model"_s);
    }

    void helpTexts()
    {
        const TrainingResumeCandidate numbered{u"/r/adapters/0000600_adapters.safetensors"_s, 600};
        // A candidate without a step stands for the final adapter weights, so its help speaks of
        // saved weights and gives no step number. The file path does not appear in either text.
        const TrainingResumeCandidate final{u"/r/adapters/adapters.safetensors"_s, {}};
        QCOMPARE(RunContent::cardResumeHelp(numbered),
                 u"Resume training from checkpoint step 600"_s);
        QCOMPARE(RunContent::cardResumeHelp(final), u"Resume training from saved adapter weights"_s);
        // Like the run count, a large step is printed as plain digits without grouping.
        QCOMPARE(RunContent::cardResumeHelp({u"x"_s, 1234567}),
                 u"Resume training from checkpoint step 1234567"_s);
        QCOMPARE(RunContent::cardDeleteHelp(RunUse::none), u"Delete run folder"_s);
        QCOMPARE(RunContent::cardDeleteHelp(RunUse::written), u"Cannot delete the active run"_s);
        // A run that a job only reads (it resumes from its checkpoint) is not the active run.
        QCOMPARE(RunContent::cardDeleteHelp(RunUse::read),
                 u"Cannot delete a run that a running job reads from"_s);
        QCOMPARE(RunContent::resumeBusyHelp(),
                 u"Training is running: resume this run once it has ended"_s);

        // The sheet takes an optional candidate and explains a missing one, while the card's help
        // is given a candidate in each case here. The two also word the same facts differently, so
        // their texts are checked apart.
        QCOMPARE(RunContent::sheetResumeHelp(std::nullopt),
                 u"No adapter checkpoint was found for this run"_s);
        QCOMPARE(RunContent::sheetResumeHelp(final), u"Resume from saved adapter weights"_s);
        QCOMPARE(RunContent::sheetResumeHelp(TrainingResumeCandidate{u"x"_s, 1200}),
                 u"Resume from checkpoint step 1200"_s);
        QCOMPARE(RunContent::sheetDeleteHelp(RunUse::none), u"Delete this run folder"_s);
        QCOMPARE(RunContent::sheetDeleteHelp(RunUse::written), u"Cannot delete the active run"_s);
        QCOMPARE(RunContent::sheetDeleteHelp(RunUse::read),
                 u"Cannot delete a run that a running job reads from"_s);
    }

    // Runs of one title tell apart by their folders; the confirmation names the folder that goes.
    void runNames()
    {
        PersistedRun run = runOfKind(PersistedRun::Kind::training, TrainMode::sft);
        run.id = u"Qwen3-0.6B-lora-sft-2026-12-15-140509-resume-from-600"_s;
        QCOMPARE(RunContent::folderLine(run), run.id);
        // A run mirrored from another machine names it.
        PersistedRun mirrored = run;
        // The machine's name, gpu-box, is the one part of this record that reaches the folder
        // line; its id and its remote folder do not.
        mirrored.machineRun = MachineRunRecord{u"m1"_s, u"gpu-box"_s, u"/runs/x"_s, 120,
                                               false,   {},           {},           false};
        QCOMPARE(RunContent::folderLine(mirrored), run.id + u" · on gpu-box"_s);
        // The expected text is built from the run's id, the same value the folder line shows, so
        // the user can match the question to the card. The escapes are the curly opening and
        // closing quotation marks.
        QCOMPARE(RunContent::deleteConfirmation(run),
                 u"This permanently deletes the run folder \u201c"_s + run.id
                         + u"\u201d and everything inside it."_s);
    }

    // A job record tells the time of day, so that two jobs of one day differ, and in the way
    // the cards write their dates: the screen has one way of writing a date.
    void recordStarted()
    {
        const QDateTime started(QDate(2026, 12, 15), QTime(14, 5, 9));
        // The card's date serves as the reference in four locales, so a change to one of the two
        // formats without the other fails here.
        for (const QLocale &locale : {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::English, QLocale::UnitedKingdom),
                                      QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
            QCOMPARE(RunContent::recordStarted(started, locale), RunText::cardDate(started, locale));
        }
        // Equality with the card's date would also hold if both changed together, so one locale is
        // pinned to literal text as well.
        QCOMPARE(RunContent::recordStarted(started, QLocale::c()), u"Dec 15, 14:05"_s);
        const QString german = RunContent::recordStarted(started, QLocale(QLocale::German,
                                                                          QLocale::Germany));
        // Only the ending is checked, as the day and month before it come from the locale's own
        // data. Ending in 14:05 also shows that the 9 seconds are left out.
        QVERIFY2(german.endsWith(u"14:05"_s), qPrintable(german));
    }

    // A failed job's record is told from one that completed or stopped.
    void statusTones_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<RunContent::StatusTone>("tone");
        using Tone = RunContent::StatusTone;
        QTest::newRow("running") << u"Running"_s << Tone::running;
        QTest::newRow("paused") << u"Paused"_s << Tone::ended;
        QTest::newRow("finished") << u"Finished"_s << Tone::ended;
        QTest::newRow("stopped") << u"Stopped"_s << Tone::ended;
        // The statuses of failed jobs can carry a detail in parentheses, an exit status or a
        // signal number, and still have to be recognised as failures.
        QTest::newRow("exit 1") << u"Failed (exit 1)"_s << Tone::failed;
        QTest::newRow("killed") << u"Killed"_s << Tone::failed;
        QTest::newRow("crashed") << u"Crashed (signal 11)"_s << Tone::failed;
    }
    void statusTones()
    {
        QFETCH(QString, status);
        // QTEST fetches the expected value from the named column itself, so the tone needs no
        // QFETCH of its own.
        QTEST(RunContent::statusTone(status), "tone");
    }

    // How a run went, from its folder's record: the card's few words and the sheet's sentence,
    // with how far it got; a folder without a record says nothing, and a record of a job that no
    // process runs is an end not recorded, never a finish.
    void outcomeTexts_data()
    {
        QTest::addColumn<PersistedRun::Kind>("kind");
        QTest::addColumn<std::optional<RunOutcome>>("outcome");
        // What the jobs are doing with the run's folder. It decides between the rows whose record
        // says running: with written the run is running, with none or read its end is unknown.
        QTest::addColumn<RunUse>("use");
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<RunContent::OutcomeTone>("tone");
        using Tone = RunContent::OutcomeTone;
        using Kind = PersistedRun::Kind;
        // Fills in a record, leaving out the exit code and signal unless given. It returns an
        // optional because the value streamed into a row must have exactly the column's type; the
        // row without a record spells out an empty optional for the same reason.
        const auto record = [](RunOutcome::State state, std::optional<qint64> steps,
                               std::optional<qint64> total, std::optional<int> exitCode = {},
                               std::optional<int> signal = {}) {
            RunOutcome outcome;
            outcome.state = state;
            outcome.steps = steps;
            outcome.total = total;
            outcome.exitCode = exitCode;
            outcome.signal = signal;
            return std::optional(outcome);
        };
        using S = RunOutcome::State;
        // An empty brief marks a row for which no text is expected at all. outcomeTexts() returns
        // before it reads the tone of such a row, so the tone here is only a filler.
        QTest::newRow("no record") << Kind::training << std::optional<RunOutcome>() << RunUse::none
                                   << QString() << QString() << Tone::finished;
        QTest::newRow("finished") << Kind::training << record(S::finished, 70, 70) << RunUse::none
                                  << u"Finished"_s << u"Finished at step 70 of 70."_s
                                  << Tone::finished;
        // Without a total the sentence gives the step alone: "step 80", not "step 80 of"
        // something. The card's brief for a finished run has no count either way.
        QTest::newRow("finished by epochs, its total said")
                << Kind::training << record(S::finished, 80, std::nullopt) << RunUse::none
                << u"Finished"_s << u"Finished at step 80."_s << Tone::finished;
        QTest::newRow("stopped") << Kind::training << record(S::stopped, 29, 70) << RunUse::none
                                 << u"Stopped at 29 / 70"_s << u"Stopped by you at step 29 of 70."_s
                                 << Tone::stopped;
        // The state is failed for a kill and for a crash alike; the signal picks the word. Signal
        // 9 gives Killed and the advice about memory, signal 11 in the next row gives Crashed and
        // no advice.
        QTest::newRow("killed")
                << Kind::training << record(S::failed, 20, 70, std::nullopt, 9) << RunUse::none
                << u"Killed at 20 / 70"_s
                << u"Killed at step 20 of 70. The trainer was killed (signal 9): by the system "
                   "when the computer ran out of memory, or by another program. If memory ran "
                   "out, close other programs or choose smaller settings, then try again."_s
                << Tone::failed;
        QTest::newRow("crashed") << Kind::training << record(S::failed, 5, 70, std::nullopt, 11)
                                 << RunUse::none << u"Crashed at 5 / 70"_s
                                 << u"Crashed at step 5 of 70. The trainer crashed (signal 11)."_s
                                 << Tone::failed;
        // With neither steps nor total the "at" part is dropped from both texts, and the exit
        // status appears in the sentence only.
        QTest::newRow("exit 1, no count")
                << Kind::training << record(S::failed, {}, {}, 1) << RunUse::none << u"Failed"_s
                << u"Failed. The trainer exited with status 1."_s << Tone::failed;
        // A synthetic run counts records where training counts steps: 120 and 500 become "120 of
        // 500 records" in the sentence, while the card's "120 / 500" has no unit.
        QTest::newRow("a generation stopped")
                << Kind::synthetic << record(S::stopped, 120, 500) << RunUse::none
                << u"Stopped at 120 / 500"_s << u"Stopped by you at 120 of 500 records."_s
                << Tone::stopped;
        // Without a total the card has to name the unit, and a count of one takes the singular: "1
        // record".
        QTest::newRow("a generation without a total")
                << Kind::synthetic << record(S::stopped, 1, std::nullopt) << RunUse::none
                << u"Stopped at 1 record"_s << u"Stopped by you at 1 record."_s << Tone::stopped;
        // The sentence names what exited by the run's kind: the upload here, the trainer for
        // training.
        QTest::newRow("an upload failed")
                << Kind::hfUpload << record(S::failed, {}, {}, 1) << RunUse::none << u"Failed"_s
                << u"Failed. The upload exited with status 1."_s << Tone::failed;
        // The step count of a running record, 3 of 70, is left out of both texts.
        QTest::newRow("running, its job on")
                << Kind::training << record(S::running, 3, 70) << RunUse::written << u"Running"_s
                << u"Running."_s << Tone::running;
        QTest::newRow("running, no job on: cut short")
                << Kind::training << record(S::running, 3, 70) << RunUse::none << u"End unknown"_s
                << u"How this run ended was not recorded: Tessarine or the computer stopped while "
                   "it ran. What it wrote before that is kept."_s
                << Tone::unknown;
        // A job that resumes from this run only reads its folder, so it is no sign that the run
        // itself is still going. The result is the same as with no job at all.
        QTest::newRow("running, a job reads it: cut short")
                << Kind::training << record(S::running, 3, 70) << RunUse::read << u"End unknown"_s
                << u"How this run ended was not recorded: Tessarine or the computer stopped while "
                   "it ran. What it wrote before that is kept."_s
                << Tone::unknown;
    }
    // A run left running on its machine at a quit is not an end unknown: it runs there.
    void keptMachineRunRunsThere()
    {
        PersistedRun run = runOfKind(PersistedRun::Kind::training, std::nullopt);
        // A record that says running, paired below with RunUse::none: for a run without a machine
        // record that combination means an end unknown.
        run.outcome = RunOutcome::started(QDateTime::currentDateTime(), 3, 70);
        // The true in this record is the kept flag, which is cleared further down to show that it
        // alone makes the difference.
        run.machineRun = MachineRunRecord{u"m1"_s, u"gpu-box"_s, u"/runs/x"_s, 120,
                                          true,    {},           {},           false};
        auto text = RunContent::outcomeText(run, RunUse::none);
        QVERIFY(text);
        QCOMPARE(text->brief, u"Running on gpu-box"_s);
        QCOMPARE(text->tone, RunContent::OutcomeTone::running);
        run.machineRun->kept = false;
        // A machine record by itself is not enough: once kept is false, the same run with the same
        // outcome is an end unknown again.
        QCOMPARE(RunContent::outcomeText(run, RunUse::none)->tone, RunContent::OutcomeTone::unknown);
    }

    void outcomeTexts()
    {
        QFETCH(PersistedRun::Kind, kind);
        QFETCH(std::optional<RunOutcome>, outcome);
        QFETCH(RunUse, use);
        QFETCH(QString, brief);
        // The run is built without a spec even for training rows, since the texts depend on the
        // kind, the outcome and the use.
        PersistedRun run = runOfKind(kind, std::nullopt);
        run.outcome = outcome;
        const std::optional<RunContent::OutcomeText> text = RunContent::outcomeText(run, use);
        // Past this check a missing text is known to be an expected one, so the return below ends
        // the row as passed and keeps the later lines from dereferencing an empty optional.
        QCOMPARE(text.has_value(), !brief.isEmpty());
        if (!text)
            return;
        QCOMPARE(text->brief, brief);
        QTEST(text->sentence, "sentence");
        QTEST(text->tone, "tone");
    }

    // A run without samples says whether it has none or its file could not be read, and why.
    void placeholderTexts()
    {
        PersistedRun run;
        QCOMPARE(RunContent::cardPlaceholder(run), u"No metrics captured"_s);
        // This flag stays set for the rest of the test. The two flags set later name a more exact
        // cause, and the text for that cause replaces the general one.
        run.summary.unreadable = true;
        QCOMPARE(RunContent::cardPlaceholder(run), u"metrics.json exists but could not be read"_s);
        QVERIFY(RunContent::unreadableMetricsText(run.summary)
                        .startsWith(
                                u"The metrics.json in this folder exists but could not be read"_s));
        // Kept from the user by its permissions: said so, with what to do, not "damaged".
        run.summary.readDenied = true;
        QCOMPARE(RunContent::cardPlaceholder(run), u"No permission to read metrics.json"_s);
        const QString denied = RunContent::unreadableMetricsText(run.summary);
        QVERIFY2(denied.contains(u"permissions do not let you read it"_s), qPrintable(denied));
        QVERIFY2(denied.contains(u"chmod"_s), qPrintable(denied));
        QVERIFY2(!denied.contains(u"damaged"_s), qPrintable(denied));
        // A named pipe, or anything else that is not a file, in its place.
        run.summary.readDenied = false;
        run.summary.notAFile = true;
        QCOMPARE(RunContent::cardPlaceholder(run), u"metrics.json is not a regular file"_s);
        QCOMPARE(RunContent::unreadableMetricsText(run.summary),
                 u"The metrics.json in this folder is not a regular file (a named pipe, a socket, "
                 u"a device or a folder has its name), so it is not read. Move it out of the "
                 u"folder, then open the run again."_s);
    }

    // A record or settings file that is there but cannot be read is never taken for none: the
    // card and the sheet say why, and what to do.
    void unreadableFilesSayWhy_data()
    {
        // Each row gives one read error and the texts it leads to for two files, run_outcome.json
        // and run_spec.json. The detail string is woven into the text for a pipe ("is a named
        // pipe") and for a refusal by the system ("Input/output error."), but for denied
        // permissions the text has its own wording.
        QTest::addColumn<FileReadError>("error");
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("settings");
        using Kind = FileReadError::Kind;
        QTest::newRow("its permissions")
                << FileReadError{Kind::denied, u"Permission denied"_s} << u"Record unreadable"_s
                << u"How this run went cannot be shown: the permissions of its run_outcome.json "
                   u"do not let you read it; it may belong to another user. Give yourself read "
                   u"access (for example with \u201csudo chmod a+r run_outcome.json\u201d in "
                   u"this folder), then refresh the runs."_s
                << u"The run_spec.json for this folder could not be read: its permissions do not "
                   u"let you read it. Give yourself read access (for example with \u201csudo "
                   u"chmod a+r run_spec.json\u201d in this folder), then open the run again."_s;
        // The card says damaged only for this kind of error; the other two rows say unreadable, as
        // the record itself may be sound.
        QTest::newRow("a named pipe")
                << FileReadError{Kind::notAFile, u"a named pipe"_s} << u"Record damaged"_s
                << u"How this run went cannot be shown: its run_outcome.json is a named pipe, not "
                   u"a regular file, so it is not read. Move it out of the run folder, then "
                   u"refresh the runs."_s
                << u"The run_spec.json for this folder could not be read: it is a named pipe, not "
                   u"a regular file, so it is not read. Move it out of the folder to see the "
                   u"run's other files."_s;
        QTest::newRow("the system refused")
                << FileReadError{Kind::failed, u"Input/output error"_s} << u"Record unreadable"_s
                << u"How this run went cannot be shown: its run_outcome.json could not be read: "
                   u"Input/output error."_s
                << u"The run_spec.json for this folder could not be read: Input/output error."_s;
    }
    void unreadableFilesSayWhy()
    {
        QFETCH(FileReadError, error);
        PersistedRun run = runOfKind(PersistedRun::Kind::training, std::nullopt);
        // The run's outcome stays unset, yet a text is still expected: the read error is what sets
        // this run apart from one that simply has no record.
        run.outcomeUnreadable = error;
        run.specUnreadable = error;
        const auto text = RunContent::outcomeText(run, RunUse::none);
        QVERIFY(text);
        QTEST(text->brief, "brief");
        QTEST(text->sentence, "outcome");
        // The tone is unknown whatever the error was, so it is checked here and has no column.
        QCOMPARE(text->tone, RunContent::OutcomeTone::unknown);
        QTEST(RunContent::missingSettingsText(run), "settings");
    }

    void numbers_data()
    {
        // Each value is formatted in two ways. A loss keeps three decimals at any size. A number
        // does so only for zero and for magnitudes from 0.01 up to but not including 1000, and
        // otherwise turns to scientific form with two decimals and a two-digit exponent.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("loss");
        QTest::addColumn<QString>("number");

        QTest::newRow("0.12345") << 0.12345 << u"0.123"_s << u"0.123"_s;
        QTest::newRow("2.5") << 2.5 << u"2.500"_s << u"2.500"_s;
        QTest::newRow("12") << 12.0 << u"12.000"_s << u"12.000"_s;
        QTest::newRow("zero") << 0.0 << u"0.000"_s << u"0.000"_s;
        // The lower bound itself still counts as fixed form; 0.00999 in the next row lies just
        // under it and becomes 9.99e-03, although as a loss both print 0.010.
        QTest::newRow("0.01") << 0.01 << u"0.010"_s << u"0.010"_s;
        QTest::newRow("0.00999") << 0.00999 << u"0.010"_s << u"9.99e-03"_s;
        // The bounds apply to the magnitude: compared with its sign, -0.005 would sort below every
        // positive bound just as -1500 does, and small and large negatives could not be told
        // apart.
        QTest::newRow("-0.005") << -0.005 << u"-0.005"_s << u"-5.00e-03"_s;
        QTest::newRow("1000") << 1000.0 << u"1000.000"_s << u"1.00e+03"_s;
        // The threshold applies to the value, not to its printed text.
        QTest::newRow("just below 1000") << 999.9996 << u"1000.000"_s << u"1000.000"_s;
        QTest::newRow("-1500") << -1500.0 << u"-1500.000"_s << u"-1.50e+03"_s;
    }

    void numbers()
    {
        QFETCH(double, value);
        QFETCH(QString, loss);
        QFETCH(QString, number);
        QCOMPARE(RunContent::formatLoss(value), loss);
        QCOMPARE(RunContent::formatNumber(value), number);
    }

    void specialNumbers()
    {
        // A loss that is absent is shown as a dash, which keeps it distinct from a loss of zero,
        // printed as 0.000.
        QCOMPARE(RunContent::formatLoss(std::nullopt), u"—"_s);
        QCOMPARE(RunContent::formatNumber(qQNaN()), u"nan"_s);
        QCOMPARE(RunContent::formatNumber(qInf()), u"inf"_s);
        QCOMPARE(RunContent::formatNumber(-qInf()), u"-inf"_s);
    }

    void cardDates()
    {
        const QDateTime afternoon(QDate(2025, 3, 7), QTime(14, 5, 9));
        const QString us = RunText::cardDate(afternoon,
                                             QLocale(QLocale::English, QLocale::UnitedStates));
        // The text is checked in two pieces because the character between the time and PM depends
        // on the locale data in use: it may be an ordinary space or a narrow no-break one.
        QVERIFY2(us.startsWith(u"Mar 7, 2:05"_s) && us.endsWith(u"PM"_s), qPrintable(us));
        QCOMPARE(RunText::cardDate(afternoon, QLocale::c()), u"Mar 7, 14:05"_s);
        const QString german = RunText::cardDate(afternoon, QLocale(QLocale::German));
        QVERIFY2(german.contains(u"14:05"_s), qPrintable(german));
        // The card leaves out the year and the seconds; the 9 seconds in the sample time are there
        // to make the second check mean something.
        QVERIFY2(!german.contains(u"2025"_s) && !german.contains(u":09"_s), qPrintable(german));
    }

    // Training and validation lines keep their own steps; a sample without the value is skipped.
    void lossLines()
    {
        // The four samples cover each case: training loss only, validation loss only, both at one
        // step, and neither. Step 30 therefore has to appear in both lines and step 40 in none.
        const QList<TrainingMetric> metrics{
                sample(10, {{u"loss"_s, 2.0}}),
                sample(20, {{u"val_loss"_s, 2.5}}),
                sample(30, {{u"loss"_s, 1.5}, {u"val_loss"_s, 2.2}}),
                sample(40, {{u"learning_rate"_s, 1e-5}}),
        };
        const QList<RunContent::LossLine> lines = RunContent::lossLines(metrics);
        QCOMPARE(lines.size(), 2);
        // The values and steps are parallel lists of equal length: 2.0 belongs to step 10 and 1.5
        // to step 30. Step 20 leaves no gap or zero behind. The flag before them is false for
        // training and true for validation.
        QCOMPARE(lines.at(0),
                 (RunContent::LossLine{u"loss"_s, u"Train"_s, false, {2.0, 1.5}, {10, 30}}));
        QCOMPARE(lines.at(1),
                 (RunContent::LossLine{u"val_loss"_s, u"Validation"_s, true, {2.5, 2.2}, {20, 30}}));
        QCOMPARE(RunContent::lossSubtitle(lines),
                 u"Training (solid) and validation (dashed) loss across iterations."_s);

        // A line with no points is left out of the list altogether, so the size is 1 here and not
        // 2 with an empty second line.
        const QList<RunContent::LossLine> trainOnly = RunContent::lossLines({metrics.at(0)});
        QCOMPARE(trainOnly.size(), 1);
        QCOMPARE(RunContent::lossSubtitle(trainOnly), u"Training loss across iterations."_s);
        // The subtitle follows the validation line alone.
        const QList<RunContent::LossLine> validationOnly = RunContent::lossLines({metrics.at(1)});
        QCOMPARE(validationOnly.size(), 1);
        QCOMPARE(validationOnly.at(0).id, u"val_loss"_s);
        QCOMPARE(RunContent::lossSubtitle(validationOnly),
                 u"Training (solid) and validation (dashed) loss across iterations."_s);
        QVERIFY(RunContent::lossLines({metrics.at(3)}).isEmpty());
    }

    void recentReports()
    {
        QList<TrainingMetric> seven;
        for (int step = 1; step <= 7; ++step)
            seven.append(sample(step, {}));
        QList<qint64> steps;
        for (const TrainingMetric &s : RunContent::recentSamples(seven))
            steps << s.step;
        // At most five samples come back, the newest first: of steps 1 to 7, the first two are
        // dropped and the rest are reversed. With the three samples below nothing is dropped and
        // only the order changes.
        QCOMPARE(steps, (QList<qint64>{7, 6, 5, 4, 3}));
        steps.clear();
        for (const TrainingMetric &s : RunContent::recentSamples(seven.mid(0, 3)))
            steps << s.step;
        QCOMPARE(steps, (QList<qint64>{3, 2, 1}));

        QStringList twelve;
        for (int line = 1; line <= 12; ++line)
            twelve << u"line "_s + QString::number(line);
        // The figures are rounded, the loss to three decimals (1.23456 to 1.235) and the memory to
        // two (12.3456 to 12.35). Of the twelve lines the first eight are kept, so a long report
        // loses its end and not its beginning.
        const RunContent::Report full = RunContent::report(
                sample(200, {{u"loss"_s, 1.23456}, {u"peak_mem"_s, 12.3456}}, twelve.join(u'\n')));
        QCOMPARE(full.heading, u"Iter 200"_s);
        QCOMPARE(full.loss, std::optional(u"loss 1.235"_s));
        QCOMPARE(full.memory, std::optional(u"12.35 GB"_s));
        QCOMPARE(full.rawLine, twelve.mid(0, 8).join(u'\n'));

        const RunContent::Report bare = RunContent::report(sample(5, {}, u"a\nb"_s));
        QCOMPARE(bare.heading, u"Iter 5"_s);
        // Figures that were not reported are absent, not empty strings or zeros, so the caller can
        // leave out their labels.
        QVERIFY(!bare.loss && !bare.memory);
        QCOMPARE(bare.rawLine, u"a\nb"_s);
        // The memory figure is found under this key as well as under peak_mem, used above.
        QCOMPARE(RunContent::report(sample(5, {{u"memory"_s, 3.0}})).memory,
                 std::optional(u"3.00 GB"_s));
    }

    // The application's own marker lines carry the figures; a report shows the trainer's text.
    void reportTextLeavesOutMarkers_data()
    {
        QTest::addColumn<QString>("raw");
        // The most lines of text that may be shown, passed straight to reportText().
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shown");

        const QString marker = u"@@tessarine_metric {\"step\": 10, \"loss\": 1.2}"_s;
        QTest::newRow("marker alone") << marker << 8 << QString();
        QTest::newRow("marker then text")
                << marker + u"\nIter 10: Train loss 1.200"_s << 8 << u"Iter 10: Train loss 1.200"_s;
        // Leading spaces do not hide a marker, and removing the last line takes the line break
        // before it along, so the text does not end in an empty line.
        QTest::newRow("text then indented marker") << u"Iter 10: Train loss 1.200\n  "_s + marker
                                                   << 8 << u"Iter 10: Train loss 1.200"_s;
        // The input has the lines marker, a, marker, b, c. The markers are dropped first and the
        // cap of 2 is then applied to a, b, c, giving a and b; capping first would have left only
        // a.
        QTest::newRow("markers do not count against the cap")
                << marker + u"\na\n"_s + marker + u"\nb\nc"_s << 2 << u"a\nb"_s;
        QTest::newRow("plain text cut") << u"a\nb\nc"_s << 2 << u"a\nb"_s;
        // A line is dropped only when the marker word opens it, apart from indentation. Text that
        // mentions the word further in is the trainer's own and is kept whole.
        QTest::newRow("marker word inside a line stays")
                << u"see @@tessarine_metric docs"_s << 8 << u"see @@tessarine_metric docs"_s;
    }

    void reportTextLeavesOutMarkers()
    {
        QFETCH(QString, raw);
        QFETCH(int, lines);
        QFETCH(QString, shown);
        QCOMPARE(RunText::reportText(raw, lines), shown);
    }
};

// The guiless main creates a core application without a window system, which is enough because
// these tests compare strings and plain values and create no widgets.
QTEST_GUILESS_MAIN(TestRunContent)
#include "tst_runcontent.moc"
