/*
 * Checks a machine by a chain of scripts on one shell, in which each reply starts the next step:
 * the facts, then the listing of interpreters, which needs the home folder from the facts, then
 * the probe of the candidates listed. start() enters the chain at once if the connection is up,
 * and otherwise waits for its state to settle. Failures and the last reply both end in done(),
 * which emits finished() a single time. machineProblems() turns the resulting report into
 * sentences for the user.
 */
#include "remote/machinecheck.h"

#include "model/coreguard.h"
#include "remote/remotediscovery.h"
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// Gives machineProblems(), a free function without a tr() of its own, the translation context
// MachineCheck.
struct MachineCheckText
{
    Q_DECLARE_TR_FUNCTIONS(MachineCheck)
};

} // namespace

MachineCheck::MachineCheck(SshConnection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(&connection)
{
    // Passes over the change to "connecting" and acts on the first state after it. Clearing the
    // flag keeps later changes, such as a connection that drops during the chain, from calling
    // connected() again.
    connect(&connection, &SshConnection::stateChanged, this, [this] {
        if (m_waitingForConnection && m_connection
            && m_connection->state() != SshConnection::State::connecting) {
            m_waitingForConnection = false;
            connected();
        }
    });
}

void MachineCheck::start()
{
    if (m_connection->state() == SshConnection::State::connected) {
        connected();
        return;
    }
    // Set before connectToMachine(), so that a state change within that call is not missed. An
    // attempt already under way is only waited for.
    m_waitingForConnection = true;
    if (m_connection->state() != SshConnection::State::connecting)
        m_connection->connectToMachine();
}

void MachineCheck::connected()
{
    if (!m_connection) {
        fail(SshFailure{SshFailure::Kind::failed, QString(), u"the machine was removed"_s});
        return;
    }
    // The wait also ends when the attempt failed. If the connection gives no reason, a general
    // failure with its title stands in, so that the report still shows the check as failed.
    if (m_connection->state() != SshConnection::State::connected) {
        fail(m_connection->failure().value_or(
                SshFailure{SshFailure::Kind::failed, m_connection->title(), {}}));
        return;
    }
    m_shell = m_connection->openShell(this);
    readFacts();
}

void MachineCheck::readFacts()
{
    const RemoteMachine &machine = m_connection->machine();
    m_shell->run(RemoteDiscovery::factsScript(machine.outputFolder, machine.pythonExecutable), this,
                 [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                     if (!reply) {
                         fail(reply.error());
                         return;
                     }
                     RemoteDiscovery::readFacts(reply->output, m_report);
                     listInterpreters();
                 });
}

void MachineCheck::listInterpreters()
{
    m_shell->run(RemoteDiscovery::listingScript(m_report.home), this,
                 [this](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                     if (!reply) {
                         fail(reply.error());
                         return;
                     }
                     probeInterpreters(reply->output);
                 });
}

void MachineCheck::probeInterpreters(const QByteArray &listing)
{
    const QList<RemoteDiscovery::Candidate> candidates = RemoteDiscovery::readListing(listing,
                                                                                      m_report.home);
    // The callback keeps its own copy of the candidates, because readProbes() needs the list along
    // with the output and the local one ends with this function.
    m_shell->run(RemoteDiscovery::probeScript(candidates), this,
                 [this, candidates](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                     if (!reply) {
                         fail(reply.error());
                         return;
                     }
                     m_report.interpreters = RemoteDiscovery::readProbes(reply->output, candidates,
                                                                         m_report.home);
                     done();
                 });
}

void MachineCheck::fail(const SshFailure &failure)
{
    // Drops the facts read so far: a report with a failure carries no half-filled results beside
    // it.
    m_report = MachineReport();
    m_report.failure = failure;
    done();
}

void MachineCheck::done()
{
    if (m_finished)
        return;
    // Set before the shell is closed and finished() is emitted, so that a call back into done()
    // from either stops at the test above.
    m_finished = true;
    if (m_shell)
        m_shell->close();
    emit finished();
}

QStringList machineProblems(const MachineReport &report, const QString &machine,
                            const QString &chosenInterpreter)
{
    // After a failure the other fields hold only their defaults, which would add complaints about
    // things that were not looked at.
    if (report.failure)
        return {report.failure->message()};
    QStringList problems;
    // At most one of these two applies. With no interpreter chosen but some found there is no
    // problem to report; with one chosen, only its own version counts, whatever else was found.
    if (chosenInterpreter.isEmpty() && report.interpreters.isEmpty())
        problems << MachineCheckText::tr("No Python was found on %1: install Python 3 there, or "
                                         "type the path of its interpreter.")
                            .arg(machine);
    else if (!chosenInterpreter.isEmpty() && !report.chosenVersion)
        problems << MachineCheckText::tr("The interpreter %1 is not on %2 or does not run: choose "
                                         "one of those found there.")
                            .arg(chosenInterpreter, machine);
    if (!report.outputFolderWritable)
        problems << MachineCheckText::tr("The output folder %1 on %2 cannot be written: choose a "
                                         "folder of your own there.")
                            .arg(report.outputFolder, machine);
    // Unknown free space is not reported. Below the low mark, less than 1 MiB (1048576 bytes) is
    // called full: 500000 bytes left gives the first text, 5000000 the second if that is still
    // under the mark.
    if (report.freeBytes && *report.freeBytes < lowFreeSpaceBytes)
        problems << (*report.freeBytes < 1024 * 1024
                             ? MachineCheckText::tr("The disk of the output folder %1 on %2 is "
                                                    "full: free some space there, or choose "
                                                    "another folder.")
                                       .arg(report.outputFolder, machine)
                             : MachineCheckText::tr("Little space is left for the output folder "
                                                    "%1 on %2: free some there, or choose another "
                                                    "folder.")
                                       .arg(report.outputFolder, machine));
    return problems;
}

} // namespace tessarine
