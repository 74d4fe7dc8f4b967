/*
 * Reads single strings, keys, numbers and whole values out of a simdjson on-demand walk for the
 * readers built on it. Strings and keys go from simdjson's raw pointer into JsonScan, which works
 * on the text itself up to `end`. Numbers take simdjson's result unless their digits are too many
 * for it, and isValid() descends through a value nobody wants, keeping nothing. A false or an
 * error code means the text is to be refused.
 */
#include "model/fastjson/ondemandjson.h"

#include "model/coreguard.h"
#include "model/decimaltext.h"
#include "model/fastjson/jsonscan.h"

#include <cmath>

namespace tessarine::OnDemandJson {

namespace ondemand = simdjson::ondemand;

bool readString(ondemand::value &value, const char *end, QString &text)
{
    // The raw string points just past the opening quote in the text, which is where JsonScan
    // starts; nothing is unescaped by simdjson.
    ondemand::raw_json_string raw;
    if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS)
        return false;
    const char *at = raw.raw();
    return JsonScan::readString(at, end, text);
}

bool readKey(const ondemand::field &field, const char *end, QString &key)
{
    // key() leaves the field as it is, so keyIs() can try plainKey() first and still decode the
    // same key here.
    const char *at = field.key().raw();
    return JsonScan::readString(at, end, key);
}

std::optional<std::string_view> plainKey(const ondemand::field &field, const char *end)
{
    const char *const raw = field.key().raw();
    const qsizetype length = JsonScan::plainRun(raw, end);
    // A run that stops at anything but the closing quote met an escape or a byte that is not
    // plain. The test against `end` comes first, so that `end` itself is never read.
    if (raw + length == end || raw[length] != '"')
        return std::nullopt;
    return std::string_view(raw, size_t(length));
}

bool keyIs(const ondemand::field &field, const char *end, std::string_view name)
{
    if (const auto plain = plainKey(field, end))
        return *plain == name;
    QString key;
    return readKey(field, end, key)
           && key == QLatin1StringView(name.data(), qsizetype(name.size()));
}

simdjson::error_code readDouble(ondemand::value &value, double &number)
{
    // Taken before get_double(), which moves the walk past the number.
    const std::string_view token = value.raw_json_token();
    if (const auto error = value.get_double().get(number))
        return error;
    // The token runs up to the next structural character, blanks included: one no longer than
    // 19 bytes has no more digits than the fast path holds, which is nearly every number.
    if (token.size() > 19 && DecimalText::mantissaDigits(token) > 19) {
        // Cuts the blanks off the token; where nothing follows the number, npos keeps all of it.
        const auto numberEnd = token.find_first_not_of("0123456789+-.eE");
        const auto exact = DecimalText::toDouble(token.substr(0, numberEnd));
        // Beyond the double range, as simdjson refuses every other number that is.
        if (!exact || !std::isfinite(*exact))
            return simdjson::NUMBER_ERROR;
        number = *exact;
    }
    return simdjson::SUCCESS;
}

bool isValid(ondemand::value &value, const char *end)
{
    ondemand::json_type type;
    if (value.type().get(type) != simdjson::SUCCESS)
        return false;
    // type() goes by the first character alone, so each case must still parse its token: "nulx"
    // counts as null until is_null() refuses it.
    switch (type) {
    case ondemand::json_type::object: {
        ondemand::object object;
        if (value.get_object().get(object) != simdjson::SUCCESS)
            return false;
        for (auto member : object) {
            ondemand::field field;
            if (std::move(member).get(field) != simdjson::SUCCESS)
                return false;
            // The walk does not check the escapes inside a key, so the key is scanned here as
            // string values are below.
            const char *key = field.key().raw();
            if (!JsonScan::skipString(key, end) || !isValid(field.value(), end))
                return false;
        }
        return true;
    }
    case ondemand::json_type::array: {
        ondemand::array array;
        if (value.get_array().get(array) != simdjson::SUCCESS)
            return false;
        for (auto element : array) {
            ondemand::value item;
            if (std::move(element).get(item) != simdjson::SUCCESS || !isValid(item, end))
                return false;
        }
        return true;
    }
    case ondemand::json_type::number: {
        // Only whether the number parses matters, as its value is dropped.
        double number = 0;
        return value.get_double().get(number) == simdjson::SUCCESS;
    }
    case ondemand::json_type::string: {
        ondemand::raw_json_string raw;
        if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS)
            return false;
        const char *at = raw.raw();
        return JsonScan::skipString(at, end);
    }
    case ondemand::json_type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag) == simdjson::SUCCESS;
    }
    case ondemand::json_type::null: {
        bool null = false;
        return value.is_null().get(null) == simdjson::SUCCESS && null;
    }
    }
    return false;
}

} // namespace tessarine::OnDemandJson
