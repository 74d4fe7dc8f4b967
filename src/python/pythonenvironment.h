#pragma once

#include "model/valueset.h"

#include <QHashFunctions>
#include <QString>

#include <optional>

class QJsonObject;

namespace tessarine {

// One Python interpreter found on the machine. Discovery makes every record; the store keeps the
// list and matches the selected interpreter against it by canonical id.
struct PythonEnvironment
{
    enum class Kind { system, homebrew, pyenv, uv, conda, venv, custom };

    QString id;      // canonicalID(path): the identity in lists
    QString path;    // as discovery found it; what is stored as the selection and run
    QString label;   // display name of the kind, " · " and a short hint
    QString version; // what the interpreter printed, trimmed; never empty
    Kind kind = Kind::custom;

    bool operator==(const PythonEnvironment &) const = default;

    // The one rule for "same interpreter": a leading tilde expanded (from `home`), made absolute
    // against the current folder, "." and ".." folded, then symbolic links resolved. A path that does not
    // exist gives its cleaned absolute path. An interpreter of a virtual environment (pyvenv.cfg
    // one level above its bin folder) is one of its own, though it links to its base: its id is
    // its own cleaned path, and links are followed only while they stay in that bin folder, or,
    // from outside, up to the first venv interpreter they reach. Never fails; safe on any thread.
    static QString canonicalID(const QString &path, const QString &home);

    // Keyed form with the members "id", "path", "label", "version" and "kind" (the raw value).
    // Decoding needs all five as texts and a known kind; otherwise it gives nothing.
    QJsonObject toJson() const;
    static std::optional<PythonEnvironment> fromJson(const QJsonObject &object);
};

// The kind's raw value is what the keyed form stores; its title is the label's display name.
template<>
struct ValueSet<PythonEnvironment::Kind>
{
    static constexpr bool hasTitles = true;
    static constexpr const char *titleContext = "PythonEnvironment";
    static std::span<const ValueSetEntry<PythonEnvironment::Kind>> entries()
    {
        using Kind = PythonEnvironment::Kind;
        static constexpr ValueSetEntry<Kind> table[] = {
                {Kind::system, u"system", QT_TRANSLATE_NOOP("PythonEnvironment", "System")},
                {Kind::homebrew, u"homebrew", "Homebrew"},
                {Kind::pyenv, u"pyenv", "pyenv"},
                {Kind::uv, u"uv", "uv"},
                {Kind::conda, u"conda", "Conda"},
                {Kind::venv, u"venv", "Venv"},
                {Kind::custom, u"custom", QT_TRANSLATE_NOOP("PythonEnvironment", "Custom")},
        };
        static_assert(inDeclarationOrder(table));
        return table;
    }
};

size_t qHash(PythonEnvironment::Kind kind, size_t seed = 0);
size_t qHash(const PythonEnvironment &environment, size_t seed = 0);

} // namespace tessarine
