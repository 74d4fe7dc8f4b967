#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <numbers>
#include <vector>

// What the background's soft discs paint by distance, tabulated once.
namespace tessarine::discprofile {

// P(u; q): the share of a unit of paint that a disc of radius q sigma, blurred by a Gaussian of
// sigma, leaves at distance u sigma from its centre. Tabulated for q up to qMax; beyond it the
// edge is sharp next to the blur and a one-dimensional edge profile is close enough.

constexpr double qMax = 8;
constexpr double qStep = 0.125;
constexpr double uMax = qMax + 6;
constexpr double uStep = 0.125;
constexpr int qRows = int(qMax / qStep) + 1;
constexpr int uColumns = int(uMax / uStep) + 2;

// How far (u) each row's paint stays at or above a level, for levels 10^(-5 k / (levels - 1)).
constexpr int reachLevels = 64;

// A disc's paint by squared distance, in this many steps out to its reach.
constexpr int paintSteps = 32;

struct ProfileTable
{
    std::array<std::array<float, uColumns>, qRows> rows;
    std::array<std::array<float, reachLevels>, qRows> reaches;
    // For each row and reach level: the paint at squared distances (i + 0.5) / paintSteps of the
    // squared reach.
    std::vector<std::array<float, paintSteps + 1>> paints;
    // Level k is the first at or below threshold / opacity for the opacities above
    // opacityAbove[k - 1] up to opacityAbove[k]: a few comparisons instead of a logarithm.
    std::array<double, reachLevels> opacityAbove;

    std::size_t levelFor(double opacity) const
    {
        // log2(255 opacity) from the bits of the double (exponent plus mantissa, within 0.09
        // below), scaled to levels: within 0.33 of the level's own logarithm, so the answer is
        // one of the three levels above the estimate's predecessor, found by three independent
        // comparisons rather than a chain of six.
        const quint64 bits = std::bit_cast<quint64>(opacity * 255);
        const double log2x = double(int((bits >> 52) & 0x7ff) - 1023)
                             + double(bits & 0xfffffffffffffull) * 0x1p-52;
        const int estimate = int(
                log2x * ((reachLevels - 1) / 5.0 * std::numbers::ln2 / std::numbers::ln10));
        const std::size_t base = std::size_t(std::clamp(estimate - 1, 0, reachLevels - 4));
        const std::size_t found = base + (opacityAbove[base] < opacity)
                                  + (opacityAbove[base + 1] < opacity)
                                  + (opacityAbove[base + 2] < opacity);
        return std::min(found, std::size_t(reachLevels - 1));
    }

    const std::array<float, paintSteps + 1> &paint(std::size_t row, std::size_t level) const
    {
        return paints[row * reachLevels + level];
    }

    ProfileTable();
};

// The table, made once on first use.
const ProfileTable &profiles();

} // namespace tessarine::discprofile
