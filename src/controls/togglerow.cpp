#include "controls/togglerow.h"

#include "controls/focusring.h"
#include "controls/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// A wrapped title whose height at a width is laid out once: while a form is built, its layouts
// ask each title for the same widths over and over, and a label lays its text out afresh each
// time. A new text, or anything else that changes its height, forgets the heights.
class TitleLabel final : public QLabel
{
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override
    {
        // A label's text is set without an event (a row's title can follow a setting).
        if (text() != m_measuredText) {
            m_heights.clear();
            m_measuredText = text();
        }
        if (const auto found = m_heights.constFind(width); found != m_heights.cend())
            return *found;
        // Widths come and go while a window is resized: keep a handful.
        if (m_heights.size() >= 16)
            m_heights.clear();
        return *m_heights.insert(width, QLabel::heightForWidth(width));
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::Polish:
            m_heights.clear();
            break;
        default:
            break;
        }
        return QLabel::event(event);
    }

private:
    mutable QHash<int, int> m_heights;
    mutable QString m_measuredText;
};

} // namespace

ToggleSwitch::ToggleSwitch(QWidget *parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
    setProperty(FocusRing::radiusProperty, height() / 2.0);
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = isChecked() ? Theme::color(Theme::Color::accent) : QColor(255, 255, 255, 46);
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.45f);
    painter.setPen(QPen(QColor(255, 255, 255, isChecked() ? 0 : 40), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double knob = track.height() - 4;
    const double x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(QRectF(x, track.top() + 2.6, knob, knob));
    painter.setBrush(isEnabled() ? QColor(0xfb, 0xf8, 0xf6) : QColor(0x9a, 0x94, 0x90));
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

ToggleRow::ToggleRow(const QString &title, bool isOn, QWidget *parent)
    : QWidget(parent)
    , m_title(new TitleLabel(title, this))
    , m_switch(new ToggleSwitch(this))
{
    m_title->setObjectName(u"toggle.title"_s);
    m_switch->setObjectName(u"toggle.switch"_s);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    Theme::style(m_title, Theme::TextStyle::body);
    m_switch->setChecked(isOn);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(12);
    row->addWidget(m_title, 1);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);

    connect(m_switch, &QAbstractButton::clicked, this, &ToggleRow::toggled);
}

QString ToggleRow::title() const
{
    return m_title->text();
}

void ToggleRow::setTitle(const QString &title)
{
    m_title->setText(title);
}

bool ToggleRow::isOn() const
{
    return m_switch->isChecked();
}

void ToggleRow::setOn(bool on)
{
    const QSignalBlocker blocker(m_switch);
    m_switch->setChecked(on);
}

void ToggleRow::mousePressEvent(QMouseEvent *event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ToggleRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The title is part of the control, as a checkbox's label is.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->pos())) {
        m_switch->click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace tessarine
