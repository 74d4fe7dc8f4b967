/*
 * Runs real logins through SshConnection and RemoteShell against the server that a RemoteFixture
 * starts, with a callback answering the askpass questions in place of a person. A test that logs
 * in starts the fixture, bends the server or the answers to its case, builds a connection from the
 * fixture's setup, machine and askpass, waits in connectAndWait, and then reads state() and
 * failure(). Keys and answers have to be set before that wait, since questions come up during the
 * login. Shells are opened after it, on the connection it left. Replies arrive through callbacks,
 * so the checks on them run the event loop for up to SshWait.
 */
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"
#include "remotefixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Makes the asynchronous run() look like a plain call. A timeout and an SshFailure both come back
// as a default Reply, so callers have to compare with output that such a Reply does not have, as
// "one\n".
RemoteShell::Reply runAndWait(RemoteShell &shell, const QString &script)
{
    // Two layers: the outer optional is empty until the callback has run, the inner Expected then
    // holds the reply or the failure.
    std::optional<Expected<RemoteShell::Reply, SshFailure>> got;
    // Declared after `got` and so destroyed before it: the callback writes through a reference to
    // `got`, which does not outlive this function.
    QObject context;
    shell.run(script, &context,
              [&got](const Expected<RemoteShell::Reply, SshFailure> &reply) { got = reply; });
    // `*got` is looked at only once the wait has seen a value; the other way round, a timeout
    // would dereference an empty optional.
    if (!QTest::qWaitFor([&got] { return got.has_value(); }, SshWait) || !*got)
        return {};
    return got->value();
}

} // namespace

// QTest finds the private slots through the meta-object and runs each one once, or once per row
// where a slot of the same name with `_data` exists. The fixtures are locals of the tests, so no
// login or recorded question carries over from one run to the next.
class TestSshConnection : public QObject
{
    Q_OBJECT

private slots:
    void sessionsShareOneLogin();
    void scriptsRunInOrderWithTheirStatus();
    void unknownHostShowsItsFingerprint_data();
    void unknownHostShowsItsFingerprint();
    void changedHostKeyIsRefused();
    void passphraseIsAskedThroughTheApplication_data();
    void passphraseIsAskedThroughTheApplication();
    void failuresSayWhatHappened_data();
    void failuresSayWhatHappened();
    void controlPathFitsASocket();
};

void TestSshConnection::sessionsShareOneLogin()
{
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    QVERIFY(connectAndWait(connection));
    QCOMPARE(connection.state(), SshConnection::State::connected);
    // The file at controlPath() stands for the shared login: it is there while the login is up,
    // and the end of this test waits for it to go.
    QVERIFY(QFile::exists(connection.controlPath()));

    // Three shells and a second connection object to the same machine: one login in all.
    RemoteShell first(connection);
    RemoteShell second(connection);
    QCOMPARE(runAndWait(first, u"echo one"_s).output, "one\n");
    QCOMPARE(runAndWait(second, u"echo two"_s).output, "two\n");
    // Made while `connection` is still up, so that there is a login to join; the count of 1 below
    // depends on that order.
    SshConnection again(fixture.setup, fixture.machine(), &fixture.askpass);
    QVERIFY(connectAndWait(again));
    QCOMPARE(again.state(), SshConnection::State::connected);
    RemoteShell third(again);
    QCOMPARE(runAndWait(third, u"echo three"_s).output, "three\n");
    QCOMPARE(fixture.logins(), 1);
    QVERIFY(fixture.questions.asked.isEmpty());
    connection.disconnectFromMachine();
    // The file may go only after disconnectFromMachine() has returned, so its removal is polled
    // for instead of checked at once.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(connection.controlPath()), SshWait);
}

void TestSshConnection::scriptsRunInOrderWithTheirStatus()
{
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    QVERIFY(connectAndWait(connection));
    RemoteShell shell(connection);
    // Attached before the event loop runs again, so the signal cannot slip by. Six scripts must
    // give one ready(), not one each.
    QSignalSpy ready(&shell, &RemoteShell::ready);

    // Sent at once, answered in order; `exit` ends its script alone; a script that reads its
    // input gets nothing of the scripts after it; a reply of megabytes comes whole over many
    // reads, and the one after it too.
    QList<RemoteShell::Reply> replies;
    QObject context;
    const QStringList scripts{u"printf 'no newline'"_s,
                              u"echo out; echo err >&2; exit 3"_s,
                              u"cat; echo after-cat"_s,
                              u"printf '%s' \"$HOME\""_s,
                              u"head -c 3000000 /dev/zero | tr '\\0' x"_s,
                              u"echo last"_s};
    for (const QString &script : scripts) {
        // A failure is stored as a default Reply, so the list still grows to six and the
        // comparison at that index shows which script went wrong. Since callbacks append, the
        // index is also the check of the order.
        shell.run(script, &context, [&replies](const Expected<RemoteShell::Reply, SshFailure> &r) {
            replies.append(r ? r.value() : RemoteShell::Reply{});
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(replies.size(), 6, SshWait);
    QCOMPARE(ready.size(), 1);
    QCOMPARE(replies[0], (RemoteShell::Reply{0, "no newline"}));
    // The reply carries what the script wrote to both its output and its error stream, in the
    // order written, beside the exit status 3.
    QCOMPARE(replies[1], (RemoteShell::Reply{3, "out\nerr\n"}));
    QCOMPARE(replies[2], (RemoteShell::Reply{0, "after-cat\n"}));
    // The quotes reach the remote shell as they are, and it expands $HOME there: the answer is the
    // server's home, not that of this process.
    QCOMPARE(replies[3], (RemoteShell::Reply{0, fixture.server.home().toUtf8()}));
    QCOMPARE(replies[4], (RemoteShell::Reply{0, QByteArray(3000000, 'x')}));
    QCOMPARE(replies[5], (RemoteShell::Reply{0, "last\n"}));

    // A channel that ends answers what it still owed with the failure.
    std::optional<SshFailure> failure;
    // Kills the parent of the shell that runs the script, so the channel dies under it. The sleep
    // keeps the script from ending first with an ordinary reply.
    shell.run(u"kill -KILL $PPID; sleep 5"_s, &context,
              [&failure](const Expected<RemoteShell::Reply, SshFailure> &reply) {
                  // An ordinary reply leaves `failure` empty, so the wait below runs out and the
                  // test fails.
                  if (!reply)
                      failure = reply.error();
              });
    QTRY_VERIFY_WITH_TIMEOUT(failure.has_value(), SshWait);
    QVERIFY(shell.isClosed());
}

void TestSshConnection::unknownHostShowsItsFingerprint_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

// Both rows must be asked the same single question and part only by the answer: `yes` connects and
// records the key, no answer fails the connection with nothing recorded and no login.
void TestSshConnection::unknownHostShowsItsFingerprint()
{
    QFETCH(bool, accept);
    RemoteFixture fixture;
    QVERIFY2(fixture.start(false), qPrintable(fixture.server.error()));
    fixture.server.forgetHostKeys();
    // A question of another kind gets no answer in either row, so only the host key question can
    // be what lets the login through.
    fixture.questions.answerWith = [accept](const AskpassQuestion &question) {
        return question.kind == AskpassQuestion::Kind::hostKey && accept
                       ? std::optional<QString>(u"yes"_s)
                       : std::nullopt;
    };
    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    QVERIFY(connectAndWait(connection));

    QCOMPARE(fixture.questions.asked.size(), 1);
    // Taken after the size check, which leaves the test on a mismatch: first() on an empty list
    // would be out of bounds.
    const AskpassQuestion &question = fixture.questions.asked.first();
    QCOMPARE(question.kind, AskpassQuestion::Kind::hostKey);
    QCOMPARE(question.fingerprint, fixture.server.hostKeyFingerprint());
    QCOMPARE(question.keyType, u"ED25519"_s);
    QCOMPARE(question.machine, u"tessarine-test"_s);
    QFile known(fixture.server.knownHosts());
    QVERIFY(known.open(QIODevice::ReadOnly));
    if (accept) {
        QCOMPARE(connection.state(), SshConnection::State::connected);
        QVERIFY(known.readAll().contains("ssh-ed25519"));
    } else {
        QCOMPARE(connection.state(), SshConnection::State::failed);
        QCOMPARE(connection.failure()->kind, SshFailure::Kind::hostKeyRejected);
        QCOMPARE(known.size(), 0);
        QCOMPARE(fixture.logins(), 0);
    }
}

void TestSshConnection::changedHostKeyIsRefused()
{
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    fixture.questions.answerWith = [](const AskpassQuestion &) { return u"yes"_s; };
    // The key changes after start() and the server restarts before the connection is made, so the
    // login meets a key other than the one known for this machine.
    QVERIFY(fixture.server.changeHostKey());
    QVERIFY2(fixture.server.restart(), qPrintable(fixture.server.error()));

    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    QVERIFY(connectAndWait(connection));
    QCOMPARE(connection.state(), SshConnection::State::failed);
    QCOMPARE(connection.failure()->kind, SshFailure::Kind::hostKeyChanged);
    QVERIFY(connection.failure()->message().contains(u"has changed"));
    // Nothing was asked that could let it through, and nothing logged in.
    QVERIFY(fixture.questions.asked.isEmpty());
    QCOMPARE(fixture.logins(), 0);
}

void TestSshConnection::passphraseIsAskedThroughTheApplication_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<SshFailure::Kind>("failure");
    // The failure kind here is a filler: the test reads that column only when `connects` is false.
    QTest::newRow("right") << std::optional<QString>(u"correct horse"_s) << true
                           << SshFailure::Kind::failed;
    QTest::newRow("cancelled") << std::optional<QString>() << false << SshFailure::Kind::cancelled;
}

void TestSshConnection::passphraseIsAskedThroughTheApplication()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, connects);
    QFETCH(SshFailure::Kind, failure);
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    // Has to be the same text as the answer in the "right" row, or that row could not connect.
    QVERIFY(fixture.server.usePassphraseKey(u"correct horse"_s));
    fixture.questions.answerWith = [answer](const AskpassQuestion &) { return answer; };

    SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
    QVERIFY(connectAndWait(connection));
    QVERIFY(!fixture.questions.asked.isEmpty());
    QCOMPARE(fixture.questions.asked.first().kind, AskpassQuestion::Kind::passphrase);
    QVERIFY(fixture.questions.asked.first().isSecret());
    if (connects) {
        QCOMPARE(connection.state(), SshConnection::State::connected);
        // Asked once: the sessions after the login ride on it.
        RemoteShell shell(connection);
        QCOMPARE(runAndWait(shell, u"echo in"_s).output, "in\n");
        QCOMPARE(fixture.questions.asked.size(), 1);
    } else {
        QCOMPARE(connection.state(), SshConnection::State::failed);
        QCOMPARE(connection.failure()->kind, failure);
    }
}

void TestSshConnection::failuresSayWhatHappened_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<SshFailure::Kind>("kind");
    QTest::newRow("server down") << u"tessarine-test"_s << false << SshFailure::Kind::unreachable;
    // The `.invalid` domain is reserved and never resolves, so this row does not hang on the
    // network around it. The server is up, which leaves the name as the one cause.
    QTest::newRow("unknown name") << u"no-such-host.invalid"_s << true
                                  << SshFailure::Kind::unresolved;
    // The host is the one that works in the other tests; only the user before the @ is wrong, so
    // the failure comes from the login itself.
    QTest::newRow("unknown user") << u"no-such-user-here@tessarine-test"_s << true
                                  << SshFailure::Kind::authFailed;
}

void TestSshConnection::failuresSayWhatHappened()
{
    QFETCH(QString, destination);
    QFETCH(bool, serverUp);
    QFETCH(SshFailure::Kind, kind);
    RemoteFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
    // Started and then stopped, so the row has the same setup as the others and lacks just the
    // listening server.
    if (!serverUp)
        fixture.server.stop();
    SshConnection connection(fixture.setup, fixture.machine(destination), &fixture.askpass);
    QVERIFY(connectAndWait(connection));
    QCOMPARE(connection.state(), SshConnection::State::failed);
    QCOMPARE(connection.failure()->kind, kind);
    QVERIFY(!connection.failure()->message().isEmpty());
}

void TestSshConnection::controlPathFitsASocket()
{
    // A runtime folder too long for a socket path falls back to one that fits.
    const QString deep = QDir::tempPath() + u'/' + QString(90, u'r');
    QVERIFY(QDir().mkpath(deep));
    const auto folder = SshControlFolder::ensure(deep);
    QVERIFY(folder);
    QVERIFY(folder->size() <= SshControlFolder::longestFolder);
    // The mask keeps the two read bits, so an empty result means that neither the group nor others
    // may read the folder.
    QCOMPARE(QFileInfo(*folder).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
    QDir(deep).removeRecursively();
}

// Gives the tests a QCoreApplication: an event loop for the waits, without a display.
QTEST_GUILESS_MAIN(TestSshConnection)
#include "tst_sshconnection.moc"
