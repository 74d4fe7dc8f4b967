#pragma once

#include <QChar>
#include <QStringView>

// Small rules of trainer report text that both report parsers follow.
namespace tessarine::ReportText {

// Blanks are tabs and space separators; line breaks and other controls are not.
inline bool isBlank(QChar c)
{
    if (c.unicode() < 0x80)
        return c == u' ' || c == u'\t'; // the only space separator in ASCII
    return c.category() == QChar::Separator_Space;
}

// The text without the blanks at either end.
inline QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace tessarine::ReportText
