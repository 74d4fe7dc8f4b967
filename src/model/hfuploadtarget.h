#pragma once

#include "model/valueset.h"

namespace tessarine {

// What one upload job uploads.
enum class HFUploadTarget { model, dataset, all };

template<>
struct ValueSet<HFUploadTarget>
{
    static constexpr bool hasTitles = true;
    static std::span<const ValueSetEntry<HFUploadTarget>> entries()
    {
        static constexpr ValueSetEntry<HFUploadTarget> table[] = {
                {HFUploadTarget::model, u"model", u"Model"},
                {HFUploadTarget::dataset, u"dataset", u"Synthetic Dataset"},
                {HFUploadTarget::all, u"all", u"Model + Dataset"},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
