// The settings a synthetic-data generation is refused for: which fields, for which kind, backend
// and DPO target, and the lines that name them.
#include "model/syntheticproblems.h"

#include <QTest>

#include <functional>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Edit = std::function<void(SyntheticConfig &)>;
// Needed for the "edit" column, since a QTest table can only hold types known to the meta-type
// system.
Q_DECLARE_METATYPE(Edit)

class TestSyntheticProblems : public QObject
{
    Q_OBJECT

private slots:
    void defaultsCanRun()
    {
        QVERIFY(SyntheticProblems::problems(SyntheticConfig()).isEmpty());
        // The DPO config keeps its initial models and sets no base URL, so this also shows that
        // those are enough for a provider with a default address.
        SyntheticConfig dpo;
        dpo.kind = SyntheticKind::dpo;
        dpo.backend = SyntheticBackend::openrouter;
        QVERIFY(SyntheticProblems::problems(dpo).isEmpty());
    }

    // Each row edits a fresh config and lists the fields that must be reported, in order. Rows
    // that expect no problem leave the list and the first line empty.
    void problems_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("first"); // the first line, whole

        // The ending shared by messages about a model that runs on this computer; a provider's
        // generator gets a different ending that names the provider.
        const QString mlxModel = u"choose a Hugging Face model id or a model folder on this "
                                 "computer."_s;
        QTest::newRow("no dataset") << Edit([](SyntheticConfig &c) { c.datasetPath = u"  "_s; })
                                    << QStringList{u"datasetPath"_s}
                                    << u"Prompt dataset is empty: choose a Hugging Face dataset "
                                       "id or a file or folder of prompts on this computer."_s;
        QTest::newRow("no generator, local")
                << Edit([](SyntheticConfig &c) { c.model.clear(); }) << QStringList{u"model"_s}
                << u"Generator model is empty: "_s + mlxModel;
        // Problems come in a fixed order, the dataset before the model, and a text of nothing but
        // whitespace counts as empty.
        QTest::newRow("no dataset, no generator, provider")
                << Edit([](SyntheticConfig &c) {
                       c.backend = SyntheticBackend::lmstudio;
                       c.datasetPath.clear();
                       c.model = u"\n"_s;
                   })
                << QStringList{u"datasetPath"_s, u"model"_s}
                << u"Prompt dataset is empty: choose a Hugging Face dataset id or a file or "
                   "folder of prompts on this computer."_s;
        // The line carries the provider's display name, here "OpenAI", in place of the advice for
        // a local model.
        QTest::newRow("provider, no generator")
                << Edit([](SyntheticConfig &c) {
                       c.backend = SyntheticBackend::openai;
                       c.model.clear();
                   })
                << QStringList{u"model"_s}
                << u"Generator model is empty: type the id of a model that OpenAI serves, or "
                   "pick one from its list."_s;
        // DPO needs the model of each side it writes; SFT's generator is not asked for.
        QTest::newRow("dpo, both sides, no models") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.model.clear();
            c.baseModel.clear();
            c.teacherModel.clear();
        }) << QStringList{u"baseModel"_s, u"teacherModel"_s}
                                                    << u"Base model is empty: "_s + mlxModel;
        // Only the chosen side is written here, so the base model, which writes the rejected one,
        // may be missing.
        QTest::newRow("dpo, chosen only, no base model") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget::chosen;
            c.baseModel.clear();
        }) << QStringList() << QString();
        QTest::newRow("dpo, rejected only, no teacher") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget::rejected;
            // The base model's message keeps its local wording although the backend is a provider:
            // the backend choice does not apply to the rejected side. The missing teacher is not
            // reported, as no chosen side is written.
            c.backend = SyntheticBackend::ollama;
            c.teacherModel.clear();
            c.baseModel.clear();
        }) << QStringList{u"baseModel"_s} << u"Base model is empty: "_s + mlxModel;
        QTest::newRow("no samples")
                << Edit([](SyntheticConfig &c) { c.numSamples = 0; })
                << QStringList{u"numSamples"_s} << u"Samples must be 1 or more; it is 0."_s;
        QTest::newRow("negative samples")
                << Edit([](SyntheticConfig &c) { c.numSamples = -5; })
                << QStringList{u"numSamples"_s} << u"Samples must be 1 or more; it is -5."_s;
        // The limit itself is allowed; only a larger count is refused.
        QTest::newRow("samples at the limit") << Edit([](SyntheticConfig &c) {
            c.numSamples = SyntheticProblems::maximumSamples;
        }) << QStringList() << QString();
        // The number is too large for 32 bits, so it also shows that the count is kept whole up to
        // the message, where the digits are grouped by commas.
        QTest::newRow("samples past the limit")
                << Edit([](SyntheticConfig &c) { c.numSamples = 99999999999999; })
                << QStringList{u"numSamples"_s}
                << u"Samples must be at most 10,000,000; it is 99,999,999,999,999."_s;
        QTest::newRow("no batch") << Edit([](SyntheticConfig &c) { c.batchSize = 0; })
                                  << QStringList{u"batchSize"_s}
                                  << u"Batch must be 1 or more; it is 0."_s;
        // Concurrent shows for a provider only, and is checked only there.
        QTest::newRow("no concurrency, local")
                << Edit([](SyntheticConfig &c) { c.maxConcurrent = 0; }) << QStringList()
                << QString();
        QTest::newRow("no concurrency, provider") << Edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            // The address is filled in so that concurrency is the only problem left; a custom
            // server without one would add baseURL to the list.
            c.baseURL = u"http://gpu-box:8000/v1"_s;
            c.maxConcurrent = 0;
        }) << QStringList{u"maxConcurrent"_s} << u"Concurrent must be 1 or more; it is 0."_s;
        // A custom server has no default address; the others fall back on theirs.
        const QString noBaseURL = u"Base URL is empty: type the address of the server's "
                                  "OpenAI-compatible interface, such as http://localhost:8000/v1."_s;
        QTest::newRow("custom server, no base URL") << Edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            // A space and a tab count as no address, as with the other texts.
            c.baseURL = u" \t"_s;
        }) << QStringList{u"baseURL"_s} << noBaseURL;
        // Three problems at once fix the order: model, then base URL, then concurrency. The base
        // URL is not set here because it is empty to begin with.
        QTest::newRow("custom server, no base URL, no model") << Edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::custom;
            c.model.clear();
            c.maxConcurrent = 0;
        }) << QStringList{u"model"_s, u"baseURL"_s, u"maxConcurrent"_s}
                                                              << u"Generator model is empty: type "
                                                                 "the id of a model that Custom "
                                                                 "serves, or pick one from its "
                                                                 "list."_s;
        // The chosen side is the one written by the server, so its address is needed, just as it
        // is for SFT.
        QTest::newRow("custom server, dpo writing the chosen side") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.backend = SyntheticBackend::custom;
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget::chosen;
        }) << QStringList{u"baseURL"_s} << noBaseURL;
        // With only the rejected side to write, the server is not used and its missing address is
        // no problem.
        QTest::newRow("custom server, dpo keeping the chosen side") << Edit([](SyntheticConfig &c) {
            c.kind = SyntheticKind::dpo;
            c.backend = SyntheticBackend::custom;
            c.dpoGenerationTarget = SyntheticDPOGenerationTarget::rejected;
        }) << QStringList() << QString();
        QTest::newRow("another provider, no base URL") << Edit([](SyntheticConfig &c) {
            c.backend = SyntheticBackend::ollama;
            c.baseURL.clear();
        }) << QStringList() << QString();
    }

    // Checks the same result through both calls: problems() gives the full list, and problem() the
    // line for one field.
    void problems()
    {
        QFETCH(Edit, edit);
        QFETCH(QStringList, fields);
        QFETCH(QString, first);
        SyntheticConfig config;
        edit(config);
        QStringList found;
        for (const SyntheticProblems::Problem &problem : SyntheticProblems::problems(config))
            found.append(problem.field);
        // Compares the field names as a list, so the order and a repeated entry matter too.
        QCOMPARE(found, fields);
        // first() must not be called on an empty list, so the messages are compared only where the
        // row expects a problem.
        if (!fields.isEmpty()) {
            QCOMPARE(SyntheticProblems::problems(config).first().message, first);
            QCOMPARE(SyntheticProblems::problem(config, fields.first()), first);
        }
        // A field without a problem gives an empty string; no row's edit puts seed at fault.
        QCOMPARE(SyntheticProblems::problem(config, u"seed"_s), QString());
    }

    // Continuing a run, Samples is the total to reach: it must be above the records the run
    // holds, or the job ends at once having added none.
    void samplesAboveHeldRecords_data()
    {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<qint64>("samples");
        QTest::addColumn<qsizetype>("held"); // -1: not known
        QTest::addColumn<QString>("problem");

        const QString run = u"/runs/a/generated-data"_s;
        // Reaching 120 with 120 already held would add nothing, so an equal count is refused and
        // not only a smaller one.
        QTest::newRow("at the records") << run << qint64(120) << qsizetype(120)
                                        << u"The run being continued already holds 120 records "
                                           "and Samples is the total to reach: set Samples above "
                                           "120 to add any; it is 120."_s;
        // The message switches to the singular "record" when just one is held.
        QTest::newRow("below, one record")
                << run << qint64(1) << qsizetype(1)
                << u"The run being continued already holds 1 record and Samples is the total to "
                   "reach: set Samples above 1 to add any; it is 1."_s;
        // 121 against 120 held leaves one record to add, the smallest count that is accepted.
        QTest::newRow("one above") << run << qint64(121) << qsizetype(120) << QString();
        // Zero held records is a known count and differs from an unknown one; a total of 1 is
        // above it.
        QTest::newRow("an empty run") << run << qint64(1) << qsizetype(0) << QString();
        // With no count to compare against, the total is accepted and only the general limits
        // apply.
        QTest::newRow("records not known") << run << qint64(5) << qsizetype(-1) << QString();
        // A fresh generation writes a folder of its own, whatever was listed.
        QTest::newRow("fresh") << u" \n"_s << qint64(5) << qsizetype(120) << QString();
        // A count no generation takes is said once, as it is without a run.
        QTest::newRow("none at all")
                << run << qint64(0) << qsizetype(120) << u"Samples must be 1 or more; it is 0."_s;
    }

    void samplesAboveHeldRecords()
    {
        QFETCH(QString, resume);
        QFETCH(qint64, samples);
        QFETCH(qsizetype, held);
        QFETCH(QString, problem);
        SyntheticConfig config;
        config.resumeOutputDir = resume;
        config.numSamples = samples;
        // The table uses -1 because its column is a plain number; the call takes an optional,
        // where an absent value means that the count is not known.
        const auto records = held < 0 ? std::nullopt : std::optional(held);
        QCOMPARE(SyntheticProblems::problem(config, u"numSamples"_s, records), problem);
        // Also counts the problems, so a total of 0 against 120 held must give one line and not a
        // second one about the held records.
        QCOMPARE(SyntheticProblems::problems(config, records).size(), problem.isEmpty() ? 0 : 1);
    }

    // The records of the run being continued are those its folder was listed with; a folder
    // not listed has none known.
    void heldRecordsOfTheListedRun_data()
    {
        QTest::addColumn<QString>("resume");
        QTest::addColumn<qsizetype>("held"); // -1: none known

        QTest::newRow("as listed") << u"/out/b/generated-data"_s << qsizetype(7);
        // The surrounding whitespace and the closing slash are ignored when the folder is matched
        // with the list.
        QTest::newRow("padded, trailing slash") << u" /out/b/generated-data/\n"_s << qsizetype(7);
        // The ~ is replaced by the home folder passed to the call, so the path becomes
        // /home/me/out/a/generated-data, which is the folder of run a.
        QTest::newRow("under the home folder") << u"~/out/a/generated-data"_s << qsizetype(3);
        // Has the same ending as run a's folder but lies outside the home folder; the whole path
        // must match.
        QTest::newRow("another run's folder") << u"/out/a/generated-data"_s << qsizetype(-1);
        QTest::newRow("a run without records file") << u"/out/c/generated-data"_s << qsizetype(-1);
        QTest::newRow("not listed") << u"/elsewhere/generated-data"_s << qsizetype(-1);
        QTest::newRow("fresh") << QString() << qsizetype(-1);
    }

    // Looks the folder up in a fixed list of three runs, so nothing is read from disk by the test
    // itself.
    void heldRecordsOfTheListedRun()
    {
        QFETCH(QString, resume);
        QFETCH(qsizetype, held);
        LocalRunOutput a(u"a"_s, u"/home/me/out/a/generated-data"_s);
        a.records = 3;
        LocalRunOutput b(u"b"_s, u"/out/b/generated-data"_s);
        b.records = 7;
        // Its records stay unset, so a match on this folder still gives no count.
        const LocalRunOutput c(u"c"_s, u"/out/c/generated-data"_s);
        SyntheticConfig config;
        config.resumeOutputDir = resume;
        // The home folder is an argument, which keeps the result independent of the account that
        // runs the test. The -1 of the table is turned into an empty optional, as above.
        QCOMPARE(SyntheticProblems::heldRecords(config, {a, b, c}, u"/home/me"_s),
                 held < 0 ? std::nullopt : std::optional(held));
    }
};

// None of these tests needs a window, so a main() without a GUI application is enough.
QTEST_GUILESS_MAIN(TestSyntheticProblems)
#include "tst_syntheticproblems.moc"
