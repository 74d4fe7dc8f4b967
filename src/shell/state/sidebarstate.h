#pragma once

#include "model/sidebarsection.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessarine {
struct JobProgress;
}

// What the sidebar shows, as plain functions of what it reads.
namespace tessarine::SidebarState {

// The screens listed as rows, in order: every screen but About, which has a button of its own
// in the footer.
QList<SidebarSection> primarySections();

// The list row that shows `selection`; none for About.
std::optional<qsizetype> rowOf(SidebarSection selection);

// The brand header's version line: "v" and the version, or none for an empty version.
std::optional<QString> versionLine(const QString &shortVersion);

// The training progress bar is shown once a training job has set up its progress, until the
// next one is prepared.
// Told by what the progress counts, never by its label, which reads in the interface's language.
bool showsTrainingProgress(const JobProgress &progress);

// The credit at the foot of the sidebar.
QString creditLine();

} // namespace tessarine::SidebarState
