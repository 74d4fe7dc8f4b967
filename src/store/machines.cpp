/*
 * Keeps the list of remote machines and ties to each id its lazily made connection, a running
 * check and the latest report. List changes go through add(), update() and remove(), which write
 * the whole list to the settings before they signal. connection() is the one place that makes
 * connections, and check() and watchMemory() both get theirs from it. forget() drops what hangs on
 * an id, with the memory reader going before the connection it reads through. Questions from ssh
 * wait in a queue, and its front is the pending one.
 */
#include "store/machines.h"

#include "model/coreguard.h"
#include "remote/askpassserver.h"
#include "remote/machinecheck.h"
#include "remote/remotememoryreader.h"
#include "remote/sshconnection.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace tessarine {

Machines::Machines(SettingsStore &settings, const SshSetup &setup, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_setup(setup)
{
    load();
    // A status set here also makes askpass() return null without trying to listen. The folder is
    // looked at first because the socket is made inside it.
    if (m_setup.controlFolder.isEmpty())
        m_askpassStatus = tr("No private folder for ssh's connections could be made.");
    else if (m_setup.askpassProgram.isEmpty())
        m_askpassStatus = tr("tessarine-askpass is not installed beside the application: ssh "
                             "cannot ask for a passphrase or a host key here.");
}

// The socket is opened with the first connection: most users never add a machine.
AskpassServer *Machines::askpass()
{
    // A status left by the constructor or by a failed attempt ends it here, so listening is tried
    // at most once without success.
    if (m_askpass || !m_askpassStatus.isEmpty())
        return m_askpass;
    m_askpass = new AskpassServer(this);
    // The process id in the name keeps the sockets of two running applications apart when they
    // share the folder.
    const auto listening = m_askpass->listen(m_setup.controlFolder + u"/askpass-"_s
                                             + QString::number(QCoreApplication::applicationPid()));
    if (!listening) {
        m_askpassStatus = listening.error();
        // The member is null again before the server is deleted, so later calls find no dangling
        // pointer and return null by the status.
        delete std::exchange(m_askpass, nullptr);
        return nullptr;
    }
    m_askpass->setResponder(this);
    return m_askpass;
}

Machines::~Machines()
{
    // Whoever asked still waits for an answer, so each queued question is cancelled with nothing
    // before the queue goes.
    for (Question &waiting : m_questions)
        waiting.answer(std::nullopt);
    m_questions.clear();
    qDeleteAll(m_checks);
    m_checks.clear();
    // Before the connection its shell runs on.
    delete m_memoryReader;
    m_memoryReader = nullptr;
}

std::optional<RemoteMachine> Machines::machine(const QString &id) const
{
    for (const RemoteMachine &machine : m_machines) {
        if (machine.id == id)
            return machine;
    }
    return std::nullopt;
}

// The first problem found is returned: the destination's form, then the port, then a duplicate. A
// duplicate needs both the same text and the same port, so one destination on ports 22 and 2222
// makes two machines.
std::optional<QString> Machines::addProblem(const QString &destination, int port) const
{
    const QString trimmed = destination.trimmed();
    if (auto problem = RemoteMachineRules::destinationProblem(trimmed))
        return problem;
    if (auto problem = RemoteMachineRules::portProblem(port))
        return problem;
    for (const RemoteMachine &machine : m_machines) {
        if (machine.destination == trimmed && machine.port == port)
            return tr("This machine is already in the list.");
    }
    return std::nullopt;
}

std::optional<RemoteMachine> Machines::add(const QString &destination, int port)
{
    if (addProblem(destination, port))
        return std::nullopt;
    RemoteMachine machine;
    machine.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    machine.destination = destination.trimmed();
    machine.port = port;
    m_machines.append(machine);
    save();
    emit machinesChanged();
    return machine;
}

// Works on a copy of the stored entry and takes just the interpreter and the output folder from
// `changed`, so its other fields are ignored. The list changes after the rules have passed; a
// refused update leaves everything as it was.
std::optional<QString> Machines::update(const RemoteMachine &changed)
{
    const auto it = std::find_if(m_machines.begin(), m_machines.end(),
                                 [&changed](const RemoteMachine &m) { return m.id == changed.id; });
    if (it == m_machines.end())
        return tr("The machine is no longer in the list.");
    RemoteMachine machine = *it;
    machine.pythonExecutable = changed.pythonExecutable.trimmed();
    // A folder left blank, or with nothing but spaces, falls back to the default one.
    machine.outputFolder = changed.outputFolder.trimmed().isEmpty()
                                   ? RemoteMachine::defaultOutputFolder()
                                   : changed.outputFolder.trimmed();
    if (auto problem = RemoteMachineRules::problem(machine))
        return problem;
    // Without a difference nothing is saved, and the connection and the report survive.
    if (machine == *it)
        return std::nullopt;
    *it = machine;
    save();
    // The connection takes the machine's settings when it is made: the next use makes it anew.
    // The report told of the old settings.
    forget(machine.id);
    emit machinesChanged();
    return std::nullopt;
}

void Machines::remove(const QString &id)
{
    // The entry goes first: the setters below look the id up in the list, and connection() can no
    // longer make a connection for it.
    const qsizetype removed = m_machines.removeIf(
            [&id](const RemoteMachine &machine) { return machine.id == id; });
    if (removed == 0)
        return;
    // Has to come before forget(), which takes the connection out of the hash. The lookup does not
    // create one, so a machine that was never used is not contacted.
    if (SshConnection *connection = m_connections.value(id))
        connection->disconnectFromMachine();
    forget(id);
    save();
    emit machinesChanged();
    if (m_trainingMachine == id)
        setTrainingMachine(QString());
    if (m_syntheticMachine == id)
        setSyntheticMachine(QString());
}

void Machines::setSyntheticMachine(const QString &id)
{
    // An id that is not in the list counts as empty, and the comparison uses the result: an
    // unknown id while nothing is chosen writes no setting and sends no signal.
    const QString chosen = machine(id) ? id : QString();
    if (chosen == m_syntheticMachine)
        return;
    m_syntheticMachine = chosen;
    m_settings.setString(DefaultsKey::syntheticMachine, chosen);
    emit syntheticMachineChanged();
}

void Machines::setTrainingMachine(const QString &id)
{
    // Same rule as for the synthetic machine: an unknown id becomes empty before it is compared
    // and saved.
    const QString chosen = machine(id) ? id : QString();
    if (chosen == m_trainingMachine)
        return;
    m_trainingMachine = chosen;
    m_settings.setString(DefaultsKey::trainingMachine, chosen);
    emit trainingMachineChanged();
}

void Machines::pickTrainingMachine(const QString &id)
{
    setTrainingMachine(id);
    // Tests the member rather than `id`, since the setter may have turned an unknown id into
    // empty. Picking the same machine again still starts a check while it has no report.
    if (!m_trainingMachine.isEmpty() && !m_reports.contains(m_trainingMachine))
        check(m_trainingMachine);
}

void Machines::watchMemory(const QString &id)
{
    // Asking for the machine already watched keeps its reader and the latest reading.
    if (id == m_memoryWatched)
        return;
    delete m_memoryReader;
    m_memoryReader = nullptr;
    // Cleared before the lookup, so that an id without a connection leaves nothing watched instead
    // of the old id.
    m_memoryWatched.clear();
    if (SshConnection *watched = id.isEmpty() ? nullptr : connection(id)) {
        m_memoryWatched = id;
        m_memoryReader = new RemoteMemoryReader(*watched, m_setup.meminfoPath,
                                                m_setup.memoryInterval, this);
        connect(m_memoryReader, &RemoteMemoryReader::snapshotChanged, this,
                &Machines::liveMemoryChanged);
    }
    // Sent even when no new reader was made, because the previous reading is gone and liveMemory()
    // now answers nothing.
    emit liveMemoryChanged();
}

std::optional<LiveMemoryMonitor::Snapshot> Machines::liveMemory() const
{
    return m_memoryReader ? m_memoryReader->snapshot() : std::nullopt;
}

// Read from the settings at each call, with no copy held here; a list never saved counts as empty.
QStringList Machines::keptRuns() const
{
    return m_settings.stringList(DefaultsKey::keptMachineRuns).value_or(QStringList());
}

void Machines::keepRun(const QString &mirrorFolder)
{
    QStringList kept = keptRuns();
    // A folder already kept holds its place, so following a run again does not change the order
    // from oldest to newest.
    if (kept.contains(mirrorFolder))
        return;
    kept.append(mirrorFolder);
    m_settings.setStringList(DefaultsKey::keptMachineRuns, kept);
}

void Machines::forgetKeptRun(const QString &mirrorFolder)
{
    QStringList kept = keptRuns();
    if (kept.removeAll(mirrorFolder) > 0)
        m_settings.setStringList(DefaultsKey::keptMachineRuns, kept);
}

void Machines::forget(const QString &id)
{
    // The reader uses the connection released below, so it has to stop first.
    if (id == m_memoryWatched)
        watchMemory(QString());
    // take() empties the entry before the signal, so a listener that calls isChecking() already
    // gets false.
    if (MachineCheck *check = m_checks.take(id)) {
        delete check;
        emit checkingChanged(id);
    }
    if (m_reports.remove(id) > 0)
        emit reportChanged(id);
    // The entry goes at once and the object later, from the event loop. A call to connection()
    // right after this makes a new one and does not get the one about to be deleted.
    if (SshConnection *connection = m_connections.take(id))
        connection->deleteLater();
}

SshConnection *Machines::connection(const QString &id)
{
    if (SshConnection *existing = m_connections.value(id))
        return existing;
    const std::optional<RemoteMachine> found = machine(id);
    if (!found)
        return nullptr;
    // askpass() opens the socket on first use and may give null; the connection is made all the
    // same.
    auto *connection = new SshConnection(m_setup, *found, askpass(), this);
    m_connections.insert(id, connection);
    return connection;
}

void Machines::check(const QString &id)
{
    if (m_checks.contains(id))
        return;
    SshConnection *machineConnection = connection(id);
    if (!machineConnection)
        return;
    auto *check = new MachineCheck(*machineConnection, this);
    m_checks.insert(id, check);
    connect(check, &MachineCheck::finished, this, [this, id, check] {
        // The hash says which check is current. One that was replaced or taken out must not
        // overwrite the report or end the entry of its successor.
        if (m_checks.value(id) != check)
            return;
        m_checks.remove(id);
        m_reports.insert(id, check->report());
        // Deleted later because this runs inside the check's own signal.
        check->deleteLater();
        emit checkingChanged(id);
        emit reportChanged(id);
    });
    // The entry, the handler and this signal all come before start(), so even a check that
    // finishes at once is heard, and its beginning is announced before its end.
    emit checkingChanged(id);
    check->start();
}

// Three outcomes. Reachable with no reachable report before: a full check starts and `learnt` is
// dropped. Reachable with one before: the new facts are stored with the old interpreters. Not
// reachable: `learnt` replaces the report as it is, so the next successful preparation leads to a
// full check again.
void Machines::takePreparedReport(const QString &id, const MachineReport &learnt)
{
    if (!machine(id) || m_checks.contains(id))
        return;
    const auto earlier = m_reports.constFind(id);
    if (learnt.reachable() && (earlier == m_reports.cend() || !earlier->reachable())) {
        // Its interpreters are known only to a check.
        check(id);
        return;
    }
    MachineReport report = learnt;
    // `earlier` can be dereferenced here: a reachable report without an earlier reachable one has
    // returned above.
    if (report.reachable())
        report.interpreters = earlier->interpreters;
    // An equal report is not stored again, which spares listeners a signal without news.
    if (earlier != m_reports.cend() && *earlier == report)
        return;
    m_reports.insert(id, report);
    emit reportChanged(id);
}

std::optional<MachineReport> Machines::report(const QString &id) const
{
    const auto found = m_reports.constFind(id);
    if (found == m_reports.cend())
        return std::nullopt;
    return *found;
}

QStringList Machines::problems(const QString &id) const
{
    const auto found = m_reports.constFind(id);
    const std::optional<RemoteMachine> which = machine(id);
    if (found == m_reports.cend() || !which)
        return {};
    return machineProblems(*found, which->title(), which->pythonExecutable);
}

void Machines::ask(const AskpassQuestion &question, Answer answer)
{
    m_questions.push_back({question, std::move(answer)});
    // Only the first question in the queue changes what pendingQuestion() returns. With one
    // already waiting, a second is announced when answerQuestion() removes the first.
    if (m_questions.size() == 1)
        emit pendingQuestionChanged();
}

std::optional<AskpassQuestion> Machines::pendingQuestion() const
{
    if (m_questions.empty())
        return std::nullopt;
    return m_questions.front().question;
}

void Machines::answerQuestion(const std::optional<QString> &answer)
{
    if (m_questions.empty())
        return;
    // Moved out and removed before the callback runs, so that a callback that comes back into this
    // class finds the queue without it.
    Question waiting = std::move(m_questions.front());
    m_questions.pop_front();
    waiting.answer(answer);
    emit pendingQuestionChanged();
}

// Text that is missing or not valid JSON gives an empty list, and an entry that fromJson() refuses
// is skipped without stopping the rest. Members are set directly, without signals or saving.
void Machines::load()
{
    const QJsonArray saved
            = QJsonDocument::fromJson(
                      m_settings.string(DefaultsKey::machines).value_or(QString()).toUtf8())
                      .array();
    for (const QJsonValue &value : saved) {
        if (auto machine = RemoteMachine::fromJson(value.toObject()))
            m_machines.append(*machine);
    }
    // The choices are read after the list because machine() must find them in it; an id no longer
    // there leaves this computer chosen.
    const QString chosen = m_settings.string(DefaultsKey::trainingMachine).value_or(QString());
    if (machine(chosen))
        m_trainingMachine = chosen;
    const QString generating = m_settings.string(DefaultsKey::syntheticMachine).value_or(QString());
    if (machine(generating))
        m_syntheticMachine = generating;
}

void Machines::save()
{
    QJsonArray list;
    for (const RemoteMachine &machine : std::as_const(m_machines))
        list.append(machine.toJson());
    m_settings.setString(DefaultsKey::machines,
                         QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

} // namespace tessarine
