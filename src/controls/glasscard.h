#pragma once

#include "controls/accessiblesource.h"
#include "controls/glasspixmap.h"

#include <QWidget>

class QVBoxLayout;

namespace tessarine {

// The glass card: a translucent rounded surface with a light rim behind whatever the card holds.
// Put a layout on it as on any widget. An interactive card lightens under the pointer and while
// pressed; it reports a click with clicked(), and so does Space or Return while it holds the focus
// (an interactive card takes it from Tab; a card that is clickable without the interactive look
// sets a Tab focus policy of its own). A card that takes Tab is read as a button named by the
// texts it shows (or its accessible name), its tooltip as the description; any other card is a
// plain container.
//
// The glass is drawn once per size and state at the screen's pixel ratio and kept in pieces
// (GlassPixmap): a card repaints behind every change of what it holds, and each repaint then only
// copies the exposed part instead of filling and stroking the whole outline again. The pieces go
// while the card is hidden.
class GlassCard : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit GlassCard(QWidget *parent = nullptr);
    explicit GlassCard(double cornerRadius, bool interactive = false, QWidget *parent = nullptr);

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);
    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool interactive);
    // Whether it takes a click from the keyboard as from the pointer.
    bool isClickable() const { return focusPolicy() & Qt::TabFocus; }

    QAccessible::Role accessibleRole() const override;
    QString accessibleText(QAccessible::Text text) const override;
    bool hidesAccessibleChildren() const override { return isClickable(); }
    bool pressAccessibly() override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Past this size (a card four screens of 2560 x 1600 in area) the glass is not cached.
    static constexpr qint64 maxCachedPixels = qint64(4) * 2560 * 1600;
    GlassPixmap m_glass;
    double m_cornerRadius = 16;
    bool m_interactive = false;
    bool m_hovered = false;
    bool m_pressed = false;
};

// A group of settings or results on a screen: a glass card of corner radius 12 that spans the
// full width, with 16 of space on every side of its content and the content at the leading edge.
class FormBlock : public GlassCard
{
    Q_OBJECT

public:
    explicit FormBlock(QWidget *parent = nullptr);

    // The column inside the block (spacing 10; screens may change it).
    QVBoxLayout *contentLayout() const { return m_layout; }
    void addWidget(QWidget *widget);

private:
    QVBoxLayout *m_layout;
};

} // namespace tessarine
