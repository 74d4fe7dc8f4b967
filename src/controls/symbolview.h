#pragma once

#include "controls/theme.h"

#include <QWidget>

namespace tessarine {

// One symbol of the design, tinted, in a square of `pixelSize`.
class SymbolView : public QWidget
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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_pixelSize;
    QColor m_color;
};

} // namespace tessarine
