#pragma once

#include <QDir>
#include <QString>
#include <QTest>
#include <QWidget>

namespace tessarine {

// Where a window test puts a grab for a person to look at: <build>/grabs/<name>.png. The folder
// is made for every grab: ctest starts the tests in any order, and a person may empty it.
inline QString grabPath(const QString &name)
{
    const QString folder = QStringLiteral(TESSARINE_GRAB_DIR);
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name + QStringLiteral(".png");
}

inline void saveGrab(QWidget *widget, const QString &name)
{
    QVERIFY(widget->grab().save(grabPath(name)));
}

} // namespace tessarine
