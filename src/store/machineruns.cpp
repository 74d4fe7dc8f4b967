/*
 * Copies the adapters of runs that took place on another machine to this computer, tells which of
 * them are here, and deletes a run's folder there. Copying and deleting both pass refusal() first,
 * so the run's record and its remote path are checked before the machine is asked for anything. A
 * run is known by its cleaned local folder: m_copies, m_copiesEnded and m_cancelled share that
 * key, and copyChanged() carries it. A copy reports through that signal, while the look at the
 * disk and the deletion answer through futures.
 */
#include "store/machineruns.h"

#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "remote/remotefoldercopy.h"
#include "remote/remotescript.h"
#include "remote/sshconnection.h"
#include "store/machines.h"
#include "store/whenfinished.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace tessarine {

MachineRuns::MachineRuns(Machines &machines, QObject *parent)
    : QObject(parent)
    , m_machines(machines)
{
    // machineOf() and refusal() ask m_machines afresh at each call, so what they answer can change
    // whenever the machines do.
    connect(&machines, &Machines::machinesChanged, this, &MachineRuns::machinesChanged);
}

// The copies end with this part: what arrived stays for the next launch to go on from.
MachineRuns::~MachineRuns() = default;

// Cleaning makes different spellings of one folder the same key: "/runs/a/" and "/runs/./a" both
// give "/runs/a". Symbolic links are not resolved.
QString MachineRuns::key(const PersistedRun &run)
{
    return QDir::cleanPath(run.folderURL.toLocalFile());
}

QString MachineRuns::adaptersHerePath(const PersistedRun &run)
{
    return key(run) + u"/adapters"_s;
}

// Empty both for a run without a machine record and for a machine no longer listed; refusal()
// tests the record first to tell the two apart.
std::optional<RemoteMachine> MachineRuns::machineOf(const PersistedRun &run) const
{
    return run.machineRun ? m_machines.machine(run.machineRun->machineId) : std::nullopt;
}

std::optional<QString> MachineRuns::refusal(const PersistedRun &run, Action action) const
{
    // Comes first because everything below reads the record, and because the local folder is the
    // key and the place the copy goes to.
    if (!run.machineRun || !run.folderURL.isLocalFile())
        return tr("This run did not run on another machine.");
    const MachineRunRecord &record = *run.machineRun;
    const bool copying = action == Action::copy;
    if (!machineOf(run)) {
        return (copying ? tr("%1 is no longer among the machines in Settings: add it again to "
                             "copy its adapters.",
                             "%1 is a machine")
                        : tr("%1 is no longer among the machines in Settings: add it again to "
                             "delete its folder there.",
                             "%1 is a machine"))
                .arg(record.machine);
    }
    // The record is a file here: what it names reaches the machine's shell as one word, and
    // only a path that can be one.
    if (!record.remoteFolder.startsWith(u'/')) {
        return (copying ? tr("The record of this run does not say where its folder on %1 is, so "
                             "Tessarine cannot copy its adapters.",
                             "%1 is a machine")
                        : tr("The record of this run does not say where its folder on %1 is, so "
                             "Tessarine cannot delete its folder there.",
                             "%1 is a machine"))
                .arg(record.machine);
    }
    // An absolute path can still be unfit; the rule's own message is then the refusal.
    if (const auto problem = RemoteMachineRules::pathProblem(record.remoteFolder,
                                                             tr("Its folder there")))
        return *problem;
    return std::nullopt;
}

std::optional<MachineRuns::Copy> MachineRuns::copy(const PersistedRun &run) const
{
    // A run whose copy was never started in this session has no entry, and value() gives null for
    // it.
    const RemoteFolderCopy *copy = m_copies.value(key(run));
    if (!copy)
        return std::nullopt;
    return Copy{copy->isRunning(), copy->copiedBytes(), copy->totalBytes(),
                m_copiesEnded.contains(key(run)), copy->error()};
}

std::optional<QString> MachineRuns::copyAdapters(const PersistedRun &run)
{
    if (const auto refused = refusal(run, Action::copy))
        return refused;
    const QString folder = key(run);
    // Asking again while the copy runs counts as success and leaves that copy going.
    if (RemoteFolderCopy *running = m_copies.value(folder); running && running->isRunning())
        return std::nullopt;
    SshConnection *connection = m_machines.connection(run.machineRun->machineId);
    if (!connection)
        return run.machineRun->machine + u" cannot be reached."_s;
    // The earlier copy has ended, and its marks go with it: a leftover mark would make the new
    // copy look complete, or cancelled, before its time.
    delete m_copies.take(folder);
    m_copiesEnded.remove(folder);
    m_cancelled.remove(folder);
    auto *copy = new RemoteFolderCopy(*connection, run.machineRun->remoteFolder + u"/adapters"_s,
                                      adaptersHerePath(run), this);
    m_copies.insert(folder, copy);
    connect(copy, &RemoteFolderCopy::progressChanged, this,
            [this, folder] { emit copyChanged(folder); });
    connect(copy, &RemoteFolderCopy::finished, this, [this, folder, copy] {
        // A cancelled copy ends without an error too, with its files still partial.
        const bool cancelled = m_cancelled.remove(folder);
        // Only the copy still registered for the folder may mark it as ended, and only when it had
        // no error and was not cancelled.
        if (m_copies.value(folder) == copy && !copy->error() && !cancelled)
            m_copiesEnded.insert(folder);
        emit copyChanged(folder);
    });
    // Started after it is registered and connected, so that even an end reported at once finds its
    // entry and its handler.
    copy->start();
    emit copyChanged(folder);
    return std::nullopt;
}

void MachineRuns::cancelCopy(const PersistedRun &run)
{
    RemoteFolderCopy *copy = m_copies.value(key(run));
    if (!copy || !copy->isRunning())
        return;
    // Marked before cancel(), since the handler of finished() may run within that call and must
    // already find the mark.
    m_cancelled.insert(key(run));
    copy->cancel();
}

QFuture<MachineRuns::AdaptersHere> MachineRuns::adaptersHere(const PersistedRun &run) const
{
    // The path is worked out before the task starts, so the worker thread holds a string of its
    // own and touches neither the run nor this object.
    return QtConcurrent::run(backgroundPool(), [whole = adaptersHerePath(run)] {
        // The partial folder decides first: with both "adapters.partial" and "adapters" present
        // the answer is partial. A symbolic link named "adapters" counts as none.
        if (QFileInfo(whole + u".partial"_s).isDir())
            return AdaptersHere::partial;
        const QFileInfo info(whole);
        return info.isDir() && !info.isSymLink() ? AdaptersHere::whole : AdaptersHere::none;
    });
}

QFuture<MachineRuns::Deletion> MachineRuns::deleteThere(const PersistedRun &run)
{
    if (const auto refused = refusal(run, Action::remove)) {
        return QtFuture::makeReadyFuture(
                Deletion{false, *refused + u" Nothing was deleted on the machine."_s});
    }
    // The record and the machine are copied because the reply comes later, when the caller's run
    // may be gone. Both dereferences rely on refusal() having found them.
    const MachineRunRecord record = *run.machineRun;
    const RemoteMachine machine = *machineOf(run);
    SshConnection *connection = m_machines.connection(machine.id);
    // The promise is shared with the reply's handler, which outlives this call; each path settles
    // it once.
    auto promise = startedPromise<Deletion>();
    const auto settle = [promise](const Deletion &deletion) {
        promise->addResult(deletion);
        promise->finish();
    };
    if (!connection) {
        settle({false, record.machine + u" cannot be reached: nothing was deleted there."_s});
        return promise->future();
    }
    RemoteScript::run(
            *connection, RemoteRunFolder::removalScript(record.remoteFolder, machine.outputFolder),
            this,
            [settle, record,
             title = machine.title()](const Expected<RemoteShell::Reply, QString> &reply) {
                if (!reply) {
                    settle({false, record.remoteFolder + u" on "_s + title + u" was not deleted: "_s
                                           + reply.error()});
                    return;
                }
                // An answer that cannot be read leaves the folder's state unknown, so the message
                // says "may not have been deleted" and quotes the machine.
                const auto removal = RemoteRunFolder::readRemoval(reply->output);
                if (!removal) {
                    settle({false, record.remoteFolder + u" on "_s + title
                                           + u" may not have been deleted: the machine answered "_s
                                           + QString::fromUtf8(reply->output).trimmed()});
                    return;
                }
                // A folder that was already gone counts as deleted, so asking for the deletion a
                // second time succeeds too.
                const bool gone = *removal == RemoteRunFolder::Removal::removed
                                  || *removal == RemoteRunFolder::Removal::gone;
                settle({gone, RemoteRunFolder::removalText(*removal, record.remoteFolder, title)});
            });
    return promise->future();
}

} // namespace tessarine
