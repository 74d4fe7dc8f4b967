/*
 * Readies a machine in steps, each started from the callback of the one before: connect if need
 * be, read the facts over a shell, judge them, then deploy the Python side and keep its remote
 * folder. The first problem ends the run through fail(). Apart from the error text, m_learnt keeps
 * what was found out: the facts as read, or a report with nothing but the failure when the machine
 * could not be reached.
 */
#include "remote/machinepreparation.h"

#include "model/coreguard.h"
#include "remote/pythonsidedeploy.h"
#include "remote/remotediscovery.h"
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"

using namespace Qt::StringLiterals;

namespace tessarine {

MachinePreparation::MachinePreparation(SshConnection &connection, const QString &projectRoot,
                                       QObject *parent)
    : QObject(parent)
    , m_connection(&connection)
    , m_projectRoot(projectRoot)
{}

MachinePreparation::~MachinePreparation() = default;

void MachinePreparation::start()
{
    if (!m_connection) {
        fail(tr("The machine is no longer set up."));
        return;
    }
    const RemoteMachine &machine = m_connection->machine();
    // Tested before connecting, so that nobody is asked for a passphrase in a run that cannot
    // succeed.
    if (machine.pythonExecutable.isEmpty()) {
        fail(tr("No interpreter is chosen for %1: choose one in Settings, Machines, after a "
                "check of the machine.",
                "%1 is a machine")
                     .arg(machine.title()));
        return;
    }
    // The shared login first: it is what may ask the user (a host key, a passphrase).
    if (m_connection->state() != SshConnection::State::connected) {
        // Connected before connectToMachine() is called, so that a state change within that call
        // is heard.
        connect(m_connection, &SshConnection::stateChanged, this, [this] {
            // The handler stays connected after the wait, so it has to ignore later changes:
            // m_shell shows that the facts are already being read, m_finished that the run has
            // ended. Without these tests a reconnection could start the reading again.
            if (!m_connection || m_finished || m_shell
                || m_connection->state() == SshConnection::State::connecting)
                return;
            if (m_connection->state() != SshConnection::State::connected) {
                unreached(m_connection->failure());
                fail(m_connection->failure() ? m_connection->failure()->message()
                                             : tr("%1 cannot be reached.", "%1 is a machine")
                                                       .arg(m_connection->title()));
                return;
            }
            readFacts();
        });
        m_connection->connectToMachine();
        return;
    }
    readFacts();
}

void MachinePreparation::readFacts()
{
    const RemoteMachine &machine = m_connection->machine();
    m_shell = m_connection->openShell(this);
    m_shell->run(RemoteDiscovery::factsScript(machine.outputFolder, machine.pythonExecutable), this,
                 [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                     if (!reply) {
                         // Losing the shell counts as not reaching the machine, so the failure
                         // itself is kept as well as its text.
                         unreached(reply.error());
                         fail(reply.error().message());
                         return;
                     }
                     factsRead(reply->output);
                 });
}

void MachinePreparation::factsRead(const QByteArray &answer)
{
    RemoteDiscovery::readFacts(answer, m_report);
    m_shell->close();
    // Kept ahead of the checks below, so that the facts are available even when one of them ends
    // the run.
    m_learnt = m_report;
    const RemoteMachine &machine = m_connection->machine();
    if (m_report.home.isEmpty() || m_report.outputFolder.isEmpty()) {
        fail(tr("%1 did not say where its home and output folders are.", "%1 is a machine")
                     .arg(machine.title()));
        return;
    }
    // The checks stop at the first problem: with a silent interpreter and a folder that cannot be
    // written, only the interpreter is named.
    if (!m_report.chosenVersion) {
        fail(tr("The interpreter %1 on %2 does not answer. Check the machine in Settings, "
                "Machines, and choose one that it has.",
                "%2 is a machine")
                     .arg(machine.pythonExecutable, machine.title()));
        return;
    }
    if (!m_report.outputFolderWritable) {
        fail(tr("The output folder %1 on %2 cannot be written. Choose another in Settings, "
                "Machines.",
                "%2 is a machine")
                     .arg(m_report.outputFolder, machine.title()));
        return;
    }
    deploy();
}

void MachinePreparation::deploy()
{
    m_deploy = new PythonSideDeploy(*m_connection, m_projectRoot, this);
    connect(m_deploy, &PythonSideDeploy::finished, this, [this] {
        if (m_deploy->error()) {
            fail(*m_deploy->error());
            return;
        }
        // Stored before finished() is emitted, so that a slot can already read the folder.
        m_pythonSide = m_deploy->remoteFolder();
        m_finished = true;
        emit finished();
    });
    // Started only once its signal is connected, in case it finishes within start().
    m_deploy->start();
}

// Replaces m_learnt with a report that holds the failure alone. When no failure is known, m_learnt
// stays as it was.
void MachinePreparation::unreached(const std::optional<SshFailure> &failure)
{
    if (!failure)
        return;
    MachineReport report;
    report.failure = failure;
    m_learnt = report;
}

void MachinePreparation::fail(const QString &error)
{
    // The first outcome stands: a later failure neither replaces m_error nor queues a second
    // finished().
    if (m_finished)
        return;
    m_error = error;
    m_finished = true;
    // Told after start() has returned, as every answer is.
    QMetaObject::invokeMethod(this, &MachinePreparation::finished, Qt::QueuedConnection);
}

} // namespace tessarine
