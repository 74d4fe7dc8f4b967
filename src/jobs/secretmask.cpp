#include "jobs/secretmask.h"

#include "model/coreguard.h"

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

bool isMarkLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool holdsLineEnd(QByteArrayView bytes)
{
    return std::memchr(bytes.data(), '\n', size_t(bytes.size()))
           || std::memchr(bytes.data(), '\r', size_t(bytes.size()));
}

// Calls found(end) with the end of every occurrence of `needle` in `bytes`, in order. glibc's
// memmem passes over a log at about 10 GB/s, a few microseconds for the largest chunk.
template<typename Found>
void forEachNeedleEnd(QByteArrayView bytes, const QByteArray &needle, Found found)
{
    const char *base = bytes.data();
    const size_t size = size_t(bytes.size());
    const size_t length = size_t(needle.size());
    for (size_t from = 0; from + length <= size;) {
        const void *hit = ::memmem(base + from, size - from, needle.constData(), length);
        if (!hit)
            return;
        const size_t at = size_t(static_cast<const char *>(hit) - base);
        found(qsizetype(at + length));
        from = at + 1;
    }
}

// Where `secret` next occurs in `text` from `from`, or -1. Only the places where the secret
// would fit are looked at, by its first and last characters: a secret is long and a line of
// output short, so that most lines have a few places or none, where QStringView::indexOf would
// hash every character of the line (a third of the masking's cost on a log, in callgrind).
qsizetype indexOfSecret(QStringView text, QStringView secret, qsizetype from)
{
    const qsizetype length = secret.size();
    const char16_t *data = text.utf16();
    const char16_t *wanted = secret.utf16();
    for (qsizetype at = from; at + length <= text.size(); ++at) {
        if (data[at] == wanted[0] && data[at + length - 1] == wanted[length - 1]
            && std::memcmp(data + at + 1, wanted + 1, size_t(length - 2) * sizeof(char16_t)) == 0)
            return at;
    }
    return -1;
}

} // namespace

SecretMask::SecretMask(const QStringList &secrets)
{
    for (const QString &secret : secrets) {
        const QString text = secret.trimmed();
        if (text.size() < minimumLength
            || std::any_of(m_secrets.cbegin(), m_secrets.cend(),
                           [&](const Secret &known) { return known.text == text; }))
            continue;
        m_secrets.append({text, mark(text)});
    }
    std::stable_sort(m_secrets.begin(), m_secrets.end(), [](const Secret &a, const Secret &b) {
        return a.text.size() > b.text.size();
    });
}

QString SecretMask::mark(QStringView secret)
{
    const QString hidden = u"…(hidden)"_s;
    if (secret.size() > 3 && isMarkLetter(secret[0]) && isMarkLetter(secret[1])
        && (secret[2] == u'-' || secret[2] == u'_'))
        return secret.first(3) + hidden;
    return hidden;
}

bool SecretMask::mask(QStringView text, QString &out) const
{
    if (m_secrets.isEmpty() || text.size() < minimumLength)
        return false;
    bool found = false;
    qsizetype from = 0;
    for (;;) {
        qsizetype first = -1;
        const Secret *which = nullptr;
        for (const Secret &secret : m_secrets) {
            const qsizetype at = indexOfSecret(text, secret.text, from);
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                which = &secret;
            }
        }
        if (!which)
            break;
        if (!found)
            out.clear();
        found = true;
        out.append(text.sliced(from, first - from));
        out.append(which->mark);
        from = first + which->text.size();
    }
    if (found)
        out.append(text.sliced(from));
    return found;
}

QString SecretMask::masked(const QString &text) const
{
    QString out;
    return mask(text, out) ? out : text;
}

QList<QByteArray> SecretMask::encoded() const
{
    QList<QByteArray> bytes;
    for (const Secret &secret : m_secrets)
        bytes.append(secret.text.toUtf8());
    return bytes;
}

SecretOutputWatch::SecretOutputWatch(const SecretMask &mask)
    : m_needles(mask.encoded())
{
    for (const QByteArray &needle : std::as_const(m_needles))
        m_longest = std::max(m_longest, needle.size());
}

bool SecretOutputWatch::mayHold(QByteArrayView chunk)
{
    if (m_needles.isEmpty() || chunk.isEmpty())
        return m_carry;
    // Where the last secret seen ends, in the chunk.
    qsizetype lastEnd = -1;
    const auto seen = [&lastEnd](qsizetype end) { lastEnd = std::max(lastEnd, end); };
    // A secret the pipe cut: it begins in the bytes before the chunk and ends in it.
    if (!m_tail.isEmpty()) {
        m_seam.resize(0);
        m_seam.append(m_tail);
        m_seam.append(chunk.first(std::min(chunk.size(), m_longest - 1)));
        const qsizetype before = m_tail.size();
        for (const QByteArray &needle : std::as_const(m_needles)) {
            forEachNeedleEnd(m_seam, needle, [&](qsizetype end) {
                if (end > before)
                    seen(end - before);
            });
        }
    }
    for (const QByteArray &needle : std::as_const(m_needles))
        forEachNeedleEnd(chunk, needle, seen);
    const bool mayHold = m_carry || lastEnd >= 0;
    // The line that holds a secret is unfinished when no line ends after the secret.
    m_carry = mayHold && !holdsLineEnd(chunk.sliced(std::max<qsizetype>(lastEnd, 0)));

    const qsizetype keep = m_longest - 1;
    if (chunk.size() >= keep) {
        m_tail.resize(keep);
        std::memcpy(m_tail.data(), chunk.data() + chunk.size() - keep, size_t(keep));
    } else {
        m_tail.append(chunk);
        if (m_tail.size() > keep)
            m_tail.remove(0, m_tail.size() - keep);
    }
    return mayHold;
}

} // namespace tessarine
