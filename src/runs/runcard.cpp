#include "runs/runcard.h"

#include "controls/chartgeometry.h"
#include "controls/linepainter.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "model/runtext.h"
#include "runs/state/runcontent.h"
#include "runs/state/runlistmodel.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int kInset = 14;
constexpr int kIcon = 13;
constexpr int kHeaderRow = 18;
constexpr int kSparklineHeight = 56;

using Theme::Color;
using Theme::TextStyle;

QColor badgeColor(RunContent::BadgeColor color)
{
    switch (color) {
    case RunContent::BadgeColor::orange:
        return Theme::color(Color::orange);
    case RunContent::BadgeColor::purple:
        return QColor(0xbf, 0x5a, 0xf2);
    case RunContent::BadgeColor::blue:
        return Theme::color(Color::blue);
    }
    return Theme::color(Color::orange);
}

} // namespace

QColor RunCard::outcomeColor(RunContent::OutcomeTone tone)
{
    switch (tone) {
    case RunContent::OutcomeTone::running:
        return Theme::color(Color::green);
    case RunContent::OutcomeTone::finished:
        return Theme::color(Color::secondary);
    case RunContent::OutcomeTone::stopped:
    case RunContent::OutcomeTone::unknown:
        return QColor(0xff, 0xd6, 0x0a);
    case RunContent::OutcomeTone::failed:
        break;
    }
    return Theme::color(Color::red);
}

namespace {

QFont semibold(TextStyle style)
{
    QFont font = Theme::font(style);
    font.setWeight(QFont::DemiBold);
    return font;
}

void drawText(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
              const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    painter.setFont(font);
    painter.setPen(color);
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width());
    // A line is as tall as the font's rounded ascent and descent, and a glyph that reaches its
    // full descent (the underscore of "flood_run") lies partly below that: it is drawn whole.
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

// A capsule of `color` at a low opacity with its text in the colour itself.
void drawCapsule(QPainter &painter, const QRect &rect, const QString &text, const QFont &font,
                 const QColor &color)
{
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(rect), rect.height() / 2.0, rect.height() / 2.0);
    QColor fill = color;
    fill.setAlphaF(0.18);
    painter.fillPath(capsule, fill);
    drawText(painter, rect.adjusted(6, 0, -6, 0), text, font, color, Qt::AlignCenter);
}

void drawIcon(QPainter &painter, const QRect &rect, const QString &symbol, const QColor &color)
{
    const QPixmap pixmap = Symbols::pixmap(symbol, color, kIcon,
                                           painter.device()->devicePixelRatioF());
    painter.drawPixmap(rect.topLeft()
                               + QPoint((rect.width() - kIcon) / 2, (rect.height() - kIcon) / 2),
                       pixmap);
}

// The height of `text` set on one line, in the fonts its characters are drawn with: a Chinese
// caption comes from a CJK font taller than the interface's own, which the interface font's
// metrics do not know of. Rounded as QFontMetrics rounds, so that Latin text keeps its height.
int lineHeight(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int laidOut = line.isValid() ? qRound(line.ascent()) + qRound(line.descent()) : 0;
    return std::max(QFontMetrics(font).height(), laidOut);
}

QString finalLossCaption()
{
    return QCoreApplication::translate("RunCard", "Final loss");
}

QString validationCaption()
{
    return QCoreApplication::translate("RunCard", "Val", "the validation loss, short");
}

// One column of the footer: a caption over a figure.
void drawFigure(QPainter &painter, const QRect &rect, int captionHeight, const QString &caption,
                const QString &figure, const QColor &figureColor)
{
    const QFont captionFont = Theme::font(TextStyle::caption2);
    drawText(painter, QRect(rect.left(), rect.top(), rect.width(), captionHeight), caption,
             captionFont, Theme::color(Color::tertiary), Qt::AlignLeft | Qt::AlignTop);
    const QFont figureFont = Theme::monospacedFont(TextStyle::callout);
    drawText(painter,
             QRect(rect.left(), rect.top() + captionHeight + 1, rect.width(),
                   rect.height() - captionHeight - 1),
             figure, figureFont, figureColor, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace

void RunCard::paintCheck(QPainter &painter, const QRect &area, bool hovered) const
{
    const QRectF box = QRectF(area).adjusted(2.5, 2.5, -2.5, -2.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    if (selected) {
        painter.fillPath(shape, Theme::color(Color::accent));
        QPen tick(QColor(0x1a, 0x10, 0x0a), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(tick);
        painter.drawPolyline(
                QList<QPointF>{box.topLeft() + QPointF(3, box.height() / 2),
                               box.topLeft() + QPointF(box.width() * 0.42, box.height() - 3.5),
                               box.topLeft() + QPointF(box.width() - 3, 3.5)});
        return;
    }
    painter.fillPath(shape, QColor(255, 255, 255, hovered ? 40 : 14));
    painter.setPen(QPen(QColor(255, 255, 255, hovered ? 150 : 90), 1));
    painter.drawPath(shape);
}

RunCard RunCard::of(const QModelIndex &index)
{
    RunCard card;
    card.run = index.data(RunListModel::RunRole).value<PersistedRun>();
    card.use = RunUse(index.data(RunListModel::UseRole).toInt());
    if (const QVariant found = index.data(RunListModel::CandidateRole); found.isValid())
        card.resumeCandidate = found.value<TrainingResumeCandidate>();
    card.canResume = index.data(RunListModel::CanResumeRole).toBool();
    card.selected = index.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
    return card;
}

RunCard::Geometry RunCard::geometry(const QRect &rect) const
{
    const QRect inner = rect.adjusted(kInset, kInset, -kInset, -kInset);
    Geometry g;
    const QString badgeText = RunContent::badge(run).text;
    // The badge's insets and a few pixels to spare, so that its text is never cut.
    const int badgeWidth = QFontMetrics(semibold(TextStyle::caption2)).horizontalAdvance(badgeText)
                           + 16;
    g.check = QRect(inner.left(), inner.top(), kHeaderRow, kHeaderRow);
    g.badge = QRect(g.check.right() + 1 + 6, inner.top(), std::min(badgeWidth, inner.width() / 2),
                    kHeaderRow);
    // The header's icons from the right edge: the open sign, the trash, the resume button.
    const int button = kHeaderRow + 4;
    g.open = QRect(inner.right() - kHeaderRow + 1, inner.top(), kHeaderRow, kHeaderRow);
    g.trash = QRect(g.open.left() - 6 - button, inner.top() - 2, button, button);
    if (resumeCandidate)
        g.resume = QRect(g.trash.left() - 6 - button, inner.top() - 2, button, button);
    // How the run went, between the badge and the buttons, cut short where they leave no room.
    if (const auto outcome = RunContent::outcomeText(run, use)) {
        const int left = g.badge.right() + 1 + 6;
        const int right = (g.resume.isEmpty() ? g.trash.left() : g.resume.left()) - 6;
        const int wanted = QFontMetrics(semibold(TextStyle::caption2))
                                   .horizontalAdvance(outcome->brief)
                           + 16;
        if (right - left >= 24)
            g.outcome = QRect(left, inner.top(), std::min(wanted, right - left), kHeaderRow);
    }
    int y = inner.top() + kHeaderRow + 2;
    const int titleHeight = QFontMetrics(semibold(TextStyle::body)).height();
    g.title = QRect(inner.left(), y, inner.width(), titleHeight);
    y += titleHeight + 2;
    const int modelHeight = QFontMetrics(Theme::font(TextStyle::caption2)).height();
    g.model = QRect(inner.left(), y, inner.width(), modelHeight);
    y += modelHeight;
    if (run.spec)
        g.folder = QRect(inner.left(), y, inner.width(), modelHeight);
    y += modelHeight + 8;
    // The footer's captions over their figures, the date beside them; where the captions' line is
    // taller than the interface font's, the sparkline gives way.
    // One line of all three captions is as tall as the tallest of them.
    g.captionHeight = lineHeight(finalLossCaption() + validationCaption()
                                         + RunText::cardDate(run.createdAt, QLocale()),
                                 Theme::font(TextStyle::caption2));
    const int footerHeight = g.captionHeight + 1
                             + QFontMetrics(Theme::monospacedFont(TextStyle::callout)).height();
    const int footerTop = std::min(y + kSparklineHeight + 10, inner.bottom() + 1 - footerHeight);
    g.sparkline = QRect(inner.left(), y, inner.width(), footerTop - 10 - y);
    g.footer = QRect(inner.left(), footerTop, inner.width(), inner.bottom() + 1 - footerTop);
    return g;
}

RunCard::Part RunCard::partAt(const QRect &rect, const QPoint &point) const
{
    if (!rect.contains(point))
        return Part::none;
    const Geometry g = geometry(rect);
    if (g.check.adjusted(-4, -4, 4, 4).contains(point))
        return Part::check;
    if (!g.resume.isEmpty() && g.resume.contains(point))
        return Part::resume;
    if (g.trash.contains(point))
        return Part::trash;
    return Part::card;
}

QString RunCard::helpAt(const QRect &rect, const QPoint &point) const
{
    switch (partAt(rect, point)) {
    case Part::none:
        return {};
    case Part::card:
        // The whole story of how the run went, which the capsule may hold only in part.
        if (const QRect outcome = geometry(rect).outcome; outcome.contains(point))
            return RunContent::outcomeText(run, use)->sentence;
        return QCoreApplication::translate("RunCard", "Open run details");
    case Part::resume:
        return canResume ? RunContent::cardResumeHelp(*resumeCandidate)
                         : RunContent::resumeBusyHelp();
    case Part::trash:
        return RunContent::cardDeleteHelp(use);
    case Part::check:
        return selected ? QCoreApplication::translate("RunCard", "Leave out of the comparison")
                        : QCoreApplication::translate("RunCard", "Choose for a comparison");
    }
    return {};
}

void RunCard::paint(QPainter &painter, const QRect &rect, Part hovered) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const Geometry g = geometry(rect);

    // The plain fill and outline of the card; a little lighter under the pointer.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const bool hover = hovered != Part::none;
    painter.fillPath(outline, Theme::color(Color::quaternary, hover ? 0.26 : 0.18));
    painter.setPen(selected ? QPen(Theme::color(Color::accent), 1.5)
                            : QPen(QColor(255, 255, 255, hover ? 28 : 15), 1));
    painter.drawPath(outline);
    paintCheck(painter, g.check, hovered == Part::check);

    // Header: the kind badge, the buttons and the open sign.
    const RunContent::Badge badge = RunContent::badge(run);
    const QColor color = badgeColor(badge.color);
    drawCapsule(painter, g.badge, badge.text, semibold(TextStyle::caption2), color);
    if (!g.outcome.isEmpty()) {
        const auto outcome = RunContent::outcomeText(run, use);
        drawCapsule(painter, g.outcome, outcome->brief, semibold(TextStyle::caption2),
                    RunCard::outcomeColor(outcome->tone));
    }
    const auto button = [&](const QRect &area, Part part, const QString &symbol, bool enabled,
                            const QColor &tint) {
        if (hovered == part && enabled) {
            QPainterPath back;
            back.addRoundedRect(QRectF(area), 5, 5);
            painter.fillPath(back, QColor(255, 255, 255, 24));
        }
        drawIcon(painter, area, symbol, enabled ? tint : Theme::color(Color::quaternary));
    };
    if (resumeCandidate)
        button(g.resume, Part::resume, u"play.circle"_s, canResume, Theme::color(Color::primary));
    button(g.trash, Part::trash, u"trash"_s, canDelete(), Theme::color(Color::red));
    drawIcon(painter, g.open, u"arrow.up.right.square"_s, Theme::color(Color::secondary));

    drawText(painter, g.title, run.title, semibold(TextStyle::body), Theme::color(Color::primary));
    // The folder name tells apart runs of one title; its end (a time stamp, "-resume-from-600")
    // is what differs, so a long one loses its middle.
    const QFont caption = Theme::font(TextStyle::caption2);
    const auto drawFolder = [&](const QRect &area) {
        painter.setFont(caption);
        painter.setPen(Theme::color(Color::tertiary));
        painter.drawText(area,
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         QFontMetrics(caption).elidedText(RunContent::folderLine(run),
                                                          Qt::ElideMiddle, area.width()));
    };
    if (const auto model = RunContent::modelLine(run)) {
        drawText(painter, g.model, *model, caption, Theme::color(Color::secondary));
        drawFolder(g.folder);
    } else {
        drawFolder(g.model);
    }

    // The sparkline, or its placeholder when no sample has a loss.
    if (run.summary.lossCurve.isEmpty()) {
        QPainterPath placeholder;
        placeholder.addRoundedRect(QRectF(g.sparkline), 6, 6);
        painter.fillPath(placeholder, QColor(255, 255, 255, 10));
        drawText(painter, g.sparkline, RunContent::cardPlaceholder(run),
                 Theme::font(TextStyle::caption2), Theme::color(Color::tertiary), Qt::AlignCenter);
    } else {
        painter.save();
        painter.translate(g.sparkline.topLeft());
        const QSizeF area = g.sparkline.size();
        // One scale for both: the validation line stands where its losses are against the
        // training line's.
        const QList<double> &train = run.summary.lossCurve;
        const QList<double> &validation = run.summary.validationLossCurve;
        if (const auto range = ChartGeometry::sparklineRange({train, validation})) {
            LinePainter::draw(painter, ChartGeometry::sparkline(train, area, *range),
                              {Theme::color(Color::orange), 1.5, std::nullopt}, area);
            LinePainter::draw(painter, ChartGeometry::sparkline(validation, area, *range),
                              {Theme::color(Color::blue), 1.5, std::pair(3.0, 2.0)}, area);
        }
        painter.restore();
    }

    // Footer: the final losses at the left, the date at the right.
    const QString lossText = RunContent::formatLoss(run.finalLoss());
    const int figureWidth = QFontMetrics(Theme::monospacedFont(TextStyle::callout))
                                    .horizontalAdvance(lossText)
                            + 4;
    const int lossWidth = std::max(figureWidth, 56);
    drawFigure(painter, QRect(g.footer.left(), g.footer.top(), lossWidth, g.footer.height()),
               g.captionHeight, finalLossCaption(), lossText, Theme::color(Color::primary));
    int x = g.footer.left() + lossWidth + 10;
    if (const auto validation = run.finalValidationLoss()) {
        const QString text = RunContent::formatLoss(validation);
        const int width = std::max(56, QFontMetrics(Theme::monospacedFont(TextStyle::callout))
                                                       .horizontalAdvance(text)
                                               + 4);
        drawFigure(painter, QRect(x, g.footer.top(), width, g.footer.height()), g.captionHeight,
                   validationCaption(), text, Theme::color(Color::blue));
        x += width + 10;
    }
    const QFont dateFont = Theme::font(TextStyle::caption2);
    const QString date = RunText::cardDate(run.createdAt, QLocale());
    drawText(painter, QRect(x, g.footer.top(), g.footer.right() + 1 - x, g.captionHeight), date,
             dateFont, Theme::color(Color::tertiary), Qt::AlignRight | Qt::AlignTop);
    painter.restore();
}

} // namespace tessarine
