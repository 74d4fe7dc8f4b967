#pragma once

#include "model/trainingmetric.h"

#include <QStringList>

#include <optional>
#include <tuple>

// The multi-line reports of GRPO training: the lines between two delimiter lines, which give
// one sample together (summary values, per-reward and top-level mean and deviation lines,
// speed and clipping lines).
namespace tessarine::GrpoReportParser {

// The sample of a closed block (its lines as collected: escape sequences removed, not trimmed),
// or nothing when no line gives a value.
std::optional<TrainingMetric> parse(const QStringList &lines);

// "• Name words: ..." gives "Name_words"; nothing for a line without the bullet or the ":".
std::optional<QString> parsePerRewardName(QStringView trimmedLine);

struct MuSigmaCov
{
    double mean = 0;
    double standardDeviation = 0;
    std::optional<double> coverage; // a fraction: "cov=80%" gives 0.8
};
// The μ= and σ= values of a line (both needed) and its cov= percentage.
std::optional<MuSigmaCov> parseMuSigmaCov(QStringView line);

struct TopLevelStatistic
{
    QString label;
    double mean = 0;
    double standardDeviation = 0;
};
// "Total rewards: μ=0.52 σ=0.31" gives total_rewards with its mean and deviation.
std::optional<TopLevelStatistic> parseTopLevelMuSigma(QStringView trimmedLine);

} // namespace tessarine::GrpoReportParser
