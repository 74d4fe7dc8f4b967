/*
 * Builds the guide's two formula widgets as thin shells around an InlineTextView, which does the
 * parsing, wrapping, selecting and drawing of the formula. Both constructors pass the source to
 * the view and then set its font, which makes the view rebuild its document. MathBlock adds
 * margins, an optional caption and a panel painted beneath its child widgets; MathInline adds only
 * the italics.
 */
#include "guide/mathblock.h"

#include "controls/glassstyle.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "guide/inlinetextview.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {
constexpr double BlockRadius = 8;
// Both the painted bar's width and the layout's left margin, so a wider bar pushes the text along
// with it.
constexpr int BarWidth = 3;
} // namespace

QFont formulaFont()
{
    QFont font = Theme::font(Theme::TextStyle::body);
    font.setFamilies({u"DejaVu Serif"_s, u"DejaVu Sans"_s, u"DejaVu Math TeX Gyre"_s});
    font.setStyleHint(QFont::Serif);
    return font;
}

MathBlock::MathBlock(const QString &source, const std::optional<QString> &caption, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
    , m_caption(caption)
    , m_formula(new InlineTextView(source, this))
{
    m_formula->setObjectName(u"math.formula"_s);
    m_formula->setTextFont(formulaFont());
    m_formula->setSelectable(true);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *formulaInset = new QVBoxLayout;
    formulaInset->setContentsMargins(14, 10, 14, 10);
    formulaInset->addWidget(m_formula);
    column->addLayout(formulaInset);
    // Only nullopt leaves the caption out: an empty string still gets a label and its bottom
    // inset.
    if (caption) {
        auto *label = new WrappedLabel(*caption, this);
        label->setObjectName(u"math.caption"_s);
        Theme::style(label, Theme::TextStyle::caption2, Theme::Color::secondary);
        auto *captionInset = new QVBoxLayout;
        captionInset->setContentsMargins(14, 0, 14, 8);
        captionInset->addWidget(label);
        column->addLayout(captionInset);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(BarWidth, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(column, 1);
}

QString MathBlock::shownText() const
{
    return m_formula->shownText();
}

void MathBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outline's 0.5 pen is centred on the path, 0.25 to each side, so this inset keeps its
    // outer half inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    const QPainterPath shape = GlassStyle::roundedRect(box, BlockRadius);
    const QColor tint = Theme::color(Theme::Color::accent);

    painter.fillPath(shape, Theme::color(Theme::Color::accent, 0.07));
    painter.save();
    // The clip rounds the bar's left corners. It has to be gone before the outline is drawn, or
    // the outline would lose its outer half.
    painter.setClipPath(shape);
    QLinearGradient bar(box.topLeft(), box.bottomLeft());
    bar.setColorAt(0, Theme::color(Theme::Color::accent, 0.85));
    bar.setColorAt(1, Theme::color(Theme::Color::accent, 0.2));
    painter.fillRect(QRectF(box.left(), box.top(), BarWidth, box.height()), bar);
    painter.restore();
    QColor stroke = tint;
    stroke.setAlphaF(0.2);
    painter.setPen(QPen(stroke, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

MathInline::MathInline(const QString &source, QWidget *parent)
    : QWidget(parent)
    , m_source(source)
    , m_formula(new InlineTextView(source, this))
{
    m_formula->setTextFont(formulaFont());
    // Makes every run italic, so emphasis in the source no longer stands out here.
    m_formula->setItalic(true);
    m_formula->setSelectable(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_formula);
}

QString MathInline::shownText() const
{
    return m_formula->shownText();
}

} // namespace tessarine
