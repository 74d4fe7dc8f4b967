#pragma once

#include <QString>

namespace tessarine {

// One output folder of a run that a picker can offer; identified by `path`.
struct LocalRunOutput
{
    QString name; // the run folder's name, shown in menus
    QString path; // its adapters (training) or generated-data (synthetic) folder

    bool operator==(const LocalRunOutput &) const = default;
};

} // namespace tessarine
