#pragma once

#include "python/pythonenvironment.h"
#include "python/pythonhost.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <stop_token>

class QTimer;

namespace tessarine {

class PythonJobRunner;
class SettingsStore;

// The Python side every job runs on: the interpreters found on the machine, the selected or typed
// interpreter with the check that the package imports in it, the creation of new environments,
// the package folder and the jobs' working directory.
class PythonSetup : public QObject
{
    Q_OBJECT

public:
    // Loads the saved interpreter and the package folder and working directory set in Settings;
    // those not set point at the project root. The lines of environment creation go to `console`
    // (the package runner's).
    PythonSetup(SettingsStore &settings, PythonHost host, const QString &projectRoot,
                PythonJobRunner &console, QObject *parent = nullptr);
    // Ends the probes of a scan or check under way.
    ~PythonSetup() override;

    // The interpreter every job runs, "~" expanded.
    QString pythonExecutable() const { return m_pythonExecutable; }
    // The interpreter path the user typed, as typed; empty once a listed interpreter is chosen.
    QString customPythonPath() const { return m_customPythonPath; }
    QString packagePath() const { return m_packagePath; }
    // The user's choice, kept across launches: trimmed, "~" expanded; a blank path goes back to
    // the folder found with the project root.
    void setPackagePath(const QString &path);
    QString workingDirectory() const { return m_workingDirectory; }
    void setWorkingDirectory(const QString &path);
    // Whether the package folder and the working directory are folders, as last looked at (off
    // the main thread, after each change and on checkFolders()); nothing until the first answer.
    std::optional<bool> packagePathFound() const { return m_packagePathFound; }
    std::optional<bool> workingDirectoryFound() const { return m_workingDirectoryFound; }
    // Looks again: a folder may have been made, moved or removed since.
    void checkFolders();

    // The discovered interpreters, sorted by label.
    const QList<PythonEnvironment> &pythonEnvironments() const { return m_pythonEnvironments; }
    bool isScanningPythons() const { return m_isScanningPythons; }
    // Whether the package imports in pythonExecutable; nothing while a check is pending.
    std::optional<bool> pythonActivationOK() const { return m_pythonActivationOK; }
    bool isCreatingPythonEnv() const { return m_isCreatingPythonEnv; }
    // What the latest creation says: while it runs, its latest line ("Creating venv at …"); once
    // it failed, "Could not create environment: " and why; empty after a success.
    QString creationStatus() const { return m_creationStatus; }
    // Whether a conda is installed in one of its usual places, as last looked (off the main
    // thread, at the start and with every rescan); nothing until the first answer.
    std::optional<bool> condaFound() const { return m_condaFound; }
    // The listed interpreter that pythonExecutable is (links resolved), if any.
    std::optional<PythonEnvironment> selectedPythonEnvironment() const;

    QFuture<void> refreshPythonEnvironments();
    void selectPython(const PythonEnvironment &environment);
    // Selects a typed path (trimmed, "~" expanded; a blank text only clears the typed path).
    void selectCustomPython(const QString &path);
    // Creates a venv (in the home folder's Tessarine/envs) or, for conda, a conda environment
    // from the base interpreter, then selects it; its progress goes to the console and to
    // creationStatus, each command it starts to the console's current command.
    QFuture<void> createPythonEnv(const QString &name, PythonEnvironment::Kind kind,
                                  const PythonEnvironment &base);

signals:
    void pythonExecutableChanged();
    void customPythonPathChanged();
    void packagePathChanged();
    void workingDirectoryChanged();
    void foldersFoundChanged(); // packagePathFound or workingDirectoryFound
    void pythonEnvironmentsChanged();
    void isScanningPythonsChanged();
    void pythonActivationOKChanged();
    void isCreatingPythonEnvChanged();
    void creationStatusChanged();
    void condaFoundChanged();

private:
    void loadSettings();
    void scheduleActivationCheck();
    void runActivationCheck();
    void setPythonExecutable(const QString &path);
    // A folder path as the user typed it, made ready to use, or `fallback` when blank.
    QString typedFolder(const QString &path, const QString &fallback) const;
    void showPackagePath(const QString &path);
    void showWorkingDirectory(const QString &path);
    void setCustomPythonPath(const QString &path);
    void setPythonActivationOK(std::optional<bool> ok);
    void setIsScanningPythons(bool scanning);
    void setIsCreatingPythonEnv(bool creating);
    void setCreationStatus(const QString &status);
    void findConda();

    SettingsStore &m_settings;
    PythonHost m_host;
    PythonJobRunner &m_console;
    // Requested when the part goes: the probes of a scan or check under way end with it.
    std::stop_source m_probesStop;
    // The import check: a restartable delay, restarted by every change of the interpreter. Only
    // the check of the latest generation may store its answer.
    QTimer *m_activationTimer = nullptr;
    quint64 m_activationGeneration = 0;

    QString m_pythonExecutable = QStringLiteral("/usr/bin/python3");
    QString m_customPythonPath;
    QString m_packagePath;
    QString m_workingDirectory;
    // Where the project root put them.
    QString m_foundPackagePath;
    QString m_foundWorkingDirectory;
    std::optional<bool> m_packagePathFound;
    std::optional<bool> m_workingDirectoryFound;
    // Only the latest look at the folders may store its answer.
    quint64 m_folderCheckGeneration = 0;
    QList<PythonEnvironment> m_pythonEnvironments;
    bool m_isScanningPythons = false;
    std::optional<bool> m_pythonActivationOK;
    bool m_isCreatingPythonEnv = false;
    QString m_creationStatus;
    std::optional<bool> m_condaFound;
    quint64 m_condaLookGeneration = 0;
};

} // namespace tessarine
