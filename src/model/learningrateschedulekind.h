/*
 * Pairs each learning-rate schedule with its text and title; cosineDecay is spelled "cosine_decay"
 * in the table, so the texts cannot be derived from the enumerators' names.
 */
#pragma once

#include "model/valueset.h"

namespace tessarine {

// The learning-rate schedule. Only "cosine_decay" is ever written (as lr_schedule); a
// constant schedule writes nothing.
enum class LearningRateScheduleKind { constant, cosineDecay };

template<>
struct ValueSet<LearningRateScheduleKind>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "LearningRateScheduleKind";
    static std::span<const ValueSetEntry<LearningRateScheduleKind>> entries()
    {
        static constexpr ValueSetEntry<LearningRateScheduleKind> table[] = {
                {LearningRateScheduleKind::constant, u"constant",
                 QT_TRANSLATE_NOOP("LearningRateScheduleKind", "Constant")},
                {LearningRateScheduleKind::cosineDecay, u"cosine_decay",
                 QT_TRANSLATE_NOOP("LearningRateScheduleKind", "Cosine Decay")},
        };
        // Stops the build when a row is out of the enum's order, so a new enumerator needs its row
        // at the same position.
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
