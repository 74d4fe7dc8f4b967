#pragma once

#include "model/dataerror.h"
#include "model/expected.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The JSON rules shared by the job files: one set of lenient coercions for the readers of
// run_spec.json and synthetic_spec.json, and the strict writer and the parser of both.
namespace tessarine::SpecJson {

// A number truncated toward zero (none when not finite or outside the 64-bit range); true 1,
// false 0; a string of an optional sign and ASCII digits only. Anything else, an absent key
// included, gives none.
std::optional<qint64> intValue(const QJsonValue &value);

// A number; true 1, false 0; a string that is wholly a decimal number with an optional fraction
// and exponent ("1e-5", "-.5", "+2."), no blanks, no "nan" or "inf" and nothing that overflows.
std::optional<double> doubleValue(const QJsonValue &value);

// A boolean; a number is true when not zero. Strings, "true" included, give none.
std::optional<bool> boolValue(const QJsonValue &value);

// The object pretty-printed with sorted keys. A NaN or infinite number would silently become
// null, so it is refused instead, with the key that holds it.
Expected<QByteArray, DataError> serialize(const QJsonObject &object);

// Parses an object or an array; anything else (empty input, a bare scalar, malformed text) is
// an invalidJson error.
Expected<QJsonDocument, DataError> parse(const QByteArray &bytes);

} // namespace tessarine::SpecJson
