#pragma once

#include "model/valueset.h"

namespace tessarine {

// The fine-tune type. Titles are the raw values in capitals (LORA, not LoRA).
enum class TrainType { lora, dora, full };

template<>
struct ValueSet<TrainType>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "TrainType";
    static std::span<const ValueSetEntry<TrainType>> entries()
    {
        static constexpr ValueSetEntry<TrainType> table[] = {
                {TrainType::lora, u"lora", "LORA"},
                {TrainType::dora, u"dora", "DORA"},
                {TrainType::full, u"full", QT_TRANSLATE_NOOP("TrainType", "FULL")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
