#pragma once

#include <QAbstractButton>
#include <QWidget>

class QLabel;

namespace tessarine {

// A switch: a capsule with a round knob, the accent colour when on.
class ToggleSwitch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(34, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// A title and a switch at the trailing edge. A click on the switch or the title flips it and
// reports the new state with toggled(); setOn() only shows a state. Where the store decides the
// state (a permission, a secret), the caller puts the store's answer back with setOn(). The
// switch is read as a check box named by the title.
// objectNames: "toggle.title", "toggle.switch".
class ToggleRow : public QWidget
{
    Q_OBJECT

public:
    ToggleRow(const QString &title, bool isOn, QWidget *parent = nullptr);

    QString title() const;
    // For a row whose title follows a setting.
    void setTitle(const QString &title);
    bool isOn() const;
    // Does not emit toggled.
    void setOn(bool on);
    ToggleSwitch *toggleSwitch() const { return m_switch; }

signals:
    void toggled(bool on);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_title;
    ToggleSwitch *m_switch;
};

} // namespace tessarine
