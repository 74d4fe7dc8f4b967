#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <cstddef>
#include <cstring>

namespace tessarine {

// Appends JSON tokens to a byte buffer in exactly the forms that QJsonDocument::toJson writes
// them, so that a hand-laid document matches QJsonDocument's bytes while skipping its tree of
// values: strings with Qt's escapes ("/" and non-ASCII left as they are, lone surrogates as
// "\udc00"), numbers as Qt prints a QJsonValue holding a double or a 64-bit integer.
class JsonTextWriter
{
public:
    explicit JsonTextWriter(qsizetype capacity = 0);

    // Literal punctuation and indentation; the length known at compile time makes the copy a few
    // moves.
    template<std::size_t N>
    void append(const char (&literal)[N])
    {
        ensure(N - 1);
        std::memcpy(m_cursor, literal, N - 1);
        m_cursor += N - 1;
    }
    void append(QByteArrayView bytes)
    {
        ensure(bytes.size());
        std::memcpy(m_cursor, bytes.data(), size_t(bytes.size()));
        m_cursor += bytes.size();
    }

    // Bytes of at most kShortText: copied in one block of that size, which beats a copy of the
    // exact length for the names and numbers that make up most of a document.
    static constexpr qsizetype kShortText = 64;
    void appendShort(const char *bytes, qsizetype count)
    {
        Q_ASSERT(count <= kShortText);
        ensure(kShortText);
        std::memcpy(m_cursor, bytes, kShortText);
        m_cursor += count;
    }

    // The text in double quotes.
    void appendString(QStringView text);
    // The same for text already in UTF-8 (well formed): the same bytes as appendString() of its
    // UTF-16 form.
    void appendUtf8String(QByteArrayView utf8);
    // Integral values of magnitude up to 2^53 (negative zero too) as integers, every other finite
    // value as its shortest round-trip digits, in plain or exponent form, whichever is shorter
    // ("0.00012", "1e-05", "1.5e+16", "123456789012345680"). NaN and infinities must not come
    // here: JSON cannot hold them.
    void appendDouble(double value);
    void appendInteger(qint64 value);

    qsizetype size() const { return m_cursor - m_begin; }
    QByteArrayView bytes() const { return {m_begin, size()}; }
    // Empties the buffer and keeps its room, for writing a long document in pieces.
    void clear() { m_cursor = m_begin; }
    // The bytes written; leaves the writer empty.
    QByteArray take();

private:
    // Room for `count` more bytes at the cursor.
    void ensure(qsizetype count)
    {
        if (m_end - m_cursor < count)
            grow(count);
    }
    void grow(qsizetype count);
    void appendDigits(bool negative, const char *digits, int count, int exponent);

    QByteArray m_buffer;
    char *m_begin = nullptr;
    char *m_cursor = nullptr;
    char *m_end = nullptr;
};

} // namespace tessarine
