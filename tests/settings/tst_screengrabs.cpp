// Grabs the Settings window, section by section, to PNGs under the build folder for a person to
// look at: clipping, overlap and contrast are judged by eye.
#include "../store/storefixture.h"
#include "controls/theme.h"
#include "settings/aboutview.h"
#include "settings/settingsview.h"
#include "shell/settingswindow.h"
#include "store/pythonsetup.h"
#include "store/runhistory.h"
#include "support/eventloop.h"
#include "support/grabs.h"
#include "upload/hfuploadview.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {} // namespace

class TestScreenGrabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
        Theme::apply(*qApp);
    }

    void settingsSections()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        settleSecrets(*store);
        store->credentials()->setHuggingFaceToken(u"hf_grab"_s);
        QTRY_VERIFY(store->credentials()->huggingFaceTokenIsSet());
        store->preferences()->setCompletionNotificationsEnabled(true);
        for (int i = 0; i < 4; ++i)
            store->jobs()->packageRunner()->appendSystemLine(u"Collecting mlx (step "_s
                                                             + QString::number(i) + u')');
        auto *view = new SettingsView({*store->preferences(), *store->credentials(),
                                       *store->pythonSetup(), *store->jobs(), *store->navigation(),
                                       store->machine().home});
        SettingsWindow window(view);
        window.resize(SettingsWindow::contentWidth, 760);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The interpreters found (a scan has answered, none is under way), and the sections laid
        // out for them.
        QTRY_VERIFY_WITH_TIMEOUT(store->pythonSetup()->condaFound().has_value()
                                         && !store->pythonSetup()->isScanningPythons(),
                                 30000);
        QVERIFY(EventLoop::postedEventsDelivered(3));

        QScrollArea *scroll = view->scrollArea();
        const QList<QWidget *> sections
                = scroll->widget()->findChildren<QWidget *>(QRegularExpression(
                                                                    u"^settings\\.section\\."_s),
                                                            Qt::FindDirectChildrenOnly);
        QCOMPARE(sections.size(), 9);
        for (QWidget *section : sections) {
            scroll->verticalScrollBar()->setValue(section->y() - 8);
            QCoreApplication::processEvents();
            saveGrab(&window, u"settings-"_s + section->objectName().section(u'.', 2) + u""_s);
        }
        // The whole form at once, as tall as it is.
        QWidget *form = scroll->widget();
        saveGrab(form, u"settings-form"_s);

        // Folders that are not there are marked under their fields.
        store->pythonSetup()->setPackagePath(fixture.root() + u"/gone/vendor/velotune"_s);
        store->pythonSetup()->setWorkingDirectory(fixture.root() + u"/gone"_s);
        QTRY_COMPARE(store->pythonSetup()->workingDirectoryFound(), std::optional(false));
        scroll->verticalScrollBar()->setValue(0);
        QCoreApplication::processEvents();
        saveGrab(&window, u"settings-python-missing-folders"_s);

        // A creation that failed says why under the Python section's buttons.
        const QFuture<void> created = store->pythonSetup()->createPythonEnv(
                u"tuning"_s, PythonEnvironment::Kind::conda,
                PythonEnvironment{u"/usr/bin/python3"_s, u"/usr/bin/python3"_s, u"System"_s,
                                  u"3.11.2"_s, PythonEnvironment::Kind::system});
        QTRY_VERIFY_WITH_TIMEOUT(created.isFinished(), 30000);
        for (const int height : {600, 760}) {
            window.resize(SettingsWindow::contentWidth, height);
            QCoreApplication::processEvents();
            saveGrab(&window, u"settings-python-creation-failed-"_s + QString::number(height));
        }
    }

    // A refused output folder: its line sits under the field, above the help text. The window
    // is as wide as its content always; the heights are the smallest, the default and a tall one.
    void refusedOutputFolder()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(u"runs"_s);
        auto *view = new SettingsView({*store->preferences(), *store->credentials(),
                                       *store->pythonSetup(), *store->jobs(), *store->navigation(),
                                       store->machine().home});
        SettingsWindow window(view);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int defaultHeight = window.height();
        QWidget *outputs = view->findChild<QWidget *>(u"settings.section.outputs"_s);
        QVERIFY(outputs);
        for (const int height : {600, defaultHeight, 900}) {
            window.resize(SettingsWindow::contentWidth, height);
            QVERIFY(EventLoop::postedEventsDelivered(3));
            view->scrollArea()->verticalScrollBar()->setValue(outputs->y() - 8);
            QCoreApplication::processEvents();
            auto *status = view->findChild<QLabel *>(u"settings.outputRootStatus"_s);
            QVERIFY(status->isVisible());
            QVERIFY(status->height() >= status->heightForWidth(status->width()));
            saveGrab(&window, u"settings-outputs-refused-"_s + QString::number(height));
        }
    }

    void about()
    {
        AboutView view;
        view.resize(760, 900);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        saveGrab(&view, u"about"_s);
        // A narrow detail column: every text wraps instead of being cut.
        view.resize(640, 600);
        QCoreApplication::processEvents();
        saveGrab(&view, u"about-narrow"_s);
        // The licences at the end of the page, at both widths.
        for (const int width : {640, 760}) {
            view.resize(width, 600);
            QCoreApplication::processEvents();
            auto *scroll = view.findChild<QScrollArea *>(u"about.scroll"_s);
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QCoreApplication::processEvents();
            saveGrab(&view, u"about-licences-"_s + QString::number(width));
        }
    }

    void upload()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        HFUploadConfig config;
        config.localModelPath = fixture.home() + u"/runs/qwen-sft/adapters/"_s;
        config.modelRepo = u"me/qwen-sft"_s;
        store->jobSettings()->setHFUpload(config);
        store->jobs()->hfUploadRunner()->appendSystemLine(u"Uploading 2 file(s)..."_s);
        HFUploadView view({*store->jobSettings(), *store->jobs(), *store->runHistory(),
                           *store->credentials()});
        view.resize(1100, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The runs listed (a listing begun and ended), and the screen laid out for them.
        QTRY_VERIFY_WITH_TIMEOUT(!store->runHistory()->listedRoot().isNull()
                                         && !store->runHistory()->isRefreshingPersistedRuns(),
                                 30000);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        saveGrab(&view, u"upload"_s);
        view.resize(820, 700);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        saveGrab(&view, u"upload-narrow"_s);
    }
};

QTEST_MAIN(TestScreenGrabs)
#include "tst_screengrabs.moc"
