#include "model/dataerror.h"

#include "model/coreguard.h"

using namespace Qt::StringLiterals;

namespace tessarine {

QString DataError::message() const
{
    switch (kind) {
    case Kind::invalidJson:
        return u"The data is not valid JSON ("_s + detail + u")."_s;
    case Kind::notAnObject:
        return detail + u" is not a JSON object"_s;
    case Kind::nonFiniteNumber:
        return u"The value of "_s + detail
               + u" is not a finite number and cannot be written as JSON."_s;
    case Kind::writeFailed:
    case Kind::readFailed:
    case Kind::unusableValue:
        break;
    }
    return detail;
}

} // namespace tessarine
