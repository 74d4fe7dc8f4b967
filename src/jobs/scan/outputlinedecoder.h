#pragma once

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tessarine {

// Turns the raw bytes of a job's merged output, read in arbitrary pieces, into whole lines.
//
// The pipe cuts wherever it likes: inside a multi-byte character or inside a line. The decoder
// keeps an incomplete character and the unfinished line until the next read, so nothing is lost
// or split; bytes that are not UTF-8 at all become U+FFFD. A carriage return ends a line like a
// line feed, so each redraw of a progress bar is a line of its own (a "\r\n" pair gives an
// empty line, which the output stream drops).
class OutputLineDecoder
{
public:
    // An unfinished line longer than this is handed on as a line of its own, so that output
    // without any line break cannot grow without bound.
    static constexpr qsizetype MaxPendingLine = 1 << 20;

    // Decodes `bytes` and appends a view of every line it completes to `lines`. The views stay
    // valid until the next call of any function here: most lines are looked at once and
    // dropped, and need no string of their own.
    void feed(QByteArrayView bytes, QList<QStringView> &lines);
    // The same, each line a string of its own.
    void feed(QByteArrayView bytes, QStringList &lines);
    // Whether the last line the last feed handed on was cut for its length: the same line goes
    // on in what follows.
    bool lastLineGoesOn() const { return m_lastLineGoesOn; }
    // At the end of the output: the unfinished line (and any incomplete character, as U+FFFD),
    // or nothing when the output ended with a line break.
    std::optional<QString> finish();
    // Forgets everything, for a new job.
    void reset();

private:
    void split(QStringView text, QList<QStringView> &lines);

    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QByteArray m_partialCharacter;
    QString m_text; // decoded text of one read; its storage is kept from read to read
    QString m_pending;
    QList<QString> m_joined; // lines of this read that began in an earlier one
    bool m_lastLineGoesOn = false;
};

} // namespace tessarine
