#pragma once

#include "model/hfmodeluploadkind.h"
#include "model/localrunoutput.h"

#include <QList>
#include <QString>

#include <optional>

// What the upload screen derives from the store: which buttons are enabled, the texts it shows,
// the split between settings and console at a width, and the entries of the run pickers.
namespace tessarine::UploadScreenState {

// A path and a repository both non-blank, and no refusal of the folder; the stored values stay
// as typed.
bool canUpload(const QString &localPath, const QString &repo, const QString &refusal = {});

QString headerSubtitle(bool tokenIsSet);
QString modelHint(HFModelUploadKind kind);
// The pills under the buttons: the fixed one, then the last upload's folder when there is one.
QStringList pillTexts(const QString &lastRunFolder);

// The widths of the settings pane and the console at a screen width W. Below 900 the console
// collapses to its rail unless the user has shown or hidden it; then the user's choice holds.
struct SplitLayout
{
    static constexpr int unbounded = 1 << 24;
    bool collapsed = false;
    int settingsMinimum = 360;
    int settingsIdeal = 0;
    int settingsMaximum = 0;
    int consoleMinimum = 0;
    int consoleIdeal = 0;
    int consoleMaximum = 0;
    bool operator==(const SplitLayout &) const = default;
};
SplitLayout splitLayout(double width, std::optional<bool> manualCollapsed);

// One entry of a run picker: its text and the path choosing it writes.
struct PickerEntry
{
    QString text;
    QString value;
    bool operator==(const PickerEntry &) const = default;
};
// A run output as its entry reads: its name and, for a synthetic run, its records
// ("run-a — 120 records", "run-b — empty, no records"), for a machine's run the machine
// ("run-c — on gpu-box").
QString runEntryText(const LocalRunOutput &output);
// The placeholder (empty path), each run output, and, for a path no output has, "Custom: " and
// its last folder's name.
QList<PickerEntry> runPickerEntries(const QString &placeholder, const QString &selection,
                                    const QList<LocalRunOutput> &outputs);
// Where Browse opens: the folder the field names ("~" expanded against `home`) when it is one,
// else the folder of the file it names, else the output folder.
QString browseStart(const QString &fieldPath, const QString &home, const QString &outputRoot);

// What the line under a folder field says when the folder is a run of another machine: that the
// upload runs there; empty for a folder of this computer.
QString machineNote(const QString &machine);

// "Custom: " and the last folder's name of the path, trailing slashes aside.
QString customEntryText(const QString &path);

} // namespace tessarine::UploadScreenState
