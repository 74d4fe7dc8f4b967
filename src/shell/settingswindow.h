#pragma once

#include <QWidget>

namespace tessarine {

// The Settings window: 560 wide, as tall as its content, which the application gives it.
// Closing it hides it; it never keeps the application running on its own.
// objectName: "settingsWindow".
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsWindow(QWidget *content, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

    // Shows the window in front, ready for input.
    void present();

    static constexpr int contentWidth = 560;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_content;
};

} // namespace tessarine
