/*
 * Lays out a screen's heading as a row, the symbol's tile beside a column of two labels, and
 * builds the label that heads a section. HeaderView keeps no copy of its strings: getters read the
 * child widgets and setters write straight to them. Styles are applied here only in the
 * constructors.
 */
#include "controls/headerview.h"

#include "controls/fittedlabel.h"
#include "controls/glassstyle.h"
#include "controls/symboltile.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

HeaderView::HeaderView(const QString &title, const QString &subtitle, const QString &symbol,
                       QWidget *parent)
    : QWidget(parent)
    , m_title(new FittedLabel(title, 0.8, this))
    , m_subtitle(new WrappedLabel(subtitle, this))
    , m_symbol(new SymbolView(symbol, 22, Theme::color(Theme::Color::primary), this))
{
    m_title->setObjectName(u"header.title"_s);
    m_subtitle->setObjectName(u"header.subtitle"_s);
    m_symbol->setObjectName(u"header.symbol"_s);
    m_title->setHeading(true);
    Theme::style(m_title, Theme::TextStyle::largeTitle);
    Theme::style(m_subtitle, Theme::TextStyle::body, Theme::Color::secondary);

    // Made without a parent: addLayout() below gives it to the row, which then owns it.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new SymbolTile(m_symbol, {}, this), 0, Qt::AlignVCenter);
    // Stretch 1 against the tile's 0 gives the texts the spare width: in a row 400 wide, 400 - 42
    // - 14 = 344.
    row->addLayout(texts, 1);
}

QString HeaderView::title() const
{
    return m_title->text();
}

QString HeaderView::subtitle() const
{
    return m_subtitle->text();
}

QString HeaderView::symbol() const
{
    return m_symbol->symbol();
}

void HeaderView::setTitle(const QString &title)
{
    m_title->setText(title);
}

void HeaderView::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

void HeaderView::setSymbol(const QString &symbol)
{
    m_symbol->setSymbol(symbol);
}

SectionTitle::SectionTitle(const QString &title, QWidget *parent)
    : QLabel(title, parent)
{
    // By default QLabel guesses the format, so a title holding tags would be rendered as rich text
    // instead of shown literally.
    setTextFormat(Qt::PlainText);
    Theme::style(this, Theme::TextStyle::headline);
}

QString SectionTitle::accessibleText(QAccessible::Text text) const
{
    // The parameter hides QLabel::text(), hence the explicit this; other kinds of text give an
    // empty string.
    return text == QAccessible::Name ? this->text() : QString();
}

} // namespace tessarine
