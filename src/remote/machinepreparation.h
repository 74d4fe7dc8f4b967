#pragma once

#include "remote/machinereport.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace tessarine {

class PythonSideDeploy;
class RemoteShell;
class SshConnection;

// What a job needs of a machine before it can start there, found over its shared connection:
// its facts (home folder, memory, the output folder as its shell resolves it, whether the chosen
// interpreter answers) and the Python side of the project root in place (PythonSideDeploy).
// Each failure in words the user acts on.
class MachinePreparation : public QObject
{
    Q_OBJECT

public:
    MachinePreparation(SshConnection &connection, const QString &projectRoot,
                       QObject *parent = nullptr);
    ~MachinePreparation() override;

    // Starts; finished() follows, once.
    void start();

    bool isFinished() const { return m_finished; }
    // Why the machine cannot take the job; nothing once it can.
    const std::optional<QString> &error() const { return m_error; }
    // What the machine said of itself.
    const MachineReport &report() const { return m_report; }
    // The Python side's folder there, absolute.
    const QString &pythonSide() const { return m_pythonSide; }
    // What the preparation learnt of the machine for its report in Settings: its facts once
    // they were read (all but its interpreters, which a check lists), or that it could not be
    // reached, and why; nothing when it did not get so far.
    const std::optional<MachineReport> &learnt() const { return m_learnt; }

signals:
    void finished();

private:
    void readFacts();
    void factsRead(const QByteArray &answer);
    void deploy();
    void fail(const QString &error);
    void unreached(const std::optional<SshFailure> &failure);

    QPointer<SshConnection> m_connection;
    QString m_projectRoot;
    RemoteShell *m_shell = nullptr;
    PythonSideDeploy *m_deploy = nullptr;
    MachineReport m_report;
    QString m_pythonSide;
    std::optional<QString> m_error;
    std::optional<MachineReport> m_learnt;
    bool m_finished = false;
};

} // namespace tessarine
