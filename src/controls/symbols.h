#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The icons of the design, by the design's symbol names ("cpu", "key.fill",
// "chart.line.uptrend.xyaxis"). symbols.txt maps each name to the Bootstrap icon that stands for
// it; the build compiles those icons in, so nothing is read from an icon theme at run time. A
// name that is not mapped draws a neutral placeholder.
namespace tessarine::Symbols {

// Whether `name` is one of the mapped symbol names.
bool isKnown(const QString &name);

// The icon drawn in one colour, `pixelSize` logical pixels square, sharp at `devicePixelRatio`.
// Rendered pixmaps are cached.
QPixmap pixmap(const QString &name, const QColor &color, int pixelSize,
               double devicePixelRatio = 1.0);

// A QIcon for buttons and menu items: `color` when enabled, `disabledColor` when disabled.
QIcon icon(const QString &name, const QColor &color, const QColor &disabledColor = {});

} // namespace tessarine::Symbols
