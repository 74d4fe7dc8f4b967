/*
 * Gives each place in a comparison a fixed colour, computed from the index alone, so a run keeps
 * its colour as long as it keeps its place.
 */
#include "runs/state/comparisoncolor.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tessarine {

ComparisonColor comparisonColor(qsizetype index)
{
    static constexpr ComparisonColor first[] = {
            {255, 140, 66},  // orange
            {90, 170, 255},  // blue
            {80, 210, 120},  // green
            {255, 105, 180}, // pink
            {250, 215, 70},  // yellow
            {175, 120, 255}, // purple
            {60, 215, 210},  // teal
            {255, 85, 85},   // red
            {180, 230, 90},  // lime
            {200, 200, 215}, // silver
    };
    constexpr qsizetype fixed = qsizetype(std::size(first));
    if (index >= 0 && index < fixed)
        return first[index];
    // A golden angle apart, starting between the fixed hues; lightness alternates.
    const double hue = std::fmod(17.0 + double(index - fixed) * 137.508, 360.0);
    // Parity of the whole index, not of the part past the table: index 10 is the first computed
    // colour and takes the lighter value.
    const double light = (index % 2 == 0) ? 0.68 : 0.56;
    const double saturation = 0.75;
    // HSL to RGB: c is the spread between the strongest and weakest channel, x the middle one, and
    // m below lifts all three to the lightness. Index 10 has hue 17, so c = 0.48, x = 0.136 and m
    // = 0.44, which gives 235, 147, 112.
    const double c = (1 - std::abs(2 * light - 1)) * saturation;
    const double h = hue / 60.0;
    const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = light - c / 2;
    const auto channel = [m](double v) {
        return int(std::lround(std::clamp(v + m, 0.0, 1.0) * 255));
    };
    return {channel(r), channel(g), channel(b)};
}

} // namespace tessarine
