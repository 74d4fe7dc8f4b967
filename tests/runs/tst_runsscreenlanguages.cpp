// Runs and Live Metrics read in German (about a third longer than English) and in Chinese at
// the smallest window: every one-line label and button holds its whole text.
#include "livemetrics/livemetricsview.h"
#include "runs/runcardview.h"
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
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTest>
#include <QTranslator>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Puts the interface into `code` alone (English, the sources' own, when empty): the translators
// of the language before are taken away.
void useLanguage(const QString &code)
{
    for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    if (code.isEmpty())
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    else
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

// The rows of `image` between `top` and `bottom` (inclusive) and over x in [left, right] that hold
// any ink: a pixel unlike the plain fill at `fillX` of the same row.
QList<int> inkRows(const QImage &image, int top, int bottom, int left, int right, int fillX)
{
    QList<int> rows;
    for (int y = top; y <= bottom; ++y) {
        const QColor fill = image.pixelColor(fillX, y);
        for (int x = left; x <= right; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - fill.red()) + std::abs(pixel.green() - fill.green())
                        + std::abs(pixel.blue() - fill.blue())
                        + std::abs(pixel.alpha() - fill.alpha())
                > 24) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

// The blank rows between a card's "Final loss" caption and its figure, as the card is painted:
// -1 where the two run into each other.
int footerGap(const RunCard &card)
{
    const QRect rect(0, 0, RunCard::minimumWidth, RunCard::height);
    QImage image(rect.size(), QImage::Format_ARGB32_Premultiplied);
    // On the window's own dark base, as the screen shows it.
    image.fill(Theme::color(Theme::Color::windowBase));
    {
        QPainter painter(&image);
        card.paint(painter, rect, RunCard::Part::none);
    }
    const RunCard::Geometry g = card.geometry(rect);
    // The figure column, below the sparkline, down to the card's outline.
    const QList<int> rows = inkRows(image, g.sparkline.bottom() + 2, rect.bottom() - 2,
                                    g.footer.left(), g.footer.left() + 50, g.footer.left() - 4);
    int runs = 0;
    int gap = -1;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows.at(i) != rows.at(i - 1) + 1) {
            ++runs;
            if (i > 0)
                gap = rows.at(i) - rows.at(i - 1) - 1;
        }
    }
    return runs == 2 ? gap : -1;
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
            // A caption in a taller script keeps as far from its figure as an English one.
            const RunCard card = stage.findChild<RunsView *>()->grid()->card(0);
            const int gap = footerGap(card);
            useLanguage({});
            const int englishGap = footerGap(card);
            useLanguage(language);
            QVERIFY2(englishGap > 0 && gap >= englishGap - 1,
                     qPrintable(u"%1 blank rows, %2 in English"_s.arg(gap).arg(englishGap)));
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
