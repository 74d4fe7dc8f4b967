#pragma once

#include "monitoring/state/namedcolor.h"

#include <QColor>

namespace tessarine {

// The application's colour for a named colour, at the given opacity (0...1).
QColor monitoringColor(NamedColor color, double opacity = 1.0);

} // namespace tessarine
