#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The data of charts as CSV text (RFC 4180, "\r\n" between records): the step first, then one
// column per line of data, a record per step that any of them has a point at, rising; a line
// without a point at a step leaves its cell empty. A line with several points at one step (a
// run resumed over steps it had) fills as many records of that step, in order, so that no point
// is lost. Numbers are written in the shortest form that reads back exactly.
namespace tessarine::ChartCsv {

struct Column
{
    QString header;
    qsizetype count = 0;
    // Point i's step (rising) and value.
    std::function<qint64(qsizetype)> step;
    std::function<double(qsizetype)> value;
    // The values are held in single precision: written as the shortest text of that precision
    // ("0.412", not the double nearest the float).
    bool singlePrecision = false;
};

QByteArray table(const QString &stepHeader, const QList<Column> &columns);

// A field as CSV holds it: quoted where it has a comma, a quote or a line break. A text that a
// spreadsheet would take for a formula (it begins with "=", "+", "-", "@", a tab or a carriage
// return) is written after an apostrophe, so that a run's name cannot run as one when the file
// is opened.
QString field(const QString &text);
// The text of a record of `fields`, each already a field, with its line break.
QByteArray record(const QStringList &fields);

// The shortest decimal that reads back as `value`; "" for a value that is not finite.
QString number(double value);
QString number(float value);

} // namespace tessarine::ChartCsv
