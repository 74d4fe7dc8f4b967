// What a job is started with (its command line, environment and the spec file written into its
// run folder) is read by programs, not people: it is the same byte for byte whatever language
// the interface reads in, numbers included ("0.8", never "0,8").
#include "jobs/joblaunches.h"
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
};

} // namespace tessarine

QTEST_GUILESS_MAIN(tessarine::LanguageIndependentFiles)
#include "tst_languageindependentfiles.moc"
