/*
 * Holds the interpreter, package folder and working directory that jobs use, and keeps what is
 * known about them up to date. Public setters save the choice, then update the field and signal
 * through setAndNotify. Looks at the disk and interpreter probes run elsewhere, and whenFinished
 * brings their answers back to this object. Folder, conda and import checks each carry a
 * generation number, so an answer overtaken by a newer request is dropped. A new environment
 * passes through creation, a rescan and a selection, and the selection starts the delayed import
 * check.
 */
#include "store/pythonsetup.h"

#include "jobs/pythonjobrunner.h"
#include "model/backgroundpool.h"
#include "model/coreguard.h"
#include "model/userpath.h"
#include "python/condainstall.h"
#include "python/pythonenvironmentdiscovery.h"
#include "python/pythonenvironmentprovisioner.h"
#include "store/notifyingset.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

PythonSetup::PythonSetup(SettingsStore &settings, PythonHost host, const QString &projectRoot,
                         PythonJobRunner &console, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_host(std::move(host))
    , m_console(console)
    , m_activationTimer(new QTimer(this))
{
    // Set before m_host is handed to any scan, check or creation, so that the copy of the host
    // each receives carries the token the destructor triggers.
    m_host.stop = m_probesStop.get_token();
    // Selections in quick succession start one check, for the last of them.
    m_activationTimer->setSingleShot(true);
    m_activationTimer->setInterval(600);
    connect(m_activationTimer, &QTimer::timeout, this, [this] { runActivationCheck(); });

    // The order matters: loadSettings falls back on the two found folders, and checkFolders copies
    // the paths that loadSettings leaves behind. No import check is scheduled here, so
    // pythonActivationOK stays empty until a scan, a selection or a changed package folder asks
    // for one.
    const QString root = QDir::cleanPath(projectRoot);
    m_foundPackagePath = root + u"/vendor/velotune"_s;
    m_foundWorkingDirectory = root;
    m_packagePath = m_foundPackagePath;
    m_workingDirectory = m_foundWorkingDirectory;
    loadSettings();
    checkFolders();
    findConda();
}

PythonSetup::~PythonSetup()
{
    m_probesStop.request_stop();
}

// Puts saved values into the fields without writing them back. A missing or empty saved
// interpreter leaves the field's default in place. The two folders are assigned directly rather
// than through their show methods, which would start a look at the folders for each and an import
// check before the constructor is done.
void PythonSetup::loadSettings()
{
    if (const auto python = m_settings.string(DefaultsKey::selectedPythonPath);
        python && !python->isEmpty())
        setPythonExecutable(UserPath::expandTilde(*python, m_host.home));
    if (const auto custom = m_settings.string(DefaultsKey::customPythonPath))
        setCustomPythonPath(*custom);
    if (const auto package = m_settings.string(DefaultsKey::packagePath))
        m_packagePath = typedFolder(*package, m_foundPackagePath);
    if (const auto work = m_settings.string(DefaultsKey::workingDirectory))
        m_workingDirectory = typedFolder(*work, m_foundWorkingDirectory);
}

void PythonSetup::setPythonExecutable(const QString &path)
{
    setAndNotify(this, m_pythonExecutable, path, &PythonSetup::pythonExecutableChanged);
}

void PythonSetup::setCustomPythonPath(const QString &path)
{
    setAndNotify(this, m_customPythonPath, path, &PythonSetup::customPythonPathChanged);
}

// With the home folder /home/user, " ~/velo " becomes /home/user/velo, while a text of spaces
// gives the fallback.
QString PythonSetup::typedFolder(const QString &path, const QString &fallback) const
{
    const QString typed = path.trimmed();
    if (typed.isEmpty())
        return fallback;
    // Jobs are started in these folders by path, where no shell expands a "~".
    return UserPath::expandTilde(typed, m_host.home);
}

void PythonSetup::setPackagePath(const QString &path)
{
    // The settings keep the text with its "~", and loadSettings expands it again at the next
    // start. A blank text is stored as empty, which loadSettings turns back into the found folder.
    m_settings.setString(DefaultsKey::packagePath, path.trimmed());
    showPackagePath(typedFolder(path, m_foundPackagePath));
}

void PythonSetup::setWorkingDirectory(const QString &path)
{
    m_settings.setString(DefaultsKey::workingDirectory, path.trimmed());
    showWorkingDirectory(typedFolder(path, m_foundWorkingDirectory));
}

void PythonSetup::showPackagePath(const QString &path)
{
    // Entering the folder already in use changes nothing, so neither check is started again.
    if (setAndNotify(this, m_packagePath, path, &PythonSetup::packagePathChanged)) {
        checkFolders();
        // The import is checked with the package folder the jobs use.
        scheduleActivationCheck();
    }
}

void PythonSetup::showWorkingDirectory(const QString &path)
{
    // No import check follows here, because runActivationCheck is given the package folder but not
    // the working directory.
    if (setAndNotify(this, m_workingDirectory, path, &PythonSetup::workingDirectoryChanged))
        checkFolders();
}

void PythonSetup::checkFolders()
{
    // The worker gets copies of both paths and never touches the members. If the path changes
    // while look 1 is waiting, look 2 raises the counter to 2, and the answer of look 1 is ignored
    // even if it arrives last.
    const quint64 generation = ++m_folderCheckGeneration;
    // A folder on a stalled network mount can keep a look at it waiting: never on this thread.
    whenFinished(QtConcurrent::run(backgroundPool(),
                                   [package = m_packagePath, work = m_workingDirectory] {
                                       return std::pair{!package.isEmpty()
                                                                && QFileInfo(package).isDir(),
                                                        !work.isEmpty() && QFileInfo(work).isDir()};
                                   }),
                 this, [this, generation](const std::pair<bool, bool> &found) {
                     if (generation != m_folderCheckGeneration)
                         return;
                     // An empty optional differs from false, so the first answer is announced even
                     // when neither folder exists.
                     const bool changed = m_packagePathFound != found.first
                                          || m_workingDirectoryFound != found.second;
                     // Both answers are stored before the one signal they share, so a listener
                     // never reads a new value beside an old one.
                     m_packagePathFound = found.first;
                     m_workingDirectoryFound = found.second;
                     if (changed)
                         emit foldersFoundChanged();
                 });
}

void PythonSetup::setIsScanningPythons(bool scanning)
{
    setAndNotify(this, m_isScanningPythons, scanning, &PythonSetup::isScanningPythonsChanged);
}

void PythonSetup::setIsCreatingPythonEnv(bool creating)
{
    setAndNotify(this, m_isCreatingPythonEnv, creating, &PythonSetup::isCreatingPythonEnvChanged);
}

void PythonSetup::setCreationStatus(const QString &status)
{
    setAndNotify(this, m_creationStatus, status, &PythonSetup::creationStatusChanged);
}

void PythonSetup::findConda()
{
    // Every rescan looks for conda again, so two looks can overlap; the answer of the later one
    // counts, whichever finishes first.
    const quint64 generation = ++m_condaLookGeneration;
    // The install locations may lie on a slow mount: never looked at on this thread.
    whenFinished(QtConcurrent::run(backgroundPool(),
                                   [locations = m_host.condaExecutables] {
                                       return !CondaInstall::find(locations).isEmpty();
                                   }),
                 this, [this, generation](bool found) {
                     if (generation == m_condaLookGeneration)
                         setAndNotify(this, m_condaFound, std::optional(found),
                                      &PythonSetup::condaFoundChanged);
                 });
}

void PythonSetup::setPythonActivationOK(std::optional<bool> ok)
{
    setAndNotify(this, m_pythonActivationOK, ok, &PythonSetup::pythonActivationOKChanged);
}

QFuture<void> PythonSetup::refreshPythonEnvironments()
{
    setIsScanningPythons(true);
    findConda();
    return whenFinished(PythonEnvironmentDiscovery::scan(m_host), this,
                        [this](QList<PythonEnvironment> environments) {
                            QCollator collator;
                            collator.setCaseSensitivity(Qt::CaseInsensitive);
                            // Labels that compare equal, such as two that differ only in case,
                            // keep the order the scan gave them.
                            std::stable_sort(environments.begin(), environments.end(),
                                             [&](const auto &a, const auto &b) {
                                                 return collator.compare(a.label, b.label) < 0;
                                             });
                            setAndNotify(this, m_pythonEnvironments, environments,
                                         &PythonSetup::pythonEnvironmentsChanged);
                            // Asked for even when the list comes back the same, so a rescan also
                            // renews the answer about the import.
                            scheduleActivationCheck();
                            // Cleared last: whoever reacts to the end of the scan already finds
                            // the new list in place.
                            setIsScanningPythons(false);
                        });
}

std::optional<PythonEnvironment> PythonSetup::selectedPythonEnvironment() const
{
    // Compared by canonical id rather than by path, so another spelling of a listed interpreter's
    // path can still match its entry. A typed interpreter that the scan did not list gives
    // nothing.
    const QString id = PythonEnvironment::canonicalID(m_pythonExecutable, m_host.home);
    for (const PythonEnvironment &environment : m_pythonEnvironments) {
        if (environment.id == id)
            return environment;
    }
    return std::nullopt;
}

void PythonSetup::selectPython(const PythonEnvironment &environment)
{
    setPythonExecutable(environment.path);
    m_settings.setString(DefaultsKey::selectedPythonPath, environment.path);
    // The typed path is cleared in the field and in the settings; otherwise the next start would
    // show it beside a listed interpreter it has nothing to do with.
    setCustomPythonPath(QString());
    m_settings.setString(DefaultsKey::customPythonPath, QString());
    scheduleActivationCheck();
}

void PythonSetup::selectCustomPython(const QString &path)
{
    const QString typed = path.trimmed();
    setCustomPythonPath(typed);
    m_settings.setString(DefaultsKey::customPythonPath, typed);
    // The interpreter in use stays as it is, here and in the settings, and needs no new check.
    if (typed.isEmpty())
        return;
    // The interpreter is run by its path, where no shell expands a "~".
    const QString python = UserPath::expandTilde(typed, m_host.home);
    setPythonExecutable(python);
    // Two forms are saved: the typed text under customPythonPath, to be shown again as it was
    // entered, and the expanded path under selectedPythonPath, which is what runs.
    m_settings.setString(DefaultsKey::selectedPythonPath, python);
    scheduleActivationCheck();
}

void PythonSetup::scheduleActivationCheck()
{
    // A newer schedule drops the answer of any check still under way.
    ++m_activationGeneration;
    // The old answer goes at once, not when the timer fires, so a result for the previous
    // interpreter is not shown for the new one during the delay.
    setPythonActivationOK(std::nullopt);
    // Starting a running timer restarts it: selections at 0 ms and 400 ms lead to a single check
    // at 1000 ms.
    m_activationTimer->start();
}

void PythonSetup::runActivationCheck()
{
    // Read but not raised here: scheduleActivationCheck raises it, so a selection made while the
    // probe runs already makes this answer stale. Interpreter and package folder are read now,
    // after the delay, and are therefore the latest ones.
    const quint64 generation = m_activationGeneration;
    whenFinished(PythonEnvironmentDiscovery::runActivationCheck(m_pythonExecutable, m_host,
                                                                m_packagePath),
                 this, [this, generation](bool ok) {
                     if (generation == m_activationGeneration)
                         setPythonActivationOK(ok);
                 });
}

// The returned future finishes after a failure as well as after a success and carries no result;
// callers learn of a failure from creationStatus, which is left empty on success.
QFuture<void> PythonSetup::createPythonEnv(const QString &name, PythonEnvironment::Kind kind,
                                           const PythonEnvironment &base)
{
    setCreationStatus(QString());
    setIsCreatingPythonEnv(true);
    const PythonEnvironmentProvisioner::Log
            log{this,
                [this](const QString &line) {
                    m_console.appendSystemLine(line);
                    setCreationStatus(line);
                },
                [this](const QString &program, const QStringList &arguments) {
                    // Shown as the jobs' commands are.
                    m_console.showCommand((QStringList{program} + arguments).join(u' '));
                }};
    const QFuture<PythonEnvironmentProvisioner::Result> created
            = kind == PythonEnvironment::Kind::conda
                      ? PythonEnvironmentProvisioner::createCondaEnv(name, base.path, {}, log,
                                                                     m_host)
                      : PythonEnvironmentProvisioner::createVenv(
                              name, base.path,
                              PythonEnvironmentProvisioner::defaultVenvParent(m_host.home), log,
                              m_host);

    // A promise of its own is needed because the work has two stages: the future of the creation
    // is finished before the rescan and the selection have even begun.
    auto promise = startedPromise();
    QFuture<void> finished = promise->future();
    whenFinished(created, this, [this, promise](const PythonEnvironmentProvisioner::Result &result) {
        if (!result) {
            const QString failure = tr("Could not create environment: %1")
                                            .arg(result.error().message());
            m_console.appendSystemLine(failure);
            setCreationStatus(failure);
            // The failure text stays in creationStatus, and the flag drops before the future
            // finishes, so a caller waiting on it sees the final state.
            setIsCreatingPythonEnv(false);
            promise->finish();
            return;
        }
        const QString interpreter = result.value();
        // The rescan puts the new environment into m_pythonEnvironments, so that it can be
        // selected as a listed entry. The match is by canonical id, since the path the creation
        // reports may be spelled differently from the listed one. If the scan did not pick it up,
        // it is selected as a typed path instead, and the user still ends up on the new
        // interpreter.
        whenFinished(refreshPythonEnvironments(), this, [this, promise, interpreter] {
            const QString id = PythonEnvironment::canonicalID(interpreter, m_host.home);
            const auto found = std::find_if(m_pythonEnvironments.cbegin(),
                                            m_pythonEnvironments.cend(),
                                            [&](const PythonEnvironment &environment) {
                                                return environment.id == id;
                                            });
            if (found != m_pythonEnvironments.cend())
                selectPython(*found);
            else
                selectCustomPython(interpreter);
            setCreationStatus(QString());
            setIsCreatingPythonEnv(false);
            promise->finish();
        });
    });
    return finished;
}

} // namespace tessarine
