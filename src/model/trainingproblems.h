#pragma once

#include "model/fieldproblem.h"
#include "model/trainingconfig.h"

#include <QList>
#include <QString>
#include <functional>

// The settings a training run cannot start with: checked by the form as the user types and by the
// store before a job starts.
namespace tessarine::TrainingProblems {

// The field is a TrainingConfig member's name ("iters").
using Problem = FieldProblem;
// The numbers a run cannot use, in the form's order: iterations (while no epochs are set), batch,
// max sequence length, learning rate, reporting and saving steps and, where their rows show,
// gradient accumulation and LoRA rank. The form marks these as the user types.
QList<Problem> numberProblems(const TrainingConfig &config);
// The problem of `field` among them, or an empty text.
QString numberProblem(const TrainingConfig &config, const QString &field);
// Everything a run is refused for: the number problems, then a model or dataset given as a local
// path ("/...", "./...", "../...", or "~..." already expanded by the caller) that `exists` does
// not find.
QList<Problem> runProblems(const TrainingConfig &config,
                           const std::function<bool(const QString &path)> &exists);
// A typed model or dataset that names a place on this machine rather than a Hub id.
bool isLocalPath(const QString &text);

} // namespace tessarine::TrainingProblems
