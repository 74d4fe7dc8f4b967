#pragma once

#include "model/optimizerkind.h"
#include "model/quantization.h"
#include "model/trainingconfig.h"
#include "model/valueset.h"

#include <QString>

#include <optional>

// Predicts a training run's peak memory from its configuration alone and weighs it against the
// machine's RAM. Reads no files besides the host's memory size and processor name.
namespace tessarine::MemoryEstimator {

enum class Verdict { likelyFits, risky, tooLarge };

// The symbol name shown beside the verdict.
QString symbol(Verdict verdict);

struct Report
{
    QString chipLabel;
    quint64 totalMemory = 0; // 0 when it cannot be read
    quint64 estimatedPeak = 0;
    Verdict verdict = Verdict::risky;
    QString summary;
    std::optional<QString> suggestion; // absent exactly when the verdict is likelyFits

    // 0 when the RAM size is unknown.
    double usedRatio() const;
    QString estimatedPeakString() const;
    QString totalMemoryString() const;

    bool operator==(const Report &) const = default;
};

struct Host
{
    QString label;
    quint64 memory = 0;

    bool operator==(const Host &) const = default;
};

// Reads the host afresh at every call; never fails.
Report estimate(const TrainingConfig &config);
Report estimate(const TrainingConfig &config, const Host &host);
Host detectHost();
// The advice given when no setting of the run would lower its peak: free memory on this computer.
QString freeMemoryAdvice();

// "Qwen/Qwen3-0.6B" -> 600,000,000: the first "<number> B|M" ending a word in the last path piece.
std::optional<qint64> parseParamCount(const QString &model);
double quantizationBytes(Quantization quantization);
qint64 estimateHiddenSize(std::optional<qint64> params);
qint64 defaultLayerCount(std::optional<qint64> params);
int optimizerStateMultiplier(OptimizerKind optimizer);
// likelyFits below 0.7 of the RAM, risky below 0.9, tooLarge above; risky when the RAM is unknown.
Verdict classify(quint64 estimated, quint64 total);

} // namespace tessarine::MemoryEstimator

namespace tessarine {

template<>
struct ValueSet<MemoryEstimator::Verdict>
{
    static constexpr bool hasTitles = false;
    static std::span<const ValueSetEntry<MemoryEstimator::Verdict>> entries()
    {
        static constexpr ValueSetEntry<MemoryEstimator::Verdict> table[] = {
                {MemoryEstimator::Verdict::likelyFits, u"Likely fits", {}},
                {MemoryEstimator::Verdict::risky, u"Risky", {}},
                {MemoryEstimator::Verdict::tooLarge, u"Too large", {}},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
