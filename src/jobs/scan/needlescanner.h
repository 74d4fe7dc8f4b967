#pragma once

#include "jobs/scan/asciiscan.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

namespace tessarine {

// Finds many short needles in a text in one pass: at each character only the needles that begin
// with it are compared. The output stream looks for a few dozen metric names and noise texts in
// every line it reads, where one full search per needle would cost most of the time.
class NeedleScanner
{
public:
    explicit NeedleScanner(QStringList needles);

    const QStringList &needles() const { return m_needles; }

    // Calls visit(needleIndex, position) for every occurrence, overlapping ones included, in
    // order of position (and of needle index at one position). A visit returning false stops.
    template<typename Visit>
    void scan(QStringView text, Visit &&visit) const
    {
        scanWith(text, visit, Identity());
    }

    // The same with the text's letters taken in lower case (needles must be lower case), as if
    // the text had been lower-cased first.
    template<typename Visit>
    void scanFolded(QStringView text, Visit &&visit) const
    {
        scanWith(text, visit, [](char16_t c) { return fold(c); });
    }

    // The same, but only the occurrences that begin the text or follow anything but an ASCII
    // letter: at the start of a word, or right after a digit or an underscore. When every needle
    // begins with an ASCII letter, only the places where such a letter follows another character
    // are looked at (found sixteen bytes at a time).
    template<typename Visit>
    void scanAfterNonLetters(QStringView text, Visit &&visit) const
    {
        const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
        const qsizetype size = text.size();
        if (!m_allBeginWithLetters) {
            scan(text, [&](qsizetype needle, qsizetype at) {
                return (at > 0 && isAsciiLetter(data[at - 1])) || visit(needle, at);
            });
            return;
        }
        QVarLengthArray<quint64, 8> bits;
        AsciiScan::markLetterStarts(text, bits);
        for (qsizetype word = 0; word < bits.size(); ++word) {
            for (quint64 mask = bits[word]; mask != 0; mask &= mask - 1) {
                const qsizetype i = word * 64 + std::countr_zero(mask);
                const bool goOn = size - i >= 4 && m_headsUsable
                                          ? visitByHead(data, size, i, visit)
                                          : visitAt(data, size, i, m_startsExact, m_pairsExact,
                                                    visit, Identity());
                if (!goOn)
                    return;
            }
        }
    }

    bool containsAny(QStringView text) const
    {
        bool found = false;
        scan(text, [&](qsizetype, qsizetype) { return !(found = true); });
        return found;
    }

    bool containsAnyFolded(QStringView text) const
    {
        bool found = false;
        scanFolded(text, [&](qsizetype, qsizetype) { return !(found = true); });
        return found;
    }

    // The simple lower-case mapping of one UTF-16 unit, with a fast path for ASCII.
    static bool isAsciiLetter(char16_t c) { return char16_t((c | 0x20) - u'a') < 26; }

    static char16_t fold(char16_t c)
    {
        if (c < 0x80)
            return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        return QChar::isSurrogate(c) ? c : QChar::toLower(c);
    }

private:
    template<typename Visit, typename Map>
    void scanWith(QStringView text, Visit &visit, Map map) const
    {
        const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
        const qsizetype size = text.size();
        // With folding, a table entry is set for both cases of a first letter.
        const bool *starts = std::is_same_v<Map, Identity> ? m_startsExact : m_startsFolded;
        const quint8 *pairs = std::is_same_v<Map, Identity> ? m_pairsExact : m_pairsFolded;
        for (qsizetype i = 0; i < size; ++i) {
            if (!visitAt(data, size, i, starts, pairs, visit, map))
                return;
        }
    }

    // The needles that occur at `i`, with the quick tables first; false when a visit stopped.
    template<typename Visit, typename Map>
    bool visitAt(const char16_t *data, qsizetype size, qsizetype i, const bool *starts,
                 const quint8 *pairs, Visit &visit, Map map) const
    {
        const char16_t raw = data[i];
        if (raw < 128 && !starts[raw])
            return true; // most characters begin no needle
        // Of the rest, most are followed by a character that no needle has second.
        if (raw < 128 && i + 1 < size && data[i + 1] < 128 && !hasPair(pairs, raw, data[i + 1]))
            return true;
        const char16_t c = map(raw);
        const auto &candidates = c < 128 ? m_byFirstCharacter[c] : m_nonAscii;
        // An exact look compares the first four characters at once, which settles most needles.
        quint64 head = 0;
        const bool headAtOnce = std::is_same_v<Map, Identity> && size - i >= 4;
        if (headAtOnce)
            std::memcpy(&head, data + i, sizeof head);
        for (const qsizetype needle : candidates) {
            const QString &n = m_needles[needle];
            if (n.size() > size - i || n.front().unicode() != c)
                continue;
            const char16_t *wanted = reinterpret_cast<const char16_t *>(n.constData());
            qsizetype k = 1;
            if (headAtOnce) {
                const Head &expected = m_heads[needle];
                if ((head & expected.mask) != expected.units)
                    continue;
                k = std::min<qsizetype>(4, n.size());
            }
            while (k < n.size() && map(data[i + k]) == wanted[k])
                ++k;
            if (k == n.size() && !visit(needle, i))
                return false;
        }
        return true;
    }

    // The exact look at `i` where four characters are left: the needles of four or more
    // characters are found by their first four in a hash table, the shorter ones of that first
    // character are compared one by one; both in order of needle index.
    template<typename Visit>
    bool visitByHead(const char16_t *data, qsizetype size, qsizetype i, Visit &visit) const
    {
        // Every needle begins with an ASCII character here (see m_headsUsable).
        const char16_t raw = data[i];
        if (raw >= 128 || !m_startsExact[raw])
            return true;
        if (data[i + 1] < 128 && !hasPair(m_pairsExact, raw, data[i + 1]))
            return true;
        quint64 head = 0;
        std::memcpy(&head, data + i, sizeof head);
        const HeadSlot *slot = &m_headSlots[headHash(head)];
        while (slot->count != 0 && slot->head != head)
            slot = &m_headSlots[(size_t(slot - m_headSlots.data()) + 1) & (HeadSlots - 1)];
        const qsizetype *longer = m_headNeedles.constData() + slot->first;
        const qsizetype longerCount = slot->count;
        const auto &shorter = m_shortByFirstCharacter[raw];
        const auto matches = [&](qsizetype needle, qsizetype from) {
            const QString &n = m_needles[needle];
            if (n.size() > size - i)
                return false;
            // The rest four characters at a time, as the head was compared.
            const char16_t *wanted = reinterpret_cast<const char16_t *>(n.constData());
            const qsizetype length = n.size();
            qsizetype k = from;
            for (; k + 4 <= length; k += 4) {
                quint64 here = 0;
                quint64 there = 0;
                std::memcpy(&here, data + i + k, sizeof here);
                std::memcpy(&there, wanted + k, sizeof there);
                if (here != there)
                    return false;
            }
            for (; k < length; ++k) {
                if (data[i + k] != wanted[k])
                    return false;
            }
            return true;
        };
        if (shorter.isEmpty()) {
            for (qsizetype b = 0; b < longerCount; ++b) {
                if (matches(longer[b], 4) && !visit(longer[b], i))
                    return false;
            }
            return true;
        }
        qsizetype a = 0;
        qsizetype b = 0;
        while (a < shorter.size() || b < longerCount) {
            const bool isShort = b == longerCount || (a < shorter.size() && shorter[a] < longer[b]);
            const qsizetype needle = isShort ? shorter[a++] : longer[b++];
            if (matches(needle, isShort ? 1 : 4) && !visit(needle, i))
                return false;
        }
        return true;
    }

    struct Identity
    {
        char16_t operator()(char16_t c) const { return c; }
    };

    // Bit tables of ASCII character pairs, by first and second character.
    static constexpr qsizetype PairTableSize = 128 * 128 / 8;
    static bool hasPair(const quint8 *table, char16_t first, char16_t second)
    {
        const unsigned index = unsigned(first) << 7 | unsigned(second);
        return (table[index >> 3] >> (index & 7)) & 1;
    }
    static void addPair(quint8 *table, char16_t first, char16_t second)
    {
        const unsigned index = unsigned(first) << 7 | unsigned(second);
        table[index >> 3] |= quint8(1u << (index & 7));
    }

    // The first four characters of a needle as one number (fewer with the rest masked off).
    struct Head
    {
        quint64 units = 0;
        quint64 mask = 0;
    };

    QStringList m_needles;
    QVarLengthArray<Head, 48> m_heads;
    bool m_startsExact[128] = {};  // ASCII characters that begin a needle
    bool m_startsFolded[128] = {}; // the same, in either case
    // The first two characters of the needles longer than one; every pair when a needle is
    // one character long, or has a second that is not ASCII.
    quint8 m_pairsExact[PairTableSize] = {};
    quint8 m_pairsFolded[PairTableSize] = {}; // in either case
    std::array<QVarLengthArray<qsizetype, 4>, 128> m_byFirstCharacter;
    // Needles of one to three characters, by their first (ASCII) one.
    std::array<QVarLengthArray<qsizetype, 4>, 128> m_shortByFirstCharacter;
    // The needles of four or more characters by their first four: an open hash table of heads,
    // each with its needles (in order) in m_headNeedles. A slot of no needles ends a probe.
    struct HeadSlot
    {
        quint64 head = 0;
        quint32 first = 0;
        quint32 count = 0;
    };
    static constexpr size_t HeadSlots = 256;
    static size_t headHash(quint64 head) { return size_t((head * 0x9e3779b97f4a7c15ULL) >> 56); }
    std::array<HeadSlot, HeadSlots> m_headSlots{};
    // Whether every needle begins with an ASCII character and the table has room for them all;
    // otherwise they are compared one by one.
    bool m_headsUsable = false;
    QList<qsizetype> m_headNeedles;
    QVarLengthArray<qsizetype, 4> m_nonAscii;
    bool m_allBeginWithLetters = true;
};

// Lower case of a line into `buffer` (whose storage is reused from line to line): an ASCII loop
// for the lines that are plain ASCII, Unicode case mapping for the others.
void lowerInto(QStringView text, QString &buffer);

} // namespace tessarine
