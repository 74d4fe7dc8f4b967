// What the detail sheet of a run from another machine shows: the copy of its adapters (its
// button, progress, cancel and words, from before a copy to after its end, its failure and its
// cut), its Resume on the machine, and the question after its folder here is deleted.
#include "runs/state/machinerunsheet.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The run that the rows of all three tables share. Its machine name and folders come back inside
// the expected texts, so changing one here means changing those too. Without a spec it is the run
// of the "no settings" row.
PersistedRun machineRun(bool withSpec = true)
{
    PersistedRun run;
    run.id = u"sft-run"_s;
    run.folderURL = QUrl::fromLocalFile(u"/out/sft-run"_s);
    if (withSpec)
        run.spec = TrainingConfig();
    // Filled by position: a field added or moved in MachineRunRecord shifts the values after it.
    run.machineRun = MachineRunRecord{u"id-1"_s, u"gpu-box"_s, u"/srv/runs/sft-run"_s, 0, false, {},
                                      {},        false};
    return run;
}

using Copy = MachineRuns::Copy;
using Here = MachineRuns::AdaptersHere;

} // namespace

// Lets Facts travel as a column of a QTest table, which keeps its values by meta-type. It has to
// stand at global scope, with the full name, and before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(tessarine::MachineRunSheet::Facts)

class TestMachineRunSheet : public QObject
{
    Q_OBJECT

private slots:
    // Two sources feed the row. `here` is what a look at the folder found, empty when nobody has
    // looked yet; `copy` is the copy known to this launch, empty when there was none. The rows
    // pair them to fix which one wins when they disagree. As the rows show, a Copy reads by
    // position: running, bytes done, bytes in all, finished, error text.
    void copyRow_data()
    {
        QTest::addColumn<MachineRunSheet::Facts>("facts");
        QTest::addColumn<QString>("button"); // "" when it is hidden
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("progress");
        // Compared only while progress is shown, so the 0 in the other rows is a filler.
        QTest::addColumn<int>("permille");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("error");
        // A part of the button's help, not the whole of it, and looked at only when the button is
        // shown. The status, in contrast, is compared in full.
        QTest::addColumn<QString>("help");

        // The defaults are the ordinary case, a known machine and a run that is not in use; the
        // last two rows override one of them each.
        const auto facts = [](std::optional<Here> here, std::optional<Copy> copy, bool known = true,
                              RunUse use = RunUse::none) {
            MachineRunSheet::Facts made;
            made.machineKnown = known;
            made.use = use;
            made.here = here;
            made.copy = copy;
            return made;
        };
        QTest::newRow("nothing here yet")
                << facts(Here::none, std::nullopt) << u"Copy Adapters Here"_s << true << false << 0
                << QString() << false << u"from gpu-box into its folder here"_s;
        QTest::newRow("not looked at yet")
                << facts(std::nullopt, std::nullopt) << u"Copy Adapters Here"_s << true << false
                << 0 << QString() << false << u"Copy the adapters folder"_s;
        // With 0 bytes in all there is nothing to take a share of, so a running copy gives -1
        // instead of a permille.
        QTest::newRow("listing") << facts(Here::none, Copy{true, 0, 0, false, std::nullopt})
                                 << QString() << false << true << -1
                                 << u"Listing the adapters on gpu-box…"_s << false << QString();
        // 2,500,000 of 10,000,000 bytes is 250 thousandths. The text counts a MB as a million
        // bytes, with one decimal even for a round 10.0.
        QTest::newRow("copying") << facts(Here::none,
                                          Copy{true, 2'500'000, 10'000'000, false, std::nullopt})
                                 << QString() << false << true << 250
                                 << u"Copying the adapters from gpu-box: 2.5 MB of 10.0 MB"_s
                                 << false << QString();
        // `here` still says that nothing is there: the look is older than the end of the copy, and
        // the finished copy wins.
        QTest::newRow("copied") << facts(Here::none, Copy{false, 10, 10, true, std::nullopt})
                                << u"Copy Again"_s << true << false << 0
                                << u"The adapters are copied here: /out/sft-run/adapters"_s << false
                                << u"anew, in place of the copy here"_s;
        // The same with an outdated `partial`. Without the finished copy that value offers "Go On
        // Copying", as a later row shows.
        QTest::newRow("copied, the folder looked at before")
                << facts(Here::partial, Copy{false, 10, 10, true, std::nullopt}) << u"Copy Again"_s
                << true << false << 0 << u"The adapters are copied here: /out/sft-run/adapters"_s
                << false << u"anew, in place of the copy here"_s;
        // No copy is known to this launch, so the folder alone tells that the adapters are whole;
        // the words are the same as after a copy just made.
        QTest::newRow("copied at an earlier launch")
                << facts(Here::whole, std::nullopt) << u"Copy Again"_s << true << false << 0
                << u"The adapters are copied here: /out/sft-run/adapters"_s << false << u"anew"_s;
        // The copy's own error text becomes the status unchanged and is marked as an error. 400 of
        // 1000 bytes are here, so the button offers to go on, not to start anew.
        QTest::newRow("cut off") << facts(
                Here::partial, Copy{false, 400, 1000, false,
                                    u"The connection to gpu-box was lost. Copy again to go on."_s})
                                 << u"Go On Copying"_s << true << false << 0
                                 << u"The connection to gpu-box was lost. Copy again to go on."_s
                                 << true << u"from where the copy stopped"_s;
        // The same 400 of 1000 bytes without an error text: a cancel is no failure, so the status
        // stays empty, yet the button still goes on from there.
        QTest::newRow("cancelled") << facts(Here::none, Copy{false, 400, 1000, false, std::nullopt})
                                   << u"Go On Copying"_s << true << false << 0 << QString() << false
                                   << u"from where the copy stopped"_s;
        // Only the folder tells of this stop, and its cause is not known here, so the status
        // explains it without being marked as an error.
        QTest::newRow("stopped part-way at an earlier launch")
                << facts(Here::partial, std::nullopt) << u"Go On Copying"_s << true << false << 0
                << u"A copy of the adapters stopped part-way: copying goes on from where it "
                   "stopped."_s
                << false << u"from where the copy stopped"_s;
        // The button stays in view but disabled, and its help carries the reason. The next row
        // does the same for a run that is still being written.
        QTest::newRow("the machine was removed")
                << facts(Here::none, std::nullopt, false) << u"Copy Adapters Here"_s << false
                << false << 0 << QString() << false
                << u"gpu-box is no longer among the machines in Settings"_s;
        QTest::newRow("still running there")
                << facts(Here::none, std::nullopt, true, RunUse::written) << u"Copy Adapters Here"_s
                << false << false << 0 << QString() << false << u"once it has ended"_s;
    }

    void copyRow()
    {
        QFETCH(MachineRunSheet::Facts, facts);
        QFETCH(QString, button);
        QFETCH(bool, enabled);
        QFETCH(bool, progress);
        QFETCH(int, permille);
        QFETCH(QString, status);
        QFETCH(bool, error);
        QFETCH(QString, help);
        // The C locale fixes the decimal point, so "2.5 MB" does not depend on the settings of the
        // computer that runs the test.
        const MachineRunSheet::CopyRow row = MachineRunSheet::copyRow(machineRun(), facts,
                                                                      QLocale::c());
        // The place comes from the run alone, so it must be the same for every row of facts.
        QCOMPARE(row.place, u"On gpu-box: /srv/runs/sft-run"_s);
        PersistedRun broken = machineRun();
        broken.machineRun->remoteFolder = u"/srv/runs/a\nb"_s;
        QCOMPARE(MachineRunSheet::copyRow(broken, facts, QLocale::c()).place,
                 u"On gpu-box: /srv/runs/a\u23ceb"_s);
        // An empty name in the table means a hidden button; its text, state and help are then not
        // compared, and the values in those columns are fillers.
        QCOMPARE(row.buttonShown, !button.isEmpty());
        if (row.buttonShown) {
            QCOMPARE(row.buttonText, button);
            QCOMPARE(row.buttonEnabled, enabled);
            QVERIFY2(row.buttonHelp.contains(help), qPrintable(row.buttonHelp));
        }
        QCOMPARE(row.progressShown, progress);
        // Cancel has no column of its own: it has to be there exactly while the progress is.
        QCOMPARE(row.cancelShown, progress);
        if (progress)
            QCOMPARE(row.permille, permille);
        QCOMPARE(row.status, status);
        QCOMPARE(row.statusIsError, error);
    }

    // Each refusing row takes away one condition and leaves the other two met, so the help can be
    // held to the reason for that one. The rows do not say which reason wins when several fail at
    // once.
    void resume_data()
    {
        QTest::addColumn<bool>("withSpec");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("canResume");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("help");
        QTest::newRow("on its machine")
                << true << true << true << true
                << u"Resume on gpu-box from the latest checkpoint in its run folder there"_s;
        QTest::newRow("training runs")
                << true << true << false << false
                << u"Training is running: resume this run once it has ended"_s;
        QTest::newRow("the machine was removed")
                << true << false << true << false
                << u"gpu-box is no longer among the machines in Settings: add it again to resume "
                   "this run there"_s;
        QTest::newRow("no settings")
                << false << true << true << false
                << u"This run's settings could not be read, so it cannot be resumed"_s;
    }

    void resume()
    {
        QFETCH(bool, withSpec);
        QFETCH(bool, known);
        QFETCH(bool, canResume);
        QFETCH(bool, enabled);
        QFETCH(QString, help);
        // Just the machine's presence is set; the other facts keep their defaults. Whether
        // training allows a resume comes in separately, as `canResume`.
        MachineRunSheet::Facts facts;
        facts.machineKnown = known;
        const MachineRunSheet::Resume resume = MachineRunSheet::resume(machineRun(withSpec), facts,
                                                                       canResume);
        QCOMPARE(resume.enabled, enabled);
        // Compared in full, unlike the copy button's help, so a change of wording has to be made
        // in the table too.
        QCOMPARE(resume.help, help);
    }

    // Kind and use travel as ints, and upload() casts them back to their enums. `shown` and
    // `enabled` are apart because a refusal that will pass keeps the button in view with its
    // reason, while a run with nothing to upload has no button.
    void upload_data()
    {
        QTest::addColumn<int>("kind"); // PersistedRun::Kind
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("use"); // RunUse
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("repo");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("help");
        const int training = int(PersistedRun::Kind::training);
        const int synthetic = int(PersistedRun::Kind::synthetic);
        const int none = int(RunUse::none);
        // The spaces around the name are on purpose: the help must show it trimmed, as me/model.
        QTest::newRow("to the named repository")
                << training << true << none << false << u" me/model "_s << true << true
                << u"Upload this run's adapters from gpu-box to me/model on the Hub, with the "
                   "Upload screen's settings"_s;
        // Two spaces trim to nothing, which counts as no repository. The button stays enabled, and
        // its help leads to the Upload screen, where the name can be given.
        QTest::newRow("no repository named")
                << training << true << none << false << u"  "_s << true << true
                << u"Choose this run on the Upload screen, to upload its adapters from gpu-box "
                   "once you name the model repository there"_s;
        // The kind of run picks the words: "generated data" where a training run has "adapters".
        QTest::newRow("a generation's data")
                << synthetic << true << none << false << u"me/data"_s << true << true
                << u"Upload this run's generated data from gpu-box to me/data on the Hub, with "
                   "the Upload screen's settings"_s;
        QTest::newRow("an upload runs")
                << training << true << none << true << u"me/model"_s << true << false
                << u"An upload is running: upload this run once it has ended"_s;
        QTest::newRow("the run goes on")
                << training << true << int(RunUse::written) << false << u"me/model"_s << true
                << false << u"The run is still going on: upload it once it has ended"_s;
        QTest::newRow("the machine was removed")
                << training << false << none << false << u"me/model"_s << true << false
                << u"gpu-box is no longer among the machines in Settings: add it again to upload "
                   "this run from it"_s;
        // The machine is known, nothing is busy and a repository is named, so the kind alone hides
        // the button; the help is then empty.
        QTest::newRow("an upload run has nothing to upload")
                << int(PersistedRun::Kind::hfUpload) << true << none << false << u"me/model"_s
                << false << false << QString();
    }

    void upload()
    {
        QFETCH(int, kind);
        QFETCH(bool, known);
        QFETCH(int, use);
        QFETCH(bool, busy);
        QFETCH(QString, repo);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        QFETCH(QString, help);
        PersistedRun run = machineRun();
        // Replaces the kind that machineRun() left at its default; the rest of the run is the same
        // in all rows.
        run.kind = PersistedRun::Kind(kind);
        MachineRunSheet::Facts facts;
        facts.machineKnown = known;
        facts.use = RunUse(use);
        facts.uploadBusy = busy;
        facts.uploadRepo = repo;
        const MachineRunSheet::Upload upload = MachineRunSheet::upload(run, facts);
        QCOMPARE(upload.shown, shown);
        QCOMPARE(upload.enabled, enabled);
        QCOMPARE(upload.help, help);
    }

    // Follows the question from its title to the words after the answer. The question is checked
    // by two parts that must not get lost: the folder on the machine, and the limit to its output
    // folder.
    void remoteDeletion()
    {
        const PersistedRun run = machineRun();
        QCOMPARE(MachineRunSheet::remoteDeleteTitle(run), u"Delete It on gpu-box Too?"_s);
        const QString question = MachineRunSheet::remoteDeleteQuestion(run);
        QVERIFY(question.contains(u"/srv/runs/sft-run"_s));
        QVERIFY(question.contains(u"only where it lies inside the output folder of gpu-box"_s));
        // The folder here is already gone when the machine answers, so the outcome says that first
        // and then adds the machine's own text, here for a deletion that failed.
        QCOMPARE(MachineRunSheet::remoteDeleteOutcome({false, u"It could not be deleted."_s}),
                 u"The run's folder here was deleted. It could not be deleted."_s);
    }
};

// The facts are handed in as plain values, so these tests need neither a window nor a machine to
// connect to.
QTEST_GUILESS_MAIN(TestMachineRunSheet)
#include "tst_machinerunsheet.moc"
