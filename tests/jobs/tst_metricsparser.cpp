/*
 * Checks how console lines become training samples. Lines go into MetricsParser::consume one at a
 * time: a plain report line or a marker line with a JSON object answers at once, while lines
 * between two rows of equals signs are collected and answered as one sample when the second row
 * comes. The parser therefore carries state from line to line, and the parser tests make their own
 * instance so that an open block cannot reach the next case. The tables compare whole value maps,
 * so a value too many fails just as a missing one does. The reading of reward names is also tested
 * directly on GrpoReportParser.
 */
#include "jobs/grporeportparser.h"
#include "jobs/metricsparser.h"
#include "support/metricvaluestext.h"

#include <QTest>

#include <limits>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Values = MetricValues;

namespace {

// Feeds the lines in order and collects every sample.
QList<TrainingMetric> feed(MetricsParser &parser, const QStringList &lines)
{
    QList<TrainingMetric> samples;
    // Lines that give nothing leave no trace in the result, so its size is the number of samples,
    // not of lines.
    for (const QString &line : lines) {
        if (auto sample = parser.consume(line))
            samples.append(*sample);
    }
    return samples;
}

// The block without its delimiters: the test adds them itself and compares the raw text with
// exactly these lines. "Grouped rewards" carries a mean and a deviation like its neighbours but
// adds nothing to the expected values.
const QStringList WorkedBlock{
        u"Iter 20 GRPO"_s,
        u"Loss: 0.123"_s,
        u"Learning rate: 1e-06"_s,
        u"KL divergence: 0.004"_s,
        u"Avg tokens: 212.5, Min tokens: 40, Max tokens: 512"_s,
        u"Hit limit: 0.25"_s,
        u"Total rewards: μ=0.52 σ=0.31"_s,
        u"Grouped rewards: μ = 0.40, σ = 0.10"_s,
        u"• r1_accuracy_reward_func: μ=0.75 σ=0.43 cov=80%"_s,
        u"• Integer Answer: μ = 0.10, σ = 0.30"_s,
        u"Speed: it/s 0.9, tok/s 410"_s,
        u"Clipping: low=0.01 high=0.02 total=0.03"_s,
};

} // namespace

class TestMetricsParser : public QObject
{
    Q_OBJECT

private slots:
    // In rows without a sample the step and the values are fillers, which singleLine() does not
    // compare.
    void singleLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("hasSample");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<Values>("values");

        // Plain report lines.
        QTest::newRow("full report line")
                << u"Iter 10: Train loss 2.345, Learning Rate 1.000e-05, It/sec 0.456, "
                   "Tokens/sec 123.4, Trained Tokens 5678, Peak mem 12.345 GB"_s
                << true << qint64(10)
                << Values{{u"loss"_s, 2.345},       {u"learning_rate"_s, 1e-05},
                          {u"it_s"_s, 0.456},       {u"tok_s"_s, 123.4},
                          {u"trained_tok"_s, 5678}, {u"peak_mem"_s, 12.345}};
        // The words "Val loss" contain "loss", yet only val_loss may come out, and the 3.2 seconds
        // give no value at all.
        QTest::newRow("validation line gives no training loss")
                << u"Iter 10: Val loss 1.876, Val took 3.2s"_s << true << qint64(10)
                << Values{{u"val_loss"_s, 1.876}};
        QTest::newRow("val chosen reward is not chosen_r")
                << u"Iter 2: Train loss 1.1, Val chosen reward 0.3"_s << true << qint64(2)
                << Values{{u"loss"_s, 1.1}, {u"val_chosen_r"_s, 0.3}};
        // The loss has no usable number. A search that ran on to the next one would report the
        // learning rate, 0.0003, as the loss.
        QTest::newRow("nan loss takes no later number")
                << u"Step 4 - loss nan, lr 3e-4"_s << true << qint64(4)
                << Values{{u"learning_rate"_s, 0.0003}};
        // Joined by an underscore, the name gives neither rewards nor val_rewards. Written as two
        // words, in "val rewards are not rewards" below, it does give val_rewards.
        QTest::newRow("val_rewards is not rewards")
                << u"Iter 3: Loss 0.5, val_rewards 0.7"_s << true << qint64(3)
                << Values{{u"loss"_s, 0.5}};
        QTest::newRow("rewards as a word")
                << u"Iter 3: Loss 0.5, Rewards 0.9"_s << true << qint64(3)
                << Values{{u"loss"_s, 0.5}, {u"rewards"_s, 0.9}};
        // One number serves twice here: 2.0 is the rate, and its whole part becomes the step
        // because "Iter" begins the word.
        QTest::newRow("iter inside iterations/s gives the step")
                << u"Iterations/s 2.0, loss 1.0"_s << true << qint64(2)
                << Values{{u"it_s"_s, 2.0}, {u"loss"_s, 1.0}};
        QTest::newRow("val rewards are not rewards")
                << u"Iter 5: Val loss 1.2, Val rewards 0.7"_s << true << qint64(5)
                << Values{{u"val_loss"_s, 1.2}, {u"val_rewards"_s, 0.7}};
        // "KL penalty" also stands inside "Val kl penalty". The first place must be passed over
        // and the search go on, or 0.1 would be taken for both.
        QTest::newRow("kl penalty after val kl penalty")
                << u"Iter 1: Val loss 1, Val kl penalty 0.1, KL penalty 0.2"_s << true << qint64(1)
                << Values{{u"val_loss"_s, 1}, {u"val_kl_penalty"_s, 0.1}, {u"kl_penalty"_s, 0.2}};
        QTest::newRow("preference rewards")
                << u"Iter 10: Train loss 2.3, Chosen reward 0.5, Rejected reward -0.2"_s << true
                << qint64(10)
                << Values{{u"loss"_s, 2.3}, {u"chosen_r"_s, 0.5}, {u"rejected_r"_s, -0.2}};
        QTest::newRow("val_loss is the validation loss")
                << u"Iter 8: val_loss 1.2"_s << true << qint64(8) << Values{{u"val_loss"_s, 1.2}};
        QTest::newRow("validation_loss is the validation loss")
                << u"Step 3 | validation_loss 0.9, loss 1.1"_s << true << qint64(3)
                << Values{{u"val_loss"_s, 0.9}, {u"loss"_s, 1.1}};
        // Taking iter_dt for the step field would give step 231 instead of 100.
        QTest::newRow("step from its own field, not from iter_dt")
                << u"iter_dt 231.01ms; iter 100: train loss 0.21134"_s << true << qint64(100)
                << Values{{u"loss"_s, 0.21134}};
        QTest::newRow("steps_per_second is another field")
                << u"steps_per_second 3.5, step 7: loss 1"_s << true << qint64(7)
                << Values{{u"loss"_s, 1}};
        // A word before "step" is accepted here, while a word after it, as in steps_per_second
        // above, makes it another field.
        QTest::newRow("global_step is the step")
                << u"global_step 5, loss 1"_s << true << qint64(5) << Values{{u"loss"_s, 1}};
        // The digits 1 and 40 further on belong to other text. Without a number of its own the
        // step falls back to 0, and the sample is still given.
        QTest::newRow("step number beyond its field is none")
                << u"step: n/a, loss 1 at 40"_s << true << qint64(0) << Values{{u"loss"_s, 1}};
        // "strain_loss" ends in "train_loss", so a match must begin at the start of a word, or the
        // loss would be 9.
        QTest::newRow("train_ prefix names the training value")
                << u"Iter 5: strain_loss 9, train_loss 2.0, train_rewards 0.4"_s << true
                << qint64(5) << Values{{u"loss"_s, 2.0}, {u"rewards"_s, 0.4}};
        // The quotes around the names do not hide the two losses, but the learning rate written
        // this way gives no value.
        QTest::newRow("dictionary of values")
                << u"{'train_loss': 1.5, 'learning_rate': 2e-05, 'val_loss': 1.7}"_s << true
                << qint64(0) << Values{{u"loss"_s, 1.5}, {u"val_loss"_s, 1.7}};
        // The same words do give a value in "rewards as a word", where a loss on the line makes it
        // a report. Alone they do not.
        QTest::newRow("rewards without a report word")
                << u"Rewards 0.9"_s << false << qint64(0) << Values{};
        QTest::newRow("bare loss") << u"loss: 7"_s << true << qint64(0) << Values{{u"loss"_s, 7}};
        QTest::newRow("upper-case exponent is lower-cased")
                << u"Loss 1.5E3"_s << true << qint64(0) << Values{{u"loss"_s, 1500}};
        // The rate stands before its unit and nothing readable follows it. A line without a value
        // gives no sample, even with "it/s" in it.
        QTest::newRow("progress bar rate gives nothing")
                << u"Generating: 45%|████▌     | 45/100 [00:10<00:12, 4.50it/s]"_s << false
                << qint64(0) << Values{};
        // The largest 64-bit step is 9223372036854775807. A longer number costs the line its step
        // but not its loss.
        QTest::newRow("step beyond 64 bits is step 0")
                << u"Iter 99999999999999999999: loss 1"_s << true << qint64(0)
                << Values{{u"loss"_s, 1}};
        // Two tests of different strictness: the line passes as a report because "loss" occurs
        // somewhere in it, but the value needs the whole word. So the 3 is dropped and only lr is
        // read.
        QTest::newRow("report word inside a longer word still makes a report")
                << u"Policyloss 3, lr 2"_s << true << qint64(0) << Values{{u"learning_rate"_s, 2}};
        QTest::newRow("report word right after a letter still makes a report")
                << u"xit/s 4, lr 5"_s << true << qint64(0) << Values{{u"learning_rate"_s, 5}};
        // The 17 digits of the learning rate lie above 2^53, where a double no longer holds every
        // whole number, so the expected value is the nearest double.
        QTest::newRow("exponents and more digits than the quick reading takes")
                << u"Iter 5: loss 1.5e+3, lr 12345678901234567, val loss 2.5e-30"_s << true
                << qint64(5)
                << Values{{u"loss"_s, 1500},
                          {u"learning_rate"_s, 12345678901234567.0},
                          {u"val_loss"_s, 2.5e-30}};
        QTest::newRow("line without report words")
                << u"Loading model weights"_s << false << qint64(0) << Values{};

        // Marker lines.
        QTest::newRow("marker")
                << u"@@tessarine_metric {\"iteration\": 12, \"event\": \"train\", \"train_loss\": "
                   "1.25, \"learning_rate\": \"2e-5\", \"tokens_per_second\": 310, "
                   "\"peak_memory\": null}"_s
                << true << qint64(12)
                << Values{{u"loss"_s, 1.25}, {u"learning_rate"_s, 2e-5}, {u"tok_s"_s, 310}};
        QTest::newRow("marker after blanks")
                << u"  \t@@tessarine_metric {\"iteration\": 3, \"loss\": 1}"_s << true << qint64(3)
                << Values{{u"loss"_s, 1}};
        // The event is text that is no number, so no value is left and the line gives no sample.
        QTest::newRow("marker with only an event")
                << u"@@tessarine_metric {\"event\": \"x\"}"_s << false << qint64(0) << Values{};
        // The iteration becomes the step and is not counted as a value. A step alone makes no
        // sample.
        QTest::newRow("marker with only an iteration")
                << u"@@tessarine_metric {\"iteration\": 4}"_s << false << qint64(0) << Values{};
        QTest::newRow("iteration as a string")
                << u"@@tessarine_metric {\"iteration\": \"12\", \"kl\": 0.5}"_s << true
                << qint64(12) << Values{{u"kl"_s, 0.5}};
        // The fraction is cut off, not rounded: 7.9 gives 7.
        QTest::newRow("iteration with a fraction")
                << u"@@tessarine_metric {\"iteration\": 7.9, \"kl\": 0.5}"_s << true << qint64(7)
                << Values{{u"kl"_s, 0.5}};
        // The blank makes the string unusable as a step, which becomes 0. The other values are
        // kept.
        QTest::newRow("iteration with blanks in a string")
                << u"@@tessarine_metric {\"iteration\": \" 12\", \"kl\": 0.5}"_s << true
                << qint64(0) << Values{{u"kl"_s, 0.5}};
        QTest::newRow("no iteration") << u"@@tessarine_metric {\"kl\": 0.5}"_s << true << qint64(0)
                                      << Values{{u"kl"_s, 0.5}};
        // True counts as 1, and objects and arrays are left out. A string counts only if all of it
        // is a number: "12 ms" is dropped, "0x1p-2" is hexadecimal for 1 * 2^-2 = 0.25, and
        // infinity is accepted in upper case.
        QTest::newRow("value kinds")
                << u"@@tessarine_metric {\"iteration\": 1, \"a\": true, \"b\": {\"x\": 1}, "
                   "\"c\": [1], \"d\": \"12 ms\", \"e\": \"0x1p-2\", \"f\": \"-INF\", "
                   "\"g\": \"1E2\"}"_s
                << true << qint64(1)
                << Values{{u"a"_s, 1},
                          {u"e"_s, 0.25},
                          {u"f"_s, -std::numeric_limits<double>::infinity()},
                          {u"g"_s, 100}};
        // A leading "train_" is cut off first and the rest is then looked up: train_chosen_reward
        // becomes chosen_reward and then chosen_r. Without the underscore, trainx stays whole.
        // Note that lr keeps its name here, while a plain report line turns it into learning_rate.
        QTest::newRow("key mapping")
                << u"@@tessarine_metric {\"train_chosen_reward\": 1, \"train_x\": 2, "
                   "\"trainx\": 3, \"train_val_loss\": 4, \"iterations_per_second\": 5, "
                   "\"trained_tokens\": 6, \"lr\": 7}"_s
                << true << qint64(0)
                << Values{{u"chosen_r"_s, 1}, {u"x"_s, 2},    {u"trainx"_s, 3},
                          {u"val_loss"_s, 4}, {u"it_s"_s, 5}, {u"trained_tok"_s, 6},
                          {u"lr"_s, 7}};
        QTest::newRow("marker that is not JSON is read as a report")
                << u"@@tessarine_metric not json, loss 2"_s << true << qint64(0)
                << Values{{u"loss"_s, 2}};
        // The escape stands for the letter s, so keys must be decoded before they are mapped to
        // metric names.
        QTest::newRow("escaped key")
                << u"@@tessarine_metric {\"iteration\": 2, \"lo\\u0073s\": 3}"_s << true
                << qint64(2) << Values{{u"loss"_s, 3}};
        // This is the same key written twice. Different keys that map to one metric follow another
        // rule, shown in the "two keys for one metric" rows.
        QTest::newRow("key twice, the later wins") << u"@@tessarine_metric {\"kl\": 1, \"kl\": 2}"_s
                                                   << true << qint64(0) << Values{{u"kl"_s, 2}};
        // This is 2^53 + 1, which a double cannot hold: read through a double the step would come
        // out as 9007199254740992. Whole numbers must be read as integers.
        QTest::newRow("iteration as a large integer")
                << u"@@tessarine_metric {\"iteration\": 9007199254740993, \"kl\": 1}"_s << true
                << qint64(9007199254740993) << Values{{u"kl"_s, 1}};
        QTest::newRow("iteration beyond 64 bits")
                << u"@@tessarine_metric {\"iteration\": 1e30, \"kl\": 1}"_s << true << qint64(0)
                << Values{{u"kl"_s, 1}};
        QTest::newRow("iteration of 20 digits")
                << u"@@tessarine_metric {\"iteration\": 99999999999999999999, \"kl\": 1}"_s << true
                << qint64(0) << Values{{u"kl"_s, 1}};
        // As a value, true would count as 1, but it is not accepted as a step.
        QTest::newRow("iteration true") << u"@@tessarine_metric {\"iteration\": true, \"kl\": 1}"_s
                                        << true << qint64(0) << Values{{u"kl"_s, 1}};
        // 1.5e1 is the whole number 15 and is taken as such. Negative zero compares equal to 0.
        QTest::newRow("iteration with an exponent")
                << u"@@tessarine_metric {\"iteration\": 1.5e1, \"kl\": -0}"_s << true << qint64(15)
                << Values{{u"kl"_s, 0}};
        // The inner loss is not lifted out, and the line is not read a second time as a plain
        // report, which would have found the word "loss".
        QTest::newRow("marker with only nested values")
                << u"@@tessarine_metric {\"iteration\": 12, \"nested\": {\"loss\": 1}}"_s << false
                << qint64(0) << Values{};
        QTest::newRow("two keys for one metric: the name itself wins")
                << u"@@tessarine_metric {\"train_loss\": 1, \"loss\": 2}"_s << true << qint64(0)
                << Values{{u"loss"_s, 2}};
        QTest::newRow("two keys for one metric, the other way round")
                << u"@@tessarine_metric {\"loss\": 2, \"train_loss\": 1}"_s << true << qint64(0)
                << Values{{u"loss"_s, 2}};
        // First does not mean first in the text: train_peak_mem stands in front with 4, yet the 3
        // of peak_memory is kept, whose key comes first in sorted order.
        QTest::newRow("two keys for one metric: else the first key")
                << u"@@tessarine_metric {\"train_peak_mem\": 4, \"peak_memory\": 3}"_s << true
                << qint64(0) << Values{{u"peak_mem"_s, 3}};
        // peak_mem is the metric's own name, so its 5 wins over both other spellings, wherever it
        // stands in the object.
        QTest::newRow("three keys for one metric")
                << u"@@tessarine_metric {\"peak_memory\": 3, \"peak_mem\": 5, "
                   "\"train_peak_mem\": 4}"_s
                << true << qint64(0) << Values{{u"peak_mem"_s, 5}};
        // The marker needs a blank after it. Without one the line is treated as a plain line, and
        // that reading finds no report in it.
        QTest::newRow("marker word followed by a brace is no marker")
                << u"@@tessarine_metric{\"kl\": 1}"_s << false << qint64(0) << Values{};
    }

    void singleLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, hasSample);
        QFETCH(qint64, step);
        QFETCH(Values, values);
        MetricsParser parser;
        const auto sample = parser.consume(line);
        QCOMPARE(bool(sample), hasSample);
        // The comparison above has already passed, so this leaves early only in rows that expect
        // no sample.
        if (!sample)
            return;
        QCOMPARE(sample->step, step);
        QCOMPARE(sample->values, values);
    }

    // Whether the payload is a JSON object decides how the line is read: an object gives its
    // values or nothing, anything else is read as a plain report line.
    void markerPayloads_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<Values>("values"); // empty: no sample

        // The two readings are told apart by their result. The payloads hide "loss 7" in a string:
        // read as JSON the line gives kl and ignores the text, read as a plain report it gives the
        // loss of 7.
        const Values marker{{u"kl"_s, 1}};
        const Values report{{u"loss"_s, 7}};
        QTest::newRow("flat object") << u"{\"kl\": 1, \"note\": \"loss 7\"}"_s << marker;
        QTest::newRow("escapes in a string")
                << u"{\"kl\": 1, \"note\": \"loss 7 \\\"q\\\" \\u00e9\"}"_s << marker;
        // Nested values give nothing themselves, but they do not spoil the flat ones beside them.
        QTest::newRow("nested values")
                << u"{\"kl\": 1, \"n\": {\"x\": [1, null]}, \"note\": \"loss 7\"}"_s << marker;
        // The expected map is empty although the text contains a loss: a valid object is never
        // handed on to the plain reading.
        QTest::newRow("only nested values") << u"{\"n\": {\"loss\": 7}}"_s << Values{};
        QTest::newRow("only a string") << u"{\"note\": \"loss 7\"}"_s << Values{};
        // JSON allows no raw control character in a string. One fault rejects the whole object,
        // including the kl that was read before it.
        QTest::newRow("raw tab in a string") << u"{\"kl\": 1, \"note\": \"loss 7\t\"}"_s << report;
        // The content of a nested value has to be checked and not merely skipped to its closing
        // bracket: a missing comma inside it rejects the object.
        QTest::newRow("nested value that is no JSON")
                << u"{\"kl\": 1, \"n\": [1 2], \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("leading zero") << u"{\"kl\": 01, \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("point without digits") << u"{\"kl\": 1., \"note\": \"loss 7\"}"_s << report;
        // The number is well formed but above the largest double, about 1.8e308. It rejects the
        // object instead of becoming infinity.
        QTest::newRow("number beyond a double")
                << u"{\"kl\": 1e400, \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("bare NaN") << u"{\"kl\": NaN, \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("plus sign") << u"{\"kl\": +1, \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("letter after true") << u"{\"kl\": truex, \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("single quotes") << u"{'kl': 1, \"note\": \"loss 7\"}"_s << report;
        QTest::newRow("trailing comma") << u"{\"kl\": 1, \"note\": \"loss 7\",}"_s << report;
        // Only the end of the line may follow the closing brace, so a complete object with text
        // after it is a plain report.
        QTest::newRow("garbage after") << u"{\"kl\": 1, \"note\": \"loss 7\"} x"_s << report;
        QTest::newRow("second object after") << u"{\"kl\": 1, \"note\": \"loss 7\"} {}"_s << report;
        // This is valid JSON, but only an object counts as a marker payload.
        QTest::newRow("top-level array") << u"[\"loss 7\", 1]"_s << report;
        QTest::newRow("unfinished") << u"{\"kl\": 1, \"note\": \"loss 7\""_s << report;
        // Here the literal holds the characters themselves, unlike the doubled backslash in
        // "escapes in a string", which leaves the escape for the parser to decode. The key is kept
        // unchanged.
        QTest::newRow("non-ASCII key and text")
                << u"{\"\u00e9kl\": 1, \"note\": \"\u03bc loss 7\"}"_s
                << Values{{u"\u00e9kl"_s, 1}};
    }

    void markerPayloads()
    {
        QFETCH(QString, payload);
        QFETCH(Values, values);
        MetricsParser parser;
        const auto sample = parser.consume(u"@@tessarine_metric "_s + payload);
        // An empty map stands for no sample, which works because a sample without values is not
        // expected from any payload.
        QCOMPARE(sample.has_value(), !values.isEmpty());
        if (sample)
            QCOMPARE(sample->values, values);
    }

    void rawLineIsTheCleanedLine()
    {
        MetricsParser parser;
        // Colour codes are removed, but the blanks around a plain line stay in the raw text.
        auto sample = parser.consume(u"  \x1b[32mIter 1: loss 2\x1b[0m  "_s);
        QVERIFY(sample);
        QCOMPARE(sample->rawLine, u"  Iter 1: loss 2  "_s);

        // A marker line is trimmed, in contrast to the plain line above.
        sample = parser.consume(u"  @@tessarine_metric {\"loss\": 1}  "_s);
        QVERIFY(sample);
        QCOMPARE(sample->rawLine, u"@@tessarine_metric {\"loss\": 1}"_s);
    }

    void samplesHaveFreshIdentifiers()
    {
        MetricsParser parser;
        const auto first = parser.consume(u"loss 1"_s);
        // The text is the same on purpose: the identifier must not be derived from the content of
        // the line.
        const auto second = parser.consume(u"loss 1"_s);
        QVERIFY(first && second);
        QVERIFY(first->id != second->id);
    }

    void workedGrpoBlock()
    {
        MetricsParser parser;
        const auto samples = feed(parser, QStringList{u"======="_s} + WorkedBlock
                                                  + QStringList{u"======="_s});
        QCOMPARE(samples.size(), 1);
        const TrainingMetric &sample = samples.first();
        QCOMPARE(sample.step, 20);
        // Coverage is turned from a percentage into a fraction, so cov=80% becomes 0.8. Reward
        // names keep their capitals and get underscores for blanks: "Integer Answer" becomes
        // reward_Integer_Answer_mean and _std.
        const Values expected{{u"loss"_s, 0.123},
                              {u"learning_rate"_s, 0.000001},
                              {u"kl"_s, 0.004},
                              {u"avg_generated_tokens"_s, 212.5},
                              {u"min_generated_tokens"_s, 40},
                              {u"max_generated_tokens"_s, 512},
                              {u"hit_max_tokens_ratio"_s, 0.25},
                              {u"total_rewards_mean"_s, 0.52},
                              {u"total_rewards_std"_s, 0.31},
                              {u"reward_r1_accuracy_reward_func_mean"_s, 0.75},
                              {u"reward_r1_accuracy_reward_func_std"_s, 0.43},
                              {u"reward_r1_accuracy_reward_func_coverage"_s, 0.8},
                              {u"reward_Integer_Answer_mean"_s, 0.1},
                              {u"reward_Integer_Answer_std"_s, 0.3},
                              {u"it_s"_s, 0.9},
                              {u"tok_s"_s, 410},
                              {u"clip_ratio_low"_s, 0.01},
                              {u"clip_ratio_high"_s, 0.02},
                              {u"clip_ratio_total"_s, 0.03}};
        QCOMPARE(sample.values, expected);
        // The raw text leaves out both delimiters but keeps every collected line, also the grouped
        // rewards that gave no value.
        QCOMPARE(sample.rawLine, WorkedBlock.join(u'\n'));
    }

    // Rows list the inner lines only; grpoBlock() puts the delimiters around them. Step and values
    // are fillers where no sample is expected.
    void grpoBlock_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("hasSample");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<Values>("values");

        QTest::newRow("step alone is no sample")
                << QStringList{u"Iter 5"_s} << false << qint64(0) << Values{};
        QTest::newRow("no iter gives step 0")
                << QStringList{u"Loss: 0.5"_s} << true << qint64(0) << Values{{u"loss"_s, 0.5}};
        // The number is found although a line break separates it from "Iter", so a block cannot be
        // read strictly line by line for its step.
        QTest::newRow("step on a later line") << QStringList{u"Iter"_s, u"7 done"_s, u"Loss: 0.5"_s}
                                              << true << qint64(7) << Values{{u"loss"_s, 0.5}};
        // Each number belongs to the unit behind it. Reading forward from "it/s" would wrongly
        // pair it with 410.
        QTest::newRow("units after their numbers")
                << QStringList{u"Speed: 0.9 it/s, 410 tok/s"_s} << true << qint64(0)
                << Values{{u"it_s"_s, 0.9}, {u"tok_s"_s, 410}};
        // The percent sign is ignored here and 25 stays 25, unlike the coverage of a reward, which
        // is divided by 100.
        QTest::newRow("hit limit percent") << QStringList{u"Hit limit: 25%"_s} << true << qint64(0)
                                           << Values{{u"hit_max_tokens_ratio"_s, 25}};
        QTest::newRow("policy loss is not the loss")
                << QStringList{u"Policy loss: 0.3"_s, u"Loss: 0.7"_s} << true << qint64(0)
                << Values{{u"loss"_s, 0.7}};
        QTest::newRow("a named memory line still gives the peak")
                << QStringList{u"Peak memory: 12.5 GB"_s} << true << qint64(0)
                << Values{{u"peak_mem"_s, 12.5}};
        QTest::newRow("kl alias") << QStringList{u"KL: 0.2"_s} << true << qint64(0)
                                  << Values{{u"kl"_s, 0.2}};
        // As in a single line, a loss that is no number must not borrow the 1e-6 that belongs to
        // the next field.
        QTest::newRow("nan summary takes no later field")
                << QStringList{u"Loss: nan, Learning rate: 1e-6"_s} << true << qint64(0)
                << Values{{u"learning_rate"_s, 1e-6}};
        QTest::newRow("coverage with blanks")
                << QStringList{u"• Strict_Format: μ=0.3 σ=0.1 cov = 12.5 %"_s} << true << qint64(0)
                << Values{{u"reward_Strict_Format_mean"_s, 0.3},
                          {u"reward_Strict_Format_std"_s, 0.1},
                          {u"reward_Strict_Format_coverage"_s, 0.125}};
        QTest::newRow("reward without sigma")
                << QStringList{u"• Format: μ=0.3"_s} << false << qint64(0) << Values{};
        QTest::newRow("reward without a name")
                << QStringList{u"• : μ=1 σ=2"_s} << false << qint64(0) << Values{};
        // A label without a bullet is lower-cased and loses its parentheses, and it gets no
        // "reward_" in front.
        QTest::newRow("label with parentheses")
                << QStringList{u"Rewards (total): μ=0.5, σ=0.2"_s} << true << qint64(0)
                << Values{{u"rewards_total_mean"_s, 0.5}, {u"rewards_total_std"_s, 0.2}};
        QTest::newRow("capital exponent in a statistic")
                << QStringList{u"x: μ=1E-3 σ=2e-3"_s} << true << qint64(0)
                << Values{{u"x_mean"_s, 0.001}, {u"x_std"_s, 0.002}};
        // Only the 1 is read, which gives 1 / 100 = 0.01. With the exponent it would be 100 %,
        // that is 1.
        QTest::newRow("coverage has no exponent")
                << QStringList{u"• n: μ=1 σ=2 cov=1e2%"_s} << true << qint64(0)
                << Values{{u"reward_n_mean"_s, 1},
                          {u"reward_n_std"_s, 2},
                          {u"reward_n_coverage"_s, 0.01}};
        QTest::newRow("later reward line wins")
                << QStringList{u"• a: μ=1 σ=2"_s, u"• a: μ=3 σ=4"_s} << true << qint64(0)
                << Values{{u"reward_a_mean"_s, 3}, {u"reward_a_std"_s, 4}};
        // U+00B5 looks like the Greek letter U+03BC but is another character, and only the Greek
        // one introduces a mean.
        QTest::newRow("micro sign is not mu")
                << QStringList{u"x: \u00b5=1 \u03c3=2"_s} << false << qint64(0) << Values{};
        // Outside a block this line would give a loss of 2. Inside, only the step is recognised,
        // and that alone makes no sample.
        QTest::newRow("plain report lines inside a block give nothing")
                << QStringList{u"Iter 3: Train loss 2.0"_s} << false << qint64(0) << Values{};
    }

    void grpoBlock()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, hasSample);
        QFETCH(qint64, step);
        QFETCH(Values, values);
        MetricsParser parser;
        const auto samples = feed(parser,
                                  QStringList{u"========"_s} + lines + QStringList{u"========"_s});
        QCOMPARE(samples.size(), hasSample ? 1 : 0);
        if (!hasSample)
            return;
        QCOMPARE(samples.first().step, step);
        QCOMPARE(samples.first().values, values);
    }

    void blankLinesLeaveTheBlockAlone()
    {
        MetricsParser parser;
        QVERIFY(!parser.consume(u"   \t "_s));
        QVERIFY(!parser.isInGrpoBlock());
        // Blanks before the equals signs and text after them do not stop the line from being a
        // delimiter.
        QVERIFY(!parser.consume(u"  ======= report"_s));
        QVERIFY(parser.isInGrpoBlock());
        QVERIFY(!parser.consume(QString()));
        QVERIFY(parser.isInGrpoBlock());
        QVERIFY(!parser.consume(u"Loss: 1"_s));
        const auto sample = parser.consume(u"======="_s);
        QVERIFY(sample);
        // Neither the delimiter's own text nor the empty line became part of the block.
        QCOMPARE(sample->rawLine, u"Loss: 1"_s);
        QVERIFY(!parser.isInGrpoBlock());
    }

    void sixEqualsSignsAreNoDelimiter()
    {
        MetricsParser parser;
        QVERIFY(!parser.consume(u"======"_s));
        QVERIFY(!parser.isInGrpoBlock());
    }

    void markerInsideABlockIsReadAtOnce()
    {
        MetricsParser parser;
        QVERIFY(!parser.consume(u"======="_s));
        // The marker is answered without closing the block and is not collected, so its text is
        // missing from the block's raw text below.
        const auto marker = parser.consume(u"@@tessarine_metric {\"iteration\": 2, \"kl\": 1}"_s);
        QVERIFY(marker);
        QCOMPARE(marker->step, 2);
        QVERIFY(!parser.consume(u"@@tessarine_metric {\"event\": \"x\"}"_s)); // collected
        QVERIFY(!parser.consume(u"Loss: 3"_s));
        const auto block = parser.consume(u"======="_s);
        QVERIFY(block);
        QCOMPARE(block->rawLine, u"@@tessarine_metric {\"event\": \"x\"}\nLoss: 3"_s);
    }

    void resetClosesAnOpenBlock()
    {
        MetricsParser parser;
        QVERIFY(!parser.consume(u"======="_s));
        QVERIFY(!parser.consume(u"Loss: 3"_s));
        parser.reset();
        QVERIFY(!parser.isInGrpoBlock());
        // The next delimiter opens a fresh block instead of closing the old one.
        QVERIFY(!parser.consume(u"======="_s));
        QVERIFY(parser.isInGrpoBlock());
        // Outside a block this line would give a sample at once. That it gives none shows it was
        // collected.
        const auto sample = parser.consume(u"loss 1"_s);
        QVERIFY(!sample);
    }

    // A stray delimiter must not keep every later line of a long run in memory.
    void overlongBlockIsDroppedAndTheNextOneIsRead()
    {
        MetricsParser parser;
        QVERIFY(!parser.consume(u"======="_s));
        // The loop includes its upper bound and so feeds one line more than the limit.
        for (qsizetype i = 0; i <= MetricsParser::MaxGrpoBlockLines; ++i)
            QVERIFY(!parser.consume(u"Loss: 1"_s));
        // The parser must still count as inside the block after dropping its lines. Otherwise the
        // next delimiter would open a block instead of closing this one, and every later pair
        // would be out of step.
        QVERIFY(parser.isInGrpoBlock());
        QVERIFY(!parser.consume(u"======="_s));
        QVERIFY(!parser.isInGrpoBlock());
        // A complete block afterwards holds only its own lines, so neither the dropped text nor
        // the overflow itself carries over.
        const auto sample = feed(parser, {u"======="_s, u"Iter 3"_s, u"Loss: 2"_s, u"======="_s});
        QCOMPARE(sample.size(), 1);
        QCOMPARE(sample.at(0).step, 3);
        QCOMPARE(sample.at(0).rawLine, u"Iter 3\nLoss: 2"_s);
    }

    void emptyBlockGivesNothing()
    {
        MetricsParser parser;
        QVERIFY(feed(parser, {u"======="_s, u"======="_s}).isEmpty());
        QVERIFY(!parser.isInGrpoBlock());
    }

    void rewardNames_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("name");
        // The name ends at the colon, and a run of blanks becomes a single underscore.
        QTest::newRow("words joined") << u"• Integer  Answer : x"_s << u"Integer_Answer"_s;
        // No blank is needed after the bullet. The hyphen and the parentheses vanish without
        // leaving an underscore.
        QTest::newRow("punctuation dropped") << u"•format-check(v2): x"_s << u"formatcheckv2"_s;
        QTest::newRow("no colon") << u"• name"_s << QString();
        QTest::newRow("no bullet") << u"name: x"_s << QString();
    }

    void rewardNames()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        // A missing name is compared as an empty string, so the table does not distinguish no name
        // from an empty one.
        QCOMPARE(GrpoReportParser::parsePerRewardName(line).value_or(QString()), name);
    }
};

// Runs the tests with a QCoreApplication only, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestMetricsParser)
#include "tst_metricsparser.moc"
