// The live memory card: what it shows collapsed and expanded, its colours and bar, and that its
// texts fit the sidebar's width.
#include "controls/fittedlabel.h"
#include "controls/symbolview.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "shell/livememorycard.h"
#include "shell/state/livememorycardstate.h"
#include "support/grabs.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Verdict = MemoryEstimator::Verdict;

namespace {

// The shift is done on a quint64 because products such as 32 * gib, which is 2^35 bytes, would
// overflow a 32-bit int.
constexpr quint64 gib = quint64(1) << 30;

// Builds a reading from the share in use: 0.75 becomes 7.5 GiB of 10, exactly on a threshold,
// while 0.7499 falls just under it. Rounding rather than truncating keeps a product that lands a
// hair low from losing a byte and slipping below the threshold.
LiveMemoryMonitor::Snapshot sample(double ratio, const QString &chip = u"AMD Ryzen 7 7840U"_s)
{
    // Ten GiB, so that the shares of the thresholds are whole byte counts.
    return {chip, quint64(std::llround(ratio * 10 * gib)), 10 * gib, QDateTime::currentDateTime()};
}

// The figures stay at 20 of 32 GiB whatever the verdict, so a test can ask for any verdict without
// finding a configuration that leads to it.
MemoryEstimator::Report report(Verdict verdict, std::optional<QString> suggestion = {})
{
    MemoryEstimator::Report r;
    r.totalMemory = 32 * gib;
    r.estimatedPeak = 20 * gib;
    r.verdict = verdict;
    r.summary = u"Qwen/Qwen3-0.6B · LoRA rank 8 · batch 4 · sequence 2048"_s;
    r.suggestion = std::move(suggestion);
    return r;
}

// The card in a column of the sidebar footer's width, laid out.
struct Column
{
    // Adding the card to this window's layout makes the window its parent, so the window deletes
    // it. The card pointer is good only as long as the Column lives.
    QWidget window;
    LiveMemoryCard *card;

    // Takes a card made with new and no parent. On return it has been shown and laid out, so its
    // geometry and visibility can be read at once.
    Column(LiveMemoryCard *shown, int width)
        : card(shown)
    {
        auto *layout = new QVBoxLayout(&window);
        // Without margins the card gets the full width asked for, so the widths in the tests are
        // the card's own.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        // The stretch takes up what is left of the 600 pixels. Without it the card could be pulled
        // taller, and comparing card heights would say nothing about their contents.
        layout->addStretch(1);
        window.resize(width, 600);
        // isVisible() is true only for a child of a shown window, and the tests rely on it.
        window.show();
        QApplication::processEvents();
    }
};

} // namespace

class TestLiveMemoryCard : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots and their data functions, so the colours that
    // colours_data() reads and those the cards use come from the same applied theme.
    void initTestCase() { Theme::apply(*qApp); }

    // Follows one card through expanding, new data while expanded, and collapsing.
    void clickTogglesTheDetails()
    {
        Column column(new LiveMemoryCard(sample(0.5), report(Verdict::risky, u"Lower the batch"_s)),
                      220);
        LiveMemoryCard *card = column.card;
        auto *chevron = card->findChild<SymbolView *>(u"memory.chevron"_s);
        QVERIFY(!card->isExpanded());
        // The details are made when the card first expands.
        QVERIFY(!card->findChild<QWidget *>(u"memory.details"_s));
        // Collapsed, the fill reads 0, which is less than the 2 that barFill() expects of the
        // smallest reading once expanded.
        QCOMPARE(card->barFillWidth(), 0.0);
        QCOMPARE(card->toolTip(), u"Click for live memory details"_s);
        QCOMPARE(chevron->symbol(), u"chevron.down"_s);
        const int collapsedHeight = card->height();

        // This click lands near the right end and the later one near the left, so both ends of the
        // header have to toggle the card.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 20, 10));
        QVERIFY(card->isExpanded());
        auto *details = card->findChild<QWidget *>(u"memory.details"_s);
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QCOMPARE(card->toolTip(), u"Click to collapse"_s);
        QCOMPARE(chevron->symbol(), u"chevron.up"_s);
        QCOMPARE(card->findChild<WrappedLabel *>(u"memory.usage"_s)->text(),
                 u"5.0 GB used of 10.0 GB"_s);
        // The peak drops its decimal when it is whole, unlike the live figure above, which keeps
        // 5.0.
        QCOMPARE(card->findChild<WrappedLabel *>(u"memory.peak"_s)->text(),
                 u"20 GB estimated peak"_s);
        QVERIFY(card->findChild<QWidget *>(u"memory.suggestion"_s)->isVisible());
        // The new height arrives with a later layout pass, so it is waited for rather than read at
        // once.
        QTRY_VERIFY(card->height() > collapsedHeight);

        // A new sample keeps it expanded; a report without a suggestion drops the box.
        card->setSnapshot(sample(0.6));
        card->setEstimate(report(Verdict::likelyFits));
        QVERIFY(card->isExpanded());
        // The box is looked up again and asked for its visibility, so it has to be hidden, not
        // deleted.
        QVERIFY(!card->findChild<QWidget *>(u"memory.suggestion"_s)->isVisible());

        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(!card->isExpanded());
        // Uses the pointer taken while expanded: collapsing hides the details and must leave them
        // alive.
        QVERIFY(!details->isVisible());
    }

    // The first two rows pair a live colour with a different estimate colour, so a card that used
    // one for both would fail. The verdict travels as an int and is cast back in colours().
    void colours_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QColor>("live");
        QTest::addColumn<QColor>("estimate");

        const QColor green = Theme::color(Theme::Color::green);
        const QColor orange = Theme::color(Theme::Color::orange);
        const QColor red = Theme::color(Theme::Color::red);
        QTest::newRow("green, risky") << 0.7499 << int(Verdict::risky) << green << orange;
        QTest::newRow("orange, fits") << 0.75 << int(Verdict::likelyFits) << orange << green;
        QTest::newRow("red, too large") << 0.9 << int(Verdict::tooLarge) << red << red;
    }

    void colours()
    {
        QFETCH(double, ratio);
        QFETCH(int, verdict);
        QFETCH(QColor, live);
        QFETCH(QColor, estimate);
        LiveMemoryCard card(sample(ratio), report(Verdict(verdict)));
        // Expanded before any lookup, since whatever the details hold exists only from then on.
        // The card is never shown here, so only colours and symbols are checked, not visibility.
        card.setExpanded(true);
        QCOMPARE(card.findChild<SymbolView *>(u"memory.symbol"_s)->color(), live);
        QCOMPARE(card.findChild<QLabel *>(u"memory.live"_s)->palette().color(QPalette::WindowText),
                 live);
        QCOMPARE(card.findChild<SymbolView *>(u"memory.verdict"_s)->color(), estimate);
        QCOMPARE(card.findChild<SymbolView *>(u"memory.verdict"_s)->symbol(),
                 MemoryEstimator::symbol(Verdict(verdict)));
    }

    // Checks both ends of the fill. A share of 0.001 on a bar at most 320 wide would come to less
    // than a third of a pixel, yet 2 are drawn.
    void barFill()
    {
        Column column(new LiveMemoryCard(sample(0.001), report(Verdict::likelyFits)), 320);
        column.card->setExpanded(true);
        QApplication::processEvents();
        QCOMPARE(column.card->barFillWidth(), 2.0);
        // 40 of 32 GiB is a ratio of 1.25, and the fill has to stop at the bar's own width.
        column.card->setSnapshot({u"x"_s, 40 * gib, 32 * gib, {}});
        QCOMPARE(column.card->barFillWidth(),
                 double(column.card->findChild<QWidget *>(u"memory.bar"_s)->width()));
    }

    // The figure changes every second: at the default sidebar's width it keeps its place and
    // its width, whatever it reads, so that nothing in the header moves.
    void figureHoldsStill()
    {
        Column column(new LiveMemoryCard(sample(0.3), report(Verdict::likelyFits)), 200);
        auto *used = column.card->findChild<FittedLabel *>(u"memory.used"_s);
        const QRect first = used->geometry();
        // The ratios read 1.0, 3.5, 10.0 and 5.0 GB, so the text gains a digit and loses it again.
        // 0.5 comes last because the text is checked after the loop.
        for (const double ratio : {0.0963, 0.348, 0.999, 0.5}) {
            column.card->setSnapshot(sample(ratio));
            QApplication::processEvents();
            QCOMPARE(used->geometry(), first);
            QVERIFY(!used->isElided());
        }
        QCOMPARE(used->text(), u"5.0 GB"_s);
    }

    // At the narrowest sidebar (200 wide, less the panel's and the footer's insets), nothing is
    // cut: the figure fits, a long processor name takes one line with an ellipsis (its whole
    // name in the tool tip), and an unknown one leaves no empty line.
    void fitsTheNarrowSidebar()
    {
        Column named(new LiveMemoryCard(sample(0.97, u"Intel(R) Core(TM) i7-10700K CPU @ 3.80GHz"_s),
                                        report(Verdict::tooLarge, u"Use a 4-bit model"_s)),
                     160);
        named.card->setExpanded(true);
        QApplication::processEvents();
        // A layout does not squeeze a widget below its minimum hint. A larger hint would widen the
        // window, and the checks below would then measure a card wider than the sidebar.
        QVERIFY2(named.card->minimumSizeHint().width() <= 160,
                 qPrintable(QString::number(named.card->minimumSizeHint().width())));
        auto *used = named.card->findChild<FittedLabel *>(u"memory.used"_s);
        QVERIFY(!used->isElided());
        auto *chip = named.card->findChild<WrappedLabel *>(u"memory.chip"_s);
        QVERIFY(chip->isVisible());
        QCOMPARE(chip->shownLineCount(), 1);
        // One line alone could still be cut at the bottom, so the height is checked against what
        // the label needs at its width.
        QVERIFY(chip->height() >= chip->heightForWidth(chip->width()));
        QCOMPARE(chip->toolTip(), u"Intel(R) Core(TM) i7-10700K CPU @ 3.80GHz"_s);
        for (const QString &name : {u"memory.usage"_s, u"memory.summary"_s, u"memory.peak"_s,
                                    u"memory.suggestionText"_s}) {
            auto *label = named.card->findChild<WrappedLabel *>(name);
            // A wrapped label's height depends on its width, so it can take more than one layout
            // pass to settle.
            QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(name));
            // Not clipped by what holds it either.
            const QRect inCard(label->mapTo(named.card, QPoint(0, 0)), label->size());
            // Mapped to the card's coordinates, each text must also end at least 8 pixels above
            // the card's bottom edge.
            QVERIFY2(named.card->rect().adjusted(0, 0, 0, -8).contains(inCard), qPrintable(name));
            QVERIFY(label->width() <= named.card->width() - 20);
        }

        // The two cards differ only in the processor name, so a difference in height can come only
        // from that line.
        Column unnamed(new LiveMemoryCard(sample(0.3, {}), report(Verdict::likelyFits)), 160);
        Column oneLine(new LiveMemoryCard(sample(0.3, u"Chip"_s), report(Verdict::likelyFits)), 160);
        QVERIFY(!unnamed.card->findChild<QWidget *>(u"memory.chip"_s)->isVisible());
        QVERIFY(unnamed.card->height() < oneLine.card->height());
    }

    // While a job runs on another machine: its name where the processor's stands, its figures,
    // and an estimate that says its memory is not known, all of it within the narrow sidebar.
    void machineMemoryFitsTheNarrowSidebar()
    {
        const LiveMemoryMonitor::Snapshot machine{u"gpu-box"_s, 60 * gib, 80 * gib,
                                                  QDateTime::currentDateTime()};
        TrainingConfig config;
        config.model = u"Qwen/Qwen3-8B"_s;
        // No memory total, no check running and no failure: this is the case that gives the "not
        // known yet" sentence.
        Column column(new LiveMemoryCard(machine,
                                         LiveMemoryCardState::machineEstimate(config, {u"gpu-box"_s,
                                                                                       {},
                                                                                       false,
                                                                                       {}})),
                      160);
        column.card->setExpanded(true);
        QApplication::processEvents();
        QCOMPARE(column.card->findChild<WrappedLabel *>(u"memory.chip"_s)->text(), u"gpu-box"_s);
        QCOMPARE(column.card->findChild<FittedLabel *>(u"memory.used"_s)->text(), u"60.0 GB"_s);
        auto *summary = column.card->findChild<WrappedLabel *>(u"memory.summary"_s);
        // Only the start is compared, because the estimator's own summary follows the sentence.
        QVERIFY(summary->text().startsWith(u"The memory of gpu-box is not known yet"_s));
        QTRY_VERIFY(summary->height() >= summary->heightForWidth(summary->width()));
        const QRect inCard(summary->mapTo(column.card, QPoint(0, 0)), summary->size());
        QVERIFY(column.card->rect().adjusted(0, 0, 0, -8).contains(inCard));
        saveGrab(&column.window, u"livememorycard-machine"_s);
    }
};

// Widgets need the QApplication this macro creates. The class is declared in a .cpp file, so its
// moc output has to be included below or its meta-object is missing at link time.
QTEST_MAIN(TestLiveMemoryCard)
#include "tst_livememorycard.moc"
