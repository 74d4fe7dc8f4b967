#include "model/decimaltext.h"

#include "model/coreguard.h"

#include <charconv>
#include <limits>

namespace tessarine::DecimalText {

namespace {

bool isDigit(char c)
{
    return static_cast<unsigned char>(c - '0') < 10;
}

} // namespace

qsizetype mantissaDigits(std::string_view text)
{
    qsizetype digits = 0;
    for (const char c : text) {
        if (isDigit(c))
            ++digits;
        else if (c != '.' && c != '-' && c != '+')
            break;
    }
    return digits;
}

std::optional<double> toDouble(std::string_view text)
{
    const char *at = text.data();
    const char *const end = at + text.size();
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '-' || *at == '+'))
        ++at;
    const char *const first = at; // from_chars takes no "+"

    // The grammar, checked here: from_chars would also take "inf", "nan" and the like. On the
    // way, the number's magnitude as a power of ten (0.d... times 10^leadingPower), which tells
    // a number too large for a double from one too small when from_chars refuses both alike.
    qint64 leadingPower = 0;
    bool significant = false;
    bool point = false;
    qsizetype digits = 0;
    for (; at != end; ++at) {
        if (*at == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(*at))
            break;
        ++digits;
        if (!significant) {
            significant = *at != '0';
            if (significant && !point)
                leadingPower = 1;
            else if (!significant && point)
                --leadingPower;
        } else if (!point) {
            ++leadingPower;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (at != end) {
        if (*at != 'e' && *at != 'E')
            return std::nullopt;
        ++at;
        const bool negativeExponent = at != end && *at == '-';
        if (at != end && (*at == '-' || *at == '+'))
            ++at;
        if (at == end)
            return std::nullopt;
        qint64 exponent = 0;
        for (; at != end; ++at) {
            if (!isDigit(*at))
                return std::nullopt;
            // Far beyond any double's range already; kept from overflowing.
            if (exponent < (qint64(1) << 40))
                exponent = exponent * 10 + (*at - '0');
        }
        leadingPower += negativeExponent ? -exponent : exponent;
    }

    double value = 0;
    const auto [stop, error] = std::from_chars(first, end, value, std::chars_format::general);
    if (stop != end)
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // The number lies in [10^(leadingPower - 1), 10^leadingPower): too large for a double
        // when that power is far above 1, too small when far below.
        value = leadingPower > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace tessarine::DecimalText
