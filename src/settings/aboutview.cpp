/*
 * Builds the About page once, in its constructor, as a scrolling column inside a glass card: a
 * header, then blocks for the mission, the citations, how to cite and the licences. Texts and
 * lists come from AboutScreenState; the two addresses a caller or the build supplies go into its
 * citations() and come back as part of the rows. Citations and licences share one row widget, in
 * which an empty address turns off the link, the accent colour and the address line together.
 * Nothing here refreshes later, so values such as the application version must be set before the
 * page is made.
 */
#include "settings/aboutview.h"

#include "controls/accessiblesource.h"
#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

#ifndef TESSARINE_VELOTUNE_URL
// A build that defines this must give a quoted string literal, because QStringLiteral is applied
// to it below.
#define TESSARINE_VELOTUNE_URL ""
#endif
#ifndef TESSARINE_AUTHORS_URL
#define TESSARINE_AUTHORS_URL ""
#endif

namespace tessarine {

namespace {

// A citation's title: a link that the desktop's browser opens where the citation has an address,
// read as a link (not as a label) and followed by a screen reader's press as by a click.
class CitationTitle final : public QLabel, public AccessibleSource
{
public:
    CitationTitle(const QString &title, const QString &url, QWidget *parent)
        : QLabel(parent)
        , m_title(title)
        , m_url(url)
    {
        setObjectName(u"citation.title"_s);
        setFont(Theme::font(Theme::TextStyle::headline));
        if (url.isEmpty()) {
            // Fixed as plain text, since a label left to detect the format could read a title
            // holding tags as markup.
            setTextFormat(Qt::PlainText);
            setText(title);
            return;
        }
        // Our own fixed texts: the title is a link that the desktop's browser opens.
        setTextFormat(Qt::RichText);
        // One arg() call with three values fills the markers in a single pass. Chained calls would
        // rescan the inserted address, and an escape such as "%2F" in it would be taken for marker
        // %2. Escaping keeps quotes and ampersands from ending the attribute or starting an
        // entity.
        setText(u"<a href=\"%1\" style=\"color: %2; text-decoration: none;\">%3</a>"_s
                        .arg(url.toHtmlEscaped(), Theme::color(Theme::Color::accent).name(),
                             title.toHtmlEscaped()));
        setOpenExternalLinks(true);
        // The keyboard flag lets the link take focus and be followed without a mouse.
        setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    }

    QAccessible::Role accessibleRole() const override
    {
        // The same test as in the constructor, so the announced role matches what is drawn.
        return m_url.isEmpty() ? QAccessible::StaticText : QAccessible::Link;
    }

    // The address is read from the line below it.
    QString accessibleText(QAccessible::Text text) const override
    {
        return text == QAccessible::Name ? m_title : QString();
    }

    bool pressAccessibly() override
    {
        // False reports that the press did nothing, as a plain title has nothing to open.
        if (m_url.isEmpty())
            return false;
        // As the label opens its link for a click.
        QDesktopServices::openUrl(QUrl(m_url));
        return true;
    }

private:
    // Kept apart from text(), which holds the anchor markup when the title is a link; the
    // accessible name needs the bare words.
    QString m_title;
    QString m_url;
};

WrappedLabel *paragraph(const QString &text, QWidget *parent)
{
    auto *label = new WrappedLabel(text, parent);
    Theme::style(label, Theme::TextStyle::body, Theme::Color::secondary);
    return label;
}

} // namespace

CitationRow::CitationRow(const QString &title, const QString &detail, const QString &url,
                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"citation"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // The accent marks what opens; a row without an address is plain.
    auto *symbol = new SymbolView(AboutScreenState::citationSymbol(url), 18,
                                  Theme::color(url.isEmpty() ? Theme::Color::secondary
                                                             : Theme::Color::accent),
                                  this);
    symbol->setObjectName(u"citation.symbol"_s);
    // Wider than the 18 given to the symbol and the same in every row, so titles line up: the text
    // column starts 12 + 24 + 12 = 48 pixels from the row's left edge.
    symbol->setFixedWidth(24);
    row->addWidget(symbol, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *titleLabel = new CitationTitle(title, url, this);
    column->addWidget(titleLabel);
    auto *detailLabel = new WrappedLabel(detail, this);
    detailLabel->setObjectName(u"citation.detail"_s);
    Theme::style(detailLabel, Theme::TextStyle::callout, Theme::Color::secondary);
    column->addWidget(detailLabel);
    auto *urlLabel = new QLabel(url, this);
    urlLabel->setObjectName(u"citation.url"_s);
    urlLabel->setTextFormat(Qt::PlainText);
    // The address can be selected for copying but is not itself a link; opening is left to the
    // title.
    urlLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long address goes on at its slashes on a narrow page rather than pushing the page wider
    // than the window.
    urlLabel->setWordWrap(true);
    urlLabel->setFont(Theme::monospacedFont(Theme::TextStyle::caption));
    QPalette palette = urlLabel->palette();
    palette.setColor(QPalette::WindowText, Theme::color(Theme::Color::tertiary));
    urlLabel->setPalette(palette);
    // A hidden label takes no room in the layout, so a row without an address ends at its detail
    // text with no gap.
    urlLabel->setVisible(!url.isEmpty());
    column->addWidget(urlLabel);
    row->addLayout(column, 1);
}

void CitationRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Children paint after their parent, so this lies behind the row's text. An alpha of 18 out of
    // 255 is about 7% white, a faint lift over the card.
    GlassStyle::fill(painter, QRectF(rect()), 12, QColor(255, 255, 255, 18));
}

AboutView::AboutView(QWidget *parent)
    : AboutView(QStringLiteral(TESSARINE_VELOTUNE_URL), QStringLiteral(TESSARINE_AUTHORS_URL),
                parent)
{}

AboutView::AboutView(const QString &velotuneUrl, const QString &authorsUrl, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"screen.about"_s);
    setWindowTitle(tr("About"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    auto *card = new GlassCard(18, false, this);
    outer->addWidget(card);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(2, 2, 2, 2);
    auto *scroll = new QScrollArea(card);
    scroll->setObjectName(u"about.scroll"_s);
    GlassStyle::clearScrollArea(scroll, tr("About"));
    cardLayout->addWidget(scroll);

    // Made without a parent and filled first; it is handed over with the scroll area in the last
    // step.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    column->addWidget(new HeaderView(tr("About"),
                                     tr("Credits, citations, and the reason this app exists."),
                                     u"info.circle"_s, content));

    auto *mission = new FormBlock(content);
    mission->setObjectName(u"about.mission"_s);
    mission->contentLayout()->setSpacing(16);
    // Which build this is: what a report of a fault needs first.
    if (const auto version = AboutScreenState::versionLine(QCoreApplication::applicationVersion())) {
        auto *line = Theme::plainLabel(*version, Theme::TextStyle::headline, Theme::Color::primary,
                                       mission);
        line->setObjectName(u"about.version"_s);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        mission->addWidget(line);
    }
    auto *licence = new WrappedLabel(AboutScreenState::licenceLine(), mission);
    Theme::style(licence, Theme::TextStyle::body, Theme::Color::primary);
    licence->setObjectName(u"about.licence"_s);
    mission->addWidget(licence);
    // Each paragraph becomes a label of its own, so the block's spacing of 16 separates them.
    for (const QString &text : AboutScreenState::missionParagraphs())
        mission->addWidget(paragraph(text, mission));
    column->addWidget(mission);

    auto *citations = new FormBlock(content);
    citations->setObjectName(u"about.citations"_s);
    citations->contentLayout()->setSpacing(12);
    citations->addWidget(new SectionTitle(tr("Citations"), citations));
    for (const AboutScreenState::Citation &citation :
         AboutScreenState::citations(velotuneUrl, authorsUrl))
        citations->addWidget(
                new CitationRow(citation.title, citation.detail, citation.url, citations));
    column->addWidget(citations);

    auto *cite = new FormBlock(content);
    cite->setObjectName(u"about.cite"_s);
    cite->contentLayout()->setSpacing(12);
    cite->addWidget(new SectionTitle(tr("How To Cite This Work"), cite));
    // Selectable plain text, so the citation can be copied exactly as it is shown.
    auto *citeText = new QLabel(AboutScreenState::howToCite(), cite);
    citeText->setObjectName(u"about.citeText"_s);
    citeText->setTextFormat(Qt::PlainText);
    citeText->setWordWrap(true);
    citeText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Theme::style(citeText, Theme::TextStyle::body, Theme::Color::secondary);
    cite->addWidget(citeText);
    column->addWidget(cite);

    auto *licences = new FormBlock(content);
    licences->setObjectName(u"about.licences"_s);
    licences->contentLayout()->setSpacing(12);
    licences->addWidget(new SectionTitle(tr("Licenses"), licences));
    // Licences use the citation type and row, so one with an address opens the same way. Their
    // rows also carry the object name "citation"; a lookup by that name has to start from the
    // enclosing block to tell the two lists apart.
    for (const AboutScreenState::Citation &row : AboutScreenState::licences())
        licences->addWidget(new CitationRow(row.title, row.detail, row.url, licences));
    column->addWidget(licences);
    // Takes up spare height in a tall window, keeping the blocks at their natural height at the
    // top.
    column->addStretch(1);
    GlassStyle::setClearContent(scroll, content);
}

} // namespace tessarine
