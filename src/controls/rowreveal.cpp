#include "controls/rowreveal.h"

#include <QPropertyAnimation>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

int naturalHeight(QWidget *row)
{
    if (row->hasHeightForWidth() && row->width() > 0)
        return row->heightForWidth(row->width());
    return row->sizeHint().height();
}

} // namespace

RowReveal::RowReveal(QWidget *row)
    : QObject(row)
    , m_row(row)
{}

bool RowReveal::isShownOrGrowing() const
{
    return m_animation ? m_shown : !m_row->isHidden();
}

void RowReveal::setShown(bool shown, bool animated)
{
    if (isShownOrGrowing() == shown) {
        // Already so, or on its way. Said all the same: a row not yet shown by its layout would
        // be shown by it otherwise.
        if (!m_animation)
            m_row->setVisible(shown);
        return;
    }
    m_shown = shown;
    int from = m_row->isHidden() ? 0 : m_row->height();
    if (m_animation) {
        from = m_row->maximumHeight();
        m_animation->stop();
        delete m_animation;
        m_animation = nullptr;
    }
    const bool onScreen = m_row->window() && m_row->window()->isVisible()
                          && (!m_row->parentWidget() || m_row->parentWidget()->isVisible());
    if (!animated || !onScreen) {
        m_row->setMaximumHeight(QWIDGETSIZE_MAX);
        m_row->setVisible(shown);
        return;
    }
    const int to = shown ? naturalHeight(m_row) : 0;
    m_row->setMaximumHeight(from);
    m_row->setVisible(true);
    m_animation = new QPropertyAnimation(m_row, "maximumHeight", this);
    m_animation->setObjectName(u"rowReveal"_s);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    m_animation->setStartValue(from);
    m_animation->setEndValue(to);
    connect(m_animation, &QPropertyAnimation::finished, this, [this] {
        m_animation->setObjectName(QString());
        m_animation->deleteLater();
        m_animation = nullptr;
        // At its end the row takes the height its layout gives it.
        m_row->setMaximumHeight(QWIDGETSIZE_MAX);
        m_row->setVisible(m_shown);
    });
    m_animation->start();
}

} // namespace tessarine
