/*
 * Turns a run from another machine and the facts gathered about it into the words and button
 * states of its sheet. Nothing is kept between calls, so the caller asks again whenever a fact
 * changes. Where an action can be refused, the reasons are tried in a fixed order and the first
 * that holds gives the help text. The functions that take a run read its machineRun without a
 * check, so the caller makes sure it is set.
 */
#include "runs/state/machinerunsheet.h"

#include "model/coreguard.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace tessarine::MachineRunSheet {

namespace {

// Gives the free functions here a tr() with the context "MachineRunSheet". Translations are looked
// up by that context, so changing it would leave these texts untranslated.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(MachineRunSheet)
};

} // namespace

// Sizes are in powers of 1000 with one decimal, in the locale's number form: 12500000 bytes of
// 40100000 give "12.5 MB of 40.1 MB" in English.
QString progressText(qint64 copied, qint64 total, const QLocale &locale)
{
    const auto size = [&locale](qint64 bytes) {
        return locale.formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
    };
    return Text::tr("%1 of %2").arg(size(copied), size(total));
}

// Works in two steps: a running copy fills the row and returns early, otherwise the status tells
// what happened last and the button what a click would do next. The copy of this launch counts
// before the look at the folder, which may be older.
CopyRow copyRow(const PersistedRun &run, const Facts &facts, const QLocale &locale)
{
    CopyRow row;
    const MachineRunRecord &record = *run.machineRun;
    // On one line: a line break in the folder's name shows as a return sign.
    row.place = Text::tr("On %1: %2")
                        .arg(record.machine, QString(record.remoteFolder).replace(u'\n', u'\u23ce'));
    const std::optional<MachineRuns::Copy> &copy = facts.copy;
    const bool running = copy && copy->running;
    // A copy that ended whole says more than a look at the folder taken before it ended.
    const bool copiedWhole = copy && copy->whole;
    const bool partial = !copiedWhole && facts.here == MachineRuns::AdaptersHere::partial;
    // The folder's own state counts as whole while no copy has been made since launch. Once one
    // has begun and not ended whole, the folder may hold a mix, so an earlier "whole" is no longer
    // believed.
    const bool whole = copiedWhole || (!copy && facts.here == MachineRuns::AdaptersHere::whole);
    if (running) {
        row.buttonShown = false;
        row.progressShown = true;
        row.cancelShown = true;
        // Multiplied before the division, as whole numbers would otherwise give 0 until the end:
        // 12500000 of 40100000 bytes give 311. A total of 0 means that the files are still being
        // listed, which also picks the status below.
        row.permille = copy->total > 0 ? int(copy->copied * 1000 / copy->total) : -1;
        row.status = copy->total > 0 ? Text::tr("Copying the adapters from %1: %2")
                                               .arg(record.machine,
                                                    progressText(copy->copied, copy->total, locale))
                                     : Text::tr("Listing the adapters on %1…").arg(record.machine);
        return row;
    }
    // An error comes before what the folder holds, so that a failed copy is not hidden behind the
    // words for a partial one. The button is still worked out below, so the copy can be tried
    // again.
    if (copy && copy->error) {
        row.status = *copy->error;
        row.statusIsError = true;
    } else if (whole) {
        row.status = Text::tr("The adapters are copied here: %1")
                             .arg(MachineRuns::adaptersHerePath(run));
    } else if (partial) {
        row.status = Text::tr("A copy of the adapters stopped part-way: copying goes on from "
                              "where it stopped.");
    }
    // After a cut or a cancel, what arrived stays: the next copy goes on from there.
    const bool goesOn = partial || (copy && !copiedWhole && copy->copied > 0);
    // A copy cut after 5 MB has copied > 0, so the button goes on. One that failed before its
    // first byte, with no partial folder here, offers the plain copy again.
    row.buttonText = goesOn  ? Text::tr("Go On Copying")
                     : whole ? Text::tr("Copy Again")
                             : Text::tr("Copy Adapters Here");
    // In the first two cases buttonEnabled keeps its default of false, and the help says why. A
    // machine gone from Settings is told first, since waiting for the run to end would not help
    // there.
    if (!facts.machineKnown) {
        row.buttonHelp = Text::tr("%1 is no longer among the machines in Settings: add it again "
                                  "to copy from it")
                                 .arg(record.machine);
    } else if (facts.use == RunUse::written) {
        row.buttonHelp = Text::tr("The run is still going on: copy its adapters once it has "
                                  "ended");
    } else {
        row.buttonEnabled = true;
        row.buttonHelp = goesOn ? Text::tr("Go on copying the adapters from %1, from where the "
                                           "copy stopped")
                                          .arg(record.machine)
                         : whole ? Text::tr("Copy the adapters from %1 anew, in place of the "
                                            "copy here")
                                           .arg(record.machine)
                                 : Text::tr("Copy the adapters folder of this run from %1 into "
                                            "its folder here")
                                           .arg(record.machine);
    }
    return row;
}

// Checks what concerns the run itself first, then its machine, then the training that occupies the
// app. The last passes by itself, so it is told when nothing else stands in the way.
Resume resume(const PersistedRun &run, const Facts &facts, bool canResume)
{
    const QString machine = run.machineRun->machine;
    if (run.kind != PersistedRun::Kind::training || !run.spec)
        return {false, Text::tr("This run's settings could not be read, so it cannot be resumed")};
    if (!facts.machineKnown) {
        return {false, Text::tr("%1 is no longer among the machines in Settings: add it again to "
                                "resume this run there")
                               .arg(machine)};
    }
    if (!canResume)
        return {false, Text::tr("Training is running: resume this run once it has ended")};
    return {true, Text::tr("Resume on %1 from the latest checkpoint in its run folder there")
                          .arg(machine)};
}

// A default Upload, with shown false, hides the button for other kinds of run. Past that point the
// button is shown, and each refusal leaves it disabled with its reason.
Upload upload(const PersistedRun &run, const Facts &facts)
{
    const bool training = run.kind == PersistedRun::Kind::training;
    if (!training && run.kind != PersistedRun::Kind::synthetic)
        return {};
    const QString machine = run.machineRun->machine;
    if (!facts.machineKnown) {
        return {true, false,
                Text::tr("%1 is no longer among the machines in Settings: add it again to upload "
                         "this run from it")
                        .arg(machine)};
    }
    if (facts.use == RunUse::written)
        return {true, false, Text::tr("The run is still going on: upload it once it has ended")};
    if (facts.uploadBusy) {
        return {true, false, Text::tr("An upload is running: upload this run once it has ended")};
    }
    // A name of spaces alone counts as no name. The button stays enabled without one, as the click
    // then leads to the Upload screen, where the repository is named.
    if (facts.uploadRepo.trimmed().isEmpty()) {
        return {true, true,
                training ? Text::tr("Choose this run on the Upload screen, to upload its adapters "
                                    "from %1 once you name the model repository there")
                                   .arg(machine)
                         : Text::tr("Choose this run on the Upload screen, to upload its generated "
                                    "data from %1 once you name the dataset repository there")
                                   .arg(machine)};
    }
    return {true, true,
            training ? Text::tr("Upload this run's adapters from %1 to %2 on the Hub, with the "
                                "Upload screen's settings")
                               .arg(machine, facts.uploadRepo.trimmed())
                     : Text::tr("Upload this run's generated data from %1 to %2 on the Hub, with "
                                "the Upload screen's settings")
                               .arg(machine, facts.uploadRepo.trimmed())};
}

QString remoteDeleteTitle(const PersistedRun &run)
{
    return Text::tr("Delete It on %1 Too?").arg(run.machineRun->machine);
}

// Both values go in with one arg() call, so a "%2" inside the machine's name is not taken for the
// folder's place. The machine's name fills both places marked %1.
QString remoteDeleteQuestion(const PersistedRun &run)
{
    return Text::tr("The run's folder here is deleted. Its folder on %1 is still there:\n%2\n\n"
                    "Delete it there too, with everything inside it? Tessarine deletes it only "
                    "where it lies inside the output folder of %1.")
            .arg(run.machineRun->machine, run.machineRun->remoteFolder);
}

QString remoteDeleteOutcome(const MachineRuns::Deletion &deletion)
{
    return Text::tr("The run's folder here was deleted. %1").arg(deletion.text);
}

} // namespace tessarine::MachineRunSheet
