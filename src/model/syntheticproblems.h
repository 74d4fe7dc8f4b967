#pragma once

#include "model/fieldproblem.h"
#include "model/localrunoutput.h"
#include "model/syntheticconfig.h"

#include <QList>
#include <QString>

#include <optional>

// The settings a synthetic-data generation cannot start with: marked on the form as the user
// types and refused by the store before a job starts or a run folder is made.
namespace tessarine::SyntheticProblems {

// The most samples one generation may ask for: far beyond what a local model or a provider gets
// through in days, and low enough that a mistyped count is caught rather than run for years.
inline constexpr qint64 maximumSamples = 10'000'000;

// The field is a SyntheticConfig member's name ("numSamples").
using Problem = FieldProblem;

// In the form's order, of the rows the kind and backend show: the prompt dataset; the generator
// model (SFT), or the base model unless only the chosen side is generated and the teacher model
// unless only the rejected side is (DPO); the base URL of a custom server that writes a side;
// the concurrent requests of a provider; the samples
// (1 to maximumSamples and, continuing a run that holds `heldRecords`, above them, since Samples
// is the total to reach) and the batch. Blank texts count as empty.
QList<Problem> problems(const SyntheticConfig &config,
                        std::optional<qsizetype> heldRecords = std::nullopt);
// The problem of `field` among them, or an empty text.
QString problem(const SyntheticConfig &config, const QString &field,
                std::optional<qsizetype> heldRecords = std::nullopt);

// The records the generated-data folder that `config` continues holds, as the runs to continue
// were last listed (`listed`, counted off the main thread); none for a fresh generation or a
// folder not listed. `home` stands for a leading "~". Reads no file.
std::optional<qsizetype> heldRecords(const SyntheticConfig &config,
                                     const QList<LocalRunOutput> &listed, const QString &home);

} // namespace tessarine::SyntheticProblems
