#pragma once

#include "python/pythonenvironment.h"
#include "remote/machinereport.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The scripts of a machine check and how their answers read. The interpreters are found by the
// rules of this computer's scan (PythonEnvironmentDiscovery: its fixed places, its login-shell
// queries, pyenv, uv, conda, the environments this application makes, the walk for venvs),
// listed by a script on the machine and probed there by a second one; which candidate wins,
// the kinds and the labels are worked out here, as the local scan does.
namespace tessarine::RemoteDiscovery {

// The machine's home folder, system, memory, GPUs (nvidia-smi, when it answers), its output
// folder `outputFolder` (resolved, whether it exists and can be written, the free space where
// it is or would be made) and whether `chosenInterpreter` (empty: none) answers.
QString factsScript(const QString &outputFolder, const QString &chosenInterpreter);
// Reads the answer into `report`.
void readFacts(const QByteArray &answer, MachineReport &report);

// A candidate for an interpreter, in the scan's order.
struct Candidate
{
    QString path;
    std::optional<PythonEnvironment::Kind> kind; // nothing: told by the path (inferKind)
    QString hint;                                // empty: told by the path

    bool operator==(const Candidate &) const = default;
};

// Lists the candidates on the machine whose home folder is `home`.
QString listingScript(const QString &home);
// The candidates the listing names, conda's environments included, in order.
QList<Candidate> readListing(const QByteArray &answer, const QString &home);

// Asks each candidate for its version, skipping those that are one already asked (the same
// canonical interpreter), as the local scan does.
QString probeScript(const QList<Candidate> &candidates);
// The interpreters that answered, in the candidates' order.
QList<PythonEnvironment> readProbes(const QByteArray &answer, const QList<Candidate> &candidates,
                                    const QString &home);

} // namespace tessarine::RemoteDiscovery
