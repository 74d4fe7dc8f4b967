/*
 * Checks the in-memory side of TrainingConfig: its defaults, its equality, and the rules that turn
 * text settings into reward function names, a dataset and a run folder name. Most tests come in
 * pairs: Qt Test calls the slot ending in _data to fill a table, then calls the slot of the same
 * name once per row. Row values arrive through QFETCH by column name and type, so both slots of a
 * pair must agree on them. No config outlives its test, so nothing passes from one test to the
 * next.
 */
#include "model/grporewardfunction.h"
#include "model/trainingconfig.h"

#include "trainingconfigmutations.h"

#include <QSet>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Month, day, minute and second have one digit here, so the folder stamp 2025-03-07-140509 also
// proves the zero padding.
const QDateTime march7 = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9));

// The order counts: lists are compared element by element, and toggling a name writes the rest out
// in this order.
const QStringList allDefaultNames{u"r1_accuracy_reward_func"_s, u"r1_int_reward_func"_s,
                                  u"r1_strict_format_reward_func"_s,
                                  u"r1_soft_format_reward_func"_s, u"r1_count_xml"_s};

} // namespace

// Qt Test finds its tests through the private slots, so a test moved out of that section would no
// longer run.
class TestTrainingConfig : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        const TrainingConfig c;
        QCOMPARE(c.model, u"Qwen/Qwen3-0.6B"_s);
        QCOMPARE(c.judge, TrainingConfig::defaultModel());
        QCOMPARE(c.data, u"mlx-community/ORVELLE-v2-Instruct-5K"_s);
        QCOMPARE(c.adapterPath, u"adapters"_s);
        QCOMPARE(c.trainMode, TrainMode::sft);
        QCOMPARE(c.trainType, TrainType::lora);
        QCOMPARE(c.quantization, Quantization::fourBit);
        QCOMPARE(c.optimizer, OptimizerKind::adamw);
        QCOMPARE(c.learningRateSchedule, LearningRateScheduleKind::constant);
        QCOMPARE(c.judgeKind, JudgeKind::llm);
        // The doubles nearest to the decimal defaults.
        QCOMPARE(c.learningRate, 0.00001);
        QCOMPARE(c.lrWarmupInit, 0.0000001);
        QCOMPARE(c.lrFinal, 0.000002);
        QCOMPARE(c.epsilon, 0.0001);
        QCOMPARE(c.lrDecayFraction, 0.8);
        QCOMPARE(c.iters, 1000);
        QCOMPARE(c.epochs, 0);
        QCOMPARE(c.valBatches, 25);
        QCOMPARE(c.maxSeqLength, 2048);
        QCOMPARE(c.alpha, u"0.00001"_s);
        QCOMPARE(c.dpoCpoLossType, u"sigmoid"_s);
        QCOMPARE(c.grpoLossType, u"grpo"_s);
        QVERIFY(c.gradCheckpoint && c.fuse && c.fuseDequantize && c.fuseRemoveAdapters);
        QVERIFY(c.vlmDequantize && !c.test && !c.qatEnable);
        // An empty rewardFunctions does not mean none: selectedGRPORewardFunctionNames() reads it
        // as the five defaults.
        QVERIFY(c.runFolderName.isEmpty() && c.rewardFunctions.isEmpty());
    }

    void builtInDatasets()
    {
        // The inner parentheses keep the commas of the braced list from splitting the macro's
        // arguments. As sets are compared, the order is free.
        QCOMPARE(TrainingConfig::builtInDatasets(),
                 (QSet<QString>{u"mlx-community/ORVELLE-v2-Instruct-5K"_s,
                                u"mlx-community/Human-Like-DPO"_s,
                                u"mlx-community/Orvellified-Qwen3-dpo-v1-flat"_s,
                                u"mlx-community/Dolci-Think-RL-7B-2k"_s, u"data/"_s}));
    }

    void equalitySeesEveryField_data()
    {
        QTest::addColumn<int>("index");
        const auto mutations = testing::trainingConfigMutations();
        QSet<QByteArray> fields;
        for (int i = 0; i < mutations.size(); ++i) {
            // The row is named after the field, so a failure tells which field the comparison
            // missed. Only the index is stored; the test builds the mutation list again and picks
            // by it.
            QTest::newRow(mutations.at(i).field) << i;
            fields.insert(mutations.at(i).field);
        }
        // Counts distinct names, so a field listed twice does not hide one left out. A new field
        // needs a mutation and a higher number here.
        QCOMPARE(fields.size(), 80);
    }

    void equalitySeesEveryField()
    {
        QFETCH(int, index);
        TrainingConfig changed;
        testing::trainingConfigMutations().at(index).mutate(changed);
        // Fails if operator== skips the field, and also if the mutation happens to set the default
        // value.
        QVERIFY(!(changed == TrainingConfig()));
        const TrainingConfig copy = changed;
        QVERIFY(copy == changed);
    }

    void selectedRewardFunctionNames_data()
    {
        QTest::addColumn<QString>("rewardFunctions");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("empty means all defaults") << QString() << allDefaultNames;
        // The pieces between the commas are blanks, a newline and a tab; trimmed, nothing is left,
        // so this counts as empty.
        QTest::newRow("blanks mean all defaults") << u" , ,\n,\t"_s << allDefaultNames;
        QTest::newRow("empty pieces dropped")
                << u"r1_int_reward_func,,my_reward"_s
                << QStringList{u"r1_int_reward_func"_s, u"my_reward"_s};
        // The pieces " B ", " a\n" and "B" become B, a, B: the second B is not merged with the
        // first, nor a sorted before it.
        QTest::newRow("trimmed, order, case and duplicates kept")
                << u" B , a\n,B"_s << QStringList{u"B"_s, u"a"_s, u"B"_s};
    }

    void selectedRewardFunctionNames()
    {
        QFETCH(QString, rewardFunctions);
        QFETCH(QStringList, expected);
        TrainingConfig c;
        c.rewardFunctions = rewardFunctions;
        QCOMPARE(c.selectedGRPORewardFunctionNames(), expected);
    }

    void toggleRewardFunction_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");

        // The empty text stands for five names, so taking one away must spell out the other four,
        // joined by a comma and a space.
        QTest::newRow("remove one of the defaults")
                << QString() << u"r1_int_reward_func"_s
                << u"r1_accuracy_reward_func, r1_strict_format_reward_func, "
                   "r1_soft_format_reward_func, r1_count_xml"_s;
        // The name does not return to its old second place, so toggling twice keeps the selection
        // but not the order.
        QTest::newRow("add it back at the end")
                << u"r1_accuracy_reward_func, r1_strict_format_reward_func, "
                   "r1_soft_format_reward_func, r1_count_xml"_s
                << u"r1_int_reward_func"_s
                << u"r1_accuracy_reward_func, r1_strict_format_reward_func, "
                   "r1_soft_format_reward_func, r1_count_xml, r1_int_reward_func"_s;
        // The result is the same empty text that selects the defaults.
        QTest::newRow("only name toggled off stores empty")
                << u"my_reward"_s << u"my_reward"_s << QString();
        QTest::newRow("custom name appended to the defaults")
                << QString() << u"my_reward"_s
                << u"r1_accuracy_reward_func, r1_int_reward_func, r1_strict_format_reward_func, "
                   "r1_soft_format_reward_func, r1_count_xml, my_reward"_s;
        // One toggle removes both copies of a, so the name is really off afterwards.
        QTest::newRow("duplicates all removed") << u"a, b, a"_s << u"a"_s << u"b"_s;
        // A is not found in "a" because case counts, so it is added instead of removing a.
        QTest::newRow("exact match only") << u"a"_s << u"A"_s << u"a, A"_s;
    }

    void toggleRewardFunction()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(QString, after);
        TrainingConfig c;
        c.rewardFunctions = before;
        c.toggleDefaultGRPORewardFunction(name);
        QCOMPARE(c.rewardFunctions, after);
    }

    void useDefaultRewardFunctions()
    {
        TrainingConfig c;
        c.rewardFunctions = u"a, b"_s;
        c.useDefaultGRPORewardFunctions();
        // Stores the empty text, not the five names spelled out; the next line shows that it still
        // selects them.
        QCOMPARE(c.rewardFunctions, QString());
        QCOMPARE(c.selectedGRPORewardFunctionNames(), allDefaultNames);
    }

    void applyDefaultDataset_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("expected");

        QTest::newRow("default follows grpo")
                << u"mlx-community/ORVELLE-v2-Instruct-5K"_s << TrainMode::grpo
                << u"mlx-community/Dolci-Think-RL-7B-2k"_s;
        QTest::newRow("and back to sft")
                << u"mlx-community/Dolci-Think-RL-7B-2k"_s << TrainMode::sft
                << u"mlx-community/ORVELLE-v2-Instruct-5K"_s;
        // The folder "data/" belongs to builtInDatasets(), so it is replaced like a default
        // dataset, while the near misses below count as the user's own choice and stay.
        QTest::newRow("data/ is built in")
                << u"data/"_s << TrainMode::dpo << u"mlx-community/Human-Like-DPO"_s;
        QTest::newRow("data without slash stays") << u"data"_s << TrainMode::dpo << u"data"_s;
        QTest::newRow("leading space stays") << u" data/"_s << TrainMode::dpo << u" data/"_s;
        QTest::newRow("user path stays")
                << u"/home/me/set.jsonl"_s << TrainMode::orpo << u"/home/me/set.jsonl"_s;
        QTest::newRow("case differs, stays") << u"mlx-community/human-like-dpo"_s << TrainMode::sft
                                             << u"mlx-community/human-like-dpo"_s;
    }

    void applyDefaultDataset()
    {
        QFETCH(QString, data);
        QFETCH(TrainMode, mode);
        QFETCH(QString, expected);
        TrainingConfig c;
        c.data = data;
        // The mode comes from the argument; the config's own trainMode stays at sft in these rows.
        c.applyDefaultDataset(mode);
        QCOMPARE(c.data, expected);
    }

    void runFolderNames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("runFolderName");
        QTest::addColumn<QString>("resolved");

        // The name joins the last part of the model path, the train type, the mode and the stamp
        // with hyphens: Qwen/Qwen3-0.6B gives Qwen3-0.6B.
        QTest::newRow("automatic") << u"Qwen/Qwen3-0.6B"_s << TrainMode::sft << QString()
                                   << u"Qwen3-0.6B-lora-sft-2025-03-07-140509"_s;
        QTest::newRow("empty model") << QString() << TrainMode::sft << QString()
                                     << u"model-lora-sft-2025-03-07-140509"_s;
        // No part is left once the slashes are gone, so the word model stands in, as for an empty
        // model.
        QTest::newRow("only slashes")
                << u"///"_s << TrainMode::sft << QString() << u"model-lora-sft-2025-03-07-140509"_s;
        // The slash at the end does not yield an empty last part: mine is used.
        QTest::newRow("trailing slash") << u"/models/mine/"_s << TrainMode::sft << QString()
                                        << u"mine-lora-sft-2025-03-07-140509"_s;
        QTest::newRow("online dpo raw value") << u"m"_s << TrainMode::onlineDPO << QString()
                                              << u"m-lora-online_dpo-2025-03-07-140509"_s;
        QTest::newRow("blank name is automatic")
                << u"m"_s << TrainMode::sft << u" \n\t "_s << u"m-lora-sft-2025-03-07-140509"_s;
        // The outer blanks are trimmed and the inner one becomes a hyphen; neither type, mode nor
        // stamp is added.
        QTest::newRow("chosen name, no stamp")
                << u"m"_s << TrainMode::sft << u"  my run  "_s << u"my-run"_s;
        // Dots alone leave no usable name, so run takes their place.
        QTest::newRow("chosen name of dots") << u"m"_s << TrainMode::sft << u"..."_s << u"run"_s;
    }

    void runFolderNames()
    {
        QFETCH(QString, model);
        QFETCH(TrainMode, mode);
        QFETCH(QString, runFolderName);
        QFETCH(QString, resolved);
        TrainingConfig c;
        c.model = model;
        c.trainMode = mode;
        c.runFolderName = runFolderName;
        QCOMPARE(c.resolvedRunFolderName(march7), resolved);
        // A blank name must give just what automaticRunFolderName() gives; for a chosen name the
        // two differ, so the check is left out.
        if (runFolderName.trimmed().isEmpty())
            QCOMPARE(c.automaticRunFolderName(march7), resolved);
    }
};

// Gives a main() that runs the class without a GUI application. The .moc include below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTrainingConfig)
#include "tst_trainingconfig.moc"
