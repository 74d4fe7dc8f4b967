/*
 * Turns what the add sheet holds, a machine's settings and its check's report into the texts,
 * tones and verdicts the Machines section shows. The free functions keep no state: typed fields go
 * through the port and path rules and then become a machine, while a phase and a report become a
 * status, fact lines and a to-do list. The object at the end supplies the phase. It listens to the
 * machine store and to the current ssh connection, works the phase out afresh at each signal, and
 * announces it only when it differs.
 */
#include "settings/state/machinessectionstate.h"

#include "model/coreguard.h"
#include "remote/sshconnection.h"
#include "services/bytecountformatter.h"
#include "settings/state/pythonpickerstate.h"
#include "store/machines.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::MachinesSectionState {

namespace {

// Gives the free functions here a tr() with their own translation context, since they belong to no
// QObject class.
struct MachinesText
{
    Q_DECLARE_TR_FUNCTIONS(MachinesSectionState)
};

// A negative count is raised to 0 before the cast, as -1 would otherwise turn into an enormous
// unsigned number. The product is taken in 64 bits: 16384 MiB gives 17179869184 bytes.
QString reportMebibytes(qint64 mib)
{
    return ByteCountFormatter::memoryString(quint64(std::max<qint64>(mib, 0)) * 1024 * 1024);
}

QString reportBytes(qint64 count)
{
    return ByteCountFormatter::memoryString(quint64(std::max<qint64>(count, 0)));
}

// Compares the paths as text, so a link to a listed interpreter counts as not found.
bool isFoundInterpreter(const QList<PythonEnvironment> &found, const QString &path)
{
    return std::any_of(found.cbegin(), found.cend(),
                       [&path](const PythonEnvironment &e) { return e.path == path; });
}

} // namespace

// Keeps "empty" and "wrong" apart: "" gives 0, " 2222 " gives 2222, while "+22", "0" and "65536"
// give nothing.
std::optional<int> portNumber(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return 0;
    // Digits alone: a sign, a space or a second number is a typing slip, not a port.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int port = text.toInt(&ok);
    // toInt reports failure for digits that overflow an int. A typed 0 is refused here, so a
    // result of 0 can only mean an empty field.
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Reports the first problem only, in the order destination, port, duplicate, output folder,
// interpreter. The later checks rely on the port having been accepted.
std::optional<QString> addProblem(const AddForm &form, const QList<RemoteMachine> &existing)
{
    const QString destination = form.destination.trimmed();
    // The untrimmed text decides whether anything was typed: an untouched field is passed over,
    // but a field of spaces alone is judged, as an empty destination.
    if (!destination.isEmpty() || !form.destination.isEmpty()) {
        if (auto problem = RemoteMachineRules::destinationProblem(destination))
            return problem;
    }
    // Comes before the return for an empty destination, so a bad port is reported even while no
    // destination has been typed.
    const std::optional<int> port = portNumber(form.port);
    if (!port)
        return MachinesText::tr("The port must be a number from 1 to 65535, or empty for the one "
                                "your ssh config names.");
    if (destination.isEmpty())
        return std::nullopt;
    for (const RemoteMachine &machine : existing) {
        // The same destination with another port is another machine. An empty port is stored as 0
        // and so differs from a typed 22, even where ssh would use 22 for both.
        if (machine.destination == destination && machine.port == *port)
            return MachinesText::tr("%1 is already in the list.").arg(machine.title());
    }
    // The port is known to be good by now, so machineOf does not fall back to 0 for a wrong one.
    // The paths are judged as they would be stored: trimmed, and with the default folder filled
    // in.
    const RemoteMachine machine = machineOf(form);
    if (auto problem = RemoteMachineRules::pathProblem(machine.outputFolder,
                                                       MachinesText::tr("The output folder")))
        return problem;
    // No interpreter is a valid answer here, as it can be chosen after a check.
    if (!machine.pythonExecutable.isEmpty()) {
        if (auto problem = RemoteMachineRules::pathProblem(machine.pythonExecutable,
                                                           MachinesText::tr("The interpreter")))
            return problem;
    }
    return std::nullopt;
}

// The destination needs its own test, because addProblem has nothing to say about an untouched
// form.
bool canAdd(const AddForm &form, const QList<RemoteMachine> &existing)
{
    return !form.destination.trimmed().isEmpty() && !addProblem(form, existing);
}

// Converts without judging: a port that cannot be read silently becomes 0, the same as an empty
// one. Ask canAdd first.
RemoteMachine machineOf(const AddForm &form)
{
    RemoteMachine machine;
    machine.destination = form.destination.trimmed();
    machine.port = portNumber(form.port).value_or(0);
    const QString folder = form.outputFolder.trimmed();
    // An empty field leaves the folder a new RemoteMachine starts with; assigning it regardless
    // would wipe that default.
    if (!folder.isEmpty())
        machine.outputFolder = folder;
    machine.pythonExecutable = form.python.trimmed();
    return machine;
}

// A running check outranks any report, so the result of an earlier check does not show as current
// while a new one runs. After that the order is no report, failure, open problems, ready; the last
// member is true only in the three running phases.
Status status(const RemoteMachine &machine, CheckPhase phase,
              const std::optional<MachineReport> &report)
{
    using Tone = Status::Tone;
    switch (phase) {
    case CheckPhase::connecting:
        return {MachinesText::tr("Connecting to %1…").arg(machine.title()), Tone::plain, true};
    case CheckPhase::answering:
        return {MachinesText::tr("ssh asks a question about %1: answer it in the window that "
                                 "shows it.")
                        .arg(machine.title()),
                Tone::warning, true};
    case CheckPhase::reading:
        return {MachinesText::tr("Reading what %1 has…").arg(machine.title()), Tone::plain, true};
    case CheckPhase::idle:
        break;
    }
    if (!report)
        return {MachinesText::tr("Not checked since it was added or changed: Check shows what "
                                 "it has."),
                Tone::plain, false};
    if (report->failure)
        return {report->failure->message(), Tone::failure, false};
    // Uses the same list the user is shown, so "ready" cannot appear beside a problem. An
    // interpreter not yet chosen counts as one when the check found some.
    if (problems(machine, *report).isEmpty())
        return {MachinesText::tr("Reached, and ready for jobs."), Tone::good, false};
    return {MachinesText::tr("Reached, but not ready for jobs yet: see what to do below."),
            Tone::warning, false};
}

// The lines keep a fixed order: system, Python, memory, GPUs, output folder. Only the system line
// is left out when unknown; the others say that something is missing.
QList<ReportLine> reportLines(const RemoteMachine &machine, const MachineReport &report)
{
    using Tone = Status::Tone;
    if (report.failure)
        return {};
    QList<ReportLine> lines;
    if (!report.system.isEmpty())
        lines.append({MachinesText::tr("System"), report.system, Tone::plain});

    // A chosen interpreter is reported alone, whatever else was found. Having no version for it is
    // read as its not answering.
    if (!machine.pythonExecutable.isEmpty()) {
        if (report.chosenVersion)
            lines.append({MachinesText::tr("Python"),
                          MachinesText::tr("%1 (Python %2)")
                                  .arg(machine.pythonExecutable, *report.chosenVersion),
                          Tone::good});
        else
            lines.append({MachinesText::tr("Python"),
                          MachinesText::tr("%1 does not answer").arg(machine.pythonExecutable),
                          Tone::failure});
    } else if (report.interpreters.isEmpty()) {
        // A failure, since there is nothing to choose from; the branch below is only a warning,
        // because a choice settles it.
        lines.append({MachinesText::tr("Python"), MachinesText::tr("None found"), Tone::failure});
    } else {
        lines.append({MachinesText::tr("Python"),
                      MachinesText::tr("%1 found, none chosen yet").arg(report.interpreters.size()),
                      Tone::warning});
    }

    // The available amount is shown only beside a total: without a total the line says "Not
    // known", even if the report has the other figure.
    if (report.memoryTotalBytes) {
        const QString total = reportBytes(*report.memoryTotalBytes);
        lines.append({MachinesText::tr("Memory"),
                      report.memoryAvailableBytes
                              ? MachinesText::tr("%1, %2 available")
                                        .arg(total, reportBytes(*report.memoryAvailableBytes))
                              : total,
                      Tone::plain});
    } else {
        lines.append({MachinesText::tr("Memory"), MachinesText::tr("Not known"), Tone::plain});
    }

    for (const RemoteGpu &gpu : report.gpus) {
        lines.append({MachinesText::tr("GPU"),
                      MachinesText::tr("%1: %2, %3 in use")
                              .arg(gpu.name, reportMebibytes(gpu.memoryTotalMiB),
                                   reportMebibytes(gpu.memoryUsedMiB)),
                      Tone::plain});
    }
    // An empty list has two meanings, told apart by the error text: no GPU reported, which is
    // plain, or a tool that did not answer, which is a warning.
    if (report.gpus.isEmpty())
        lines.append(report.gpuError.isEmpty()
                             ? ReportLine{MachinesText::tr("GPU"),
                                          MachinesText::tr("None that nvidia-smi reports"),
                                          Tone::plain}
                             : ReportLine{MachinesText::tr("GPU"),
                                          MachinesText::tr("nvidia-smi did not answer: %1")
                                                  .arg(report.gpuError),
                                          Tone::warning});

    // The folder as the report gives it goes first; the machine's own setting stands in when the
    // report has none.
    const QString folder = report.outputFolder.isEmpty() ? machine.outputFolder
                                                         : report.outputFolder;
    QString where = report.freeBytes ? MachinesText::tr("%1: %2 free")
                                               .arg(folder, reportBytes(*report.freeBytes))
                                     : MachinesText::tr("%1: free space not known").arg(folder);
    // Said only when the folder can be written. One that is missing and not writable gets no such
    // promise, just the failure tone below.
    if (!report.outputFolderExists && report.outputFolderWritable)
        where += MachinesText::tr(" (made with the first run)");
    // Not being writable outranks low space. Unknown free space stays good, and so does exactly
    // lowFreeSpaceBytes, as only less than that warns.
    Tone folderTone = Tone::good;
    if (!report.outputFolderWritable)
        folderTone = Tone::failure;
    else if (report.freeBytes && *report.freeBytes < lowFreeSpaceBytes)
        folderTone = Tone::warning;
    lines.append({MachinesText::tr("Output folder"), where, folderTone});
    return lines;
}

QStringList problems(const RemoteMachine &machine, const MachineReport &report)
{
    QStringList found = machineProblems(report, machine.title(), machine.pythonExecutable);
    // Put first because the user can settle it at once. It is left out when the machine was not
    // reached or no interpreter was found, as there would be nothing to choose from.
    if (!report.failure && machine.pythonExecutable.isEmpty() && !report.interpreters.isEmpty())
        found.prepend(MachinesText::tr("Choose the interpreter jobs run with on %1, from those "
                                       "found there or by typing its path.")
                              .arg(machine.title()));
    return found;
}

QString checkTitle(bool checking)
{
    return checking ? MachinesText::tr("Checking…") : MachinesText::tr("Check");
}

// The first entry is always there and has an empty path, so found[i] sits at entry i + 1.
// interpreterIndex counts on this layout.
QList<InterpreterEntry> interpreterEntries(const QList<PythonEnvironment> &found,
                                           const QString &chosen)
{
    QString first;
    // Tested before the empty list: a typed path is named as such even when no check has found
    // anything.
    if (!chosen.isEmpty() && !isFoundInterpreter(found, chosen))
        first = MachinesText::tr("The path typed below");
    else if (found.isEmpty())
        first = MachinesText::tr("Check lists those installed there");
    else
        first = MachinesText::tr("Choose one found there");
    QList<InterpreterEntry> entries{{first, QString()}};
    for (const PythonEnvironment &environment : found)
        entries.append({PythonPickerState::environmentText(environment), environment.path});
    return entries;
}

int interpreterIndex(const QList<PythonEnvironment> &found, const QString &chosen)
{
    if (chosen.isEmpty())
        return 0;
    for (qsizetype i = 0; i < found.size(); ++i) {
        // The added 1 skips the first entry: with two found and the second chosen, the index is 2.
        // An unlisted path falls through to 0, the entry that speaks of a typed path.
        if (found[i].path == chosen)
            return int(i) + 1;
    }
    return 0;
}

QString removeTitle()
{
    return MachinesText::tr("Remove Machine?");
}

QString removeQuestion(const RemoteMachine &machine)
{
    return MachinesText::tr("Remove %1 from Tessarine? Its shared connection ends. Nothing on the "
                            "machine is deleted: run folders and the Python side stay there.")
            .arg(machine.title());
}

// Calls follow() once at the end, to pick up a check that is already running. Nobody can be
// connected to changed() by then, so a new owner has to read phase() itself. The store is held by
// reference and must outlive any call to follow().
CheckProgress::CheckProgress(Machines &machines, const QString &id, QObject *parent)
    : QObject(parent)
    , m_machines(machines)
    , m_id(id)
{
    // This signal names its machine, so others are filtered out here. The question signal below is
    // not filtered; follow() decides whether the question concerns this machine.
    connect(&machines, &Machines::checkingChanged, this, [this](const QString &changed) {
        if (changed == m_id)
            follow();
    });
    connect(&machines, &Machines::pendingQuestionChanged, this, &CheckProgress::follow);
    follow();
}

// Derives the phase from the store's present state rather than from the signal that came, so extra
// calls or signals in another order do no harm.
void CheckProgress::follow()
{
    CheckPhase phase = CheckPhase::idle;
    if (m_machines.isChecking(m_id)) {
        // A check has made the connection: asking for it makes none.
        SshConnection *connection = m_machines.connection(m_id);
        // The store may hand out another connection than last time. The old one is dropped first,
        // so that its state changes no longer call follow(), and an unchanged one is not connected
        // twice. If the old one was destroyed, the QPointer is null and there is nothing to
        // disconnect.
        if (connection != m_connection) {
            if (m_connection)
                disconnect(m_connection, nullptr, this, nullptr);
            m_connection = connection;
            if (connection)
                connect(connection, &SshConnection::stateChanged, this, &CheckProgress::follow);
        }
        // The pending question may be about another machine, so its title must match this
        // connection's. A matching question is tested before the state, since the user has to act
        // on it.
        const std::optional<AskpassQuestion> question = m_machines.pendingQuestion();
        if (connection && question && question->machine == connection->title())
            phase = CheckPhase::answering;
        else if (connection && connection->state() == SshConnection::State::connected)
            phase = CheckPhase::reading;
        else
            phase = CheckPhase::connecting;
    }
    if (phase == m_phase)
        return;
    // Stored before the signal, so a slot that reads phase() gets the new value.
    m_phase = phase;
    emit changed();
}

} // namespace tessarine::MachinesSectionState
