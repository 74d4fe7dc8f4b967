/*
 * Turns a machine's settings into JSON and back, checks them, and writes its paths as words of a
 * shell script. A check returns a message or nothing, and problem() stops at the first message, so
 * the user sees one at a time. fromJson() applies the destination and port checks only. A path has
 * to pass pathProblem() before shellWord() gets it, because shellWord() reports no errors.
 */
#include "remote/remotemachine.h"

#include "jobs/shellquote.h"
#include "model/coreguard.h"

#include <QCoreApplication>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace tessarine {

QString RemoteMachine::title() const
{
    return port > 0 ? destination + u':' + QString::number(port) : destination;
}

QJsonObject RemoteMachine::toJson() const
{
    QJsonObject object{{u"id"_s, id},
                       {u"destination"_s, destination},
                       {u"python"_s, pythonExecutable},
                       {u"outputFolder"_s, outputFolder}};
    // Port 0 is left out, and fromJson() reads the missing key back as 0.
    if (port > 0)
        object.insert(u"port"_s, port);
    return object;
}

std::optional<RemoteMachine> RemoteMachine::fromJson(const QJsonObject &object)
{
    RemoteMachine machine;
    machine.id = object.value(u"id"_s).toString();
    machine.destination = object.value(u"destination"_s).toString();
    // A value that is not a whole number, such as the text "22", becomes 0 and so counts as unset.
    machine.port = object.value(u"port"_s).toInt(0);
    machine.pythonExecutable = object.value(u"python"_s).toString();
    const QString folder = object.value(u"outputFolder"_s).toString();
    if (!folder.trimmed().isEmpty())
        machine.outputFolder = folder;
    if (machine.id.isEmpty() || RemoteMachineRules::destinationProblem(machine.destination)
        || RemoteMachineRules::portProblem(machine.port))
        return std::nullopt;
    return machine;
}

namespace RemoteMachineRules {

namespace {

struct RemoteMachineText
{
    Q_DECLARE_TR_FUNCTIONS(RemoteMachineRules)
};

} // namespace

std::optional<QString> destinationProblem(const QString &destination)
{
    // Blank input is caught before the loop, which would refuse it for its spaces instead of
    // asking for a name.
    if (destination.trimmed().isEmpty())
        return RemoteMachineText::tr("Enter the machine as ssh reaches it: a name from your ssh "
                                     "config, a host, or user@host.");
    if (destination.startsWith(u'-'))
        return RemoteMachineText::tr("A machine's name cannot begin with \"-\": ssh would read it "
                                     "as an option.");
    for (const QChar c : destination) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return RemoteMachineText::tr("A machine's name cannot hold spaces or control "
                                         "characters.");
    }
    return std::nullopt;
}

std::optional<QString> portProblem(int port)
{
    // 0 is let through as the empty field, although the message starts the range at 1.
    if (port < 0 || port > 65535)
        return RemoteMachineText::tr("The port must be a number from 1 to 65535, or empty for "
                                     "ssh's own.");
    return std::nullopt;
}

std::optional<QString> pathProblem(const QString &path, const QString &what)
{
    if (path.trimmed().isEmpty())
        return RemoteMachineText::tr("%1 is empty.").arg(what);
    if (path.contains(QChar(0)))
        return RemoteMachineText::tr("%1 holds a NUL character, which no path can.").arg(what);
    // shellWord() expands only the account's own "~": "~bob/x" would come out as a folder
    // literally named "~bob" under $HOME.
    if (path.startsWith(u'~') && path != u"~" && !path.startsWith(u"~/"))
        return RemoteMachineText::tr("%1 names another user's home folder: write it as ~/… or as "
                                     "a full path.")
                .arg(what);
    return std::nullopt;
}

std::optional<QString> problem(const RemoteMachine &machine)
{
    if (auto p = destinationProblem(machine.destination))
        return p;
    if (auto p = portProblem(machine.port))
        return p;
    if (auto p = pathProblem(machine.outputFolder, RemoteMachineText::tr("The output folder")))
        return p;
    // Empty is allowed here, unlike for the output folder, since an interpreter may not have been
    // chosen yet.
    if (!machine.pythonExecutable.isEmpty())
        return pathProblem(machine.pythonExecutable, RemoteMachineText::tr("The interpreter"));
    return std::nullopt;
}

} // namespace RemoteMachineRules

namespace RemotePath {

QString shellWord(const QString &path)
{
    if (path == u"~")
        return u"\"$HOME\""_s;
    // $HOME stays outside the part that ShellQuote escapes, so that the machine's shell still
    // expands it; mid(2) drops the "~/".
    if (path.startsWith(u"~/"))
        return u"\"$HOME\"/"_s + ShellQuote::escape(path.mid(2));
    if (path.startsWith(u'/'))
        return ShellQuote::escape(path);
    return u"\"$HOME\"/"_s + ShellQuote::escape(path);
}

} // namespace RemotePath

} // namespace tessarine
