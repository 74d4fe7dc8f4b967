/*
 * Keeps the record of a run on another machine as a small JSON file in the run's folder here.
 * write goes through encoded and an atomic file write; read goes through a size-limited read and
 * decoded. decoded refuses a record without a machine id, a remote folder or a usable log offset,
 * and is lenient about the rest, which falls back to empty, false or none.
 */
#include "model/machinerunrecord.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/regularfile.h"
#include "model/specjson.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {
constexpr qint64 kMaxRecordBytes = 64 * 1024;
} // namespace

QString MachineRunRecord::filename()
{
    return u"machine_run.json"_s;
}

QByteArray MachineRunRecord::encoded() const
{
    QJsonObject object;
    object.insert(u"machine_id"_s, machineId);
    object.insert(u"machine"_s, machine);
    object.insert(u"remote_folder"_s, remoteFolder);
    // JSON numbers are doubles here, exact for whole numbers up to 2^53, about 9.007e15; decoded
    // therefore refuses an offset above 9e15.
    object.insert(u"log_offset"_s, double(logOffset));
    if (samples)
        object.insert(u"samples"_s, double(*samples));
    if (processGroup)
        object.insert(u"process_group"_s, double(*processGroup));
    object.insert(u"kept"_s, kept);
    object.insert(u"following"_s, following);
    const auto bytes = SpecJson::serialize(object);
    return bytes ? *bytes : QByteArray();
}

std::optional<MachineRunRecord> MachineRunRecord::decoded(const QByteArray &bytes)
{
    const auto document = SpecJson::parse(bytes);
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonObject object = document->object();
    MachineRunRecord record;
    record.machineId = object.value(u"machine_id"_s).toString();
    record.machine = object.value(u"machine"_s).toString();
    record.remoteFolder = object.value(u"remote_folder"_s).toString();
    // A missing or non-numeric offset becomes -1 and fails the check below, instead of passing as
    // 0, the start of the log.
    const double offset = object.value(u"log_offset"_s).toDouble(-1);
    record.kept = object.value(u"kept"_s).toBool();
    record.following = object.value(u"following"_s).toBool();
    // Left out when damaged: they only narrow what a later launch reads again.
    const auto count = [&object](const QString &key) -> std::optional<qint64> {
        const double value = object.value(key).toDouble(-1);
        if (value < 0 || value > 9e15)
            return std::nullopt;
        return qint64(value);
    };
    record.samples = count(u"samples"_s);
    record.processGroup = count(u"process_group"_s);
    // Drops 0 and 1 but keeps the record: to kill(), a pid of 0 means the caller's own group and
    // -1 all processes it may signal.
    if (record.processGroup && *record.processGroup < 2)
        record.processGroup.reset();
    if (record.machineId.isEmpty() || record.remoteFolder.isEmpty() || offset < 0 || offset > 9e15)
        return std::nullopt;
    // Converted after the range check, as casting a double that does not fit qint64 is undefined.
    record.logOffset = qint64(offset);
    return record;
}

std::optional<MachineRunRecord> MachineRunRecord::read(const QString &folder)
{
    // Only a regular file: a named pipe in its place would hold the listing of the runs.
    const auto bytes = RegularFile::read(QDir(folder).filePath(filename()), kMaxRecordBytes);
    if (!bytes)
        return std::nullopt;
    return decoded(*bytes);
}

std::optional<QString> MachineRunRecord::write(const QString &folder) const
{
    const auto written = AtomicFile::write(QDir(folder).filePath(filename()), encoded());
    if (!written)
        return written.error().message();
    return std::nullopt;
}

} // namespace tessarine
