#pragma once

#include "jobs/scan/needlescanner.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace tessarine {

// The metric rows of a report format: each metric's names (aliases, lower case, tried in order)
// and the rules by which a name in a lower-cased report line gives its value.
//
// A name counts only where it begins a word (a name found inside "val_loss" or "policy_loss" is
// another field; after "train_" it is the same one), and not where it is part of a longer name of another row ("loss" inside
// "val loss", "chosen r" inside "val chosen reward"). Its value is the first number after it in
// its own field: fields end at "," ";" or "|", so "loss nan, lr 3e-4" gives no loss.
class ReportFields
{
public:
    struct Row
    {
        QString metric;
        QStringList aliases;
        // Names such as "it/s" whose number often stands before them ("0.9 it/s").
        bool unit = false;
    };

    explicit ReportFields(QList<Row> rows);

    const QList<Row> &rows() const { return m_rows; }

    // Where each alias occurs in one lower-cased text, found in a single pass: every place but
    // those right after an ASCII letter, where no name counts.
    class Occurrences
    {
    public:
        Occurrences(const ReportFields &fields, QStringView lowered);

    private:
        friend class ReportFields;
        QStringView m_text;
        // (alias, position), ordered by alias and then position: a row's aliases are numbered
        // consecutively, so each row's places form one run, in the order they are tried.
        QVarLengthArray<std::pair<qsizetype, qsizetype>, 24> m_found;
    };

    // The index of the alias with this text among all rows' aliases (row by row, in order), or
    // -1.
    qsizetype aliasIndex(QStringView text) const;
    // Whether any of these aliases occurs at one of those places, counting or not.
    bool anyOccurs(const Occurrences &occurrences, const QList<qsizetype> &aliases) const;

    // The value of row `row`: its aliases in order, each at every place it counts.
    std::optional<double> value(const Occurrences &occurrences, qsizetype row) const;
    // Every row's value at once, by row.
    void values(const Occurrences &occurrences,
                QVarLengthArray<std::optional<double>, 24> &result) const;
    std::optional<double> value(QStringView lowered, qsizetype row) const;
    // The same, but only where the name is the whole label of its field (nothing but blanks or a
    // bullet before it in the field): "Loss: 0.7" but not "Policy loss: 0.3".
    std::optional<double> labelledValue(const Occurrences &occurrences, qsizetype row) const;

private:
    struct Alias
    {
        QString text;
        qsizetype row = 0;
        // Longer names of other rows that contain this one, with this one's offset in them.
        QList<std::pair<QString, qsizetype>> containedIn;
    };

    std::optional<double> find(const Occurrences &occurrences, qsizetype row, bool labelOnly) const;
    bool counts(QStringView lowered, qsizetype at, const Alias &alias, bool unit) const;

    QList<Row> m_rows;
    QList<Alias> m_aliases;                              // every row's aliases, row by row
    QList<std::pair<qsizetype, qsizetype>> m_rowAliases; // per row: first and end index
    NeedleScanner m_scanner;
};

} // namespace tessarine
