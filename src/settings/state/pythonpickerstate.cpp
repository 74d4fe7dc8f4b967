/*
 * Decides what the Python picker and the sheet for a new environment show and allow, from the
 * interpreters found and the text typed. For the picker, the stored executable is mapped to a menu
 * tag, and a picked tag is mapped back to a choice to apply. For the sheet, a name is trimmed and
 * judged, and the same verdict controls both the preview of its location and whether creating is
 * allowed. No state is kept: scan results, status texts and flags all come in as arguments.
 */
#include "settings/state/pythonpickerstate.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/userpath.h"
#include "python/pythonenvironmentprovisioner.h"
#include "python/pythonhost.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// Sits outside both namespaces below so that they share it; the sheet's texts are therefore
// translated in the PythonPickerState context too.
struct PythonPickerText
{
    Q_DECLARE_TR_FUNCTIONS(PythonPickerState)
};

} // namespace

namespace tessarine::PythonPickerState {

QString environmentText(const PythonEnvironment &environment)
{
    // Both values go in with one arg call, so a label that itself contains "%2" is not filled in
    // by the version.
    return PythonPickerText::tr("%1 \u2014 Python %2").arg(environment.label, environment.version);
}

// The prompt is always first and the custom entry always last. "No interpreters found" waits until
// scanning is over, as an empty list says nothing before that.
QList<Entry> entries(const QList<PythonEnvironment> &environments, bool scanning)
{
    QList<Entry> list;
    list.append({environments.isEmpty() && !scanning ? PythonPickerText::tr("No interpreters found")
                                                     : PythonPickerText::tr("Select interpreter"),
                 QString()});
    for (const PythonEnvironment &environment : environments)
        list.append({environmentText(environment), environment.path});
    list.append({PythonPickerText::tr("Custom path\u2026"), customTag});
    return list;
}

// Gives the tag of the entry to show. With /a/python and /b/python listed, a stored /b/python
// selects itself, /c/python selects the custom entry, and an empty one selects /a/python.
QString syncedSelection(const QList<PythonEnvironment> &environments,
                        const QString &pythonExecutable, const QString &customPythonPath)
{
    const bool listed = std::any_of(environments.cbegin(), environments.cend(),
                                    [&](const PythonEnvironment &environment) {
                                        return environment.path == pythonExecutable;
                                    });
    if (listed)
        return pythonExecutable;
    if (!customPythonPath.isEmpty() && customPythonPath == pythonExecutable)
        return customTag;
    // Nothing stored yet: the first interpreter is offered, or the prompt's empty tag when there
    // are none. This only names an entry and stores nothing.
    if (pythonExecutable.isEmpty())
        return environments.isEmpty() ? QString() : environments.first().path;
    return customTag;
}

// The reverse of syncedSelection. A default Choice comes back where there is nothing to apply: the
// prompt, the custom entry before a path is typed, or a path that is no longer in the list.
Choice choiceFor(const QString &selection, const QList<PythonEnvironment> &environments,
                 const QString &customPythonPath)
{
    if (selection.isEmpty())
        return {};
    if (selection == customTag) {
        if (customPythonPath.isEmpty())
            return {};
        return {Choice::Kind::selectCustomPython, {}, customPythonPath};
    }
    for (const PythonEnvironment &environment : environments) {
        if (environment.path == selection)
            return {Choice::Kind::selectPython, environment, {}};
    }
    return {};
}

StatusLine statusLine(const std::optional<PythonEnvironment> &selected,
                      const QString &customPythonPath)
{
    // A typed path stays the custom path the menu shows, even where it is a listed interpreter
    // under another name (a link to it): its version is known then.
    if (!customPythonPath.isEmpty()) {
        return {StatusLine::Form::customPath,
                selected ? PythonPickerText::tr("v%1 \u00b7 Custom path").arg(selected->version)
                         : PythonPickerText::tr("Custom path"),
                true};
    }
    if (selected) {
        return {StatusLine::Form::environment,
                u"v"_s + selected->version + u" \u00b7 "_s + selected->label, true};
    }
    return {StatusLine::Form::noInterpreter, PythonPickerText::tr("No interpreter selected"), false};
}

// Tests first whether there is an answer, then what it is: no value means pending, which must not
// be taken for a failed activation.
Badge badge(std::optional<bool> activationOK)
{
    if (!activationOK)
        return Badge::pending;
    return *activationOK ? Badge::installed : Badge::notInstalled;
}

// The tilde is expanded only for the test on disk. The caller gets a verdict, not the expanded
// path, and blanks alone mean clear rather than refuse.
CustomPathEdit customPathEdit(const QString &typed, const QString &home)
{
    const QString path = typed.trimmed();
    if (path.isEmpty())
        return CustomPathEdit::clear;
    return isExecutableFile(UserPath::expandTilde(path, home)) ? CustomPathEdit::adopt
                                                               : CustomPathEdit::refuse;
}

CreationLine creationLine(bool creating, const QString &creationStatus)
{
    if (creating)
        return {creationStatus.isEmpty() ? PythonPickerText::tr("Creating environment\u2026")
                                         : creationStatus,
                true, false};
    if (!creationStatus.isEmpty())
        return {creationStatus, false, true};
    return {};
}

} // namespace tessarine::PythonPickerState

namespace tessarine::CreateEnvironmentState {

// Trims and does nothing more. The checks and the preview both go through it, so they judge and
// show the same name.
QString sanitizedName(const QString &name)
{
    return name.trimmed();
}

bool isValidName(const QString &name)
{
    return !nameProblem(name).has_value();
}

namespace {

// A character of a name as the sheet names it: "/", a space, the character U+0009.
QString shownCharacter(char32_t code)
{
    // Named in words, since a quoted blank is hard to read.
    if (code == U' ')
        return PythonPickerText::tr("a space");
    if (QChar::isPrint(code))
        return u'"' + QString::fromUcs4(&code, 1) + u'"';
    // Hexadecimal padded to at least four digits: code 7 gives "7", then "0007". Longer codes are
    // not cut.
    return PythonPickerText::tr("the character U+%1")
            .arg(QString::number(uint(code), 16).toUpper().rightJustified(4, u'0'));
}

} // namespace

// An empty name returns at once, since no other rule applies to it; otherwise all the problems are
// joined into one text. The length is measured on the encoded file name, in bytes, which is what
// NAME_MAX limits.
std::optional<QString> nameProblem(const QString &name)
{
    const QString trimmed = sanitizedName(name);
    if (trimmed.isEmpty())
        return PythonPickerText::tr("Type a name for the environment.");
    // Every problem at once: mending one should not bring up the next.
    QStringList problems;
    // Also catches "." and "..", which stand for existing directories.
    if (trimmed.startsWith(u'.'))
        problems.append(PythonPickerText::tr(
                "The name cannot begin with \".\": the folder would be hidden."));
    if (trimmed.startsWith(u'-'))
        problems.append(PythonPickerText::tr(
                "The name cannot begin with \"-\": commands would read it as an option."));
    // ASCII only: a letter of another script is a letter to Unicode but not to every tool that
    // later meets the folder name.
    QList<char32_t> unfit;
    // Goes by whole code points, so a character outside the basic plane is named once and not as
    // two surrogate halves. Repeats are dropped: "a b/c d" lists a space and "/".
    for (const char32_t code : trimmed.toUcs4()) {
        const bool fits = (code >= U'a' && code <= U'z') || (code >= U'A' && code <= U'Z')
                          || (code >= U'0' && code <= U'9') || code == U'.' || code == U'_'
                          || code == U'-';
        if (!fits && !unfit.contains(code))
            unfit.append(code);
    }
    if (!unfit.isEmpty()) {
        QStringList shown;
        for (const char32_t code : std::as_const(unfit))
            shown.append(shownCharacter(code));
        // The list has at least one item here, which takeLast needs. One item stands alone; three
        // become "x, y and z".
        const QString last = shown.takeLast();
        const QString listed = shown.isEmpty() ? last
                                               : PythonPickerText::tr("%1 and %2", "a list")
                                                         .arg(shown.join(u", "_s), last);
        // The number of unfit characters goes in as the plural count, so a translation can choose
        // between its singular and plural forms.
        problems.append(
                PythonPickerText::tr("Use only the letters A to Z, digits, \".\", \"_\" and "
                                     "\"-\" in the name: %1 is none of them.",
                                     nullptr, int(unfit.size()))
                        .arg(listed));
    }
    // What the folder itself refuses beyond that: its length.
    if (QFile::encodeName(trimmed).size() > NAME_MAX)
        problems.append(PythonPickerText::tr("The name is too long for a folder: use at most "
                                             "%1 characters.")
                                .arg(NumberText::integer(NAME_MAX)));
    if (problems.isEmpty())
        return std::nullopt;
    return problems.join(u' ');
}

// Nothing while the name is invalid, so no path is shown that could not be created. " env "
// previews as env/bin/python under the default parent folder.
std::optional<QString> locationPreview(const QString &name, const QString &home)
{
    if (!isValidName(name))
        return std::nullopt;
    return joinPath(PythonEnvironmentProvisioner::defaultVenvParent(home), sanitizedName(name))
           + u"/bin/python"_s;
}

// A suggestion goes first, then the first interpreter listed. Its path must also be in the list,
// or baseEnvironment finds nothing for it and canCreate stays false.
QString initialBasePath(const std::optional<PythonEnvironment> &suggested,
                        const QList<PythonEnvironment> &environments)
{
    if (suggested)
        return suggested->path;
    return environments.isEmpty() ? QString() : environments.first().path;
}

// Looks the path up again in the present list, so a base that a new scan no longer lists counts as
// none.
std::optional<PythonEnvironment> baseEnvironment(const QString &basePath,
                                                 const QList<PythonEnvironment> &environments)
{
    if (basePath.isEmpty())
        return std::nullopt;
    for (const PythonEnvironment &environment : environments) {
        if (environment.path == basePath)
            return environment;
    }
    return std::nullopt;
}

// A creation under way blocks a second one, even with a valid name and base.
bool canCreate(const QString &name, const std::optional<PythonEnvironment> &base, bool creating)
{
    return isValidName(name) && base.has_value() && !creating;
}

bool offersConda(std::optional<bool> condaFound)
{
    // Not having looked yet counts as not found: conda is offered only once it is known to be
    // there.
    return condaFound.value_or(false);
}

} // namespace tessarine::CreateEnvironmentState
