/*
 * Stacks a caption above a value in a tile of fixed height. Accessibility queries read the two
 * labels' own text, so setValue() has no second copy to keep in step.
 */
#include "controls/stattile.h"

#include "controls/fittedlabel.h"
#include "controls/theme.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

// Both labels are created as children of the tile, so Qt deletes them with it.
StatTile::StatTile(const QString &title, const QString &value, QWidget *parent)
    : GlassCard(10, false, parent)
    , m_title(new FittedLabel(title, 1.0, this))
    , m_value(new FittedLabel(value, 0.75, this))
{
    m_title->setObjectName(u"tile.title"_s);
    m_value->setObjectName(u"tile.value"_s);
    Theme::style(m_title, Theme::TextStyle::caption, Theme::Color::secondary);
    Theme::style(m_value, Theme::TextStyle::headline);
    // The tile takes the width it is given; a long value shrinks and is cut, never widens it.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The tile takes spare width in a row, while its height stays at what the layout asks for.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(4);
    column->addWidget(m_title);
    column->addWidget(m_value);
}

QString StatTile::accessibleText(QAccessible::Text text) const
{
    // Only the name and the value are answered here; other kinds of text come back as a null
    // string.
    switch (text) {
    case QAccessible::Name:
        return title();
    case QAccessible::Value:
        return value();
    default:
        return {};
    }
}

QString StatTile::title() const
{
    return m_title->text();
}

QString StatTile::value() const
{
    return m_value->text();
}

void StatTile::setValue(const QString &value)
{
    m_value->setText(value);
}

} // namespace tessarine
