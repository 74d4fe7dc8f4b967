// What a job is started with (its command line, environment and the run's settings file
// written into its run folder) is read by programs, not people: it is the same byte for byte
// whatever language the interface reads in, numbers included ("0.8", never "0,8"). So are the
// files the user saves for other programs: the comparison's table as CSV.
#include "jobs/joblaunches.h"
#include "runs/state/comparisontable.h"
#include "runs/state/runcomparison.h"
#include "services/interfacetranslations.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

JobLaunches::Context context()
{
    JobLaunches::Context made;
    made.inputs.pythonExecutable = u"/usr/bin/python3"_s;
    made.inputs.packagePath = u"/opt/velotune"_s;
    made.inputs.workingDirectory = u"/opt/project"_s;
    made.outputRoot = u"/tmp/tessarine-no-such-root"_s;
    made.now = QDateTime(QDate(2026, 3, 14), QTime(15, 9, 26));
    made.loginShell = u"/bin/bash"_s;
    made.home = u"/home/someone"_s;
    return made;
}

TrainingConfig trainingConfig()
{
    TrainingConfig config;
    config.learningRate = 2.5e-4;
    config.lrDecayFraction = 0.75;
    config.iters = 12345;
    return config;
}

SyntheticConfig syntheticConfig()
{
    SyntheticConfig config;
    config.multiturnPercentile = 0.65;
    config.numSamples = 25000;
    return config;
}

// Everything of the launches that a program reads, as one text to compare. Not the command as the
// console shows it, which is read by the user.
QByteArray programsPart(const JobLaunch &launch)
{
    QByteArray text = launch.program.toUtf8() + '\n' + launch.arguments.join(u'\n').toUtf8() + '\n'
                      + launch.workingDirectory.toUtf8() + '\n'
                      + launch.environment.toStringList().join(u'\n').toUtf8() + '\n'
                      + launch.runFolder.toUtf8() + '\n' + launch.foldersToMake.join(u'\n').toUtf8()
                      + '\n';
    if (launch.spec) {
        text += launch.spec->path.toUtf8() + '\n';
        text += launch.spec->bytes ? launch.spec->bytes.value() : QByteArray("(not written)");
    }
    return text;
}

QList<QByteArray> everyLaunch()
{
    const JobLaunches::Context made = context();
    return {programsPart(JobLaunches::training(trainingConfig(), 72, made)),
            programsPart(JobLaunches::synthetic(syntheticConfig(), std::nullopt, made)),
            programsPart(JobLaunches::packageUpdate(true, made))};
}

// Two runs with settings that differ, and losses with fractions and thousands.
QByteArray comparisonCsv()
{
    QList<PersistedRun> runs;
    QList<RunColumns> columns;
    for (const double rate : {1e-5, 2.5e-4}) {
        PersistedRun run;
        run.id = u"run-"_s + QString::number(runs.size());
        run.title = run.id;
        run.folderURL = QUrl::fromLocalFile(u"/nowhere/"_s + run.id);
        TrainingConfig config;
        config.learningRate = rate;
        config.batchSize = runs.isEmpty() ? 1 : 4;
        run.spec = config;
        runs.append(run);
        RunColumns made;
        for (int step = 1; step <= 3; ++step)
            made.add(step * 10, {{u"loss"_s, 1234.5 / step}, {u"val_loss"_s, 0.25 * step}});
        made.finish();
        columns.append(made);
    }
    RunComparison comparison(runs);
    for (qsizetype i = 0; i < columns.size(); ++i)
        comparison.setColumns(i, columns.at(i));
    return ComparisonTable::csv(
            ComparisonTable::table(comparison, {u"loss"_s, u"val_loss"_s}, true));
}

} // namespace

class LanguageIndependentFiles : public QObject
{
    Q_OBJECT

private slots:
    void sameInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("de") << u"de"_s;
        QTest::newRow("zh_CN") << u"zh_CN"_s;
    }

    void sameInEveryLanguage()
    {
        QFETCH(QString, language);
        InterfaceTranslations::install(u"en"_s);
        const QList<QByteArray> english = everyLaunch();
        QVERIFY(english.at(0).contains("\"learning_rate\": 0.00025"));
        QVERIFY(InterfaceTranslations::install(language).isEmpty());
        // The interface really reads otherwise now.
        QVERIFY(QCoreApplication::translate("tessarine::SettingsView", "Settings") != u"Settings"_s);
        const QList<QByteArray> translated = everyLaunch();
        QCOMPARE(translated.size(), english.size());
        for (qsizetype i = 0; i < english.size(); ++i)
            QCOMPARE(translated.at(i), english.at(i));
    }

    void comparisonCsvSameInEveryLanguage_data() { sameInEveryLanguage_data(); }

    // The table the comparison shows reads in the interface's language; the CSV saved from it
    // keeps English headers and numbers that read back.
    void comparisonCsvSameInEveryLanguage()
    {
        QFETCH(QString, language);
        InterfaceTranslations::install(u"en"_s);
        const QByteArray english = comparisonCsv();
        QVERIFY2(english.startsWith("Run,Outcome,Steps,"), english.constData());
        QVERIFY2(english.contains(",Learning Rate,"), english.constData());
        QVERIFY2(english.contains(",Final loss,Best loss,Final val_loss,Best val_loss\r\n"),
                 english.constData());
        QVERIFY2(english.contains(",411.5,411.5,0.75,0.25\r\n"), english.constData());
        QVERIFY(InterfaceTranslations::install(language).isEmpty());
        QVERIFY(QCoreApplication::translate("ComparisonTable", "Run") != u"Run"_s);
        QCOMPARE(comparisonCsv(), english);
    }
};

} // namespace tessarine

QTEST_GUILESS_MAIN(tessarine::LanguageIndependentFiles)
#include "tst_languageindependentfiles.moc"
