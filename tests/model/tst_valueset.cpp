/*
 * Pins the fixed value sets of the model layer: the raw text each case is stored under, its title,
 * its order, and the facts attached to it such as datasets, flags, summaries and default URLs.
 * Most tests compare hand-written tables with what the code returns, so a deliberate change to a
 * value has to be repeated here. The describe() helper turns a whole enum into a list of strings
 * for the table test, while the other tests call the per-case functions directly. The tests share
 * no state and can run in any order.
 */
#include "model/grporewardfunction.h"
#include "model/hfmodeluploadkind.h"
#include "model/hfuploadtarget.h"
#include "model/judgekind.h"
#include "model/learningrateschedulekind.h"
#include "model/modelfamily.h"
#include "model/optimizerkind.h"
#include "model/persistedrun.h"
#include "model/quantization.h"
#include "model/sidebarsection.h"
#include "model/syntheticbackend.h"
#include "model/syntheticdpogenerationtarget.h"
#include "model/synthetickind.h"
#include "model/trainmode.h"
#include "model/traintype.h"

#include <QSet>
#include <QTest>
#include <QUrl>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// "raw=title" per case in declaration order, and whether every raw value reads back to its case.
template<typename E>
QStringList describe()
{
    // Works for any enum that has allCases, rawValue and fromRawValue. A set with titles gives
    // rows like "sft=SFT", one without gives the bare raw value, like "training".
    QStringList rows;
    for (const E value : allCases<E>()) {
        QString row = rawValue(value);
        // Decided at compile time, so title() is not instantiated for a set that has none, and
        // such a set still builds.
        if constexpr (ValueSet<E>::hasTitles)
            row += u'=' + title(value);
        // The lookup returns an optional, and an empty one compares unequal to any case, so a
        // failed lookup and a lookup that finds a different case are both caught. Two cases
        // sharing a raw value would show up here too, since that text can read back to only one of
        // them. The added words make the row differ from its expected text, which turns the
        // problem into an ordinary table mismatch.
        if (fromRawValue<E>(rawValue(value)) != value)
            row += u" (does not read back)"_s;
        rows.append(row);
    }
    return rows;
}

} // namespace

class TestValueSet : public QObject
{
    Q_OBJECT

private slots:
    // The raw values are file formats and keychain account names; the titles are what users
    // read. Both are pinned here as tables, in the order pickers show them.
    void tables_data()
    {
        // The actual column is filled by calling describe() while the rows are being built, so
        // tables() only has to compare two lists.
        QTest::addColumn<QStringList>("actual");
        QTest::addColumn<QStringList>("expected");

        // Raw value and title are independent: online_dpo is shown as "Online DPO" and
        // rlhf_reinforce as "RLHF Reinforce". Adding, removing or moving a case changes the list
        // and fails the row.
        QTest::newRow("TrainMode")
                << describe<TrainMode>()
                << QStringList{u"sft=SFT"_s,   u"dpo=DPO"_s,
                               u"cpo=CPO"_s,   u"orpo=ORPO"_s,
                               u"grpo=GRPO"_s, u"online_dpo=Online DPO"_s,
                               u"xpo=XPO"_s,   u"rlhf_reinforce=RLHF Reinforce"_s,
                               u"ppo=PPO"_s};
        QTest::newRow("JudgeKind")
                << describe<JudgeKind>() << QStringList{u"llm=LLM"_s, u"user=User"_s};
        QTest::newRow("TrainType") << describe<TrainType>()
                                   << QStringList{u"lora=LORA"_s, u"dora=DORA"_s, u"full=FULL"_s};
        QTest::newRow("ModelFamily")
                << describe<ModelFamily>()
                << QStringList{u"text=Text LLM"_s, u"vision_language=Vision-Language"_s};
        // The raw values spell the number out while the titles use digits, so fourBit is stored
        // where "4-bit" is shown.
        QTest::newRow("Quantization")
                << describe<Quantization>()
                << QStringList{u"none=None"_s, u"fourBit=4-bit"_s, u"sixBit=6-bit"_s,
                               u"eightBit=8-bit"_s, u"mxfp4=MXFP4"_s};
        QTest::newRow("OptimizerKind")
                << describe<OptimizerKind>() << QStringList{u"sgd=SGD"_s,
                                                            u"rmsprop=RMSprop"_s,
                                                            u"adagrad=Adagrad"_s,
                                                            u"adadelta=AdaDelta"_s,
                                                            u"adam=Adam"_s,
                                                            u"adamw=AdamW"_s,
                                                            u"adamax=Adamax"_s,
                                                            u"lion=Lion"_s,
                                                            u"adafactor=Adafactor"_s,
                                                            u"muon=Muon"_s};
        QTest::newRow("LearningRateScheduleKind")
                << describe<LearningRateScheduleKind>()
                << QStringList{u"constant=Constant"_s, u"cosine_decay=Cosine Decay"_s};
        QTest::newRow("SidebarSection")
                << describe<SidebarSection>() << QStringList{u"train=Train"_s,
                                                             u"metrics=Live Metrics"_s,
                                                             u"synthetic=Synthetic Data"_s,
                                                             u"upload=Upload to HF"_s,
                                                             u"guide=Algorithm Guide"_s,
                                                             u"runs=Runs"_s,
                                                             u"about=About"_s};
        QTest::newRow("SyntheticKind")
                << describe<SyntheticKind>() << QStringList{u"sft=SFT"_s, u"dpo=DPO"_s};
        QTest::newRow("SyntheticDPOGenerationTarget")
                << describe<SyntheticDPOGenerationTarget>()
                << QStringList{u"both=Chosen + rejected"_s, u"chosen=Chosen only"_s,
                               u"rejected=Rejected only"_s};
        QTest::newRow("SyntheticBackend")
                << describe<SyntheticBackend>()
                << QStringList{u"mlx=MLX local"_s,         u"openai=OpenAI"_s,
                               u"openrouter=OpenRouter"_s, u"ollama=Ollama"_s,
                               u"lmstudio=LM Studio"_s,    u"omlx=oMLX"_s,
                               u"custom=Custom"_s};
        QTest::newRow("HFModelUploadKind")
                << describe<HFModelUploadKind>()
                << QStringList{u"adaptersOnly=Adapters Only"_s, u"mergedWeights=Merged Weights"_s};
        QTest::newRow("HFUploadTarget")
                << describe<HFUploadTarget>()
                << QStringList{u"model=Model"_s, u"dataset=Synthetic Dataset"_s,
                               u"all=Model + Dataset"_s};
        // This set and the next have no titles, so their rows hold raw values alone.
        QTest::newRow("PersistedRun::Kind")
                << describe<PersistedRun::Kind>()
                << QStringList{u"training"_s, u"synthetic"_s, u"hfUpload"_s};
        QTest::newRow("RunOutcome::State")
                << describe<RunOutcome::State>()
                << QStringList{u"running"_s, u"finished"_s, u"stopped"_s, u"failed"_s};
    }

    void tables()
    {
        QFETCH(QStringList, actual);
        QFETCH(QStringList, expected);
        // List equality covers length and position as well as text, which is what pins the
        // declaration order.
        QCOMPARE(actual, expected);
    }

    // Lookups are exact: no case folding, no trimming, titles and case names are not raw values.
    void rawValueLookupIsExact()
    {
        // onlineDPO is the name of the case in code; its raw value is online_dpo, so the name
        // finds nothing.
        QCOMPARE(fromRawValue<TrainMode>(u"onlineDPO"), std::nullopt);
        QCOMPARE(fromRawValue<TrainMode>(u"SFT"), std::nullopt);
        QCOMPARE(fromRawValue<TrainMode>(u" sft"), std::nullopt);
        QCOMPARE(fromRawValue<TrainMode>(u""), std::nullopt);
        // Close to the title "4-bit" and to the raw value fourBit, but equal to neither.
        QCOMPARE(fromRawValue<Quantization>(u"4bit"), std::nullopt);
        QCOMPARE(fromRawValue<Quantization>(u"fourBit"), Quantization::fourBit);
        // Here the raw value and the case name differ, cosine_decay against cosineDecay, so a hit
        // shows that the lookup goes by raw value.
        QCOMPARE(fromRawValue<LearningRateScheduleKind>(u"cosine_decay"),
                 LearningRateScheduleKind::cosineDecay);
        QCOMPARE(fromRawValue<LearningRateScheduleKind>(u"constant"),
                 LearningRateScheduleKind::constant);
        QCOMPARE(fromRawValue<SyntheticBackend>(u"OpenAI"), std::nullopt);
        QCOMPARE(fromRawValue<SyntheticBackend>(u"openai"), SyntheticBackend::openai);
        // For this set the raw value is camel case, so the snake case form used by other sets is
        // refused below, as is a change of capitals.
        QCOMPARE(fromRawValue<PersistedRun::Kind>(u"hfUpload"), PersistedRun::Kind::hfUpload);
        QCOMPARE(fromRawValue<PersistedRun::Kind>(u"HFUpload"), std::nullopt);
        QCOMPARE(fromRawValue<PersistedRun::Kind>(u"hf_upload"), std::nullopt);
    }

    void trainModeMembers_data()
    {
        // The values in each row follow the order of these columns. The three flags in the middle
        // are all bool, so swapping two of them still compiles and only shows up as a failed or
        // wrongly passing check.
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("reference");
        QTest::addColumn<bool>("judge");
        QTest::addColumn<bool>("qat");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("summary");

        // Shared by six of the nine modes; sft, orpo and grpo have datasets of their own.
        const QString humanLike = u"mlx-community/Human-Like-DPO"_s;
        QTest::newRow("sft") << TrainMode::sft << u"Supervised"_s << false << false << true
                             << u"mlx-community/ORVELLE-v2-Instruct-5K"_s
                             << u"Learns from prompt/completion or chat examples. Best first step "
                                "for style, domain, and instruction following."_s;
        QTest::newRow("dpo") << TrainMode::dpo << u"Preference"_s << true << false << true
                             << humanLike
                             << u"Optimizes chosen responses over rejected responses using a "
                                "frozen reference model."_s;
        // The flags do not follow from the family: dpo, cpo and orpo are all "Preference", yet
        // only dpo needs a reference model and only cpo lacks QAT support.
        QTest::newRow("cpo") << TrainMode::cpo << u"Preference"_s << false << false << false
                             << humanLike
                             << u"Preference optimization without a separate reference model "
                                "path in the main loop."_s;
        QTest::newRow("orpo") << TrainMode::orpo << u"Preference"_s << false << false << true
                              << u"mlx-community/Orvellified-Qwen3-dpo-v1-flat"_s
                              << u"Combines supervised learning and preference odds into one "
                                 "efficient preference objective."_s;
        // The one "RL / Online" mode that needs no judge, as its completions are scored by reward
        // functions. It still needs a reference model.
        QTest::newRow("grpo") << TrainMode::grpo << u"RL / Online"_s << true << false << false
                              << u"mlx-community/Dolci-Think-RL-7B-2k"_s
                              << u"Generates groups of completions and improves behavior with "
                                 "reward functions."_s;
        QTest::newRow("onlineDPO")
                << TrainMode::onlineDPO << u"RL / Online"_s << true << true << false << humanLike
                << u"Samples completions during training and uses a judge to "
                   "create online preferences."_s;
        QTest::newRow("xpo") << TrainMode::xpo << u"RL / Online"_s << true << true << false
                             << humanLike
                             << u"Online preference optimization variant with an alpha control "
                                "for update strength."_s;
        QTest::newRow("rlhfReinforce")
                << TrainMode::rlhfReinforce << u"RL / Online"_s << true << true << false
                << humanLike << u"Policy-gradient style RLHF loop using judge rewards."_s;
        QTest::newRow("ppo") << TrainMode::ppo << u"RL / Online"_s << true << true << false
                             << humanLike
                             << u"Classic clipped policy optimization with reference and judge "
                                "feedback."_s;
    }

    void trainModeMembers()
    {
        // QFETCH declares a local variable named after the column. Those called family and summary
        // hide the functions of the same name, which is why the calls below are qualified with
        // tessarine::.
        QFETCH(TrainMode, mode);
        QFETCH(QString, family);
        QFETCH(bool, reference);
        QFETCH(bool, judge);
        QFETCH(bool, qat);
        QFETCH(QString, dataset);
        QFETCH(QString, summary);
        QCOMPARE(tessarine::family(mode), family);
        QCOMPARE(needsReference(mode), reference);
        QCOMPARE(needsJudge(mode), judge);
        QCOMPARE(supportsQAT(mode), qat);
        QCOMPARE(defaultDataset(mode), dataset);
        // The hint must be built from the same dataset as the default, so it has no column of its
        // own.
        QCOMPARE(datasetHint(mode), u"Default: "_s + dataset);
        QCOMPARE(tessarine::summary(mode), summary);
    }

    // Every algorithm has its whole row (traits() does not build without one a mode): its texts,
    // and no setting that sits where the mode never shows it: a row of the online preference
    // section without the judge that section is for, or a row of a stored run's "Preference / RL"
    // group for a mode whose run lists the "GRPO" group or none.
    void everyModeHasACompleteRow()
    {
        using enum TrainModeSetting;
        // The spelling must match the family texts exactly, since membership is tested by string
        // equality.
        const QStringList families{u"Supervised"_s, u"Preference"_s, u"RL / Online"_s};
        // Settings are bit flags. This mask gathers those that belong to the online preference
        // section, and testAnyFlags() is true as soon as a mode has one of them.
        const TrainModeSettings onlineRows = onlineTemperature | onlineEpsilon | judgeSystemPrompt
                                             | alphaSchedule | modePill;
        const TrainModeSettings preferenceGroupRows = listsLossType | listsDelta
                                                      | listsRewardScaling;
        // Walks the enum itself rather than a written list, so a newly added mode is checked
        // without touching this test.
        for (const TrainMode mode : allCases<TrainMode>()) {
            const TrainModeTraits row = traits(mode);
            // Passed as the failure message, so a failing check says which mode broke the rule.
            // The first failure leaves the function, and later modes are then not looked at.
            const QByteArray name = rawValue(mode).toUtf8();
            QVERIFY2(families.contains(QString::fromUtf8(row.family)), name);
            QVERIFY2(QString::fromUtf8(row.summary).endsWith(u'.'), name);
            QVERIFY2(row.defaultDataset.startsWith(u"mlx-community/"), name);
            // The rule runs one way: a mode with any of these rows must have the judge, but a mode
            // with the judge need not have any of them.
            if (row.settings.testAnyFlags(onlineRows))
                QVERIFY2(row.uses(judge), name);
            // A mode listing any of these rows needs the preference section or the judge, either
            // one being enough, and must not have the GRPO section. A mode with none of the rows
            // passes untested.
            if (row.settings.testAnyFlags(preferenceGroupRows)) {
                QVERIFY2(row.settings.testAnyFlags(preferenceSection | judge), name);
                QVERIFY2(!row.uses(grpoSection), name);
            }
        }
    }

    void otherMembers()
    {
        // Collected in declaration order, so the position in the expected list ties a symbol to
        // its section: the first, cpu, belongs to train and the last, info.circle, to about.
        QStringList symbols;
        for (const SidebarSection section : allCases<SidebarSection>())
            symbols.append(symbol(section));
        // The extra parentheses are needed because the preprocessor does not treat braces as
        // grouping; without them the commas in the list would split it into several macro
        // arguments.
        QCOMPARE(symbols, (QStringList{u"cpu"_s, u"chart.line.uptrend.xyaxis"_s, u"sparkles"_s,
                                       u"arrow.up.circle"_s, u"book"_s, u"chart.xyaxis.line"_s,
                                       u"info.circle"_s}));

        // Both kinds start from the same prompts dataset, so one value serves for the whole loop.
        for (const SyntheticKind kind : allCases<SyntheticKind>())
            QCOMPARE(defaultDataset(kind), u"mlx-community/ultrafeedback-prompts-flat-rlhf"_s);

        QStringList targetSummaries;
        for (const auto target : allCases<SyntheticDPOGenerationTarget>())
            targetSummaries.append(summary(target));
        // Matched by position with the order both, chosen, rejected.
        QCOMPARE(targetSummaries,
                 (QStringList{u"Generate a full DPO triple: teacher response as chosen, base "
                              "response as rejected."_s,
                              u"Generate or regenerate only chosen and keep rejected from the "
                              "source dataset."_s,
                              u"Generate or regenerate only rejected and keep chosen from the "
                              "source dataset."_s}));
    }

    void defaultBaseURLs_data()
    {
        // An empty scheme marks a backend with no default address. A port of -1 is what
        // QUrl::port() returns when the URL names none, so the https rows also check that no
        // explicit port is written.
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("path");

        QTest::newRow("mlx") << SyntheticBackend::mlx << QString() << -1 << QString();
        QTest::newRow("openai") << SyntheticBackend::openai << u"https"_s << -1 << u"/v1"_s;
        QTest::newRow("openrouter")
                << SyntheticBackend::openrouter << u"https"_s << -1 << u"/api/v1"_s;
        // The local servers differ by port only, and all three serve their API under /v1.
        QTest::newRow("ollama") << SyntheticBackend::ollama << u"http"_s << 11434 << u"/v1"_s;
        QTest::newRow("lmstudio") << SyntheticBackend::lmstudio << u"http"_s << 1234 << u"/v1"_s;
        QTest::newRow("omlx") << SyntheticBackend::omlx << u"http"_s << 8060 << u"/v1"_s;
        QTest::newRow("custom") << SyntheticBackend::custom << QString() << -1 << QString();
    }

    void defaultBaseURLs()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(QString, scheme);
        QFETCH(int, port);
        QFETCH(QString, path);
        const QString text = defaultBaseURL(backend);
        // For mlx and custom the whole expectation is that the text is empty. Returning here keeps
        // the URL checks below from running on it.
        if (scheme.isEmpty()) {
            QVERIFY(text.isEmpty());
            return;
        }
        // Strict mode reports malformed text as invalid, where the default tolerant mode would try
        // to repair it and could hide a typing error.
        const QUrl url(text, QUrl::StrictMode);
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), scheme);
        QCOMPARE(url.port(), port);
        QCOMPARE(url.path(), path);
        // The table has no host column, so a host is only required to be present; its name is
        // checked below for http alone.
        QVERIFY(!url.host().isEmpty());
        QVERIFY(!text.endsWith(u'/'));
        // Plain http is accepted for localhost only; a remote default has to use https.
        if (scheme == u"http")
            QCOMPARE(url.host(), u"localhost"_s);
    }

    void grpoRewardFunctionDefaults()
    {
        // The const reference works whether defaults() returns a stored list or a temporary, whose
        // life it would extend to the end of the function.
        const QList<GRPORewardFunction> &defaults = GRPORewardFunction::defaults();
        const QList<GRPORewardFunction> expected{
                {u"r1_accuracy_reward_func"_s, u"Accuracy"_s,
                 u"2.0 when the extracted <answer> exactly matches the dataset answer."_s},
                {u"r1_int_reward_func"_s, u"Integer Answer"_s,
                 u"0.5 when the extracted <answer> is a digit-only integer."_s},
                {u"r1_strict_format_reward_func"_s, u"Strict Format"_s,
                 u"0.5 for strict <think> ... </think> <answer> ... </answer> output."_s},
                {u"r1_soft_format_reward_func"_s, u"Soft Format"_s,
                 u"0.5 when think and answer XML tags appear in the right order with content."_s},
                {u"r1_count_xml"_s, u"XML Count"_s,
                 u"Small score for exactly one set of think/answer tags, with trailing text "
                 "penalty."_s},
        };
        // Must come before the loop: a size mismatch ends the test here, so at(i) cannot read past
        // the end of a shorter list.
        QCOMPARE(defaults.size(), expected.size());
        // Comparing field by field lets a failure point at the name, title or summary that
        // differs, where comparing whole lists would not. The order of the functions is pinned as
        // well.
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(defaults.at(i).name, expected.at(i).name);
            QCOMPARE(defaults.at(i).title, expected.at(i).title);
            QCOMPARE(defaults.at(i).summary, expected.at(i).summary);
        }
        // A second call must give an equal list, and this also exercises the equality operator of
        // the element type.
        QCOMPARE(GRPORewardFunction::defaults(), defaults);
    }

    void hashable()
    {
        // Building the set needs both a hash and equality for the enum. A set drops duplicates, so
        // the size of 7 holds only if the seven backends stay distinct.
        QSet<SyntheticBackend> backends;
        for (const SyntheticBackend backend : allCases<SyntheticBackend>())
            backends.insert(backend);
        QCOMPARE(backends.size(), 7);
    }
};

// Provides a main() without a GUI application, which is enough as these tests use no widgets or
// windows. The moc output is included below because the Q_OBJECT class is defined in this source
// file rather than in a header.
QTEST_GUILESS_MAIN(TestValueSet)
#include "tst_valueset.moc"
