#pragma once

#include "controls/accessiblesource.h"

#include <QFontMetrics>
#include <QWidget>

#include <optional>

namespace tessarine {

// One line of plain text that, when it does not fit, first shrinks its font down to
// `minimumScale` of its size and then cuts the rest with an ellipsis (at the end by default). Its height stays that of
// the full-size font, so neighbours do not move while it shrinks. Text colour: WindowText.
// A screen reader reads the whole text, cut or not.
class FittedLabel : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit FittedLabel(const QString &text = {}, double minimumScale = 1.0,
                         QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    double minimumScale() const { return m_minimumScale; }
    void setMinimumScale(double scale);
    void setAlignment(Qt::Alignment alignment);
    void setElideMode(Qt::TextElideMode mode);
    // Cuts a text that ends in a path before its last component, which stays whole while it
    // fits: "Last upload: /tm…/2026-12-15-090631". Other texts are cut by the elide mode.
    void setKeepsLastPathComponent(bool keeps);
    // The label asks for the width of this text when it is wider than its own, so that a figure
    // that changes often keeps one width, and its neighbours their place.
    void setReservedText(const QString &text);

    // `text` cut to `width` as above.
    static QString elidedKeepingLastPathComponent(const QFontMetrics &metrics, const QString &text,
                                                  int width);
    // The least width at which the text still reads: for a path kept so, its label and last
    // folder whole around "…"; otherwise the whole text.
    int readableWidth() const;

    // What the last layout chose: the pixel size of the drawn font and whether text was cut.
    int shownPixelSize() const;
    bool isElided() const;

    // Read as the heading of what follows it (a screen's title) rather than as plain text.
    void setHeading(bool heading) { m_heading = heading; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QAccessible::Role accessibleRole() const override;
    QString accessibleText(QAccessible::Text text) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Fit
    {
        QFont font;
        QString shown;
        bool elided = false;
    };
    Fit fit(int width) const;
    struct Hints
    {
        QSize full;
        QSize minimum;
    };
    const Hints &hints() const;

    QString m_text;
    double m_minimumScale = 1.0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
    bool m_keepsLastPathComponent = false;
    bool m_heading = false;
    QString m_reservedText;
    mutable std::optional<Hints> m_hints;
};

} // namespace tessarine
