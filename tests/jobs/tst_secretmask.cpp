// The secrets a job is handed, masked in what the runner shows and keeps of its output, however
// the pipe cuts that output.
#include "jobs/fakejoblauncher.h"
#include "jobs/pythonjobrunner.h"
#include "jobs/secretmask.h"

#include <QTest>

#include <memory>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

const QString Key = u"sk-proj-0123456789abcdef"_s;
const QString Token = u"hf_ABCDEFGHIJKLMNOPQRSTUV"_s;

// A runner whose job, handed `secrets`, prints what a test gives it.
struct PrintingJob
{
    explicit PrintingJob(const QStringList &secrets)
    {
        PythonJobRunner::Options options;
        options.launcher = launcher.launcher();
        runner = std::make_unique<PythonJobRunner>(options);
        JobLaunch launch;
        launch.displayCommand = u"job"_s;
        launch.secrets = secrets;
        if (!runner->start(launch))
            qFatal("the job did not start");
    }

    void print(QByteArrayView bytes) { launcher.jobs.constLast()->print(bytes.toByteArray()); }
    void end() { launcher.jobs.constLast()->end(ProcessOutcome::exited(0)); }

    // The lines of the job's own output, without the runner's.
    QStringList outputLines() const
    {
        QStringList lines;
        for (const QString &line : runner->logLines()) {
            if (!line.startsWith(u"[Tessarine] "_s))
                lines.append(line);
        }
        return lines;
    }
    QStringList rawReports() const
    {
        QStringList lines;
        for (qsizetype i = 0; i < runner->metrics().size(); ++i)
            lines.append(runner->metrics().rawLine(i));
        return lines;
    }

    FakeJobLauncher launcher;
    std::unique_ptr<PythonJobRunner> runner;
};

// The output in pieces cut at `cuts` (ascending offsets).
QList<QByteArray> cutAt(const QByteArray &output, const QList<qsizetype> &cuts)
{
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        pieces.append(output.mid(from, cut - from));
        from = cut;
    }
    pieces.append(output.mid(from));
    return pieces;
}

bool holdsASecret(const QStringList &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.contains(Key) || line.contains(Token);
    });
}

} // namespace

class TestSecretMask : public QObject
{
    Q_OBJECT

private slots:
    void mask_data()
    {
        QTest::addColumn<QStringList>("secrets");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("a provider's error")
                << QStringList{Key} << u"401: {\"error\": \"bad key "_s + Key + u"\"}"_s
                << u"401: {\"error\": \"bad key sk-…(hidden)\"}"_s;
        QTest::newRow("twice, and the token")
                << QStringList{Key, Token} << Key + u" " + Token + u" " + Key
                << u"sk-…(hidden) hf_…(hidden) sk-…(hidden)"_s;
        QTest::newRow("a key without a kind's beginning")
                << QStringList{u"0123456789abcdef"_s} << u"key=0123456789abcdef;"_s
                << u"key=…(hidden);"_s;
        QTest::newRow("three letters before the dash name no kind")
                << QStringList{u"abc-0123456789"_s} << u"abc-0123456789"_s << u"…(hidden)"_s;
        QTest::newRow("a secret inside another goes with the longer one")
                << QStringList{u"abcdefgh"_s, u"xxabcdefghyy"_s} << u"xxabcdefghyy and abcdefgh"_s
                << u"…(hidden) and …(hidden)"_s;
        QTest::newRow("stored with white space around it")
                << QStringList{u" \n"_s, u"  "_s + Token + u"\n"_s} << u"HF_TOKEN="_s + Token
                << u"HF_TOKEN=hf_…(hidden)"_s;
        QTest::newRow("not UTF-16 ASCII") << QStringList{u"schlüssel-über-alles"_s}
                                          << u"key schlüssel-über-alles."_s << u"key …(hidden)."_s;
        // Local servers take anything for a key: "none" or "ollama" must not mark every
        // mention of the words.
        QTest::newRow("too short to look for")
                << QStringList{u"ollama"_s, u"none"_s, u""_s} << u"ollama answered: none"_s
                << u"ollama answered: none"_s;
        QTest::newRow("case counts") << QStringList{Key} << Key.toUpper() << Key.toUpper();
        QTest::newRow("part of a secret inside a line is no secret")
                << QStringList{Key} << Key.chopped(1) + u" and more"_s
                << Key.chopped(1) + u" and more"_s;
        // A message cut at a fixed length, the cut inside the key it repeats.
        QTest::newRow("a beginning of it ends the line")
                << QStringList{Key} << u"401: bad key "_s + Key.first(15)
                << u"401: bad key sk-…(hidden)"_s;
        QTest::newRow("white space after the beginning")
                << QStringList{Key} << u"bad key "_s + Key.first(10) + u" \t"_s
                << u"bad key sk-…(hidden) \t"_s;
        QTest::newRow("four characters are hidden")
                << QStringList{Key} << u"bad key "_s + Key.first(4) << u"bad key sk-…(hidden)"_s;
        // Three are what the mark shows of the kind anyway, and end innocent lines.
        QTest::newRow("three are the kind alone")
                << QStringList{Key} << u"keys begin with sk-"_s << u"keys begin with sk-"_s;
        QTest::newRow("every line of a text")
                << QStringList{Key} << u"first "_s + Key.first(12) + u"\r\nsecond\n"_s
                << u"first sk-…(hidden)\r\nsecond\n"_s;
        QTest::newRow("the whole secret and a beginning")
                << QStringList{Key} << Key + u" then "_s + Key.first(9)
                << u"sk-…(hidden) then sk-…(hidden)"_s;
        // A provider's JSON escapes a key's quotes and backslashes (and may escape slashes and
        // every character outside ASCII); a URL percent-encodes what is not a letter or digit.
        QTest::newRow("escaped in JSON") << QStringList{u"ab\"cd\\ef/0123"_s}
                                         << u"{\"detail\": \"bad key ab\\\"cd\\\\ef\\/0123\"}"_s
                                         << u"{\"detail\": \"bad key …(hidden)\"}"_s;
        QTest::newRow("escaped twice in JSON")
                << QStringList{u"ab\"cd\\ef0123"_s}
                << u"\"{\\\"key\\\": \\\"ab\\\\\\\"cd\\\\\\\\ef0123\\\"}\""_s
                << u"\"{\\\"key\\\": \\\"…(hidden)\\\"}\""_s;
        QTest::newRow("outside ASCII, escaped in JSON")
                << QStringList{u"schlüssel-über-alles"_s}
                << u"{\"key\": \"schl\\u00fcssel-\\u00fcber-alles\"}"_s
                << u"{\"key\": \"…(hidden)\"}"_s;
        QTest::newRow("percent-encoded")
                << QStringList{u"abc+def/ghi=jk"_s}
                << u"GET /v1?key=abc%2Bdef%2Fghi%3Djk and /v1?key=abc%2bdef%2fghi%3djk"_s
                << u"GET /v1?key=…(hidden) and /v1?key=…(hidden)"_s;
    }

    void mask()
    {
        QFETCH(QStringList, secrets);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const SecretMask mask(secrets);
        QCOMPARE(mask.masked(text), expected);
        QString out = u"left from before"_s;
        QCOMPARE(mask.mask(text, out), expected != text);
        if (expected != text)
            QCOMPARE(out, expected);
    }

    // Whatever the pipe cuts, every line shows and keeps what the whole line masked at once
    // does: the output cut once at every place, and twice at every pair of places around the
    // first secret.
    void everyCutOfTheOutput_data()
    {
        QTest::addColumn<QByteArray>("output");
        const QByteArray key = Key.toUtf8();
        const QByteArray token = Token.toUtf8();
        QTest::newRow("a report and a provider's error")
                << "Loading\nIter 3: Train loss 1.250, note " + key
                           + "\nHTTP 401: {\"error\": \"bad key " + key + "\"}\ndone\n";
        QTest::newRow("the token twice, the last line unfinished")
                << "token " + token + " and " + token + "\nend " + token;
        QTest::newRow("split by an escape sequence")
                << "\x1b[31mbad key " + key.left(9) + "\x1b[0m" + key.mid(9) + "\n";
        QTest::newRow("redrawn with carriage returns")
                << "up " + key + " 10%\rup " + key + " 20%\r\nok\n";
        QTest::newRow("a provider's message cut inside the key")
                << "HTTP 401: bad key " + key.left(15) + "\nIter 2: Train loss 1.000, "
                           + key.left(6) + "\nend\n";
        QTest::newRow("nothing to hide") << QByteArray("Iter 1: Train loss 2.000\nall well\n");
    }

    void everyCutOfTheOutput()
    {
        QFETCH(QByteArray, output);
        // The oracle: the same output, whole, from a job without secrets, each line masked.
        PrintingJob plain({});
        plain.print(output);
        plain.end();
        const SecretMask mask({Key, Token});
        QStringList expectedLines;
        for (const QString &line : plain.outputLines())
            expectedLines.append(mask.masked(line));
        QStringList expectedReports;
        for (const QString &line : plain.rawReports())
            expectedReports.append(mask.masked(line));
        QVERIFY(!expectedLines.isEmpty());
        QVERIFY(!holdsASecret(expectedLines) && !holdsASecret(expectedReports));

        QList<QList<qsizetype>> cutsToTry;
        for (qsizetype at = 1; at < output.size(); ++at)
            cutsToTry.append(QList<qsizetype>{at});
        const qsizetype first = std::max(output.indexOf(Key.toUtf8()),
                                         output.indexOf(Token.toUtf8()));
        if (first >= 0) {
            for (qsizetype a = first; a < first + Key.size(); ++a) {
                for (qsizetype b = a + 1; b <= first + Key.size(); ++b)
                    cutsToTry.append(QList<qsizetype>{a, b});
            }
        }
        for (const QList<qsizetype> &cuts : std::as_const(cutsToTry)) {
            PrintingJob job({Key, Token});
            for (const QByteArray &piece : cutAt(output, cuts))
                job.print(piece);
            job.end();
            const QByteArray where = "cut at " + QByteArray::number(cuts.constFirst())
                                     + (cuts.size() > 1 ? " and " + QByteArray::number(cuts.at(1))
                                                        : QByteArray());
            QVERIFY2(job.outputLines() == expectedLines,
                     qPrintable(job.outputLines().join(u" | "_s) + u", "_s
                                + QString::fromLatin1(where)));
            QVERIFY2(job.rawReports() == expectedReports, where.constData());
        }
    }

    // A line too long to show is shown as its beginning: the beginning of a secret that the cut
    // falls into must not show either.
    void longLineCutInsideASecret()
    {
        PrintingJob job({Key});
        const qsizetype shown = PythonJobRunner::maxLogLineLength;
        QByteArray line(shown - 5, 'x');
        line += Key.toUtf8();
        line += QByteArray(OutputLineDecoder::MaxPendingLine + 100, 'y');
        // Read in pieces as a pipe gives them, the first ending inside the secret.
        job.print(QByteArrayView(line).first(shown));
        for (qsizetype from = shown; from < line.size(); from += 65536)
            job.print(QByteArrayView(line).sliced(from,
                                                  std::min<qsizetype>(65536, line.size() - from)));
        job.print("\n");
        job.end();
        const QStringList lines = job.outputLines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.constFirst().startsWith(QString(shown - 5, u'x') + u"sk-…"_s));
        QVERIFY(!lines.constFirst().contains(Key.left(5)));
    }

    // A piece that goes on from one cut inside a secret begins with the secret's end, which is
    // hidden too; inside a piece, a secret's end is no secret.
    void endOfASecretAtTheStartOfAPiece()
    {
        const SecretMask mask({Key});
        const QString piece = Key.sliced(9) + u" more"_s;
        const QString inside = u"x"_s + piece;
        QString out;
        QVERIFY(mask.mask(piece, out, true));
        QCOMPARE(out, u"sk-…(hidden) more"_s);
        QVERIFY(!mask.mask(piece, out));
        QVERIFY(!mask.mask(inside, out, true));
    }

    // The mask is for what is shown and kept: what the output means is read from it as it is.
    // A secret that reads like a metric's key ("iteration") leaves every report its step.
    void secretsDoNotChangeWhatTheOutputMeans()
    {
        PrintingJob job({u"iteration"_s});
        job.print("@@tessarine_metric {\"iteration\": 5, \"loss\": 1.5}\n"
                  "Iter 6: Train loss 1.250, iteration note\n");
        job.end();
        QCOMPARE(job.runner->metrics().size(), 2);
        QCOMPARE(job.runner->metrics().at(0).step, 5);
        QCOMPARE(job.runner->metrics().at(0).values, (MetricValues{{u"loss"_s, 1.5}}));
        QCOMPARE(job.runner->metrics().at(1).step, 6);
        QCOMPARE(job.rawReports(),
                 (QStringList{u"@@tessarine_metric {\"…(hidden)\": 5, \"loss\": 1.5}"_s,
                              u"Iter 6: Train loss 1.250, …(hidden) note"_s}));
        QCOMPARE(job.outputLines(), (QStringList{u"Iter 6: Train loss 1.250, …(hidden) note"_s}));
    }

    // A secret in a metric's name is masked in the name that is shown and kept.
    void secretInAMetricsName()
    {
        PrintingJob job({Key});
        const QByteArray line = "@@tessarine_metric {\"iteration\": 1, \"" + Key.toUtf8()
                                + "\": 2.5, \"loss\": 1.5}\n";
        job.print(line);
        job.end();
        QCOMPARE(job.runner->metrics().size(), 1);
        QCOMPARE(job.runner->metrics().at(0).values,
                 (MetricValues{{u"loss"_s, 1.5}, {u"sk-…(hidden)"_s, 2.5}}));
    }

    // What the runner itself says of the job (a start's refusal, a failure it reports) is masked
    // too.
    void runnersOwnLines()
    {
        PrintingJob job({Token});
        job.runner->appendSystemLine(u"Could not read "_s + Token);
        QCOMPARE(job.runner->logLines().constLast(), u"[Tessarine] Could not read hf_…(hidden)"_s);
    }
};

QTEST_GUILESS_MAIN(TestSecretMask)
#include "tst_secretmask.moc"
