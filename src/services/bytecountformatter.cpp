/*
 * Formats a byte count by finding its largest fitting unit with shifts, scaling it, and moving up
 * one unit when rounding would show 1024.
 */
#include "services/bytecountformatter.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine::ByteCountFormatter {

namespace {

struct ByteCountText
{
    Q_DECLARE_TR_FUNCTIONS(ByteCountFormatter)
};

QString fixed(double value, int decimals)
{
    QString text = NumberText::fixed(value, decimals);
    // Only a text with a point is trimmed, or "100" would become "1". The point is still a plain
    // one here; the language's own comes in afterwards.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

} // namespace

QString memoryString(quint64 count)
{
    // Sizes are shown as signed 64-bit counts; anything larger reads as the largest such count.
    const quint64 bytes = std::min<quint64>(count, std::numeric_limits<qint64>::max());
    if (bytes < 1024)
        return ByteCountText::tr("%n byte(s)", nullptr, int(bytes));

    static const std::array<QString, 7> units{u""_s,   u"KB"_s, u"MB"_s, u"GB"_s,
                                              u"TB"_s, u"PB"_s, u"EB"_s};
    int unit = 1;
    // For 5242880 bytes the shift by 20 gives 5 and the one by 30 gives 0, so the unit is MB. The
    // limit of 6 keeps shifts at 60 or less.
    while (unit < 6 && (bytes >> (10 * (unit + 1))) > 0)
        ++unit;
    for (;;) {
        const int decimals = unit == 1 ? 0 : unit == 2 ? 1 : 2;
        const double scaled = std::ldexp(double(bytes), -10 * unit);
        const double factor = std::pow(10.0, decimals);
        // Rounding up to 1024 of a unit reads better as 1 of the next one.
        if (std::round(scaled * factor) / factor >= 1024.0 && unit < 6) {
            // 1048575 bytes round to 1024 KB, so the second pass gives "1 MB".
            ++unit;
            continue;
        }
        return NumberText::shown(fixed(scaled, decimals)) + u' ' + units.at(unit);
    }
}

} // namespace tessarine::ByteCountFormatter
