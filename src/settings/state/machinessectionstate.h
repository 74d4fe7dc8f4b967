#pragma once

#include "python/pythonenvironment.h"
#include "remote/machinereport.h"
#include "remote/remotemachine.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace tessarine {
class Machines;
class SshConnection;
} // namespace tessarine

// What the Settings window's Machines section derives from the machines the store keeps: the add
// sheet's verdict on what is typed, each machine's status line, its check's report as lines, the
// interpreters to choose from, and the question before a machine is removed. The widgets only
// render these.
namespace tessarine::MachinesSectionState {

// What the add sheet holds, as typed.
struct AddForm
{
    QString destination;
    QString port;         // empty: what the user's ssh config says
    QString outputFolder; // empty: RemoteMachine::defaultOutputFolder()
    QString python;       // empty: chosen later, from the interpreters the check finds
};

// The port typed: empty is 0 (ssh's own); else a whole number from 1 to 65535, or nothing.
std::optional<int> portNumber(const QString &typed);
// Why the form cannot be added, in words the user acts on: a destination ssh would read as an
// option or that holds spaces or control characters, a port out of range, a machine already in
// `existing`, a path that cannot reach the machine. Nothing while it can. An empty destination is
// not worth a word while nothing has been typed (`canAdd` is false then all the same).
std::optional<QString> addProblem(const AddForm &form, const QList<RemoteMachine> &existing);
bool canAdd(const AddForm &form, const QList<RemoteMachine> &existing);
// The machine the form describes, without its id (the store makes it).
RemoteMachine machineOf(const AddForm &form);

// Where a machine's check is.
enum class CheckPhase {
    idle,
    connecting, // ssh is logging in
    answering,  // ssh waits on a question in the window (a host key, a passphrase)
    reading,    // connected: the check's scripts run there
};

// The line under a machine's name: what its check is doing, or what the latest one found.
struct Status
{
    enum class Tone { plain, good, warning, failure };
    QString text;
    Tone tone = Tone::plain;
    bool busy = false;

    bool operator==(const Status &) const = default;
};
Status status(const RemoteMachine &machine, CheckPhase phase,
              const std::optional<MachineReport> &report);

// One fact of a report: "Memory" and "31.2 GB, 12 GB available".
struct ReportLine
{
    QString label;
    QString text;
    Status::Tone tone = Status::Tone::plain;

    bool operator==(const ReportLine &) const = default;
};
// What a reached machine has; nothing for one that was not reached (the status says why).
QList<ReportLine> reportLines(const RemoteMachine &machine, const MachineReport &report);
// What stands in the way of a run there, each in words the user acts on.
QStringList problems(const RemoteMachine &machine, const MachineReport &report);

// The Check button.
QString checkTitle(bool checking);

// The interpreter menu: a first entry that names what is chosen when none of those found is (a
// typed path, none yet, or that a check finds them), then each one found ("<label> — Python
// <version>", its path as the tag).
struct InterpreterEntry
{
    QString text;
    QString path; // empty for the first entry

    bool operator==(const InterpreterEntry &) const = default;
};
QList<InterpreterEntry> interpreterEntries(const QList<PythonEnvironment> &found,
                                           const QString &chosen);
// The entry that shows `chosen`: the one found at that path, else the first.
int interpreterIndex(const QList<PythonEnvironment> &found, const QString &chosen);

// The remove question: its title and what removing does and does not do.
QString removeTitle();
QString removeQuestion(const RemoteMachine &machine);

// Follows one machine's check: the phase it is in, announced by changed().
class CheckProgress : public QObject
{
    Q_OBJECT

public:
    CheckProgress(Machines &machines, const QString &id, QObject *parent = nullptr);

    CheckPhase phase() const { return m_phase; }

signals:
    void changed();

private:
    void follow();

    Machines &m_machines;
    QString m_id;
    QPointer<SshConnection> m_connection;
    CheckPhase m_phase = CheckPhase::idle;
};

} // namespace tessarine::MachinesSectionState
