/*
 * Integrates numerically what a blurred disc leaves at each distance, then derives from those
 * values the cut-off radii and the paint curves that a draw looks up. The constructor's passes
 * depend on their order: the reaches are searched in the finished rows, and the paints are
 * interpolated from the rows at distances set by the reaches. The whole cost falls on the first
 * call of profiles(); later calls return the same table.
 */
#include "controls/background/discprofile.h"

#include <cmath>

namespace tessarine::discprofile {

namespace {

// e^-x I0(x), after Abramowitz and Stegun 9.8.1 and 9.8.2.
double besselI0Scaled(double x)
{
    const double ax = std::fabs(x);
    if (ax <= 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        const double i0
                = 1
                  + t
                            * (3.5156229
                               + t
                                         * (3.0899424
                                            + t
                                                      * (1.2067492
                                                         + t
                                                                   * (0.2659732
                                                                      + t
                                                                                * (0.0360768
                                                                                   + t * 0.0045813)))));
        return i0 * std::exp(-ax);
    }
    // The e^x in I0's growth cancels against the scaling, so this branch calls no exponential and
    // only the square root remains.
    const double t = 3.75 / ax;
    return (0.39894228
            + t
                      * (0.01328592
                         + t
                                   * (0.00225319
                                      + t
                                                * (-0.00157565
                                                   + t
                                                             * (0.00916281
                                                                + t
                                                                          * (-0.02057706
                                                                             + t
                                                                                       * (0.02635537
                                                                                          + t
                                                                                                    * (-0.01647633
                                                                                                       + t * 0.00392377))))))))
           / std::sqrt(ax);
}

double discProfile(double u, double q)
{
    if (q <= 0)
        return 0;
    // Simpson's rule over the disc's radius.
    constexpr int steps = 48;
    // The step count must stay even for Simpson's weights 1, 4, 2, ..., 4, 1. At the largest q, 8,
    // a step is 1/6 sigma, still fine against the Gaussian.
    const double h = q / steps;
    double sum = 0;
    for (int k = 0; k <= steps; ++k) {
        const double s = k * h;
        // The exponent -(u - s)^2 / 2 and the e^-us inside the scaled Bessel function together
        // make -(u^2 + s^2) / 2.
        const double f = s * std::exp(-(u - s) * (u - s) / 2) * besselI0Scaled(u * s);
        sum += f * (k == 0 || k == steps ? 1 : (k % 2 ? 4 : 2));
    }
    return std::clamp(sum * h / 3, 0.0, 1.0);
}

} // namespace

ProfileTable::ProfileTable()
{
    for (int r = 0; r < qRows; ++r) {
        for (int c = 0; c < uColumns; ++c)
            rows[r][c] = float(discProfile(c * uStep, r * qStep));
        for (int k = 0; k < reachLevels; ++k) {
            const double level = std::pow(10.0, -5.0 * k / (reachLevels - 1));
            int c = uColumns - 1;
            while (c > 0 && rows[r][c] < level)
                --c;
            // One column past the last that reaches the level, so a reach is never zero: for q = 1
            // the centre holds about 0.39, level 1 is met nowhere, c ends at 0 and the reach is
            // 0.125.
            reaches[r][k] = float(std::min(c + 1, uColumns - 1) * uStep);
        }
    }
    for (int k = 0; k < reachLevels; ++k)
        opacityAbove[std::size_t(k)] = std::pow(10.0, 5.0 * k / (reachLevels - 1)) / 255;
    paints.resize(std::size_t(qRows * reachLevels));
    for (int r = 0; r < qRows; ++r) {
        for (int k = 0; k < reachLevels; ++k) {
            auto &steps = paints[std::size_t(r * reachLevels + k)];
            for (int i = 0; i <= paintSteps; ++i) {
                // Spacing by squared distance spares the lookup a square root. The last entry, i =
                // 32, lies just past the reach, hence the clamps below.
                const double u = reaches[r][k] * std::sqrt((i + 0.5) / paintSteps);
                const double column = std::min(u / uStep, double(uColumns - 1));
                const int c = std::min(int(column), uColumns - 2);
                const double f = column - c;
                steps[std::size_t(i)] = float(rows[r][c] * (1 - f) + rows[r][c + 1] * f);
            }
        }
    }
}

const ProfileTable &profiles()
{
    static const ProfileTable table;
    return table;
}

} // namespace tessarine::discprofile
