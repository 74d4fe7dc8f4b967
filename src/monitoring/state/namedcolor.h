#pragma once

namespace tessarine {

// The named colours that console text, status dots and chart lines are given, before the screens
// turn them into the application's actual colours: primary and secondary are the text colours,
// the others the standard colours of those names.
enum class NamedColor {
    primary,
    secondary,
    red,
    orange,
    yellow,
    green,
    mint,
    teal,
    cyan,
    blue,
    indigo,
    purple,
    pink,
};

} // namespace tessarine
