#pragma once

#include <QList>
#include <QString>

namespace tessarine {

// One built-in reward function of GRPO training. `name` goes to the trainer character for
// character and identifies the entry.
struct GRPORewardFunction
{
    QString name;
    QString title;
    QString summary;

    bool operator==(const GRPORewardFunction &) const = default;

    // The five built-in reward functions, in the order the GRPO section lists them and the
    // order of the default selection; titles and summaries in the interface's language, as it
    // is at the first call.
    static const QList<GRPORewardFunction> &defaults();
};

} // namespace tessarine
