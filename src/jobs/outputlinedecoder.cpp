#include "jobs/outputlinedecoder.h"

#include "model/coreguard.h"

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

} // namespace

void OutputLineDecoder::feed(QByteArrayView bytes, QStringList &lines)
{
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

void OutputLineDecoder::split(QStringView text, QStringList &lines)
{
    // Two vectorised searches for the line ends instead of a test of every character.
    qsizetype start = 0;
    qsizetype nextFeed = text.indexOf(u'\n');
    qsizetype nextReturn = text.indexOf(u'\r');
    while (nextFeed >= 0 || nextReturn >= 0) {
        const qsizetype end = (nextFeed < 0 || (nextReturn >= 0 && nextReturn < nextFeed))
                                      ? nextReturn
                                      : nextFeed;
        if (m_pending.isEmpty()) {
            lines.append(text.sliced(start, end - start).toString());
        } else {
            m_pending.append(text.sliced(start, end - start));
            lines.append(std::move(m_pending));
            m_pending = QString();
        }
        start = end + 1;
        if (end == nextFeed)
            nextFeed = text.indexOf(u'\n', start);
        else
            nextReturn = text.indexOf(u'\r', start);
    }
    if (start < text.size()) {
        m_pending.append(text.sliced(start));
        if (m_pending.size() > MaxPendingLine) {
            lines.append(std::move(m_pending));
            m_pending = QString();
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
    if (m_pending.isEmpty())
        return std::nullopt;
    QString line = std::move(m_pending);
    m_pending = QString();
    return line;
}

void OutputLineDecoder::reset()
{
    m_partialCharacter.clear();
    m_pending = QString();
}

} // namespace tessarine
