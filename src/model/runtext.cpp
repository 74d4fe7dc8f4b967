#include "model/runtext.h"

#include "model/numbertext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tessarine::RunText {

namespace {

struct RunTextText
{
    Q_DECLARE_TR_FUNCTIONS(RunText)
};

} // namespace

// Some locales (the C one among them) keep seconds in their short time, which is left out.
QString shortTimeFormat(const QLocale &locale)
{
    QString time = locale.timeFormat(QLocale::ShortFormat);
    time.remove(QRegularExpression(u"[:.]?s+"_s));
    return time.trimmed();
}

QString cardDate(const QDateTime &createdAt, const QLocale &locale)
{
    // The locale's own short time, after its abbreviated month and day.
    const QString day = locale.toString(createdAt.date(),
                                        RunTextText::tr("MMM d", "the date on a run card"));
    return RunTextText::tr("%1, %2", "a run card's date and time")
            .arg(day, locale.toString(createdAt.time(), shortTimeFormat(locale)));
}

QString recordCount(qsizetype records)
{
    return RunTextText::tr("%Ln record(s)", nullptr, int(records));
}

QString reportText(const QString &rawLine, qsizetype maxLines)
{
    constexpr QStringView marker = u"@@tessarine_metric";
    // Most reports hold no marker line: they are cut without being split.
    if (!rawLine.contains(marker)) {
        qsizetype end = -1;
        for (qsizetype line = 0; line < maxLines; ++line) {
            end = rawLine.indexOf(u'\n', end + 1);
            if (end < 0)
                return rawLine;
        }
        return rawLine.left(end);
    }
    QStringList kept;
    for (const QStringView line : QStringView(rawLine).tokenize(u'\n')) {
        if (kept.size() == maxLines)
            break;
        if (!line.trimmed().startsWith(marker))
            kept.append(line.toString());
    }
    return kept.join(u'\n');
}

} // namespace tessarine::RunText
