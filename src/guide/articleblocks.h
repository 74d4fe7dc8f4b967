#pragma once

#include "guide/state/articlecontent.h"

#include "controls/glasscard.h"
#include "controls/symboltile.h"

#include <QStringList>
#include <QWidget>

class QVBoxLayout;

namespace tessarine {

class InlineTextView;
class SymbolView;
class WrappedLabel;

// The pieces the guide's articles are laid out from. Section texts, tips and the explanations of
// settings are the guide's markup (inline Markdown with sub- and superscripts); titles, setting
// names and defaults are shown as written.

// A symbol in the primary colour on a small rounded square of the regular material.
SymbolTile *symbolTile(const QString &symbol, int side, int symbolSize, double radius,
                       QWidget *parent = nullptr);

// A vertical layout on the owner without margins, its items the given distance apart.
QVBoxLayout *column(QWidget *owner, int spacing);

// A heading inside an article, in the title-3 style, bold.
WrappedLabel *articleHeading(const QString &title, QWidget *parent = nullptr);
// A text of the guide's markup in the body style, wrapping and shown in full.
InlineTextView *articleText(const QString &markup, QWidget *parent = nullptr);

// A titled paragraph. Its body is either a text of the guide's markup or any widget.
// objectName of the title: "section.title".
class ArticleSection : public QWidget
{
    Q_OBJECT

public:
    ArticleSection(const QString &title, const QString &text, QWidget *parent = nullptr);
    ArticleSection(const QString &title, QWidget *content, QWidget *parent = nullptr);

    QString title() const { return m_title; }

private:
    QString m_title;
};

// The tips, one row each: a light bulb in the tint colour, then the tip's text.
class TipsList : public QWidget
{
    Q_OBJECT

public:
    explicit TipsList(const QStringList &tips, QWidget *parent = nullptr);
};

// "Tips & gotchas" over the tips.
class ArticleTips : public ArticleSection
{
    Q_OBJECT

public:
    explicit ArticleTips(const QStringList &tips, QWidget *parent = nullptr);
};

// Settings in three columns: the name and the default in fixed widths, then what the setting
// changes, wrapping. Every row is followed by a divider. objectNames: "settings.table",
// "settings.explanation".
class SettingsTable : public QWidget
{
    Q_OBJECT

public:
    using Row = SettingRow;

    // The foundation articles' name column is 200 wide, the algorithm article's 180; either
    // widens to hold the longest name, as the default column does for the longest default.
    explicit SettingsTable(const QList<Row> &rows, int settingWidth = 200,
                           QWidget *parent = nullptr);

    QList<Row> rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

// A whole foundation article on one glass card: the symbol tile, the title and the subtitle, then
// the content. objectNames: "article.title", "article.subtitle".
class FoundationArticle : public GlassCard
{
    Q_OBJECT

public:
    FoundationArticle(const QString &title, const QString &subtitle, const QString &symbol,
                      QWidget *content, QWidget *parent = nullptr);
};

} // namespace tessarine
