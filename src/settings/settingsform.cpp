/*
 * Builds the pieces a settings form is assembled from: a titled group that paints a rounded fill
 * behind its rows, an integer spin box, and small factories for labels, help texts and dividers.
 * Rows go into a group through its inner layout, and the geometry that layout is given decides
 * where the fill is painted. The spin box tolerates unfinished and out-of-range text while the
 * user types, then corrects it in fixup. What the factories make belongs to the parent passed in.
 */
#include "settings/settingsform.h"

#include "controls/glassstyle.h"
#include "controls/theme.h"
#include "controls/wheelguard.h"
#include "controls/wrappedlabel.h"
#include "settings/state/settingsscreenstate.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine::SettingsForm {

// The rows' layout starts without a parent. The section owns it once addLayout, at the end of the
// constructor, nests it under the outer layout.
Section::Section(const QString &title, const QString &name, QWidget *parent)
    : QFrame(parent)
    , m_rows(new QVBoxLayout)
{
    setObjectName(u"settings.section."_s + name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(u"section.title"_s);
    heading->setTextFormat(Qt::PlainText);
    Theme::style(heading, Theme::TextStyle::headline, Theme::Color::secondary);
    heading->setContentsMargins(4, 0, 0, 0);
    layout->addWidget(heading);
    // The rows sit on the group's fill, inset from its edges.
    m_rows->setContentsMargins(12, 10, 12, 10);
    m_rows->setSpacing(8);
    layout->addLayout(m_rows);
}

void Section::addWidget(QWidget *widget)
{
    m_rows->addWidget(widget);
}

void Section::addLayout(QLayout *layout)
{
    m_rows->addLayout(layout);
}

void Section::paintEvent(QPaintEvent *)
{
    // The fill lies behind the rows only, not behind the section's title.
    const QRect rows = m_rows->geometry();
    // The geometry is empty until a layout pass has placed the rows, so there is nothing to fill
    // yet.
    if (rows.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one pixel pen is centred on its path. Moving the edges in by half a pixel makes the
    // outline cover whole pixels: edges at 0 and 100 become 0.5 and 99.5, and the strokes fill 0
    // to 1 and 99 to 100.
    const QRectF area = QRectF(rows).adjusted(0.5, 0.5, -0.5, -0.5);
    GlassStyle::fill(painter, area, 8, QColor(255, 255, 255, 16));
    painter.setPen(QPen(QColor(255, 255, 255, 26), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(GlassStyle::roundedRect(area, 8));
}

IntegerField::IntegerField(int minimum, int maximum, int step, QWidget *parent)
    : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(step);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Without this, typing 950 in a range of 10 to 1000 would report 95 on the way.
    setKeyboardTracking(false);
    setGroupSeparatorShown(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Each change is saved at once (and a memory limit acted on by the next job).
    WheelGuard::guardSavedValue(this);
}

// With a range of 10 to 98, a typed 5 is Intermediate, so the user can go on to 50. Invalid makes
// the line edit refuse the keystroke, so it is kept for text that does not parse as an integer.
QValidator::State IntegerField::validate(QString &input, int &) const
{
    const QString text = input.trimmed();
    if (text.isEmpty() || text == u"-"_s || text == u"+"_s)
        return QValidator::Intermediate;
    const std::optional<qint64> value = SettingsScreenState::typedInteger(text, locale());
    if (!value)
        return QValidator::Invalid;
    // Out of range is not wrong while typing: it is corrected when editing finishes.
    return *value >= minimum() && *value <= maximum() ? QValidator::Acceptable
                                                      : QValidator::Intermediate;
}

// Qt calls this when editing ends on text that is not Acceptable: 120 in a range of 10 to 98
// becomes 98. The cast to int relies on the helper returning a value between the two int bounds.
void IntegerField::fixup(QString &input) const
{
    if (const auto value = SettingsScreenState::nearestAllowedInteger(input, minimum(), maximum(),
                                                                      locale()))
        input = textFromValue(int(*value));
}

WrappedLabel *helpText(const QString &text, QWidget *parent)
{
    auto *label = new WrappedLabel(text, parent);
    label->setInlineCode(true);
    Theme::style(label, Theme::TextStyle::callout, Theme::Color::secondary);
    return label;
}

QLabel *statusText(QWidget *parent, bool selectable)
{
    auto *label = new QLabel(parent);
    // QLabel would otherwise guess the format, and a message with tags in it could be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (selectable)
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::style(label, Theme::TextStyle::caption, Theme::Color::secondary);
    return label;
}

QLabel *monospacedText(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Theme::Color::primary));
    label->setPalette(palette);
    return label;
}

QLabel *rowTitle(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    Theme::style(label, Theme::TextStyle::body);
    return label;
}

QWidget *titledHelp(const QString &title, const QString &help, QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *heading = new QLabel(title, column);
    heading->setTextFormat(Qt::PlainText);
    Theme::style(heading, Theme::TextStyle::headline);
    layout->addWidget(heading);
    layout->addWidget(helpText(help, column));
    return column;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: rgba(255, 255, 255, 30);"_s);
    return line;
}

} // namespace tessarine::SettingsForm
