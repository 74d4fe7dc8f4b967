#include "model/metricsfilereader.h"

#include "model/coreguard.h"

#include <QSet>
#include <QVarLengthArray>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace tessarine::MetricsFileReader {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Hexadecimal digit values by byte, -1 for other bytes.
constexpr auto kHexValues = [] {
    std::array<qint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[size_t(c)] = c >= '0' && c <= '9'   ? qint8(c - '0')
                           : c >= 'a' && c <= 'f' ? qint8(c - 'a' + 10)
                           : c >= 'A' && c <= 'F' ? qint8(c - 'A' + 10)
                                                  : qint8(-1);
    }
    return table;
}();

int hexValue(char c)
{
    return kHexValues[static_cast<unsigned char>(c)];
}

// `count` hexadecimal digits appended to `value`; a byte that is none leaves `invalid` negative.
// No branch per digit: the ids of a long run are tens of thousands of them.
void appendHex(const char *text, int count, quint64 &value, int &invalid)
{
    for (int i = 0; i < count; ++i) {
        const int digit = hexValue(text[i]);
        invalid |= digit;
        value = value << 4 | quint64(digit & 0xf);
    }
}

// The length of the run of bytes from `from` that a string can hold as they are: printable ASCII
// other than quote and backslash.
qsizetype plainRun(const char *from, const char *end)
{
    const char *at = from;
#ifdef __SSE2__
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        // Signed compare: bytes from 0x80 up count as negative and land here too.
        const __m128i special = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                             _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                          _mm_cmpeq_epi8(bytes,
                                                                         _mm_set1_epi8('\\'))));
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return at - from + __builtin_ctz(unsigned(mask));
        at += 16;
    }
#endif
    while (at != end) {
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\')
            break;
        ++at;
    }
    return at - from;
}

class Reader
{
public:
    explicit Reader(QByteArrayView bytes)
        : m_at(bytes.data())
        , m_end(bytes.data() + bytes.size())
        , m_size(bytes.size())
    {}

    std::optional<QList<TrainingMetric>> readArray()
    {
        QList<TrainingMetric> samples;
        if (!take('['))
            return std::nullopt;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
        } else {
            const char *const first = m_at;
            for (;;) {
                if (!readSample(samples))
                    return std::nullopt;
                if (samples.size() == 1) // room for the rest, guessed from the first
                    samples.reserve(m_size / std::max<qsizetype>(m_at - first, 64) + 16);
                skipSpace();
                if (m_at == m_end)
                    return std::nullopt;
                const char c = *m_at++;
                if (c == ']')
                    break;
                if (c != ',')
                    return std::nullopt;
            }
        }
        skipSpace();
        if (m_at != m_end)
            return std::nullopt;
        return samples;
    }

private:
    // The writer indents every member: runs of a dozen spaces are the most common bytes.
    void skipSpace()
    {
        if (m_at == m_end || !isSpace(*m_at))
            return;
#ifdef __SSE2__
        while (m_end - m_at >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_at));
            const __m128i space
                    = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')),
                                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                                   _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')),
                                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
            const auto mask = unsigned(_mm_movemask_epi8(space));
            if (mask != 0xffff) {
                m_at += std::countr_one(mask);
                return;
            }
            m_at += 16;
        }
#endif
        while (m_at != m_end && isSpace(*m_at))
            ++m_at;
    }

    bool take(char c)
    {
        skipSpace();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }

    // A member name and its colon.
    template<std::size_t N>
    bool takeName(const char (&quoted)[N])
    {
        skipSpace();
        if (m_end - m_at < qsizetype(N - 1) || std::memcmp(m_at, quoted, N - 1) != 0)
            return false;
        m_at += N - 1;
        return take(':');
    }

    bool readSample(QList<TrainingMetric> &samples)
    {
        QUuid id;
        qint64 step = 0;
        QString rawLine;
        MetricValues values;
        if (!take('{') || !takeName("\"id\"") || !readUuid(id) || !take(',')
            || !takeName("\"rawLine\"") || !readString(rawLine) || !take(',')
            || !takeName("\"step\"") || !readStep(step) || !take(',') || !takeName("\"values\"")
            || !readValues(values) || !take('}'))
            return false;
        samples.emplace_back(id, step, std::move(values), std::move(rawLine));
        return true;
    }

    // The canonical 36-character form, in either case, and nothing else.
    bool readUuid(QUuid &id)
    {
        skipSpace();
        if (m_end - m_at < 38 || m_at[0] != '"' || m_at[37] != '"')
            return false;
        const char *text = m_at + 1;
        if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
            return false;
        quint64 high = 0;
        quint64 low = 0;
        int invalid = 0;
        appendHex(text, 8, high, invalid);
        appendHex(text + 9, 4, high, invalid);
        appendHex(text + 14, 4, high, invalid);
        appendHex(text + 19, 4, low, invalid);
        appendHex(text + 24, 12, low, invalid);
        if (invalid < 0)
            return false;
        id = QUuid(uint(high >> 32), ushort(high >> 16), ushort(high), uchar(low >> 56),
                   uchar(low >> 48), uchar(low >> 40), uchar(low >> 32), uchar(low >> 24),
                   uchar(low >> 16), uchar(low >> 8), uchar(low));
        m_at += 38;
        return true;
    }

    // A string of plain ASCII as it stands: where it begins and its length, or false when it
    // holds anything else.
    bool plainString(const char *&from, qsizetype &length)
    {
        skipSpace();
        if (m_at == m_end || *m_at != '"')
            return false;
        from = m_at + 1;
        length = plainRun(from, m_end);
        if (from + length == m_end || from[length] != '"')
            return false;
        m_at = from + length + 1;
        return true;
    }

    bool readString(QString &text)
    {
        skipSpace();
        if (m_at == m_end || *m_at != '"')
            return false;
        const char *const from = m_at + 1;
        // Qt drops a byte-order mark that begins a string without escapes: left to it.
        if (m_end - from >= 3 && std::memcmp(from, "\xef\xbb\xbf", 3) == 0)
            return false;
        const qsizetype plain = plainRun(from, m_end);
        if (from + plain != m_end && from[plain] == '"') {
            text = QString::fromLatin1(from, plain);
            m_at = from + plain + 1;
            return true;
        }
        m_units.clear();
        for (qsizetype i = 0; i < plain; ++i)
            m_units.append(char16_t(from[i]));
        m_at = from + plain;
        for (;;) {
            if (m_at == m_end)
                return false;
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                break;
            }
            if (c == '\\') {
                if (!readEscape())
                    return false;
            } else if (c >= 0x80) {
                if (!readUtf8())
                    return false;
            } else if (c < 0x20) {
                return false; // left to the general reader
            } else {
                m_units.append(char16_t(c));
                ++m_at;
            }
        }
        text = QString(reinterpret_cast<const QChar *>(m_units.constData()), m_units.size());
        return true;
    }

    // The escapes the writer uses, a "\u" one for any unit (a lone surrogate too, as Qt reads
    // it); Qt's reader also takes unknown ones, which are left to it.
    bool readEscape()
    {
        if (m_end - m_at < 2)
            return false;
        const char kind = m_at[1];
        m_at += 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            m_units.append(char16_t(kind));
            return true;
        case 'b':
            m_units.append(u'\b');
            return true;
        case 'f':
            m_units.append(u'\f');
            return true;
        case 'n':
            m_units.append(u'\n');
            return true;
        case 'r':
            m_units.append(u'\r');
            return true;
        case 't':
            m_units.append(u'\t');
            return true;
        case 'u': {
            if (m_end - m_at < 4)
                return false;
            char16_t unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int value = hexValue(m_at[i]);
                if (value < 0)
                    return false;
                unit = char16_t(unit << 4 | value);
            }
            m_units.append(unit);
            m_at += 4;
            return true;
        }
        default:
            return false;
        }
    }

    // One well-formed UTF-8 sequence: no overlong form, no surrogate, nothing past U+10FFFF.
    bool readUtf8()
    {
        const auto byte = [this](qsizetype i) { return static_cast<unsigned char>(m_at[i]); };
        const unsigned char lead = byte(0);
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            low = lead == 0xe0 ? 0xa0 : 0x80;
            high = lead == 0xed ? 0x9f : 0xbf;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            low = lead == 0xf0 ? 0x90 : 0x80;
            high = lead == 0xf4 ? 0x8f : 0xbf;
        } else {
            return false;
        }
        if (m_end - m_at < length || byte(1) < low || byte(1) > high)
            return false;
        char32_t code = lead & (0x7f >> length);
        for (int i = 1; i < length; ++i) {
            if ((byte(i) & 0xc0) != 0x80)
                return false;
            code = code << 6 | (byte(i) & 0x3f);
        }
        if (code >= 0x10000) {
            m_units.append(QChar::highSurrogate(code));
            m_units.append(QChar::lowSurrogate(code));
        } else {
            m_units.append(char16_t(code));
        }
        m_at += length;
        return true;
    }

    // An integer of up to 18 digits, which Qt holds as an integer exactly as well.
    bool readStep(qint64 &step)
    {
        skipSpace();
        const bool negative = m_at != m_end && *m_at == '-';
        const char *at = m_at + (negative ? 1 : 0);
        const char *const digits = at;
        qint64 value = 0;
        while (at != m_end && isDigit(*at) && at - digits < 18) {
            value = 10 * value + (*at - '0');
            ++at;
        }
        const qsizetype count = at - digits;
        if (count == 0 || (count > 1 && *digits == '0'))
            return false;
        if (at != m_end && (isDigit(*at) || *at == '.' || *at == 'e' || *at == 'E'))
            return false;
        step = negative ? -value : value;
        m_at = at;
        return true;
    }

    // A JSON number. Values that Qt would read otherwise than a correctly rounded parse (none
    // in range, but an overflow, an underflow or a subnormal might be) are left to it.
    bool readNumber(double &value)
    {
        skipSpace();
        const char *const from = m_at;
        const char *at = from;
        const bool negative = at != m_end && *at == '-';
        if (negative)
            ++at;
        // The significant digits as an integer, while they fit, and the power of ten they take.
        quint64 mantissa = 0;
        int kept = 0;
        bool dropped = false;
        int scale = 0;
        const auto digit = [&](char c, bool fraction) {
            if (mantissa == 0 && c == '0') {
                scale -= fraction ? 1 : 0;
            } else if (kept < 19) {
                mantissa = 10 * mantissa + quint64(c - '0');
                ++kept;
                scale -= fraction ? 1 : 0;
            } else {
                dropped = true;
            }
        };
        const char *const intDigits = at;
        while (at != m_end && isDigit(*at))
            digit(*at++, false);
        if (at == intDigits || (at - intDigits > 1 && *intDigits == '0'))
            return false;
        if (at != m_end && *at == '.') {
            const char *const fraction = ++at;
            while (at != m_end && isDigit(*at))
                digit(*at++, true);
            if (at == fraction)
                return false;
        }
        int exponent = 0;
        if (at != m_end && (*at == 'e' || *at == 'E')) {
            ++at;
            const bool negativeExponent = at != m_end && *at == '-';
            if (at != m_end && (*at == '+' || *at == '-'))
                ++at;
            const char *const exponentDigits = at;
            while (at != m_end && isDigit(*at)) {
                exponent = std::min(10 * exponent + (*at - '0'), 100000);
                ++at;
            }
            if (at == exponentDigits)
                return false;
            exponent = negativeExponent ? -exponent : exponent;
        }
        // An integer of at most 53 bits times or divided by an exact power of ten: one correctly
        // rounded operation, so the same double as any correct reading (the usual case here).
        const int power = scale + exponent;
        if (!dropped && mantissa <= (quint64(1) << 53) && power >= -22 && power <= 22) {
            value = power < 0 ? double(mantissa) / kPowersOfTen[-power]
                              : double(mantissa) * kPowersOfTen[power];
            value = negative ? -value : value;
        } else {
            const auto [end, error] = std::from_chars(from, at, value);
            if (error != std::errc() || end != at)
                return false;
        }
        if (value == 0) {
            if (mantissa != 0 || dropped)
                return false; // an underflow
            value = 0.0;      // Qt reads every zero as the integer 0, "-0.0" too
        } else if (!std::isnormal(value)) {
            return false;
        }
        m_at = at;
        return true;
    }

    // The name at `index` of a sample's values. Names repeat from sample to sample: while they
    // are those of the previous sample, place by place, they are only compared (`same` stays
    // true); from the first other one on, they go into m_names, each as the one copy of its text
    // that this reader hands out, so that a run's samples share their names.
    bool readName(qsizetype index, bool &same)
    {
        const char *from = nullptr;
        qsizetype length = 0;
        const char *const start = m_at;
        QString name;
        if (plainString(from, length)) {
            if (same && index < m_lastNames.size()
                && m_lastNames.at(index) == QLatin1StringView(from, length))
                return true;
            name = QString::fromLatin1(from, length);
        } else {
            m_at = start;
            if (!readString(name))
                return false;
            if (same && index < m_lastNames.size() && m_lastNames.at(index) == name)
                return true;
        }
        if (same) {
            same = false;
            m_names.clear();
            for (qsizetype i = 0; i < index; ++i)
                m_names.append(m_lastNames.at(i));
        }
        // Ascending names only: the general reader settles repeated ones.
        if (!m_names.isEmpty() && !(m_names.back() < name))
            return false;
        m_names.append(*m_knownNames.insert(name));
        return true;
    }

    bool readValues(MetricValues &values)
    {
        if (!take('{'))
            return false;
        m_numbers.clear();
        bool same = true;
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
        } else {
            for (;;) {
                double number = 0;
                if (!readName(m_numbers.size(), same) || !take(':') || !readNumber(number))
                    return false;
                m_numbers.append(number);
                skipSpace();
                if (m_at == m_end)
                    return false;
                const char c = *m_at++;
                if (c == '}')
                    break;
                if (c != ',')
                    return false;
            }
        }
        if (!same)
            m_lastNames = QStringList(m_names.cbegin(), m_names.cend());
        else if (m_numbers.size() != m_lastNames.size())
            m_lastNames = m_lastNames.first(m_numbers.size());
        values = MetricValues::fromSorted(m_lastNames,
                                          QList<double>(m_numbers.cbegin(), m_numbers.cend()));
        return true;
    }

    const char *m_at;
    const char *const m_end;
    const qsizetype m_size;
    QVarLengthArray<char16_t, 512> m_units;
    QVarLengthArray<QString, 32> m_names;
    QVarLengthArray<double, 32> m_numbers;
    QStringList m_lastNames;
    QSet<QString> m_knownNames;
};

} // namespace

std::optional<QList<TrainingMetric>> read(QByteArrayView bytes)
{
    return Reader(bytes).readArray();
}

} // namespace tessarine::MetricsFileReader
