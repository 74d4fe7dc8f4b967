// The settings of a stored run as titled groups of rows: which groups and rows each algorithm
// shows, and how every value reads.
#include "runs/state/settingsgridcontent.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using SettingsGridContent::Group;

namespace {

// Keeps the order of the groups, so comparing the result with an expected list checks the sequence
// as well as the set of titles.
QStringList titles(const QList<Group> &groups)
{
    QStringList result;
    for (const Group &group : groups)
        result << group.title;
    return result;
}

// Row keys in display order. Values are left out, so the per-mode tests can pin which rows exist
// without depending on how each one is formatted.
QStringList keys(const Group &group)
{
    QStringList result;
    for (const auto &row : group.rows)
        result << row.key;
    return result;
}

// Returns a pointer into the caller's list, or null when no title matches. The list must outlive
// the pointer, which is why value() reads through it at once and hands back a string of its own.
const Group *find(const QList<Group> &groups, const QString &title)
{
    for (const Group &group : groups) {
        if (group.title == title)
            return &group;
    }
    return nullptr;
}

// A missing group and a missing row both give "<absent>", a text that the data rows can expect
// like a normal value. Because the two cases look alike, a mistyped title or key in a row
// expecting "<absent>" would still pass.
QString value(const QList<Group> &groups, const QString &title, const QString &key)
{
    if (const Group *group = find(groups, title)) {
        for (const auto &row : group->rows) {
            if (row.key == key)
                return row.value;
        }
    }
    return u"<absent>"_s;
}

// The groups expected for each algorithm, in display order. The order matters beyond the title
// comparison: rowsPerMode() reaches "Algorithm" as index 1, and groups that depend on the settings
// are expected after these six.
const QStringList fixedGroups{u"Model & Data"_s,    u"Algorithm"_s,          u"Optimisation"_s,
                              u"LoRA Parameters"_s, u"Reporting & Saving"_s, u"Toggles"_s};

} // namespace

// Each test fills a TrainingConfig, passes it to SettingsGridContent::groups() and compares the
// titles, keys or texts that come back. Fields a test leaves alone keep their defaults, and some
// expectations rest on those defaults.
class TestSettingsGridContent : public QObject
{
    Q_OBJECT

private slots:
    // Per mode: the algorithm's own group and its rows, and the conditional rows of
    // "Algorithm", with every optional text set.
    void rowsPerMode_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("ownGroup");
        QTest::addColumn<QStringList>("ownRows");
        QTest::addColumn<QStringList>("algorithmExtras");

        const QString pref = u"Preference / RL"_s;
        const QString beta = u"β (beta)"_s, loss = u"Loss type"_s, delta = u"δ (delta)"_s,
                      alpha = u"α (alpha)"_s, reward = u"Reward scaling"_s;
        const QString ref = u"Reference model"_s, judge = u"Judge"_s;
        // An empty own group means that the mode adds no group, so only the six fixed titles are
        // expected and the checks on the last group are skipped.
        QTest::newRow("sft") << TrainMode::sft << QString() << QStringList() << QStringList();
        QTest::newRow("dpo") << TrainMode::dpo << pref << QStringList{beta, loss}
                             << QStringList{ref};
        QTest::newRow("cpo") << TrainMode::cpo << pref << QStringList{beta, loss, delta}
                             << QStringList();
        QTest::newRow("orpo") << TrainMode::orpo << pref << QStringList{beta, delta}
                              << QStringList();
        // The only mode here whose own group is not "Preference / RL". Its nine rows include "ε
        // high", which goes away when its text is empty.
        QTest::newRow("grpo") << TrainMode::grpo << u"GRPO"_s
                              << QStringList{u"Group size"_s,
                                             u"ε (epsilon)"_s,
                                             u"ε high"_s,
                                             loss,
                                             u"Max completion length"_s,
                                             u"Temperature"_s,
                                             u"Top-p"_s,
                                             u"Top-k"_s,
                                             u"Min-p"_s}
                              << QStringList{ref};
        QTest::newRow("online dpo") << TrainMode::onlineDPO << pref << QStringList{beta, alpha}
                                    << QStringList{ref, judge};
        QTest::newRow("xpo") << TrainMode::xpo << pref << QStringList{beta, alpha}
                             << QStringList{ref, judge};
        QTest::newRow("rlhf reinforce")
                << TrainMode::rlhfReinforce << pref << QStringList{beta, alpha, reward}
                << QStringList{ref, judge};
        QTest::newRow("ppo") << TrainMode::ppo << pref << QStringList{beta, alpha}
                             << QStringList{ref, judge};
    }

    void rowsPerMode()
    {
        QFETCH(TrainMode, mode);
        QFETCH(QString, ownGroup);
        QFETCH(QStringList, ownRows);
        QFETCH(QStringList, algorithmExtras);
        TrainingConfig spec;
        spec.trainMode = mode;
        // The optional texts are set for every mode, even those that don't show them. For cpo the
        // reference model and the judge must still stay out of "Algorithm", which shows that the
        // mode decides and not just a filled field.
        spec.referenceModelPath = u"org/reference"_s;
        spec.judge = u"org/judge"_s;
        spec.alpha = u"0.5"_s;
        spec.epsilonHigh = u"0.28"_s;
        const QList<Group> groups = SettingsGridContent::groups(spec);

        QStringList expectedTitles = fixedGroups;
        if (!ownGroup.isEmpty())
            expectedTitles << ownGroup;
        QCOMPARE(titles(groups), expectedTitles);
        // The algorithm's own group comes last as long as quantization-aware training is off,
        // which this test leaves at its default.
        if (!ownGroup.isEmpty())
            QCOMPARE(keys(groups.constLast()), ownRows);
        // Five rows common to all modes come first and the conditional ones follow in a fixed
        // order, so ppo gives seven keys, ending with the reference model and the judge.
        QCOMPARE(keys(groups.at(1)), QStringList({u"Mode"_s, u"Family"_s, u"Train type"_s,
                                                  u"Optimizer"_s, u"Quantization"_s})
                                             + algorithmExtras);

        // Empty optional texts take their rows away.
        spec.referenceModelPath.clear();
        spec.judge.clear();
        spec.alpha.clear();
        spec.epsilonHigh.clear();
        const QList<Group> bare = SettingsGridContent::groups(spec);
        // With both texts empty only the five common rows remain: dpo drops from six to five, ppo
        // from seven to five, and sft stays at five.
        QCOMPARE(bare.at(1).rows.size(), 5);
        if (!ownGroup.isEmpty()) {
            // QFETCH made a local copy, so editing it leaves the data table alone. Removing a key
            // that the mode never had does nothing: grpo loses only "ε high", going from nine rows
            // to eight, while xpo loses only alpha and keeps beta.
            ownRows.removeAll(u"α (alpha)"_s);
            ownRows.removeAll(u"ε high"_s);
            QCOMPARE(keys(bare.constLast()), ownRows);
        }
    }

    // Quantization-aware training adds its group for any mode that had it on.
    void qatGroup()
    {
        TrainingConfig spec;
        spec.trainMode = TrainMode::grpo; // a mode that does not support it: shown all the same
        spec.qatEnable = true;
        // Four different numbers, so that a value shown under the wrong key fails the comparison
        // below.
        spec.qatBits = 4;
        spec.qatGroupSize = 32;
        spec.qatStartStep = 100;
        spec.qatInterval = 5;
        const QList<Group> groups = SettingsGridContent::groups(spec);
        // Six fixed groups, then "GRPO", then the quantization-aware one: it comes after the
        // algorithm's own group.
        QCOMPARE(groups.size(), 8);
        QCOMPARE(groups.constLast(), (Group{u"Quantization-Aware Training"_s,
                                            {{u"Bits"_s, u"4"_s},
                                             {u"Group size"_s, u"32"_s},
                                             {u"Start step"_s, u"100"_s},
                                             {u"Interval"_s, u"5"_s}}}));
        // sft has no group of its own, so the quantization-aware group directly follows the fixed
        // six.
        spec.trainMode = TrainMode::sft;
        QCOMPARE(titles(SettingsGridContent::groups(spec)),
                 fixedGroups + QStringList{u"Quantization-Aware Training"_s});
    }

    // Every row reads one value out of the single configuration built in valueTexts(), so changing
    // a setting there can affect several rows here.
    void valueTexts_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        // 0.00002 reads in exponent form with three decimals.
        QTest::newRow("learning rate") << u"Optimisation"_s << u"Learning rate"_s << u"2.000e-05"_s;
        QTest::newRow("scale") << u"LoRA Parameters"_s << u"Scale"_s << u"20.0"_s;
        QTest::newRow("dropout") << u"LoRA Parameters"_s << u"Dropout"_s << u"0.050"_s;
        // The rank is still shown although the train type is full.
        QTest::newRow("rank of a full fine-tune") << u"LoRA Parameters"_s << u"Rank"_s << u"16"_s;
        QTest::newRow("epochs over iterations") << u"Optimisation"_s << u"Epochs"_s << u"3"_s;
        // The configuration sets both 3 epochs and 1000 iterations; the epochs win and the
        // iterations row disappears.
        QTest::newRow("no iterations row") << u"Optimisation"_s << u"Iterations"_s << u"<absent>"_s;
        QTest::newRow("negative val batches") << u"Optimisation"_s << u"Val batches"_s << u"-1"_s;
        QTest::newRow("empty dataset") << u"Model & Data"_s << u"Dataset"_s << u"—"_s;
        // Only an empty text turns into a dash. Two spaces are not empty and come back unchanged.
        QTest::newRow("blank adapter path kept")
                << u"Model & Data"_s << u"Adapter path"_s << u"  "_s;
        QTest::newRow("family") << u"Algorithm"_s << u"Family"_s << u"RL / Online"_s;
        QTest::newRow("train type") << u"Algorithm"_s << u"Train type"_s << u"FULL"_s;
        QTest::newRow("quantization") << u"Algorithm"_s << u"Quantization"_s << u"MXFP4"_s;
        QTest::newRow("schedule") << u"Optimisation"_s << u"LR schedule"_s
                                  << u"cosine decay (warmup 100, init 0.00e+00, final 1.00e-07)"_s;
        QTest::newRow("toggle on") << u"Toggles"_s << u"Grad checkpoint"_s << u"on"_s;
        QTest::newRow("toggle off") << u"Toggles"_s << u"Fuse"_s << u"off"_s;
        QTest::newRow("beta") << u"Preference / RL"_s << u"β (beta)"_s << u"0.100"_s;
        // Alpha is held as text, so a list passes through as written, unlike beta, which is a
        // number padded to three decimals.
        QTest::newRow("alpha as stored")
                << u"Preference / RL"_s << u"α (alpha)"_s << u"[0.1, 0.2]"_s;
    }

    void valueTexts()
    {
        QFETCH(QString, group);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        TrainingConfig spec;
        // ppo has the "Preference / RL" group with both beta and alpha, which the last data rows
        // look up.
        spec.trainMode = TrainMode::ppo;
        spec.trainType = TrainType::full;
        spec.quantization = Quantization::mxfp4;
        spec.learningRate = 0.00002;
        spec.scale = 20;
        spec.dropout = 0.05;
        spec.rank = 16;
        spec.epochs = 3;
        spec.iters = 1000;
        spec.valBatches = -1;
        spec.data.clear();
        spec.adapterPath = u"  "_s;
        spec.learningRateSchedule = LearningRateScheduleKind::cosineDecay;
        spec.lrWarmupSteps = 100;
        spec.lrWarmupInit = 0;
        spec.lrFinal = 1e-7;
        spec.gradCheckpoint = true;
        spec.fuse = false;
        spec.beta = 0.1;
        spec.alpha = u"[0.1, 0.2]"_s;
        QCOMPARE(value(SettingsGridContent::groups(spec), group, key), expected);
    }

    // Covers the number formats of the GRPO group, along with the iterations and schedule texts of
    // a configuration that sets neither.
    void grpoFigures()
    {
        TrainingConfig spec;
        spec.trainMode = TrainMode::grpo;
        spec.epsilon = 0.2;
        spec.temperature = 0.9;
        spec.topP = 0.95;
        // Zero is a value like any other here: the row stays and reads "0.00".
        spec.minP = 0;
        const QList<Group> groups = SettingsGridContent::groups(spec);
        QCOMPARE(value(groups, u"GRPO"_s, u"ε (epsilon)"_s), u"0.2000"_s);
        QCOMPARE(value(groups, u"GRPO"_s, u"Temperature"_s), u"0.90"_s);
        QCOMPARE(value(groups, u"GRPO"_s, u"Min-p"_s), u"0.00"_s);
        // No epochs are set, so the iterations row is present, and its 1000 is the default of
        // TrainingConfig. The "constant" schedule below is a default too.
        QCOMPARE(value(groups, u"Optimisation"_s, u"Iterations"_s), u"1000"_s);
        QCOMPARE(value(groups, u"Optimisation"_s, u"LR schedule"_s), u"constant"_s);
        // Eight rather than nine rows, because the text for "ε high" was never set.
        QCOMPARE(groups.constLast().rows.size(), 8);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSettingsGridContent)
#include "tst_settingsgridcontent.moc"
