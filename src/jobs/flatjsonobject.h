#pragma once

#include <QStringView>
#include <QVarLengthArray>

#include <optional>

namespace tessarine {

// A quick reader for the one-line JSON objects of metric marker lines: a flat object whose
// values are numbers, strings without escapes, true, false or null, with no key twice. Anything
// else gives nothing, and the caller hands the text to the full JSON reader instead, so the
// result does not differ from that reader's, but for a number beyond the range of a double: the
// caller reads it as an infinity (or zero), where the full reader refuses the whole object.
struct FlatJsonObject
{
    enum class Kind { number, string, boolean, null };

    struct Member
    {
        QStringView key;
        Kind kind = Kind::null;
        QStringView text; // the number's or the string's text
        bool boolean = false;
    };

    QVarLengthArray<Member, 12> members;

    static std::optional<FlatJsonObject> read(QStringView text);
};

} // namespace tessarine
