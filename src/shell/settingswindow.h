#pragma once

#include "controls/accessiblesource.h"

#include <QWidget>

namespace tessarine {

// The Settings window: 560 wide, as tall as its content, which the application gives it.
// Closing it hides it; it never keeps the application running on its own. A screen reader reads
// it as a window, named by its title.
// objectName: "settingsWindow".
class SettingsWindow : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

    // Shows the window in front, ready for input.
    void present();

    static constexpr int contentWidth = 560;

    QAccessible::Role accessibleRole() const override { return QAccessible::Window; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_content;
};

} // namespace tessarine
