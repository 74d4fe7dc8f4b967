#pragma once

#include "model/syntheticbackend.h"

#include <QString>

namespace tessarine {

// The keys of the saved preferences; each key's text is its own name.
namespace DefaultsKey {
inline const QString outputRoot = QStringLiteral("outputRoot");
inline const QString selectedPythonPath = QStringLiteral("selectedPythonPath");
inline const QString customPythonPath = QStringLiteral("customPythonPath");
inline const QString customModelPaths = QStringLiteral("customModelPaths");
inline const QString customDatasetPaths = QStringLiteral("customDatasetPaths");
inline const QString customSystemPrompts = QStringLiteral("customSystemPrompts");
inline const QString decorativeAnimationsEnabled = QStringLiteral("decorativeAnimationsEnabled");
inline const QString completionNotificationsEnabled = QStringLiteral(
        "completionNotificationsEnabled");
inline const QString resourceGuardMemoryPercent = QStringLiteral("resourceGuardMemoryPercent");
inline const QString iogpuWiredLimitMB = QStringLiteral("iogpuWiredLimitMB");
// An InterfaceLanguage code ("de", "zh_CN", "en"); absent or empty: the system's language.
inline const QString interfaceLanguage = QStringLiteral("interfaceLanguage");
inline const QString onboardingCompleted = QStringLiteral("onboardingCompleted");
// The package folder and working directory the user set in Settings; empty or absent: the ones
// found with the project root at start-up.
inline const QString packagePath = QStringLiteral("packagePath");
inline const QString workingDirectory = QStringLiteral("workingDirectory");
// The synthetic-data form as the user left it (SyntheticConfig::formData), without the API key.
inline const QString syntheticForm = QStringLiteral("syntheticForm");
// The training form as the user left it (TrainingConfig::formData).
inline const QString trainingForm = QStringLiteral("trainingForm");
// The machines jobs can run on, as a JSON array of RemoteMachine::toJson (no secrets).
inline const QString machines = QStringLiteral("machines");
// The id of the machine Train runs on; absent or empty: this computer.
inline const QString trainingMachine = QStringLiteral("trainingMachine");
inline const QString syntheticMachine = QStringLiteral("syntheticMachine");
// The mirror folders of the jobs left running on their machines when the application quit, to
// follow again at the next launch.
inline const QString keptMachineRuns = QStringLiteral("keptMachineRuns");
// Where the main window was left, as the shell writes it.
inline const QString mainWindowFrame = QStringLiteral("mainWindowFrame");
} // namespace DefaultsKey

// Names of the secrets: the service is the application id, the same for every item. The account
// names are a stored format: they never change.
namespace KeychainKey {
inline const QString service = QStringLiteral("org.tessarine.Tessarine");
inline const QString account = QStringLiteral("huggingface-token");
inline QString syntheticAccount(SyntheticBackend backend)
{
    return QStringLiteral("synthetic-") + rawValue(backend) + QStringLiteral("-api-key");
}
} // namespace KeychainKey

} // namespace tessarine
