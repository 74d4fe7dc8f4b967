// Runs and Live Metrics read in German (about a third longer than English) and in Chinese at
// the smallest window: every one-line label and button holds its whole text.
#include "livemetrics/livemetricsview.h"
#include "runs/runsview.h"
#include "services/interfacetranslations.h"
#include "store/runview.h"
#include "support/grabs.h"
#include "support/labeltext.h"

#include "controls/stage.h"
#include "controls/theme.h"
#include "jobs/pythonjobrunner.h"
#include "model/trainingmetricio.h"
#include "store/storefixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTranslator>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Puts the interface into `code` alone: the translators of the language before are taken away.
void useLanguage(const QString &code)
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QVERIFY(InterfaceTranslations::install(code).isEmpty());
}

// The one-line labels and the buttons of `window` whose text is wider than the room they have.
QStringList clipped(QWidget *window)
{
    QStringList found;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        // Labels that shorten their text on purpose are subclasses; wrapped ones take lines.
        if (qstrcmp(label->metaObject()->className(), "QLabel") != 0 || label->wordWrap()
            || !label->isVisibleTo(window) || drawsRichText(label) || label->text().isEmpty())
            continue;
        const int wanted = label->fontMetrics().horizontalAdvance(label->text());
        if (wanted > label->contentsRect().width())
            found.append(u"%1 (%2 > %3)"_s.arg(label->text())
                                 .arg(wanted)
                                 .arg(label->contentsRect().width()));
    }
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const int iconRoom = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        const int wanted = button->fontMetrics().horizontalAdvance(button->text()) + iconRoom;
        if (wanted > button->width())
            found.append(u"%1 (%2 > %3)"_s.arg(button->text()).arg(wanted).arg(button->width()));
    }
    return found;
}

} // namespace

class TestRunsScreenLanguages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void screens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("runsTitle");
        QTest::newRow("German") << u"de"_s << u"Läufe"_s;
        QTest::newRow("Chinese") << u"zh_CN"_s << u"运行"_s;
    }

    void screens()
    {
        QFETCH(QString, language);
        QFETCH(QString, runsTitle);
        useLanguage(language);

        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig dpo;
        dpo.trainMode = TrainMode::dpo;
        dpo.model = u"mlx-community/Llama-3.2-1B"_s;
        makeTrainingRun(runs + u"/dpo-run"_s, dpo);
        QList<TrainingMetric> samples;
        for (int i = 1; i <= 30; ++i)
            samples.append(TrainingMetric(i * 10, {{u"loss"_s, 2.0 / i}}, QString()));
        TrainingMetricIO::write(samples, runs + u"/dpo-run/metrics.json"_s);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        refreshedRuns(*store);

        {
            Stage stage(new RunsView({*store->runHistory(), *store->jobs(), *store->preferences()}),
                        900, 600);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            QCOMPARE(stage.findChild<RunsView *>()->windowTitle(), runsTitle);
            saveGrab(&stage, u"runs-"_s + language);
            const QStringList cut = clipped(&stage);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
        }
        {
            PythonJobRunner runner;
            RunView runView(runner);
            Stage stage(new LiveMetricsView(runView), 900, 600);
            stage.show();
            QVERIFY(QTest::qWaitForWindowExposed(&stage));
            saveGrab(&stage, u"livemetrics-"_s + language);
            const QStringList cut = clipped(&stage);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
        }
    }
};

QTEST_MAIN(TestRunsScreenLanguages)
#include "tst_runsscreenlanguages.moc"
