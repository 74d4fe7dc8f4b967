/*
 * Checks how a TrainingConfig becomes JSON and comes back, in two forms: the run_spec.json handed
 * to the trainer, which drops or changes some settings, and the one-line form data, which keeps
 * what the user typed. The run spec has a lenient reader that passes over unusable values and a
 * strict one that refuses them with a message. Most tables carry functions that change a default
 * config: one builds the input, another the expected result, and the test compares whole configs.
 * A field changed by accident therefore fails the row too. The table of mutations shared with the
 * other config test supplies one change per field.
 */
#include "model/trainingconfig.h"

#include "testfiles.h"
#include "trainingconfigmutations.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;
using testing::ConfigMutation;

// Lets a mutation be stored as a table column and taken out again with QFETCH.
Q_DECLARE_METATYPE(ConfigMutation)

namespace {

// Writes the run spec and parses it again, so that tests can look at single members whatever their
// layout. Without an adapterPath argument the config's own path is written.
QJsonObject writtenObject(const TrainingConfig &config,
                          const std::optional<QString> &adapterPath = std::nullopt)
{
    const auto bytes = config.runSpecData(adapterPath);
    // QVERIFY returns without a value on failure and so cannot be used in a function that returns
    // an object; qFatal ends the whole test program instead.
    if (!bytes)
        qFatal("runSpecData failed: %s", qPrintable(bytes.error().message()));
    return QJsonDocument::fromJson(bytes.value()).object();
}

// Reads with the lenient reader. Bad JSON ends the program, so tests that expect an error call
// fromJsonData() themselves.
TrainingConfig readBack(const QByteArray &json)
{
    const auto config = TrainingConfig::fromJsonData(json);
    if (!config)
        qFatal("fromJsonData failed: %s", qPrintable(config.error().message()));
    return config.value();
}

// Every field changed, the judge written (ppo) and the schedule on: every member a file can hold.
TrainingConfig fullConfig()
{
    TrainingConfig config;
    // The mutations pile up on one config, so a later one must not undo an earlier one.
    for (const auto &mutation : testing::trainingConfigMutations())
        mutation.mutate(config);
    // Both are set after the loop because they overwrite whatever the mutations left there; set
    // before it, the judge or lr_schedule could drop out of the file.
    config.trainMode = TrainMode::ppo;
    config.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
    return config;
}

} // namespace

// The tests pair up by name: a slot ending in _data fills the rows for the slot without the
// ending.
class TestTrainingConfigSpec : public QObject
{
    Q_OBJECT

private slots:
    // Whole files, byte for byte: key order, layout, numbers.
    void goldenFiles_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("members");
        // 53 members always, plus "alpha", whose default is not empty.
        QTest::newRow("default") << false << u"run_spec.default.json"_s << 54;
        // The full config adds 23 members to the 54 of the default one: optional texts, the judge
        // and lr_schedule, which are left out when empty or not in use.
        QTest::newRow("every member") << true << u"run_spec.full.json"_s << 77;
    }

    void goldenFiles()
    {
        QFETCH(bool, full);
        QFETCH(QString, file);
        QFETCH(int, members);
        const TrainingConfig config = full ? fullConfig() : TrainingConfig();
        // The macro must be a string literal for the paste with "/" to work; it names the folder
        // of the golden files.
        QFile golden(QStringLiteral(TESSARINE_TEST_DATA "/") + file);
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const auto bytes = config.runSpecData();
        QVERIFY(bytes);
        // The file is opened without text mode, so its line endings are compared as they are. A
        // change of layout fails here even if the JSON means the same.
        QCOMPARE(bytes.value(), golden.readAll());
        // Only top-level members are counted: lora_parameters and lr_schedule are one each,
        // whatever they hold.
        QCOMPARE(writtenObject(config).size(), members);
    }

    // The names of every member the trainer can find, pinned: a name misspelt alike in the writer
    // and the reader would still read back, so only this catches it.
    void everyMemberOfAFullFile()
    {
        const TrainingConfig config = fullConfig();
        const auto bytes = config.runSpecData();
        QVERIFY(bytes);

        // The key of every line, nested ones after their parent, in file order.
        QStringList keys;
        // Matches lines that begin with spaces and a quoted key. The raw string needs its own
        // delimiter because the pattern itself contains a parenthesis followed by a quote, which
        // would end a plain one.
        static const QRegularExpression keyLine(uR"re(^( +)"([a-z0-9_]+)": )re"_s,
                                                QRegularExpression::MultilineOption);
        // Plain numbers in the schedule's arguments have no key and so do not match; the
        // iters_fraction object among them does.
        for (auto it = keyLine.globalMatch(QString::fromUtf8(bytes.value())); it.hasNext();) {
            const auto match = it.next();
            // Four spaces mean a top-level key, which is kept as it is. Deeper keys get two spaces
            // in front, however deep they are: iters_fraction sits inside the arguments list but
            // is marked like name.
            keys.append(match.captured(1).size() > 4 ? u"  "_s + match.captured(2)
                                                     : match.captured(2));
        }
        // Sorted by key within each object, with nested keys right after their parent, so a new
        // member must go in at its sorted place. Both epochs and iters are present, since the one
        // that does not count is written as null.
        const QStringList expected{
                u"adapter_path"_s,
                u"alpha"_s,
                u"answer_feature"_s,
                u"batch_size"_s,
                u"beta"_s,
                u"chat_feature"_s,
                u"chosen_feature"_s,
                u"completion_feature"_s,
                u"data"_s,
                u"delta"_s,
                u"dpo_cpo_loss_type"_s,
                u"efficient_long_context"_s,
                u"epochs"_s,
                u"epsilon"_s,
                u"epsilon_high"_s,
                u"fuse"_s,
                u"fuse_dequantize"_s,
                u"fuse_remove_adapters"_s,
                u"grad_checkpoint"_s,
                u"gradient_accumulation_steps"_s,
                u"group_size"_s,
                u"grpo_loss_type"_s,
                u"importance_sampling_level"_s,
                u"iters"_s,
                u"judge"_s,
                u"judge_system"_s,
                u"learning_rate"_s,
                u"lm_studio_name"_s,
                u"load_in_4bits"_s,
                u"load_in_6bits"_s,
                u"load_in_8bits"_s,
                u"load_in_mxfp4"_s,
                u"lora_parameters"_s,
                u"  dropout"_s,
                u"  rank"_s,
                u"  scale"_s,
                u"lr_schedule"_s,
                u"  arguments"_s,
                u"  iters_fraction"_s,
                u"  name"_s,
                u"  warmup"_s,
                u"  warmup_init"_s,
                u"mask_prompt"_s,
                u"max_completion_length"_s,
                u"max_seq_length"_s,
                u"min_p"_s,
                u"model"_s,
                u"model_family"_s,
                u"num_layers"_s,
                u"optimizer"_s,
                u"preference_score_feature"_s,
                u"prompt_feature"_s,
                u"qat_bits"_s,
                u"qat_enable"_s,
                u"qat_group_size"_s,
                u"qat_interval"_s,
                u"qat_mode"_s,
                u"qat_start_step"_s,
                u"reference_model_path"_s,
                u"rejected_feature"_s,
                u"resume_adapter_file"_s,
                u"reward_functions"_s,
                u"reward_functions_file"_s,
                u"reward_scaling"_s,
                u"reward_weights"_s,
                u"save_every"_s,
                u"seed"_s,
                u"seq_step_size"_s,
                u"steps_per_eval"_s,
                u"steps_per_report"_s,
                u"system_feature"_s,
                u"temperature"_s,
                u"test"_s,
                u"test_batches"_s,
                u"text_feature"_s,
                u"top_k"_s,
                u"top_p"_s,
                u"train"_s,
                u"train_mode"_s,
                u"train_type"_s,
                u"type_feature"_s,
                u"val_batches"_s,
                u"vlm_dequantize"_s,
                u"vlm_model"_s,
                u"vlm_output_path"_s,
        };
        QCOMPARE(keys, expected);
        // The list above has 85 entries; the 8 indented ones belong to the two nested objects and
        // are not counted here.
        QCOMPARE(writtenObject(config).size(), 77);
    }

    // Each field changed on its own, written and read back: the reader restores every field that
    // the file carries, and only those.
    void roundTripOfEveryField_data()
    {
        // The carried column comes from the mutation table's writtenToSpec, so a field that starts
        // or stops being written must be changed there as well.
        QTest::addColumn<ConfigMutation>("mutate");
        QTest::addColumn<bool>("carried");
        for (const auto &mutation : testing::trainingConfigMutations())
            QTest::newRow(mutation.field) << mutation.mutate << mutation.writtenToSpec;
    }

    void roundTripOfEveryField()
    {
        QFETCH(ConfigMutation, mutate);
        QFETCH(bool, carried);
        TrainingConfig config;
        mutate(config);
        const auto bytes = config.runSpecData();
        QVERIFY(bytes);
        const TrainingConfig back = readBack(bytes.value());
        // Works both ways: a carried field must come back, and a field marked as not carried must
        // not, so a stale mark fails too.
        QCOMPARE(back == config, carried);
        // With the one changed field lost, the defaults must remain; anything else would mean that
        // the change leaked into another member.
        if (!carried)
            QCOMPARE(back, TrainingConfig());
        // Whatever the writer writes, the strict reader takes as the lenient one does.
        const auto strict = TrainingConfig::fromJsonDataStrictly(bytes.value());
        // The message is asked for only on failure, because a result holding a config has no error
        // to show.
        QVERIFY2(strict, qPrintable(strict ? QString() : strict.error().message()));
        QCOMPARE(strict.value(), back);
    }

    // What the file does not carry as it was: written, read back, and compared with what a
    // user of the run history would see.
    void lossyRoundTrips_data()
    {
        // Both columns start from a default config: mutate gives what is written, expected gives
        // what must be read back.
        QTest::addColumn<ConfigMutation>("mutate");
        QTest::addColumn<ConfigMutation>("expected"); // applied to the defaults

        // With epochs at -2 the file holds "epochs": null and "iters": 500. The null leaves epochs
        // at its default 0, while the 500 survives.
        QTest::newRow("negative epochs reads back 0") << ConfigMutation([](TrainingConfig &c) {
            c.epochs = -2;
            c.iters = 500;
        }) << ConfigMutation([](TrainingConfig &c) { c.iters = 500; });
        // With epochs at 3 the file holds "iters": null, so the 500 is gone and iters returns as
        // its default 1000.
        QTest::newRow("epochs keep the default iters") << ConfigMutation([](TrainingConfig &c) {
            c.epochs = 3;
            c.iters = 500;
        }) << ConfigMutation([](TrainingConfig &c) { c.epochs = 3; });
        // The writer clamps, not the reader: -5 warmup steps are written as 0 and the fraction 1.7
        // as 1.
        QTest::newRow("cosine decay comes back clamped") << ConfigMutation([](TrainingConfig &c) {
            c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
            c.lrWarmupSteps = -5;
            c.lrDecayFraction = 1.7;
        }) << ConfigMutation([](TrainingConfig &c) {
            c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
            c.lrWarmupSteps = 0;
            c.lrDecayFraction = 1.0;
        });
        // Without an lr_schedule in the file, the 7 steps and the final rate 0.5 have no member to
        // travel in.
        QTest::newRow("constant schedule forgets its settings")
                << ConfigMutation([](TrainingConfig &c) {
                       c.lrWarmupSteps = 7;
                       c.lrFinal = 0.5;
                   })
                << ConfigMutation([](TrainingConfig &) {});
        // The judge kind has no member of its own. The reader derives it from the text, where
        // human in any case means the user; the trimming happens on writing, the case is kept.
        QTest::newRow("human judge comes back trimmed, judged by the user")
                << ConfigMutation([](TrainingConfig &c) {
                       c.trainMode = TrainMode::xpo;
                       c.judge = u"  HUMAN \n"_s;
                   })
                << ConfigMutation([](TrainingConfig &c) {
                       c.trainMode = TrainMode::xpo;
                       c.judge = u"HUMAN"_s;
                       c.judgeKind = JudgeKind::user;
                   });
        // The mode is still sft here, so the judge is not written, and without it the reader has
        // nothing to derive the kind from.
        QTest::newRow("judge of a mode without one is lost")
                << ConfigMutation([](TrainingConfig &c) {
                       c.judge = u"human"_s;
                       c.judgeKind = JudgeKind::user;
                   })
                << ConfigMutation([](TrainingConfig &) {});
        // The cleared alpha is left out of the file and so returns as "0.00001", not as empty; the
        // blank judge likewise returns as the default model.
        QTest::newRow("optional texts trimmed, empty ones at their defaults")
                << ConfigMutation([](TrainingConfig &c) {
                       c.promptFeature = u" q "_s;
                       c.alpha.clear();
                       c.trainMode = TrainMode::ppo;
                       c.judge = u" \n"_s;
                   })
                << ConfigMutation([](TrainingConfig &c) {
                       c.promptFeature = u"q"_s;
                       c.trainMode = TrainMode::ppo;
                   });
    }

    void lossyRoundTrips()
    {
        QFETCH(ConfigMutation, mutate);
        QFETCH(ConfigMutation, expected);
        TrainingConfig config;
        mutate(config);
        TrainingConfig want;
        expected(want);
        // Whole configs are compared, so a row also proves that no field beyond the named ones
        // changed.
        QCOMPARE(readBack(config.runSpecData().value()), want);
    }

    void writerRules_data()
    {
        QTest::addColumn<ConfigMutation>("mutate");
        // Members not named in either column are not checked, so a row states just the rule it is
        // about.
        QTest::addColumn<QJsonObject>("expected"); // members that must hold these values
        QTest::addColumn<QStringList>("absent");   // members that must not be there

        // A missing key yields an undefined value, which differs from null, so comparing with this
        // also proves that the key is there.
        const QJsonValue null(QJsonValue::Null);
        // One of the two lengths holds a number and the other null, so the trainer is never given
        // both.
        QTest::newRow("iters counts when epochs is 0")
                << ConfigMutation([](TrainingConfig &) {})
                << QJsonObject{{u"iters"_s, 1000}, {u"epochs"_s, null}} << QStringList();
        // The default 1000 iterations must not appear beside the 3 epochs.
        QTest::newRow("epochs replaces iters")
                << ConfigMutation([](TrainingConfig &c) { c.epochs = 3; })
                << QJsonObject{{u"epochs"_s, 3}, {u"iters"_s, null}} << QStringList();
        QTest::newRow("negative epochs is like 0") << ConfigMutation([](TrainingConfig &c) {
            c.epochs = -2;
            c.iters = 500;
        }) << QJsonObject{{u"iters"_s, 500}, {u"epochs"_s, null}}
                                                   << QStringList();
        // The flags are written even when false: the reader takes "no quantization" only from four
        // false flags, and a missing one would bring back the default of four bits.
        QTest::newRow("no quantization: four false flags")
                << ConfigMutation([](TrainingConfig &c) { c.quantization = Quantization::none; })
                << QJsonObject{{u"load_in_4bits"_s, false},
                               {u"load_in_6bits"_s, false},
                               {u"load_in_8bits"_s, false},
                               {u"load_in_mxfp4"_s, false}}
                << QStringList();
        QTest::newRow("mxfp4 alone true")
                << ConfigMutation([](TrainingConfig &c) { c.quantization = Quantization::mxfp4; })
                << QJsonObject{{u"load_in_4bits"_s, false},
                               {u"load_in_6bits"_s, false},
                               {u"load_in_8bits"_s, false},
                               {u"load_in_mxfp4"_s, true}}
                << QStringList();
        // Looks for warmup at the top level too, since the reader accepts it there as a flat key.
        QTest::newRow("constant schedule writes none")
                << ConfigMutation([](TrainingConfig &c) { c.lrWarmupSteps = 99; }) << QJsonObject()
                << QStringList{u"lr_schedule"_s, u"warmup"_s};
        // The arguments are the learning rate, an object with the fraction, and the final rate, in
        // that order. Here -5 steps become 0 and 1.7 becomes 1, while the rates keep their
        // defaults.
        QTest::newRow("cosine decay clamps warmup and fraction")
                << ConfigMutation([](TrainingConfig &c) {
                       c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                       c.lrWarmupSteps = -5;
                       c.lrDecayFraction = 1.7;
                   })
                << QJsonObject{{u"lr_schedule"_s,
                                QJsonObject{{u"name"_s, u"cosine_decay"_s},
                                            {u"warmup"_s, 0},
                                            {u"warmup_init"_s, 1e-7},
                                            {u"arguments"_s,
                                             QJsonArray{1e-5, QJsonObject{{u"iters_fraction"_s, 1}},
                                                        2e-6}}}}}
                << QStringList();
        // The lower end of the same clamp: -0.2 becomes 0. The 40 is the default number of warmup
        // steps, untouched.
        QTest::newRow("negative decay fraction clamps to 0")
                << ConfigMutation([](TrainingConfig &c) {
                       c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                       c.lrDecayFraction = -0.2;
                   })
                << QJsonObject{{u"lr_schedule"_s,
                                QJsonObject{{u"name"_s, u"cosine_decay"_s},
                                            {u"warmup"_s, 40},
                                            {u"warmup_init"_s, 1e-7},
                                            {u"arguments"_s,
                                             QJsonArray{1e-5, QJsonObject{{u"iters_fraction"_s, 0}},
                                                        2e-6}}}}}
                << QStringList();
        // Only the ends are trimmed: the blank line inside the judge's instructions stays. Texts
        // with nothing left are omitted rather than written as empty.
        QTest::newRow("optional texts trimmed or left out")
                << ConfigMutation([](TrainingConfig &c) {
                       c.referenceModelPath = u"  org/ref \n"_s;
                       c.promptFeature = u" \n\t"_s;
                       c.alpha.clear();
                       c.epsilonHigh.clear();
                       c.judgeSystem = u"\n\nBe strict.\n\nBe fair.\n\n"_s;
                   })
                << QJsonObject{{u"reference_model_path"_s, u"org/ref"_s},
                               {u"judge_system"_s, u"Be strict.\n\nBe fair."_s}}
                << QStringList{u"prompt_feature"_s, u"alpha"_s, u"epsilon_high"_s};
        // The mode is the default sft, which uses no judge, so even a judge that was filled in
        // stays out of the file.
        QTest::newRow("judge left out without a judge mode")
                << ConfigMutation([](TrainingConfig &c) { c.judge = u"org/judge"_s; })
                << QJsonObject() << QStringList{u"judge"_s};
        QTest::newRow("judge written for ppo") << ConfigMutation([](TrainingConfig &c) {
            c.trainMode = TrainMode::ppo;
            c.judge = u" human "_s;
        }) << QJsonObject{{u"judge"_s, u"human"_s}, {u"train_mode"_s, u"ppo"_s}}
                                               << QStringList();
        // The mode would allow a judge, but a text of blanks counts as empty and is left out.
        QTest::newRow("blank judge left out for xpo") << ConfigMutation([](TrainingConfig &c) {
            c.trainMode = TrainMode::xpo;
            c.judge = u"  "_s;
        }) << QJsonObject() << QStringList{u"judge"_s};
        // Unlike the optional texts, these four keep their blanks, at the start as well as at the
        // end.
        QTest::newRow("required texts untrimmed")
                << ConfigMutation([](TrainingConfig &c) {
                       c.model = u" m "_s;
                       c.data = u" d "_s;
                       c.dpoCpoLossType = u" ipo"_s;
                       c.grpoLossType = u"bnpo "_s;
                   })
                << QJsonObject{{u"model"_s, u" m "_s},
                               {u"data"_s, u" d "_s},
                               {u"dpo_cpo_loss_type"_s, u" ipo"_s},
                               {u"grpo_loss_type"_s, u"bnpo "_s}}
                << QStringList();
        // Both spellings are checked for the two settings that have no place in the file. The
        // members train and qat_mode are written although the reader pays them no attention.
        QTest::newRow("never written") << ConfigMutation([](TrainingConfig &c) {
            c.runFolderName = u"mine"_s;
            c.judgeKind = JudgeKind::user;
        }) << QJsonObject{{u"train"_s, true}, {u"qat_mode"_s, u"affine"_s}}
                                       << QStringList{u"run_folder_name"_s, u"runFolderName"_s,
                                                      u"judge_kind"_s, u"judgeKind"_s};
    }

    void writerRules()
    {
        QFETCH(ConfigMutation, mutate);
        QFETCH(QJsonObject, expected);
        QFETCH(QStringList, absent);
        TrainingConfig config;
        mutate(config);
        const QJsonObject written = writtenObject(config);
        // A member missing from the file gives an undefined value here and so fails the comparison
        // as well.
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(written.value(it.key()), it.value());
        for (const QString &key : absent)
            QVERIFY2(!written.contains(key), qPrintable(key));
    }

    void adapterPathArgument()
    {
        TrainingConfig config;
        QCOMPARE(writtenObject(config, u"/runs/a/adapters"_s).value(u"adapter_path"_s),
                 QJsonValue(u"/runs/a/adapters"_s));
        // An empty argument still counts as given: it is written as an empty text instead of
        // falling back to the config's "adapters".
        QCOMPARE(writtenObject(config, QString()).value(u"adapter_path"_s), QJsonValue(u""_s));
        QCOMPARE(writtenObject(config).value(u"adapter_path"_s), QJsonValue(u"adapters"_s));
        // The argument affects the written file alone; the config keeps its own path.
        QCOMPARE(config.adapterPath, u"adapters"_s);
    }

    // NaN would silently become null; the writer refuses instead and names the key.
    // A typed "~" stands for the home folder in exactly the members that name the user's files
    // and folders: each text member of a full file in turn holds "~/x".
    void userPathsExpandTheHome_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("expands");
        // A key listed here must be expanded; a text member not listed must keep its "~/x"
        // unchanged, so adding a path setting means adding its key.
        const QSet<QString> paths{u"model"_s,
                                  u"data"_s,
                                  u"adapter_path"_s,
                                  u"vlm_model"_s,
                                  u"vlm_output_path"_s,
                                  u"reference_model_path"_s,
                                  u"reward_functions_file"_s,
                                  u"resume_adapter_file"_s,
                                  u"judge"_s};
        const QJsonObject full = writtenObject(fullConfig());
        int texts = 0;
        for (auto it = full.begin(); it != full.end(); ++it) {
            // Starts from a fresh copy of the full file for each key, so that one member alone
            // differs. The full file also has the mode ppo, without which the judge would not be
            // written back.
            QJsonObject spec = full;
            spec.insert(it.key(), u"~/x"_s);
            // A text member is one that reads back what was written.
            if (writtenObject(readBack(QJsonDocument(spec).toJson())).value(it.key())
                != QJsonValue(u"~/x"_s))
                continue;
            // Members that got this far are texts. A number such as seed skips "~/x" and writes
            // its default, and qat_mode is ignored by the reader, so both were passed over above.
            QTest::newRow(qPrintable(it.key())) << it.key() << paths.contains(it.key());
            ++texts;
        }
        // Guards the selection above: a text member that stopped reading back would otherwise drop
        // out of the table without a failure.
        QCOMPARE(texts, 28);
    }

    void userPathsExpandTheHome()
    {
        QFETCH(QString, key);
        QFETCH(bool, expands);
        QJsonObject spec = writtenObject(fullConfig());
        spec.insert(key, u"~/x"_s);
        TrainingConfig config = readBack(QJsonDocument(spec).toJson());
        // The home folder is passed in, so the result does not depend on the account that runs the
        // tests.
        config.expandUserPaths(u"/home/someone"_s);
        // Looking at the written file again lets one test reach 28 fields by their key instead of
        // by their C++ name.
        QCOMPARE(writtenObject(config).value(key),
                 QJsonValue(expands ? u"/home/someone/x"_s : u"~/x"_s));
    }

    void nonFiniteNumbersAreRefused_data()
    {
        QTest::addColumn<ConfigMutation>("mutate");
        QTest::addColumn<QString>("key");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        // The infinities and NaN are captured by value because the rows are run after this
        // function has returned.
        QTest::newRow("learning rate NaN")
                << ConfigMutation([=](TrainingConfig &c) { c.learningRate = nan; })
                << u"learning_rate"_s;
        // A nested member is named by its path, with a dot between the object and the key.
        QTest::newRow("LoRA scale infinite")
                << ConfigMutation([=](TrainingConfig &c) { c.scale = -inf; })
                << u"lora_parameters.scale"_s;
        // The index counts from 0, so [2] is the final rate, the third argument. The cosine
        // schedule must be on, or the value would not be written at all.
        QTest::newRow("schedule final rate") << ConfigMutation([=](TrainingConfig &c) {
            c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
            c.lrFinal = inf;
        }) << u"lr_schedule.arguments[2]"_s;
    }

    void nonFiniteNumbersAreRefused()
    {
        QFETCH(ConfigMutation, mutate);
        QFETCH(QString, key);
        TrainingConfig config;
        mutate(config);
        const auto bytes = config.runSpecData();
        QVERIFY(!bytes);
        QCOMPARE(bytes.error().kind, DataError::Kind::nonFiniteNumber);
        // The detail is the bare path of the member, while the message only has to contain it and
        // may change its wording.
        QCOMPARE(bytes.error().detail, key);
        QVERIFY(bytes.error().message().contains(key));
    }

    // A NaN on a constant schedule is never written, so it cannot fail the write.
    void unwrittenNonFiniteIsHarmless()
    {
        TrainingConfig config;
        // The default schedule is constant, and lrFinal goes to the file only inside lr_schedule.
        config.lrFinal = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(config.runSpecData());
    }

    void readerRules_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<ConfigMutation>("expected"); // applied to the defaults

        // Stands for "nothing taken": the file's values must leave a default config unchanged.
        const auto same = ConfigMutation([](TrainingConfig &) {});
        QTest::newRow("empty object") << QByteArray("{}") << same;
        // Keys the reader does not know are passed over whatever they hold, and so are train and
        // qat_mode, which the writer itself puts in the file.
        QTest::newRow("unknown keys only")
                << QByteArray(R"({"train": false, "qat_mode": "x", "whatever": [1]})") << same;
        QTest::newRow("integer from string")
                << QByteArray(R"({"seed": "42"})")
                << ConfigMutation([](TrainingConfig &c) { c.seed = 42; });
        QTest::newRow("integer from signed string")
                << QByteArray(R"({"seed": "+7", "num_layers": "-3"})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.seed = 7;
                       c.numLayers = -3;
                   });
        // Truncates instead of rounding or flooring: 3.9 gives 3 and -3.9 gives -3, where flooring
        // would give -4.
        QTest::newRow("integer truncates toward zero")
                << QByteArray(R"({"seed": 3.9, "num_layers": -3.9})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.seed = 3;
                       c.numLayers = -3;
                   });
        // An integer text may hold a sign and the digits 0 to 9 and nothing else: a leading blank,
        // a decimal point, an empty text, an exponent, a hexadecimal prefix and a digit of another
        // script are passed over.
        QTest::newRow("integer strings that are skipped")
                << QByteArray(R"({"seed": " 42", "num_layers": "4.0", "batch_size": "",
                                  "iters": "1e3", "epochs": "0x10", "save_every": "٣"})")
                << same;
        QTest::newRow("integer from boolean")
                << QByteArray(R"({"seed": true})")
                << ConfigMutation([](TrainingConfig &c) { c.seed = 1; });
        // 9223372036854775808 is one more than the largest 64-bit integer. It is skipped both as
        // text and as a number, not clamped or wrapped to a negative value.
        QTest::newRow("integer out of range skipped")
                << QByteArray(R"({"seed": 1e30, "iters": "9223372036854775808",
                                  "epochs": 9223372036854775808})")
                << same;
        // 9007199254740993 is 2 to the power of 53 plus 1, which a double cannot hold. It would
        // come back as ...992 if the reader passed integers through a double.
        QTest::newRow("integer extremes kept exactly")
                << QByteArray(R"({"seed": 9223372036854775807, "iters": "-9223372036854775808",
                                  "epochs": 9007199254740993})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.seed = std::numeric_limits<qint64>::max();
                       c.iters = std::numeric_limits<qint64>::min();
                       c.epochs = 9007199254740993;
                   });
        // The writer puts null in the length that does not count, so null must be read as "not
        // set" and not as 0.
        QTest::newRow("null keeps the default")
                << QByteArray(R"({"epochs": null, "iters": 500})")
                << ConfigMutation([](TrainingConfig &c) { c.iters = 500; });
        // Digits may be missing on one side of the point: -.5 and 2. are both numbers.
        QTest::newRow("double from string")
                << QByteArray(R"({"learning_rate": "1e-5", "beta": "-.5", "delta": "2."})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.learningRate = 0.00001;
                       c.beta = -0.5;
                       c.delta = 2.0;
                   });
        // Names for NaN and infinity are skipped, which keeps such values out of the config; so
        // are a leading blank, a hexadecimal number, an overflow, an unfinished exponent and a
        // lone point.
        QTest::newRow("double strings that are skipped")
                << QByteArray(R"({"learning_rate": "nan", "beta": "inf", "delta": " 1",
                                  "epsilon": "0x1p3", "temperature": "1e999", "top_p": "1e",
                                  "min_p": "."})")
                << same;
        QTest::newRow("double from boolean and integer")
                << QByteArray(R"({"beta": false, "delta": 7})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.beta = 0;
                       c.delta = 7;
                   });
        // A number other than 0 means true, so 0.5 turns the flag on instead of being cut to 0.
        // The text "true" is not a flag, and mask_prompt keeps its default.
        QTest::newRow("flags from numbers, not strings")
                << QByteArray(R"({"test": 1, "fuse": 0, "mask_prompt": "true", "qat_enable": 0.5})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.test = true;
                       c.fuse = false;
                       c.qatEnable = true;
                   });
        // The empty model is taken as it is and does not fall back to the default. The number and
        // the null are no texts, so alpha and vlm_model stay unchanged.
        QTest::newRow("texts taken as they are, empty included")
                << QByteArray(R"({"model": "", "data": " d ", "alpha": 5, "vlm_model": null})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.model.clear();
                       c.data = u" d "_s;
                   });
        // Case counts: "DORA" is not dora, so the type stays lora. The other keys in the same
        // object are still read.
        QTest::newRow("value sets by exact raw value")
                << QByteArray(R"({"train_mode": "online_dpo", "train_type": "DORA",
                                  "model_family": 1, "optimizer": "lion"})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.trainMode = TrainMode::onlineDPO;
                       c.optimizer = OptimizerKind::lion;
                   });
        // Only the written form online_dpo is known, not the name of the enumerator.
        QTest::newRow("camel-case mode name refused")
                << QByteArray(R"({"train_mode": "onlineDPO"})") << same;
        // This is what the writer produces for no quantization, so the two sides must agree on the
        // four keys.
        QTest::newRow("four false flags: no quantization")
                << QByteArray(R"({"load_in_4bits": false, "load_in_6bits": false,
                                  "load_in_8bits": false, "load_in_mxfp4": false})")
                << ConfigMutation([](TrainingConfig &c) { c.quantization = Quantization::none; });
        // Three false flags do not settle the question, so four bits remain. Reading them as
        // "none" would switch off quantization on an incomplete file.
        QTest::newRow("a missing flag keeps the default")
                << QByteArray(R"({"load_in_4bits": false, "load_in_6bits": false,
                                  "load_in_8bits": false})")
                << same;
        // Text is no flag here either, so "false" counts like a missing one.
        QTest::newRow("a string flag keeps the default")
                << QByteArray(R"({"load_in_4bits": false, "load_in_6bits": false,
                                  "load_in_8bits": false, "load_in_mxfp4": "false"})")
                << same;
        // The result equals the default, so this row proves that eight bits did not win; the next
        // one shows a choice that differs from the default.
        QTest::newRow("first true flag wins")
                << QByteArray(R"({"load_in_4bits": true, "load_in_8bits": true})") << same;
        // Six bits are looked at before eight, so the order of the checks matters when more than
        // one flag is true.
        QTest::newRow("six bits") << QByteArray(R"({"load_in_4bits": false, "load_in_6bits": true,
                                  "load_in_8bits": true})")
                                  << ConfigMutation([](TrainingConfig &c) {
                                         c.quantization = Quantization::sixBit;
                                     });
        // The blanks and the case are ignored for finding the kind, but the text itself is stored
        // untrimmed; the trimming belongs to the writer.
        QTest::newRow("human judge, any case and spacing")
                << QByteArray(R"({"judge": "  HUMAN \n"})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.judge = u"  HUMAN \n"_s;
                       c.judgeKind = JudgeKind::user;
                   });
        // The text is the default judge, and the kind stays llm because it does not say human.
        QTest::newRow("model judge") << QByteArray(R"({"judge": "Qwen/Qwen3-0.6B"})") << same;
        QTest::newRow("judge of the wrong type") << QByteArray(R"({"judge": 5})") << same;
        // The rank at the top level, 4, beats the nested 16. The nested scale still counts, with
        // its text read as 2.5, and the null dropout keeps the default.
        QTest::newRow("top-level LoRA keys win")
                << QByteArray(R"({"rank": 4, "lora_parameters": {"rank": 16, "scale": "2.5",
                                                                   "dropout": null}})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.rank = 4;
                       c.scale = 2.5;
                   });
        // The flat keys fill the settings but do not turn the schedule on: without lr_schedule it
        // remains constant.
        QTest::newRow("flat schedule keys")
                << QByteArray(R"({"warmup": 5, "warmup_init": 0.5, "iters_fraction": "0.3",
                                  "lr_final": 1})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.lrWarmupSteps = 5;
                       c.lrWarmupInit = 0.5;
                       c.lrDecayFraction = 0.3;
                       c.lrFinal = 1;
                   });
        // The warmup of 5 is dropped along with the unknown name, since it may mean something else
        // in another schedule.
        QTest::newRow("schedule of unknown name ignored whole")
                << QByteArray(R"({"lr_schedule": {"name": "linear", "warmup": 5}})") << same;
        QTest::newRow("schedule without a name ignored whole")
                << QByteArray(R"({"lr_schedule": {"warmup": 5}})") << same;
        QTest::newRow("schedule that is not an object")
                << QByteArray(R"({"lr_schedule": "cosine_decay"})") << same;
        // The arguments count only as a set: with two of them, the rate 1 and the fraction 0.5 are
        // passed over, while warmup and warmup_init are still taken.
        QTest::newRow("schedule with two arguments")
                << QByteArray(R"({"lr_schedule": {"name": "cosine_decay", "warmup": 5,
                                  "warmup_init": 0.5, "arguments": [1, {"iters_fraction": 0.5}]}})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                       c.lrWarmupSteps = 5;
                       c.lrWarmupInit = 0.5;
                   });
        // Inside the schedule 0.002 beats the learning rate 0.1, -5 beats the warmup 9 and 1.7
        // beats the fraction 0.1. The values are kept out of range as they are, and the fourth
        // argument is ignored.
        QTest::newRow("schedule values win and are not clamped")
                << QByteArray(R"({"learning_rate": 0.1, "warmup": 9, "iters_fraction": 0.1,
                                  "lr_schedule": {"name": "cosine_decay", "warmup": -5,
                                  "arguments": [0.002, {"iters_fraction": 1.7}, 0.0001, 99]}})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
                       c.learningRate = 0.002;
                       c.lrWarmupSteps = -5;
                       c.lrDecayFraction = 1.7;
                       c.lrFinal = 0.0001;
                   });
        // A constant schedule is a known name, so its warmup is taken, although the writer would
        // not write it again.
        QTest::newRow("constant schedule by name")
                << QByteArray(R"({"lr_schedule": {"name": "constant", "warmup": 3}})")
                << ConfigMutation([](TrainingConfig &c) { c.lrWarmupSteps = 3; });
    }

    void readerRules()
    {
        QFETCH(QByteArray, json);
        QFETCH(ConfigMutation, expected);
        TrainingConfig want;
        expected(want);
        QCOMPARE(readBack(json), want);
    }

    // A run resumed from its file trains on what the file says: a known key whose value the
    // lenient reader would pass over is refused with the field, what it holds and what it wants.
    void strictReading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("refusal"); // empty: taken, the same as the lenient reader

        // Strict does not mean without conversion: "42" is still an integer and 1 still a flag.
        // Null is fine for epochs, as the writer puts it there, and keys the reader does not know
        // are not judged.
        QTest::newRow("nothing usable missing")
                << QByteArray(R"({"seed": "42", "test": 1, "epochs": null, "iters": 500,
                                  "whatever": {}, "train": 3, "qat_mode": 1})")
                << QString();
        QTest::newRow("model as a number")
                << QByteArray(R"({"model": 5})")
                << u"The field \"model\" holds the number 5, where text is expected."_s;
        // Null is refused here, unlike for epochs, because the writer has no reason to leave a
        // model null.
        QTest::newRow("model as null")
                << QByteArray(R"({"model": null})")
                << u"The field \"model\" holds null, where text is expected."_s;
        // The allowed values are listed in the message, so a new mode changes this text as well.
        QTest::newRow("unknown mode")
                << QByteArray(R"({"train_mode": "sftx"})")
                << u"The field \"train_mode\" holds the text \"sftx\", where one of sft, dpo, "
                   "cpo, orpo, grpo, online_dpo, xpo, rlhf_reinforce, ppo is expected."_s;
        QTest::newRow("iterations in words")
                << QByteArray(R"({"iters": "lots"})")
                << u"The field \"iters\" holds the text \"lots\", where a whole number is "
                   "expected."_s;
        QTest::newRow("learning rate as a list")
                << QByteArray(R"({"learning_rate": [0.1]})")
                << u"The field \"learning_rate\" holds a list, where a number is expected."_s;
        QTest::newRow("flag as text")
                << QByteArray(R"({"grad_checkpoint": "true"})")
                << u"The field \"grad_checkpoint\" holds the text \"true\", where true or false "
                   "is expected."_s;
        // The load-in flags take true and false alone, whereas test accepted the number 1 in the
        // first row.
        QTest::newRow("load-in flag as a number")
                << QByteArray(R"({"load_in_8bits": 1})")
                << u"The field \"load_in_8bits\" holds the number 1, where true or false is "
                   "expected."_s;
        // The dotted path tells the nested rank from the flat key of the same name.
        QTest::newRow("nested rank")
                << QByteArray(R"({"lora_parameters": {"rank": "x", "scale": 20}})")
                << u"The field \"lora_parameters.rank\" holds the text \"x\", where a whole "
                   "number is expected."_s;
        QTest::newRow("LoRA settings as a list")
                << QByteArray(R"({"lora_parameters": [8]})")
                << u"The field \"lora_parameters\" holds a list, where an object is expected."_s;
        // The lenient reader ignores this schedule whole and trains at a constant rate; the strict
        // one reports the missing name, for which there is no value to quote.
        QTest::newRow("schedule without a name")
                << QByteArray(R"({"lr_schedule": {"warmup": 3}})")
                << u"The field \"lr_schedule.name\" is missing, where one of constant, "
                   "cosine_decay is expected."_s;
        // The path counts arguments from 0, so the object with the fraction is [1].
        QTest::newRow("schedule argument")
                << QByteArray(R"({"lr_schedule": {"name": "cosine_decay",
                                  "arguments": [0.1, {"iters_fraction": "x"}, 0]}})")
                << u"The field \"lr_schedule.arguments[1].iters_fraction\" holds the text "
                   "\"x\", where a number is expected."_s;
        // The value has the right type but the wrong length, so the message says how many values
        // are wanted.
        QTest::newRow("schedule with two arguments")
                << QByteArray(R"({"lr_schedule": {"name": "cosine_decay", "arguments": [1, 2]}})")
                << u"The field \"lr_schedule.arguments\" holds a list, where a list of three "
                   "values is expected."_s;
        // Sixty letters would swamp the message, so it gives only the type of the value.
        QTest::newRow("long text is not quoted")
                << (QByteArray(R"({"train_type": ")") + QByteArray(60, 'a') + "\"}")
                << u"The field \"train_type\" holds a text, where one of lora, dora, full is "
                   "expected."_s;
        // A line break in the quoted value would break up the message, so this short text is left
        // out as well.
        QTest::newRow("text of many lines is not quoted")
                << QByteArray(R"({"train_type": "lora\nfull"})")
                << u"The field \"train_type\" holds a text, where one of lora, dora, full is "
                   "expected."_s;
    }

    void strictReading()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, refusal);
        const auto strict = TrainingConfig::fromJsonDataStrictly(json);
        // An accepted file must give the same config as the lenient reader; being strict changes
        // what is refused, not what is read.
        if (refusal.isEmpty()) {
            QVERIFY2(strict, qPrintable(strict ? QString() : strict.error().message()));
            QCOMPARE(strict.value(), readBack(json));
            return;
        }
        QVERIFY(!strict);
        QCOMPARE(strict.error().kind, DataError::Kind::unusableValue);
        // The message is compared whole because the user reads it: it must name the field, what it
        // holds and what belongs there.
        QCOMPARE(strict.error().message(), refusal);
    }

    void strictlyDecodedFile()
    {
        QTemporaryDir dir;
        // The path is used before the file exists; the steps below then write to it again and
        // again, so their order matters.
        const auto missing = TrainingConfig::strictlyDecoded(dir.filePath(u"run_spec.json"_s));
        QVERIFY(!missing);
        QCOMPARE(missing.error().kind, DataError::Kind::readFailed);
        QVERIFY(!missing.error().message().isEmpty());
        const QString path = dir.filePath(u"run_spec.json"_s);
        QVERIFY(testing::writeFile(path, "not json"));
        // Text that is not JSON and JSON that is not an object are told apart, and both differ
        // from a file that could not be read.
        QCOMPARE(TrainingConfig::strictlyDecoded(path).error().kind, DataError::Kind::invalidJson);
        QVERIFY(testing::writeFile(path, "[]"));
        QCOMPARE(TrainingConfig::strictlyDecoded(path).error().kind, DataError::Kind::notAnObject);
        TrainingConfig config;
        config.trainMode = TrainMode::orpo;
        QVERIFY(testing::writeFile(path, config.runSpecData().value()));
        // The mode differs from the default, so a reader that just returned the defaults would
        // fail.
        QCOMPARE(TrainingConfig::strictlyDecoded(path).value(), config);
    }

    void readErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<DataError::Kind>("kind");
        // The array is proper JSON of the wrong shape. The bare number, text and null below count
        // as invalid JSON instead, so this is the one row of its kind.
        QTest::newRow("array") << QByteArray("[1, 2]") << DataError::Kind::notAnObject;
        QTest::newRow("empty") << QByteArray() << DataError::Kind::invalidJson;
        QTest::newRow("number") << QByteArray("42") << DataError::Kind::invalidJson;
        QTest::newRow("string") << QByteArray("\"x\"") << DataError::Kind::invalidJson;
        QTest::newRow("null") << QByteArray("null") << DataError::Kind::invalidJson;
        QTest::newRow("truncated") << QByteArray("{\"seed\": 1") << DataError::Kind::invalidJson;
    }

    void readErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(DataError::Kind, kind);
        const auto config = TrainingConfig::fromJsonData(bytes);
        QVERIFY(!config);
        QCOMPARE(config.error().kind, kind);
        if (kind == DataError::Kind::notAnObject)
            QCOMPARE(config.error().message(), u"run_spec.json is not a JSON object"_s);

        QTemporaryDir dir;
        const QString path = dir.filePath(u"run_spec.json"_s);
        QVERIFY(testing::writeFile(path, bytes));
        // decoded() answers with nothing on failure and so loses the reason; strictlyDecoded() is
        // the one that tells it.
        QCOMPARE(TrainingConfig::decoded(path), std::nullopt);
    }

    void decodedFile()
    {
        QTemporaryDir dir;
        QCOMPARE(TrainingConfig::decoded(dir.filePath(u"missing.json"_s)), std::nullopt);
        // A folder exists but cannot be read as a file, and must give the same empty answer as a
        // missing one.
        QCOMPARE(TrainingConfig::decoded(dir.path()), std::nullopt);

        TrainingConfig config;
        config.trainMode = TrainMode::grpo;
        // Two settings differ from the defaults, so the comparison below shows that the file was
        // really read.
        config.groupSize = 8;
        const QString path = dir.filePath(u"run_spec.json"_s);
        QVERIFY(testing::writeFile(path, config.runSpecData().value()));
        QCOMPARE(TrainingConfig::decoded(path), config);
    }

    void reconstructedCommand_data()
    {
        QTest::addColumn<ConfigMutation>("mutate");
        QTest::addColumn<QString>("command");

        // Quotes go only around a word that needs them: the data path has a space, the others stay
        // bare.
        QTest::newRow("default, data with a space")
                << ConfigMutation([](TrainingConfig &c) { c.data = u"/home/me/my data"_s; })
                << u"python -m velotune train --model Qwen/Qwen3-0.6B --train-mode sft "
                   "--train-type lora --data \"/home/me/my data\" --adapter-path adapters"_s;
        // An empty adapter path is replaced by "adapters", but an empty model is not replaced. It
        // stays as an empty word, which shows as two spaces after --model.
        QTest::newRow("empty adapter path reads adapters; empty word kept")
                << ConfigMutation([](TrainingConfig &c) {
                       c.adapterPath.clear();
                       c.model.clear();
                   })
                << u"python -m velotune train --model  --train-mode sft --train-type lora "
                   "--data mlx-community/ORVELLE-v2-Instruct-5K --adapter-path adapters"_s;
        // A single blank is not empty, so it is not replaced by "adapters"; the quotes make it
        // visible.
        QTest::newRow("blank adapter path is quoted")
                << ConfigMutation([](TrainingConfig &c) { c.adapterPath = u" "_s; })
                << u"python -m velotune train --model Qwen/Qwen3-0.6B --train-mode sft "
                   "--train-type lora --data mlx-community/ORVELLE-v2-Instruct-5K "
                   "--adapter-path \" \""_s;
        // The two options are added at the end, reference before judge. The judge is the default
        // model, which is named even though nobody changed it.
        QTest::newRow("ppo names reference and judge")
                << ConfigMutation([](TrainingConfig &c) {
                       c.trainMode = TrainMode::ppo;
                       c.trainType = TrainType::full;
                       c.referenceModelPath = u"org/ref"_s;
                   })
                << u"python -m velotune train --model Qwen/Qwen3-0.6B --train-mode ppo "
                   "--train-type full --data mlx-community/ORVELLE-v2-Instruct-5K "
                   "--adapter-path adapters --reference-model-path org/ref "
                   "--judge Qwen/Qwen3-0.6B"_s;
        // A judge filled in for another mode stays out of the command, as it stays out of the
        // file.
        QTest::newRow("sft never names the judge")
                << ConfigMutation([](TrainingConfig &c) { c.judge = u"org/judge"_s; })
                << u"python -m velotune train --model Qwen/Qwen3-0.6B --train-mode sft "
                   "--train-type lora --data mlx-community/ORVELLE-v2-Instruct-5K "
                   "--adapter-path adapters"_s;
        // The mode has a judge, but an empty one leaves the option out altogether instead of
        // leaving --judge without a value.
        QTest::newRow("online dpo with empty judge")
                << ConfigMutation([](TrainingConfig &c) {
                       c.trainMode = TrainMode::onlineDPO;
                       c.judge.clear();
                   })
                << u"python -m velotune train --model Qwen/Qwen3-0.6B --train-mode online_dpo "
                   "--train-type lora --data mlx-community/ORVELLE-v2-Instruct-5K "
                   "--adapter-path adapters"_s;
    }

    void reconstructedCommand()
    {
        QFETCH(ConfigMutation, mutate);
        QFETCH(QString, command);
        TrainingConfig config;
        mutate(config);
        QCOMPARE(config.reconstructedCommand(), command);
    }

    // The form kept between launches gives back every setting as the user left it, what the
    // run_spec.json drops or changes included; never the checkpoint or the adapter folder of a run.
    void formRoundTrip_data()
    {
        QTest::addColumn<ConfigMutation>("mutate");
        QTest::addColumn<bool>("kept");
        for (const auto &mutation : testing::trainingConfigMutations()) {
            // As a QByteArray the name is compared by its text; two plain character pointers would
            // be compared by address.
            const QByteArray field(mutation.field);
            // These two belong to a single run, and a later launch must not pick up a checkpoint
            // or folder from it.
            const bool runsOwn = field == "adapterPath" || field == "resumeAdapterFile";
            QTest::newRow(mutation.field) << mutation.mutate << !runsOwn;
        }
        // The run spec would write null for these iterations; the form must keep both numbers, so
        // that setting epochs back to 0 brings the 500 back.
        QTest::newRow("iterations beside epochs") << ConfigMutation([](TrainingConfig &c) {
            c.epochs = 3;
            c.iters = 500;
        }) << true;
        QTest::newRow("negative epochs")
                << ConfigMutation([](TrainingConfig &c) { c.epochs = -2; }) << true;
        // The same values come back from a run spec as 0 and 1.0; here they stay as typed.
        QTest::newRow("cosine values beyond their range") << ConfigMutation([](TrainingConfig &c) {
            c.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
            c.lrWarmupSteps = -5;
            c.lrDecayFraction = 1.7;
        }) << true;
        // The run spec forgets these four under a constant schedule. The form keeps them for when
        // the user turns the schedule on again.
        QTest::newRow("schedule values under a constant rate")
                << ConfigMutation([](TrainingConfig &c) {
                       c.lrWarmupSteps = 7;
                       c.lrWarmupInit = 0.25;
                       c.lrDecayFraction = 0.5;
                       c.lrFinal = 0.125;
                   })
                << true;
        // Here the blanks stay and the kind is kept as a setting of its own, not derived from the
        // text.
        QTest::newRow("a person judging, as typed") << ConfigMutation([](TrainingConfig &c) {
            c.trainMode = TrainMode::xpo;
            c.judge = u"  HUMAN \n"_s;
            c.judgeKind = JudgeKind::user;
        }) << true;
        QTest::newRow("the judge of a mode without one") << ConfigMutation([](TrainingConfig &c) {
            c.judge = u"org/judge"_s;
            c.judgeKind = JudgeKind::user;
        }) << true;
        // A cleared text must stay cleared: alpha returns as empty and not as "0.00001", as it
        // would from a run spec.
        QTest::newRow("texts with blanks, cleared texts") << ConfigMutation([](TrainingConfig &c) {
            c.promptFeature = u" q "_s;
            c.alpha.clear();
            c.dpoCpoLossType.clear();
            c.model = u" org/model\t"_s;
        }) << true;
        // Not kept, because the mutations include the adapter path and the checkpoint; the other
        // fields must still come back.
        QTest::newRow("everything at once") << ConfigMutation([](TrainingConfig &c) {
            for (const auto &mutation : testing::trainingConfigMutations())
                mutation.mutate(c);
        }) << false;
    }

    void formRoundTrip()
    {
        QFETCH(ConfigMutation, mutate);
        QFETCH(bool, kept);
        TrainingConfig config;
        mutate(config);
        const auto bytes = config.formData();
        QVERIFY(bytes);
        // One line: a settings value.
        QVERIFY(!bytes->contains('\n'));
        const TrainingConfig back = TrainingConfig::fromFormData(*bytes);
        TrainingConfig expected = config;
        // For the fields that belong to a run, the expected config has the default adapter path
        // and no checkpoint, while the rest stays as it was changed.
        if (!kept) {
            expected.adapterPath = TrainingConfig().adapterPath;
            expected.resumeAdapterFile.clear();
            // Looks into the bytes as well: the values must not be saved at all, which a reader
            // that merely ignored them would hide.
            QVERIFY(!bytes->contains("safetensors") && !bytes->contains("my-adapters"));
        }
        QCOMPARE(back, expected);
    }

    // A saved form read back as run_spec.json is: a value that does not read leaves its default,
    // the rest are taken; anything but an object gives the defaults.
    void formReaderRules_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<ConfigMutation>("expected"); // applied to the defaults
        // Six values do not fit and keep their defaults; batch_size and run_folder_name stand
        // beside them and are taken all the same. One bad value does not cost the user the whole
        // form.
        QTest::newRow("unreadable values beside readable ones")
                << QByteArray(R"({"iters": "many", "train_mode": "nope", "model": 5,
                                  "learning_rate": "fast", "batch_size": 4,
                                  "run_folder_name": "mine", "judge_kind": "robot"})")
                << ConfigMutation([](TrainingConfig &c) {
                       c.batchSize = 4;
                       c.runFolderName = u"mine"_s;
                   });
        // The writer leaves these two out, but the reader must ignore them on its own account too;
        // only the seed is taken.
        QTest::newRow("a checkpoint and an adapter folder, written by hand")
                << QByteArray(R"({"resume_adapter_file": "/runs/a/0100_adapters.safetensors",
                                  "adapter_path": "/runs/a/adapters", "seed": 3})")
                << ConfigMutation([](TrainingConfig &c) { c.seed = 3; });
        // There is no error to handle: text that does not parse gives a default config, just as a
        // list and empty data do.
        QTest::newRow("not JSON") << QByteArray("{ iters")
                                  << ConfigMutation([](TrainingConfig &) {});
        QTest::newRow("a list") << QByteArray("[1, 2]") << ConfigMutation([](TrainingConfig &) {});
        QTest::newRow("empty") << QByteArray() << ConfigMutation([](TrainingConfig &) {});
    }

    void formReaderRules()
    {
        QFETCH(QByteArray, saved);
        QFETCH(ConfigMutation, expected);
        TrainingConfig want;
        expected(want);
        QCOMPARE(TrainingConfig::fromFormData(saved), want);
    }

    void formRefusesANumberJSONCannotHold()
    {
        TrainingConfig config;
        // The schedule is constant, so runSpecData() would accept this config. The form writes the
        // final rate in any case and must refuse it, as JSON has no NaN.
        config.lrFinal = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(!config.formData());
    }
};

// These tests need no GUI application. The .moc include that follows must stay, as the class with
// Q_OBJECT has no header of its own.
QTEST_GUILESS_MAIN(TestTrainingConfigSpec)
#include "tst_trainingconfigspec.moc"
