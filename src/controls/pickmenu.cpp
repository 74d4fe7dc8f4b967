/*
 * Draws the button that opens a picker's menu and builds the menu's parts. The button paints
 * itself whole, and its size hint and painting share the same paddings, so the two must change
 * together. The menu functions work on a plain QMenu: create() makes it, and the others append to
 * it in the order they are called.
 */
#include "controls/pickmenu.h"

#include "controls/glassstyle.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "model/menutext.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int chevronSize = 10;
constexpr int gap = 2;
constexpr int padX = 8;
constexpr int padY = 4;

} // namespace

PickMenuButton::PickMenuButton(QWidget *parent)
    : QToolButton(parent)
{
    setText(tr("Pick"));
    setFont(Theme::font(Theme::TextStyle::callout));
    // The menu opens on the press, with no action of the button's own. None is attached here: the
    // owner does that with setMenu().
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PickMenuButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    // The width is 8 + 10 + 2 + 8 = 28 plus the text's; a font 16 high gives a height of 4 + 16 +
    // 4 = 24.
    return QSize(padX + chevronSize + gap + metrics.horizontalAdvance(text()) + padX,
                 padY + std::max(metrics.height(), chevronSize) + padY);
}

void PickMenuButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed is asked first, since a pressed button is usually under the pointer too.
    const double opacity = isDown() ? 0.8 : underMouse() ? 0.6 : 0.4;
    GlassStyle::fill(painter, QRectF(rect()), 6, Theme::color(Theme::Color::quaternary, opacity));
    const QColor ink = Theme::color(isEnabled() ? Theme::Color::primary : Theme::Color::tertiary);
    const QPixmap chevron = Symbols::pixmap(u"chevron.down"_s, ink, chevronSize,
                                            devicePixelRatioF());
    painter.drawPixmap(QPointF(padX, (height() - chevronSize) / 2.0), chevron);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(QRectF(padX + chevronSize + gap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}

namespace PickMenu {

QMenu *create(QWidget *parent, const QString &objectName)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(objectName);
    menu->setMinimumWidth(240);
    menu->setMaximumWidth(520);
    // QMenu shows no tooltips by default, and addItem() relies on them for texts that are cut off.
    menu->setToolTipsVisible(true);
    return menu;
}

void addHeader(QMenu *menu, const QString &title)
{
    auto *label = new QLabel(title);
    label->setObjectName(u"menu.header"_s);
    label->setTextFormat(Qt::PlainText);
    Theme::style(label, Theme::TextStyle::caption, Theme::Color::secondary);
    // Read back after the theme's styling, so that only the weight changes.
    QFont semibold = label->font();
    semibold.setWeight(QFont::DemiBold);
    label->setFont(semibold);
    label->setContentsMargins(8, 6, 8, 2);
    auto *action = new QWidgetAction(menu);
    // The action takes ownership of the label, which has no parent until then, and the menu owns
    // the action.
    action->setDefaultWidget(label);
    action->setEnabled(false);
    action->setText(title);
    menu->addAction(action);
}

void addNote(QMenu *menu, const QString &text)
{
    // A menu takes a single "&" as the mark of a shortcut letter and does not show it, hence the
    // escaping.
    QAction *action = menu->addAction(MenuText::escaped(text));
    action->setObjectName(u"menu.note"_s);
    action->setEnabled(false);
}

QAction *addItem(QMenu *menu, const QString &symbol, const QString &text, const QColor &symbolColor)
{
    QAction *action = menu->addAction(Symbols::icon(symbol, symbolColor), MenuText::escaped(text));
    // The whole text, for an item that the menu's width cuts off; escaped and marked as rich
    // text, so that markup in it is shown as typed.
    action->setToolTip(u"<qt>"_s + text.toHtmlEscaped() + u"</qt>"_s);
    return action;
}

} // namespace PickMenu

} // namespace tessarine
