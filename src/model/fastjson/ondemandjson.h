#pragma once

#include <simdjson.h>

#include <QString>

#include <optional>
#include <string_view>

// What the simdjson readers (metrics.json and the marker lines of a job's output) share. Strings
// are decoded by JsonScan. And since an on-demand walk does not look inside a value that it
// skips, a value that a reader has no use for is walked all the same (isValid), so that a text is
// accepted only when all of it is JSON.
//
// `end` is the end of the text being walked: strings are decoded up to it at most.
namespace tessarine::OnDemandJson {

// Bytes that must be readable after a text handed to simdjson.
constexpr qsizetype Padding = simdjson::SIMDJSON_PADDING;

bool readString(simdjson::ondemand::value &value, const char *end, QString &text);
bool readKey(const simdjson::ondemand::field &field, const char *end, QString &key);

// The bytes of a key that is plain ASCII without escapes, as it stands; nothing for any other
// key (readKey() decodes those).
std::optional<std::string_view> plainKey(const simdjson::ondemand::field &field, const char *end);

// Whether the key of `field` is `name` (plain ASCII), however it is written.
bool keyIs(const simdjson::ondemand::field &field, const char *end, std::string_view name);

// The number `value` holds, correctly rounded (DecimalText). simdjson 3.0.1 misreads some numbers
// of more than 19 digits ("0.90000000000000002220" reads as 0.162: a leading "0." hides that its
// 64-bit mantissa overflowed), so those are read again from their text. Every reader of JSON
// numbers goes through here.
simdjson::error_code readDouble(simdjson::ondemand::value &value, double &number);

// The whole value checked as JSON, whatever its type, nested values included.
bool isValid(simdjson::ondemand::value &value, const char *end);

} // namespace tessarine::OnDemandJson
