/*
 * Works out what the sidebar displays from the values passed in, and keeps no state. The row list
 * and the row lookup share primarySections(), so a row number fits that list.
 */
#include "shell/state/sidebarstate.h"

#include "model/appidentity.h"
#include "store/runview.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::SidebarState {

QList<SidebarSection> primarySections()
{
    QList<SidebarSection> sections;
    for (const SidebarSection section : allCases<SidebarSection>()) {
        // Filtering the full enumeration lets a newly added section appear as a row by itself.
        if (section != SidebarSection::about)
            sections.append(section);
    }
    return sections;
}

std::optional<qsizetype> rowOf(SidebarSection selection)
{
    // indexOf() gives -1 for a section without a row, which becomes nullopt below.
    const qsizetype row = primarySections().indexOf(selection);
    if (row < 0)
        return std::nullopt;
    return row;
}

std::optional<QString> versionLine(const QString &shortVersion)
{
    if (shortVersion.isEmpty())
        return std::nullopt;
    return u"v"_s + shortVersion;
}

bool showsTrainingProgress(const JobProgress &progress)
{
    return progress.trainingSteps;
}

QString creditLine()
{
    // The authors' text is translated in its own context, then inserted into the translated
    // sentence.
    return QCoreApplication::translate("SidebarState", "Made by %1")
            .arg(QCoreApplication::translate("AppIdentity", AppIdentity::authorsText));
}

} // namespace tessarine::SidebarState
