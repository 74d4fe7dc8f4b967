/*
 * Lists the upload targets with the text written for each and its title, as rows that ValueSet
 * hands out as a span.
 */
#pragma once

#include "model/valueset.h"

namespace tessarine {

// What one upload job uploads.
enum class HFUploadTarget { model, dataset, all };

template<>
struct ValueSet<HFUploadTarget>
{
    static constexpr bool hasTitles = true;
    // Has to equal the context given to QT_TRANSLATE_NOOP below, which merely marks the titles for
    // extraction; the lookup happens at run time.
    static constexpr const char *titleContext = "HFUploadTarget";
    static std::span<const ValueSetEntry<HFUploadTarget>> entries()
    {
        static constexpr ValueSetEntry<HFUploadTarget> table[] = {
                {HFUploadTarget::model, u"model", QT_TRANSLATE_NOOP("HFUploadTarget", "Model")},
                {HFUploadTarget::dataset, u"dataset",
                 QT_TRANSLATE_NOOP("HFUploadTarget", "Synthetic Dataset")},
                {HFUploadTarget::all, u"all",
                 QT_TRANSLATE_NOOP("HFUploadTarget", "Model + Dataset")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
