/*
 * Gives each enumerator its stored text and a translatable title, in a table that generic code can
 * read through ValueSet.
 */
#pragma once

#include "model/valueset.h"

namespace tessarine {

// What a model upload to the Hugging Face Hub carries.
enum class HFModelUploadKind { adaptersOnly, mergedWeights };

template<>
struct ValueSet<HFModelUploadKind>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "HFModelUploadKind";
    static std::span<const ValueSetEntry<HFModelUploadKind>> entries()
    {
        // Static storage, because the returned span only points at the rows and would dangle with
        // an automatic array.
        static constexpr ValueSetEntry<HFModelUploadKind> table[] = {
                {HFModelUploadKind::adaptersOnly, u"adaptersOnly",
                 QT_TRANSLATE_NOOP("HFModelUploadKind", "Adapters Only")},
                {HFModelUploadKind::mergedWeights, u"mergedWeights",
                 QT_TRANSLATE_NOOP("HFModelUploadKind", "Merged Weights")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
