#include "jobs/scan/needlescanner.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cstring>

namespace tessarine {

NeedleScanner::NeedleScanner(QStringList needles)
    : m_needles(std::move(needles))
{
    for (qsizetype i = 0; i < m_needles.size(); ++i) {
        Head &head = m_heads.emplace_back();
        const qsizetype headSize = std::min<qsizetype>(4, m_needles[i].size());
        std::memcpy(&head.units, m_needles[i].constData(), size_t(headSize) * sizeof(char16_t));
        const char16_t ones[4] = {0xffff, 0xffff, 0xffff, 0xffff};
        std::memcpy(&head.mask, ones, size_t(headSize) * sizeof(char16_t));
        if (m_needles[i].isEmpty())
            continue;
        if (!isAsciiLetter(m_needles[i].front().unicode()))
            m_allBeginWithLetters = false;
        const char16_t first = m_needles[i].front().unicode();
        if (first < 128) {
            m_byFirstCharacter[first].append(i);
            m_startsExact[first] = true;
            m_startsFolded[first] = true;
            if (first >= u'a' && first <= u'z')
                m_startsFolded[first - 32] = true;
        } else
            m_nonAscii.append(i); // compared at every non-ASCII character: keep such needles rare
    }
    // Heads of four characters, each with its needles in order; the table holds a few dozen
    // needles at most, far fewer than its slots.
    QList<std::pair<quint64, QList<qsizetype>>> heads;
    for (qsizetype i = 0; i < m_needles.size(); ++i) {
        const QString &needle = m_needles[i];
        if (needle.isEmpty() || needle.front().unicode() >= 128)
            continue;
        if (needle.size() < 4) {
            m_shortByFirstCharacter[needle.front().unicode()].append(i);
            continue;
        }
        quint64 head = 0;
        std::memcpy(&head, needle.constData(), sizeof head);
        auto known = std::find_if(heads.begin(), heads.end(),
                                  [head](const auto &entry) { return entry.first == head; });
        if (known == heads.end())
            known = heads.insert(heads.end(), {head, {}});
        known->second.append(i);
    }
    m_headsUsable = size_t(heads.size()) <= HeadSlots / 2
                    && std::all_of(m_needles.cbegin(), m_needles.cend(), [](const QString &n) {
                           return !n.isEmpty() && n.front().unicode() < 128;
                       });
    for (const auto &[head, indices] : std::as_const(heads)) {
        if (!m_headsUsable)
            break;
        size_t at = headHash(head);
        while (m_headSlots[at].count != 0)
            at = (at + 1) & (HeadSlots - 1);
        m_headSlots[at] = {head, quint32(m_headNeedles.size()), quint32(indices.size())};
        m_headNeedles.append(indices);
    }
    const auto caseVariants = [](char16_t c) {
        QVarLengthArray<char16_t, 2> variants{c};
        if (c >= u'a' && c <= u'z')
            variants.append(char16_t(c - 32));
        return variants;
    };
    for (const QString &needle : std::as_const(m_needles)) {
        if (needle.isEmpty() || needle.front().unicode() >= 128)
            continue;
        const char16_t first = needle[0].unicode();
        if (needle.size() == 1 || needle[1].unicode() >= 128) {
            // Any character may follow this first one.
            for (char16_t second = 0; second < 128; ++second) {
                for (const char16_t f : caseVariants(first)) {
                    addPair(m_pairsFolded, f, second);
                    if (f == first)
                        addPair(m_pairsExact, f, second);
                }
            }
            continue;
        }
        const char16_t second = needle[1].unicode();
        addPair(m_pairsExact, first, second);
        for (const char16_t f : caseVariants(first)) {
            for (const char16_t s : caseVariants(second))
                addPair(m_pairsFolded, f, s);
        }
    }
}

void lowerInto(QStringView text, QString &buffer)
{
    const qsizetype size = text.size();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.data());
    buffer.resize(size);
    char16_t *out = reinterpret_cast<char16_t *>(buffer.data());
    // Simple loops the compiler vectorises: lower the ASCII letters and note whether anything
    // else is there; only then look at the other characters one by one.
    char16_t seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        seen |= in[i];
        out[i] = in[i] + (char16_t(in[i] - u'A') < 26 ? 32 : 0);
    }
    if (seen < 0x80)
        return;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = in[i];
        if (c < 0x80)
            continue;
        if (c == 0x130 || QChar::isSurrogate(c)) {
            // The one character whose lower case is longer (U+0130), and characters outside the
            // basic plane: the full mapping of the whole text.
            buffer = text.toString().toLower();
            return;
        }
        out[i] = QChar::toLower(c);
    }
}

} // namespace tessarine
