#pragma once

#include "model/valueset.h"

namespace tessarine {

// The kind of synthetic data generated; the raw value is "kind" in synthetic_spec.json.
enum class SyntheticKind { sft, dpo };

template<>
struct ValueSet<SyntheticKind>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "SyntheticKind";
    static std::span<const ValueSetEntry<SyntheticKind>> entries()
    {
        static constexpr ValueSetEntry<SyntheticKind> table[] = {
                {SyntheticKind::sft, u"sft", "SFT"},
                {SyntheticKind::dpo, u"dpo", "DPO"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

// The prompt dataset a synthetic-data configuration takes for the kind (the same for both).
inline QString defaultDataset(SyntheticKind)
{
    return QStringLiteral("mlx-community/ultrafeedback-prompts-flat-rlhf");
}

} // namespace tessarine
