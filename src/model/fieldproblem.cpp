/*
 * Looks up and adds entries in a list of field problems that the caller owns.
 */
#include "model/fieldproblem.h"

#include "model/numbertext.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::FieldProblems {

namespace {

struct FieldProblemsText
{
    // Gives the free functions below a tr() with the translation context "FieldProblems".
    Q_DECLARE_TR_FUNCTIONS(FieldProblems)
};

} // namespace

QString of(const QList<FieldProblem> &problems, const QString &field)
{
    // The first entry wins where a field has several.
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
        // A value of 0 is reported, 1 is not.
        problems.append({field, FieldProblemsText::tr("%1 must be 1 or more; it is %2.")
                                        .arg(title, NumberText::integer(value))});
    }
}

} // namespace tessarine::FieldProblems
