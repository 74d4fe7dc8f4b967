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
// metrics.json.
//
// A secret shorter than minimumLength is not looked for: "x" or "none", which local servers
// take for a key, would turn every text that holds those letters into marks, and text that short
// guards nothing anyway.
class SecretMask
{
public:
    static constexpr qsizetype minimumLength = 8;

    SecretMask() = default;
    // Blank entries, and the surrounding white space of the others, are ignored.
    explicit SecretMask(const QStringList &secrets);

    bool isEmpty() const { return m_secrets.isEmpty(); }

    // What stands for `secret`: "…(hidden)", after the secret's first two letters and the dash
    // or underscore that follows them, when it begins so ("sk-…(hidden)", "hf_…(hidden)"). Such
    // a beginning names the kind of key, not the key.
    static QString mark(QStringView secret);

    // Whether `text` holds one of the secrets; when it does, `out` gets the text with each of
    // them replaced by its mark.
    bool mask(QStringView text, QString &out) const;
    QString masked(const QString &text) const;

    // The secrets as a job's output carries them, in UTF-8, longest first.
    QList<QByteArray> encoded() const;

private:
    struct Secret
    {
        QString text;
        QString mark;
    };
    QList<Secret> m_secrets; // longest first: a secret inside another goes with the longer one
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
    QByteArray m_tail;    // the last bytes of the output so far, one fewer than the longest secret
    QByteArray m_seam;    // storage for the tail and the beginning of the next chunk
    bool m_carry = false; // a secret was seen in the line still unfinished
};

} // namespace tessarine
