// Finding the checkpoint a run on a machine resumes from: chosen among the names as a run here
// chooses its own, and listed on the tests' sshd with only the regular files of a folder with a
// hostile name counted.
#include "remote/remotecheckpoint.h"
#include "remote/remotescript.h"
#include "remotefixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Checks the choice of a checkpoint twice: on made-up name lists in the form this helper writes,
// and on what the listing script prints over a real ssh connection. The second test fills a folder
// with two regular files and two decoys of higher step, then hands the script's output to the same
// chosen() as the first. A missing folder is recognised by the script's exit status.
QByteArray listing(const QStringList &names)
{
    QByteArray bytes;
    // A NUL ends each name instead of standing between two, so no names give no bytes, and a
    // newline within a name would not split it.
    for (const QString &name : names)
        bytes += name.toUtf8() + '\0';
    return bytes;
}

} // namespace

class TestRemoteCheckpoint : public QObject
{
    Q_OBJECT

private slots:
    void chosen_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("file"); // "" for none
        QTest::addColumn<qint64>("step");  // -1 for none
        // The steps come as 100, 900, 200 with the final file among them, so taking the first, the
        // last or the final file would fail.
        QTest::newRow("the highest step")
                << QStringList{u"0000100_adapters.safetensors"_s, u"adapters.safetensors"_s,
                               u"0000900_adapters.safetensors"_s, u"0000200_adapters.safetensors"_s}
                << u"0000900_adapters.safetensors"_s << qint64(900);
        // The final file has no number in its name, so it is found without a step.
        QTest::newRow("the final file alone")
                << QStringList{u"adapter_config.json"_s, u"adapters.safetensors"_s}
                << u"adapters.safetensors"_s << qint64(-1);
        // What stands before _adapters must be a number: x is none, and the config file holds no
        // weights.
        QTest::newRow("no checkpoint")
                << QStringList{u"adapter_config.json"_s, u"x_adapters.safetensors"_s} << QString()
                << qint64(-1);
        QTest::newRow("nothing listed") << QStringList{} << QString() << qint64(-1);
        // The last part alone would be a valid step 500; the slash before it is what rules the
        // name out.
        QTest::newRow("a name with a slash is no name")
                << QStringList{u"../0000500_adapters.safetensors"_s} << QString() << qint64(-1);
    }

    void chosen()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, file);
        QFETCH(qint64, step);
        // The folder ends in a slash here and in none in the test below, yet both expect exactly
        // one slash before the file name.
        const auto found = RemoteCheckpoint::chosen(listing(names), u"/srv/run 'a'/adapters/"_s);
        QCOMPARE(found.has_value(), !file.isEmpty());
        // The rows without a checkpoint end here, before found is dereferenced.
        if (!found)
            return;
        QCOMPARE(found->adapterFile, u"/srv/run 'a'/adapters/"_s + file);
        QCOMPARE(found->step.value_or(-1), step);
    }

    void listedOnTheMachine()
    {
        RemoteFixture fixture;
        QVERIFY2(fixture.start(), qPrintable(fixture.server.error()));
        // Holds a pointer into the fixture, so it is declared after it and destroyed before it.
        SshConnection connection(fixture.setup, fixture.machine(), &fixture.askpass);
        const QString folder = fixture.server.home()
                               + u"/runs/it's $(touch pwned) `x`\nnext/adapters"_s;
        // Step 900 as a folder and, below, step 800 as a link both beat the one numbered regular
        // file, step 100. The test passes only if both are left out.
        QVERIFY(QDir().mkpath(folder + u"/0000900_adapters.safetensors"_s)); // a folder
        for (const QString &name : {u"0000100_adapters.safetensors"_s, u"adapters.safetensors"_s}) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(folder + u"/adapters.safetensors"_s,
                            folder + u"/0000800_adapters.safetensors"_s));
        // Runs the listing script for one folder and turns its callback into a return value by
        // spinning the event loop. The callback writes to a local variable, so the lambda must not
        // return before the answer is there.
        const auto run = [&](const QString &adapters) {
            std::optional<Expected<RemoteShell::Reply, QString>> reply;
            RemoteScript::run(connection, RemoteCheckpoint::listingScript(adapters), this,
                              [&reply](const auto &answer) { reply = answer; });
            // QVERIFY returns without a value on failure, which this lambda cannot do, so a
            // timeout ends the program.
            if (!QTest::qWaitFor([&] { return reply.has_value(); }, SshWait))
                qFatal("the machine did not answer");
            return *reply;
        };
        const auto listed = run(folder);
        QVERIFY2(listed, qPrintable(listed ? QString() : listed.error()));
        QCOMPARE(listed->status, 0);
        const auto found = RemoteCheckpoint::chosen(listed->output, folder);
        QVERIFY(found);
        QCOMPARE(found->adapterFile, folder + u"/0000100_adapters.safetensors"_s);
        const auto missing = run(fixture.server.home() + u"/runs/gone/adapters"_s);
        QVERIFY(missing);
        // The script did run, so the reply itself is good; only its status says that the folder is
        // not there.
        QCOMPARE(missing->status, RemoteCheckpoint::missingFolderStatus);
        // Had the substitution in the folder's name been run from the home folder, it would have
        // left this file.
        QVERIFY(!QFile::exists(fixture.server.home() + u"/pwned"_s));
        connection.disconnectFromMachine();
    }
};

QTEST_GUILESS_MAIN(TestRemoteCheckpoint)
#include "tst_remotecheckpoint.moc"
