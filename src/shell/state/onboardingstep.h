#pragma once

#include "model/sidebarsection.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace tessarine {

// One step of the first-launch tour: its card texts and symbol, the screen it shows, and where
// its highlight frame goes.
struct OnboardingStep
{
    QString title;
    QString message;
    QString symbol;
    SidebarSection section = SidebarSection::train;
    double cornerRadius = 18;
    // The highlight rectangle for the tour's layout area of the given size (origin top left).
    std::function<QRectF(QSizeF)> rect;
    // The step speaks of Settings: its frame goes around the menu that holds the "Settings…"
    // command when the window tells where that is.
    bool pointsAtSettings = false;
    // The step speaks of the sidebar: its frame goes around the sidebar when the window tells
    // where that is, so that it leaves the controls beside it (the sidebar toggle) clear.
    bool pointsAtSidebar = false;

    // The five steps, in order.
    static const QList<OnboardingStep> &all();
};

// Where the tour draws a step's frame in a layout area of `area`: the step's own rectangle, or,
// for the step about Settings, `settingsAnchor` (in the area's coordinates) with a margin when it
// is known. Never a negative width or height, whatever the size (a widget may be asked before
// its first layout, at no size at all).
// `sidebarAnchor` likewise frames the sidebar for the step about it.
QRectF spotlightRect(const OnboardingStep &step, QSizeF area,
                     const std::optional<QRectF> &settingsAnchor = std::nullopt,
                     const std::optional<QRectF> &sidebarAnchor = std::nullopt);

// The width of the tour's card in a layout area of `area`.
double tourCardWidth(QSizeF area);

// Where a step's frame and the tour's card go together in a layout area of `area` (origin top
// left): the card at the foot, 34 above the bottom, `cardHeight` tall for the width it is given.
// It is centred, except beside a frame around the sidebar, which it would cover the lower part
// of: it then takes the room to the right of the frame. A frame over the detail area ends above
// the card, so that neither its outline nor its tint crosses the card's text and buttons.
struct TourLayout
{
    QRectF spotlight;
    QRectF card;
};
TourLayout tourLayout(const OnboardingStep &step, QSizeF area,
                      const std::function<double(double width)> &cardHeight,
                      const std::optional<QRectF> &settingsAnchor = std::nullopt,
                      const std::optional<QRectF> &sidebarAnchor = std::nullopt);

// Which step the tour shows, and where Next and Back lead from it.
class OnboardingTour
{
public:
    explicit OnboardingTour(qsizetype stepCount = OnboardingStep::all().size());

    qsizetype stepIndex() const { return m_stepIndex; }
    qsizetype stepCount() const { return m_stepCount; }
    bool isLastStep() const { return m_stepIndex + 1 == m_stepCount; }
    bool canGoBack() const { return m_stepIndex > 0; }
    // "Finish" on the last step, "Next" before it.
    QString primaryTitle() const;
    // Where the step stands, for a screen reader, which cannot see the progress capsules:
    // "Step 2 of 5".
    QString placeText() const;

    enum class Advance { movedOn, completed };
    // The last step completes the tour and stays where it is; every other moves one step on.
    Advance advance();
    // One step back, never before the first; whether it moved.
    bool back();

private:
    qsizetype m_stepCount;
    qsizetype m_stepIndex = 0;
};

} // namespace tessarine
