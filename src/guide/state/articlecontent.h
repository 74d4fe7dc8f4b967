#pragma once

#include "model/trainmode.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The guide's articles as data: fixed texts, translatable, kept apart from the widgets that lay them
// out. Prose, notes, tips and the explanations of settings are inline Markdown with the sub- and
// superscripts of MathTypesetter; titles, setting names and defaults are shown as written.
namespace tessarine {

// One row of a settings table. The default is display text ("—" for an empty setting), not a
// value read from a configuration; the explanation is read like prose.
struct SettingRow
{
    QString setting;
    QString defaultValue;
    QString explanation;

    bool operator==(const SettingRow &) const = default;
};

// The "Objective (math)" part of an algorithm article: a paragraph introducing the symbols, then
// the source of one formula block per entry.
struct AlgorithmMath
{
    QString prose;
    QStringList equations;
};

struct AlgorithmArticleContent
{
    QString overview;
    QString intuition; // one "• " line per bullet
    AlgorithmMath math;
    QString datasetFormat;
    QString whenToUse;
    QList<SettingRow> modeSpecific;
    QStringList tips;

    // The rows every article starts with, then the mode's own.
    QList<SettingRow> settings() const;
};

// The section titles of every algorithm article, in the order shown.
QStringList algorithmArticleSectionTitles();
// The 28 rows at the top of every algorithm article's settings table.
QList<SettingRow> commonSettingRows();
AlgorithmArticleContent algorithmArticleContent(TrainMode mode);

// One row under the "Objective (math)" heading of a foundation article.
struct ObjectiveRow
{
    enum class Kind {
        note,    // a paragraph of inline Markdown
        label,   // a bold method label with inline Markdown
        formula, // the source of a formula block
    };
    Kind kind = Kind::note;
    QString text;
};

// A foundation article (adaptation, optimizers, quantization): a titled card holding, in order,
// the "Overview" and "Intuition" sections, the objective, the settings table, the section on
// choosing, and the tips.
struct FoundationArticleContent
{
    QString title;
    QString subtitle;
    QString symbol;
    QString overview;
    QString intuition;
    QList<ObjectiveRow> objective;
    QList<SettingRow> settings;
    QString choiceTitle;
    QString choice;
    QStringList tips;
};

FoundationArticleContent adaptationArticleContent();
FoundationArticleContent optimizerArticleContent();
FoundationArticleContent quantizationArticleContent();

// The headings of the articles, in the interface's language. Their bodies go through
// translation too, under "GuideArticleBody", but a language may leave them English.
namespace ArticleText {
inline QString overview()
{
    return QCoreApplication::translate("GuideArticle", "Overview");
}
inline QString intuition()
{
    return QCoreApplication::translate("GuideArticle", "Intuition");
}
inline QString objective()
{
    return QCoreApplication::translate("GuideArticle", "Objective (math)");
}
inline QString settings()
{
    return QCoreApplication::translate("GuideArticle", "What the settings change");
}
inline QString datasetFormat()
{
    return QCoreApplication::translate("GuideArticle", "Dataset format");
}
inline QString whenToUse()
{
    return QCoreApplication::translate("GuideArticle", "When to use it");
}
inline QString tips()
{
    return QCoreApplication::translate("GuideArticle", "Tips & gotchas");
}
inline QString settingColumn()
{
    return QCoreApplication::translate("GuideArticle", "Setting", "a column of a table");
}
inline QString defaultColumn()
{
    return QCoreApplication::translate("GuideArticle", "Default", "a column of a table");
}
inline QString explanationColumn()
{
    return QCoreApplication::translate("GuideArticle", "What it actually changes",
                                       "a column of a table");
}
} // namespace ArticleText

} // namespace tessarine
