/*
 * Builds the pieces that guide articles are stacked from: headings, marked-up texts, titled
 * sections, tips, the settings table and the card that frames a foundation article. The free
 * functions fix fonts and spacing, and the widget classes assemble themselves from them inside
 * their constructors. Content can be created without a parent and is then adopted by the section
 * or card it is handed to. Fonts and colours are taken from Theme while building.
 */
#include "guide/articleblocks.h"

#include "controls/glassstyle.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "guide/inlinetextview.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Draws the line as the widget's own background: a strip one pixel high, filled with the palette's
// Window colour. Without the auto-fill flag the separator colour would not be painted.
QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, Theme::color(Theme::Color::separator));
    line->setPalette(palette);
    return line;
}

// A setting's name or default is one word to the reader ("gradient_accumulation_steps",
// "Qwen/Qwen3-0.6B"): its column grows to hold the longest such word instead of breaking it. Cells
// naming several settings still wrap between them.
int columnWidth(const QList<SettingRow> &rows, QString SettingRow::*cellText, const QFont &font,
                int width)
{
    // The width passed in is a floor that words can only raise. With a floor of 110, a longest
    // word measuring 150 gives 152, while one measuring 90 leaves 110. The 2 extra pixels keep a
    // word from filling its column exactly.
    const QFontMetrics metrics(font);
    for (const SettingRow &row : rows) {
        // Empty parts are skipped, so an empty cell or a double space adds nothing to the width.
        for (const QString &word : (row.*cellText).split(u' ', Qt::SkipEmptyParts))
            width = std::max(width, metrics.horizontalAdvance(word) + 2);
    }
    return width;
}

// A width of 0 means no fixed width, which leaves the label free to stretch in its row.
WrappedLabel *cell(const QString &text, const QFont &font, int width, QWidget *parent)
{
    auto *label = new WrappedLabel(text, parent);
    label->setFont(font);
    if (width > 0)
        label->setFixedWidth(width);
    return label;
}

} // namespace

// The layout is installed on the owner, which then owns it, so the owner must not have a layout
// yet. Margins are zeroed because a new top-level layout otherwise takes them from the style.
QVBoxLayout *column(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

SymbolTile *symbolTile(const QString &symbol, int side, int symbolSize, double radius,
                       QWidget *parent)
{
    auto *view = new SymbolView(symbol, symbolSize, Theme::color(Theme::Color::primary));
    return new SymbolTile(view, {.side = side, .radius = radius}, parent);
}

WrappedLabel *articleHeading(const QString &title, QWidget *parent)
{
    auto *label = new WrappedLabel(title, parent);
    QFont font = Theme::font(Theme::TextStyle::title3);
    font.setWeight(QFont::Bold);
    label->setFont(font);
    return label;
}

InlineTextView *articleText(const QString &markup, QWidget *parent)
{
    auto *text = new InlineTextView(markup, parent);
    text->setTextFont(Theme::font(Theme::TextStyle::body));
    return text;
}

// Creates the text without a parent, since the section does not exist yet while the arguments are
// evaluated. The constructor it delegates to adopts the text.
ArticleSection::ArticleSection(const QString &title, const QString &text, QWidget *parent)
    : ArticleSection(title, articleText(text), parent)
{}

ArticleSection::ArticleSection(const QString &title, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    auto *layout = column(this, 8);
    auto *heading = articleHeading(title, this);
    heading->setObjectName(u"section.title"_s);
    layout->addWidget(heading);
    // From here the section owns the content and deletes it with itself. The pointer must not be
    // null.
    content->setParent(this);
    layout->addWidget(content);
}

TipsList::TipsList(const QStringList &tips, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = column(this, 8);
    const int symbolSize = Theme::pixelSize(Theme::TextStyle::body) + 2;
    for (const QString &tip : tips) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto *bulb = new SymbolView(u"lightbulb"_s, symbolSize, Theme::color(Theme::Color::accent),
                                    this);
        // The bulb sits in a box of its own so that the stretch below holds it at the top of a tip
        // that wraps over several lines. The margin of 2 lowers it slightly against the first
        // line.
        auto *bulbBox = new QVBoxLayout;
        bulbBox->setContentsMargins(0, 2, 0, 0);
        bulbBox->addWidget(bulb);
        bulbBox->addStretch(1);
        row->addLayout(bulbBox);
        row->addWidget(articleText(tip, this), 1);
        layout->addLayout(row);
    }
}

// The list is built before the base class is constructed, so it cannot take this widget as its
// parent. ArticleSection adopts it.
ArticleTips::ArticleTips(const QStringList &tips, QWidget *parent)
    : ArticleSection(ArticleText::tips(), new TipsList(tips), parent)
{}

// Each row is a separate horizontal layout, not a line of a grid. The columns line up because the
// header and all rows share the two widths computed here and the same spacing, so a change to
// either must reach both.
SettingsTable::SettingsTable(const QList<Row> &rows, int settingWidth, QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
{
    setObjectName(u"settings.table"_s);
    constexpr int DefaultWidth = 110;
    constexpr int Spacing = 8;
    auto *layout = column(this, 0);
    layout->setContentsMargins(0, 4, 0, 0);

    QFont headerFont = Theme::font(Theme::TextStyle::caption);
    headerFont.setWeight(QFont::Bold);
    // The same font measures the words and draws the cells. With a different one, the computed
    // widths would no longer fit the longest word.
    const QFont mono = Theme::monospacedFont(Theme::TextStyle::body);
    const int nameWidth = columnWidth(rows, &SettingRow::setting, mono, settingWidth);
    const int defaultWidth = columnWidth(rows, &SettingRow::defaultValue, mono, DefaultWidth);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 6);
    header->setSpacing(Spacing);
    // The width of 0 marks the explanation column: cell() leaves it unfixed and the stretch factor
    // of 1 below gives it the remaining space.
    for (const auto &[text, width] : {std::pair{ArticleText::settingColumn(), nameWidth},
                                      std::pair{ArticleText::defaultColumn(), defaultWidth},
                                      std::pair{ArticleText::explanationColumn(), 0}}) {
        auto *label = cell(text, headerFont, width, this);
        Theme::style(label, Theme::TextStyle::caption, Theme::Color::secondary);
        // Set again after Theme::style(), which is given the plain caption style, so that the bold
        // header font has the last word.
        label->setFont(headerFont);
        header->addWidget(label, width > 0 ? 0 : 1, Qt::AlignVCenter);
    }
    layout->addLayout(header);
    layout->addWidget(divider(this));

    for (const Row &row : rows) {
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 6, 0, 6);
        line->setSpacing(Spacing);
        line->addWidget(cell(row.setting, mono, nameWidth, this), 0, Qt::AlignTop);
        line->addWidget(cell(row.defaultValue, mono, defaultWidth, this), 0, Qt::AlignTop);
        auto *explanation = articleText(row.explanation, this);
        explanation->setObjectName(u"settings.explanation"_s);
        line->addWidget(explanation, 1, Qt::AlignTop);
        layout->addLayout(line);
        layout->addWidget(divider(this));
    }
}

// The content must be a valid widget that no other owner needs, because the card adopts it. It may
// come without a parent.
FoundationArticle::FoundationArticle(const QString &title, const QString &subtitle,
                                     const QString &symbol, QWidget *content, QWidget *parent)
    : GlassCard(14, false, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);

    auto *titleLabel = new WrappedLabel(title, this);
    titleLabel->setObjectName(u"article.title"_s);
    QFont titleFont = Theme::font(Theme::TextStyle::largeTitle);
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    auto *subtitleLabel = new WrappedLabel(subtitle, this);
    subtitleLabel->setObjectName(u"article.subtitle"_s);
    Theme::style(subtitleLabel, Theme::TextStyle::title3, Theme::Color::secondary);

    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(4);
    titles->addWidget(titleLabel);
    titles->addWidget(subtitleLabel);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    // Top alignment keeps the tile beside the first line of the title when the title or subtitle
    // wraps.
    header->addWidget(symbolTile(symbol, 42, 22, 8, this), 0, Qt::AlignTop);
    header->addLayout(titles, 1);
    layout->addLayout(header);

    content->setParent(this);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace tessarine
