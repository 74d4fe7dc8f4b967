#include "shell/onboardingtourview.h"

#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/symbols.h"
#include "controls/symboltile.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "store/navigation.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QVariantAnimation>
#include <algorithm>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// One breath, up and down; drawn at a modest rate, which a slow glow does not need more of.
constexpr int breathMs = 2300;
constexpr int breathFrameMs = 50;
// How far the breath moves the frame: its scale at both ends and the glow's widest reach.
constexpr double breathSmallest = 0.992;
constexpr double breathLargest = 1.012;
constexpr double glowWidest = 28;
// How long a resize takes to come to rest before the window beneath is taken as a still image
// (a step's wait is the class's stepSettleMs).
constexpr int resizeSettleMs = 150;
// Breaths drawn over the still image: enough steps that the glow's reach moves about a pixel.
constexpr int breathLevels = 16;

double lerp(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

// One capsule per step; the current one long and in the accent colour. Moving between steps
// stretches one capsule and shrinks the other. A screen reader hears the step's place in the
// tour's description instead.
class TourProgress : public QWidget, public AccessibleSource
{
public:
    TourProgress(qsizetype count, QWidget *parent)
        : QWidget(parent)
        , m_count(count)
        , m_move(new QVariantAnimation(this))
    {
        setFixedHeight(8);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_move->setDuration(320);
        m_move->setEasingCurve(QEasingCurve::OutBack);
        connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_position = value.toDouble();
            update();
        });
    }

    void setStep(qsizetype index, bool animated)
    {
        m_move->stop();
        if (!animated) {
            m_position = double(index);
            update();
            return;
        }
        m_move->setStartValue(m_position);
        m_move->setEndValue(double(index));
        m_move->start();
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Whitespace; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        double x = 0;
        for (qsizetype i = 0; i < m_count; ++i) {
            // 1 for the current step, 0 for the others, in between while moving.
            const double weight = std::clamp(1.0 - std::abs(double(i) - m_position), 0.0, 1.0);
            const double width = lerp(8, 28, weight);
            QColor fill = Theme::color(Theme::Color::secondary, 0.28);
            const QColor accent = Theme::color(Theme::Color::accent);
            fill = QColor::fromRgbF(float(lerp(fill.redF(), accent.redF(), weight)),
                                    float(lerp(fill.greenF(), accent.greenF(), weight)),
                                    float(lerp(fill.blueF(), accent.blueF(), weight)),
                                    float(lerp(fill.alphaF(), 1.0, weight)));
            GlassStyle::fill(painter, QRectF(x, 0, width, 8), 4, fill);
            x += width + 8;
        }
    }

private:
    qsizetype m_count;
    double m_position = 0;
    QVariantAnimation *m_move;
};

OnboardingTourView::OnboardingTourView(Navigation &navigation, QWidget *parent)
    : QWidget(parent)
    , m_navigation(navigation)
    , m_steps(OnboardingStep::all())
    , m_tour(m_steps.size())
    , m_pulseTimer(new QTimer(this))
    , m_beneathTimer(new QTimer(this))
    , m_glide(new QVariantAnimation(this))
    , m_fade(new QVariantAnimation(this))
    , m_card(new GlassCard(18, false, this))
    , m_symbol(new SymbolView({}, 20, Theme::color(Theme::Color::primary), m_card))
    , m_title(new QLabel(m_card))
    , m_message(new WrappedLabel({}, m_card))
    , m_progress(new TourProgress(m_steps.size(), m_card))
    , m_close(new QToolButton(m_card))
    , m_skip(new QPushButton(tr("Skip tour"), m_card))
    , m_back(new QPushButton(tr("Back"), m_card))
    , m_next(new QPushButton(m_card))
{
    setObjectName(u"tour"_s);
    // It holds the focus for its keys, but is no control of its own for Tab or a ring.
    setFocusPolicy(Qt::ClickFocus);
    m_card->setObjectName(u"tour.card"_s);
    m_title->setObjectName(u"tour.title"_s);
    m_message->setObjectName(u"tour.message"_s);
    m_close->setObjectName(u"tour.close"_s);
    m_skip->setObjectName(u"tour.skip"_s);
    m_back->setObjectName(u"tour.back"_s);
    m_next->setObjectName(u"tour.next"_s);

    Theme::style(m_title, Theme::TextStyle::title2);
    QFont bold = m_title->font();
    bold.setWeight(QFont::Bold);
    m_title->setFont(bold);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    Theme::style(m_message, Theme::TextStyle::callout, Theme::Color::secondary);
    m_close->setIcon(Symbols::icon(u"xmark"_s, Theme::color(Theme::Color::secondary)));
    m_close->setIconSize(QSize(14, 14));
    m_close->setToolTip(tr("Skip tour"));
    m_close->setAccessibleName(tr("Close tour"));
    m_close->setCursor(Qt::PointingHandCursor);
    // The style sheet gives a default button the prominent accent look.
    m_next->setDefault(true);
    for (QPushButton *button : {m_skip, m_back, m_next}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(28);
    }

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(5);
    texts->addWidget(m_title);
    texts->addWidget(m_message);
    auto *header = new QHBoxLayout;
    header->setSpacing(14);
    header->addWidget(new SymbolTile(m_symbol,
                                     {.side = 46,
                                      .radius = 10,
                                      .fill = QColor(255, 255, 255, 26),
                                      .rim = std::nullopt},
                                     m_card),
                      0, Qt::AlignTop);
    header->addLayout(texts, 1);
    header->addSpacing(10);
    header->addWidget(m_close, 0, Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_skip);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(18);
    column->addLayout(header);
    column->addWidget(m_progress);
    column->addLayout(buttons);

    connect(m_close, &QToolButton::clicked, this, [this] { m_navigation.completeOnboarding(); });
    connect(m_skip, &QPushButton::clicked, this, [this] { m_navigation.completeOnboarding(); });
    connect(m_back, &QPushButton::clicked, this, &OnboardingTourView::back);
    connect(m_next, &QPushButton::clicked, this, &OnboardingTourView::advance);
    // Whoever walks the tour by its keys works the window by the keyboard: the control that has
    // the focus after it shows so at once.
    const auto byKeyboard = [this] { window()->setAttribute(Qt::WA_KeyboardFocusChange); };
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, byKeyboard] {
            byKeyboard();
            advance();
        });
    }
    // As the close symbol, as Escape closes a sheet.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this, byKeyboard] {
        byKeyboard();
        m_navigation.completeOnboarding();
    });

    // The breathing: up over 1.15 s, down over 1.15 s, for as long as the tour shows.
    m_pulseTimer->setInterval(breathFrameMs);
    connect(m_pulseTimer, &QTimer::timeout, this, &OnboardingTourView::breathe);
    m_beneathTimer->setSingleShot(true);
    connect(m_beneathTimer, &QTimer::timeout, this, &OnboardingTourView::grabBeneath);
    m_glide->setDuration(420);
    m_glide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_glide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shownSpotlight = value.toRectF();
        update();
    });

    showStep();
    m_progress->setStep(0, false);
    m_shownSpotlight = spotlight();
}

QString OnboardingTourView::accessibleText(QAccessible::Text text) const
{
    switch (text) {
    case QAccessible::Name:
        return currentStep().title;
    case QAccessible::Description:
        return m_tour.placeText();
    default:
        return {};
    }
}

const OnboardingStep &OnboardingTourView::currentStep() const
{
    return m_steps.at(m_tour.stepIndex());
}

namespace {

// A box layout keeps the height it last found for a width until it is invalidated itself; a
// child's new text invalidates only the outermost layout, so the card would keep the height of
// the step before.
void invalidateAll(QLayout *layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *child = layout->itemAt(i)->layout())
            invalidateAll(child);
    }
}

} // namespace

TourLayout OnboardingTourView::currentLayout() const
{
    const auto inArea = [this](const std::optional<QRectF> &anchor) -> std::optional<QRectF> {
        if (!anchor)
            return std::nullopt;
        return anchor->translated(-m_area.topLeft());
    };
    QLayout *layout = m_card->layout();
    const auto cardHeight = [layout](double width) {
        invalidateAll(layout);
        const int w = int(width);
        return double(layout->hasHeightForWidth() ? layout->totalHeightForWidth(w)
                                                  : layout->totalSizeHint().height());
    };
    TourLayout result = tourLayout(currentStep(), m_area.size(), cardHeight,
                                   inArea(m_settingsAnchor), inArea(m_sidebarAnchor));
    result.spotlight.translate(m_area.topLeft());
    result.card.translate(m_area.topLeft());
    return result;
}

QRectF OnboardingTourView::spotlight() const
{
    return currentLayout().spotlight;
}

void OnboardingTourView::setLayoutArea(const QRectF &area,
                                       const std::optional<QRectF> &settingsAnchor,
                                       const std::optional<QRectF> &sidebarAnchor)
{
    m_area = area;
    m_settingsAnchor = settingsAnchor;
    m_sidebarAnchor = sidebarAnchor;
    // A new size moves the frame and the card at once, without gliding.
    m_glide->stop();
    m_shownSpotlight = spotlight();
    placeCard();
    refreshBeneath(resizeSettleMs);
    update();
}

void OnboardingTourView::setBreathing(bool breathing)
{
    if (breathing == m_breathing)
        return;
    m_breathing = breathing;
    followBreathing();
}

bool OnboardingTourView::isBreathing() const
{
    return m_pulseTimer->isActive();
}

void OnboardingTourView::followBreathing()
{
    if (m_breathing && isVisible()) {
        if (!m_pulseTimer->isActive()) {
            m_pulseClock.start();
            m_pulseTimer->start();
        }
        if (m_beneath.isNull() && !m_beneathTimer->isActive())
            refreshBeneath(0);
        return;
    }
    m_pulseTimer->stop();
    // A still frame repaints nothing by itself: the window beneath may show live.
    refreshBeneath(0);
    if (m_pulse != 0.5) {
        m_pulse = 0.5;
        update(breathRegion());
    }
}

void OnboardingTourView::refreshBeneath(int settleMs)
{
    // A resize soon after a step must not cut the step's own wait short.
    if (m_beneathTimer->isActive())
        settleMs = std::max(settleMs, m_beneathTimer->remainingTime());
    m_beneathTimer->stop();
    m_breathFrames.clear();
    if (!m_beneath.isNull()) {
        m_beneath = QPixmap();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        // What changed beneath while the image stood in for it shows now.
        update();
    }
    if (m_breathing && isVisible() && !m_dismissing && !graphicsEffect())
        m_beneathTimer->start(settleMs);
}

void OnboardingTourView::grabBeneath()
{
    QWidget *window = parentWidget();
    if (!window || !m_breathing || !isVisible() || m_dismissing || graphicsEffect())
        return;
    // Taken in the middle of a cross-fade, the image would hold both screens half-faded until
    // the next step; taken before the work the window leaves for after its first frame, it
    // would hold the window without what that work adds.
    if (m_beneathMoving && m_beneathMoving()) {
        m_beneathSettling = true;
        m_beneathTimer->start(resizeSettleMs);
        return;
    }
    // Once the window has stopped moving, what it changed is laid out over the next turns of
    // the event loop (a scroll area shows its scroll bar on a later one than its layout).
    if (std::exchange(m_beneathSettling, false)) {
        m_beneathTimer->start(resizeSettleMs);
        return;
    }
    // Layouts still settling after a resize would otherwise stay in the image until the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const double ratio = devicePixelRatioF();
    QPixmap image(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))));
    image.setDevicePixelRatio(ratio);
    image.fill(Theme::color(Theme::Color::windowBase));
    {
        // The window as it shows without the tour: its own background, then each of its other
        // children from the bottom of the stack up.
        QPainter painter(&image);
        painter.translate(-pos());
        window->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (QObject *child : window->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (!widget || widget == this || widget->isWindow() || !widget->isVisible())
                continue;
            widget->render(&painter, widget->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
    m_beneath = image;
    m_breathFrames.clear();
    // Nothing beneath is painted for the tour any more: it paints the image itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void OnboardingTourView::breathe()
{
    // From the middle of a breath, where a still frame rests, so that starting shows no jump.
    const double phase = double((m_pulseClock.elapsed() + breathMs / 4) % breathMs) / breathMs;
    const double pulse = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * phase);
    const auto level = [](double value) { return std::lround(value * (breathLevels - 1)); };
    // Over the still image only the drawn breaths show: a tick within the same one repaints
    // nothing.
    const bool changed = m_beneath.isNull() || level(pulse) != level(m_pulse);
    m_pulse = pulse;
    if (changed)
        update(breathRegion());
}

QRegion OnboardingTourView::breathRegion() const
{
    const QRectF frame = m_shownSpotlight;
    if (frame.width() <= 0 || frame.height() <= 0)
        return {};
    const auto scaled = [&frame](double scale) {
        const QSizeF size = frame.size() * scale;
        return QRectF(frame.center() - QPointF(size.width(), size.height()) / 2, size);
    };
    // The glow's pen reaches its width outside the frame, plus a pixel of antialiasing.
    const double reach = glowWidest + 2;
    const QRect outer = scaled(breathLargest).adjusted(-reach, -reach, reach, reach).toAlignedRect();
    // Inside, the frame's stroke and its rounded corners move; the rest of the fill does not.
    const double inset = std::max(currentStep().cornerRadius, 0.0) + 4;
    const QRectF inner = scaled(breathSmallest).adjusted(inset, inset, -inset, -inset);
    QRegion region(outer);
    if (inner.width() > 2 && inner.height() > 2) {
        const QRect still(QPoint(int(std::ceil(inner.left())), int(std::ceil(inner.top()))),
                          QPoint(int(std::floor(inner.right())) - 1,
                                 int(std::floor(inner.bottom())) - 1));
        region -= still;
    }
    return region & rect();
}

bool OnboardingTourView::focusNextPrevChild(bool next)
{
    // A sheet over the window: Tab goes round the card's buttons, never to the window beneath.
    QList<QWidget *> stops;
    for (QWidget *button : {static_cast<QWidget *>(m_close), static_cast<QWidget *>(m_skip),
                            static_cast<QWidget *>(m_back), static_cast<QWidget *>(m_next)}) {
        if (button->isVisibleTo(this) && button->isEnabled())
            stops << button;
    }
    if (stops.isEmpty())
        return true;
    const qsizetype count = stops.size();
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OnboardingTourView::begin()
{
    m_navigation.setColumnVisibility(ColumnVisibility::all);
    m_navigation.setSelection(currentStep().section);
    setFocus(Qt::OtherFocusReason);
    fade(0.0, 1.0, {});
}

bool OnboardingTourView::isFading() const
{
    return m_fade->state() == QAbstractAnimation::Running || graphicsEffect();
}

void OnboardingTourView::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    refreshBeneath(0);
    fade(1.0, 0.0, [this] { deleteLater(); });
}

void OnboardingTourView::fade(double from, double to, std::function<void()> done)
{
    // With the animations off the tour comes and goes at once.
    if (!m_breathing) {
        m_fade->stop();
        setGraphicsEffect(nullptr);
        if (m_beneath.isNull())
            refreshBeneath(0);
        if (done)
            done();
        return;
    }
    // The window beneath shows through the fading tour: it has to be painted live.
    refreshBeneath(0);
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(from);
    setGraphicsEffect(effect);
    m_fade->stop();
    m_fade->disconnect(this);
    m_fade->setDuration(420);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    m_fade->setStartValue(from);
    m_fade->setEndValue(to);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [effect](const QVariant &value) { effect->setOpacity(value.toDouble()); });
    connect(m_fade, &QVariantAnimation::finished, this, [this, done = std::move(done)] {
        // Drawing through the effect costs a buffer of the whole window: only while fading.
        setGraphicsEffect(nullptr);
        if (m_beneath.isNull())
            refreshBeneath(0);
        if (done)
            done();
    });
    m_fade->start();
}

void OnboardingTourView::advance()
{
    if (m_dismissing)
        return;
    if (m_tour.advance() == OnboardingTour::Advance::completed) {
        m_navigation.completeOnboarding();
        return;
    }
    stepChanged();
}

void OnboardingTourView::back()
{
    if (!m_dismissing && m_tour.back())
        stepChanged();
}

void OnboardingTourView::stepChanged()
{
    refreshBeneath(stepSettleMs);
    showStep();
    // The frame and the step's dot glide to their new places while the animations are on.
    m_progress->setStep(m_tour.stepIndex(), m_breathing);
    m_glide->stop();
    if (m_breathing) {
        m_glide->setStartValue(m_shownSpotlight);
        m_glide->setEndValue(spotlight());
        m_glide->start();
    } else {
        m_shownSpotlight = spotlight();
        update();
    }
    m_navigation.setSelection(currentStep().section);
    // Each step is met as the first one is: the focus comes to the tour, which a screen reader
    // reads as the step's title, its place and its text. Left on Next, it would hear nothing of
    // the new step. Space and Return still go on from here; where the focus was on the tour
    // already, a screen reader hears the new title (see showStep).
    setFocus(Qt::OtherFocusReason);
}

void OnboardingTourView::showStep()
{
    const OnboardingStep &step = currentStep();
    m_title->setText(step.title);
    m_message->setText(step.message);
    m_symbol->setSymbol(step.symbol);
    m_back->setEnabled(m_tour.canGoBack());
    m_next->setText(m_tour.primaryTitle());
    placeCard();
    // The title last: a screen reader that has the tour as its focus speaks each change as it
    // comes, the later cutting the earlier short.
    Accessibility::textChanged(this, QAccessible::DescriptionChanged);
    Accessibility::textChanged(this);
}

void OnboardingTourView::placeCard()
{
    const QRectF card = currentLayout().card;
    m_card->setGeometry(int(card.left()), int(card.top()), int(card.width()), int(card.height()));
}

void OnboardingTourView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_beneath.isNull() || !m_pulseTimer->isActive()) {
        paintLayer(painter, m_pulse);
        return;
    }
    // Over the still image every breath looks like one of a few drawn before: the band is copied
    // from that drawing, piece by piece, each piece under a clip of its own rectangle. Filling
    // the band anew on every breath (and so across one clip of many rectangles) hands each fill
    // to Qt's thread pool, which costs a core in waking its threads alone.
    const int level = int(std::lround(m_pulse * (breathLevels - 1)));
    const BreathFrame &frame = breathFrame(level);
    const QRegion exposed = event->region();
    for (const auto &[place, image] : frame) {
        const double ratio = image.devicePixelRatio();
        for (const QRect &part : exposed &place) {
            painter.setClipRect(part);
            painter.drawPixmap(part, image,
                               QRectF(QPointF(part.topLeft() - place.topLeft()) * ratio,
                                      QSizeF(part.size()) * ratio));
        }
    }
    const QRegion rest = exposed - breathRegion();
    if (!rest.isEmpty()) {
        painter.setClipRegion(rest);
        paintLayer(painter, double(level) / (breathLevels - 1));
    }
}

const OnboardingTourView::BreathFrame &OnboardingTourView::breathFrame(int level)
{
    if (m_breathFrames.size() != std::size_t(breathLevels))
        m_breathFrames.assign(breathLevels, {});
    BreathFrame &frame = m_breathFrames[std::size_t(level)];
    if (!frame.empty())
        return frame;
    const double ratio = devicePixelRatioF();
    for (const QRect &place : breathRegion()) {
        QPixmap image(QSize(int(std::ceil(place.width() * ratio)),
                            int(std::ceil(place.height() * ratio))));
        image.setDevicePixelRatio(ratio);
        QPainter painter(&image);
        painter.translate(-place.topLeft());
        painter.setClipRect(place);
        paintLayer(painter, double(level) / (breathLevels - 1));
        painter.end();
        frame.emplace_back(place, image);
    }
    return frame;
}

void OnboardingTourView::paintLayer(QPainter &painter, double pulse) const
{
    painter.save();
    if (!m_beneath.isNull())
        painter.drawPixmap(QPointF(0, 0), m_beneath);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 61));
    paintCardShadow(painter);
    // A glass that cannot blur what lies behind it would let the screen's text show through the
    // step's text: the card rests on an opaque backing of the window's colour instead.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::Color::windowBase));
    painter.drawPath(GlassStyle::roundedRect(QRectF(m_card->geometry()), 18));

    const OnboardingStep &step = currentStep();
    const QRectF frame = m_shownSpotlight;
    if (frame.width() <= 0 || frame.height() <= 0) {
        painter.restore();
        return;
    }
    const double scale = lerp(breathSmallest, breathLargest, pulse);
    painter.translate(frame.center());
    painter.scale(scale, scale);
    painter.translate(-frame.center());
    const QPainterPath shape = GlassStyle::roundedRect(frame, step.cornerRadius);
    const QColor accent = Theme::color(Theme::Color::accent);

    // The glow: rings of falling strength around the frame, wider and stronger at the top of
    // each breath. Each ring is the band between the frame and its outline grown by the ring's
    // reach, filled as one path: a clip to the outside of the frame would be rasterised over the
    // whole window on every breath.
    const double glowRadius = lerp(10, glowWidest, pulse);
    const double glowOpacity = lerp(0.12, 0.34, pulse);
    painter.setPen(Qt::NoPen);
    constexpr int rings = 7;
    for (int ring = rings; ring >= 1; --ring) {
        const double reach = glowRadius * ring / rings;
        QColor glow = accent;
        glow.setAlphaF(float(glowOpacity * 0.35 * (1.0 - double(ring - 1) / rings)));
        QPainterPath band = GlassStyle::roundedRect(frame.adjusted(-reach, -reach, reach, reach),
                                                    step.cornerRadius + reach);
        band.addPath(shape);
        band.setFillRule(Qt::OddEvenFill);
        painter.setBrush(glow);
        painter.drawPath(band);
    }

    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::Color::accent, 0.1));
    painter.drawPath(shape);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Theme::color(Theme::Color::accent, 0.82), 2));
    painter.drawPath(GlassStyle::roundedRect(frame.adjusted(1, 1, -1, -1),
                                             std::max(step.cornerRadius - 1, 0.0)));
    painter.restore();
}

void OnboardingTourView::paintCardShadow(QPainter &painter) const
{
    // Painted here rather than as an effect of the card: an effect inside the tour's own fade
    // effect would draw the card twice over.
    painter.save();
    painter.setPen(Qt::NoPen);
    const QRectF card = QRectF(m_card->geometry()).translated(0, 12);
    constexpr int layers = 8;
    constexpr double reach = 22;
    for (int layer = layers; layer >= 1; --layer) {
        const double spread = reach * layer / layers;
        painter.setBrush(QColor(0, 0, 0, int(0.18 * 255 / layers)));
        painter.drawPath(GlassStyle::roundedRect(card.adjusted(-spread, -spread, spread, spread),
                                                 18 + spread));
    }
    painter.restore();
}

void OnboardingTourView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCard();
    refreshBeneath(resizeSettleMs);
}

void OnboardingTourView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Watched while shown: see eventFilter().
    QCoreApplication::instance()->installEventFilter(this);
    followBreathing();
}

void OnboardingTourView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    QCoreApplication::instance()->removeEventFilter(this);
    followBreathing();
}

bool OnboardingTourView::eventFilter(QObject *watched, QEvent *event)
{
    // A widget beneath that comes, goes, moves or changes size changes what the window shows:
    // work that answers late (a scan's results, sections laid out after the first frame) would
    // otherwise stay hidden behind the still image until the next step. Its repaints alone
    // change nothing of the layout and are left to the step's image.
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        break;
    default:
        return false;
    }
    if (m_beneath.isNull() && !m_beneathTimer->isActive())
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *window = parentWidget();
    if (!window || widget == window || widget == this || isAncestorOf(widget)
        || widget->window() != window)
        return false;
    if (event->type() != QEvent::Hide && !widget->isVisible())
        return false;
    refreshBeneath(resizeSettleMs);
    return false;
}

void OnboardingTourView::mousePressEvent(QMouseEvent *event)
{
    // The dim layer takes every click that misses the card.
    event->accept();
}

void OnboardingTourView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

void OnboardingTourView::keyPressEvent(QKeyEvent *event)
{
    // The focus rests on the tour after each step (see stepChanged): Space goes on as it did on
    // Next.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) {
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            advance();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnboardingTourView::wheelEvent(QWheelEvent *event)
{
    event->accept();
}

} // namespace tessarine
