#include "jobs/scan/asciiscan.h"
#include "jobs/scan/needlescanner.h"

#include "jobs/randomtext.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Hits = QList<std::pair<qsizetype, qsizetype>>;

namespace {

// Where a plain search finds the needles in `text`, at positions after a non-letter only.
Hits plainHitsAfterNonLetters(const QString &text, const QStringList &needles)
{
    Hits expected;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (at > 0 && NeedleScanner::isAsciiLetter(text[at - 1].unicode()))
            continue;
        for (qsizetype n = 0; n < needles.size(); ++n) {
            if (QStringView(text).sliced(at).startsWith(needles[n]))
                expected.append({n, at});
        }
    }
    return expected;
}

Hits scannedHitsAfterNonLetters(const NeedleScanner &scanner, const QString &text)
{
    Hits hits;
    scanner.scanAfterNonLetters(text, [&](qsizetype needle, qsizetype at) {
        hits.append({needle, at});
        return true;
    });
    return hits;
}

} // namespace

class TestNeedleScanner : public QObject
{
    Q_OBJECT

private slots:
    void scanFindsEveryOccurrenceInOrder()
    {
        const NeedleScanner scanner({u"loss"_s, u"val loss"_s, u"lo"_s, u"μ="_s});
        Hits hits;
        scanner.scan(u"val loss, loss μ=1"_s, [&](qsizetype needle, qsizetype at) {
            hits.append({needle, at});
            return true;
        });
        QCOMPARE(hits, (Hits{{1, 0}, {0, 4}, {2, 4}, {0, 10}, {2, 10}, {3, 15}}));
    }

    // Every occurrence, in the order of a plain search at each position, exact and folded:
    // with texts long enough to cross the blocks the scanner skips at once, of characters
    // below, among and above the needles' first characters (some that lower-case to ASCII).
    void scanIsAPlainSearch()
    {
        const QString alphabet = u"ab lMZ0:\u00e9\u212a\u0130\u2588\u0000"_s;
        QRandomGenerator random(21);
        for (int round = 0; round < 3000; ++round) {
            QStringList needles;
            // Longer needles now and then, sharing their first four characters or not.
            for (int n = 1 + int(random.bounded(6)); n > 0; --n) {
                QString needle = randomText(random, alphabet, round % 4 < 2 ? 4 : 9);
                if (needle.isEmpty())
                    needle = u"b"_s;
                needles.append(needle);
            }
            const QString text = randomText(random, alphabet, 40);
            const NeedleScanner scanner(needles);
            for (const bool folded : {false, true}) {
                QString searched = text;
                QStringList wanted = needles;
                if (folded) {
                    for (QChar &c : searched)
                        c = QChar(NeedleScanner::fold(c.unicode()));
                    for (QString &needle : wanted) {
                        for (QChar &c : needle)
                            c = QChar(NeedleScanner::fold(c.unicode()));
                    }
                }
                Hits expected;
                for (qsizetype at = 0; at < searched.size(); ++at) {
                    for (qsizetype n = 0; n < wanted.size(); ++n) {
                        if (QStringView(searched).sliced(at).startsWith(wanted[n]))
                            expected.append({n, at});
                    }
                }
                Hits hits;
                const auto visit = [&](qsizetype needle, qsizetype at) {
                    hits.append({needle, at});
                    return true;
                };
                if (folded) {
                    // Folded scans take needles in lower case.
                    const NeedleScanner lowered(wanted);
                    lowered.scanFolded(text, visit);
                } else {
                    scanner.scan(text, visit);
                }
                QCOMPARE(hits, expected);
            }
        }
    }

    // Only the occurrences not right after an ASCII letter, exactly those of a plain search:
    // needles that all begin with a letter (the quick path) or not, texts long enough to cross
    // the sixteen-byte blocks and the 64-place words of marks, letters of both cases, digits,
    // underscores and characters beyond ASCII (some letters) before and inside the needles,
    // needles of one to nine characters.
    void scanAfterNonLettersIsAFilteredPlainSearch()
    {
        const QString alphabet = u"abAB z_9:\u00e9\u212a\u0100\u2588"_s;
        QRandomGenerator random(23);
        for (int round = 0; round < 4000; ++round) {
            QStringList needles;
            const bool lettersFirst = round % 3 != 0;
            // Longer needles now and then, sharing their first four characters or not.
            for (int n = 1 + int(random.bounded(6)); n > 0; --n) {
                QString needle = randomText(random, alphabet, round % 4 < 2 ? 4 : 9);
                if (needle.isEmpty()
                    || (lettersFirst && !NeedleScanner::isAsciiLetter(needle.front().unicode())))
                    needle.prepend(u'b');
                needles.append(needle);
            }
            const QString text = randomText(random, alphabet, round % 2 ? 20 : 160);
            QCOMPARE(scannedHitsAfterNonLetters(NeedleScanner(needles), text),
                     plainHitsAfterNonLetters(text, needles));

            QVarLengthArray<quint64, 8> marks{~quint64(0)}; // stale contents are overwritten
            AsciiScan::markLetterStarts(text, marks);
            QCOMPARE(marks.size(), (text.size() + 63) / 64);
            for (qsizetype at = 0; at < text.size(); ++at) {
                const bool start = NeedleScanner::isAsciiLetter(text[at].unicode())
                                   && (at == 0
                                       || !NeedleScanner::isAsciiLetter(text[at - 1].unicode()));
                QCOMPARE(bool((marks[at >> 6] >> (at & 63)) & 1), start);
            }
        }
    }

    // Needles that share their first four characters, or are shorter than four, all found
    // where they occur, as a plain search finds them.
    void needlesOfOneHeadAreAllFound()
    {
        const QStringList needles{u"peak memory"_s, u"lossy"_s, u"peak"_s, u"l"_s,
                                  u"peak_mem"_s,    u"lr"_s,    u"loss"_s, u"peak mem"_s};
        const QStringList pieces{u"peak"_s, u"_mem"_s, u" mem"_s, u"ory"_s, u"l"_s, u"r"_s,
                                 u"oss"_s,  u"y"_s,    u" "_s,    u"x"_s,   u"9"_s};
        const NeedleScanner scanner(needles);
        QRandomGenerator random(37);
        for (int round = 0; round < 2000; ++round) {
            QString text;
            for (int piece = int(random.bounded(30)); piece > 0; --piece)
                text += pieces[random.bounded(int(pieces.size()))];
            QCOMPARE(scannedHitsAfterNonLetters(scanner, text),
                     plainHitsAfterNonLetters(text, needles));
        }
    }

    // The one-pass look for either of two pairs answers as two looks would, on texts long
    // enough to cross the blocks it takes at once, with the pairs at every place.
    void eitherPairIsTwoPairLooks()
    {
        const QString alphabet = u"_tTpPhHav\u007f\u2588\u0174\u00d4\u8054 "_s;
        QRandomGenerator random(7);
        // The rule, unit by unit: both units of a pair equal with bit 0x20 set.
        const auto holds = [](const QString &text, char16_t first, char16_t second) {
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if ((text[i].unicode() | 0x20) == (first | 0x20)
                    && (text[i + 1].unicode() | 0x20) == (second | 0x20))
                    return true;
            }
            return false;
        };
        for (int round = 0; round < 6000; ++round) {
            const QString text = randomText(random, alphabet, round % 2 ? 40 : 100);
            const bool either = holds(text, u'_', u't') || holds(text, u'p', u'h');
            QCOMPARE(AsciiScan::containsEitherPair(text, u'_', u't', u'p', u'h'), either);
            QCOMPARE(AsciiScan::containsPair(text, u'a', u'v'), holds(text, u'a', u'v'));
            QCOMPARE(AsciiScan::containsPair(text, u' ', u'_'), holds(text, u' ', u'_'));
        }
    }

    // The look for two characters and two pair looks at once answers as the four looks would,
    // on texts of every length around the blocks it takes, with units that pack to bytes
    // near the wanted ones.
    void oneLookIsFourLooks()
    {
        const QString alphabet = u"_tTpPhHavV/\u001b\u011b\u012f\u0174\u00d4\u8054\u9b2f\u0000 "_s;
        QRandomGenerator random(13);
        const auto holdsPair = [](QStringView text, char16_t first, char16_t second) {
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if ((text[i].unicode() | 0x20) == (first | 0x20)
                    && (text[i + 1].unicode() | 0x20) == (second | 0x20))
                    return true;
            }
            return false;
        };
        for (int round = 0; round < 20000; ++round) {
            const QString text = randomText(random, alphabet, 2 + round % 50);
            const AsciiScan::Looks looks = AsciiScan::look(text, u'\x1b', u'/',
                                                           {u'_', u't', u'p', u'h'}, {u'a', u'v'});
            QCOMPARE(looks.character, text.contains(QChar(0x1b)));
            QCOMPARE(looks.otherCharacter, text.contains(u'/'));
            QCOMPARE(looks.pair, holdsPair(text, u'_', u't') || holdsPair(text, u'p', u'h'));
            QCOMPARE(looks.otherPair, holdsPair(text, u'a', u'v'));
            const qsizetype from = round % 7;
            QCOMPARE(AsciiScan::indexOf(text, u'/', from), text.indexOf(u'/', from));
            QCOMPARE(AsciiScan::indexOf(text, u'\x1b', from), text.indexOf(QChar(0x1b), from));
        }
    }

    void visitCanStop()
    {
        const NeedleScanner scanner({u"a"_s});
        int visits = 0;
        scanner.scan(u"aaaa"_s, [&](qsizetype, qsizetype) { return ++visits < 2; });
        QCOMPARE(visits, 2);
    }

    void foldedScan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::newRow("upper case") << u"RESOURCE_TRACKER.PY:"_s << true;
        QTest::newRow("mixed case") << u"Leaked Semaphore"_s << true;
        QTest::newRow("Kelvin sign folds to k") << u"lea\u212aed semaphore"_s << true;
        QTest::newRow("needle cut at the end") << u"leaked semaphor"_s << false;
        QTest::newRow("other text") << u"resource tracker"_s << false;
    }

    void foldedScan()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        const NeedleScanner scanner({u"resource_tracker.py:"_s, u"leaked semaphore"_s});
        QCOMPARE(scanner.containsAnyFolded(text), found);
        QCOMPARE(scanner.containsAny(text.toLower()), found);
    }

    void lowerInto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << u"Iter 10: Train LOSS 1.5E3 [ok]"_s;
        QTest::newRow("Greek and blocks") << u"Σ μ=1 ██▌ Ärger"_s;
        QTest::newRow("dotted capital I") << u"İSTANBUL loss"_s;
        QTest::newRow("outside the basic plane") << u"𝐀 LOSS 😀"_s;
        QTest::newRow("empty") << QString();
    }

    // The same as the full Unicode mapping, with the buffer reused across lines.
    void lowerInto()
    {
        QFETCH(QString, text);
        QString buffer = u"previous and longer contents of the buffer"_s;
        tessarine::lowerInto(text, buffer);
        QCOMPARE(buffer, text.toLower());
    }
};

QTEST_GUILESS_MAIN(TestNeedleScanner)
#include "tst_needlescanner.moc"
