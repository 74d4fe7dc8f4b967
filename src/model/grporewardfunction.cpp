/*
 * Builds the list of built-in reward functions once and hands out a reference to it, with names
 * kept as literal identifiers and titles and summaries passed through translation.
 */
#include "model/grporewardfunction.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Lends tr() the translation context GRPORewardFunction; translations are looked up under that
// string, so with another one the texts would fall back to the English here.
struct GRPORewardFunctionText
{
    Q_DECLARE_TR_FUNCTIONS(GRPORewardFunction)
};

} // namespace

const QList<GRPORewardFunction> &GRPORewardFunction::defaults()
{
    // Initialized at the first call, so a translator has to be installed before it; later calls
    // return the same strings.
    static const QList<GRPORewardFunction> table{
            {u"r1_accuracy_reward_func"_s, GRPORewardFunctionText::tr("Accuracy"),
             GRPORewardFunctionText::tr(
                     "2.0 when the extracted <answer> exactly matches the dataset answer.")},
            {u"r1_int_reward_func"_s, GRPORewardFunctionText::tr("Integer Answer"),
             GRPORewardFunctionText::tr(
                     "0.5 when the extracted <answer> is a digit-only integer.")},
            {u"r1_strict_format_reward_func"_s, GRPORewardFunctionText::tr("Strict Format"),
             GRPORewardFunctionText::tr(
                     "0.5 for strict <think> ... </think> <answer> ... </answer> output.")},
            {u"r1_soft_format_reward_func"_s, GRPORewardFunctionText::tr("Soft Format"),
             GRPORewardFunctionText::tr(
                     "0.5 when think and answer XML tags appear in the right order with content.")},
            {u"r1_count_xml"_s, GRPORewardFunctionText::tr("XML Count"),
             GRPORewardFunctionText::tr("Small score for exactly one set of think/answer tags, "
                                        "with trailing text penalty.")},
    };
    return table;
}

} // namespace tessarine
