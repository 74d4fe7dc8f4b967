#pragma once

#include "controls/accessiblesource.h"

#include <QLabel>
#include <QWidget>

namespace tessarine {

class FittedLabel;
class SymbolView;
class WrappedLabel;

// The heading at the top of a screen: the symbol in a 42 x 42 tile, the title in the large
// title style and the subtitle below it in the secondary colour, all at the leading edge. The
// title is read as the screen's heading.
// objectNames: "header.title", "header.subtitle", "header.symbol".
class HeaderView : public QWidget
{
    Q_OBJECT

public:
    HeaderView(const QString &title, const QString &subtitle, const QString &symbol,
               QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    QString symbol() const;
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setSymbol(const QString &symbol);

private:
    FittedLabel *m_title;
    WrappedLabel *m_subtitle;
    SymbolView *m_symbol;
};

// The heading of a section inside a form block, in the headline style; read as a heading.
class SectionTitle : public QLabel, public AccessibleSource
{
    Q_OBJECT

public:
    explicit SectionTitle(const QString &title, QWidget *parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::Heading; }
    QString accessibleText(QAccessible::Text text) const override;
};

} // namespace tessarine
