/*
 * Defines the model families and one table that gives each a fixed text and a translatable title.
 */
#pragma once

#include "model/valueset.h"

namespace tessarine {

// The family of the model being trained.
enum class ModelFamily { text, visionLanguage };

template<>
struct ValueSet<ModelFamily>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "ModelFamily";
    static std::span<const ValueSetEntry<ModelFamily>> entries()
    {
        // Static storage keeps the returned span valid after the call. The titles are only marked
        // for translation here, under the same context as titleContext.
        static constexpr ValueSetEntry<ModelFamily> table[] = {
                {ModelFamily::text, u"text", QT_TRANSLATE_NOOP("ModelFamily", "Text LLM")},
                {ModelFamily::visionLanguage, u"vision_language",
                 QT_TRANSLATE_NOOP("ModelFamily", "Vision-Language")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
