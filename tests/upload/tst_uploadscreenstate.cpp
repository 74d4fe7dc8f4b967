// The upload screen's rules: enabling, the split at a width, the run pickers' entries, and the
// folders an upload may read.
#include "model/uploadfolder.h"
#include "upload/state/uploadscreenstate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessarine;
using namespace tessarine::UploadScreenState;
using namespace Qt::StringLiterals;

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
        QTest::newRow("blanks around both") << u"  /runs/a \n"_s << u" me/model "_s << true;
        QTest::newRow("blank path") << u" \n "_s << u"me/model"_s << false;
        QTest::newRow("blank repo") << u"/runs/a"_s << u"\t"_s << false;
        QTest::newRow("neither") << QString() << QString() << false;
    }

    void canUpload()
    {
        QFETCH(QString, path);
        QFETCH(QString, repo);
        QFETCH(bool, enabled);
        QCOMPARE(UploadScreenState::canUpload(path, repo), enabled);
    }

    void split()
    {
        const SplitLayout at900 = splitLayout(900, std::nullopt);
        QVERIFY(!at900.collapsed);
        QVERIFY(splitLayout(899.5, std::nullopt).collapsed);
        const SplitLayout collapsed = splitLayout(700, std::nullopt);
        QCOMPARE(collapsed.settingsIdeal, 620);
        QCOMPARE(collapsed.settingsMaximum, SplitLayout::unbounded);
        QCOMPARE(collapsed.consoleMinimum, 56);
        QCOMPARE(collapsed.consoleMaximum, 56);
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
        QTest::newRow("several trailing slashes") << u"/runs/b//"_s << u"Custom: b"_s;
        QTest::newRow("relative") << u"data"_s << u"Custom: data"_s;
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
        QCOMPARE(entries(QString()).size(), 3);
        QCOMPARE(entries(QString()).first(), (PickerEntry{u"Choose a training run"_s, QString()}));
        QCOMPARE(entries(u"/o/run-a/adapters"_s).size(), 3);
        QCOMPARE(entries(u"/elsewhere/adapters/"_s).last(),
                 (PickerEntry{u"Custom: adapters"_s, u"/elsewhere/adapters/"_s}));
        QCOMPARE(runPickerEntries(u"P"_s, u"/x"_s, {}).size(), 2);
    }

    void uploadFolders()
    {
        QTemporaryDir dir;
        const QString home = dir.path() + u"/home"_s;
        QVERIFY(QDir().mkpath(home + u"/runs/a/adapters"_s));
        QFile file(home + u"/notes.txt"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(home, dir.path() + u"/link-to-home"_s));
        using UploadFolder::checked;
        QCOMPARE(checked(u"~/runs/a/adapters"_s, home).value(), home + u"/runs/a/adapters"_s);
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
        QVERIFY(checked(u"~/runs/.."_s, home)
                        .error()
                        .message.startsWith(u"Refusing to upload the whole home folder"_s));
        QVERIFY(checked(dir.path() + u"/link-to-home"_s, home)
                        .error()
                        .message.startsWith(u"Refusing to upload the whole home folder"_s));

        HFUploadConfig config;
        config.localModelPath = u"~/runs/a/adapters"_s;
        config.localDatasetPath = u"~/missing"_s;
        // Only the target's folder is checked and expanded.
        const auto model = UploadFolder::checkedConfig(config, HFUploadTarget::model, home);
        QCOMPARE(model.value().localModelPath, home + u"/runs/a/adapters"_s);
        QCOMPARE(model.value().localDatasetPath, u"~/missing"_s);
        QVERIFY(!UploadFolder::checkedConfig(config, HFUploadTarget::dataset, home));
        QVERIFY(!UploadFolder::checkedConfig(config, HFUploadTarget::all, home));
        config.localDatasetPath.clear();
        QVERIFY(UploadFolder::checkedConfig(config, HFUploadTarget::all, home));
    }
};

QTEST_GUILESS_MAIN(TestUploadScreenState)
#include "tst_uploadscreenstate.moc"
