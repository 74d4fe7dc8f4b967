/*
 * Works out what the upload screen shows and allows from plain values passed in, keeping no state
 * between calls. The button rule, hints and pills come straight from their arguments, and the
 * split from a width and the user's choice. The picker entries join a placeholder, the listed runs
 * and a path outside that list. The disk is looked at when a browse start is asked for, to tell a
 * folder from a file.
 */
#include "upload/state/uploadscreenstate.h"

#include "model/coreguard.h"
#include "model/runtext.h"
#include "model/userpath.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tessarine::UploadScreenState {

namespace {

struct UploadScreenStateText
{
    // Gives the free functions here a tr() under the context "UploadScreenState". machineNote
    // names the same context by hand, so the two must stay alike for translations to be found.
    Q_DECLARE_TR_FUNCTIONS(UploadScreenState)
};

} // namespace

bool canUpload(const QString &localPath, const QString &repo, const QString &refusal)
{
    return !localPath.trimmed().isEmpty() && !repo.trimmed().isEmpty() && refusal.isEmpty();
}

QString headerSubtitle(bool tokenIsSet)
{
    return tokenIsSet ? UploadScreenStateText::tr("HF token ready")
                      : UploadScreenStateText::tr("Add an HF token in Settings first");
}

QString modelHint(HFModelUploadKind kind)
{
    switch (kind) {
    case HFModelUploadKind::mergedWeights:
        return UploadScreenStateText::tr(
                "Uploads the full selected model folder, including merged model weights, "
                "tokenizer/config files, and README.md.");
    case HFModelUploadKind::adaptersOnly:
        // Leaves the switch for the adapter text below, which a value outside the named kinds
        // would get too.
        break;
    }
    return UploadScreenStateText::tr(
            "Uploads adapter files, adapter config, tokenizer/config metadata when present, and a "
            "generated README.md.");
}

QStringList pillTexts(const QString &lastRunFolder)
{
    QStringList texts{UploadScreenStateText::tr("Models and datasets upload separately")};
    if (!lastRunFolder.isEmpty())
        texts.append(UploadScreenStateText::tr("Last upload: %1").arg(lastRunFolder));
    return texts;
}

SplitLayout splitLayout(double width, std::optional<bool> manualCollapsed)
{
    SplitLayout layout;
    // The user's choice wins over the width: 800 with no choice collapses, 800 with a stored false
    // stays open, and 900 itself is not below the limit.
    layout.collapsed = manualCollapsed.value_or(width < 900);
    const int settingsWidth = int(std::lround(width * 0.62));
    // The console takes the remainder instead of its own rounded share, so both add up to the
    // rounded width: 1000 gives 620 and 380, 901 gives 559 and 342.
    const int consoleWidth = std::max(0, int(std::lround(width)) - settingsWidth);
    if (layout.collapsed) {
        layout.settingsIdeal = 620;
        layout.settingsMaximum = SplitLayout::unbounded;
        layout.consoleMinimum = layout.consoleIdeal = layout.consoleMaximum = 56;
    } else {
        layout.settingsIdeal = layout.settingsMaximum = settingsWidth;
        layout.consoleMinimum = 260;
        layout.consoleIdeal = layout.consoleMaximum = consoleWidth;
    }
    return layout;
}

QString browseStart(const QString &fieldPath, const QString &home, const QString &outputRoot)
{
    const QString typed = fieldPath.trimmed();
    if (!typed.isEmpty()) {
        const QFileInfo info(UserPath::absolute(typed, home));
        if (info.isDir())
            return info.absoluteFilePath();
        // A path that is neither a folder nor a file, such as one not made yet, falls through to
        // the output folder.
        if (info.isFile())
            return info.absolutePath();
    }
    return outputRoot;
}

QString customEntryText(const QString &path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    // "/a/run/" gives "run", and a name without a slash stays whole because lastIndexOf gives -1.
    // The root is taken as it is, since cutting after its slash would leave nothing.
    const QString last = trimmed == u"/"_s ? trimmed : trimmed.mid(slash + 1);
    return UploadScreenStateText::tr("Custom: %1").arg(last);
}

QString runEntryText(const LocalRunOutput &output)
{
    if (!output.machine.isEmpty())
        return output.name + u" — on "_s + output.machine;
    // Records not set and records of zero differ: the first shows the bare name, the second says
    // the run is empty.
    if (!output.records)
        return output.name;
    if (*output.records == 0)
        return UploadScreenStateText::tr("%1 — empty, no records").arg(output.name);
    return output.name + u" — "_s + RunText::recordCount(*output.records);
}

QString machineNote(const QString &machine)
{
    if (machine.isEmpty())
        return QString();
    return QCoreApplication::translate("UploadScreenState",
                                       "This run is on %1: the upload runs there, from the run's "
                                       "folder, with nothing copied here first.")
            .arg(machine);
}

QList<PickerEntry> runPickerEntries(const QString &placeholder, const QString &selection,
                                    const QList<LocalRunOutput> &outputs)
{
    QList<PickerEntry> entries{{placeholder, QString()}};
    for (const LocalRunOutput &output : outputs)
        entries.append({runEntryText(output), output.path});
    // Paths are compared as exact text, so "/a/run/" counts as unlisted beside "/a/run" and gets
    // its own entry.
    const bool listed = std::any_of(outputs.cbegin(), outputs.cend(),
                                    [&](const LocalRunOutput &output) {
                                        return output.path == selection;
                                    });
    if (!selection.isEmpty() && !listed)
        entries.append({customEntryText(selection), selection});
    return entries;
}

} // namespace tessarine::UploadScreenState
