#include "jobs/secretmask.h"

#include "model/coreguard.h"

#include <QUrl>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>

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

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QString hex4(char16_t unit, bool upper)
{
    QString digits = QString::number(unit, 16).rightJustified(4, u'0');
    return upper ? digits.toUpper() : digits;
}

// The secret as a JSON string's text holds it: quotes and backslashes escaped, and, as some
// writers do, slashes, and every character outside ASCII as its code.
QString inJson(QStringView text, bool slash, bool ascii, bool upperHex)
{
    QString out;
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'/' && slash)
            out += u"\\/"_s;
        else if (c.unicode() < 0x20 || (ascii && c.unicode() > 0x7e))
            out += u"\\u"_s + hex4(c.unicode(), upperHex);
        else
            out += c;
    }
    return out;
}

// Every way the secret may stand in a job's output: as it is, escaped once or twice in JSON,
// and percent-encoded in a URL, with hex digits in either case. Most keys are letters, digits,
// "-" and "_", which none of these change: they have one form.
QStringList formsOf(const QString &secret)
{
    QStringList forms{secret};
    const auto add = [&forms](const QString &form) {
        if (!forms.contains(form))
            forms.append(form);
    };
    for (const bool slash : {false, true}) {
        for (const int codes : {0, 1, 2}) {
            const bool ascii = codes > 0;
            const bool upper = codes == 2;
            const QString once = inJson(secret, slash, ascii, upper);
            add(once);
            add(inJson(once, slash, ascii, upper));
        }
    }
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(secret));
    add(encoded);
    QString lower = encoded;
    for (qsizetype at = lower.indexOf(u'%'); at >= 0 && at + 2 < lower.size();
         at = lower.indexOf(u'%', at + 3)) {
        lower[at + 1] = lower[at + 1].toLower();
        lower[at + 2] = lower[at + 2].toLower();
    }
    add(lower);
    return forms;
}

} // namespace

SecretMask::SecretMask(const QStringList &secrets)
{
    QStringList seen;
    for (const QString &secret : secrets) {
        const QString text = secret.trimmed();
        if (text.size() < minimumLength || seen.contains(text))
            continue;
        seen.append(text);
        const QString secretMark = mark(text);
        for (const QString &form : formsOf(text)) {
            if (std::none_of(m_forms.cbegin(), m_forms.cend(),
                             [&form](const Form &known) { return known.text == form; }))
                m_forms.append({form, secretMark});
        }
    }
    std::stable_sort(m_forms.begin(), m_forms.end(),
                     [](const Form &a, const Form &b) { return a.text.size() > b.text.size(); });
}

bool SecretMask::hides(QStringView secret)
{
    return secret.trimmed().size() >= minimumLength;
}

QString SecretMask::mark(QStringView secret)
{
    const QString hidden = u"…(hidden)"_s;
    if (secret.size() > 3 && isMarkLetter(secret[0]) && isMarkLetter(secret[1])
        && (secret[2] == u'-' || secret[2] == u'_'))
        return secret.first(3) + hidden;
    return hidden;
}

bool SecretMask::mask(QStringView text, QString &out, bool continuesCut) const
{
    if (m_forms.isEmpty() || text.size() < shortestHiddenBeginning)
        return false;
    struct Cut
    {
        qsizetype from;
        qsizetype to;
        const QString *mark;
    };
    QVarLengthArray<Cut, 8> cuts;
    // Whole forms, the first in the text first, the longest of those that begin alike.
    for (qsizetype from = 0;;) {
        qsizetype first = -1;
        const Form *which = nullptr;
        for (const Form &form : m_forms) {
            const qsizetype at = indexOfSecret(text, form.text, from);
            if (at >= 0 && (first < 0 || at < first)) {
                first = at;
                which = &form;
            }
        }
        if (!which)
            break;
        cuts.append({first, first + which->text.size(), &which->mark});
        from = first + which->text.size();
    }
    // The longest part of a form, of shortestHiddenBeginning characters or more, that `part`
    // is: its beginning (`atEnd`) or its end.
    const auto longestPart = [this](QStringView part, bool beginning) -> std::optional<Cut> {
        std::optional<Cut> best;
        for (const Form &form : m_forms) {
            const QStringView whole(form.text);
            for (qsizetype length = std::min(whole.size() - 1, part.size());
                 length >= shortestHiddenBeginning && (!best || length > best->to); --length) {
                const QStringView piece = beginning ? part.last(length) : part.first(length);
                if (piece == (beginning ? whole.first(length) : whole.last(length))) {
                    best = Cut{0, length, &form.mark};
                    break;
                }
            }
        }
        return best;
    };
    if (continuesCut) {
        const qsizetype limit = cuts.isEmpty() ? text.size() : cuts.front().from;
        if (const auto end = longestPart(text.first(limit), false))
            cuts.insert(cuts.begin(), Cut{0, end->to, end->mark});
    }
    // Beginnings of a form where a line ends, white space after them aside.
    const qsizetype wholeCuts = cuts.size();
    qsizetype lineStart = 0;
    for (qsizetype lineEnd = 0; lineEnd <= text.size(); ++lineEnd) {
        if (lineEnd < text.size() && !isLineBreak(text[lineEnd]))
            continue;
        qsizetype end = lineEnd;
        while (end > lineStart && isBlank(text[end - 1]))
            --end;
        qsizetype from = lineStart;
        bool inside = false;
        for (qsizetype i = 0; i < wholeCuts; ++i) {
            const Cut &cut = cuts[i];
            if (cut.to <= end)
                from = std::max(from, cut.to);
            else if (cut.from < end)
                inside = true;
        }
        if (!inside && end - from >= shortestHiddenBeginning) {
            if (const auto beginning = longestPart(text.sliced(from, end - from), true))
                cuts.append(Cut{end - beginning->to, end, beginning->mark});
        }
        lineStart = lineEnd + 1;
    }
    if (cuts.isEmpty())
        return false;
    std::sort(cuts.begin(), cuts.end(), [](const Cut &a, const Cut &b) { return a.from < b.from; });
    out.clear();
    qsizetype at = 0;
    for (const Cut &cut : cuts) {
        out.append(text.sliced(at, cut.from - at));
        out.append(*cut.mark);
        at = cut.to;
    }
    out.append(text.sliced(at));
    return true;
}

QString SecretMask::masked(const QString &text) const
{
    QString out;
    return mask(text, out) ? out : text;
}

QList<QByteArray> SecretMask::needles() const
{
    QList<QByteArray> bytes;
    for (const Form &form : m_forms) {
        const QByteArray needle = QStringView(form.text).first(shortestHiddenBeginning).toUtf8();
        if (!bytes.contains(needle))
            bytes.append(needle);
    }
    return bytes;
}

SecretOutputWatch::SecretOutputWatch(const SecretMask &mask)
    : m_needles(mask.needles())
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
