#pragma once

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
// another field), and not where it is part of a longer name of another row ("loss" inside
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

    // The value of row `row` in `lowered`: its aliases in order, each at every place it counts.
    std::optional<double> value(QStringView lowered, qsizetype row) const;
    // The same, but only where the name is the whole label of its field (nothing but blanks or a
    // bullet before it in the field): "Loss: 0.7" but not "Policy loss: 0.3".
    std::optional<double> labelledValue(QStringView lowered, qsizetype row) const;

private:
    struct Alias
    {
        QString text;
        // Longer names of other rows that contain this one, with this one's offset in them.
        QList<std::pair<QString, qsizetype>> containedIn;
    };

    std::optional<double> find(QStringView lowered, qsizetype row, bool labelOnly) const;
    bool counts(QStringView lowered, qsizetype at, const Alias &alias, bool unit) const;

    QList<Row> m_rows;
    QList<QList<Alias>> m_aliases; // per row
};

} // namespace tessarine
