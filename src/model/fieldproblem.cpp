#include "model/fieldproblem.h"

#include "model/numbertext.h"

using namespace Qt::StringLiterals;

namespace tessarine::FieldProblems {

QString of(const QList<FieldProblem> &problems, const QString &field)
{
    for (const FieldProblem &problem : problems) {
        if (problem.field == field)
            return problem.message;
    }
    return {};
}

void needAtLeastOne(QList<FieldProblem> &problems, qint64 value, const QString &field,
                    const QString &title)
{
    if (value < 1) {
        problems.append({field, title + u" must be 1 or more; it is "_s + NumberText::integer(value)
                                        + u'.'});
    }
}

} // namespace tessarine::FieldProblems
