#pragma once

#include "model/sidebarsection.h"

#include <QWidget>

namespace tessarine {

// Stands in the detail column for a screen this version does not have: the screen's heading and
// a line that says so. objectName: "screen.<section>", e.g. "screen.train".
class PlaceholderScreen : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderScreen(SidebarSection section, QWidget *parent = nullptr);
    // For a window that is not one of the sections (Settings).
    PlaceholderScreen(const QString &title, const QString &symbol, const QString &name,
                      QWidget *parent = nullptr);

    QString title() const { return m_title; }

    // The line under the heading.
    static QString notice();

private:
    QString m_title;
};

} // namespace tessarine
