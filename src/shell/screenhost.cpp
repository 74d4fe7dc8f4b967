/*
 * Swaps the detail column's screen and moves the two past each other. showSection makes the new
 * screen, keeps the old one as the leaving one and starts an animation, whose progress from 0 to 1
 * layoutScreens turns into the offset and opacity of both. finishTransition removes the leaving
 * screen: at the animation's end, when another switch cuts in, or at once where nothing is
 * animated.
 */
#include "shell/screenhost.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace tessarine {

namespace {

// How far a screen travels from the trailing edge while it comes in or goes.
constexpr int travel = 36;

void setOpacity(QWidget *screen, double opacity)
{
    if (!screen)
        return;
    if (opacity >= 1.0) {
        // An effect renders the whole screen through an extra buffer: keep it only while fading.
        screen->setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(screen->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(screen);
        screen->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

} // namespace

ScreenHost::ScreenHost(ScreenFactory factory, QWidget *parent)
    : QWidget(parent)
    , m_factory(std::move(factory))
    , m_transition(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("detail.host"));
    m_transition->setDuration(transitionMs);
    m_transition->setEasingCurve(QEasingCurve::InOutQuad);
    m_transition->setStartValue(0.0);
    m_transition->setEndValue(1.0);
    connect(m_transition, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toDouble();
        layoutScreens();
    });
    connect(m_transition, &QVariantAnimation::finished, this, [this] { finishTransition(); });

    m_current = m_factory(m_section, this);
    m_current->show();
    layoutScreens();
}

bool ScreenHost::isTransitioning() const
{
    return m_transition->state() == QAbstractAnimation::Running;
}

void ScreenHost::showSection(SidebarSection section, bool animated)
{
    // m_current turns null if its screen is deleted elsewhere; the same section then gets a new
    // screen.
    if (section == m_section && m_current)
        return;
    // A transition under way ends at once: its leaving screen goes now.
    m_transition->stop();
    // Stopping part way does not emit finished, so the cleanup is called by hand.
    finishTransition();

    m_section = section;
    m_leaving = m_current;
    if (m_leaving)
        m_leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_current = m_factory(section, this);
    m_current->show();
    m_current->raise();
    if (animated && m_leaving && isVisible()) {
        // Puts the new screen at its starting place, fully transparent, before the first tick;
        // finishTransition has just left the progress at 1.
        m_progress = 0.0;
        layoutScreens();
        m_transition->start();
    } else {
        finishTransition();
    }
}

void ScreenHost::finishTransition()
{
    m_progress = 1.0;
    if (m_leaving) {
        m_leaving->hide();
        // Deleted later, not now: the switch may have been set off by a control inside this very
        // screen, whose code is still running.
        m_leaving->deleteLater();
        m_leaving = nullptr;
    }
    layoutScreens();
}

void ScreenHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutScreens();
}

void ScreenHost::layoutScreens()
{
    const QRect area = rect();
    if (m_current) {
        // At a progress of 0.25 the new screen is 27 pixels to the right at opacity 0.25, and the
        // leaving one 9 pixels at 0.75.
        m_current->setGeometry(area.translated(int((1.0 - m_progress) * travel), 0));
        setOpacity(m_current, m_progress);
    }
    if (m_leaving) {
        m_leaving->setGeometry(area.translated(int(m_progress * travel), 0));
        setOpacity(m_leaving, 1.0 - m_progress);
    }
}

} // namespace tessarine
