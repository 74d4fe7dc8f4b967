/*
 * Holds the fixed steps of the onboarding tour, works out where a step's frame and text card go,
 * and moves through the steps. tourLayout gets the frame from spotlightRect, which prefers the
 * measured anchors to the step's own rectangle, and then settles any overlap with the card.
 * OnboardingTour only counts: its number of steps comes from the caller and not from the list
 * here.
 */
#include "shell/state/onboardingstep.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The tour's texts, in one context with its buttons.
struct TourText
{
    // Provides a static tr() without making the struct a QObject.
    Q_DECLARE_TR_FUNCTIONS(OnboardingTour)
};

// The width of the sidebar strip the detail-area frames start after.
double sidebarStrip(double width)
{
    // A width of 600 gives 204; from about 824 upwards the strip stays at 280.
    return std::min(280.0, 0.34 * width);
}

// For 1000 by 700 with inset 28, top 72 and bottom 98, the strip is 280 and the result starts at
// (308, 72), 664 wide and 530 high. In small areas the minimums of 240 and 220 win, and the
// rectangle may reach past the area's edge.
QRectF detailArea(QSizeF size, double inset, double top, double bottom)
{
    const double c = sidebarStrip(size.width());
    return {c + inset, top, std::max(size.width() - c - 2 * inset, 240.0),
            std::max(size.height() - top - bottom, 220.0)};
}

} // namespace

const QList<OnboardingStep> &OnboardingStep::all()
{
    // Built on the first call, when tr() runs, so the texts keep the language in force at that
    // moment. Translators have to be installed before then.
    static const QList<OnboardingStep> steps{
            {TourText::tr("Choose a workspace"),
             TourText::tr(
                     "The sidebar is your map: train adapters, watch metrics, generate datasets, "
                     "upload to Hugging Face, read the guide, and revisit saved runs."),
             u"sidebar.left"_s, SidebarSection::train, 18,
             [](QSizeF s) {
                 // Used when spotlightRect gets no usable sidebar anchor.
                 return QRectF(10, 10, std::min(270.0, 0.34 * s.width()),
                               std::max(s.height() - 20, 0.0));
             },
             false, true},
            {TourText::tr("Configure training"),
             TourText::tr("Start on Train to pick a model, dataset, LoRA settings, and algorithm. "
                          "The run "
                          "button in the toolbar launches the selected job."),
             u"cpu"_s, SidebarSection::train, 18,
             [](QSizeF s) { return detailArea(s, 28, 72, 98); }},
            {TourText::tr("Watch runs live"),
             TourText::tr("Live Metrics turns training logs into loss, reward, KL, and "
                          "learning-rate charts "
                          "while a job is running."),
             u"chart.line.uptrend.xyaxis"_s, SidebarSection::metrics, 18,
             [](QSizeF s) { return detailArea(s, 34, 82, 108); }},
            {TourText::tr("Create data when you need it"),
             TourText::tr("Synthetic Data helps generate SFT or preference examples, then Runs "
                          "keeps local "
                          "outputs organized so you can inspect or resume later."),
             u"sparkles"_s, SidebarSection::synthetic, 18,
             [](QSizeF s) { return detailArea(s, 34, 82, 108); }},
            {TourText::tr("Fine-tune your setup"),
             TourText::tr(
                     "Open Settings for Python environments, output folders, Hugging Face tokens, "
                     "backend package updates, and the background animation toggle."),
             u"gearshape"_s, SidebarSection::about, 14,
             [](QSizeF s) {
                 // Ends 40 short of the right edge in areas at least 280 wide. Below a width of 40
                 // the rectangle's width turns negative, and spotlightRect raises it to 0.
                 return QRectF(std::max(s.width() - 260, 20.0), 18, std::min(220.0, s.width() - 40),
                               58);
             },
             true},
    };
    return steps;
}

// An anchor is used only for the step that points at it, and only if it is valid. The sidebar's
// must also exceed 12 each way, because taking 6 off every side would leave nothing of a smaller
// one.
QRectF spotlightRect(const OnboardingStep &step, QSizeF area,
                     const std::optional<QRectF> &settingsAnchor,
                     const std::optional<QRectF> &sidebarAnchor)
{
    if (step.pointsAtSettings && settingsAnchor && settingsAnchor->isValid())
        return settingsAnchor->adjusted(-6, -4, 6, 4);
    // The sidebar's panel sits 10 inside its column: the frame hugs the panel, inside the
    // column, and leaves the detail area's first controls uncovered.
    if (step.pointsAtSidebar && sidebarAnchor && sidebarAnchor->isValid()
        && sidebarAnchor->width() > 12 && sidebarAnchor->height() > 12)
        return sidebarAnchor->adjusted(6, 6, -6, -6);
    const QSizeF known(std::max(area.width(), 0.0), std::max(area.height(), 0.0));
    const QRectF r = step.rect(known);
    return {r.x(), r.y(), std::max(r.width(), 0.0), std::max(r.height(), 0.0)};
}

double tourCardWidth(QSizeF area)
{
    // Leaves 20 on each side up to the cap: 500 gives 460, and 600 or more gives 560.
    return std::clamp(area.width() - 40, 0.0, 560.0);
}

TourLayout tourLayout(const OnboardingStep &step, QSizeF area,
                      const std::function<double(double width)> &cardHeight,
                      const std::optional<QRectF> &settingsAnchor,
                      const std::optional<QRectF> &sidebarAnchor)
{
    // The card's distance from the area's foot, and the least room kept between it and a frame.
    constexpr double bottomGap = 34;
    constexpr double gap = 16;
    // Narrower than this, a card beside the sidebar would wrap its text into a tall column.
    constexpr double narrowestCard = 360;
    // A frame cut shorter than this would no longer frame anything.
    constexpr double shortestFrame = 80;

    const QSizeF known(std::max(area.width(), 0.0), std::max(area.height(), 0.0));
    TourLayout layout;
    layout.spotlight = spotlightRect(step, known, settingsAnchor, sidebarAnchor);
    // A reference, so cutting the frame below changes the layout that is returned.
    QRectF &frame = layout.spotlight;

    double width = tourCardWidth(known);
    double left = (known.width() - width) / 2;
    // Reads width and left as they are at the time of the call, so it must run again after either
    // changes. The height is asked for anew because text wraps differently at another width.
    const auto place = [&] {
        const double height = std::max(cardHeight ? cardHeight(width) : 0.0, 0.0);
        layout.card = QRectF(left, known.height() - bottomGap - height, width, height);
    };
    place();
    if (frame.isEmpty() || !frame.intersects(layout.card))
        return layout;

    // Here the card gives way and the frame stays whole. In an area 1000 wide with the frame
    // ending at 264, room is 704, the card stays 560 wide and its left edge goes to 264 + 16 + 72
    // = 352. With too little room it keeps its centred place.
    if (step.pointsAtSidebar) {
        const double room = known.width() - frame.right() - 2 * gap;
        if (room >= narrowestCard) {
            width = std::min(tourCardWidth(known), room);
            left = frame.right() + gap + (room - width) / 2;
            place();
        }
        return layout;
    }
    // For other steps the frame gives way. In an area 700 high with a card of 200, the card's top
    // is 466 and the frame is cut to end at 450, unless that leaves it under 80 high.
    const double bottom = layout.card.top() - gap;
    if (bottom - frame.top() >= shortestFrame)
        frame.setBottom(bottom);
    return layout;
}

// A count below 1 is raised to 1, so placeText cannot read "of 0".
OnboardingTour::OnboardingTour(qsizetype stepCount)
    : m_stepCount(std::max<qsizetype>(stepCount, 1))
{}

QString OnboardingTour::primaryTitle() const
{
    // Uses the same test as advance(), so "Finish" shows just when the next call would return
    // completed.
    return isLastStep() ? TourText::tr("Finish") : TourText::tr("Next");
}

QString OnboardingTour::placeText() const
{
    return TourText::tr("Step %1 of %2").arg(m_stepIndex + 1).arg(m_stepCount);
}

OnboardingTour::Advance OnboardingTour::advance()
{
    // The index stays put on the last step, so a repeated call returns completed again.
    if (isLastStep())
        return Advance::completed;
    ++m_stepIndex;
    return Advance::movedOn;
}

// Returns whether the step changed; on false the index is untouched.
bool OnboardingTour::back()
{
    if (!canGoBack())
        return false;
    --m_stepIndex;
    return true;
}

} // namespace tessarine
