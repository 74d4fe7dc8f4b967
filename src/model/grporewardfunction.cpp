#include "model/grporewardfunction.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

const QList<GRPORewardFunction> &GRPORewardFunction::defaults()
{
    static const QList<GRPORewardFunction> table{
            {u"r1_accuracy_reward_func"_s, u"Accuracy"_s,
             u"2.0 when the extracted <answer> exactly matches the dataset answer."_s},
            {u"r1_int_reward_func"_s, u"Integer Answer"_s,
             u"0.5 when the extracted <answer> is a digit-only integer."_s},
            {u"r1_strict_format_reward_func"_s, u"Strict Format"_s,
             u"0.5 for strict <think> ... </think> <answer> ... </answer> output."_s},
            {u"r1_soft_format_reward_func"_s, u"Soft Format"_s,
             u"0.5 when think and answer XML tags appear in the right order with content."_s},
            {u"r1_count_xml"_s, u"XML Count"_s,
             u"Small score for exactly one set of think/answer tags, with trailing text penalty."_s},
    };
    return table;
}

} // namespace tessarine
