#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/valueset.h"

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

// The readers' steps: each sets the field only when the key is present and its value usable
// (text: a JSON string, taken as it is; value set: a string equal to one of the raw values).
void readText(const QJsonObject &object, const QString &key, QString &field);
void readInt(const QJsonObject &object, const QString &key, qint64 &field);
void readDouble(const QJsonObject &object, const QString &key, double &field);
void readBool(const QJsonObject &object, const QString &key, bool &field);

template<ValueSetEnum E>
void readValueSet(const QJsonObject &object, const QString &key, E &field)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return;
    if (const auto parsed = fromRawValue<E>(value.toString()))
        field = *parsed;
}

// The object pretty-printed with sorted keys. A NaN or infinite number would silently become
// null, so it is refused instead, with the key that holds it.
Expected<QByteArray, DataError> serialize(const QJsonObject &object);

// Parses an object or an array; anything else (empty input, a bare scalar, malformed text) is
// an invalidJson error.
Expected<QJsonDocument, DataError> parse(const QByteArray &bytes);

} // namespace tessarine::SpecJson
