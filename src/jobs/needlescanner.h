#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <array>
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
            const char16_t raw = data[i];
            if (raw < 128 && !starts[raw])
                continue; // most characters begin no needle
            // Of the rest, most are followed by a character that no needle has second.
            if (raw < 128 && i + 1 < size && data[i + 1] < 128 && !hasPair(pairs, raw, data[i + 1]))
                continue;
            const char16_t c = map(raw);
            const auto &candidates = c < 128 ? m_byFirstCharacter[c] : m_nonAscii;
            for (const qsizetype needle : candidates) {
                const QString &n = m_needles[needle];
                if (n.size() > size - i || n.front().unicode() != c)
                    continue;
                const char16_t *wanted = reinterpret_cast<const char16_t *>(n.constData());
                qsizetype k = 1;
                while (k < n.size() && map(data[i + k]) == wanted[k])
                    ++k;
                if (k == n.size() && !visit(needle, i))
                    return;
            }
        }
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

    QStringList m_needles;
    bool m_startsExact[128] = {};  // ASCII characters that begin a needle
    bool m_startsFolded[128] = {}; // the same, in either case
    // The first two characters of the needles longer than one; every pair when a needle is
    // one character long, or has a second that is not ASCII.
    quint8 m_pairsExact[PairTableSize] = {};
    quint8 m_pairsFolded[PairTableSize] = {}; // in either case
    std::array<QVarLengthArray<qsizetype, 4>, 128> m_byFirstCharacter;
    QVarLengthArray<qsizetype, 4> m_nonAscii;
};

// Lower case of a line into `buffer` (whose storage is reused from line to line): an ASCII loop
// for the lines that are plain ASCII, Unicode case mapping for the others.
void lowerInto(QStringView text, QString &buffer);

} // namespace tessarine
