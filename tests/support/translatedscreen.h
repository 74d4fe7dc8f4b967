#pragma once

// A screen read in another language: the test installs the language named by
// TESSARINE_TEST_LANGUAGE (ctest sets it, one language a process, as in the application), and
// looks for texts that do not fit their widget.
#include "services/interfacetranslations.h"
#include "support/labeltext.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace tessarine::TranslatedScreen {

// The language the test runs in, installed: empty when the test runs without one.
inline QString installFromEnvironment()
{
    const QString code = qEnvironmentVariable("TESSARINE_TEST_LANGUAGE");
    if (code.isEmpty())
        return {};
    const QStringList failed = InterfaceTranslations::install(code);
    if (!failed.isEmpty())
        qFatal("the translation %s did not load", qPrintable(failed.join(u' ')));
    return code;
}

// The widest line of `text` in `metrics`.
inline int textWidth(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The plain one-line labels and the buttons under `root` that the user sees and whose text is
// wider than the room the layout gave it: "name: text (width > room)" each. Labels that wrap,
// rich texts and labels that cut their own text to fit are left out.
inline QStringList clippedTexts(QWidget *root)
{
    QStringList clipped;
    const auto report = [&](QWidget *widget, const QString &text, int width, int room) {
        if (width > room) {
            clipped.append(QStringLiteral("%1 \"%2\": %3 > %4")
                                   .arg(widget->objectName().isEmpty() ? QString::fromLatin1(
                                                widget->metaObject()->className())
                                                                       : widget->objectName(),
                                        text, QString::number(width), QString::number(room)));
        }
    };
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root) || label->wordWrap() || label->text().isEmpty()
            || drawsRichText(label) || label->width() <= 0)
            continue;
        const int room = label->contentsRect().width() - 2 * std::max(0, label->indent());
        report(label, label->text(), textWidth(label->fontMetrics(), label->text()), room);
    }
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty() || button->width() <= 0)
            continue;
        // A button's own hint holds its text, icon and frame: less room than that cuts it.
        report(button, button->text(), button->sizeHint().width(), button->width());
    }
    return clipped;
}

} // namespace tessarine::TranslatedScreen
