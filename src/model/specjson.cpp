/*
 * Turns loosely typed JSON values into C++ numbers and flags, and turns whole documents into bytes
 * and back. The coercions are lenient in the types they take but strict about text: a string is
 * checked character by character before std::from_chars sees it, and a value that does not fit
 * gives none instead of an error. The writer walks the whole object before encoding it, while the
 * parser reports failure as a DataError with a translated message. No state is kept between calls.
 */
#include "model/specjson.h"

#include "model/coreguard.h"
#include "model/numbertext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonParseError>

#include <charconv>
#include <cmath>
#include <string>

using namespace Qt::StringLiterals;

namespace tessarine::SpecJson {

namespace {

// Free functions have no tr() of their own, so this type supplies one under the translation
// context "SpecJson".
struct SpecJsonText
{
    Q_DECLARE_TR_FUNCTIONS(SpecJson)
};

} // namespace

namespace {

// 2^63 as a double: the first value beyond the 64-bit signed range.
constexpr double int64Limit = 9223372036854775808.0;

// Compares with '0' to '9' because QChar::isDigit also accepts the digits of other scripts, which
// std::from_chars cannot read.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// optional sign, then digits with an optional point (at least one digit on either side), then
// an optional exponent with its own optional sign and at least one digit.
bool isDecimalNumberText(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    // Counts digits on both sides of the point together, so "-.5" and "2." pass with one digit
    // each, while "." and "-" end with zero and are refused.
    qsizetype digits = 0;
    while (i < n && isAsciiDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isAsciiDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        qsizetype exponentDigits = 0;
        while (i < n && isAsciiDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    // Text left over after the number refuses the whole string: "1.5 " stops at index 3 of 4.
    return i == n;
}

// Walks depth first and returns the path of the first NaN or infinite number: for {"a": {"b": [1,
// NaN]}} the path grows from "a" to "a.b" to "a.b[1]". None means that every number in the tree is
// finite.
std::optional<QString> firstNonFinite(const QJsonValue &value, const QString &path)
{
    if (value.isDouble() && !std::isfinite(value.toDouble()))
        return path;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The root has an empty path, so its keys go without a leading point.
            const QString childPath = path.isEmpty() ? it.key() : path + u'.' + it.key();
            if (auto found = firstNonFinite(it.value(), childPath))
                return found;
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QString childPath = path + u'[' + NumberText::integer(i) + u']';
            if (auto found = firstNonFinite(array.at(i), childPath))
                return found;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<qint64> intValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    // toInteger returns its argument when the value is no exact integer, so two different defaults
    // tell the cases apart: 7 gives 7 twice, while 2.5 gives 0 and then 1 and goes on to the
    // truncation.
    case QJsonValue::Double: {
        // Integers beyond 2^53 are kept exactly when the parser stored them as integers.
        const qint64 exact = value.toInteger(0);
        if (exact == value.toInteger(1))
            return exact;
        const double truncated = std::trunc(value.toDouble());
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // refused too. The lower bound is included because -2^63 fits in qint64; 2^63 does not,
        // and converting it would be undefined behaviour.
        if (!(truncated >= -int64Limit && truncated < int64Limit))
            return std::nullopt;
        return qint64(truncated);
    }
    case QJsonValue::String: {
        const QString text = value.toString();
        qsizetype start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
        // Covers both the empty string and a lone sign, which have no digits to check.
        if (start == text.size())
            return std::nullopt;
        for (qsizetype i = start; i < text.size(); ++i) {
            if (!isAsciiDigit(text[i]))
                return std::nullopt;
        }
        // std::from_chars takes a leading "-" but not a "+", so only the plus is cut off. The text
        // is ASCII by now, so each character is one byte.
        const std::string latin = text.mid(text.startsWith(u'+') ? 1 : 0).toStdString();
        qint64 result = 0;
        const auto [end, error] = std::from_chars(latin.data(), latin.data() + latin.size(), result);
        // Too many digits for 64 bits, as in "9223372036854775808", end here with a range error.
        if (error != std::errc() || end != latin.data() + latin.size())
            return std::nullopt;
        return result;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> doubleValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String: {
        const QString text = value.toString();
        // The check has to come first, as std::from_chars by itself would accept "inf" and "nan"
        // and stop quietly at trailing text.
        if (!isDecimalNumberText(text))
            return std::nullopt;
        const std::string latin = text.mid(text.startsWith(u'+') ? 1 : 0).toStdString();
        double result = 0;
        const auto [end, error] = std::from_chars(latin.data(), latin.data() + latin.size(), result);
        if (error != std::errc() || end != latin.data() + latin.size() || !std::isfinite(result))
            return std::nullopt;
        return result;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> boolValue(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    return std::nullopt;
}

Expected<QByteArray, DataError> serialize(const QJsonObject &object)
{
    // Must run before toJson, which would write such a number as null without an error.
    if (auto key = firstNonFinite(object, QString()))
        return DataError{DataError::Kind::nonFiniteNumber, *key};
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

Expected<QJsonDocument, DataError> parse(const QByteArray &bytes)
{
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        return DataError{DataError::Kind::invalidJson,
                         SpecJsonText::tr("%1 at offset %2")
                                 .arg(error.errorString(),
                                      NumberText::integer(qint64(error.offset)))};
    }
    // A null document holds neither an object nor an array, so callers can rely on a successful
    // result being one of the two.
    if (document.isNull())
        return DataError{DataError::Kind::invalidJson, SpecJsonText::tr("no JSON object or array")};
    return document;
}

} // namespace tessarine::SpecJson
