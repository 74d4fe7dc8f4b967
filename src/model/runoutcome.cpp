/*
 * Makes the record of how a job ended, writes it as JSON and reads it back. A start gives a
 * running record, from which the end derives a new one. Reading goes through readRecord(), which
 * fetches the bytes up to a size limit and hands them to decoded(); read() drops the reason for a
 * failure. A record without a known state is refused whole, while a damaged count, code or date
 * just falls away.
 */
#include "model/runoutcome.h"

#include "model/coreguard.h"
#include "model/runfilenames.h"
#include "model/specjson.h"

#include <QDir>
#include <QJsonObject>

#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// A record is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxRecordBytes = 64 * 1024;

// A count read back: a whole number of 0 or more; anything else is none.
std::optional<qint64> count(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const auto number = SpecJson::intValue(value);
    // Comparing as doubles refuses fractions: no whole number made of 2.5 equals 2.5 again.
    if (!number || *number < 0 || double(*number) != value.toDouble())
        return std::nullopt;
    return number;
}

std::optional<int> code(const QJsonValue &value)
{
    const auto number = count(value);
    // A larger number would not survive the narrowing: 2147483648 gives none instead of some other
    // status.
    if (!number || *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*number);
}

} // namespace

RunOutcome RunOutcome::started(const QDateTime &at, std::optional<qint64> steps,
                               std::optional<qint64> total)
{
    RunOutcome outcome;
    outcome.startedAt = at;
    outcome.steps = steps;
    outcome.total = total;
    return outcome;
}

RunOutcome RunOutcome::ended(const JobEnding &ending, const QDateTime &at,
                             std::optional<qint64> doneSteps, std::optional<qint64> ofTotal) const
{
    RunOutcome outcome;
    // The new record takes over the start time alone; the counts are those given for the end.
    outcome.startedAt = startedAt;
    outcome.endedAt = at;
    outcome.steps = doneSteps;
    outcome.total = ofTotal;
    const ProcessOutcome &process = ending.outcome;
    // The user's stop is looked at first, so a process that still exits with status 0 after it
    // counts as stopped, not finished.
    if (ending.stoppedByUser)
        outcome.state = State::stopped;
    else if (process.succeeded())
        outcome.state = State::finished;
    else {
        outcome.state = State::failed;
        // An ending of another kind sets neither number, so a failed record may hold no code at
        // all.
        if (process.kind() == ProcessOutcome::Kind::signalled)
            outcome.signal = process.code();
        else if (process.kind() == ProcessOutcome::Kind::exited)
            outcome.exitCode = process.code();
    }
    return outcome;
}

QByteArray RunOutcome::encoded() const
{
    QJsonObject object;
    object.insert(u"state"_s, rawValue(state));
    if (exitCode)
        object.insert(u"exit_code"_s, *exitCode);
    if (signal)
        object.insert(u"signal"_s, *signal);
    if (steps)
        object.insert(u"steps"_s, *steps);
    if (total)
        object.insert(u"total"_s, *total);
    // The offset is written out, so 14:05 at two hours ahead of UTC becomes 14:05:00.000+02:00 and
    // names the same moment when read in another time zone.
    if (startedAt.isValid())
        object.insert(u"started_at"_s, startedAt.toOffsetFromUtc(startedAt.offsetFromUtc())
                                               .toString(Qt::ISODateWithMs));
    if (endedAt && endedAt->isValid())
        object.insert(u"ended_at"_s, endedAt->toOffsetFromUtc(endedAt->offsetFromUtc())
                                             .toString(Qt::ISODateWithMs));
    // Nothing here is a non-finite number, so the writer cannot refuse it.
    const auto bytes = SpecJson::serialize(object);
    return bytes ? *bytes : QByteArray();
}

std::optional<RunOutcome> RunOutcome::decoded(const QByteArray &bytes)
{
    const auto document = SpecJson::parse(bytes);
    if (!document || !document->isObject())
        return std::nullopt;
    const QJsonObject object = document->object();
    const auto state = fromRawValue<State>(object.value(u"state"_s).toString());
    if (!state)
        return std::nullopt;
    RunOutcome outcome;
    outcome.state = *state;
    if (outcome.state == State::failed) {
        outcome.exitCode = code(object.value(u"exit_code"_s));
        // An exit status wins over a signal, so a decoded record never holds both.
        outcome.signal = outcome.exitCode ? std::nullopt : code(object.value(u"signal"_s));
    }
    outcome.steps = count(object.value(u"steps"_s));
    outcome.total = count(object.value(u"total"_s));
    // A total of 0 reads as no total, though encoded() writes a 0 it is given; an empty optional
    // does not equal 0 and stays empty.
    if (outcome.total == 0)
        outcome.total.reset();
    const auto date = [&](const QString &key) -> std::optional<QDateTime> {
        const QDateTime at = QDateTime::fromString(object.value(key).toString(), Qt::ISODateWithMs);
        return at.isValid() ? std::optional(at) : std::nullopt;
    };
    outcome.startedAt = date(u"started_at"_s).value_or(QDateTime());
    // An end time beside the running state is ignored, as that state has no end.
    if (outcome.state != State::running)
        outcome.endedAt = date(u"ended_at"_s);
    return outcome;
}

std::optional<RunOutcome> RunOutcome::read(const QString &runFolder)
{
    auto record = readRecord(runFolder);
    return record ? *record : std::nullopt;
}

Expected<std::optional<RunOutcome>, FileReadError> RunOutcome::readRecord(const QString &runFolder)
{
    const auto bytes = RegularFile::read(QDir(runFolder).filePath(RunFileNames::outcome()),
                                         kMaxRecordBytes);
    if (bytes)
        return decoded(*bytes);
    switch (bytes.error().kind) {
    case FileReadError::Kind::absent:
    case FileReadError::Kind::tooLarge:
        // This is a success that holds no record, the same result decoded() gives for bytes it
        // refuses; the kinds below are returned as errors.
        return std::optional<RunOutcome>();
    case FileReadError::Kind::denied:
    case FileReadError::Kind::notAFile:
    case FileReadError::Kind::failed:
        break;
    }
    return bytes.error();
}

} // namespace tessarine
