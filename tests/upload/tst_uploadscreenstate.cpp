// The upload screen's rules: enabling, the split at a width, the run pickers' entries, and the
// folders an upload may read.
#include "model/machineupload.h"
#include "model/uploadfolder.h"
#include "upload/state/uploadscreenstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace tessarine::UploadScreenState;
using namespace Qt::StringLiterals;

// Checks what the upload screen shows and which folders an upload accepts. Qt Test runs the
// private slots one by one, and a slot ending in _data fills a table whose rows each run the slot
// of the same name once. The tests of layout, labels and picker entries pass literals and compare
// the results. The folder tests build a small tree in a temporary directory and pass its path as
// the home, so a typed "~" lands there and not in the real home. The class has no fields, so no
// slot depends on another having run.
class TestUploadScreenState : public QObject
{
    Q_OBJECT

private slots:
    void canUpload_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("repo");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both") << u"/runs/a"_s << u"me/model"_s << true;
        // Blanks around a value do not count against it, including the newline a pasted path may
        // bring along.
        QTest::newRow("blanks around both") << u"  /runs/a \n"_s << u" me/model "_s << true;
        // This path is not an empty string, so a test for emptiness alone would enable the upload.
        // Only blanks means nothing was entered.
        QTest::newRow("blank path") << u" \n "_s << u"me/model"_s << false;
        QTest::newRow("blank repo") << u"/runs/a"_s << u"\t"_s << false;
        QTest::newRow("neither") << QString() << QString() << false;
    }

    void canUpload()
    {
        // QFETCH finds a column by this variable's name and type, so both must match the addColumn
        // calls in canUpload_data.
        QFETCH(QString, path);
        QFETCH(QString, repo);
        QFETCH(bool, enabled);
        QCOMPARE(UploadScreenState::canUpload(path, repo), enabled);
    }

    void split()
    {
        // nullopt means the user has made no choice, so the width decides. The limit is exact: 900
        // is still split and 899.5 is already collapsed.
        const SplitLayout at900 = splitLayout(900, std::nullopt);
        QVERIFY(!at900.collapsed);
        QVERIFY(splitLayout(899.5, std::nullopt).collapsed);
        const SplitLayout collapsed = splitLayout(700, std::nullopt);
        QCOMPARE(collapsed.settingsIdeal, 620);
        // With its minimum and maximum both 56, the collapsed console cannot be resized. The
        // settings take what remains: at 700, 620 + 56 leaves 24 over, which they can fill only
        // because their maximum is unbounded.
        QCOMPARE(collapsed.settingsMaximum, SplitLayout::unbounded);
        QCOMPARE(collapsed.consoleMinimum, 56);
        QCOMPARE(collapsed.consoleMaximum, 56);
        // Side by side, the two ideals fill the width: 620 + 380 = 1000. The settings now stop at
        // 620, so extra width goes to the console. The minimums add up to 360 + 260 = 620, well
        // under the 900 where the split begins.
        const SplitLayout at1000 = splitLayout(1000, std::nullopt);
        QCOMPARE(at1000.settingsIdeal, 620);
        QCOMPARE(at1000.settingsMaximum, 620);
        QCOMPARE(at1000.consoleIdeal, 380);
        QCOMPARE(at1000.settingsMinimum, 360);
        QCOMPARE(at1000.consoleMinimum, 260);
        // The user's choice holds whatever the width.
        QVERIFY(splitLayout(1200, true).collapsed);
        QVERIFY(!splitLayout(700, false).collapsed);
    }

    void texts()
    {
        QCOMPARE(headerSubtitle(true), u"HF token ready"_s);
        QCOMPARE(headerSubtitle(false), u"Add an HF token in Settings first"_s);
        QCOMPARE(pillTexts(QString()), QStringList{u"Models and datasets upload separately"_s});
        // Only the last text is compared, so other pills may come before the last upload. Without
        // a path, the list must hold the one general text and nothing else.
        QCOMPARE(pillTexts(u"/runs/x"_s).last(), u"Last upload: /runs/x"_s);
        QVERIFY(modelHint(HFModelUploadKind::mergedWeights).startsWith(u"Uploads the full"_s));
        QVERIFY(modelHint(HFModelUploadKind::adaptersOnly).startsWith(u"Uploads adapter"_s));
    }

    void customEntry_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("a folder") << u"/runs/a/adapters"_s << u"Custom: adapters"_s;
        QTest::newRow("a trailing slash") << u"/runs/a/adapters/"_s << u"Custom: adapters"_s;
        // The label is the last named part of the path. Taking whatever follows the final slash
        // would give an empty name here.
        QTest::newRow("several trailing slashes") << u"/runs/b//"_s << u"Custom: b"_s;
        QTest::newRow("relative") << u"data"_s << u"Custom: data"_s;
        // The root has no name left once its slash is dropped, so the slash itself must be shown.
        QTest::newRow("the root") << u"/"_s << u"Custom: /"_s;
    }

    void customEntry()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QCOMPARE(customEntryText(path), text);
    }

    void pickerEntries()
    {
        const QList<LocalRunOutput> outputs{{u"run-b"_s, u"/o/run-b/adapters"_s},
                                            {u"run-a"_s, u"/o/run-a/adapters"_s}};
        const auto entries = [&](const QString &selection) {
            return runPickerEntries(u"Choose a training run"_s, selection, outputs);
        };
        // Three entries are the prompt plus the two outputs. An empty selection adds none, and the
        // prompt comes first with an empty path, which is how choosing nothing is expressed.
        QCOMPARE(entries(QString()).size(), 3);
        QCOMPARE(entries(QString()).first(), (PickerEntry{u"Choose a training run"_s, QString()}));
        // This selection is already among the outputs, so no custom entry may be added: the size
        // stays 3, not 4.
        QCOMPARE(entries(u"/o/run-a/adapters"_s).size(), 3);
        // An unlisted selection is appended last. Its label drops the trailing slash, but its path
        // keeps it, so the entry still equals the selection it stands for.
        QCOMPARE(entries(u"/elsewhere/adapters/"_s).last(),
                 (PickerEntry{u"Custom: adapters"_s, u"/elsewhere/adapters/"_s}));
        // A custom selection must be offered even with no runs to list: the prompt and the custom
        // entry make 2.
        QCOMPARE(runPickerEntries(u"P"_s, u"/x"_s, {}).size(), 2);
    }

    // A synthetic run's entry tells its records, as the Continue list does; training runs have
    // none to tell.
    void pickerEntriesTellTheRecords()
    {
        LocalRunOutput full(u"run-a"_s, u"/o/run-a/generated-data"_s);
        full.records = 120;
        LocalRunOutput one(u"run-c"_s, u"/o/run-c/generated-data"_s);
        one.records = 1;
        LocalRunOutput empty(u"run-b"_s, u"/o/run-b/generated-data"_s);
        // Zero is a known count and differs from a count never set: this run is labelled empty,
        // while the training run below shows its bare name.
        empty.records = 0;
        const LocalRunOutput training(u"run-t"_s, u"/o/run-t/adapters"_s);
        const QList<PickerEntry> entries = runPickerEntries(u"Choose a synthetic data run"_s,
                                                            QString(),
                                                            {full, one, empty, training});
        // Comparing the whole list also fixes the order. The entries follow the outputs as given
        // (a, c, b, t), not sorted by name, and a count of 1 takes the singular.
        QCOMPARE(entries, (QList<PickerEntry>{{u"Choose a synthetic data run"_s, QString()},
                                              {u"run-a — 120 records"_s, full.path},
                                              {u"run-c — 1 record"_s, one.path},
                                              {u"run-b — empty, no records"_s, empty.path},
                                              {u"run-t"_s, training.path}}));
    }

    // A machine's run says where it is, and the upload under its folder says it runs there.
    void machineRunsSayTheirMachine()
    {
        LocalRunOutput there(u"run-m"_s, u"/o/run-m/adapters"_s);
        there.machine = u"gpu-box"_s;
        QCOMPARE(runEntryText(there), u"run-m — on gpu-box"_s);
        // With no machine named there is no note at all, so a local run shows nothing extra.
        QCOMPARE(machineNote(QString()), QString());
        QCOMPARE(machineNote(u"gpu-box"_s),
                 u"This run is on gpu-box: the upload runs there, from the run's folder, with "
                 u"nothing copied here first."_s);
    }

    // Where an upload runs: a folder of a machine's run (its mirror here, or a folder in it) on
    // that machine, with its path there; any other here; a mix of the two, or two machines,
    // nowhere.
    void machineUploadPlace_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("dataset");
        // The target travels as an int, which the test table can hold without registering the
        // enum, and the test casts it back. An empty machine column means the upload runs here. A
        // filled refusal means no place is found.
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("modelThere");
        QTest::addColumn<QString>("refusal");
        const int model = int(HFUploadTarget::model);
        const int all = int(HFUploadTarget::all);
        QTest::newRow("a local run") << u"~/runs/local/adapters"_s << QString() << model
                                     << QString() << QString() << QString();
        // The part below the mirror is carried over to the machine's folder: ~/runs/far stands for
        // /srv/runs/far, so ~/runs/far/adapters becomes /srv/runs/far/adapters.
        QTest::newRow("a machine's adapters")
                << u"~/runs/far/adapters"_s << QString() << model << u"gpu-box"_s
                << u"/srv/runs/far/adapters"_s << QString();
        QTest::newRow("a machine's run folder") << u"~/runs/far"_s << QString() << model
                                                << u"gpu-box"_s << u"/srv/runs/far"_s << QString();
        // Same two folders as in the next row, but the target is the model alone, so the local
        // dataset must not cause a refusal.
        QTest::newRow("the dataset is not uploaded")
                << u"~/runs/far/adapters"_s << u"~/runs/local"_s << model << u"gpu-box"_s
                << u"/srv/runs/far/adapters"_s << QString();
        QTest::newRow("both, one here")
                << u"~/runs/far/adapters"_s << u"~/runs/local"_s << all << QString() << QString()
                << u"One folder is on gpu-box and the other on this "
                   u"computer: upload them one at a time."_s;
        QTest::newRow("two machines")
                << u"~/runs/far/adapters"_s << u"~/runs/other"_s << all << QString() << QString()
                << u"The model and the dataset are on two machines, "
                   u"gpu-box and lab: upload them one at a time."_s;
        // A record further up does not make every folder below it a machine's.
        QTest::newRow("deep below a mirror") << u"~/runs/far/adapters/a/b"_s << QString() << model
                                             << QString() << QString() << QString();
    }

    void machineUploadPlace()
    {
        QFETCH(QString, model);
        QFETCH(QString, dataset);
        QFETCH(int, target);
        QFETCH(QString, machine);
        QFETCH(QString, modelThere);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString home = dir.path();
        QVERIFY(QDir().mkpath(home + u"/runs/local/adapters"_s));
        // The deeper folders exist so that the "deep below a mirror" row is decided by depth and
        // not by a missing folder.
        QVERIFY(QDir().mkpath(home + u"/runs/far/adapters/a/b"_s));
        QVERIFY(QDir().mkpath(home + u"/runs/other"_s));
        const auto record = [](const QString &id, const QString &name, const QString &folder) {
            MachineRunRecord made;
            made.machineId = id;
            made.machine = name;
            made.remoteFolder = folder;
            return made;
        };
        // The record written into a folder is what marks it as the mirror of a machine's run.
        // runs/local gets none, which makes it local. A result that tests false means the record
        // was written.
        QVERIFY(!record(u"m1"_s, u"gpu-box"_s, u"/srv/runs/far"_s).write(home + u"/runs/far"_s));
        QVERIFY(!record(u"m2"_s, u"lab"_s, u"/data/other"_s).write(home + u"/runs/other"_s));
        HFUploadConfig config;
        config.localModelPath = model;
        config.localDatasetPath = dataset;
        // The result has two layers: an error when the upload is refused, otherwise an optional
        // that is empty when the upload runs here and filled when it runs on a machine.
        const auto place = MachineUpload::place(config, HFUploadTarget(target), home);
        // A refused row ends here, because there is no value for the checks below to read.
        if (!refusal.isEmpty()) {
            QVERIFY(!place);
            QCOMPARE(place.error(), refusal);
            return;
        }
        QVERIFY(place);
        QCOMPARE(place.value().has_value(), !machine.isEmpty());
        if (machine.isEmpty())
            return;
        QCOMPARE(place.value()->machine, machine);
        // One fixed id is enough: each row that expects a machine uses the folder under runs/far,
        // recorded as m1.
        QCOMPARE(place.value()->machineId, u"m1"_s);
        QCOMPARE(place.value()->config.localModelPath, modelThere);
        // The dataset path comes back exactly as typed, even where it is a local "~" path, since
        // the rows that get this far do not upload it.
        QCOMPARE(place.value()->config.localDatasetPath, dataset);
    }

    // A dataset folder whose records file holds no record is refused, for the folder itself and
    // for the run folder around it (the uploader sends its generated-data folder); a folder with
    // records, or with no records file to tell by, is not.
    void emptyDatasetsAreRefused()
    {
        QTemporaryDir dir;
        const QString home = dir.path() + u"/home"_s;
        // QFile does not create missing folders, so the parent is made first. The file closes when
        // the lambda ends, so its bytes are on disk before a check reads them.
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        write(home + u"/runs/empty/generated-data/output_full.jsonl"_s, "");
        // Not a zero-byte file, yet still without records: lines of nothing but blanks do not
        // count. In the next file a single {} between blank lines is enough to pass.
        write(home + u"/runs/blank/generated-data/output_full.jsonl"_s, "\n  \n");
        write(home + u"/runs/full/generated-data/output_full.jsonl"_s, "\n{}\n");
        write(home + u"/runs/splits/generated-data/train.jsonl"_s, "{}\n");
        write(home + u"/runs/parquet/data/train.parquet"_s, "PAR1");
        using UploadFolder::sourceRefusal;
        // Turns an accepted folder into an empty string, so both outcomes can be compared as text.
        const auto refusal = [&](const QString &typed) {
            const auto found = sourceRefusal(typed, home, HFUploadTarget::dataset,
                                             HFModelUploadKind::adaptersOnly);
            return found ? found->message : QString();
        };
        const QString empty = home + u"/runs/empty/generated-data"_s;
        // The message names the generated-data folder by its full path. The same text is therefore
        // expected whether that folder or the run folder around it was typed.
        const QString said = u"No records to upload: "_s + empty
                             + u" holds none, so the dataset would be empty. Choose a run with "
                               "records, or generate data into this one first."_s;
        QCOMPARE(refusal(u"~/runs/empty/generated-data"_s), said);
        QCOMPARE(refusal(u"~/runs/empty"_s), said);
        QVERIFY(refusal(u"~/runs/blank"_s).startsWith(u"No records to upload: "_s));
        QCOMPARE(refusal(u"~/runs/full/generated-data"_s), QString());
        QCOMPARE(refusal(u"~/runs/splits"_s), QString());
        QCOMPARE(refusal(u"~/runs/parquet/data"_s), QString());
        // A model upload of the same folder is no dataset: what it lacks is adapters.
        QVERIFY(sourceRefusal(empty, home, HFUploadTarget::model, HFModelUploadKind::adaptersOnly)
                        ->message.startsWith(u"No adapters in this folder"_s));

        // Asked for without the screen, the upload is refused all the same.
        HFUploadConfig config;
        config.localDatasetPath = u"~/runs/empty"_s;
        config.datasetRepo = u"me/data"_s;
        // The model path is left unset. With the target "all", the refusal must still be the
        // dataset's, not a complaint about the missing model.
        for (const HFUploadTarget target : {HFUploadTarget::dataset, HFUploadTarget::all}) {
            const auto checked = UploadFolder::checkedConfig(config, target, home);
            QVERIFY(!checked);
            QCOMPARE(checked.error().message, said);
        }
        config.localDatasetPath = u"~/runs/full"_s;
        QVERIFY(UploadFolder::checkedConfig(config, HFUploadTarget::dataset, home));
    }

    void uploadFolders()
    {
        QTemporaryDir dir;
        const QString home = dir.path() + u"/home"_s;
        QVERIFY(QDir().mkpath(home + u"/runs/a/adapters"_s));
        // The file stays at zero bytes. Its presence is enough for the model checks further down
        // to accept the folder.
        QFile adapters(home + u"/runs/a/adapters/adapters.safetensors"_s);
        QVERIFY(adapters.open(QIODevice::WriteOnly));
        adapters.close();
        QFile file(home + u"/notes.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The link lies beside the home, not in it, which is why the home is a subfolder of the
        // temporary directory.
        QVERIFY(QFile::link(home, dir.path() + u"/link-to-home"_s));
        using UploadFolder::checked;
        QCOMPARE(checked(u"~/runs/a/adapters"_s, home).value(), home + u"/runs/a/adapters"_s);
        // Blanks around the path and its trailing slash are both removed, so the result is the
        // plain absolute folder.
        QCOMPARE(checked(u" ~/runs/a/ "_s, home).value(), home + u"/runs/a"_s);
        QVERIFY(checked(u"~/runs/missing"_s, home)
                        .error()
                        .message.startsWith(u"The folder to upload does not exist: "_s));
        QVERIFY(checked(u"~/notes.txt"_s, home)
                        .error()
                        .message.startsWith(u"The path to upload is not a folder: "_s));
        QCOMPARE(checked(u"/"_s, home).error().message,
                 u"Refusing to upload the whole file system root. Choose the run's folder, or the "
                 "model or dataset folder, inside it."_s);
        QCOMPARE(checked(u"~"_s, home).error().message,
                 u"Refusing to upload the whole home folder: "_s + home
                         + u". Choose the run's folder, or the model or dataset folder, inside "
                           "it."_s);
        // This text does not look like the home, and becomes it only once ".." is resolved.
        // Comparing the typed path alone would let the whole home through.
        QVERIFY(checked(u"~/runs/.."_s, home)
                        .error()
                        .message.startsWith(u"Refusing to upload the whole home folder"_s));
        // The link's own path differs from the home, so the refusal depends on following it to its
        // target first.
        QVERIFY(checked(dir.path() + u"/link-to-home"_s, home)
                        .error()
                        .message.startsWith(u"Refusing to upload the whole home folder"_s));

        HFUploadConfig config;
        config.localModelPath = u"~/runs/a/adapters"_s;
        // A dataset folder that does not exist shows which targets look at it: the model upload
        // passes, while dataset and all fail.
        config.localDatasetPath = u"~/missing"_s;
        // Only the target's folder is checked and expanded.
        const auto model = UploadFolder::checkedConfig(config, HFUploadTarget::model, home);
        QCOMPARE(model.value().localModelPath, home + u"/runs/a/adapters"_s);
        // Still with its "~": a folder outside the target is returned as typed.
        QCOMPARE(model.value().localDatasetPath, u"~/missing"_s);
        QVERIFY(!UploadFolder::checkedConfig(config, HFUploadTarget::dataset, home));
        QVERIFY(!UploadFolder::checkedConfig(config, HFUploadTarget::all, home));
        // With the target "all", an empty dataset path is skipped and not refused, so the model
        // folder alone is enough. A path that is set but missing failed just above.
        config.localDatasetPath.clear();
        QVERIFY(UploadFolder::checkedConfig(config, HFUploadTarget::all, home));
    }
};

// Runs the tests on a core application without a GUI, so no display is needed. The moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestUploadScreenState)
#include "tst_uploadscreenstate.moc"
