// Every reader of numbers against Python's float(): the trainers are Python programs, and what
// they print must read as the number Python meant, however many digits it has.

#include "jobs/markerpayload.h"
#include "jobs/metricsparser.h"
#include "jobs/scan/metricnumbers.h"
#include "model/decimaltext.h"
#include "model/trainingmetricio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>
#include <QUuid>

#include <bit>
#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The cases and what Python reads them as. It writes some cases of its own to the fixed ones
// given on its input: random long mantissas, exponents at both ends of the range, subnormals,
// and the exact decimal midpoints between neighbouring doubles (the hardest to round), each
// with a few digits more or less. Every case is in the form Python itself prints ("%.20f",
// repr, "%.25e"), which is valid JSON too. Output: one "text bits" line per case, the bits as
// sixteen hexadecimal digits of the IEEE 754 double.
constexpr char Oracle[] = R"py(
import random, struct, sys
from decimal import Decimal, getcontext

getcontext().prec = 1200
rng = random.Random(20250307)
cases = [line.strip() for line in sys.stdin if line.strip()]

def digits(n, first_nonzero=True):
    text = "".join(rng.choice("0123456789") for _ in range(n))
    if first_nonzero:
        text = rng.choice("123456789") + text[1:]
    return text

def sign():
    return "-" if rng.random() < 0.3 else ""

for _ in range(400):  # "0." and a long mantissa: what simdjson's quick path misreads
    cases.append(sign() + "0." + digits(rng.randint(20, 45)))
for _ in range(300):  # leading zeros after the point, then many digits
    cases.append(sign() + "0." + "0" * rng.randint(1, 30) + digits(rng.randint(15, 40)))
for _ in range(300):  # an integer part and a long fraction
    cases.append(sign() + digits(rng.randint(1, 20)) + "." + digits(rng.randint(1, 40), False))
for _ in range(300):  # exponents at the top of the range
    m = digits(rng.randint(1, 40))
    cases.append(sign() + m[0] + ("." + m[1:] if len(m) > 1 else "") + "e+" + str(rng.randint(280, 308)))
for _ in range(400):  # subnormals and the bottom of the range
    m = digits(rng.randint(1, 40))
    cases.append(sign() + m[0] + ("." + m[1:] if len(m) > 1 else "") + "e-" + str(rng.randint(300, 330)))
for _ in range(300):  # Python's own forms of random doubles
    x = struct.unpack(">d", rng.getrandbits(64).to_bytes(8, "big"))[0]
    if x == x and abs(x) != float("inf"):
        cases.append(repr(x))
        cases.append("%.20f" % x if abs(x) < 1e30 else "%.25e" % x)
for _ in range(300):  # midpoints between neighbours, exactly and a digit off either way
    x = abs(struct.unpack(">d", rng.getrandbits(64).to_bytes(8, "big"))[0])
    if x != x or x == float("inf") or x == 0:
        continue
    bits = struct.unpack(">Q", struct.pack(">d", x))[0]
    y = struct.unpack(">d", struct.pack(">Q", bits + 1))[0]
    if y == float("inf"):
        continue
    mid = (Decimal(x) + Decimal(y)) / 2
    text = "{:e}".format(mid)
    mantissa, exponent = text.split("e")
    cases.append(text)
    if len(mantissa) > 3:
        cut = rng.randint(3, min(len(mantissa), 60))
        cases.append(mantissa[:cut] + "e" + exponent)
        cases.append(mantissa[:cut] + "9" * 5 + "e" + exponent)

for case in cases:
    print(case, struct.pack(">d", float(case)).hex())
)py";

// Fixed cases: the one seen in the wild, the places where correct rounding is hardest, and the
// ends of the range.
const QStringList FixedCases{
        u"0.90000000000000002220"_s, // "%.20f" % 0.9
        u"-0.90000000000000002220"_s,
        u"0.1000000000000000055511151231257827"_s,
        u"0.00001234567890123456789012"_s,
        u"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001"_s,
        u"123456789012345678901234567890e-20"_s,
        u"100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000e-300"_s,
        u"9007199254740993"_s, // 2^53 + 1: a tie, to even
        u"9007199254740993.00000000000000000000001"_s,
        u"9007199254740992.99999999999999999999999"_s,
        u"1.00000000000000011102230246251565404236316680908203125"_s, // 1 + 2^-53 exactly
        u"1.00000000000000011102230246251565404236316680908203124"_s,
        u"1.00000000000000011102230246251565404236316680908203126"_s,
        u"2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125e-324"_s,
        u"2.4703282292062327e-324"_s, // below half the least subnormal: zero
        u"2.4703282292062328e-324"_s, // above it: the least subnormal
        u"4.9406564584124654e-324"_s,
        u"-4.9406564584124654e-324"_s,
        u"1e-400"_s,
        u"-1e-400"_s, // a zero of its sign
        u"2.2250738585072011e-308"_s,
        u"2.2250738585072012e-308"_s,
        u"2.225073858507201136057409796709131975934819546351645648023426109724822222021076945516529523908135087914149158913039621106870086438694594645527657207407820621743379988141063267329253552286881372149012981122451451889849057222307285255133155755015914397476397983411801999323962548289017107081850690630666655994938275772572015763062690663332647565300009245888316433037779791869612049497390377829704905051080609940730262937128958950003583799967207254304360284078895771796150945516748243471030702609144621572289880258182545180325707018860872113128079512233426288368622321503775666622503982534335974568884423900265498198385487948292206894721689831099698365846814022854243330660339850886445804001034933970427567186443383770486037861622771738545623065874679014086723327636718751234567890123456789e-308"_s,
        u"1.7976931348623157e308"_s,
        u"1.7976931348623158e308"_s, // rounds down to the largest double
        u"0"_s,
        u"-0"_s,
        u"-0.0"_s,
        u"123"_s,
        u"0.5"_s,
        u"1e22"_s,
        u"1e23"_s,
};

struct Case
{
    QString text;
    quint64 bits = 0;
};

QList<Case> oracleCases()
{
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromLatin1(Oracle)});
    if (!python.waitForStarted())
        return {};
    python.write(FixedCases.join(u'\n').toLatin1() + '\n');
    python.closeWriteChannel();
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    QList<Case> cases;
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 2)
            continue;
        bool ok = false;
        const quint64 bits = parts[1].toULongLong(&ok, 16);
        if (ok)
            cases.append({QString::fromLatin1(parts[0]), bits});
    }
    return cases;
}

bool isFinite(quint64 bits)
{
    return std::isfinite(std::bit_cast<double>(bits));
}

QString described(const Case &c, double got)
{
    return c.text + u": Python "_s + QString::number(std::bit_cast<double>(c.bits), 'g', 17)
           + u", read "_s + QString::number(got, 'g', 17);
}

// The first case whose reading differs from Python's, bit for bit (the sign of a zero too).
template<typename Read>
QString firstMismatch(const QList<Case> &cases, Read read)
{
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const std::optional<double> got = read(i, cases[i]);
        if (!got)
            return cases[i].text + u": not read"_s;
        if (std::bit_cast<quint64>(*got) != cases[i].bits)
            return described(cases[i], *got);
    }
    return {};
}

std::optional<double> onlyValue(const std::optional<MarkerPayload::Sample> &sample)
{
    if (!sample || sample->values.size() != 1)
        return std::nullopt;
    return sample->values.numbers().constFirst();
}

} // namespace

class TestDecimalText : public QObject
{
    Q_OBJECT

    QList<Case> m_cases;  // every case
    QList<Case> m_finite; // those that are finite doubles, which JSON can hold

private slots:
    void initTestCase()
    {
        m_cases = oracleCases();
        QVERIFY2(m_cases.size() > 2000, "Python did not read the cases");
        for (const Case &c : std::as_const(m_cases)) {
            if (isFinite(c.bits))
                m_finite.append(c);
        }
    }

    void decimalText()
    {
        const QString mismatch = firstMismatch(m_cases, [](qsizetype, const Case &c) {
            const QByteArray text = c.text.toLatin1();
            return DecimalText::toDouble(std::string_view(text.constData(), size_t(text.size())));
        });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void metricsFile()
    {
        QByteArray file = "[";
        for (qsizetype i = 0; i < m_finite.size(); ++i) {
            file += (i ? ",\n" : "\n")
                    + u"{\"id\": \"%1\", \"rawLine\": \"\", \"step\": %2, "
                      "\"values\": {\"v\": %3}}"_s
                              .arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                   QString::number(i), m_finite[i].text)
                              .toLatin1();
        }
        file += "\n]\n";
        const QList<TrainingMetric> samples = TrainingMetricIO::decode(file);
        QCOMPARE(samples.size(), m_finite.size());
        const QString mismatch = firstMismatch(m_finite, [&](qsizetype i, const Case &) {
            return samples[i].values.value(u"v");
        });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void markerLines_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::newRow("number") << u"{\"iteration\": 1, \"loss\": %1}"_s;
        QTest::newRow("number, not the first member")
                << u"{\"event\": \"train\", \"loss\": %1, \"iteration\": 1}"_s;
        QTest::newRow("number in a string") << u"{\"iteration\": 1, \"loss\": \"%1\"}"_s;
        QTest::newRow("nested beside it") << u"{\"iteration\": 1, \"x\": [1], \"loss\": %1}"_s;
    }

    void markerLines()
    {
        QFETCH(QString, payload);
        const QString mismatch = firstMismatch(m_finite, [&](qsizetype, const Case &c) {
            const QString line = MetricsParser::MarkerPrefix.toString() + payload.arg(c.text);
            return onlyValue(MarkerPayload::read(line).sample);
        });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A marker line's step that is no integer is truncated; the truncation of what Python reads.
    void markerLineSteps()
    {
        for (const Case &c : std::as_const(m_finite)) {
            // An integer is taken as it stands, not as the double Python would make of it.
            if (!c.text.contains(u'.') && !c.text.contains(u'e'))
                continue;
            const double python = std::bit_cast<double>(c.bits);
            const auto expected = MetricNumbers::truncatedInteger(python);
            const QString line = MetricsParser::MarkerPrefix.toString()
                                 + u"{\"iteration\": %1, \"loss\": 1}"_s.arg(c.text);
            const auto reading = MarkerPayload::read(line);
            QVERIFY2(reading.sample, qPrintable(c.text));
            QVERIFY2(reading.sample->step == expected.value_or(0), qPrintable(c.text));
        }
    }

    void reportLines()
    {
        MetricsParser parser;
        const QString mismatch = firstMismatch(m_cases, [&](qsizetype, const Case &c) {
            const auto sample = parser.consume(u"Iter 7: Train loss "_s + c.text
                                               + u", Learning Rate 1.000e-05"_s);
            if (!sample)
                return std::optional<double>();
            return sample->values.value(u"loss");
        });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The spec files are read by Qt's JSON reader. It takes the sign off a zero and refuses a
    // number too small for a double as no JSON at all, rather than reading a zero: neither is a
    // wrong number, so zeros are left out here.
    void specFiles()
    {
        QList<Case> nonZero;
        for (const Case &c : std::as_const(m_finite)) {
            if (std::bit_cast<double>(c.bits) != 0)
                nonZero.append(c);
        }
        const QString mismatch = firstMismatch(nonZero, [](qsizetype, const Case &c) {
            const QJsonDocument document = QJsonDocument::fromJson('[' + c.text.toLatin1() + ']');
            if (!document.isArray() || !document.array().at(0).isDouble())
                return std::optional<double>();
            return std::optional(document.array().at(0).toDouble());
        });
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }
};

QTEST_GUILESS_MAIN(TestDecimalText)
#include "tst_decimaltext.moc"
