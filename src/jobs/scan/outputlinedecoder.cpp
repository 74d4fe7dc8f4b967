#include "jobs/scan/outputlinedecoder.h"

#include "model/coreguard.h"

#include <bit>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine {

namespace {

// Bytes of the UTF-8 sequence that `lead` starts, or 0 for a byte that starts none.
int sequenceLength(unsigned char lead)
{
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

// Where the incomplete character at the end of `bytes` begins, or bytes.size() when the bytes
// end on a character boundary (or in bytes that no continuation could make valid).
qsizetype incompleteTail(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xc0) == 0x80)
            continue; // a continuation byte: its lead lies further back
        const int length = sequenceLength(byte);
        return length > back ? size - back : size;
    }
    return size;
}

// The first line feed or carriage return in data[from, size), or size; sixteen units at a time,
// packed into bytes (a unit beyond ASCII packs to 0 or to 0x80 and above, neither of them).
qsizetype nextLineEnd(const char16_t *data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i feed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    for (; i + 16 <= size; i += 16) {
        const __m128i units = _mm_packus_epi16(_mm_loadu_si128(
                                                       reinterpret_cast<const __m128i *>(data + i)),
                                               _mm_loadu_si128(reinterpret_cast<const __m128i *>(
                                                       data + i + 8)));
        const int ends = _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(units, feed), _mm_cmpeq_epi8(units, carriageReturn)));
        if (ends != 0)
            return i + std::countr_zero(unsigned(ends));
    }
#endif
    for (; i < size; ++i) {
        if (data[i] == u'\n' || data[i] == u'\r')
            return i;
    }
    return size;
}

} // namespace

void OutputLineDecoder::feed(QByteArrayView bytes, QList<QStringView> &lines)
{
    m_joined.clear();
    m_lastLineGoesOn = false;
    if (bytes.isEmpty())
        return;
    QByteArray joined;
    if (!m_partialCharacter.isEmpty()) {
        joined = m_partialCharacter + bytes;
        m_partialCharacter.clear();
        bytes = joined;
    }
    const qsizetype cut = incompleteTail(bytes);
    if (cut < bytes.size())
        m_partialCharacter = bytes.sliced(cut).toByteArray();
    // Stateless decoding: bytes that are not UTF-8 become U+FFFD and never stall what follows.
    // UTF-16 never needs more code units than UTF-8 has bytes.
    m_text.resize(cut);
    const QChar *end = m_decoder.appendToBuffer(m_text.data(), bytes.first(cut));
    split(QStringView(m_text.constData(), end), lines);
}

void OutputLineDecoder::feed(QByteArrayView bytes, QStringList &lines)
{
    QList<QStringView> views;
    feed(bytes, views);
    for (const QStringView line : views)
        lines.append(line.toString());
}

void OutputLineDecoder::split(QStringView text, QList<QStringView> &lines)
{
    const char16_t *data = reinterpret_cast<const char16_t *>(text.data());
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype end = nextLineEnd(data, 0, size); end < size;
         end = nextLineEnd(data, start, size)) {
        if (m_pending.isEmpty()) {
            lines.append(text.sliced(start, end - start));
        } else {
            m_pending.append(text.sliced(start, end - start));
            m_joined.append(std::exchange(m_pending, QString()));
            lines.append(m_joined.constLast());
        }
        start = end + 1;
    }
    if (start < size) {
        m_pending.append(text.sliced(start));
        if (m_pending.size() > MaxPendingLine) {
            m_joined.append(std::exchange(m_pending, QString()));
            lines.append(m_joined.constLast());
            m_lastLineGoesOn = true;
        }
    }
}

std::optional<QString> OutputLineDecoder::finish()
{
    // A character cut off by the end of the output can no longer be completed.
    if (!m_partialCharacter.isEmpty()) {
        m_pending.append(m_decoder.decode(m_partialCharacter));
        m_partialCharacter.clear();
    }
    m_lastLineGoesOn = false;
    if (m_pending.isEmpty())
        return std::nullopt;
    QString line = std::move(m_pending);
    m_pending = QString();
    return line;
}

void OutputLineDecoder::reset()
{
    m_partialCharacter.clear();
    m_joined.clear();
    m_pending = QString();
    m_lastLineGoesOn = false;
}

} // namespace tessarine
