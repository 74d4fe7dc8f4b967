#pragma once

#include <QString>

#include <optional>

namespace tessarine {

// The adapter checkpoint from which a stored training run can be continued.
struct TrainingResumeCandidate
{
    QString adapterFile;        // absolute path of the weights file in the run's adapters folder
    std::optional<qint64> step; // from "NNNN_adapters.safetensors"; none for adapters.safetensors

    bool operator==(const TrainingResumeCandidate &) const = default;
};

} // namespace tessarine
