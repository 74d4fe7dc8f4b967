// The memory card's colours, symbols, bar and texts.
#include "shell/state/livememorycardstate.h"
#include "store/machines.h"
#include "store/memorysettingsstore.h"

#include <QTest>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Tone = LiveMemoryCardState::Tone;
using Verdict = MemoryEstimator::Verdict;

namespace {

// The card's GB is this binary unit: view() expects 8 * gib to read as 8.0 GB.
constexpr quint64 gib = quint64(1) << 30;

// The time is fixed rather than read from the clock, so equal arguments give equal snapshots and
// whole snapshots can be compared.
LiveMemoryMonitor::Snapshot sample(quint64 used, quint64 total, const QString &chip = u"Chip"_s)
{
    return {chip, used, total, QDateTime(QDate(2026, 1, 1), QTime(9, 0))};
}

MemoryEstimator::Report report(Verdict verdict, std::optional<QString> suggestion = {})
{
    MemoryEstimator::Report r;
    r.chipLabel = u"Chip"_s;
    r.totalMemory = 32 * gib;
    // 18.5 GiB in whole bytes, with no rounding from a double. It gives the peak text in view()
    // its one decimal.
    r.estimatedPeak = 18 * gib + gib / 2;
    r.verdict = verdict;
    r.summary = u"Qwen3-0.6B, LoRA, batch 4"_s;
    r.suggestion = std::move(suggestion);
    return r;
}

} // namespace

// Calls the state functions directly, without making a widget. Only the last test needs more than
// plain values: it builds a Machines over a settings store held in memory.
class TestLiveMemoryCardState : public QObject
{
    Q_OBJECT

private slots:
    // The tone is green below 0.75, orange from 0.75 and red from 0.9, with each threshold
    // belonging to the higher tone. The odd ratios must land somewhere sensible too: negative is
    // green, infinite is red.
    void liveTone_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<QString>("symbol");

        const QString check = u"checkmark.circle.fill"_s;
        const QString warn = u"exclamationmark.triangle.fill"_s;
        const QString stop = u"xmark.octagon.fill"_s;
        // view() gives a ratio of 0 when the total is 0, so an unknown machine takes this row's
        // path.
        QTest::newRow("unknown total") << 0.0 << Tone::green << check;
        QTest::newRow("just below orange") << 0.7499 << Tone::green << check;
        QTest::newRow("exactly orange") << 0.75 << Tone::orange << warn;
        QTest::newRow("just below red") << 0.8999 << Tone::orange << warn;
        QTest::newRow("exactly red") << 0.9 << Tone::red << stop;
        QTest::newRow("above whole") << 1.2 << Tone::red << stop;
        QTest::newRow("negative") << -0.5 << Tone::green << check;
        // NaN makes every ordered comparison false, so its tone depends on which way round the
        // thresholds are tested. Turning a comparison round could make it red; it has to stay
        // green.
        QTest::newRow("not a number")
                << std::numeric_limits<double>::quiet_NaN() << Tone::green << check;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << Tone::red << stop;
    }

    // Tone and symbol come from two functions given the same ratio, so moving a threshold in only
    // one of them fails here.
    void liveTone()
    {
        QFETCH(double, ratio);
        QFETCH(Tone, tone);
        QFETCH(QString, symbol);
        QCOMPARE(LiveMemoryCardState::liveTone(ratio), tone);
        QCOMPARE(LiveMemoryCardState::liveSymbol(ratio), symbol);
    }

    // The fill is ratio times track, at least 2 and at most the track: 0.5 of 300 is 150, 0.001 of
    // 300 would be 0.3 and becomes 2, and 1.2 of 300 would be 360 and becomes 300.
    void fillWidth_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("track");
        QTest::addColumn<double>("fill");

        QTest::newRow("half") << 0.5 << 300.0 << 150.0;
        QTest::newRow("tiny use keeps 2") << 0.001 << 300.0 << 2.0;
        QTest::newRow("nothing known keeps 2") << 0.0 << 300.0 << 2.0;
        QTest::newRow("above whole is full") << 1.2 << 300.0 << 300.0;
        QTest::newRow("infinite is full")
                << std::numeric_limits<double>::infinity() << 300.0 << 300.0;
        QTest::newRow("not a number keeps 2")
                << std::numeric_limits<double>::quiet_NaN() << 300.0 << 2.0;
        // Here the limits cross, as the least fill of 2 is wider than the track of 1, and the
        // track wins. std::clamp is undefined when its low bound is above its high one, so the
        // order of the limits matters.
        QTest::newRow("track narrower than 2") << 0.5 << 1.0 << 1.0;
        QTest::newRow("no track") << 0.5 << 0.0 << 0.0;
        // A negative track counts as no track, so the width never goes below 0.
        QTest::newRow("negative track") << 0.5 << -20.0 << 0.0;
    }

    void fillWidth()
    {
        QFETCH(double, ratio);
        QFETCH(double, track);
        QFETCH(double, fill);
        QCOMPARE(LiveMemoryCardState::fillWidth(ratio, track), fill);
    }

    void estimateTone()
    {
        QCOMPARE(LiveMemoryCardState::estimateTone(Verdict::likelyFits), Tone::green);
        QCOMPARE(LiveMemoryCardState::estimateTone(Verdict::risky), Tone::orange);
        QCOMPARE(LiveMemoryCardState::estimateTone(Verdict::tooLarge), Tone::red);
    }

    // Builds the whole view three times: collapsed with a suggestion, expanded without one, and
    // with nothing known of the machine.
    void view()
    {
        // The two colourings are independent: low live use, a risky estimate.
        const auto collapsed = LiveMemoryCardState::view(sample(8 * gib, 32 * gib),
                                                         report(Verdict::risky, u"Lower it"_s),
                                                         false);
        QCOMPARE(collapsed.chipLabel, u"Chip"_s);
        QCOMPARE(collapsed.liveTone, Tone::green);
        QCOMPARE(collapsed.estimateTone, Tone::orange);
        QCOMPARE(collapsed.verdictSymbol, u"exclamationmark.triangle.fill"_s);
        QCOMPARE(collapsed.usedMemory, u"8.0 GB"_s);
        // The widest figure is the total's own text. Keeping room for 32.0 GB lets the used figure
        // change without moving its neighbours.
        QCOMPARE(collapsed.usedMemoryWidest, u"32.0 GB"_s);
        QCOMPARE(collapsed.usage, u"8.0 GB used of 32.0 GB"_s);
        QCOMPARE(collapsed.peak, u"18.5 GB estimated peak"_s);
        QCOMPARE(collapsed.summary, u"Qwen3-0.6B, LoRA, batch 4"_s);
        QCOMPARE(collapsed.suggestion, std::optional(u"Lower it"_s));
        QCOMPARE(collapsed.chevron, u"chevron.down"_s);
        QCOMPARE(collapsed.toolTip, u"Click for live memory details"_s);
        // 8 / 32 is exact in binary, so no rounding enters the comparison.
        QCOMPARE(collapsed.usedRatio, 0.25);

        // The reverse pairing: 30 / 32 is 0.9375, past the red threshold, while the estimate is
        // green. The name is only spaces and has to come out empty, so that a blank name is
        // treated like an unknown one.
        const auto expanded = LiveMemoryCardState::view(sample(30 * gib, 32 * gib, u"  "_s),
                                                        report(Verdict::likelyFits), true);
        QCOMPARE(expanded.chevron, u"chevron.up"_s);
        QCOMPARE(expanded.toolTip, u"Click to collapse"_s);
        QCOMPARE(expanded.liveTone, Tone::red);
        QCOMPARE(expanded.estimateTone, Tone::green);
        QCOMPARE(expanded.chipLabel, QString());
        QCOMPARE(expanded.suggestion, std::nullopt);

        // Nothing known of the machine: green, a ratio of 0.
        const auto unknown = LiveMemoryCardState::view(sample(0, 0, {}), report(Verdict::risky),
                                                       false);
        // 0 / 0 would be NaN, so a total of 0 has to be caught before the division.
        QCOMPARE(unknown.usedRatio, 0.0);
        QCOMPARE(unknown.liveTone, Tone::green);
        QCOMPARE(unknown.usage, u"0 bytes used of 0 bytes"_s);
    }

    // The figures change every second: one unit, the total's, and one decimal throughout, so
    // that neither the format nor the width jumps from one second to the next.
    void memoryFigure_data()
    {
        QTest::addColumn<quint64>("bytes");
        QTest::addColumn<quint64>("total");
        QTest::addColumn<QString>("expected");
        // 23.54 GiB shows as 23.5, so the total is rounded to one decimal as well.
        const quint64 total = quint64(23.54 * double(gib));
        QTest::newRow("whole gigabytes") << 3 * gib << total << u"3.0 GB"_s;
        QTest::newRow("fraction") << quint64(3.48 * double(gib)) << total << u"3.5 GB"_s;
        // Under a gigabyte, still in gigabytes.
        QTest::newRow("under a gigabyte") << quint64(986.9 * 1024 * 1024) << total << u"1.0 GB"_s;
        QTest::newRow("the total") << total << total << u"23.5 GB"_s;
        // The total of 2048 GiB sets the unit to TB, and 500 / 1024 is about 0.49, shown as 0.5.
        QTest::newRow("terabyte machine") << 500 * gib << 2048 * gib << u"0.5 TB"_s;
        // Without a total to set the unit, the figure picks its own: 512 MiB reads in MB, still
        // with one decimal.
        QTest::newRow("no total") << quint64(512) * 1024 * 1024 << quint64(0) << u"512.0 MB"_s;
        QTest::newRow("nothing") << quint64(0) << quint64(0) << u"0 bytes"_s;
    }

    void memoryFigure()
    {
        QFETCH(quint64, bytes);
        QFETCH(quint64, total);
        QFETCH(QString, expected);
        QCOMPARE(LiveMemoryCardState::memoryFigure(bytes, total), expected);
    }

    // While a job runs on a machine the card shows the machine's reading, never this
    // computer's figures under the machine's name.
    void shownSnapshot()
    {
        const auto local = sample(8 * gib, 32 * gib, u"This CPU"_s);
        // The arguments are this computer's reading, the name of the watched machine and that
        // machine's reading, if there is one. An empty name means no machine is watched.
        QCOMPARE(LiveMemoryCardState::shownSnapshot(local, {}, std::nullopt), local);
        // A stale reading of a machine no job runs on any more is not shown either.
        QCOMPARE(LiveMemoryCardState::shownSnapshot(local, {}, sample(1, 2, u"gpu-box"_s)), local);
        const auto reading = sample(60 * gib, 80 * gib, u"gpu-box"_s);
        QCOMPARE(LiveMemoryCardState::shownSnapshot(local, u"gpu-box"_s, reading), reading);
        // A watched machine without a reading gets a placeholder with its name and zeros. view()
        // turns a total of 0 into a ratio of 0, so the card stays green while it waits.
        const auto waiting = LiveMemoryCardState::shownSnapshot(local, u"gpu-box"_s, std::nullopt);
        QCOMPARE(waiting.chipLabel, u"gpu-box (reading its memory…)"_s);
        QCOMPARE(waiting.totalMemory, quint64(0));
        QCOMPARE(waiting.usedMemory, quint64(0));
    }

    // An empty "says" means the estimator's summary stands unchanged. The other rows give the
    // sentence that explains why the memory is unknown.
    void machineEstimate_data()
    {
        QTest::addColumn<qint64>("known"); // none: -1
        QTest::addColumn<bool>("checking");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("says");
        QTest::newRow("checked") << qint64(16 * gib) << false << QString() << QString();
        // The same model against half the memory of the row above, so that the verdict and the
        // advice are compared for a smaller machine too.
        QTest::newRow("checked, tight") << qint64(8 * gib) << false << QString() << QString();
        QTest::newRow("never checked")
                << qint64(-1) << false << QString()
                << u"The memory of gpu-box is not known yet: press Check for it in Settings, "
                   u"Machines."_s;
        QTest::newRow("being checked")
                << qint64(-1) << true << QString() << u"Checking gpu-box for its memory…"_s;
        QTest::newRow("check failed")
                << qint64(-1) << false << u"gpu-box cannot be reached."_s
                << u"The memory of gpu-box is not known: gpu-box cannot be reached."_s;
    }

    void machineEstimate()
    {
        QFETCH(qint64, known);
        // Turns the column's -1 back into an absent total. Further down an absent total is passed
        // to the estimator as 0.
        const std::optional<qint64> total = known < 0 ? std::nullopt : std::optional(known);
        QFETCH(bool, checking);
        QFETCH(QString, failure);
        QFETCH(QString, says);
        TrainingConfig config;
        config.model = u"Qwen/Qwen3-8B"_s;
        // Nothing of the run's own settings is left to advise on.
        config.gradCheckpoint = true;
        const MemoryEstimator::Report report
                = LiveMemoryCardState::machineEstimate(config,
                                                       {u"gpu-box"_s, total, checking, failure});
        QCOMPARE(report.chipLabel, u"gpu-box"_s);
        // The same figure as this computer's estimate would give against that memory, and no
        // figure of this computer's where the machine's is not known.
        const MemoryEstimator::Report expected
                = MemoryEstimator::estimate(config, {u"gpu-box"_s, quint64(total.value_or(0))});
        QCOMPARE(report.totalMemory, quint64(total.value_or(0)));
        QCOMPARE(report.estimatedPeak, expected.estimatedPeak);
        QCOMPARE(report.verdict, expected.verdict);
        // The sentence goes in front of the summary with one space between, so the run's
        // description is kept even when the memory is unknown.
        if (says.isEmpty())
            QCOMPARE(report.summary, expected.summary);
        else
            QCOMPARE(report.summary, says + u' ' + expected.summary);
        // Advice to free memory names the machine, never this computer's apps.
        QCOMPARE(report.suggestion.has_value(), expected.suggestion.has_value());
        // The check above has shown that both reports have a suggestion or neither does, so the
        // one read here exists whenever the expected one is the advice to free memory.
        if (expected.suggestion == MemoryEstimator::freeMemoryAdvice())
            QVERIFY(report.suggestion->contains(u"gpu-box"_s));
        else
            QCOMPARE(report.suggestion, expected.suggestion);
    }

    // The machine Train names and the one whose memory is read, as the store knows them.
    void machinesAsTheCardSeesThem()
    {
        // Declared before the Machines built on it, so it is destroyed after it.
        MemorySettingsStore settings;
        Machines machines(settings, SshSetup());
        QVERIFY(!LiveMemoryCardState::estimateMachine(machines));
        QCOMPARE(LiveMemoryCardState::watchedMachine(machines), QString());
        const std::optional<RemoteMachine> added = machines.add(u"gpu-box"_s);
        QVERIFY(added);
        // Setting the training machine only records the choice. It starts no check, which is why
        // checking is still false below.
        machines.setTrainingMachine(added->id);
        const auto target = LiveMemoryCardState::estimateMachine(machines);
        QVERIFY(target);
        QCOMPARE(target->name, added->title());
        QVERIFY(!target->memoryTotal);
        QVERIFY(!target->checking);

        // Picked in Train without a check since the launch: it is checked, and a check that
        // fails (no folder for the shared connection here) says why in place of a figure.
        machines.setTrainingMachine(QString());
        machines.pickTrainingMachine(added->id);
        // The check may already have ended by this line, so either a running check or a finished
        // report will do.
        QVERIFY(machines.isChecking(added->id) || machines.report(added->id));
        // Connecting can take longer than the 5 seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(machines.report(added->id), 30000);
        const auto failed = LiveMemoryCardState::estimateMachine(machines);
        // A failed check leaves the total absent. The reason it gives is what machineEstimate()
        // puts in its sentence.
        QVERIFY(failed && !failed->checking && !failed->memoryTotal);
        QVERIFY(!failed->checkFailure.isEmpty());
        // Picked again, it is not checked again: its report stands until Check is pressed.
        machines.pickTrainingMachine(added->id);
        QVERIFY(!machines.isChecking(added->id));
    }
};

// Creates only a QCoreApplication, which is enough for the waiting above. A test that makes a
// widget would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestLiveMemoryCardState)
#include "tst_livememorycardstate.moc"
