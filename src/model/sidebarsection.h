#pragma once

#include "model/valueset.h"

namespace tessarine {

// The main screens of the window, in sidebar order; the selection starts at train.
enum class SidebarSection { train, metrics, synthetic, upload, guide, runs, about };

template<>
struct ValueSet<SidebarSection>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "SidebarSection";
    static std::span<const ValueSetEntry<SidebarSection>> entries()
    {
        static constexpr ValueSetEntry<SidebarSection> table[] = {
                {SidebarSection::train, u"train", QT_TRANSLATE_NOOP("SidebarSection", "Train")},
                {SidebarSection::metrics, u"metrics",
                 QT_TRANSLATE_NOOP("SidebarSection", "Live Metrics")},
                {SidebarSection::synthetic, u"synthetic",
                 QT_TRANSLATE_NOOP("SidebarSection", "Synthetic Data")},
                {SidebarSection::upload, u"upload",
                 QT_TRANSLATE_NOOP("SidebarSection", "Upload to HF")},
                {SidebarSection::guide, u"guide",
                 QT_TRANSLATE_NOOP("SidebarSection", "Algorithm Guide")},
                {SidebarSection::runs, u"runs", QT_TRANSLATE_NOOP("SidebarSection", "Runs")},
                {SidebarSection::about, u"about", QT_TRANSLATE_NOOP("SidebarSection", "About")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

// The symbol name shown beside the title in the sidebar ("cpu", "sparkles", ...); the icon
// layer maps these names to the icons it ships.
inline QString symbol(SidebarSection section)
{
    static constexpr QStringView symbols[] = {u"cpu",        u"chart.line.uptrend.xyaxis",
                                              u"sparkles",   u"arrow.up.circle",
                                              u"book",       u"chart.xyaxis.line",
                                              u"info.circle"};
    return detail::literal(symbols[std::size_t(section)]);
}

// The main window's title while the section is shown: the section, then the application, so
// that a window list or a task switcher tells which screen is open ("Runs — Tessarine").
inline QString mainWindowTitle(SidebarSection section)
{
    return title(section) + QStringView(u" \u2014 Tessarine");
}

} // namespace tessarine
