#pragma once

#include "model/specjson.h"
#include "model/userpath.h"
#include "model/valueset.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// The table of a job configuration's spec file: each row names a key once, with what reading
// the key's value does to the configuration and what the configuration writes under it. The
// reader and the writer of the file both walk the same rows, so a key cannot be spelt one way
// when written and another way when read.
namespace tessarine::SpecFields {

// A value that a reader would pass over: where it is (the key, or a path such as
// "lora_parameters.rank"), what the reader takes there, and what the file holds instead.
struct Unusable
{
    QString key;
    QString wants; // "text", "a whole number", "one of sft, dpo", ...
    QJsonValue found;

    bool operator==(const Unusable &) const = default;
};

// Looks at a value that is present under a key: nothing when the reader takes it, else why not
// (with the key empty, or the path below the key where the problem lies).
using Check = std::function<std::optional<Unusable>(const QJsonValue &value)>;

// A check that wants `wants` and takes what `takes` accepts.
inline Check wanting(QString wants, std::function<bool(const QJsonValue &)> takes)
{
    return [wants = std::move(wants),
            takes = std::move(takes)](const QJsonValue &value) -> std::optional<Unusable> {
        if (takes(value))
            return std::nullopt;
        return Unusable{QString(), wants, value};
    };
}

template<typename Config>
struct Field
{
    QString key;
    // Applies the value found under the key (undefined when the key is absent); none for a key
    // that is written and never read.
    std::function<void(const QJsonValue &value, Config &config)> read;
    // What is written under the key, or nothing to leave it out; none for a key that is read
    // and never written.
    std::function<std::optional<QJsonValue>(const Config &config)> write;
    // Whether the reader takes a value present under the key; none: whatever is there is
    // ignored without harm.
    Check check = {};
    // The text member of a row that names a file or folder of the user's, where a typed "~"
    // stands for a home folder (expandUserPaths); none for every other row.
    QString Config::*userPath = nullptr;
};

template<typename Config>
using Table = std::vector<Field<Config>>;

template<typename Config>
using Writer = std::function<std::optional<QJsonValue>(const std::type_identity_t<Config> &)>;

// The rows in order: a later key that sets the same member wins.
template<typename Config>
void read(const Table<Config> &table, const QJsonObject &object, Config &config)
{
    for (const Field<Config> &field : table) {
        if (field.read)
            field.read(object.value(field.key), config);
    }
}

// The first value, in the rows' order, that is present and that the lenient reader would pass
// over, leaving its member at the default: what a strict reader refuses.
template<typename Config>
std::optional<Unusable> firstUnusable(const Table<Config> &table, const QJsonObject &object)
{
    for (const Field<Config> &field : table) {
        if (!field.check || !object.contains(field.key))
            continue;
        if (std::optional<Unusable> found = field.check(object.value(field.key))) {
            if (found->key.isEmpty())
                found->key = field.key;
            else if (found->key.startsWith(u'['))
                found->key = field.key + found->key;
            else
                found->key = field.key + u'.' + found->key;
            return found;
        }
    }
    return std::nullopt;
}

template<typename Config>
QJsonObject written(const Table<Config> &table, const Config &config)
{
    QJsonObject object;
    for (const Field<Config> &field : table) {
        if (!field.write)
            continue;
        if (std::optional<QJsonValue> value = field.write(config))
            object.insert(field.key, *value);
    }
    return object;
}

// How a text member is written.
enum class TextWrite {
    asStored,            // unchanged, blanks included
    trimmed,             // trimmed of white space at both ends, even when nothing is left
    trimmedWhenNotEmpty, // trimmed, and left out when nothing is left
};

// The trimmed text, or nothing when it is blank.
inline std::optional<QJsonValue> trimmedWhenNotEmpty(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return QJsonValue(trimmed);
}

// Read when the value is a JSON string, taken as it is.
template<typename Config>
Field<Config> text(const QString &key, QString Config::*member, TextWrite how = TextWrite::asStored)
{
    return {key,
            [member](const QJsonValue &value, Config &config) {
                if (value.isString())
                    config.*member = value.toString();
            },
            [member, how](const Config &config) -> std::optional<QJsonValue> {
                switch (how) {
                case TextWrite::asStored:
                    return QJsonValue(config.*member);
                case TextWrite::trimmed:
                    return QJsonValue((config.*member).trimmed());
                case TextWrite::trimmedWhenNotEmpty:
                    break;
                }
                return trimmedWhenNotEmpty(config.*member);
            },
            wanting(QCoreApplication::translate("SpecFields", "text"),
                    [](const QJsonValue &value) { return value.isString(); })};
}

// The same row, its member a file or folder of the user's (Field::userPath).
template<typename Config>
Field<Config> userPath(Field<Config> field, QString Config::*member)
{
    field.userPath = member;
    return field;
}

// Expands a typed "~" (UserPath::expandTilde) in every member the table flags as a user's path:
// the job reads the paths as given, where no shell expands one.
template<typename Config>
void expandUserPaths(const Table<Config> &table, Config &config, const QString &home)
{
    for (const Field<Config> &field : table) {
        if (!field.userPath)
            continue;
        QString &path = config.*field.userPath;
        if (const QString typed = path.trimmed(); typed.startsWith(u'~'))
            path = UserPath::expandTilde(typed, home);
    }
}

// Written as it is; read when `coerce` makes a value of what the file holds.
template<typename Config, typename T>
Field<Config> coerced(const QString &key, T Config::*member,
                      std::optional<T> (*coerce)(const QJsonValue &), const QString &wants)
{
    return {key,
            [member, coerce](const QJsonValue &value, Config &config) {
                if (const std::optional<T> read = coerce(value))
                    config.*member = *read;
            },
            [member](const Config &config) -> std::optional<QJsonValue> {
                return QJsonValue(config.*member);
            },
            wanting(wants, [coerce](const QJsonValue &value) { return coerce(value).has_value(); })};
}

template<typename Config>
Field<Config> integer(const QString &key, qint64 Config::*member)
{
    return coerced(key, member, &SpecJson::intValue,
                   QCoreApplication::translate("SpecFields", "a whole number"));
}

template<typename Config>
Field<Config> number(const QString &key, double Config::*member)
{
    return coerced(key, member, &SpecJson::doubleValue,
                   QCoreApplication::translate("SpecFields", "a number"));
}

template<typename Config>
Field<Config> flag(const QString &key, bool Config::*member)
{
    return coerced(key, member, &SpecJson::boolValue,
                   QCoreApplication::translate("SpecFields", "true or false"));
}

// What a value-set key takes: "one of sft, dpo, ...".
template<ValueSetEnum E>
QString oneOfRawValues()
{
    QStringList raw;
    for (E value : allCases<E>())
        raw.append(rawValue(value));
    return QCoreApplication::translate("SpecFields", "one of %1").arg(raw.join(QStringLiteral(", ")));
}

// Written as the raw value; read when the value is a string equal to one of the raw values.
template<typename Config, ValueSetEnum E>
Field<Config> valueSet(const QString &key, E Config::*member)
{
    return {key,
            [member](const QJsonValue &value, Config &config) {
                if (!value.isString())
                    return;
                if (const auto parsed = fromRawValue<E>(value.toString()))
                    config.*member = *parsed;
            },
            [member](const Config &config) -> std::optional<QJsonValue> {
                return QJsonValue(rawValue(config.*member));
            },
            wanting(oneOfRawValues<E>(), [](const QJsonValue &value) {
                return value.isString() && fromRawValue<E>(value.toString()).has_value();
            })};
}

// A nested object of its own rows: read when the value is an object, always written.
template<typename Config>
Field<Config> object(const QString &key, Table<Config> members)
{
    auto shared = std::make_shared<const Table<Config>>(std::move(members));
    return {key,
            [shared](const QJsonValue &value, Config &config) {
                if (value.isObject())
                    read(*shared, value.toObject(), config);
            },
            [shared](const Config &config) -> std::optional<QJsonValue> {
                return QJsonValue(written(*shared, config));
            },
            [shared](const QJsonValue &value) -> std::optional<Unusable> {
                if (!value.isObject())
                    return Unusable{QString(),
                                    QCoreApplication::translate("SpecFields", "an object"), value};
                return firstUnusable(*shared, value.toObject());
            }};
}

// The row with another writer: `write` gives what goes under the key, or nothing.
template<typename Config>
Field<Config> writtenAs(Field<Config> field, Writer<Config> write)
{
    field.write = std::move(write);
    return field;
}

// A key that readers accept and the writer never writes.
template<typename Config>
Field<Config> readOnly(Field<Config> field)
{
    field.write = {};
    return field;
}

// A key that is written and never read.
template<typename Config>
Field<Config> writeOnly(const QString &key, Writer<Config> write)
{
    return {key, {}, std::move(write)};
}

// The row, with null taken as well: the writer puts null there on purpose.
template<typename Config>
Field<Config> nullable(Field<Config> field)
{
    field.check =
            [check = std::move(field.check)](const QJsonValue &value) -> std::optional<Unusable> {
        if (value.isNull() || !check)
            return std::nullopt;
        return check(value);
    };
    return field;
}

// The row, checked by `check`.
template<typename Config>
Field<Config> checked(Field<Config> field, Check check)
{
    field.check = std::move(check);
    return field;
}

} // namespace tessarine::SpecFields
