#pragma once

#include "model/valueset.h"

namespace tessarine {

// The kind of judge of the online training algorithms: a model or the user.
enum class JudgeKind { llm, user };

template<>
struct ValueSet<JudgeKind>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "JudgeKind";
    static std::span<const ValueSetEntry<JudgeKind>> entries()
    {
        static constexpr ValueSetEntry<JudgeKind> table[] = {
                {JudgeKind::llm, u"llm", "LLM"},
                {JudgeKind::user, u"user", QT_TRANSLATE_NOOP("JudgeKind", "User")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

} // namespace tessarine
