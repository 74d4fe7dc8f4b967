/*
 * Checks the content behind the guide screen: the badges and symbols for a training mode, the
 * foundation cards, the equality and hash of selections, and what tapping an algorithm card does
 * to a configuration. Qt Test runs a slot ending in _data first and then the slot of the same name
 * once per row, so columns and QFETCH names have to match. The slots share no state, so they can
 * run alone or in any order.
 */
#include "guide/state/guidescreencontent.h"

#include <QSet>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

class TestGuideScreenContent : public QObject
{
    Q_OBJECT

private slots:
    void badges_data()
    {
        QTest::addColumn<TrainMode>("mode");
        QTest::addColumn<QString>("badges");
        QTest::newRow("SFT") << TrainMode::sft << u"QAT"_s;
        QTest::newRow("DPO") << TrainMode::dpo << u"Reference QAT"_s;
        // No badges: joining an empty list gives an empty string, which equals this null one.
        QTest::newRow("CPO") << TrainMode::cpo << QString();
        QTest::newRow("ORPO") << TrainMode::orpo << u"QAT"_s;
        QTest::newRow("GRPO") << TrainMode::grpo << u"Reference"_s;
        QTest::newRow("Online DPO") << TrainMode::onlineDPO << u"Reference Judge"_s;
        QTest::newRow("XPO") << TrainMode::xpo << u"Reference Judge"_s;
        QTest::newRow("RLHF Reinforce") << TrainMode::rlhfReinforce << u"Reference Judge"_s;
        QTest::newRow("PPO") << TrainMode::ppo << u"Reference Judge"_s;
    }

    void badges()
    {
        QFETCH(TrainMode, mode);
        QFETCH(QString, badges);
        QStringList shown;
        for (const auto &badge : algorithmCardBadges(mode)) {
            // The symbol follows from the text, and whatever is neither Reference nor Judge has to
            // show the chip, which in these rows is QAT.
            const QString expectedSymbol = badge.text == u"Reference"_s ? u"person.2"_s
                                           : badge.text == u"Judge"_s   ? u"scales"_s
                                                                        : u"cpu"_s;
            QCOMPARE(badge.symbol, expectedSymbol);
            shown.append(badge.text);
        }
        // Joining keeps the order, so "Reference QAT" fails if QAT comes first.
        QCOMPARE(shown.join(u' '), badges);
    }

    void foundationCards()
    {
        // The namespace is needed because this slot has the same name and would hide the free
        // function.
        const auto cards = tessarine::foundationCards();
        // A failed QCOMPARE returns from the slot, so at(2) below is not reached with fewer cards.
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards.at(0).subtitle, u"LoRA \u00B7 DoRA \u00B7 Full"_s);
        QCOMPARE(cards.at(1).subtitle, u"Adam \u00B7 AdamW \u00B7 Muon"_s);
        QCOMPARE(cards.at(2).subtitle, u"4 / 6 / 8 / MXFP4 + QAT hook"_s);
        QCOMPARE(cards.at(0).selection, GuideSelection::forTopic(GuideSelection::Kind::adaptation));
        QCOMPARE(cards.at(1).selection, GuideSelection::forTopic(GuideSelection::Kind::optimizers));
        QCOMPARE(cards.at(2).selection,
                 GuideSelection::forTopic(GuideSelection::Kind::quantization));
    }

    void selectionEquality()
    {
        using Kind = GuideSelection::Kind;
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        QCOMPARE(GuideSelection::forMode(TrainMode::grpo),
                 (GuideSelection{Kind::mode, TrainMode::grpo}));
        QVERIFY(GuideSelection::forMode(TrainMode::grpo) != GuideSelection::forMode(TrainMode::ppo));
        // A topic carries no mode: whatever the mode field holds, topics compare by kind.
        GuideSelection optimizers{Kind::optimizers, TrainMode::ppo};
        QCOMPARE(optimizers, GuideSelection::forTopic(Kind::optimizers));
        // Equal selections must hash alike, or a QSet would keep both of them.
        QCOMPARE(qHash(optimizers), qHash(GuideSelection::forTopic(Kind::optimizers)));
        QVERIFY(GuideSelection::forMode(TrainMode::sft)
                != GuideSelection::forTopic(Kind::adaptation));
        const QSet<GuideSelection> all{GuideSelection::forMode(TrainMode::sft),
                                       GuideSelection::forMode(TrainMode::dpo),
                                       GuideSelection::forTopic(Kind::adaptation), optimizers,
                                       GuideSelection::forTopic(Kind::optimizers)};
        // Five go in and four stay, since both optimizers selections are one key.
        QCOMPARE(all.size(), 4);
    }

    void applyAlgorithmCard_data()
    {
        QTest::addColumn<TrainMode>("configured");
        QTest::addColumn<QString>("data");
        QTest::addColumn<TrainMode>("tapped");
        QTest::addColumn<QString>("expectedData");

        QTest::newRow("built-in dataset follows the algorithm")
                << TrainMode::sft << defaultDataset(TrainMode::sft) << TrainMode::orpo
                << defaultDataset(TrainMode::orpo);
        QTest::newRow("the user's dataset is kept")
                << TrainMode::sft << u"/home/me/data/mine.jsonl"_s << TrainMode::grpo
                << u"/home/me/data/mine.jsonl"_s;
        QTest::newRow("data/ counts as built-in")
                << TrainMode::dpo << u"data/"_s << TrainMode::ppo << defaultDataset(TrainMode::ppo);
        // Tapping the card of the mode already set still has an effect: the dataset is brought in
        // line with it.
        QTest::newRow("the selected card replaces another mode's default")
                << TrainMode::grpo << defaultDataset(TrainMode::sft) << TrainMode::grpo
                << defaultDataset(TrainMode::grpo);
        // Only the missing slash sets this apart from the row "data/", so the match has to be
        // exact.
        QTest::newRow("near miss of a built-in is the user's own")
                << TrainMode::sft << u"data"_s << TrainMode::dpo << u"data"_s;
    }

    void applyAlgorithmCard()
    {
        QFETCH(TrainMode, configured);
        QFETCH(QString, data);
        QFETCH(TrainMode, tapped);
        QFETCH(QString, expectedData);

        TrainingConfig config;
        config.trainMode = configured;
        config.data = data;
        config.beta = 0.42;
        // Copied before the call with just two fields altered, so the last check also notices a
        // lost beta of 0.42.
        TrainingConfig expected = config;
        expected.trainMode = tapped;
        expected.data = expectedData;

        tessarine::applyAlgorithmCard(config, tapped);
        QCOMPARE(config.trainMode, tapped);
        QCOMPARE(config.data, expectedData);
        QVERIFY2(config == expected, "nothing else of the configuration changes");
    }
};

// Runs without a display; the moc file is included below because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestGuideScreenContent)
#include "tst_guidescreencontent.moc"
