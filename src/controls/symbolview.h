#pragma once

#include "controls/accessiblesource.h"
#include "controls/theme.h"

#include <QWidget>

namespace tessarine {

// One symbol of the design, tinted, in a square of `pixelSize`. It decorates the text beside it
// and is read as blank space, unless it is given an accessible name: then it is an image of
// that name (a symbol that says something no text beside it does).
class SymbolView : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit SymbolView(const QString &symbol = {}, int pixelSize = 14,
                        const QColor &color = Theme::color(Theme::Color::secondary),
                        QWidget *parent = nullptr);

    QString symbol() const { return m_symbol; }
    void setSymbol(const QString &symbol);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setPixelSize(int pixelSize);

    QSize sizeHint() const override { return QSize(m_pixelSize, m_pixelSize); }

    QAccessible::Role accessibleRole() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_pixelSize;
    QColor m_color;
};

} // namespace tessarine
