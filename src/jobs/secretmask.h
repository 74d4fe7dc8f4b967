#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tessarine {

// The secrets a job is handed (the provider's API key, the Hugging Face token) and the marks
// that stand for them in every text the application shows or keeps of the job: a provider or a
// script that repeats a key in an error must not put it on the screen, in a copied log or in
// metrics.json. Masking is for what is shown and kept: what the job's output means (a metric's
// key, a step) is read from the raw text.
//
// A secret is looked for as it is and as it stands escaped in JSON ("\"", "\\", "\/" and
// "\u00fc" forms, also escaped twice) and in a URL (percent-encoded), wherever those differ.
// A beginning of one that ends a line is hidden too: a provider's message cut at a fixed length
// may stop inside the key it echoes ("sk-loop-SECRETK"), and so may a text cut in pieces.
//
// A secret shorter than minimumLength is not looked for: "x" or "none", which local servers
// take for a key, would turn every text that holds those letters into marks, and text that short
// guards nothing anyway.
class SecretMask
{
public:
    static constexpr qsizetype minimumLength = 8;
    // The shortest beginning of a secret that is hidden where a line ends: the three characters
    // a mark keeps of a key's kind ("sk-", "hf_") and one more. A beginning of three shows
    // nothing that the mark would not, while innocent lines end in "sk-" or "hf": hiding those
    // would turn plain words into marks. Four characters of a key are its own (24 bits and more
    // of a random one), so an innocent line ends in them by chance about once in millions, and
    // what a shorter cut leaves in sight is at most the kind and one character of the rest.
    static constexpr qsizetype shortestHiddenBeginning = 4;

    SecretMask() = default;
    // Blank entries, and the surrounding white space of the others, are ignored.
    explicit SecretMask(const QStringList &secrets);

    bool isEmpty() const { return m_forms.isEmpty(); }
    // Whether a secret of this text would be looked for: false for one shorter than
    // minimumLength once trimmed (a key field says so).
    static bool hides(QStringView secret);

    // What stands for `secret`: "…(hidden)", after the secret's first two letters and the dash
    // or underscore that follows them, when it begins so ("sk-…(hidden)", "hf_…(hidden)"). Such
    // a beginning names the kind of key, not the key.
    static QString mark(QStringView secret);

    // Whether `text` holds one of the secrets in any of their forms, or a beginning of one where
    // one of its lines ends; when it does, `out` gets the text with each of them replaced by its
    // mark. `continuesCut`: the text goes on from a piece that ended inside it, so that an end of
    // a secret at its start is hidden too.
    bool mask(QStringView text, QString &out, bool continuesCut = false) const;
    QString masked(const QString &text) const;

    // What a job's raw output is searched for, in UTF-8 (see SecretOutputWatch): the beginning of
    // every form of every secret, shortestHiddenBeginning characters long, which every form whole
    // and every hidden beginning of one begin with.
    QList<QByteArray> needles() const;

private:
    // One way a secret stands in a text.
    struct Form
    {
        QString text;
        QString mark;
    };
    QList<Form> m_forms; // longest first: a secret inside another goes with the longer one
};

// Tells, per chunk of a job's raw output, whether a line of it may hold a secret, looking at
// the bytes once for the whole chunk: a search of every line would cost the output path more
// than everything else it does to most lines. A secret that the pipe cut in two is found across
// the cut, and a line that holds one and goes on in later chunks is reported for those chunks
// too, until a line ends after it.
class SecretOutputWatch
{
public:
    SecretOutputWatch() = default;
    explicit SecretOutputWatch(const SecretMask &mask);

    // Whether the lines this chunk ends (and the one it leaves unfinished) may hold a secret.
    bool mayHold(QByteArrayView chunk);

private:
    QList<QByteArray> m_needles;
    qsizetype m_longest = 0;
    QByteArray m_tail;    // the last bytes of the output so far, one fewer than the longest needle
    QByteArray m_seam;    // storage for the tail and the beginning of the next chunk
    bool m_carry = false; // a secret was seen in the line still unfinished
};

} // namespace tessarine
