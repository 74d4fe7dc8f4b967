#pragma once

#include "remote/askpassquestion.h"
#include "remote/machinereport.h"
#include "remote/remotemachine.h"
#include "remote/sshsetup.h"
#include "services/livememorymonitor.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <memory>
#include <optional>

namespace tessarine {

class AskpassServer;
class MachineCheck;
class RemoteMemoryReader;
class SettingsStore;
class SshConnection;

// The machines jobs can run on: the list Settings keeps (no secret in it), each machine's
// shared connection and its latest check, and the questions ssh asks while it connects (an
// unknown host key, a passphrase, a password), which wait here for the window to show them and
// the user to answer: nothing here ever opens a dialog, and an answer is handed to ssh and
// kept nowhere.
class Machines : public QObject, public SshQuestions
{
    Q_OBJECT

public:
    // Loads the saved machines. Questions are heard on a socket in `setup.controlFolder`, opened
    // with the first connection; when that cannot be had, ssh asks nothing (a key with a
    // passphrase then cannot be used) and askpassStatus() says why.
    Machines(SettingsStore &settings, const SshSetup &setup, QObject *parent = nullptr);
    // Ends the checks under way; leaves the shared connections, which end by themselves once
    // idle, to the jobs that may still follow on them.
    ~Machines() override;

    const QList<RemoteMachine> &machines() const { return m_machines; }
    std::optional<RemoteMachine> machine(const QString &id) const;

    // Why a machine with these settings cannot be added; nothing when it can.
    std::optional<QString> addProblem(const QString &destination, int port) const;
    // Adds a machine (destination trimmed), saved at once; its id is made here. Nothing when
    // addProblem() refuses it.
    std::optional<RemoteMachine> add(const QString &destination, int port = 0);
    // Changes a machine's interpreter and output folder (found by its id), saved at once.
    // Returns the problem, in words, when they cannot be used.
    std::optional<QString> update(const RemoteMachine &machine);
    // Forgets the machine and ends its shared connection.
    void remove(const QString &id);

    // The machine training runs on, by its id; empty for this computer. A machine that is
    // removed gives its place back to this computer.
    QString trainingMachine() const { return m_trainingMachine; }
    void setTrainingMachine(const QString &id);
    // The machine a synthetic-data generation with the local-model backend runs on, the same
    // way; the providers' backends always run here.
    QString syntheticMachine() const { return m_syntheticMachine; }
    void setSyntheticMachine(const QString &id);

    // As the user picks it in Train: a machine not checked since the application started is
    // checked, so that the memory estimate has its memory to go by.
    void pickTrainingMachine(const QString &id);

    // Reads the memory of the machine (by its id) over its shared connection while a job of it
    // runs (RemoteMemoryReader); empty stops reading and forgets the reading.
    void watchMemory(const QString &id);
    QString memoryWatched() const { return m_memoryWatched; }
    // The watched machine's latest reading; nothing before the first or while none is watched.
    std::optional<LiveMemoryMonitor::Snapshot> liveMemory() const;

    // The mirror folders of the jobs on machines to follow again at the next launch, oldest
    // first: those left running at a quit, and those followed now, which an application that
    // goes without a word (killed) leaves behind; saved at once.
    QStringList keptRuns() const;
    void keepRun(const QString &mirrorFolder);
    void forgetKeptRun(const QString &mirrorFolder);

    // Checks the machine: reachable, interpreters, memory, GPUs, free space.
    void check(const QString &id);
    bool isChecking(const QString &id) const { return m_checks.contains(id); }
    // What the preparation of the machine for a job learnt of it (MachinePreparation::learnt)
    // becomes its report, so that Settings shows it as it is now: its facts, with the
    // interpreters of the latest check (a machine never checked is checked then, for them),
    // or that it could not be reached. A check under way has the last word.
    void takePreparedReport(const QString &id, const MachineReport &learnt);
    // The latest check's report, if any since the machine was added or changed.
    std::optional<MachineReport> report(const QString &id) const;
    // What the latest check found in the way of a run, in words (empty: none, or no check).
    QStringList problems(const QString &id) const;

    // The shared connection to the machine, made on first use and owned here: its jobs run on
    // it (RemoteJob, PythonSideDeploy).
    SshConnection *connection(const QString &id);

    // The question ssh waits on, oldest first; nothing when none waits.
    std::optional<AskpassQuestion> pendingQuestion() const;
    // Answers the pending question: the text typed (a host key is accepted by "yes"), or
    // nothing to cancel it. The answer is handed to ssh and forgotten.
    void answerQuestion(const std::optional<QString> &answer);
    // Why ssh cannot ask anything here; empty when it can.
    QString askpassStatus() const { return m_askpassStatus; }
    // Where the askpass socket hands ssh's questions: they wait for answerQuestion().
    void ask(const AskpassQuestion &question, Answer answer) override;

signals:
    void machinesChanged();
    void trainingMachineChanged();
    void syntheticMachineChanged();
    void checkingChanged(const QString &id);
    void reportChanged(const QString &id);
    void pendingQuestionChanged();
    void liveMemoryChanged();

private:
    struct Question
    {
        AskpassQuestion question;
        Answer answer;
    };

    AskpassServer *askpass();
    void load();
    void save();
    void forget(const QString &id);

    SettingsStore &m_settings;
    SshSetup m_setup;
    AskpassServer *m_askpass = nullptr;
    QString m_askpassStatus;
    QList<RemoteMachine> m_machines;
    QString m_trainingMachine;
    QString m_syntheticMachine;
    QHash<QString, SshConnection *> m_connections;
    QHash<QString, MachineCheck *> m_checks;
    QHash<QString, MachineReport> m_reports;
    std::deque<Question> m_questions;
    QString m_memoryWatched;
    RemoteMemoryReader *m_memoryReader = nullptr;
};

} // namespace tessarine
