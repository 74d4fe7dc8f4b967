#pragma once

#include <QList>
#include <QString>

namespace tessarine {

// A setting a job cannot start with: the field it is in (the config member's name, "iters") and
// a line that names the field and what it takes. The form marks the field with the line; the
// store refuses the start with it.
struct FieldProblem
{
    QString field;
    QString message;
    bool operator==(const FieldProblem &) const = default;
};

namespace FieldProblems {

// The message of `field` among `problems`, or an empty text.
QString of(const QList<FieldProblem> &problems, const QString &field);
// Appends "<title> must be 1 or more; it is <value>." to `problems` when `value` is below 1.
void needAtLeastOne(QList<FieldProblem> &problems, qint64 value, const QString &field,
                    const QString &title);

} // namespace FieldProblems

} // namespace tessarine
