#pragma once

#include "controls/accessiblesource.h"
#include "shell/state/onboardingstep.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class QToolButton;
class QVariantAnimation;

namespace tessarine {

class GlassCard;
class Navigation;
class SymbolView;
class TourProgress;
class WrappedLabel;

// The first-launch tour over the whole window: it dims the window, frames the part of it that
// the step speaks of with a breathing highlight, shows that step's screen, and holds a card at
// the bottom with the step's text, its place among the steps, and Skip tour, Back and Next or
// Finish (Return presses Next, Escape skips). Clicks anywhere else stop at the tour. Skipping
// and finishing both complete the tour in the navigation, which removes it. A screen reader
// reads it as a dialog named by the step's title and described by its place among the steps;
// each step starts with the focus on that dialog, as the first does, so that it is read out
// (Space there presses Next too).
// objectNames: "tour", "tour.card", "tour.title", "tour.message", "tour.close", "tour.skip",
// "tour.back", "tour.next".
class OnboardingTourView : public QWidget, public AccessibleSource
{
    Q_OBJECT

public:
    explicit OnboardingTourView(Navigation &navigation, QWidget *parent = nullptr);

    // The part of the tour's rectangle that the steps are laid out in, where the menu that
    // holds "Settings…" sits and where the sidebar is, all in the tour's coordinates.
    void setLayoutArea(const QRectF &area, const std::optional<QRectF> &settingsAnchor,
                       const std::optional<QRectF> &sidebarAnchor = std::nullopt);

    const OnboardingTour &tour() const { return m_tour; }
    const OnboardingStep &currentStep() const;
    // Where the highlight frame of the current step goes (it may still be gliding there).
    QRectF spotlight() const;
    // Where the current step's frame and the card go in the area laid out last.
    TourLayout currentLayout() const;
    // The frame as drawn now.
    QRectF shownSpotlight() const { return m_shownSpotlight; }

    // Whether the highlight breathes (the decorative animations preference); without it the
    // frame holds still at the middle of a breath and the tour costs nothing while idle.
    void setBreathing(bool breathing);
    bool isBreathing() const;
    // What one breath repaints: the band the glow and the frame's edge move in, not the dimmed
    // window inside or around it.
    QRegion breathRegion() const;
    // Whether the window beneath is drawn from a still image of it: while the highlight
    // breathes, so that a breath repaints the tour's band over that image instead of every
    // translucent widget beneath it as well. The image is taken again once a step's screen or
    // the window's size has settled.
    bool paintsStillBeneath() const { return !m_beneath.isNull(); }
    // Whether the window beneath is still moving (a screen's cross-fade under way, work it left
    // for after its first frame not yet done); the still image waits for it to stop and settle.
    void setBeneathMoving(std::function<bool()> moving) { m_beneathMoving = std::move(moving); }
    // Something beneath changed that must not stay hidden behind the still image (a run started,
    // paused or ended): the image is taken again once the window has settled.
    void beneathChanged() { refreshBeneath(stepSettleMs); }
    // How long a step's screen and the frame take to settle (the screen's transition, the
    // frame's glide) before the window beneath is taken as a still image.
    static constexpr int stepSettleMs = 520;

    QAccessible::Role accessibleRole() const override { return QAccessible::Dialog; }
    QString accessibleText(QAccessible::Text text) const override;

    // Fades in, then starts the highlight's breathing; the first step's screen is shown with
    // the sidebar.
    void begin();
    // Whether the tour is fading in or out: until then its card is not wholly there.
    bool isFading() const;
    // Fades out, then deletes itself.
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void advance();
    void back();
    void stepChanged();
    void showStep();
    void placeCard();
    void paintCardShadow(QPainter &painter) const;
    // The tour's whole drawing at a point of the breath, over the still image where there is one.
    void paintLayer(QPainter &painter, double pulse) const;
    // The breath band drawn at one of a few points of the breath: a piece per rectangle of it.
    using BreathFrame = std::vector<std::pair<QRect, QPixmap>>;
    const BreathFrame &breathFrame(int level);
    void fade(double from, double to, std::function<void()> done);
    void breathe();
    void followBreathing();
    // Drops the still image of the window beneath (it shows live again) and, where the tour
    // breathes, takes a new one after `settleMs`.
    void refreshBeneath(int settleMs);
    void grabBeneath();

    Navigation &m_navigation;
    const QList<OnboardingStep> m_steps;
    OnboardingTour m_tour;
    QRectF m_area;
    std::optional<QRectF> m_settingsAnchor;
    std::optional<QRectF> m_sidebarAnchor;
    QRectF m_shownSpotlight;
    double m_pulse = 0.5;
    bool m_breathing = true;
    QTimer *m_pulseTimer;
    QTimer *m_beneathTimer;
    QPixmap m_beneath;
    std::function<bool()> m_beneathMoving;
    // The window beneath was moving when the image was last due: it settles before the image.
    bool m_beneathSettling = false;
    std::vector<BreathFrame> m_breathFrames;
    QElapsedTimer m_pulseClock;
    QVariantAnimation *m_glide;
    QVariantAnimation *m_fade;
    bool m_dismissing = false;

    GlassCard *m_card;
    SymbolView *m_symbol;
    QLabel *m_title;
    WrappedLabel *m_message;
    TourProgress *m_progress;
    QToolButton *m_close;
    QPushButton *m_skip;
    QPushButton *m_back;
    QPushButton *m_next;
};

} // namespace tessarine
