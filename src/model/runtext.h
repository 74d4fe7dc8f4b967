#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// Texts about runs that several screens show alike.
namespace tessarine::RunText {

// The locale's short time format without seconds ("h:mm AP" in US English).
QString shortTimeFormat(const QLocale &locale);
// The abbreviated month, the day, the hour and the minute in the locale's way, with its AM/PM
// marker where it keeps a 12-hour clock: "Mar 7, 2:05 PM" in US English.
QString cardDate(const QDateTime &createdAt, const QLocale &locale);
// The records of a generated dataset: "1 record", "120 records".
QString recordCount(qsizetype records);
// The text of a report as shown: its first `maxLines` lines, without the application's own
// marker lines ("@@tessarine_metric {…}"), which carry the figures and are no report to read.
QString reportText(const QString &rawLine, qsizetype maxLines);

} // namespace tessarine::RunText
