/*
 * Makes the text of a DataError: the JSON kinds put the detail into a fixed sentence, the others
 * return it unchanged.
 */
#include "model/dataerror.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Gives message() a tr() with the context "DataError" without a QObject.
struct DataErrorText
{
    Q_DECLARE_TR_FUNCTIONS(DataError)
};

} // namespace

QString DataError::message() const
{
    switch (kind) {
    case Kind::invalidJson:
        return DataErrorText::tr("The data is not valid JSON (%1).").arg(detail);
    case Kind::notAnObject:
        return DataErrorText::tr("%1 is not a JSON object").arg(detail);
    case Kind::nonFiniteNumber:
        return DataErrorText::tr("The value of %1 is not a finite number and cannot be written as "
                                 "JSON.")
                .arg(detail);
    // The detail of these kinds is already a full description.
    case Kind::writeFailed:
    case Kind::readFailed:
    case Kind::unusableValue:
        break;
    }
    return detail;
}

} // namespace tessarine
