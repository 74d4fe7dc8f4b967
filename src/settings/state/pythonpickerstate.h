#pragma once

#include "python/pythonenvironment.h"

#include <QList>
#include <QString>

#include <optional>

// What the interpreter picker and the new-environment sheet derive from the store: the menu's
// entries, which one is chosen, what choosing one asks of the store, the status line, and the
// rules for a typed interpreter path and a new environment's name.
namespace tessarine::PythonPickerState {

// The tag of the "Custom path…" entry; the others are an interpreter's path or empty.
inline const QString customTag = QStringLiteral("__custom__");

struct Entry
{
    QString text;
    QString tag;
    bool operator==(const Entry &) const = default;
};

// "<label> — Python <version>".
QString environmentText(const PythonEnvironment &environment);
// The placeholder, one entry per interpreter in the store's order, then "Custom path…".
QList<Entry> entries(const QList<PythonEnvironment> &environments, bool scanning);

// The entry that shows the store's interpreter: a listed one by its exact path, else the custom
// entry for a typed path, else the first listed interpreter when none is in use.
QString syncedSelection(const QList<PythonEnvironment> &environments,
                        const QString &pythonExecutable, const QString &customPythonPath);

// What choosing an entry asks of the store.
struct Choice
{
    enum class Kind { nothing, selectPython, selectCustomPython };
    Kind kind = Kind::nothing;
    PythonEnvironment environment; // selectPython
    QString path;                  // selectCustomPython
    bool operator==(const Choice &) const = default;
};
Choice choiceFor(const QString &selection, const QList<PythonEnvironment> &environments,
                 const QString &customPythonPath);

// The line under the controls: the chosen interpreter's version and name, "Custom path" (with
// the version, once known) for a typed path, as the menu calls it.
struct StatusLine
{
    enum class Form { environment, noInterpreter, customPath };
    Form form = Form::noInterpreter;
    QString text;
    bool showsBadge = false;
    bool operator==(const StatusLine &) const = default;
};
StatusLine statusLine(const std::optional<PythonEnvironment> &selected,
                      const QString &customPythonPath);

// The line under the buttons about a new environment: while it is made, its latest progress
// (busy); after a failure, why; nothing otherwise.
struct CreationLine
{
    QString text;
    bool busy = false;
    bool failed = false;
    bool operator==(const CreationLine &) const = default;
};
CreationLine creationLine(bool creating, const QString &creationStatus);

// The import check's badge.
enum class Badge { pending, installed, notInstalled };
Badge badge(std::optional<bool> activationOK);

// What finishing an edit of the custom path field does: a blank field forgets the typed path, a
// path to an executable file ("~" expanded against `home`) becomes the interpreter, anything else
// is refused and changes nothing.
enum class CustomPathEdit { clear, adopt, refuse };
CustomPathEdit customPathEdit(const QString &typed, const QString &home);

} // namespace tessarine::PythonPickerState

namespace tessarine::CreateEnvironmentState {

inline const QString defaultName = QStringLiteral("velotune");

// The name without blanks around it.
QString sanitizedName(const QString &name);
// Letters, digits, ".", "_" and "-" only; not "." or ".."; not starting with "-" or ".": a name
// that stays one plain folder and is never read as an option or hidden.
bool isValidName(const QString &name);
// Why the sheet cannot create an environment of that name, said under the field; nothing for a
// valid name.
std::optional<QString> nameProblem(const QString &name);
// Where the new venv's interpreter will be: home/Tessarine/envs/<name>/bin/python, for a valid
// name only.
std::optional<QString> locationPreview(const QString &name, const QString &home);
// The base interpreter the sheet opens with: the suggested one, else the first listed, else none.
QString initialBasePath(const std::optional<PythonEnvironment> &suggested,
                        const QList<PythonEnvironment> &environments);
// The listed interpreter of that path.
std::optional<PythonEnvironment> baseEnvironment(const QString &basePath,
                                                 const QList<PythonEnvironment> &environments);
bool canCreate(const QString &name, const std::optional<PythonEnvironment> &base, bool creating);
// Conda is a choice only where a conda is installed (known, not guessed while still looking).
bool offersConda(std::optional<bool> condaFound);

} // namespace tessarine::CreateEnvironmentState
