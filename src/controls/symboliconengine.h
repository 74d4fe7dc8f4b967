#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QString>

namespace tessarine {

// A symbol's icon that draws a pixmap only when one is asked for. It offers what a QIcon filled
// with the symbol at 12, 16, 20, 24 and 32 points, at one and two device pixels a point (and in
// the disabled colour, if any), would offer, and answers every request with the same pixels:
// the same offered size is picked, scaled down and, for modes without their own colour, shaded
// by the style as such an icon does. Only the offered sizes that are picked are ever drawn.
class SymbolIconEngine final : public QIconEngine
{
public:
    SymbolIconEngine(const QString &name, const QColor &color, const QColor &disabledColor);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool isNull() override { return false; }

    // One offered size: `points` at `ratio` device pixels a point.
    struct Offer
    {
        int points;
        int ratio;
        int devicePixels() const { return points * ratio; }
    };

private:
    // The sizes offered, in the order a filled icon was given them.
    static const QList<Offer> &offers();
    // The offer a filled icon picks for `devicePixels` at `scale` device pixels a point.
    static Offer pick(const QSize &devicePixels, qreal scale);
    bool hasOwnPixmaps(QIcon::Mode mode) const;
    // An icon holding only the offer's pixmap in `mode`'s colour: the one a filled icon would
    // have picked, so that it scales and shades it the same way.
    const QIcon &offered(const Offer &offer, bool disabled);

    QString m_name;
    QColor m_color;
    QColor m_disabledColor;
    QHash<int, QIcon> m_offered;
};

} // namespace tessarine
