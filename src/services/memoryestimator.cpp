/*
 * Estimates the peak memory of a training run from its configuration and compares it with the
 * host's memory. The parameter count is read out of the model's name; it selects a band of hidden
 * size and layer count, and from these estimate() adds up weights, optimizer state, adapter,
 * activations, extra models and a fixed overhead. The sum with a margin goes through classify(),
 * and a verdict other than likelyFits also gets advice from suggest(). A name without a readable
 * count still gives a report, built on the band for unknown models.
 */
#include "services/memoryestimator.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/trainmode.h"
#include "services/bytecountformatter.h"
#include "services/hostmemory.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine::MemoryEstimator {

namespace {

constexpr quint64 maxBytes = std::numeric_limits<quint64>::max();
constexpr quint64 fixedOverhead = 1'500'000'000;
const QString separator = u" \u00b7 "_s;

struct MemoryEstimatorText
{
    // Gives the free functions here a tr() whose translation context is MemoryEstimator.
    Q_DECLARE_TR_FUNCTIONS(MemoryEstimator)
};

// Byte arithmetic saturates instead of wrapping, so no input can make the estimate small.
quint64 mul(quint64 a, quint64 b)
{
    quint64 product = 0;
    return __builtin_mul_overflow(a, b, &product) ? maxBytes : product;
}

quint64 mul(std::initializer_list<quint64> factors)
{
    // An empty list gives 1. A zero factor brings even a saturated product back to 0.
    quint64 product = 1;
    for (const quint64 factor : factors)
        product = mul(product, factor);
    return product;
}

quint64 add(quint64 a, quint64 b)
{
    quint64 sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? maxBytes : sum;
}

quint64 bytes(double value)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(value > 0))
        return 0;
    // This is 2^64, the first double that quint64 cannot hold; converting it would be undefined
    // behaviour.
    if (value >= 18446744073709551616.0)
        return maxBytes;
    return quint64(value);
}

qint64 saturatingProduct(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    // A zero factor cannot overflow, so equal signs mean the true product is too large and
    // different signs mean it is too small.
    return (a < 0) == (b < 0) ? std::numeric_limits<qint64>::max()
                              : std::numeric_limits<qint64>::min();
}

// Counts are at least 1 by the time they reach here.
quint64 count(qint64 value)
{
    // A plain conversion would turn -1 into the largest quint64.
    return value > 0 ? quint64(value) : 0;
}

QString quantizationLabel(Quantization quantization)
{
    switch (quantization) {
    case Quantization::none:
        return u"fp16"_s;
    case Quantization::fourBit:
        return u"4-bit"_s;
    case Quantization::sixBit:
        return u"6-bit"_s;
    case Quantization::eightBit:
        return u"8-bit"_s;
    case Quantization::mxfp4:
        return u"MXFP4"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString trainTypeLabel(TrainType type)
{
    switch (type) {
    case TrainType::lora:
        return u"LoRA"_s;
    case TrainType::dora:
        return u"DoRA"_s;
    case TrainType::full:
        return MemoryEstimatorText::tr("Full FT", "full fine-tuning, in a short summary");
    }
    Q_UNREACHABLE();
    return {};
}

QString buildSummary(const TrainingConfig &config, std::optional<qint64> params, qint64 batch,
                     qint64 seq, qint64 numLayers, qint64 hiddenSize)
{
    QString parameters = MemoryEstimatorText::tr("params?", "the model's parameters, not known");
    // 350,000,000 is divided down to 350 for the M text, and 7,000,000,000 to 7 for the B text.
    if (params && *params < 1'000'000'000)
        parameters = MemoryEstimatorText::tr("%1M params", "millions of parameters")
                             .arg(NumberText::fixed(double(*params) / 1e6, 0));
    else if (params)
        parameters = MemoryEstimatorText::tr("%1B params", "billions of parameters")
                             .arg(NumberText::fixed(double(*params) / 1e9, 1));
    return QStringList{parameters,
                       quantizationLabel(config.quantization),
                       trainTypeLabel(config.trainType),
                       MemoryEstimatorText::tr("batch %1", "the batch size, in a short summary")
                               .arg(NumberText::integer(batch)),
                       MemoryEstimatorText::tr("seq %1", "the sequence length, in a short summary")
                               .arg(NumberText::integer(seq)),
                       MemoryEstimatorText::tr("%1L \u00d7 %2h",
                                               "layers times hidden size, in a short summary")
                               .arg(NumberText::integer(numLayers), NumberText::integer(hiddenSize))}
            .join(separator);
}

QString suggest(const TrainingConfig &config, Verdict verdict, std::optional<qint64> params)
{
    QStringList advice;
    const Quantization q = config.quantization;
    // Formats already at half a byte per parameter never get this advice. A risky verdict brings
    // it only for unquantized weights, a tooLarge one also for 6-bit and 8-bit.
    if ((verdict == Verdict::tooLarge && q != Quantization::fourBit && q != Quantization::mxfp4)
        || (verdict == Verdict::risky && q == Quantization::none))
        advice << MemoryEstimatorText::tr("Try 4-bit quantization");
    // The estimate uses the product as its batch, so batch size 1 with 4 accumulation steps gets
    // this advice too.
    if (saturatingProduct(config.batchSize, config.gradientAccumulationSteps) > 1)
        advice << MemoryEstimatorText::tr("Lower batch size");
    if (config.maxSeqLength >= 4096)
        advice << MemoryEstimatorText::tr("Reduce max sequence length");
    if (!config.gradCheckpoint && params && *params >= 8'000'000'000)
        advice << MemoryEstimatorText::tr("Enable grad checkpointing");
    if (config.trainType == TrainType::full)
        advice << MemoryEstimatorText::tr("Switch to LoRA");
    if (needsReference(config.trainMode))
        advice << MemoryEstimatorText::tr("Use a smaller reference model");
    // Keeps the suggestion from being empty when none of the conditions above holds.
    if (advice.isEmpty())
        advice << freeMemoryAdvice();
    return advice.join(separator);
}

// A number and its unit (B or M, either case) in a model's name.
struct CountInName
{
    // A view into the searched name, which must outlive it.
    QStringView number;
    bool billions = false;
};

struct CodePoint
{
    char32_t value = 0;
    qsizetype size = 1;
};

// Needs an index inside the text. An unpaired surrogate comes back as itself with size 1, so a
// scan that adds the size always moves on.
CodePoint codePointAt(QStringView text, qsizetype index)
{
    const QChar unit = text[index];
    if (unit.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[index + 1]), 2};
    return {unit.unicode(), 1};
}

qsizetype pastDigits(QStringView text, qsizetype index)
{
    // Returns the index unchanged when no digit stands there.
    while (index < text.size()) {
        const CodePoint point = codePointAt(text, index);
        if (!QChar::isDigit(point.value))
            break;
        index += point.size;
    }
    return index;
}

// The first match of (\d+(?:\.\d+)?)\s*([BM])\b, caseless, with digits, spaces and word
// characters by their Unicode properties. Written out: the sidebar's estimate reads it for its
// first frame, and the expression engine's code and compiled pattern cost that frame more memory
// than the rest of the estimate.
std::optional<CountInName> countInName(QStringView name)
{
    // Each digit is tried as a start until one leads to a unit. In "Qwen2.5-7B-Instruct", "2.5"
    // and then "5" fail at the hyphen, and "7" succeeds with B.
    for (qsizetype start = 0; start < name.size(); start += codePointAt(name, start).size) {
        if (!QChar::isDigit(codePointAt(name, start).value))
            continue;
        qsizetype end = pastDigits(name, start);
        // The point belongs to the number only when a digit follows. In "7.B" the number ends at
        // 7, and the point then fails as a unit.
        if (end + 1 < name.size() && name[end] == u'.') {
            const qsizetype fraction = pastDigits(name, end + 1);
            if (fraction > end + 1)
                end = fraction;
        }
        qsizetype unit = end;
        while (unit < name.size() && QChar::isSpace(codePointAt(name, unit).value))
            unit += codePointAt(name, unit).size;
        // Digits at the very end have no unit, and name[unit] below would read past the end.
        if (unit == name.size())
            continue;
        const char16_t letter = name[unit].toUpper().unicode();
        if (letter != u'B' && letter != u'M')
            continue;
        // The unit must end its word: "4bit" is no count of 4 billion, because a letter follows
        // the b.
        if (unit + 1 < name.size()) {
            const char32_t next = codePointAt(name, unit + 1).value;
            if (QChar::isLetterOrNumber(next) || next == U'_')
                continue;
        }
        return CountInName{name.sliced(start, end - start), letter == u'B'};
    }
    return std::nullopt;
}

} // namespace

QString symbol(Verdict verdict)
{
    switch (verdict) {
    case Verdict::likelyFits:
        return u"checkmark.circle.fill"_s;
    case Verdict::risky:
        return u"exclamationmark.triangle.fill"_s;
    case Verdict::tooLarge:
        return u"xmark.octagon.fill"_s;
    }
    Q_UNREACHABLE();
    return {};
}

Verdict classify(quint64 estimated, quint64 total)
{
    // With unknown memory there is no ratio to judge, so the answer is the middle verdict.
    if (total == 0)
        return Verdict::risky;
    const double ratio = double(estimated) / double(total);
    // Both limits belong to the worse verdict. 12 GB of 16 GB is 0.75, hence risky.
    if (ratio < 0.7)
        return Verdict::likelyFits;
    if (ratio < 0.9)
        return Verdict::risky;
    return Verdict::tooLarge;
}

double Report::usedRatio() const
{
    return totalMemory == 0 ? 0.0 : double(estimatedPeak) / double(totalMemory);
}

QString Report::estimatedPeakString() const
{
    return ByteCountFormatter::memoryString(estimatedPeak);
}

QString Report::totalMemoryString() const
{
    return ByteCountFormatter::memoryString(totalMemory);
}

Host detectHost()
{
    return {HostMemory::chipLabel(), HostMemory::totalMemory()};
}

QString freeMemoryAdvice()
{
    return MemoryEstimatorText::tr("Close other apps to free RAM");
}

Report estimate(const TrainingConfig &config)
{
    // Reads the host's files on each call; the overload with a Host spares a caller that already
    // has the figures.
    return estimate(config, detectHost());
}

// As an example, take a "7B" name with fourBit, LoRA at rank 8, adamw, batch 1, sequence 2048,
// checkpointing, and no reference or judge. Weights are 3,500,000,000 bytes, the adapter
// 20,643,840, optimizer state 165,150,720, activations 41,943,040 and overhead 1,500,000,000. They
// add up to 5,227,737,600, and the margin makes that about 6.01 billion.
Report estimate(const TrainingConfig &c, const Host &host)
{
    const std::optional<qint64> params = parseParamCount(c.model);
    const double perParameter = quantizationBytes(c.quantization);
    const qint64 hidden = estimateHiddenSize(params);
    // The configured layers can only raise the band's figure: for 7 billion parameters 16 becomes
    // 36, while 40 stays.
    const qint64 layers = std::max(c.numLayers, defaultLayerCount(params));
    const quint64 weights = params ? bytes(double(*params) * perParameter) : 0;
    const quint64 multiplier = quint64(optimizerStateMultiplier(c.optimizer));
    const quint64 L = count(layers);
    const quint64 H = count(hidden);

    quint64 adapter = 0;
    if (c.trainType != TrainType::full) {
        const quint64 r = count(std::max<qint64>(c.rank, 1));
        // For 36 layers, hidden size 2560 and rank 8 this is 36 * 7 * 40,960 * 2 = 20,643,840.
        adapter = mul({L, 7, mul({r, H, 2}), 2});
    }
    quint64 optimizerState = 0;
    // Without a parameter count the weights and the optimizer state stay 0, while adapter and
    // activations are still estimated from the fallback band.
    if (params)
        optimizerState = mul(
                {c.trainType == TrainType::full ? count(*params) : adapter, 4, multiplier});

    // Batch 2 with 4 accumulation steps counts as 8; a zero or negative product counts as 1.
    const qint64 batch = std::max<qint64>(saturatingProduct(c.batchSize,
                                                            c.gradientAccumulationSteps),
                                          1);
    const qint64 seq = std::max<qint64>(c.maxSeqLength, 1);
    // Without checkpointing the activations grow with the number of layers; with it they count
    // once.
    const quint64 K = c.gradCheckpoint ? 1 : L;
    const quint64 activations = mul({count(batch), count(seq), H, 2, K, 4});
    // A reference and a judge are each counted at the size of the trained model's own weights,
    // since only that model's name is parsed.
    const quint64 reference = needsReference(c.trainMode) ? weights : 0;
    const quint64 judge = needsJudge(c.trainMode) ? bytes(double(params.value_or(0)) * perParameter)
                                                  : 0;

    quint64 total = weights;
    for (const quint64 term :
         {optimizerState, adapter, activations, reference, judge, fixedOverhead})
        total = add(total, term);

    Report report;
    report.chipLabel = host.label;
    report.totalMemory = host.memory;
    // The margin is 15 percent. A saturated total exceeds 2^64 here, and bytes() brings it back to
    // maxBytes.
    report.estimatedPeak = bytes(double(total) * 1.15);
    report.verdict = classify(report.estimatedPeak, report.totalMemory);
    report.summary = buildSummary(c, params, batch, seq, layers, hidden);
    if (report.verdict != Verdict::likelyFits)
        report.suggestion = suggest(c, report.verdict, params);
    return report;
}

std::optional<qint64> parseParamCount(const QString &model)
{
    // Only the last path piece is searched, so a "13B" in a parent folder's name has no effect.
    // Skipping empty pieces lets "org/model-7B/" still yield "model-7B".
    const QStringList pieces = model.split(u'/', Qt::SkipEmptyParts);
    const QString name = pieces.isEmpty() ? model : pieces.constLast();
    const std::optional<CountInName> count = countInName(name);
    if (!count)
        return std::nullopt;
    bool ok = false;
    // toDouble reads ASCII digits only: digits of other scripts are digits but do not parse.
    const double number = count->number.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double unit = count->billions ? 1e9 : 1e6;
    // Rounding keeps a fraction such as 1.1 from losing a parameter to binary inexactness when the
    // cast truncates.
    const double rounded = std::round(number * unit);
    // The bounds are -2^63 and 2^63. The upper one is excluded because it is one more than qint64
    // can hold, and casting it would be undefined.
    if (!std::isfinite(rounded) || rounded < -9223372036854775808.0
        || rounded >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(rounded);
}

double quantizationBytes(Quantization quantization)
{
    // Bytes per parameter: 7 billion parameters take 5.25 billion bytes at sixBit.
    switch (quantization) {
    case Quantization::none:
        return 2.0;
    case Quantization::fourBit:
    case Quantization::mxfp4:
        return 0.5;
    case Quantization::sixBit:
        return 0.75;
    case Quantization::eightBit:
        return 1.0;
    }
    Q_UNREACHABLE();
    return 2.0;
}

namespace {

struct Band
{
    // Exclusive upper bound: 7 billion parameters use the row of 8 billion, while exactly 8
    // billion use the next one, with hidden size 4096 and 40 layers.
    qint64 below;
    qint64 hiddenSize;
    qint64 layers;
};

// Half-open bands of parameter counts, smallest first; larger counts fall into the last.
constexpr Band bands[] = {
        {1'000'000'000, 1024, 12},
        {3'000'000'000, 1536, 24},
        {8'000'000'000, 2560, 36},
        {15'000'000'000, 4096, 40},
        {35'000'000'000, 5120, 48},
        {80'000'000'000, 8192, 80},
        {std::numeric_limits<qint64>::max(), 12288, 96},
};

Band band(std::optional<qint64> params)
{
    // An unknown count has its own sizes, which match no row of the table; callers ignore the zero
    // bound.
    if (!params)
        return {0, 2048, 16};
    for (const Band &b : bands) {
        if (*params < b.below)
            return b;
    }
    // Reached only by the largest qint64, which is not below the last row's bound.
    return bands[std::size(bands) - 1];
}

} // namespace

qint64 estimateHiddenSize(std::optional<qint64> params)
{
    return band(params).hiddenSize;
}

qint64 defaultLayerCount(std::optional<qint64> params)
{
    return band(params).layers;
}

int optimizerStateMultiplier(OptimizerKind optimizer)
{
    // For a full fine-tune of 7 billion parameters, the factor 2 gives 56 billion bytes of
    // optimizer state and the factor 1 gives 28 billion.
    switch (optimizer) {
    case OptimizerKind::adam:
    case OptimizerKind::adamw:
    case OptimizerKind::adamax:
    case OptimizerKind::lion:
        return 2;
    case OptimizerKind::sgd:
    case OptimizerKind::rmsprop:
    case OptimizerKind::adagrad:
    case OptimizerKind::adadelta:
    case OptimizerKind::adafactor:
    case OptimizerKind::muon:
        return 1;
    }
    Q_UNREACHABLE();
    return 1;
}

} // namespace tessarine::MemoryEstimator
