#pragma once

#include "model/valueset.h"

namespace tessarine {

// The fine-tune type. Titles are the raw values in capitals (LORA, not LoRA).
enum class TrainType { lora, dora, full };

template<>
struct ValueSet<TrainType>
{
    static constexpr bool hasTitles = true;
    static std::span<const ValueSetEntry<TrainType>> entries()
    {
        static constexpr ValueSetEntry<TrainType> table[] = {
                {TrainType::lora, u"lora", u"LORA"},
                {TrainType::dora, u"dora", u"DORA"},
                {TrainType::full, u"full", u"FULL"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
