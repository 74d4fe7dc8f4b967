/*
 * Reads one sample object per call from simdjson's on-demand parser and appends it to the caller's
 * list or rows once the whole object has been read. Each read() gives readMembers() two callbacks,
 * for the line and the values; readMembers() walks the members in text order and requires all four
 * known ones. Names and numbers go through m_names, which outlives a sample: while names repeat in
 * the same order, the sorting done earlier is reused. Its calls must run begin(), add() for each
 * name, sorted(), then place(). Failure::json means unreadable text or a wrong type,
 * Failure::content an unusable value or missing member.
 */
#include "model/fastjson/metricsamplereader.h"

#include "model/coreguard.h"
#include "model/fastjson/jsonscan.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tessarine {

namespace ondemand = simdjson::ondemand;

// Leaves m_names, m_raw, m_sorted and m_slots as the last learn() set them, since add() compares
// the new sample with them.
void MetricSampleReader::SampleNames::begin()
{
    m_count = 0;
    m_same = true;
    m_numbers.clear();
}

// False when the key cannot be decoded. With "loss", "acc" learned, a sample of "loss", "lr"
// matches at index 0 and differs at index 1: "loss" is copied to m_pending, "lr" is added after
// it, and later names are collected without comparing.
bool MetricSampleReader::SampleNames::add(const ondemand::field &field, const char *end,
                                          double number)
{
    const qsizetype index = m_count++;
    m_numbers.append(number);
    const auto plain = OnDemandJson::plainKey(field, end);
    QString name;
    if (m_same && index < m_names.size()) {
        const auto &raw = m_raw[size_t(index)];
        // A name that was escaped last time has no raw form, so the same name written plainly
        // counts as different. That costs one more learn(), which arrives at the same names.
        if (plain && raw && *raw == *plain)
            return true;
        if (!plain) {
            if (!OnDemandJson::readKey(field, end, name))
                return false;
            if (name == m_names.at(index))
                return true;
        }
    }
    if (m_same) {
        // From here on the names differ from the last sample's: they are collected.
        m_same = false;
        // The names before index matched, so the learned ones stand in for them. m_names itself
        // stays as it is until learn(), so a sample that fails midway does not spoil the
        // comparison for the next one.
        m_pending = m_names.first(index);
        m_pendingRaw.assign(m_raw.begin(), m_raw.begin() + index);
    }
    if (plain)
        name = QString::fromLatin1(plain->data(), qsizetype(plain->size()));
    else if (name.isNull() && !OnDemandJson::readKey(field, end, name))
        return false;
    m_pending.append(name);
    m_pendingRaw.push_back(plain ? std::optional(std::string(*plain)) : std::nullopt);
    return true;
}

MetricValues MetricSampleReader::SampleNames::values()
{
    // sorted() must come first: it may call learn(), which sets the m_slots that place() reads and
    // the m_sorted passed on below.
    QList<double> numbers(sorted().size());
    place(numbers.data());
    return MetricValues::fromSorted(m_sorted, std::move(numbers));
}

const QStringList &MetricSampleReader::SampleNames::sorted()
{
    // The count catches a sample that stops short: after "loss", "acc", a sample with just "loss"
    // never clears m_same, but 1 name against 2 shows the change.
    if (!m_same || m_count != m_names.size())
        learn();
    return m_sorted;
}

// `numbers` needs room for m_sorted.size() values, and m_slots must belong to this sample. With
// slots 1, 0, 1 and numbers 5, 6, 7, the result is 6, 7.
void MetricSampleReader::SampleNames::place(double *numbers) const
{
    for (qsizetype i = 0; i < m_count; ++i)
        numbers[m_slots[i]] = m_numbers[i]; // of a name given twice, the later stays
}

// The four are emptied together because `lists` holds indexes into `names`, and the lengths of
// those lists divide `numbers` into rows.
void MetricSampleReader::ValueRows::clear()
{
    steps.clear();
    lists.clear();
    numbers.clear();
    names.clear();
}

// Takes this sample's names (those collected, or the first m_count of the last sample's) as the
// ones to compare the next sample with.
void MetricSampleReader::SampleNames::learn()
{
    if (m_same) {
        m_pending = m_names.first(m_count);
        m_pendingRaw.assign(m_raw.begin(), m_raw.begin() + m_count);
    }
    m_names.clear();
    for (const QString &name : std::as_const(m_pending))
        m_names.append(*m_known.insert(name)); // one copy of each name for all samples
    m_raw = m_pendingRaw;
    QVarLengthArray<qsizetype, 32> order(m_names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return m_names[a] < m_names[b]; });
    // When a ValueRows still shares this list, clearing detaches it, so the new names get another
    // buffer and the address comparison in read() notices them.
    m_sorted.clear();
    m_slots.resize(m_names.size());
    // Sorting makes equal names neighbours, so a look at the last one is enough to drop repeats.
    // "loss", "acc", "loss" gives m_sorted "acc", "loss" and m_slots 1, 0, 1.
    for (const qsizetype i : order) {
        if (m_sorted.isEmpty() || m_sorted.constLast() != m_names[i])
            m_sorted.append(m_names[i]);
        m_slots[i] = m_sorted.size() - 1;
    }
}

// A member given twice is read twice and the later one overwrites the earlier. The first failure
// ends the walk, so Failure::content tells nothing about the text after that point.
template<typename Line, typename Values>
MetricSampleReader::Failure MetricSampleReader::readMembers(ondemand::value &value, const char *end,
                                                            QUuid &id, qint64 &step, Line line,
                                                            Values values)
{
    ondemand::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return Failure::json;
    bool hasId = false;
    bool hasLine = false;
    bool hasStep = false;
    bool hasValues = false;
    for (auto member : object) {
        ondemand::field field;
        if (std::move(member).get(field) != simdjson::SUCCESS)
            return Failure::json;
        ondemand::value &memberValue = field.value();
        Failure failure = Failure::none;
        switch (memberOf(field, end)) {
        case Member::id:
            failure = readId(memberValue, end, id);
            hasId = true;
            break;
        case Member::rawLine:
            failure = line(memberValue);
            hasLine = true;
            break;
        case Member::step:
            failure = readStep(memberValue, step);
            hasStep = true;
            break;
        case Member::values:
            failure = values(memberValue);
            hasValues = true;
            break;
        case Member::other:
            // The on-demand parser does not fully check values it merely passes over, so an
            // unknown member is validated here before it is ignored.
            if (!OnDemandJson::isValid(memberValue, end))
                failure = Failure::json;
            break;
        case Member::bad:
            failure = Failure::json;
            break;
        }
        if (failure != Failure::none)
            return failure;
    }
    if (!hasId || !hasLine || !hasStep || !hasValues)
        return Failure::content;
    return Failure::none;
}

MetricSampleReader::Failure MetricSampleReader::read(ondemand::value &value, const char *end,
                                                     QList<TrainingMetric> &samples)
{
    QUuid id;
    qint64 step = 0;
    QString line;
    MetricValues values;
    const Failure failure = readMembers(
            value, end, id, step,
            [&](ondemand::value &member) {
                return OnDemandJson::readString(member, end, line) ? Failure::none : Failure::json;
            },
            [&](ondemand::value &member) { return readValues(member, end, values); });
    if (failure == Failure::none)
        samples.emplace_back(id, step, std::move(values), std::move(line));
    return failure;
}

// Keeps the step and the two losses. The id and line are still checked, so a sample refused by the
// other overloads for either is refused here too.
MetricSampleReader::Failure MetricSampleReader::read(ondemand::value &value, const char *end,
                                                     QList<Losses> &samples)
{
    QUuid id;
    Losses losses;
    const Failure failure = readMembers(
            value, end, id, losses.step,
            [&](ondemand::value &member) {
                // The raw string is just a position in the text with its contents unchecked;
                // skipString() checks them without building a QString.
                ondemand::raw_json_string raw;
                if (member.get_raw_json_string().get(raw) != simdjson::SUCCESS)
                    return Failure::json;
                const char *at = raw.raw();
                return JsonScan::skipString(at, end) ? Failure::none : Failure::json;
            },
            [&](ondemand::value &member) {
                // A second values member replaces the first as a whole: {"loss":1} followed by
                // {"val_loss":2} must leave no loss.
                losses.loss.reset();
                losses.validationLoss.reset();
                return readLosses(member, end, losses);
            });
    if (failure == Failure::none)
        samples.append(losses);
    return failure;
}

MetricSampleReader::Failure MetricSampleReader::read(ondemand::value &value, const char *end,
                                                     QList<StepValues> &samples)
{
    QUuid id;
    StepValues sample;
    const Failure failure = readMembers(
            value, end, id, sample.step,
            [&](ondemand::value &member) {
                ondemand::raw_json_string raw;
                if (member.get_raw_json_string().get(raw) != simdjson::SUCCESS)
                    return Failure::json;
                const char *at = raw.raw();
                return JsonScan::skipString(at, end) ? Failure::none : Failure::json;
            },
            [&](ondemand::value &member) { return readValues(member, end, sample.values); });
    if (failure == Failure::none)
        samples.append(std::move(sample));
    return failure;
}

// Samples with the names acc and loss, the same again, then loss alone give `lists` 0, 0, 1 and
// five numbers, the third row starting at 4.
MetricSampleReader::Failure MetricSampleReader::read(ondemand::value &value, const char *end,
                                                     ValueRows &rows)
{
    QUuid id;
    qint64 step = 0;
    const Failure failure = readMembers(
            value, end, id, step,
            [&](ondemand::value &member) {
                ondemand::raw_json_string raw;
                if (member.get_raw_json_string().get(raw) != simdjson::SUCCESS)
                    return Failure::json;
                const char *at = raw.raw();
                return JsonScan::skipString(at, end) ? Failure::none : Failure::json;
            },
            [&](ondemand::value &member) { return readNames(member, end); });
    if (failure != Failure::none)
        return failure;
    // The names of the values member read last, which is the one that counts.
    const QStringList &names = m_names.sorted();
    // The lists are implicitly shared, so an unchanged m_sorted has the same address as the copy
    // stored last. Comparing addresses avoids comparing names; a relearned list is stored again
    // even if its names are equal.
    if (rows.names.isEmpty() || rows.names.constLast().constData() != names.constData()
        || rows.names.constLast().size() != names.size())
        rows.names.append(names);
    rows.steps.push_back(step);
    rows.lists.push_back(qint32(rows.names.size() - 1));
    const size_t at = rows.numbers.size();
    rows.numbers.resize(at + size_t(names.size()));
    m_names.place(rows.numbers.data() + at);
    return Failure::none;
}

MetricSampleReader::Member MetricSampleReader::memberOf(const ondemand::field &field,
                                                        const char *end)
{
    if (const auto key = OnDemandJson::plainKey(field, end)) {
        return *key == "id"        ? Member::id
               : *key == "rawLine" ? Member::rawLine
               : *key == "step"    ? Member::step
               : *key == "values"  ? Member::values
                                   : Member::other;
    }
    QString key;
    if (!OnDemandJson::readKey(field, end, key))
        return Member::bad;
    return key == u"id"        ? Member::id
           : key == u"rawLine" ? Member::rawLine
           : key == u"step"    ? Member::step
           : key == u"values"  ? Member::values
                               : Member::other;
}

MetricSampleReader::Failure MetricSampleReader::readId(ondemand::value &value, const char *end,
                                                       QUuid &id)
{
    ondemand::raw_json_string raw;
    if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS)
        return Failure::json;
    const char *const text = raw.raw();
    // The length test keeps text[36] readable, and the quote there shows that the string ends
    // after exactly 36 bytes.
    if (end - text > 36 && text[36] == '"') {
        if (const auto parsed = JsonScan::uuid(text)) {
            id = *parsed;
            return Failure::none;
        }
    }
    // Escaped, or no id at all.
    QString decoded;
    const char *at = text;
    if (!JsonScan::readString(at, end, decoded))
        return Failure::json;
    if (decoded.size() != 36)
        return Failure::content;
    char ascii[36];
    for (qsizetype i = 0; i < 36; ++i) {
        // Without this test the narrowing below would turn U+0161 into 0x61, an "a", and accept a
        // wrong id.
        if (decoded[i].unicode() > 0x7f)
            return Failure::content;
        ascii[i] = char(decoded[i].unicode());
    }
    const auto parsed = JsonScan::uuid(ascii);
    if (!parsed)
        return Failure::content;
    id = *parsed;
    return Failure::none;
}

// A whole number within the 64-bit range, written as an integer or not ("3.0", "1e2").
MetricSampleReader::Failure MetricSampleReader::readStep(ondemand::value &value, qint64 &step)
{
    int64_t integer = 0;
    // Tried first because a double would round large steps: 9007199254740993 stays exact here.
    // After the two errors let through below, the value is read again as a double, so "1e2" gives
    // 100 and 3.5 ends as Failure::content.
    const auto error = value.get_int64().get(integer);
    if (error == simdjson::SUCCESS) {
        step = integer;
        return Failure::none;
    }
    if (error != simdjson::INCORRECT_TYPE && error != simdjson::NUMBER_OUT_OF_RANGE)
        return Failure::json;
    double number = 0;
    if (OnDemandJson::readDouble(value, number) != simdjson::SUCCESS)
        return Failure::json;
    // 2^63 itself is the first double beyond the range.
    if (number != std::trunc(number) || number < -9223372036854775808.0
        || number >= 9223372036854775808.0)
        return Failure::content;
    step = qint64(number);
    return Failure::none;
}

MetricSampleReader::Failure MetricSampleReader::readValues(ondemand::value &value, const char *end,
                                                           MetricValues &values)
{
    const Failure failure = readNames(value, end);
    if (failure == Failure::none)
        values = m_names.values();
    return failure;
}

// An empty object is valid and gives no names. Any value that is not a number fails the sample,
// and sorting waits until sorted() is called.
MetricSampleReader::Failure MetricSampleReader::readNames(ondemand::value &value, const char *end)
{
    ondemand::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return Failure::json;
    m_names.begin();
    for (auto member : object) {
        ondemand::field field;
        double number = 0;
        if (std::move(member).get(field) != simdjson::SUCCESS
            || OnDemandJson::readDouble(field.value(), number) != simdjson::SUCCESS
            || !m_names.add(field, end, number))
            return Failure::json;
    }
    return Failure::none;
}

// Does not reset `losses`; the caller does. Other names are skipped, but their values must be
// numbers too, and a loss that is absent stays unset.
MetricSampleReader::Failure MetricSampleReader::readLosses(ondemand::value &value, const char *end,
                                                           Losses &losses)
{
    ondemand::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        return Failure::json;
    for (auto member : object) {
        ondemand::field field;
        double number = 0;
        if (std::move(member).get(field) != simdjson::SUCCESS
            || field.value().get_double().get(number) != simdjson::SUCCESS)
            return Failure::json;
        // Of a name given twice, the later stays.
        if (const auto plain = OnDemandJson::plainKey(field, end)) {
            if (*plain == "loss")
                losses.loss = number;
            else if (*plain == "val_loss")
                losses.validationLoss = number;
            continue;
        }
        QString name;
        if (!OnDemandJson::readKey(field, end, name))
            return Failure::json;
        if (name == u"loss")
            losses.loss = number;
        else if (name == u"val_loss")
            losses.validationLoss = number;
    }
    return Failure::none;
}

} // namespace tessarine
