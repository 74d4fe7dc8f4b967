// The record of how a run went, as written into its folder and read back: every way a job ends,
// what a damaged or foreign file reads as, and the file's own shape.
#include "model/runfilenames.h"
#include "model/runoutcome.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

using namespace tessarine;
using namespace Qt::StringLiterals;

using State = RunOutcome::State;
using OptionalCount = std::optional<qint64>;
using OptionalCode = std::optional<int>;

// Lets a JobEnding be kept in a test data column. The macro has to stand outside any namespace,
// hence the full name.
Q_DECLARE_METATYPE(tessarine::JobEnding)

namespace {

// The quarter second and the offset of one hour are there to be lost: a record that dropped either
// would not read back equal.
const QDateTime Started(QDate(2026, 12, 17), QTime(12, 0, 5, 250), QTimeZone(3600));
const QDateTime Ended(QDate(2026, 12, 17), QTime(12, 41, 0), QTimeZone(3600));

} // namespace

class TestRunOutcome : public QObject
{
    Q_OBJECT

private slots:
    void endings_data()
    {
        QTest::addColumn<JobEnding>("ending");
        QTest::addColumn<State>("state");
        QTest::addColumn<OptionalCode>("exitCode");
        QTest::addColumn<OptionalCode>("signal");
        // A clean exit leaves the code empty instead of storing 0, as the state already says it.
        QTest::newRow("finished") << JobEnding::ended(ProcessOutcome::exited(0)) << State::finished
                                  << OptionalCode() << OptionalCode();
        QTest::newRow("stopped, whatever the process then did")
                << JobEnding::stopped() << State::stopped << OptionalCode() << OptionalCode();
        QTest::newRow("exit 1") << JobEnding::ended(ProcessOutcome::exited(1)) << State::failed
                                << OptionalCode(1) << OptionalCode();
        // The signal number goes into its own field and the exit code stays empty, so 9 cannot be
        // taken for an exit code.
        QTest::newRow("killed") << JobEnding::ended(ProcessOutcome::signalled(9)) << State::failed
                                << OptionalCode() << OptionalCode(9);
        // A timeout counts as failed though neither a code nor a signal is known, so a failed
        // record may have both fields empty.
        QTest::newRow("timed out, its code unknown")
                << JobEnding::ended(ProcessOutcome::timedOut()) << State::failed << OptionalCode()
                << OptionalCode();
    }

    // Each end is written and read back as it was, with its steps, total and times.
    void endings()
    {
        QFETCH(JobEnding, ending);
        const RunOutcome started = RunOutcome::started(Started, 0, 70);
        QCOMPARE(started.state, State::running);
        // ended() gives a new record and leaves the started one as it was, which is encoded again
        // at the end of this test. The steps go from 0 to 20 here, while the start time is carried
        // over.
        const RunOutcome ended = started.ended(ending, Ended, 20, 70);
        // QTEST compares with the column of that name in the current row.
        QTEST(ended.state, "state");
        QTEST(ended.exitCode, "exitCode");
        QTEST(ended.signal, "signal");
        QCOMPARE(ended.steps, OptionalCount(20));
        QCOMPARE(ended.total, OptionalCount(70));
        QCOMPARE(ended.startedAt, Started);
        QCOMPARE(ended.endedAt, std::optional(Ended));

        QTemporaryDir folder;
        // The file has to bear the name from RunFileNames, since read() is given only the folder.
        QFile file(folder.filePath(RunFileNames::outcome()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ended.encoded());
        // Closing flushes the buffered bytes. Without it read() could find the file empty or cut
        // short.
        file.close();
        QCOMPARE(RunOutcome::read(folder.path()), std::optional(ended));
        // A record of a job still running has no end time, and has to come through encoding and
        // decoding as well.
        QCOMPARE(RunOutcome::decoded(started.encoded()), std::optional(started));
    }

    // The file is plain JSON a person can read: the state by name, counts as numbers, times with
    // their offset.
    void fileShape()
    {
        // The total is unknown both at the start and at the end, while the steps become known only
        // at the end.
        RunOutcome outcome = RunOutcome::started(Started, std::nullopt, std::nullopt)
                                     .ended(JobEnding::ended(ProcessOutcome::signalled(9)), Ended,
                                            20, std::nullopt);
        const QJsonObject object = QJsonDocument::fromJson(outcome.encoded()).object();
        QCOMPARE(object.value(u"state"_s).toString(), u"failed"_s);
        QCOMPARE(object.value(u"signal"_s).toInt(), 9);
        QCOMPARE(object.value(u"steps"_s).toInt(), 20);
        // An unknown value leaves its key out of the object altogether; it is not written as null
        // or 0.
        QVERIFY(!object.contains(u"total"_s));
        QVERIFY(!object.contains(u"exit_code"_s));
        // The offset of 3600 seconds is written as +01:00, and the time is not converted to UTC.
        QCOMPARE(object.value(u"started_at"_s).toString(), u"2026-12-17T12:00:05.250+01:00"_s);
        // Milliseconds are written even when they are zero.
        QCOMPARE(object.value(u"ended_at"_s).toString(), u"2026-12-17T12:41:00.000+01:00"_s);
    }

    // What is not a record reads as none, so that the folder looks as one without a record; a
    // record with a field it cannot use keeps the rest.
    void readsLeniently_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("record");
        QTest::addColumn<OptionalCount>("steps");
        QTest::addColumn<OptionalCount>("total");
        QTest::newRow("empty") << QByteArray() << false << OptionalCount() << OptionalCount();
        // The text breaks off inside a string, so it does not parse as JSON at all.
        QTest::newRow("cut short")
                << QByteArray("{\"state\": \"stopp") << false << OptionalCount() << OptionalCount();
        // This is valid JSON, but its top level is not an object.
        QTest::newRow("an array") << QByteArray("[]") << false << OptionalCount()
                                  << OptionalCount();
        // The state is the one field that a record cannot do without: with a name it does not
        // know, the whole record is refused, not just the field.
        QTest::newRow("an unknown state") << QByteArray("{\"state\": \"done\"}") << false
                                          << OptionalCount() << OptionalCount();
        // A number in quotes is not taken as a count, nor is a negative one. Both fields come out
        // empty while the state is kept.
        QTest::newRow("counts of the wrong kind")
                << QByteArray("{\"state\": \"stopped\", \"steps\": \"29\", \"total\": -70}") << true
                << OptionalCount() << OptionalCount();
        // 2.5 is dropped, not rounded to 2 or 3, and the good total beside it stays.
        QTest::newRow("a fraction is no count")
                << QByteArray("{\"state\": \"stopped\", \"steps\": 2.5, \"total\": 70}") << true
                << OptionalCount() << OptionalCount(70);
        // Zero means different things in the two fields: no step done yet is a count, but a total
        // of 0 is the same as an unknown total.
        QTest::newRow("a total of 0 is none")
                << QByteArray("{\"state\": \"finished\", \"steps\": 0, \"total\": 0}") << true
                << OptionalCount(0) << OptionalCount();
    }
    void readsLeniently()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, record);
        const std::optional<RunOutcome> read = RunOutcome::decoded(bytes);
        QCOMPARE(read.has_value(), record);
        // Without a record there is nothing to compare, and reading through the empty optional
        // below would be undefined.
        if (!record)
            return;
        QTEST(read->steps, "steps");
        QTEST(read->total, "total");
    }

    void noFileNoRecord()
    {
        QTemporaryDir folder;
        // The folder exists but is empty; the next line asks for a folder that does not exist.
        // Both give no record rather than an error.
        QCOMPARE(RunOutcome::read(folder.path()), std::nullopt);
        QCOMPARE(RunOutcome::read(folder.filePath(u"gone"_s)), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRunOutcome)
#include "tst_runoutcome.moc"
