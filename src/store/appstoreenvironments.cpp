// The Python interpreter every job runs: discovery, selection, the import check and creating
// new environments.
#include "store/appstore.h"

#include "model/coreguard.h"
#include "model/userpath.h"
#include "python/pythonenvironmentdiscovery.h"
#include "python/pythonenvironmentprovisioner.h"
#include "store/settingsstore.h"
#include "store/storekeys.h"
#include "store/whenfinished.h"

#include <QCollator>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessarine {

// Finds the Python interpreters on the machine, keeps one of them selected and checks that it
// works. A choice, whether from the list or typed, is written to the settings and then goes
// through scheduleActivationCheck, which voids the previous answer and starts a timer.
// runActivationCheck keeps an answer only if m_activationGeneration has not moved since that check
// began. Creating an environment ends with a fresh scan, so that the new interpreter can be
// selected from the list.
void AppStore::setIsScanningPythons(bool scanning)
{
    assign(m_isScanningPythons, scanning, &AppStore::isScanningPythonsChanged);
}

void AppStore::setIsCreatingPythonEnv(bool creating)
{
    assign(m_isCreatingPythonEnv, creating, &AppStore::isCreatingPythonEnvChanged);
}

// The optional has three states: nullopt while there is no answer for the current interpreter,
// then true or false once a check has reported.
void AppStore::setPythonActivationOK(std::optional<bool> ok)
{
    assign(m_pythonActivationOK, ok, &AppStore::pythonActivationOKChanged);
}

// createPythonEnv waits on the returned future and then searches m_pythonEnvironments, so the new
// list has to be assigned in this callback and not later.
QFuture<void> AppStore::refreshPythonEnvironments()
{
    setIsScanningPythons(true);
    return whenFinished(PythonEnvironmentDiscovery::scan(m_pythonHost), this,
                        [this](QList<PythonEnvironment> environments) {
                            QCollator collator;
                            collator.setCaseSensitivity(Qt::CaseInsensitive);
                            // The stable sort keeps the order of the scan for labels that compare
                            // equal, such as "Base" and "base" under the case-insensitive
                            // collator.
                            std::stable_sort(environments.begin(), environments.end(),
                                             [&](const auto &a, const auto &b) {
                                                 return collator.compare(a.label, b.label) < 0;
                                             });
                            assign(m_pythonEnvironments, environments,
                                   &AppStore::pythonEnvironmentsChanged);
                            // A scan also voids the last activation answer, even though the
                            // selected path stays the same.
                            scheduleActivationCheck();
                            setIsScanningPythons(false);
                        });
}

// Matches by canonical id, not by the raw path. The result is nullopt when the selected
// interpreter is not in the list, as with a custom path the scan did not find, or before the first
// scan.
std::optional<PythonEnvironment> AppStore::selectedPythonEnvironment() const
{
    const QString id = PythonEnvironment::canonicalID(m_pythonExecutable, m_machine.home);
    for (const PythonEnvironment &environment : m_pythonEnvironments) {
        if (environment.id == id)
            return environment;
    }
    return std::nullopt;
}

// Choosing from the list clears the custom path both in memory and in the settings, so that an old
// typed path does not remain beside the new choice.
void AppStore::selectPython(const PythonEnvironment &environment)
{
    setPythonExecutable(environment.path);
    m_settings->setString(DefaultsKey::selectedPythonPath, environment.path);
    setCustomPythonPath(QString());
    m_settings->setString(DefaultsKey::customPythonPath, QString());
    scheduleActivationCheck();
}

// Keeps the typed text and the path to run apart. With home /home/ann, " ~/env/bin/python " is
// stored as the custom path "~/env/bin/python" and selected as "/home/ann/env/bin/python". Blank
// input clears only the custom path: the interpreter in use stays selected and no check is
// scheduled.
void AppStore::selectCustomPython(const QString &path)
{
    const QString typed = path.trimmed();
    setCustomPythonPath(typed);
    m_settings->setString(DefaultsKey::customPythonPath, typed);
    if (typed.isEmpty())
        return;
    // The interpreter is run by its path, where no shell expands a "~".
    const QString python = UserPath::expandTilde(typed, m_machine.home);
    setPythonExecutable(python);
    m_settings->setString(DefaultsKey::selectedPythonPath, python);
    scheduleActivationCheck();
}

void AppStore::scheduleActivationCheck()
{
    // A newer schedule drops the answer of any check still under way.
    ++m_activationGeneration;
    setPythonActivationOK(std::nullopt);
    // Starting a QTimer that is already running restarts it, so several quick changes push the
    // check back and do not queue one each.
    m_activationTimer->start();
}

void AppStore::runActivationCheck()
{
    // The number is copied before the check starts. If the check begins at generation 4 and
    // another interpreter is chosen meanwhile, the counter is 5 when the answer arrives and the
    // answer is dropped.
    const quint64 generation = m_activationGeneration;
    whenFinished(PythonEnvironmentDiscovery::runActivationCheck(m_pythonExecutable, m_pythonHost),
                 this, [this, generation](bool ok) {
                     if (generation == m_activationGeneration)
                         setPythonActivationOK(ok);
                 });
}

// The returned future carries no result and finishes on failure too; a failure shows only as a
// line in the package log.
QFuture<void> AppStore::createPythonEnv(const QString &name, PythonEnvironment::Kind kind,
                                        const PythonEnvironment &base)
{
    setIsCreatingPythonEnv(true);
    const PythonEnvironmentProvisioner::Log log{this, [this](const QString &line) {
                                                    m_packageRunner->appendSystemLine(line);
                                                }};
    const QFuture<PythonEnvironmentProvisioner::Result> created
            = kind == PythonEnvironment::Kind::conda
                      ? PythonEnvironmentProvisioner::createCondaEnv(name, base.path, {}, log,
                                                                     m_pythonHost)
                      : PythonEnvironmentProvisioner::createVenv(
                              name, base.path,
                              PythonEnvironmentProvisioner::defaultVenvParent(m_pythonHost.home),
                              log, m_pythonHost);

    auto promise = startedPromise();
    QFuture<void> finished = promise->future();
    // The callbacks share the promise, and each way through them has to clear the creating flag
    // and finish it, or the caller would wait forever.
    whenFinished(created, this, [this, promise](const PythonEnvironmentProvisioner::Result &result) {
        if (!result) {
            m_packageRunner->appendSystemLine(u"Could not create environment: "_s
                                              + result.error().message());
            setIsCreatingPythonEnv(false);
            promise->finish();
            return;
        }
        const QString interpreter = result.value();
        // The creating flag stays set during this scan and is cleared only after the new
        // interpreter has been selected.
        whenFinished(refreshPythonEnvironments(), this, [this, promise, interpreter] {
            const QString id = PythonEnvironment::canonicalID(interpreter, m_machine.home);
            const auto found = std::find_if(m_pythonEnvironments.cbegin(),
                                            m_pythonEnvironments.cend(),
                                            [&](const PythonEnvironment &environment) {
                                                return environment.id == id;
                                            });
            // If the scan does not list the new environment, its interpreter is still selected, as
            // a custom path.
            if (found != m_pythonEnvironments.cend())
                selectPython(*found);
            else
                selectCustomPython(interpreter);
            setIsCreatingPythonEnv(false);
            promise->finish();
        });
    });
    return finished;
}

} // namespace tessarine
