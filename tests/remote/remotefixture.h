#pragma once

// What the tests of remote/ share: a real sshd (support/sshserver.h), the application's askpass
// socket with a stand-in for the dialog, and the SshSetup that reaches that server.

#include "remote/askpassserver.h"
#include "remote/remotemachine.h"
#include "remote/sshconnection.h"
#include "remote/sshsetup.h"
#include "store/jobsshutdown.h"
#include "support/sshserver.h"

#include <QList>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <functional>
#include <optional>

// ssh under a loaded machine: logging in may take seconds.
constexpr int SshWait = 60000;

// Answers ssh's questions as a test says, and keeps every question asked.
class ScriptedQuestions : public tessarine::SshQuestions
{
public:
    std::function<std::optional<QString>(const tessarine::AskpassQuestion &)> answerWith =
            [](const tessarine::AskpassQuestion &) { return std::optional<QString>(); };
    QList<tessarine::AskpassQuestion> asked;

    void ask(const tessarine::AskpassQuestion &question, Answer answer) override
    {
        asked.append(question);
        answer(answerWith(question));
    }
};

struct RemoteFixture
{
    TestSsh::Server server;
    tessarine::AskpassServer askpass;
    ScriptedQuestions questions;
    tessarine::SshSetup setup;

    // Starts the server; false (with server.error()) when it cannot.
    bool start(bool trustKey = true)
    {
        if (!server.start(trustKey))
            return false;
        setup.options = server.clientOptions();
        setup.controlFolder = server.controlFolder();
        setup.askpassProgram = tessarine::findAskpassProgram();
        setup.environment = TestSsh::Server::clientEnvironment();
        setup.controlPersist = std::chrono::seconds(60);
        askpass.setResponder(&questions);
        return bool(askpass.listen(setup.controlFolder + QStringLiteral("/askpass")));
    }

    tessarine::RemoteMachine machine(
            const QString &destination = QString::fromLatin1(TestSsh::Server::alias)) const
    {
        tessarine::RemoteMachine machine;
        machine.id = QStringLiteral("test");
        machine.destination = destination;
        machine.pythonExecutable = QStringLiteral("/usr/bin/python3");
        return machine;
    }

    // How many times the server let a client log in.
    int logins() const { return int(server.log().count("Accepted publickey")); }
};

// Connects and waits for the answer: connected, or failed.
inline bool connectAndWait(tessarine::SshConnection &connection)
{
    connection.connectToMachine();
    return QTest::qWaitFor(
            [&connection] {
                return connection.state() != tessarine::SshConnection::State::connecting;
            },
            SshWait);
}

// Quits as the quit question's keep button does, leaving the jobs on machines running there.
// Gives the question that was asked, or nothing when the quit did not finish.
inline std::optional<tessarine::JobsShutdown::Confirmation> quitKeepingMachineJobs(
        tessarine::Jobs &jobs)
{
    tessarine::JobsShutdown shutdown(jobs);
    const tessarine::JobsShutdown::Confirmation asked = shutdown.confirmation();
    QSignalSpy finished(&shutdown, &tessarine::JobsShutdown::finished);
    shutdown.begin(true);
    if (!finished.wait(SshWait))
        return std::nullopt;
    return asked;
}
