/*
 * Pins the memory estimate of a training configuration to exact byte counts, texts and verdicts.
 * The model's name yields a parameter count, the count picks a band of hidden size and layers, the
 * terms are summed and raised by a margin, and the peak against the host's RAM gives the verdict
 * and the advice. Tests of the whole estimate start from example(), change a few fields and pass a
 * made-up host or let the real one be detected. Slots ending in _data supply the rows for the slot
 * of the same name without the suffix.
 */
#include "services/memoryestimator.h"

#include "services/hostmemory.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
namespace Estimator = MemoryEstimator;
using Verdict = Estimator::Verdict;

namespace {

// 16 x 2^30 bytes, roomy enough for the worked example to fit and small enough for the extreme
// cases to be too large.
constexpr quint64 ram16 = 17179869184ULL;

// The worked example's configuration.
TrainingConfig example()
{
    TrainingConfig config;
    config.model = u"Qwen/Qwen3-0.6B"_s;
    config.quantization = Quantization::fourBit;
    // Above the 12 layers of the band for 600 million parameters, so this setting is the one that
    // takes effect.
    config.numLayers = 16;
    config.optimizer = OptimizerKind::adamw;
    config.trainType = TrainType::lora;
    config.rank = 8;
    config.batchSize = 4;
    config.gradientAccumulationSteps = 1;
    config.maxSeqLength = 2048;
    // With checkpointing off the activation term is multiplied by 16 here. Tests that want a small
    // term switch it on, which makes that factor 1.
    config.gradCheckpoint = false;
    config.trainMode = TrainMode::sft;
    return config;
}

quint64 peakOf(quint64 total)
{
    // Multiplies as a double and then drops the fraction. The tests compare exact bytes, so both
    // steps have to match the estimate: 2906771968 x 1.15 = 3342787763.2 becomes 3342787763.
    return quint64(double(total) * 1.15);
}

// A host whose RAM makes the configuration's estimate land at the given ratio.
Estimator::Report estimateAtRatio(const TrainingConfig &config, double ratio)
{
    // The peak does not depend on the host's RAM, so any host will do for this first run. The
    // second run then gets peak / ratio as its RAM: a ratio of 0.8 means 1.25 times the peak, and
    // 1.5 means two thirds of it. Dropping the fraction makes the RAM slightly smaller, so the
    // real ratio does not fall below the one asked for.
    const quint64 peak = Estimator::estimate(config, {u"chip"_s, ram16}).estimatedPeak;
    return Estimator::estimate(config, {u"chip"_s, quint64(double(peak) / ratio)});
}

} // namespace

class TestMemoryEstimator : public QObject
{
    Q_OBJECT

private slots:
    void workedExample()
    {
        const auto report = Estimator::estimate(example(), {u"M2 Pro"_s, ram16});
        Estimator::Report expected;
        expected.chipLabel = u"M2 Pro"_s;
        expected.totalMemory = ram16;
        // The sum behind it, before the factor 1.15: weights 600000000 x 0.5 = 300000000, adapter
        // 16 x 7 x (8 x 1024 x 2) x 2 = 3670016, optimizer 3670016 x 4 x 2 = 29360128, activations
        // 4 x 2048 x 1024 x 2 x 16 x 4 = 1073741824, and the fixed 1500000000. Together that is
        // 2906771968.
        expected.estimatedPeak = 3342787763ULL;
        expected.verdict = Verdict::likelyFits;
        expected.summary = u"600M params · 4-bit · LoRA · batch 4 · seq 2048 · 16L × 1024h"_s;
        QCOMPARE(report, expected);
        QCOMPARE(report.estimatedPeakString(), u"3.11 GB"_s);
        QCOMPARE(report.totalMemoryString(), u"16 GB"_s);
        // About 0.195, well below the 0.7 at which the verdict turns to risky.
        QCOMPARE(report.usedRatio(), 3342787763.0 / 17179869184.0);
    }

    void parseParamCount_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<std::optional<qint64>>("params");
        const std::optional<qint64> none;

        QTest::newRow("example") << u"Qwen/Qwen3-0.6B"_s << std::optional<qint64>(600000000);
        // 2.5 is followed by a hyphen and not a unit, so the search moves on to 0.5B. The 4b of
        // 4bit would not count either, because more letters follow it.
        QTest::newRow("first match that ends a word")
                << u"org/Qwen2.5-0.5B-Instruct-4bit"_s << std::optional<qint64>(500000000);
        QTest::newRow("lower-case unit") << u"org/llama-7b"_s << std::optional<qint64>(7000000000);
        QTest::newRow("millions") << u"org/SmolLM-135M"_s << std::optional<qint64>(135000000);
        // Only the text after the last slash is searched, and that is "model" here.
        QTest::newRow("only the last piece") << u"7B/model"_s << none;
        // The empty piece after the trailing slash is skipped, so model-3B is still the last one.
        QTest::newRow("trailing slash") << u"org/model-3B/"_s << std::optional<qint64>(3000000000);
        QTest::newRow("space before unit")
                << u"org/model-7 B"_s << std::optional<qint64>(7000000000);
        QTest::newRow("underscore is a word character") << u"org/model-7B_chat"_s << none;
        // A dot needs digits after it to belong to the number, and without them no digit stands
        // directly before the unit.
        QTest::newRow("dot without fraction") << u"org/x-1.B"_s << none;
        // The accented letter counts as part of the word, so the check for the word's end has to
        // know Unicode and not just ASCII.
        QTest::newRow("letter after unit") << u"org/x-7B\u00e9"_s << none;
        QTest::newRow("no slash") << u"phi-1.5b"_s << std::optional<qint64>(1500000000);
        QTest::newRow("local path")
                << u"/home/me/models/Mistral-7B-v0.3"_s << std::optional<qint64>(7000000000);
        // 0.0000005 x 1000000 is 0.5, which rounds up to 1 and not down to 0.
        QTest::newRow("rounding half away from zero")
                << u"org/x-0.0000005M"_s << std::optional<qint64>(1);
        // About 1e29, far above the qint64 limit of about 9.2e18. The result is no count at all,
        // not the largest possible one.
        QTest::newRow("too large for 64 bits") << u"org/x-99999999999999999999B"_s << none;
        // U+0663 is an Arabic-Indic digit: it passes as a digit in the search, but the conversion
        // to a number fails and must end in no count.
        QTest::newRow("other script digits match but do not parse") << u"org/x-\u0663B"_s << none;
        QTest::newRow("nothing") << u"org/model"_s << none;
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("only slashes") << u"///"_s << none;
    }

    void parseParamCount()
    {
        QFETCH(QString, model);
        QFETCH(std::optional<qint64>, params);
        QCOMPARE(Estimator::parseParamCount(model), params);
    }

    void bands_data()
    {
        QTest::addColumn<std::optional<qint64>>("params");
        QTest::addColumn<qint64>("hidden");
        QTest::addColumn<qint64>("layers");

        // An absent count is not treated as 0: it has middle values of its own, while 0 falls into
        // the lowest band.
        QTest::newRow("absent") << std::optional<qint64>() << qint64(2048) << qint64(16);
        QTest::newRow("0") << std::optional<qint64>(0) << qint64(1024) << qint64(12);
        QTest::newRow("999,999,999")
                << std::optional<qint64>(999999999) << qint64(1024) << qint64(12);
        // A limit belongs to the band above it: 999,999,999 still gives 1024 and 12, one parameter
        // more gives 1536 and 24. The limits are 1, 3, 8, 15, 35 and 80 billion.
        QTest::newRow("1e9") << std::optional<qint64>(1000000000) << qint64(1536) << qint64(24);
        QTest::newRow("3e9") << std::optional<qint64>(3000000000) << qint64(2560) << qint64(36);
        QTest::newRow("8e9") << std::optional<qint64>(8000000000) << qint64(4096) << qint64(40);
        QTest::newRow("15e9") << std::optional<qint64>(15000000000) << qint64(5120) << qint64(48);
        QTest::newRow("35e9") << std::optional<qint64>(35000000000) << qint64(8192) << qint64(80);
        QTest::newRow("79,999,999,999")
                << std::optional<qint64>(79999999999) << qint64(8192) << qint64(80);
        QTest::newRow("80e9") << std::optional<qint64>(80000000000) << qint64(12288) << qint64(96);
        QTest::newRow("int64 max") << std::optional<qint64>(std::numeric_limits<qint64>::max())
                                   << qint64(12288) << qint64(96);
    }

    void bands()
    {
        QFETCH(std::optional<qint64>, params);
        QFETCH(qint64, hidden);
        QFETCH(qint64, layers);
        // Both functions are checked on the same rows because their bands share the same limits.
        // Moving a limit in only one of them fails here.
        QCOMPARE(Estimator::estimateHiddenSize(params), hidden);
        QCOMPARE(Estimator::defaultLayerCount(params), layers);
    }

    void tables()
    {
        QCOMPARE(Estimator::quantizationBytes(Quantization::none), 2.0);
        QCOMPARE(Estimator::quantizationBytes(Quantization::fourBit), 0.5);
        QCOMPARE(Estimator::quantizationBytes(Quantization::sixBit), 0.75);
        QCOMPARE(Estimator::quantizationBytes(Quantization::eightBit), 1.0);
        QCOMPARE(Estimator::quantizationBytes(Quantization::mxfp4), 0.5);
        // Runs over every kind, so a newly added optimizer is expected to have the multiplier 1
        // until it is listed below.
        for (const OptimizerKind kind : allCases<OptimizerKind>()) {
            const bool twoStates = kind == OptimizerKind::adam || kind == OptimizerKind::adamw
                                   || kind == OptimizerKind::adamax || kind == OptimizerKind::lion;
            QCOMPARE(Estimator::optimizerStateMultiplier(kind), twoStates ? 2 : 1);
        }
        QCOMPARE(rawValue(Verdict::likelyFits), u"Likely fits"_s);
        QCOMPARE(rawValue(Verdict::risky), u"Risky"_s);
        QCOMPARE(rawValue(Verdict::tooLarge), u"Too large"_s);
        QCOMPARE(fromRawValue<Verdict>(u"Too large"), Verdict::tooLarge);
        // The raw text has to match exactly, including its capital letter.
        QCOMPARE(fromRawValue<Verdict>(u"risky"), std::nullopt);
        QCOMPARE(Estimator::symbol(Verdict::likelyFits), u"checkmark.circle.fill"_s);
        QCOMPARE(Estimator::symbol(Verdict::risky), u"exclamationmark.triangle.fill"_s);
        QCOMPARE(Estimator::symbol(Verdict::tooLarge), u"xmark.octagon.fill"_s);
    }

    // The layer setting only raises the band's count; the summary shows what the estimate used.
    void summaries_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<Quantization>("quantization");
        QTest::addColumn<TrainType>("trainType");
        QTest::addColumn<qint64>("numLayers");
        QTest::addColumn<QString>("summary");

        // A setting of 0 leaves the band's 12 layers in place, and so does the -3 in the next row
        // with its 24.
        QTest::newRow("millions") << u"org/SmolLM-135M"_s << Quantization::none << TrainType::dora
                                  << qint64(0)
                                  << u"135M params · fp16 · DoRA · batch 4 · seq 2048 · 12L × 1024h"_s;
        QTest::newRow("one billion")
                << u"org/m-1B"_s << Quantization::eightBit << TrainType::full << qint64(-3)
                << u"1.0B params · 8-bit · Full FT · batch 4 · seq 2048 · 24L × 1536h"_s;
        // 999,999,999 parameters stay in the lowest band and are written in millions. The unit is
        // chosen before the rounding, which is why the text reads 1000M and not 1.0B. The 40
        // layers exceed the band's 12 and are used.
        QTest::newRow("just below a billion")
                << u"org/m-999.999999M"_s << Quantization::sixBit << TrainType::lora << qint64(40)
                << u"1000M params · 6-bit · LoRA · batch 4 · seq 2048 · 40L × 1024h"_s;
        // Without a count the summary says params? and shows the values for an absent count. The
        // setting of 8 is below 16 and changes nothing.
        QTest::newRow("unknown") << u"org/model"_s << Quantization::mxfp4 << TrainType::lora
                                 << qint64(8)
                                 << u"params? · MXFP4 · LoRA · batch 4 · seq 2048 · 16L × 2048h"_s;
    }

    void summaries()
    {
        QFETCH(QString, model);
        QFETCH(Quantization, quantization);
        QFETCH(TrainType, trainType);
        QFETCH(qint64, numLayers);
        QFETCH(QString, summary);
        TrainingConfig config = example();
        config.model = model;
        config.quantization = quantization;
        config.trainType = trainType;
        config.numLayers = numLayers;
        QCOMPARE(Estimator::estimate(config, {u"c"_s, ram16}).summary, summary);
    }

    // Each term of the sum in one place: full fine-tune (no adapter, optimizer on all
    // parameters), reference and judge copies, and no parameter count at all.
    void terms()
    {
        TrainingConfig full = example();
        full.model = u"org/m-1B"_s;
        full.quantization = Quantization::none;
        full.trainType = TrainType::full;
        // Batch 1 and checkpointing reduce the activation term to its smallest factors, so the
        // other terms can be checked next to it.
        full.batchSize = 1;
        full.gradCheckpoint = true;
        // W 2e9, O 1e9 x 4 x 2, A 0, X 1 x 2048 x 1536 x 2 x 1 x 4.
        QCOMPARE(Estimator::estimate(full, {u"c"_s, ram16}).estimatedPeak,
                 peakOf(2000000000ULL + 8000000000ULL + 25165824ULL + 1500000000ULL));

        TrainingConfig online = example();
        online.trainMode = TrainMode::onlineDPO;
        online.batchSize = 1;
        online.gradCheckpoint = true;
        // W, O, A, X, reference = W, judge = P x b.
        QCOMPARE(Estimator::estimate(online, {u"c"_s, ram16}).estimatedPeak,
                 peakOf(300000000ULL + 29360128ULL + 3670016ULL + 16777216ULL + 300000000ULL
                        + 300000000ULL + 1500000000ULL));

        for (const TrainType type : allCases<TrainType>()) {
            TrainingConfig unknown = example();
            unknown.model = u"org/model"_s;
            unknown.trainType = type;
            unknown.batchSize = 1;
            unknown.gradCheckpoint = true;
            // A mode that would add further model copies, chosen to show that these terms vanish
            // together with the parameter count.
            unknown.trainMode = TrainMode::ppo;
            // The adapter is sized from layers and hidden size, so it survives without a count: 16
            // x 7 x 32768 x 2 = 7340032. A full fine-tune has none. The optimizer adds nothing for
            // any type here, though it does when the count is known.
            const quint64 adapter = type == TrainType::full ? 0 : 16ULL * 7 * (8 * 2048 * 2) * 2;
            QCOMPARE(Estimator::estimate(unknown, {u"c"_s, ram16}).estimatedPeak,
                     peakOf(adapter + 2048ULL * 2048 * 2 * 4 + 1500000000ULL));
        }
    }

    void verdictBoundaries_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("peak");
        QTest::addColumn<Verdict>("verdict");

        QTest::newRow("RAM unknown") << quint64(0) << quint64(1) << Verdict::risky;
        QTest::newRow("below 0.7") << quint64(1000) << quint64(699) << Verdict::likelyFits;
        // Both limits belong to the worse verdict: 700 of 1000 is already risky and 900 of 1000
        // already too large.
        QTest::newRow("exactly 0.7") << quint64(1000) << quint64(700) << Verdict::risky;
        QTest::newRow("below 0.9") << quint64(1000) << quint64(899) << Verdict::risky;
        QTest::newRow("exactly 0.9") << quint64(1000) << quint64(900) << Verdict::tooLarge;
    }

    void verdictBoundaries()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, peak);
        QFETCH(Verdict, verdict);
        // The peak comes first in the call, although the table lists the total first. Both are
        // quint64, so the compiler would not notice a swap.
        QCOMPARE(Estimator::classify(peak, total), verdict);
    }

    void unknownRamIsRisky()
    {
        const auto report = Estimator::estimate(example(), {u"c"_s, 0});
        QCOMPARE(report.verdict, Verdict::risky);
        QCOMPARE(report.usedRatio(), 0.0);
        // An unknown RAM size still gives advice, even though the shown ratio is 0 and would look
        // like a fit on its own.
        QVERIFY(report.suggestion.has_value());
    }

    void suggestions_data()
    {
        QTest::addColumn<TrainingConfig>("config");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("suggestion");

        // The baseline for the single-cause rows: 4-bit, LoRA, batch 1, no accumulation and
        // checkpointing on leave no setting to improve, so only the general advice remains.
        TrainingConfig calm = example();
        calm.batchSize = 1;
        calm.gradCheckpoint = true;
        QTest::newRow("nothing else applies") << calm << 0.8 << u"Close other apps to free RAM"_s;

        TrainingConfig six = calm;
        six.quantization = Quantization::sixBit;
        // 6-bit earns the quantization advice only when the verdict is too large, while fp16 below
        // earns it at risky already.
        QTest::newRow("too large with 6-bit") << six << 1.0 << u"Try 4-bit quantization"_s;
        QTest::newRow("risky with 6-bit") << six << 0.8 << u"Close other apps to free RAM"_s;
        TrainingConfig fp16 = calm;
        fp16.quantization = Quantization::none;
        QTest::newRow("risky with fp16") << fp16 << 0.8 << u"Try 4-bit quantization"_s;
        // MXFP4 takes 0.5 bytes per parameter, the same as 4-bit, so switching would gain nothing
        // even at the worst verdict.
        TrainingConfig mx = calm;
        mx.quantization = Quantization::mxfp4;
        QTest::newRow("too large with MXFP4") << mx << 1.0 << u"Close other apps to free RAM"_s;

        // The product 0 x 8 is 0, and a batch that small is not worth lowering, although the
        // estimate itself counts it as 1.
        TrainingConfig zeroBatch = calm;
        zeroBatch.batchSize = 0;
        zeroBatch.gradientAccumulationSteps = 8;
        QTest::newRow("batch 0 x 8 is not lowered")
                << zeroBatch << 0.8 << u"Close other apps to free RAM"_s;

        // Each field is set to trigger one piece of advice. Checkpointing is off already in
        // example(), and the sequence length sits exactly on 4096, the smallest value that
        // triggers its advice.
        TrainingConfig everything = example();
        everything.model = u"org/m-8B"_s;
        everything.quantization = Quantization::eightBit;
        everything.gradientAccumulationSteps = 2;
        everything.maxSeqLength = 4096;
        everything.trainType = TrainType::full;
        everything.trainMode = TrainMode::dpo;
        QTest::newRow("every piece of advice, in order")
                << everything << 1.5
                << u"Try 4-bit quantization · Lower batch size · Reduce max sequence length · "
                   "Enable grad checkpointing · Switch to LoRA · Use a smaller reference model"_s;

        // Two pieces drop out for different reasons: 4095 is one below the limit for the sequence
        // length, and the missing count removes the checkpointing advice.
        TrainingConfig unknownLarge = everything;
        unknownLarge.model = u"org/model"_s;
        unknownLarge.maxSeqLength = 4095;
        QTest::newRow("no checkpointing advice without a count")
                << unknownLarge << 1.5
                << u"Try 4-bit quantization · Lower batch size · Switch to LoRA · "
                   "Use a smaller reference model"_s;
    }

    void suggestions()
    {
        QFETCH(TrainingConfig, config);
        QFETCH(double, ratio);
        QFETCH(QString, suggestion);
        const auto report = estimateAtRatio(config, ratio);
        QVERIFY(report.verdict != Verdict::likelyFits);
        // Confirms that the made-up RAM really produced the intended verdict. Otherwise a row
        // could pass or fail for a reason unrelated to its advice.
        QCOMPARE(report.verdict, ratio >= 0.9 ? Verdict::tooLarge : Verdict::risky);
        QCOMPARE(report.suggestion, suggestion);
    }

    void zeroBatchUsesOne()
    {
        TrainingConfig config = example();
        config.batchSize = 0;
        config.gradientAccumulationSteps = 8;
        QVERIFY(Estimator::estimate(config, {u"c"_s, ram16}).summary.contains(u"batch 1 ·"_s));
    }

    // Nothing can make the estimate fail or wrap around to a small number.
    void extremes()
    {
        TrainingConfig rank = example();
        // More than 32 bits can hold as a signed number. The adapter alone comes to 16 x 7 x (4e9
        // x 1024 x 2) x 2, about 1.8e15 bytes.
        rank.rank = 4'000'000'000;
        const auto bigRank = Estimator::estimate(rank, {u"c"_s, ram16});
        QCOMPARE(bigRank.verdict, Verdict::tooLarge);

        TrainingConfig batch = example();
        // Any two of these multiplied exceed 64 bits, so the sum has to stop at the largest value.
        // Wrapped around, it could look like a small job that fits.
        batch.batchSize = std::numeric_limits<qint64>::max();
        batch.gradientAccumulationSteps = std::numeric_limits<qint64>::max();
        batch.maxSeqLength = std::numeric_limits<qint64>::max();
        batch.numLayers = std::numeric_limits<qint64>::max();
        const auto huge = Estimator::estimate(batch, {u"c"_s, ram16});
        QCOMPARE(huge.estimatedPeak, std::numeric_limits<quint64>::max());
        QCOMPARE(huge.verdict, Verdict::tooLarge);
        // 8 EB is 2^63 bytes, the qint64 limit: the text stops there while the number itself is
        // 2^64 - 1.
        QCOMPARE(huge.estimatedPeakString(), u"8 EB"_s);

        TrainingConfig negative = example();
        // Doubling the smallest qint64 would overflow, so this also covers the product with the
        // accumulation steps. Batch and sequence length both end up as 1.
        negative.batchSize = std::numeric_limits<qint64>::min();
        negative.gradientAccumulationSteps = 2;
        negative.rank = -5;
        negative.maxSeqLength = -1;
        const auto small = Estimator::estimate(negative, {u"c"_s, ram16});
        QVERIFY(small.summary.contains(u"batch 1 · seq 1 ·"_s));
    }

    void realHost()
    {
        const auto host = Estimator::detectHost();
        QVERIFY(host.memory > 0);
        QCOMPARE(host.label, HostMemory::chipLabel());
        QCOMPARE(host.memory, HostMemory::totalMemory());
        // Without a host argument estimate() detects the machine itself, so its report has to
        // carry the same label and RAM as detectHost().
        const auto report = Estimator::estimate(example());
        QCOMPARE(report.totalMemory, host.memory);
        QCOMPARE(report.chipLabel, host.label);
    }
};

QTEST_GUILESS_MAIN(TestMemoryEstimator)
#include "tst_memoryestimator.moc"
