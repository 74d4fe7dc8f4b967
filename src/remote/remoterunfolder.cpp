/*
 * Builds a shell script that deletes a run's folder, and turns its answer first into a value and
 * then into text for the user. The script exits with 0 in each of its branches and reports the
 * outcome as a word after a fixed tag, which readRemoval() looks for. The tag and the words are
 * written out in both functions and must be changed together.
 */
#include "remote/remoterunfolder.h"

#include "model/coreguard.h"
#include "remote/remotemachine.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::RemoteRunFolder {

namespace {

// Gives the free functions below a tr() with a translation context of their own.
struct RunFolderText
{
    Q_DECLARE_TR_FUNCTIONS(RemoteRunFolder)
};

} // namespace

// The case pattern asks for a slash and at least one more character after the output folder. If
// that is /home/u/runs, then /home/u/runs/a passes, while /home/u/runs itself and /home/u/runs2
// are refused. rm gets the resolved path that was compared, not the one passed in.
QString removalScript(const QString &runFolder, const QString &outputFolder)
{
    // Both resolved with their links (pwd -P) before they are compared, so that the folder
    // removed is the one that lies inside, whatever the path names.
    return u"o=$(cd "_s + RemotePath::shellWord(outputFolder)
           + u" 2>/dev/null && pwd -P) || { echo 'tessarine-remove no-output'; exit 0; }\n"_s
           + u"[ -e "_s + RemotePath::shellWord(runFolder)
           + u" ] || { echo 'tessarine-remove gone'; exit 0; }\n"_s + u"r=$(cd "_s
           + RemotePath::shellWord(runFolder)
           + u" 2>/dev/null && pwd -P) || { echo 'tessarine-remove outside'; exit 0; }\n"_s
           + uR"sh(case "$r" in
  "$o"/?*) ;;
  *) echo 'tessarine-remove outside'; exit 0 ;;
esac
if rm -rf -- "$r" 2>&1 && [ ! -e "$r" ]; then echo 'tessarine-remove removed'
else echo 'tessarine-remove failed'; fi)sh"_s;
}

std::optional<Removal> readRemoval(const QByteArray &output)
{
    // The last tag counts, because messages of rm come before it. The tag is 17 characters long
    // with its space, and whatever follows must be exactly one known word.
    const qsizetype at = output.lastIndexOf("tessarine-remove ");
    if (at < 0)
        return std::nullopt;
    const QByteArray word = output.mid(at + 17).trimmed();
    if (word == "removed")
        return Removal::removed;
    if (word == "gone")
        return Removal::gone;
    if (word == "outside")
        return Removal::outside;
    if (word == "no-output")
        return Removal::noOutputFolder;
    if (word == "failed")
        return Removal::failed;
    return std::nullopt;
}

QString removalText(Removal removal, const QString &runFolder, const QString &machine)
{
    switch (removal) {
    case Removal::removed:
        // Both values go in with one arg() call, so a "%2" in a folder's name is not taken for a
        // placeholder.
        return RunFolderText::tr("%1 was deleted on %2.").arg(runFolder, machine);
    case Removal::gone:
        return RunFolderText::tr("%1 is no longer on %2: nothing was deleted there.")
                .arg(runFolder, machine);
    case Removal::outside:
        return RunFolderText::tr("%1 is not inside the output folder of %2, so Tessarine did not "
                                 "delete it: delete it yourself if it is no longer needed.")
                .arg(runFolder, machine);
    case Removal::noOutputFolder:
        return RunFolderText::tr("The output folder of %1 is not there, so nothing was deleted.")
                .arg(machine);
    case Removal::failed:
        return RunFolderText::tr("%1 could not be deleted on %2 (a file of another user, or a "
                                 "read-only disk): delete it there yourself.")
                .arg(runFolder, machine);
    }
    return {};
}

} // namespace tessarine::RemoteRunFolder
