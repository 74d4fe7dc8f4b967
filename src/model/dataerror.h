#pragma once

#include <QString>

namespace tessarine {

// Why a spec or metrics file could not be made, read or written. `message()` is the fixed
// English description a runner puts into its log.
struct DataError
{
    enum class Kind {
        invalidJson,     // detail: what the JSON reader reported, with the offset
        notAnObject,     // detail: the file name ("run_spec.json")
        nonFiniteNumber, // detail: the key of the value (NaN or infinite)
        writeFailed,     // detail: the file system's own description
        readFailed,      // detail: the file system's own description
        unusableValue,   // detail: the sentence that names the field, what it holds and wants
    };

    Kind kind = Kind::invalidJson;
    QString detail;

    QString message() const;

    bool operator==(const DataError &) const = default;
};

} // namespace tessarine
