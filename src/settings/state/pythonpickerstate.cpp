#include "settings/state/pythonpickerstate.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/userpath.h"
#include "python/pythonenvironmentprovisioner.h"
#include "python/pythonhost.h"

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace tessarine::PythonPickerState {

QString environmentText(const PythonEnvironment &environment)
{
    return environment.label + u" \u2014 Python "_s + environment.version;
}

QList<Entry> entries(const QList<PythonEnvironment> &environments, bool scanning)
{
    QList<Entry> list;
    list.append({environments.isEmpty() && !scanning ? u"No interpreters found"_s
                                                     : u"Select interpreter"_s,
                 QString()});
    for (const PythonEnvironment &environment : environments)
        list.append({environmentText(environment), environment.path});
    list.append({u"Custom path\u2026"_s, customTag});
    return list;
}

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
    if (pythonExecutable.isEmpty())
        return environments.isEmpty() ? QString() : environments.first().path;
    return customTag;
}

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
    if (selected) {
        return {StatusLine::Form::environment,
                u"v"_s + selected->version + u" \u00b7 "_s + selected->label, true};
    }
    if (customPythonPath.isEmpty())
        return {StatusLine::Form::noInterpreter, u"No interpreter selected"_s, false};
    return {StatusLine::Form::customPath, u"Custom path"_s, true};
}

Badge badge(std::optional<bool> activationOK)
{
    if (!activationOK)
        return Badge::pending;
    return *activationOK ? Badge::installed : Badge::notInstalled;
}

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
        return {creationStatus.isEmpty() ? u"Creating environment\u2026"_s : creationStatus, true,
                false};
    if (!creationStatus.isEmpty())
        return {creationStatus, false, true};
    return {};
}

} // namespace tessarine::PythonPickerState

namespace tessarine::CreateEnvironmentState {

QString sanitizedName(const QString &name)
{
    return name.trimmed();
}

bool isValidName(const QString &name)
{
    return !nameProblem(name).has_value();
}

std::optional<QString> nameProblem(const QString &name)
{
    const QString trimmed = sanitizedName(name);
    if (trimmed.isEmpty())
        return u"Type a name for the environment."_s;
    if (trimmed.startsWith(u'.'))
        return u"The name cannot begin with \".\": the folder would be hidden."_s;
    if (trimmed.startsWith(u'-'))
        return u"The name cannot begin with \"-\": commands would read it as an option."_s;
    // ASCII only: a letter of another script is a letter to Unicode but not to every tool that
    // later meets the folder name.
    const auto unfit = std::find_if_not(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
               || c == u'.' || c == u'_' || c == u'-';
    });
    if (unfit != trimmed.cend()) {
        const char32_t code = QStringView(trimmed).mid(unfit - trimmed.cbegin()).toUcs4().first();
        QString shown;
        if (code == U' ')
            shown = u"a space"_s;
        else if (QChar::isPrint(code))
            shown = u'"' + QString::fromUcs4(&code, 1) + u'"';
        else
            shown = u"the character U+"_s
                    + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
        return u"Use only the letters A to Z, digits, \".\", \"_\" and \"-\" in the name: "_s
               + shown + u" is none of them."_s;
    }
    // What the folder itself refuses beyond that: its length.
    if (!PythonEnvironmentProvisioner::checkedName(trimmed))
        return u"The name is too long for a folder: use at most "_s + NumberText::integer(NAME_MAX)
               + u" characters."_s;
    return std::nullopt;
}

std::optional<QString> locationPreview(const QString &name, const QString &home)
{
    if (!isValidName(name))
        return std::nullopt;
    return joinPath(PythonEnvironmentProvisioner::defaultVenvParent(home), sanitizedName(name))
           + u"/bin/python"_s;
}

QString initialBasePath(const std::optional<PythonEnvironment> &suggested,
                        const QList<PythonEnvironment> &environments)
{
    if (suggested)
        return suggested->path;
    return environments.isEmpty() ? QString() : environments.first().path;
}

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

bool canCreate(const QString &name, const std::optional<PythonEnvironment> &base, bool creating)
{
    return isValidName(name) && base.has_value() && !creating;
}

bool offersConda(std::optional<bool> condaFound)
{
    return condaFound.value_or(false);
}

} // namespace tessarine::CreateEnvironmentState
