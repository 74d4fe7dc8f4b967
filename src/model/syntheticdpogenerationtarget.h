/*
 * Gives the three-way choice of DPO sides its stored names, its translatable titles and a
 * one-sentence summary. The ValueSet specialization hands out the table of names and titles, while
 * summary() finds its sentence by the enum's numeric value. Both therefore depend on the order in
 * which the enumerators are declared.
 */
#pragma once

#include "model/valueset.h"

namespace tessarine {

// Which side of a DPO pair a synthetic-data job generates.
enum class SyntheticDPOGenerationTarget { both, chosen, rejected };

template<>
struct ValueSet<SyntheticDPOGenerationTarget>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "SyntheticDPOGenerationTarget";
    static std::span<const ValueSetEntry<SyntheticDPOGenerationTarget>> entries()
    {
        static constexpr ValueSetEntry<SyntheticDPOGenerationTarget> table[] = {
                {SyntheticDPOGenerationTarget::both, u"both",
                 QT_TRANSLATE_NOOP("SyntheticDPOGenerationTarget", "Chosen + rejected")},
                {SyntheticDPOGenerationTarget::chosen, u"chosen",
                 QT_TRANSLATE_NOOP("SyntheticDPOGenerationTarget", "Chosen only")},
                {SyntheticDPOGenerationTarget::rejected, u"rejected",
                 QT_TRANSLATE_NOOP("SyntheticDPOGenerationTarget", "Rejected only")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

// One sentence shown with the choice.
inline QString summary(SyntheticDPOGenerationTarget target)
{
    // Indexed by the enumerator's value: both is 0, chosen 1, rejected 2. A new enumerator needs
    // its sentence at the matching position.
    static constexpr QStringView summaries[] = {
            u"Generate a full DPO triple: teacher response as chosen, base response as rejected.",
            u"Generate or regenerate only chosen and keep rejected from the source dataset.",
            u"Generate or regenerate only rejected and keep chosen from the source dataset."};
    return detail::literal(summaries[std::size_t(target)]);
}

} // namespace tessarine
