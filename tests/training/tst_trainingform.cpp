/*
 * Checks the decisions behind the training form on plain TrainingConfig values, with no widget
 * built: which rows show, what the texts say, how a pick changes the settings and how wide the two
 * panes may be. Each test makes its own configs, so the tests share no changing state and can run
 * in any order. A slot ending in _data fills a table, and its namesake then runs once for each row
 * of it. Row visibility is compared with a second table held here, so a change to a rule has to be
 * made in both places. DefaultsReset is the one object tested across a sequence of calls: press,
 * then seen, then face.
 */
#include "training/state/trainingform.h"

#include <QRegularExpression>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The rows that depend on the algorithm, as the screen's tables list them: each row names the
// modes it shows for.
const QHash<QString, QStringList> &rowsByMode()
{
    // Built on the first call and shared afterwards, which is what lets the function return a
    // reference. The keys are labels used only by this test; the list entries must match what
    // rawValue returns for a mode, letter for letter.
    static const QHash<QString, QStringList> rows{
            {u"preference"_s, {u"dpo"_s, u"cpo"_s, u"orpo"_s, u"grpo"_s}},
            {u"reference"_s, {u"dpo"_s, u"grpo"_s}},
            {u"grpo"_s, {u"grpo"_s}},
            {u"online"_s, {u"online_dpo"_s, u"xpo"_s, u"rlhf_reinforce"_s, u"ppo"_s}},
            {u"onlineTemperature"_s, {u"online_dpo"_s, u"xpo"_s, u"ppo"_s}},
            {u"onlineEpsilon"_s, {u"ppo"_s}},
            {u"judgeModel"_s, {u"online_dpo"_s, u"xpo"_s, u"rlhf_reinforce"_s, u"ppo"_s}},
            {u"modePill"_s, {u"online_dpo"_s, u"xpo"_s}},
            {u"judgeSystemPrompt"_s, {u"online_dpo"_s, u"xpo"_s, u"ppo"_s}},
            {u"alpha"_s, {u"xpo"_s}},
    };
    return rows;
}

// Looks up the expected visibility of a row. QHash::value gives an empty list for an unknown key,
// so a misspelt row name reads as hidden for every mode instead of raising an error.
bool shownFor(const QString &row, TrainMode mode)
{
    return rowsByMode().value(row).contains(rawValue(mode));
}

} // namespace

class TestTrainingForm : public QObject
{
    Q_OBJECT

private slots:
    // Every algorithm, fine-tune type, family, schedule, judge kind and flag combination: each
    // row follows only its own inputs, and a hidden row is hidden for every other setting too.
    void layoutOverEveryCombination()
    {
        // Counts the combinations reached, so that a loop over an empty or shortened list of cases
        // cannot pass unnoticed.
        int checked = 0;
        for (TrainMode mode : allCases<TrainMode>()) {
            for (TrainType type : allCases<TrainType>()) {
                for (ModelFamily familyCase : allCases<ModelFamily>()) {
                    for (LearningRateScheduleKind schedule : allCases<LearningRateScheduleKind>()) {
                        for (JudgeKind judge : allCases<JudgeKind>()) {
                            // The five low bits stand for five independent switches, so 0 to 31
                            // covers all their combinations. With flags at 5 (1 + 4),
                            // gradCheckpoint and fuse are on and the other three are off.
                            for (int flags = 0; flags < 32; ++flags) {
                                // A new config for each combination keeps the settings of the one
                                // before from leaking into this one.
                                TrainingConfig c;
                                c.trainMode = mode;
                                c.trainType = type;
                                c.modelFamily = familyCase;
                                c.learningRateSchedule = schedule;
                                c.judgeKind = judge;
                                c.gradCheckpoint = flags & 1;
                                c.efficientLongContext = flags & 2;
                                c.fuse = flags & 4;
                                c.test = flags & 8;
                                c.qatEnable = flags & 16;
                                const TrainingForm::Layout l = TrainingForm::layout(c);
                                const bool vlm = familyCase == ModelFamily::visionLanguage;
                                const bool llm = judge == JudgeKind::llm;
                                // Identifies the failing combination in the message; the flags
                                // number is read back with the bit masks above.
                                const QString where = rawValue(mode) + u' ' + rawValue(type) + u' '
                                                      + rawValue(familyCase) + u' '
                                                      + rawValue(judge) + u" flags "
                                                      + QString::number(flags);
                                // QFAIL returns from the function it stands in, which here is the
                                // lambda. A wrong row is therefore recorded as a failure while the
                                // loops carry on to the rows and combinations after it.
                                const auto check = [&](bool actual, bool expected, const char *row) {
                                    if (actual != expected)
                                        QFAIL(qPrintable(where + u": "_s + QLatin1String(row)));
                                };
                                check(l.vlmNote, vlm, "vlmNote");
                                check(l.vlmModelRows, vlm, "vlmModelRows");
                                check(l.vlmExportRows, vlm, "vlmExportRows");
                                // The row belongs to both adapter types, lora and dora, and goes
                                // only for full.
                                check(l.loraSettings, type != TrainType::full, "lora");
                                check(l.cosineRows,
                                      schedule == LearningRateScheduleKind::cosineDecay, "cosine");
                                check(l.gradientAccumulation, c.gradCheckpoint, "accumulation");
                                check(l.sequenceStepSize, c.efficientLongContext, "stepSize");
                                // Needs the switch and the text family together: flags 4 shows the
                                // options for a text model but not for a vision-language one, even
                                // though fuse is still on.
                                check(l.fuseOptions, c.fuse && !vlm, "fuseOptions");
                                check(l.testBatches, c.test, "testBatches");
                                check(l.qatFields, c.qatEnable, "qat");
                                check(l.preferenceSection, shownFor(u"preference"_s, mode),
                                      "preference");
                                check(l.referenceModel, shownFor(u"reference"_s, mode), "reference");
                                check(l.grpoSection, shownFor(u"grpo"_s, mode), "grpo");
                                check(l.onlinePreferenceSection, shownFor(u"online"_s, mode),
                                      "online");
                                check(l.onlineTemperature, shownFor(u"onlineTemperature"_s, mode),
                                      "temp");
                                check(l.onlineEpsilon, shownFor(u"onlineEpsilon"_s, mode),
                                      "epsilon");
                                // Two conditions meet here: the algorithm must use a judge, and
                                // the judge must be a model. With a user judge the row is hidden
                                // for all nine algorithms.
                                check(l.judgeModel, llm && shownFor(u"judgeModel"_s, mode),
                                      "judgeModel");
                                check(l.modePill, shownFor(u"modePill"_s, mode), "modePill");
                                check(l.judgeSystemPrompt,
                                      llm && shownFor(u"judgeSystemPrompt"_s, mode),
                                      "judgeSystemPrompt");
                                check(l.alphaSchedule, shownFor(u"alpha"_s, mode), "alpha");
                                ++checked;
                            }
                        }
                    }
                }
            }
        }
        // The factors follow the loops from the outside in: modes, types, families, schedules,
        // judge kinds and flags, 6912 in all. Adding a case to one of these enums makes this fail
        // until its factor is raised.
        QCOMPARE(checked, 9 * 3 * 2 * 2 * 2 * 32);
    }

    // The rows show that the algorithm appears by its title, "Online DPO" and not the raw
    // online_dpo, while the fine-tune type is put in capitals.
    void headerSubtitle_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<TrainType>("type");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("sft lora") << TrainMode::sft << TrainType::lora << u"SFT using LORA"_s;
        QTest::newRow("orpo dora") << TrainMode::orpo << TrainType::dora << u"ORPO using DORA"_s;
        QTest::newRow("online full")
                << TrainMode::onlineDPO << TrainType::full << u"Online DPO using FULL"_s;
        QTest::newRow("rlhf") << TrainMode::rlhfReinforce << TrainType::lora
                              << u"RLHF Reinforce using LORA"_s;
    }

    void headerSubtitle()
    {
        // QFETCH finds the column by the variable's name and needs the same type as addColumn gave
        // it; a mismatch stops the test at run time, not at compile time.
        QFETCH(TrainMode, mode);
        QFETCH(TrainType, type);
        QFETCH(QString, subtitle);
        TrainingConfig c;
        c.trainMode = mode;
        c.trainType = type;
        QCOMPARE(TrainingForm::headerSubtitle(c), subtitle);
    }

    void familyTexts()
    {
        QCOMPARE(TrainingForm::modelPlaceholder(ModelFamily::text), u"Model or Hugging Face repo"_s);
        QCOMPARE(TrainingForm::modelPlaceholder(ModelFamily::visionLanguage),
                 u"Trainable text model or HF repo"_s);
        QCOMPARE(TrainingForm::fuseTitle(ModelFamily::text), u"Fuse merged model after training"_s);
        QCOMPARE(TrainingForm::fuseTitle(ModelFamily::visionLanguage),
                 u"Export full VLM after training"_s);
    }

    // Only a count of exactly 1 takes the singular, so 0 reads "0 models". Each noun follows its
    // own count, and 1234 is written without a thousands separator.
    void cacheFooter_data()
    {
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<int>("models");
        QTest::addColumn<int>("datasets");
        QTest::addColumn<QString>("footer");
        QTest::newRow("one and one") << false << 1 << 1 << u"Local HF cache: 1 model · 1 dataset"_s;
        QTest::newRow("none") << false << 0 << 0 << u"Local HF cache: 0 models · 0 datasets"_s;
        QTest::newRow("two and one")
                << false << 2 << 1 << u"Local HF cache: 2 models · 1 dataset"_s;
        QTest::newRow("thousands")
                << false << 1234 << 11 << u"Local HF cache: 1234 models · 11 datasets"_s;
        // Counts of 3 and 4 are passed in, yet the expected text holds neither: scanning takes
        // precedence over the numbers.
        QTest::newRow("scanning hides the counts")
                << true << 3 << 4 << u"Scanning local HF cache\u2026"_s;
    }

    void cacheFooter()
    {
        QFETCH(bool, scanning);
        QFETCH(int, models);
        QFETCH(int, datasets);
        QFETCH(QString, footer);
        QCOMPARE(TrainingForm::cacheFooter(scanning, models, datasets), footer);
    }

    // Picking an algorithm swaps a built-in dataset for the new algorithm's, never the user's.
    void selectModeSwapsOnlyBuiltInDatasets()
    {
        // Starts from the default dataset, which must give way to the algorithm's own on the first
        // pick.
        TrainingConfig c;
        TrainingForm::selectMode(c, TrainMode::dpo);
        QCOMPARE(c.trainMode, TrainMode::dpo);
        QCOMPARE(c.data, defaultDataset(TrainMode::dpo));
        TrainingForm::selectMode(c, TrainMode::sft);
        QCOMPARE(c.data, defaultDataset(TrainMode::sft));

        // The folder "data/" is treated as built in and gets replaced, whereas "data" without the
        // slash is in the list of the user's own values below. The trailing slash alone decides
        // between them.
        c.data = u"data/"_s;
        TrainingForm::selectMode(c, TrainMode::grpo);
        QCOMPARE(c.data, defaultDataset(TrainMode::grpo));

        for (const QString &own : {u"~/datasets/mine"_s, u"someone/their-set"_s, u"data"_s}) {
            c.data = own;
            // Two picks in a row, ppo and then cpo, make each call a real change of mode. Picking
            // the current mode would return the dataset untouched and prove nothing about keeping
            // it.
            TrainingForm::selectMode(c, TrainMode::ppo);
            QCOMPARE(c.data, own);
            TrainingForm::selectMode(c, TrainMode::cpo);
            QCOMPARE(c.data, own);
        }

        // Picking the mode already chosen is no change at all.
        c.trainMode = TrainMode::orpo;
        // The mode was assigned directly, so the next call finds it already chosen. "data/" would
        // be swapped on a real change, as the grpo step above shows, so its survival proves that
        // the call did nothing.
        c.data = u"data/"_s;
        TrainingForm::selectMode(c, TrainMode::orpo);
        QCOMPARE(c.data, u"data/"_s);
    }

    void runFolderNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The automatic name joins the model's name, the fine-tune type, the algorithm and the
        // time; 14:05:09 becomes 140509, with leading zeros kept.
        const QString automatic = u"Qwen3-0.6B-lora-sft-2025-03-07-140509"_s;
        QTest::newRow("empty: automatic") << QString() << automatic;
        QTest::newRow("blank: automatic") << u"   "_s << automatic;
        QTest::newRow("newlines: automatic") << u"\n\t "_s << automatic;
        // A typed name gets no time stamp. The outer spaces go, the inner space becomes a hyphen,
        // and the "!" leaves no hyphen at the end.
        QTest::newRow("sanitised, no stamp") << u"  My run!  "_s << u"My-run"_s;
        QTest::newRow("slashes") << u"a/b"_s << u"a-b"_s;
        // Text with no usable character is still a typed name, because it is not blank. It falls
        // back to "run" and not to the automatic name.
        QTest::newRow("only symbols") << u"!!!"_s << u"run"_s;
    }

    void runFolderNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        TrainingConfig c;
        c.runFolderName = typed;
        // The clock is passed in as an argument, so the expected stamp can be a fixed string.
        const QDateTime now(QDate(2025, 3, 7), QTime(14, 5, 9));
        QCOMPARE(TrainingForm::runFolderDisplayName(c, now), shown);
    }

    void plannedPath()
    {
        QCOMPARE(TrainingForm::plannedRunFolderPath(u"/home/me/.tessarine/runs"_s, u"x-1"_s),
                 u"/home/me/.tessarine/runs/x-1"_s);
        // A root that already ends in a slash must not yield a double one.
        QCOMPARE(TrainingForm::plannedRunFolderPath(u"/home/me/runs/"_s, u"x"_s),
                 u"/home/me/runs/x"_s);
        // The file system root is the edge case for slash handling: stripping its slash and adding
        // none would give "x", and adding one without stripping would give "//x".
        QCOMPARE(TrainingForm::plannedRunFolderPath(u"/"_s, u"x"_s), u"/x"_s);
        // The first argument is the planned folder and the second the last run's. The last run's
        // folder wins as soon as there is one; an empty second argument leaves the planned path.
        QCOMPARE(TrainingForm::runFolderPillPath(u"/r/next"_s, QString()), u"/r/next"_s);
        QCOMPARE(TrainingForm::runFolderPillPath(u"/r/next"_s, u"/r/last"_s), u"/r/last"_s);
    }

    // Choosing a user judge always writes "human". Choosing an LLM judge replaces only a value
    // that cannot name a model, meaning a blank one or the word "human", and leaves the rest
    // alone.
    void judgeKindKeepsTheJudgeConsistent_data()
    {
        QTest::addColumn<JudgeKind>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString fallback = u"Qwen/Qwen3-0.6B"_s;
        QTest::newRow("user overwrites a model") << JudgeKind::user << u"org/judge"_s << u"human"_s;
        QTest::newRow("user overwrites blank") << JudgeKind::user << QString() << u"human"_s;
        QTest::newRow("llm replaces human") << JudgeKind::llm << u"human"_s << fallback;
        QTest::newRow("llm replaces HUMAN") << JudgeKind::llm << u"HUMAN"_s << fallback;
        // The comparison with "human" ignores case and surrounding white space, newlines included.
        QTest::newRow("llm replaces padded Human") << JudgeKind::llm << u"  Human \n"_s << fallback;
        QTest::newRow("llm replaces blank") << JudgeKind::llm << u"   "_s << fallback;
        QTest::newRow("llm replaces empty") << JudgeKind::llm << QString() << fallback;
        // Trimming serves the comparison only: a model id that is kept keeps its padding too.
        QTest::newRow("llm keeps a model")
                << JudgeKind::llm << u" org/judge "_s << u" org/judge "_s;
        // The whole word has to match, so an id that merely begins with "human" is left as it is.
        QTest::newRow("llm keeps humane") << JudgeKind::llm << u"humane"_s << u"humane"_s;
    }

    void judgeKindKeepsTheJudgeConsistent()
    {
        QFETCH(JudgeKind, kind);
        QFETCH(QString, before);
        QFETCH(QString, after);
        TrainingConfig c;
        c.judge = before;
        TrainingForm::applyJudgeKind(c, kind);
        QCOMPARE(c.judge, after);
    }

    void judgePill()
    {
        TrainingConfig c;
        QCOMPARE(TrainingForm::judgeDisplayName(c), u"Qwen/Qwen3-0.6B"_s);
        // The pill shows the id trimmed while the config still holds it as typed.
        c.judge = u"  org/judge  "_s;
        QCOMPARE(TrainingForm::judgeDisplayName(c), u"org/judge"_s);
        c.judge = u" \n"_s;
        QCOMPARE(TrainingForm::judgeDisplayName(c), u"Default"_s);
        // The kind is looked at before the text: the judge is still blank here, which read as
        // "Default" a line earlier.
        c.judgeKind = JudgeKind::user;
        QCOMPARE(TrainingForm::judgeDisplayName(c), u"User / human"_s);
        // A model id typed for an LLM judge is lost on the way to User and back.
        c.judgeKind = JudgeKind::llm;
        c.judge = u"org/judge"_s;
        TrainingForm::applyJudgeKind(c, JudgeKind::user);
        TrainingForm::applyJudgeKind(c, JudgeKind::llm);
        // The value goes from "org/judge" to "human" to the fallback id. Nothing remembers the
        // first id, because the switch to User overwrites the only field that held it.
        QCOMPARE(c.judge, u"Qwen/Qwen3-0.6B"_s);
    }

    void textChoices()
    {
        using TrainingForm::choiceIndex;
        // The index is the position in the list, which the form's menus use as well. Matching is
        // exact, so "IPO" gives -1 just as an unknown value does.
        QCOMPARE(choiceIndex(TrainingForm::preferenceLossChoices(), u"ipo"_s), 2);
        QCOMPARE(choiceIndex(TrainingForm::preferenceLossChoices(), u"IPO"_s), -1);
        QCOMPARE(choiceIndex(TrainingForm::preferenceLossChoices(), u"kto"_s), -1);
        QCOMPARE(choiceIndex(TrainingForm::grpoLossChoices(), u"dr_grpo"_s), 2);
        QCOMPARE(TrainingForm::grpoLossChoices().at(2).title, u"DR GRPO"_s);
        // The empty level is a listed choice with a title of its own, so it gives 0 and not the -1
        // of an unmatched value.
        QCOMPARE(choiceIndex(TrainingForm::importanceChoices(), QString()), 0);
        QCOMPARE(TrainingForm::importanceChoices().at(0).title, u"Default"_s);
        QCOMPARE(choiceIndex(TrainingForm::importanceChoices(), u"sequence"_s), 2);
    }

    void console_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("manual"); // -1 none, 0 expanded, 1 collapsed
        QTest::addColumn<bool>("collapsed");
        QTest::addColumn<int>("consoleMin");
        QTest::addColumn<int>("consoleMax");
        QTest::addColumn<int>("settingsMax");
        // An expanded console may take up to 40 percent of the width and the settings 60 percent:
        // 900 gives 360 and 540. The automatic fold starts one pixel lower, at 899.
        QTest::newRow("900 is wide") << 900 << -1 << false << 260 << 360 << 540;
        // Collapsed, the minimum and maximum are both 56, which fixes the rail's width, and -1
        // means that the settings have no upper limit.
        QTest::newRow("899 collapses") << 899 << -1 << true << 56 << 56 << -1;
        QTest::newRow("1400") << 1400 << -1 << false << 260 << 560 << 840;
        // The user's choice outranks the width rule: hidden stays hidden on a wide screen, and
        // shown stays shown at 700 and 400.
        QTest::newRow("hidden at 1400") << 1400 << 1 << true << 56 << 56 << -1;
        QTest::newRow("hidden at 500") << 500 << 1 << true << 56 << 56 << -1;
        QTest::newRow("shown at 700 keeps 260") << 700 << 0 << false << 260 << 280 << 420;
        // Here both shares fall below their minimums: 40 percent of 400 is 160, raised to 260, and
        // 60 percent is 240, raised to 360.
        QTest::newRow("shown at 400 keeps 260") << 400 << 0 << false << 260 << 260 << 360;
    }

    void console()
    {
        QFETCH(int, width);
        QFETCH(int, manual);
        QFETCH(bool, collapsed);
        QFETCH(int, consoleMin);
        QFETCH(int, consoleMax);
        QFETCH(int, settingsMax);
        // Turns the table's number into three states: -1 becomes no choice, 0 an explicit
        // "expanded" and 1 an explicit "collapsed". An empty optional differs from one holding
        // false, since only the empty one lets the width decide.
        const std::optional<bool> choice = manual < 0 ? std::nullopt
                                                      : std::optional<bool>(manual == 1);
        const TrainingForm::ConsoleWidths w = TrainingForm::consoleWidths(choice, width);
        QCOMPARE(w.collapsed, collapsed);
        // The fold can be asked for in two ways, and both must give the same answer for the same
        // input.
        QCOMPARE(TrainingForm::effectiveCollapsed(choice, width), collapsed);
        QCOMPARE(w.consoleMinimum, consoleMin);
        QCOMPARE(w.consoleMaximum, consoleMax);
        // The settings keep this minimum in all rows, with the console folded or not.
        QCOMPARE(w.settingsMinimum, 360);
        QCOMPARE(w.settingsMaximum, settingsMax);
    }

    // Reset to Defaults, pressed and taken back, as the form is edited between the presses.
    void defaultsReset_data()
    {
        // Each row is a script of form edits and button presses, replayed in order by the test.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("resuming");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shows"); // "defaults", "typed" or "retyped"
        const QString reset = u"Reset to Defaults"_s;
        const QString undo = u"Undo Reset"_s;
        QTest::newRow("nothing typed") << QStringList() << false << reset << false << u"defaults"_s;
        // The checkpoint and adapter folder that a resume fills in do not count as the user's
        // edits, so there is nothing to reset.
        QTest::newRow("only a checkpoint of a resume")
                << QStringList{u"checkpoint"_s} << false << reset << false << u"defaults"_s;
        QTest::newRow("typed") << QStringList{u"type"_s} << false << reset << true << u"typed"_s;
        QTest::newRow("reset") << QStringList{u"type"_s, u"press"_s} << false << undo << true
                               << u"defaults"_s;
        QTest::newRow("reset taken back") << QStringList{u"type"_s, u"press"_s, u"press"_s} << false
                                          << reset << true << u"typed"_s;
        QTest::newRow("edited after a reset") << QStringList{u"type"_s, u"press"_s, u"retype"_s}
                                              << false << reset << true << u"retyped"_s;
        // The first press stores the typed settings, and the edit after it discards them. The
        // second press stores the retyped ones, so the third brings those back.
        QTest::newRow("a second reset takes back to the second edit")
                << QStringList{u"type"_s, u"press"_s, u"retype"_s, u"press"_s, u"press"_s} << false
                << reset << true << u"retyped"_s;
        // A resume on its way disables the button without changing its title or dropping the
        // stored settings, for the reset and for its undo alike.
        QTest::newRow("waits while a resume stands in")
                << QStringList{u"type"_s} << true << reset << false << u"typed"_s;
        QTest::newRow("its undo too")
                << QStringList{u"type"_s, u"press"_s} << true << undo << false << u"defaults"_s;
    }

    void defaultsReset()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, resuming);
        TrainingConfig typed;
        typed.iters = 250;
        typed.model = u"org/mine"_s;
        // Differs from the defaults in another field than the first edit does, so a mix-up between
        // the two sets of settings shows in the final comparison.
        TrainingConfig retyped;
        retyped.trainMode = TrainMode::dpo;
        TrainingForm::DefaultsReset reset;
        TrainingConfig shown;
        for (const QString &step : std::as_const(steps)) {
            if (step == u"type"_s) {
                shown = typed;
            } else if (step == u"retype"_s) {
                shown = retyped;
            } else if (step == u"checkpoint"_s) {
                shown.resumeAdapterFile = u"/runs/a/adapters/adapters.safetensors"_s;
                shown.adapterPath = u"/runs/a/adapters"_s;
            } else {
                // One call serves both directions. On a reset, press keeps the settings it is
                // given and returns nothing, so value_or supplies the defaults; on an undo it
                // returns the settings it kept.
                const std::optional<TrainingConfig> before = reset.press(shown);
                shown = before.value_or(TrainingConfig());
            }
            // Called after each step, as a form reports what it now shows. Seeing the defaults
            // right after a press must leave the undo in place, while seeing anything else means
            // the user has edited and ends it.
            reset.seen(shown);
        }
        const TrainingForm::DefaultsReset::Face face = reset.face(shown, resuming);
        // QTEST compares with the named column of the current row, so no variable has to be
        // fetched for it.
        QTEST(face.title, "title");
        QTEST(face.enabled, "enabled");
        // The help text must be there in the disabled states too.
        QVERIFY(!face.help.isEmpty());
        QFETCH(QString, shows);
        const TrainingConfig expected = shows == u"typed"_s     ? typed
                                        : shows == u"retyped"_s ? retyped
                                                                : TrainingConfig();
        // After the checkpoint step the config still carries the two resume paths, so it cannot
        // equal plain defaults although the button treats it as such.
        if (!steps.contains(u"checkpoint"_s))
            QCOMPARE(shown, expected);
    }
};

// Starts a core application without a GUI, enough for tests that make no widgets. The moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTrainingForm)
#include "tst_trainingform.moc"
