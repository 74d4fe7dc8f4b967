#pragma once

#include "model/trainingconfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessarine {

class RunComparison;

// What differs between compared runs, as a table of one row per run: its name, how it went, the
// steps it reached, each training setting that is not the same in every run (read from its
// run_spec.json, labelled as the training form labels it), then the final and the best value of
// each chosen metric. The settings that are the same in every run are folded away: listed apart,
// with their one value, for whoever unfolds them.
namespace ComparisonTable {

// One training setting across the runs: the name of its control on the form ("learningRate"), its
// form section and label (TrainingFormLabels), and its text in each run ("—" where the run's
// algorithm does not use it, or its settings could not be read).
struct Setting
{
    QString name;
    QString section;
    QString label;
    QStringList values;
    // The same as written to a file: words as run_spec.json writes them ("cosine_decay"),
    // empty where the run does not use it.
    QStringList fileValues;
    bool operator==(const Setting &) const = default;
};

// The name of every setting the table can list, in the form's order.
QStringList settingNames();
// Every setting of the form that some of `specs` use, in the form's order.
QList<Setting> settings(const QList<std::optional<TrainingConfig>> &specs);

struct Table
{
    QStringList headers;
    QList<QStringList> rows; // one per run, as many cells as headers
    // The same for a file, whatever the interface's language: the headers in English and the
    // metrics' values as numbers read back exactly ("0.25", "1e-05"), never grouped or with a
    // decimal comma.
    QStringList fileHeaders;
    QList<QStringList> fileRows;
    // The column of each setting that differs, from the third on.
    QList<Setting> differing;
    QList<Setting> identical;
    bool operator==(const Table &) const = default;
};

// The table of the comparison's runs, with the final and best value of each of `keys`; with
// `unfold`, the identical settings have columns too.
Table table(const RunComparison &comparison, const QStringList &keys, bool unfold = false);
// The keys the table starts with: the losses where a run has them, else the first chart's.
QStringList defaultKeys(const RunComparison &comparison);
// The table as CSV, in its file form: the headers, then a record per run.
QByteArray csv(const Table &table);

} // namespace ComparisonTable

} // namespace tessarine
