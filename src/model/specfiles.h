#pragma once

#include "model/dataerror.h"
#include "model/expected.h"
#include "model/regularfile.h"
#include "model/specfields.h"
#include "model/specjson.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <utility>

// What reading and writing a job's spec file comes to once its table of fields is known: the
// file's bytes, its object, and the configuration a file on disk holds.
namespace tessarine::SpecFiles {

// The file's bytes for the configuration, with one path member replaced when an override is
// given (a run writes its own folder into the copy it starts from).
template<typename Config>
Expected<QByteArray, DataError> written(const SpecFields::Table<Config> &table,
                                        const Config &config, QString Config::*path,
                                        const std::optional<QString> &pathOverride)
{
    if (!pathOverride)
        return SpecJson::serialize(SpecFields::written(table, config));
    Config changed = config;
    changed.*path = *pathOverride;
    return SpecJson::serialize(SpecFields::written(table, changed));
}

// A form kept between launches: the configuration's rows on one line, a settings value. Fails as
// the file's writer does, on a number that JSON cannot hold.
template<typename Config>
Expected<QByteArray, DataError> formLine(const SpecFields::Table<Config> &table,
                                         const Config &config)
{
    const QJsonObject form = SpecFields::written(table, config);
    if (auto checked = SpecJson::serialize(form); !checked)
        return checked.error();
    return QJsonDocument(form).toJson(QJsonDocument::Compact);
}

// The file's object; an array or other JSON that is not an object is refused, naming the file.
inline Expected<QJsonObject, DataError> object(const QByteArray &jsonData, const QString &fileName)
{
    auto document = SpecJson::parse(jsonData);
    if (!document)
        return document.error();
    if (!document->isObject())
        return DataError{DataError::Kind::notAnObject, fileName};
    return document->object();
}

// A spec file is a few kilobytes; a file of many megabytes is not one.
inline constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

// The bytes of the settings file at `path`, when it is a regular file that may be one (RegularFile):
// a named pipe of its name is never opened for a read.
inline Expected<QByteArray, FileReadError> read(const QString &path)
{
    return RegularFile::read(path, kMaxBytes);
}

// The configuration the file at the path holds, read by Config::fromJsonData; none when the
// file cannot be read.
template<typename Config>
std::optional<Config> decoded(const QString &path)
{
    const auto bytes = read(path);
    if (!bytes)
        return std::nullopt;
    auto config = Config::fromJsonData(*bytes);
    if (!config)
        return std::nullopt;
    return std::move(config).value();
}

} // namespace tessarine::SpecFiles
