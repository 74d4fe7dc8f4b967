#pragma once

#include <QtGlobal>

namespace tessarine {

// The colour of the run at `index` of a comparison, as red, green and blue: ten colours apart
// from each other on the dark glass first, then hues a golden angle apart at alternating
// lightness, so that fifty runs still tell apart from their neighbours in the legend.
struct ComparisonColor
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const ComparisonColor &) const = default;
};
ComparisonColor comparisonColor(qsizetype index);

} // namespace tessarine
