// The upload screen over a real store: its enabling rules, the config file written for each
// target with the stand-in uploader copying into a local folder, the refusals, and the split.
#include "../store/storefixture.h"
#include "controls/fittedlabel.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "model/machinerunrecord.h"
#include "monitoring/liverunpanel.h"
#include "store/preferences.h"
#include "support/grabs.h"
#include "support/translatedscreen.h"
#include "support/wheelform.h"
#include "upload/customfolderfield.h"
#include "upload/hfuploadview.h"
#include "upload/state/uploadscreenstate.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Milliseconds. QTRY_VERIFY() and QTRY_COMPARE() give up after five seconds by default, which is
// short for steps that wait on a runner process to start, copy and end. Those steps take this
// limit instead.
constexpr int Timeout = 60000;

// What nearly every test starts from: a store launched from the fixture and an upload view shown
// over it. Files the store or the folder checks should find are written through the fixture before
// this is built.
struct Screen
{
    explicit Screen(StoreFixture &fixture)
    {
        // The fixture's fields are filled in before launch(), which makes the store from them. A
        // change to the fixture after the constructor has run is not part of this setup.
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.machine.home = fixture.home();
        // Sends every upload into a local folder: a model for "me/model" ends in
        // hub/models/me/model, a dataset for "me/data" in hub/datasets/me/data. The tests look for
        // the copied files there.
        fixture.runnerEnvironment.insert(u"TESSARINE_HF_UPLOAD_DIR"_s, hub(fixture));
        // With the variable gone, a token in the runner's environment cannot affect the outcome; a
        // test that needs a token sets its own through credentials().
        fixture.runnerEnvironment.remove(u"HF_TOKEN"_s);
        store = fixture.launch();
        settleSecrets(*store);
        view = std::make_unique<HFUploadView>(
                HFUploadView::Parts{*store->jobSettings(), *store->jobs(), *store->runHistory(),
                                    *store->credentials()});
        view->resize(1100, 800);
        view->show();
    }
    // Gives the path only and creates nothing. The refusal tests rely on that: if the folder does
    // not exist at the end, no upload wrote into it.
    static QString hub(StoreFixture &fixture) { return fixture.root() + u"/hub"_s; }

    // Looks through the whole tree below the view for a T of that name. A miss ends the whole test
    // program through qFatal(), so callers use the result without a null check. Names that both
    // run pickers use, such as "runPicker.path", are looked up from the picker's own widget
    // instead, because this would give just one of them.
    template<typename T>
    T *child(const QString &name)
    {
        T *found = view->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", qPrintable(name));
        return found;
    }
    // Reads the whole config, lets the caller change it and sets it back, so fields the caller
    // leaves alone keep their values, including those typed into the form. It goes through the
    // settings and not the widgets, so the view has to follow a change it did not make.
    void edit(const std::function<void(HFUploadConfig &)> &change)
    {
        HFUploadConfig config = store->jobSettings()->hfUpload();
        change(config);
        store->jobSettings()->setHFUpload(config);
    }
    PythonJobRunner *runner() { return store->jobs()->hfUploadRunner(); }

    // Declared before the view so that it is destroyed after it: the view was given references to
    // objects that belong to this store.
    std::unique_ptr<AppStore> store;
    std::unique_ptr<HFUploadView> view;
};

// Reads the config file of the last run. If it cannot be opened the result is an empty object,
// whose values convert to empty strings, so the caller's comparisons fail instead of the program
// crashing. Call it once lastRunFolder() is set; before that the path would point at the file
// system root.
QJsonObject specOf(PythonJobRunner *runner)
{
    QFile file(runner->lastRunFolder() + u"/hf_upload_spec.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestHFUploadView : public QObject
{
    Q_OBJECT

private slots:
    // The run menus, whose choice replaces the folder typed below them, never change by the
    // wheel: it scrolls the page, clicked into or not.
    void wheelScrollsTheFormUntilAControlIsClicked()
    {
        StoreFixture fixture;
        Screen screen(fixture);
        screen.view->resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        QVERIFY(WheelForm::checkEveryControl(screen.view.get(), {u"runPicker.menu"_s}) >= 2);
    }

    // Qt Test runs this before the first test, wherever it is declared, so every view is built
    // with the theme already applied.
    void initTestCase() { Theme::apply(*qApp); }

    // In the language ctest names (German, Chinese), at 900 x 600 with and without the
    // synthetic dataset's rows, every kind of model upload keeps its texts whole; grabbed for a
    // person to look at.
    void translatedFormFits()
    {
        // Comes before the Screen so that the widgets are built with the translation in place. An
        // empty result means no language was asked for, and the test is skipped.
        const QString language = TranslatedScreen::installFromEnvironment();
        if (language.isEmpty())
            QSKIP("runs as tst_hfuploadview_de_texts and tst_hfuploadview_zh_CN_texts");
        StoreFixture fixture;
        Screen screen(fixture);
        screen.view->resize(900, 600);
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        // Proves that the translation took effect. Without it the loop below could pass on English
        // texts, which say nothing about the fit of the longer ones.
        QVERIFY(screen.child<QPushButton>(u"upload.uploadModel"_s)->text() != u"Upload Model"_s);
        for (HFModelUploadKind kind : allCases<HFModelUploadKind>()) {
            for (bool dataset : {false, true}) {
                screen.edit([&](HFUploadConfig &c) {
                    c.modelUploadKind = kind;
                    c.uploadSyntheticDataset = dataset;
                });
                // The layout settles over several turns of the event loop, hence the retry.
                // Comparing with an empty list, not just its size, makes a failure print the texts
                // that were cut.
                QTRY_COMPARE(TranslatedScreen::clippedTexts(screen.view.get()), QStringList());
            }
            // Taken after the inner loop, whose last pass has the dataset on, so the picture shows
            // the form with the synthetic dataset's rows. There is one picture for each kind.
            saveGrab(screen.view.get(), u"upload-"_s + language + u'-' + rawValue(kind));
        }
    }

    void buttonsFollowTheirOwnFields()
    {
        StoreFixture fixture;
        // The model folder needs real adapters, here in its "adapters" subfolder, for the button
        // to stay on. The dataset folder made next is left empty: this test is about the fields,
        // and looks at the button straight after the edit.
        writeFile(fixture.home() + u"/runs/a/adapters/adapters.safetensors"_s, "weights");
        QVERIFY(QDir().mkpath(fixture.home() + u"/runs/d"_s));
        Screen screen(fixture);
        auto *model = screen.child<QPushButton>(u"upload.uploadModel"_s);
        auto *dataset = screen.child<QPushButton>(u"upload.uploadDataset"_s);
        QVERIFY(!model->isEnabled());
        QVERIFY(!dataset->isEnabled());
        QVERIFY(!screen.child<QPushButton>(u"upload.cancel"_s)->isVisible());

        // Typed as the user would: blanks only do not count; blanks around are kept as typed.
        QTest::keyClicks(screen.child<QWidget>(u"upload.modelFolder"_s)->findChild<QLineEdit *>(),
                         u"   "_s);
        // The repository is filled in while the folder holds three blanks, so the button can be
        // off for one reason only: blanks do not count as a folder.
        QTest::keyClicks(screen.child<QLineEdit>(u"upload.modelRepo"_s), u"me/model"_s);
        QVERIFY(!model->isEnabled());
        QTest::keyClicks(screen.child<QWidget>(u"upload.modelFolder"_s)->findChild<QLineEdit *>(),
                         fixture.home() + u"/runs/a "_s);
        QVERIFY(model->isEnabled());
        // The second typing went in after the three blanks, so the stored value is the blanks, the
        // path and the last blank. The button is on with that value, so the blanks are ignored
        // when it is judged, not removed from the settings.
        QCOMPARE(screen.store->jobSettings()->hfUpload().localModelPath,
                 u"   "_s + fixture.home() + u"/runs/a "_s);
        QVERIFY(!dataset->isEnabled());
        // Fills the dataset's fields and empties the model's folder in one change. The model
        // repository is still "me/model", so the model button has to go off for the missing folder
        // alone, and the dataset button must not care.
        screen.edit([&](HFUploadConfig &c) {
            c.localDatasetPath = fixture.home() + u"/runs/d"_s;
            c.datasetRepo = u"me/data"_s;
            c.localModelPath.clear();
        });
        QVERIFY(dataset->isEnabled());
        QVERIFY(!model->isEnabled());
        QCOMPARE(screen.view->findChild<HeaderView *>() != nullptr, true);
    }

    void eachTargetWritesItsConfigFile_data()
    {
        QTest::addColumn<HFUploadTarget>("target");
        QTest::newRow("model") << HFUploadTarget::model;
        QTest::newRow("dataset") << HFUploadTarget::dataset;
    }

    // Runs the whole path once for each target: fill in the form, click, wait for the copy, then
    // check the config file, the copied files, the README and where the token went. The flag
    // "model" picks the expected values.
    void eachTargetWritesItsConfigFile()
    {
        QFETCH(HFUploadTarget, target);
        StoreFixture fixture;
        writeFile(fixture.home() + u"/runs/r1/adapters/adapters.safetensors"_s, "weights");
        writeFile(fixture.home() + u"/runs/r1/adapters/tokenizer_config.json"_s, "{}");
        // One line, so one record. The README check below depends on that number.
        writeFile(fixture.home() + u"/runs/r2/generated-data/output_full.jsonl"_s, "{}\n");
        Screen screen(fixture);
        screen.store->credentials()->setHuggingFaceToken(u"hf_NeverShown42"_s);
        // The token is set asynchronously. Starting before it is there would let the later checks
        // that it appears nowhere pass without a token in play.
        QTRY_VERIFY(screen.store->credentials()->huggingFaceTokenIsSet());
        // Both halves are filled in whichever target runs. That lets the config file show that
        // only the path of the uploaded target is expanded, while the other one stays as typed.
        screen.edit([](HFUploadConfig &c) {
            c.localModelPath = u"~/runs/r1/adapters"_s;
            c.modelRepo = u"me/model"_s;
            c.localDatasetPath = u"~/runs/r2/"_s;
            c.datasetRepo = u"me/data"_s;
            c.privateRepo = true;
        });
        const bool model = target == HFUploadTarget::model;
        auto *upload = screen.child<QPushButton>(model ? u"upload.uploadModel"_s
                                                       : u"upload.uploadDataset"_s);
        // The folders are looked at off the main thread before the button takes a click.
        QTRY_VERIFY_WITH_TIMEOUT(upload->isEnabled(), Timeout);
        upload->click();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.runner()->lastRunFolder().isEmpty(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(screen.runner()->logLines().contains(u"Upload complete."_s),
                                 Timeout);
        // The line "Upload complete." can be logged while the process is still on its way out, so
        // the end of the run is waited for separately.
        QTRY_VERIFY(!screen.runner()->isRunning());

        const QJsonObject spec = specOf(screen.runner());
        QCOMPARE(spec.value(u"upload_target"_s).toString(), rawValue(target));
        // "~/" is expanded for the folder the target uploads.
        QCOMPARE(spec.value(u"local_model_path"_s).toString(),
                 model ? fixture.home() + u"/runs/r1/adapters"_s : u"~/runs/r1/adapters"_s);
        // For the dataset target "~/runs/r2/" becomes the home folder plus "/runs/r2": the tilde
        // is expanded and the last slash dropped. The records lie one level down in
        // "generated-data", yet are copied straight into the repository's folder.
        QCOMPARE(spec.value(u"local_dataset_path"_s).toString(),
                 model ? u"~/runs/r2/"_s : fixture.home() + u"/runs/r2"_s);
        QCOMPARE(spec.value(u"private"_s), QJsonValue(true));
        const QString copied = Screen::hub(fixture)
                               + (model ? u"/models/me/model/adapters.safetensors"_s
                                        : u"/datasets/me/data/output_full.jsonl"_s);
        QVERIFY2(QFileInfo::exists(copied), qPrintable(screen.runner()->logLines().join(u'\n')));
        // The README the hints promise is written beside the files, never into the run folder.
        const QString card = Screen::hub(fixture)
                             + (model ? u"/models/me/model/README.md"_s
                                      : u"/datasets/me/data/README.md"_s);
        QFile readme(card);
        QVERIFY(readme.open(QIODevice::ReadOnly));
        // The model's README has to name the weights file, the dataset's has to count its records.
        // The closing newline in the expected text matters: it makes "1 records" fail as well as a
        // wrong number.
        QVERIFY(readme.readAll().contains(model ? "adapters.safetensors"
                                                : "output_full.jsonl`: 1 record\n"));
        if (model) {
            QVERIFY(QFileInfo::exists(Screen::hub(fixture)
                                      + u"/models/me/model/tokenizer_config.json"_s));
        }
        QVERIFY(!QFileInfo::exists(fixture.home() + u"/runs/r1/adapters/README.md"_s));
        QVERIFY(!QFileInfo::exists(fixture.home() + u"/runs/r2/generated-data/README.md"_s));
        // The store keeps the settings as typed.
        QCOMPARE(screen.store->jobSettings()->hfUpload().localModelPath, u"~/runs/r1/adapters"_s);

        // The token is in no config file, command, log line or job record.
        QFile specFile(screen.runner()->lastRunFolder() + u"/hf_upload_spec.json"_s);
        // Has to be checked: reading a file that did not open gives no bytes, and the search for
        // the token in them would then succeed for nothing.
        QVERIFY(specFile.open(QIODevice::ReadOnly));
        QVERIFY(!specFile.readAll().contains("hf_NeverShown42"));
        // From here on the search is for a piece of the token, so that a copy with its start or
        // end cut off is found too.
        QVERIFY(!screen.runner()->currentCommand().contains(u"NeverShown"_s));
        QVERIFY(!screen.runner()->logLines().join(u'\n').contains(u"NeverShown"_s));
        for (const RunRecord &record : screen.store->jobs()->runs()) {
            QVERIFY(!record.title.contains(u"NeverShown"_s));
            QVERIFY(!record.command.contains(u"NeverShown"_s));
        }
        const QString pill = screen.child<InfoPill>(u"upload.lastUpload"_s)->toolTip();
        QCOMPARE(pill, u"Last upload: "_s + screen.runner()->lastRunFolder());

        // In a narrow window the last upload goes below the sentence beside it, which stays whole.
        screen.view->resize(900, 600);
        const auto *separately = screen.child<InfoPill>(u"upload.separately"_s);
        const auto *last = screen.child<InfoPill>(u"upload.lastUpload"_s);
        QTRY_VERIFY(last->y() > separately->y());
        QVERIFY(!separately->findChild<FittedLabel *>(u"pill.text"_s)->isElided());
        const QWidget *row = screen.child<QWidget>(u"upload.pills"_s);
        // The pill's geometry is taken in the row's coordinates. The row must have grown to hold
        // the second line, or the pill would lie partly outside it and be cut.
        QVERIFY(row->rect().contains(last->geometry()));
    }

    // Each row is a path and the start of the reason it is refused with; the test compares only
    // the start because the message may go on. The root and the home folder exist and are folders,
    // so they need checks of their own, and "~/" must be recognised as home.
    void refusedFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"~/nothing-here"_s << u"The folder to upload does not exist"_s;
        QTest::newRow("a file") << u"~/notes.txt"_s << u"The path to upload is not a folder"_s;
        QTest::newRow("the root") << u"/"_s << u"Refusing to upload the whole file system root"_s;
        QTest::newRow("the home folder")
                << u"~/"_s << u"Refusing to upload the whole home folder"_s;
    }

    void refusedFolders()
    {
        QFETCH(QString, path);
        QFETCH(QString, reason);
        StoreFixture fixture;
        writeFile(fixture.home() + u"/notes.txt"_s, "x");
        Screen screen(fixture);
        // The repository is filled in so that the folder is the only thing left that can hold the
        // button off.
        screen.edit([&](HFUploadConfig &c) {
            c.localModelPath = path;
            c.modelRepo = u"me/model"_s;
        });
        // Said beside the field, with the button off, before anything is asked.
        auto *line = screen.child<WrappedLabel>(u"upload.modelRefusal"_s);
        QTRY_VERIFY(line->isVisible());
        QVERIFY2(line->text().startsWith(reason), qPrintable(line->text()));
        QVERIFY(!screen.child<QPushButton>(u"upload.uploadModel"_s)->isEnabled());
        // Asked for all the same, the upload is refused before anything leaves.
        // The start first reads the token, and says so.
        auto refused = screen.store->jobs()->startHFUpload(HFUploadTarget::model);
        QTRY_VERIFY(refused.isFinished());
        QVERIFY2(screen.runner()->logLines().last().startsWith(
                         u"[Tessarine] Could not start HF upload: "_s + reason),
                 qPrintable(screen.runner()->logLines().last()));
        QVERIFY(!screen.runner()->isRunning());
        // A refused start leaves no trace: no run folder, no job record and no upload folder. A
        // start refused too late would show in at least one of them.
        QVERIFY(screen.runner()->lastRunFolder().isEmpty());
        QVERIFY(screen.store->jobs()->runs().isEmpty());
        QVERIFY(!QFileInfo::exists(Screen::hub(fixture)));
    }

    // Merged weights need a model: a run's adapters are refused with what is missing, its fused
    // model folder, which the run menu offers, is uploaded whole.
    void mergedWeightsNeedAModel()
    {
        StoreFixture fixture;
        const QString run = fixture.home() + u"/runs/r1"_s;
        writeFile(run + u"/adapters/adapters.safetensors"_s, "weights");
        writeFile(run + u"/adapters/adapter_config.json"_s, "{}");
        writeFile(run + u"/fused_model/config.json"_s, "{}");
        writeFile(run + u"/fused_model/model.safetensors"_s, "weights");
        writeFile(run + u"/fused_model/tokenizer.json"_s, "{}");
        Screen screen(fixture);
        // The output root changes after the Screen has already shown the view. Hiding and showing
        // it again gives the run menus a new occasion to list what lies under that root.
        screen.store->preferences()->setOutputRoot(fixture.home() + u"/runs"_s);
        screen.view->hide();
        screen.view->show();
        auto *menu = screen.child<QWidget>(u"upload.modelRun"_s)->findChild<QComboBox *>();
        // findText() gives -1 for a missing text, and index 0 is an entry that is not a run, so
        // only an index above 0 is right. The same goes for the entry counts expected of run menus
        // in later tests.
        QTRY_VERIFY(menu->findText(u"r1 (merged model)"_s) > 0);
        QCOMPARE(menu->itemData(menu->findText(u"r1 (merged model)"_s)).toString(),
                 run + u"/fused_model"_s);

        screen.edit([&](HFUploadConfig &c) {
            c.modelUploadKind = HFModelUploadKind::mergedWeights;
            c.localModelPath = run + u"/adapters"_s;
            c.modelRepo = u"me/merged"_s;
        });
        auto *line = screen.child<WrappedLabel>(u"upload.modelRefusal"_s);
        auto *upload = screen.child<QPushButton>(u"upload.uploadModel"_s);
        QTRY_VERIFY(line->isVisible());
        // The message must say both what a merged model needs and what the folder holds instead,
        // so that the user knows which of the two to change.
        QVERIFY2(line->text().contains(u"config.json and model weights"_s)
                         && line->text().contains(u"adapter files only"_s),
                 qPrintable(line->text()));
        QVERIFY(!upload->isEnabled());
        // Called on the store's jobs directly, past the disabled button. This shows that the start
        // makes the check itself and does not rely on the view to keep such a request away.
        auto refused = screen.store->jobs()->startHFUpload(HFUploadTarget::model);
        QTRY_VERIFY(refused.isFinished());
        QVERIFY(screen.runner()->logLines().last().contains(u"No merged model in this folder"_s));
        QVERIFY(!QFileInfo::exists(Screen::hub(fixture)));

        // Adapters Only is fine for the same folder.
        screen.edit([](HFUploadConfig &c) { c.modelUploadKind = HFModelUploadKind::adaptersOnly; });
        QTRY_VERIFY(!line->isVisible());
        QVERIFY(upload->isEnabled());

        screen.edit([&](HFUploadConfig &c) {
            c.modelUploadKind = HFModelUploadKind::mergedWeights;
            c.localModelPath = run + u"/fused_model"_s;
        });
        QTRY_VERIFY(upload->isEnabled());
        QVERIFY(!line->isVisible());
        upload->click();
        QTRY_VERIFY_WITH_TIMEOUT(screen.runner()->logLines().contains(u"Upload complete."_s),
                                 Timeout);
        // The first three were written into the fused model folder above; README.md was not, so it
        // has to come from the upload.
        for (const char *name : {"config.json", "model.safetensors", "tokenizer.json", "README.md"})
            QVERIFY(QFileInfo::exists(Screen::hub(fixture) + u"/models/me/merged/"_s
                                      + QLatin1String(name)));
    }

    // Adapters need adapters: a folder without adapters.safetensors (here or in its "adapters"
    // folder) is refused beside the field with the button off, before any upload starts; a
    // run's folder, which keeps them in "adapters", is fine.
    void adaptersOnlyNeedAdapters()
    {
        StoreFixture fixture;
        const QString run = fixture.home() + u"/runs/r1"_s;
        writeFile(run + u"/adapters/adapters.safetensors"_s, "weights");
        // A complete merged model, so that the refusal can say what the folder holds and not just
        // that adapters are absent.
        writeFile(run + u"/fused_model/config.json"_s, "{}");
        writeFile(run + u"/fused_model/model.safetensors"_s, "weights");
        Screen screen(fixture);
        screen.edit([&](HFUploadConfig &c) {
            c.modelUploadKind = HFModelUploadKind::adaptersOnly;
            c.localModelPath = run + u"/fused_model"_s;
            c.modelRepo = u"me/adapters"_s;
        });
        auto *line = screen.child<WrappedLabel>(u"upload.modelRefusal"_s);
        auto *upload = screen.child<QPushButton>(u"upload.uploadModel"_s);
        QTRY_VERIFY(line->isVisible());
        QVERIFY2(line->text().startsWith(u"No adapters in this folder"_s)
                         && line->text().contains(u"it holds a merged model"_s),
                 qPrintable(line->text()));
        QVERIFY(!upload->isEnabled());
        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            screen.view->resize(size);
            // Delivers the layout requests left by the resize, so the picture shows the settled
            // layout and not the one of the previous size.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            saveGrab(screen.view.get(),
                     u"upload-adapters-refused-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
        // Asked for all the same, it is refused at once, and nothing leaves.
        auto refused = screen.store->jobs()->startHFUpload(HFUploadTarget::model);
        // Checked without a retry on purpose: the future must already be finished when
        // startHFUpload() returns. A retrying check would let a slower refusal through.
        QVERIFY(refused.isFinished());
        QVERIFY2(screen.runner()->logLines().last().startsWith(
                         u"[Tessarine] Could not start HF upload: No adapters in this folder"_s),
                 qPrintable(screen.runner()->logLines().last()));
        QVERIFY(screen.runner()->lastRunFolder().isEmpty());
        QVERIFY(!QFileInfo::exists(Screen::hub(fixture)));

        // The second element is turned into a QString explicitly because a braced list in a
        // range-for needs elements of one type, and string concatenation can yield a builder type.
        for (const QString &folder : {run, QString(run + u"/adapters"_s)}) {
            screen.edit([&](HFUploadConfig &c) { c.localModelPath = folder; });
            QTRY_VERIFY(!line->isVisible());
            QVERIFY(upload->isEnabled());
        }
    }

    // A training run of another machine is listed with its machine; chosen, it is not refused
    // for the adapters it has not here, and the line under it says the upload runs there.
    void machineRunsUploadThere()
    {
        StoreFixture fixture;
        const QString runs = fixture.home() + u"/runs"_s;
        // The run's folder gets no adapters here, which for a run of this machine would be a
        // reason to refuse it. Only the machine record written next makes the difference.
        writeFile(runs + u"/far-run/run_spec.json"_s, "{}");
        MachineRunRecord record;
        record.machineId = u"m1"_s;
        record.machine = u"gpu-box"_s;
        record.remoteFolder = u"/srv/runs/far-run"_s;
        // The result of write() is false in a condition when it succeeded, hence the negation.
        QVERIFY(!record.write(runs + u"/far-run"_s));
        Screen screen(fixture);
        screen.store->preferences()->setOutputRoot(runs);
        screen.view->hide();
        screen.view->show();
        auto *menu = screen.child<QWidget>(u"upload.modelRun"_s)->findChild<QComboBox *>();
        QTRY_COMPARE(menu->count(), 2);
        QCOMPARE(menu->itemText(1), u"far-run — on gpu-box"_s);
        auto *note = screen.child<WrappedLabel>(u"upload.modelMachine"_s);
        QVERIFY(!note->isVisible());
        QTest::keyClicks(screen.child<QLineEdit>(u"upload.modelRepo"_s), u"me/model"_s);
        // Setting the index from code does not send activated(), which Qt keeps for a choice by
        // the user. The test sends it itself, because the settings change on that signal.
        menu->setCurrentIndex(1);
        emit menu->activated(1);
        QCOMPARE(screen.store->jobSettings()->hfUpload().localModelPath,
                 runs + u"/far-run/adapters"_s);
        QTRY_VERIFY(note->isVisible());
        // The expected text comes from the function that makes the note, so rewording the note
        // does not break this test; what is tested is that it names the right machine.
        QCOMPARE(note->text(), UploadScreenState::machineNote(u"gpu-box"_s));
        QVERIFY(!screen.child<WrappedLabel>(u"upload.modelRefusal"_s)->isVisible());
        QVERIFY(screen.child<QPushButton>(u"upload.uploadModel"_s)->isEnabled());
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            screen.view->resize(size);
            QApplication::processEvents();
            QVERIFY(screen.view->grab().save(
                    grabPath(u"upload-machine-run-%1x%2"_s.arg(size.width()).arg(size.height()))));
        }
    }

    // The synthetic runs tell their records; a run without any is refused beside the field,
    // the button held off, and an upload asked for all the same sends nothing.
    void syntheticRunsTellTheirRecords()
    {
        StoreFixture fixture;
        const QString runs = fixture.home() + u"/runs"_s;
        // Three lines for a run with "3 records", and below a file that exists but has no lines.
        // The second must be told apart as empty, not left out of the menu.
        writeFile(runs + u"/full/generated-data/output_full.jsonl"_s, "{}\n{}\n{}\n");
        writeFile(runs + u"/empty/generated-data/output_full.jsonl"_s, "");
        Screen screen(fixture);
        screen.store->preferences()->setOutputRoot(runs);
        screen.view->hide();
        screen.view->show();
        auto *menu = screen.child<QWidget>(u"upload.datasetRun"_s)->findChild<QComboBox *>();
        QTRY_COMPARE(menu->count(), 3);
        // The texts are collected first and the runs then found by text, since their order in the
        // menu is not what this test is about.
        QStringList texts;
        for (int i = 0; i < menu->count(); ++i)
            texts.append(menu->itemText(i));
        QVERIFY2(texts.contains(u"full — 3 records"_s), qPrintable(texts.join(u", "_s)));
        QVERIFY2(texts.contains(u"empty — empty, no records"_s), qPrintable(texts.join(u", "_s)));

        auto *line = screen.child<WrappedLabel>(u"upload.datasetRefusal"_s);
        auto *upload = screen.child<QPushButton>(u"upload.uploadDataset"_s);
        QTest::keyClicks(screen.child<QLineEdit>(u"upload.datasetRepo"_s), u"me/data"_s);
        menu->setFocus();
        menu->setCurrentIndex(texts.indexOf(u"empty — empty, no records"_s));
        emit menu->activated(menu->currentIndex());
        QCOMPARE(screen.store->jobSettings()->hfUpload().localDatasetPath,
                 runs + u"/empty/generated-data"_s);
        QTRY_VERIFY(line->isVisible());
        QCOMPARE(line->text(),
                 u"No records to upload: "_s + runs
                         + u"/empty/generated-data holds none, so the dataset would be empty. "
                           "Choose a run with records, or generate data into this one first."_s);
        QVERIFY(!upload->isEnabled());
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            screen.view->resize(size);
            QApplication::processEvents();
            QVERIFY(screen.view->grab().save(
                    grabPath(u"upload-empty-run-%1x%2"_s.arg(size.width()).arg(size.height()))));
        }
        auto refused = screen.store->jobs()->startHFUpload(HFUploadTarget::dataset);
        QTRY_VERIFY(refused.isFinished());
        // The log has to carry the very sentence shown beside the field after its prefix, so the
        // two places cannot drift apart.
        QCOMPARE(screen.runner()->logLines().last(),
                 u"[Tessarine] Could not start HF upload: "_s + line->text());
        QVERIFY(screen.store->jobs()->runs().isEmpty());
        QVERIFY(!QFileInfo::exists(Screen::hub(fixture)));

        // A run with records goes.
        emit menu->activated(texts.indexOf(u"full — 3 records"_s));
        QTRY_VERIFY(!line->isVisible());
        QVERIFY(upload->isEnabled());
        upload->click();
        QTRY_VERIFY_WITH_TIMEOUT(screen.runner()->logLines().contains(u"Upload complete."_s),
                                 Timeout);
        QVERIFY(QFileInfo::exists(Screen::hub(fixture) + u"/datasets/me/data/output_full.jsonl"_s));
    }

    // A path chosen while the screen was away reads whole at the width the screen gives it, or
    // cut in the middle to that width: not to the width its line had before it was laid out.
    void pathLineTakesTheWidthItIsGiven()
    {
        // Does without Screen because that shows its view at once, while here the path must be in
        // the settings before the view exists. A new view is made for each width, so that each one
        // starts with a line that was never laid out.
        StoreFixture fixture;
        const QString path = fixture.home()
                             + u"/runs/a-run-with-a-long-descriptive-name/adapters"_s;
        QVERIFY(QDir().mkpath(path));
        fixture.projectRootPath = StoreFixture::sourceRoot();
        auto store = fixture.launch();
        HFUploadConfig config = store->jobSettings()->hfUpload();
        config.localModelPath = path;
        store->jobSettings()->setHFUpload(config);
        for (const int width : {1400, 900}) {
            HFUploadView view(HFUploadView::Parts{*store->jobSettings(), *store->jobs(),
                                                  *store->runHistory(), *store->credentials()});
            view.resize(width, 700);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            auto *line = view.findChild<QWidget *>(u"upload.modelRun"_s)
                                 ->findChild<QLabel *>(u"runPicker.path"_s);
            const QFontMetrics metrics(line->font());
            QTRY_VERIFY(metrics.horizontalAdvance(line->text()) <= line->width());
            if (metrics.horizontalAdvance(path) <= line->width())
                QCOMPARE(line->text(), path);
            else
                QVERIFY2(metrics.horizontalAdvance(line->text()) > line->width() - 40,
                         qPrintable(line->text()));
            // The cut is in the middle, so the last folder of the path stays readable either way.
            QVERIFY(line->text().endsWith(u"adapters"_s));
            QVERIFY(view.grab().save(grabPath(u"upload-path-%1"_s.arg(width))));
        }
    }

    // Rows that come above the pointer (a path chosen, a refusal under the folder field) leave
    // what it is on where it was.
    void rowsAboveThePointerLeaveItInPlace()
    {
        StoreFixture fixture;
        Screen screen(fixture);
        screen.view->resize(900, 460);
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        auto *scroll = screen.child<QScrollArea>(u"upload.scroll"_s);
        auto *repo = screen.child<QLineEdit>(u"upload.datasetRepo"_s);
        // The margin of half the viewport's height brings the field towards the middle rather than
        // just inside the edge. The page must be scrolled for the test to mean something: the
        // position is kept by changing the scroll value, which needs room both ways.
        scroll->ensureWidgetVisible(repo, 0, scroll->viewport()->height() / 2);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        // Measured in the viewport, not in the page. If a row of 30 pixels appears above, the
        // field moves down 30 in the page, and this stays the same only if the scroll value grows
        // by 30 too.
        const auto shownAt = [&] { return repo->mapTo(scroll->viewport(), QPoint()).y(); };
        const int before = shownAt();
        QCursor::setPos(repo->mapToGlobal(repo->rect().center()));
        QTest::mouseMove(repo, repo->rect().center());

        // The root is refused on any machine without files being prepared. No model repository is
        // filled in, so the refusal depends on the folder alone.
        screen.edit([](HFUploadConfig &c) { c.localModelPath = u"/"_s; });
        auto *refusal = screen.child<WrappedLabel>(u"upload.modelRefusal"_s);
        QTRY_VERIFY(refusal->isVisible());
        QTRY_COMPARE(shownAt(), before);
        // One more turn of the event loop after the position is right, to catch a late layout pass
        // that would move the field again.
        QApplication::processEvents();
        QCOMPARE(shownAt(), before);

        screen.edit([](HFUploadConfig &c) { c.localModelPath.clear(); });
        QTRY_VERIFY(!refusal->isVisible());
        QTRY_COMPARE(shownAt(), before);
    }

    // Browse opens at the folder in the field, else at the output folder.
    void browseStartsAtTheField()
    {
        StoreFixture fixture;
        QVERIFY(QDir().mkpath(fixture.home() + u"/runs/r1/adapters"_s));
        Screen screen(fixture);
        // The expected folder is asked of the preferences each time, so the test does not depend
        // on how they treat an output folder that was never created.
        screen.store->preferences()->setOutputRoot(fixture.home() + u"/out"_s);
        auto *field = screen.child<CustomFolderField>(u"upload.modelFolder"_s);
        QCOMPARE(field->startFolder(), screen.store->preferences()->effectiveOutputRoot());
        screen.edit([](HFUploadConfig &c) { c.localModelPath = u"~/runs/r1/adapters"_s; });
        QCOMPARE(field->startFolder(), fixture.home() + u"/runs/r1/adapters"_s);
        // A path in the field is not enough: this folder does not exist, so the dialog falls back
        // to the output folder as it does for an empty field.
        screen.edit([](HFUploadConfig &c) { c.localModelPath = u"~/runs/gone"_s; });
        QCOMPARE(field->startFolder(), screen.store->preferences()->effectiveOutputRoot());
    }

    // The console carries no training figures that an upload never reports.
    void consoleHasNoTrainingTiles()
    {
        StoreFixture fixture;
        Screen screen(fixture);
        // isVisible() is also false when a parent is not shown. Waiting for the window first
        // leaves the pill's own state as the likely reason, not an unshown window.
        QVERIFY(QTest::qWaitForWindowExposed(screen.view.get()));
        QWidget *pill = screen.view->console()->findChild<QWidget *>(u"statusPill"_s);
        QVERIFY(pill);
        QVERIFY(!pill->isVisible());
    }

    // Pins the limit from both sides, 900 open and 899 folded, and then that a choice of the user
    // outranks the width in both directions: open at 820, folded at 1200. The checks come right
    // after each resize, so the folding must happen within it and not in a later turn of the event
    // loop.
    void consoleFoldsBelow900UntilTheUserChooses()
    {
        StoreFixture fixture;
        Screen screen(fixture);
        screen.view->resize(900, 700);
        QVERIFY(!screen.view->console()->isCollapsed());
        screen.view->resize(899, 700);
        QVERIFY(screen.view->console()->isCollapsed());
        QCOMPARE(screen.view->console()->width(), 56);
        // Shown by the user at a narrow width: it stays shown as the window shrinks further.
        emit screen.view->console()->collapseRequested(false);
        QVERIFY(!screen.view->console()->isCollapsed());
        screen.view->resize(820, 700);
        QVERIFY(!screen.view->console()->isCollapsed());
        screen.view->resize(1200, 700);
        emit screen.view->console()->collapseRequested(true);
        QVERIFY(screen.view->console()->isCollapsed());
    }
};

// Creates the QApplication that the widgets and initTestCase() need, then runs the tests. The moc
// output is included below because the class with Q_OBJECT is defined in a source file, not a
// header.
QTEST_MAIN(TestHFUploadView)
#include "tst_hfuploadview.moc"
