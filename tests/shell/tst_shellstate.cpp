/*
 * Checks the rules behind the shell's controls, tour, sidebar and icon by calling plain functions
 * and small state objects, without opening a window. The larger tables feed a section, a job kind
 * or an area size into one function and compare the whole result. The geometry tests build on each
 * other: first the frame around each tour step, then frames given the real place of a control,
 * then the layout that fits frame and card together. Most expected values are literal, so a
 * changed text or margin has to be changed here too. The icon test alone writes files, into a
 * temporary folder.
 */
#include "services/interfacetranslations.h"
#include "shell/appicon.h"
#include "shell/jobcontrols.h"
#include "shell/state/onboardingstep.h"
#include "shell/state/sidebarstate.h"
#include "shell/state/unansweredstart.h"
#include "store/runview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Rects = QList<QRectF>;

// A slot whose name ends in _data fills the table for the slot of the same name without it, which
// then runs once per row. A failed check returns from the running slot at once, so anything to be
// undone needs a scope guard.
class TestShellState : public QObject
{
    Q_OBJECT

private slots:
    void jobControls_data()
    {
        QTest::addColumn<SidebarSection>("selection");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<bool>("starting");
        QTest::addColumn<JobControls>("expected");

        // The three flags are, in order, playback enabled, stop enabled and toolbar shown. An idle
        // job has nothing to stop, so the middle one is fixed at false.
        const auto idle = [](bool enabled, bool toolbar) {
            return JobControls{u"Start Job"_s, enabled, false, toolbar, u"Run"_s, u"play.fill"_s};
        };
        // Running and paused are written as other screens show them, without the toolbar; onTrain
        // adds it for the training screen.
        const JobControls running{u"Pause Job"_s, true, true, false, u"Pause"_s, u"pause.fill"_s};
        const JobControls paused{u"Resume Job"_s, true, true, false, u"Resume"_s, u"play.fill"_s};
        // A start that waits for its secrets offers no Pause yet, and Stop calls it off.
        const auto starting = [](bool toolbar) {
            return JobControls{u"Starting Job…"_s, false,         true, toolbar,
                               u"Starting…"_s,     u"hourglass"_s};
        };
        // Takes its argument by value, so the shared running and paused constants stay unchanged
        // for the rows of the other screens.
        auto onTrain = [](JobControls controls) {
            controls.toolbarShown = true;
            return controls;
        };

        QTest::newRow("train, idle")
                << SidebarSection::train << false << false << false << idle(true, true);
        QTest::newRow("train, starting")
                << SidebarSection::train << false << false << true << starting(true);
        QTest::newRow("train, running")
                << SidebarSection::train << true << false << false << onTrain(running);
        QTest::newRow("train, paused")
                << SidebarSection::train << true << true << false << onTrain(paused);
        // A second start asked for while the job runs leaves the job's controls as they are.
        QTest::newRow("train, running, starting again")
                << SidebarSection::train << true << false << true << onTrain(running);
        // Start never starts a training job from another job's screen.
        for (const SidebarSection section :
             {SidebarSection::metrics, SidebarSection::synthetic, SidebarSection::upload,
              SidebarSection::guide, SidebarSection::runs, SidebarSection::about}) {
            // The bytes are kept in a variable because constData() points into them and must stay
            // valid through the four addRow calls below.
            const QByteArray name = rawValue(section).toUtf8();
            // Off the training screen an idle job offers neither playback nor toolbar, while the
            // rows for a running or paused job keep both Pause or Resume and Stop enabled.
            QTest::addRow("%s, idle", name.constData())
                    << section << false << false << false << idle(false, false);
            QTest::addRow("%s, starting", name.constData())
                    << section << false << false << true << starting(false);
            QTest::addRow("%s, running", name.constData())
                    << section << true << false << false << running;
            QTest::addRow("%s, paused", name.constData())
                    << section << true << true << false << paused;
        }
    }

    void jobControls()
    {
        QFETCH(SidebarSection, selection);
        QFETCH(bool, running);
        QFETCH(bool, paused);
        QFETCH(bool, starting);
        QFETCH(JobControls, expected);
        // The qualified name is needed: inside the class, jobControls alone means this test slot,
        // which hides the function.
        const JobControls actual = tessarine::jobControls(selection, running, paused, starting);
        // The fields are compared one by one, so a failure names the field that differs.
        QCOMPARE(actual.commandTitle, expected.commandTitle);
        QCOMPARE(actual.playbackTitle, expected.playbackTitle);
        QCOMPARE(actual.playbackSymbol, expected.playbackSymbol);
        QCOMPARE(actual.playbackEnabled, expected.playbackEnabled);
        QCOMPARE(actual.stopEnabled, expected.stopEnabled);
        QCOMPARE(actual.toolbarShown, expected.toolbarShown);
    }

    // The question after a start gave up waiting for the keyring names what the job waited
    // for, and what it will lack.
    void unansweredStartQuestion_data()
    {
        QTest::addColumn<JobKind>("kind");
        // True where the job also waits for a provider's API key; the text and the start button
        // then speak of both secrets.
        QTest::addColumn<bool>("providerKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::newRow("training")
                << JobKind::training << false
                << u"Training waits for the Hugging Face token, and the keyring has not answered "
                   "in 10 seconds. It may be locked or busy: unlock it and try again, or start "
                   "now without the token. Without the token, gated and private Hugging Face "
                   "models and datasets will not load."_s
                << u"Start Without Token"_s;
        QTest::newRow("synthetic data")
                << JobKind::synthetic << true
                << u"The synthetic data job waits for the API key and the Hugging Face token, "
                   "and the keyring has not answered in 10 seconds. It may be locked or busy: "
                   "unlock it and try again, or start now without them. Without them, a "
                   "provider that needs a key refuses the requests, and gated and private "
                   "Hugging Face models and datasets will not load."_s
                << u"Start Without Key and Token"_s;
        QTest::newRow("upload")
                << JobKind::hfUpload << false
                << u"The upload waits for the Hugging Face token, and the keyring has not "
                   "answered in 10 seconds. It may be locked or busy: unlock it and try again, "
                   "or start now without the token. Without the token, the upload uses the "
                   "Hugging Face login of this computer, if there is one."_s
                << u"Start Without Token"_s;
    }

    void unansweredStartQuestion()
    {
        QFETCH(JobKind, kind);
        QFETCH(bool, providerKey);
        // The wait is given as 9500 ms while every row reads "10 seconds", so the figure must be
        // rounded: cutting off the fraction would give 9.
        const UnansweredStartQuestion question
                = tessarine::unansweredStartQuestion(kind, providerKey,
                                                     std::chrono::milliseconds(9500));
        // The title and the retry button are the same for every kind of job, so they are checked
        // here and have no column.
        QCOMPARE(question.title, u"The Keyring Does Not Answer"_s);
        QTEST(question.text, "text");
        QTEST(question.startButton, "button");
        QCOMPARE(question.retryButton, u"Try Again"_s);
    }

    void spotlightRects_data()
    {
        QTest::addColumn<QSizeF>("area");
        // One frame per tour step, in the order of OnboardingStep::all(), when the real places of
        // the sidebar and the settings menu are not known.
        QTest::addColumn<Rects>("expected");
        QTest::addColumn<double>("cardWidth");
        // The sidebar frame leaves 10 at top and bottom: 800 - 20 = 780. The second frame ends 28
        // from the right edge, 1200 - 308 - 28 = 864, and is 800 - 170 = 630 high. The next two
        // are 1200 - 314 - 34 = 852 wide and 800 - 190 = 610 high. The last starts 260 from the
        // right edge, at 940.
        QTest::newRow("1200 x 800") << QSizeF(1200, 800)
                                    << Rects{{10, 10, 270, 780},
                                             {308, 72, 864, 630},
                                             {314, 82, 852, 610},
                                             {314, 82, 852, 610},
                                             {940, 18, 220, 58}}
                                    << 560.0;
        // The same margins on a smaller area: 880 - 308 - 28 = 544 wide and 600 - 170 = 430 high.
        // The sidebar frame keeps its width of 270, and the settings frame moves with the right
        // edge to 880 - 260 = 620.
        QTest::newRow("880 x 600") << QSizeF(880, 600)
                                   << Rects{{10, 10, 270, 580},
                                            {308, 72, 544, 430},
                                            {314, 82, 532, 410},
                                            {314, 82, 532, 410},
                                            {620, 18, 220, 58}}
                                   << 560.0;
        // The detail-area frames keep their least width and height on a small layout.
        QTest::newRow("700 x 300") << QSizeF(700, 300)
                                   << Rects{{10, 10, 238, 280},
                                            {266, 72, 406, 220},
                                            {272, 82, 394, 220},
                                            {272, 82, 394, 220},
                                            {440, 18, 220, 58}}
                                   << 560.0;
        // Asked before the first layout: nothing negative.
        QTest::newRow("no size yet") << QSizeF(0, 0)
                                     << Rects{{10, 10, 0, 0},
                                              {28, 72, 240, 220},
                                              {34, 82, 240, 220},
                                              {34, 82, 240, 220},
                                              {20, 18, 0, 58}}
                                     << 0.0;
        // A QSizeF of -1 by -1 is Qt's invalid size. It must give the same frames as an empty
        // area, so negative lengths count as zero and never reach the frames.
        QTest::newRow("invalid size") << QSizeF(-1, -1)
                                      << Rects{{10, 10, 0, 0},
                                               {28, 72, 240, 220},
                                               {34, 82, 240, 220},
                                               {34, 82, 240, 220},
                                               {20, 18, 0, 58}}
                                      << 0.0;
    }

    void spotlightRects()
    {
        QFETCH(QSizeF, area);
        QFETCH(Rects, expected);
        QFETCH(double, cardWidth);
        const QList<OnboardingStep> &steps = OnboardingStep::all();
        // Compared before the loop, since expected.at(i) may only be asked for an index the row
        // has. A step added to the tour needs a frame in every row.
        QCOMPARE(steps.size(), expected.size());
        for (qsizetype i = 0; i < steps.size(); ++i)
            QCOMPARE(spotlightRect(steps.at(i), area), expected.at(i));
        QCOMPARE(tourCardWidth(area), cardWidth);
    }

    void settingsStepFramesTheSettingsMenu()
    {
        // The tests reach steps by their place in the list; the checks of section and symbol make
        // sure that index 4 is still the settings step.
        const OnboardingStep &settings = OnboardingStep::all().at(4);
        QCOMPARE(settings.section, SidebarSection::about);
        QCOMPARE(settings.symbol, u"gearshape"_s);
        // The menu's place grows by 6 at each side and 4 above and below: 0 - 6 = -6, -28 - 4 =
        // -32, 40 + 12 = 52 and 24 + 8 = 32. The menu lies above the area here, so its negative
        // top must be kept and not raised to 0.
        QCOMPARE(spotlightRect(settings, QSizeF(1200, 800), QRectF(0, -28, 40, 24)),
                 QRectF(-6, -32, 52, 32));
        // Other steps ignore where the menu is.
        QCOMPARE(spotlightRect(OnboardingStep::all().at(0), QSizeF(1200, 800),
                               QRectF(0, -28, 40, 24)),
                 QRectF(10, 10, 270, 780));
    }

    // The frame of the step about the sidebar goes around the sidebar when its place is known,
    // inside its column, so that the control beside it (the sidebar toggle) stays clear.
    void sidebarStepFramesTheSidebar()
    {
        const OnboardingStep &sidebar = OnboardingStep::all().at(0);
        QVERIFY(sidebar.pointsAtSidebar);
        const QRectF column(0, 0, 240, 760);
        // The menu's place is passed as nullopt, and the sidebar's as the last argument. The frame
        // lies 6 inside the column on all sides: 240 - 12 = 228 wide and 760 - 12 = 748 high.
        const QRectF frame = spotlightRect(sidebar, QSizeF(1180, 760), std::nullopt, column);
        QCOMPARE(frame, QRectF(6, 6, 228, 748));
        QVERIFY(column.contains(frame));
        // Only that step, and not with a place that is no place.
        QCOMPARE(spotlightRect(OnboardingStep::all().at(1), QSizeF(1200, 800), std::nullopt, column),
                 QRectF(308, 72, 864, 630));
        // A null rectangle counts as no known place, so the frame falls back to the one worked out
        // from the area alone.
        QCOMPARE(spotlightRect(sidebar, QSizeF(1200, 800), std::nullopt, QRectF()),
                 QRectF(10, 10, 270, 780));
    }

    // The card and the frame never cross: the card moves beside the sidebar's frame, and a
    // frame over the detail area ends above the card.
    void tourLayout_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<QRectF>("frame");
        QTest::addColumn<QRectF>("card");
        // The frame ends at 6 + 228 = 234. With a gap of 16 the card has the room from 250 to 884,
        // and its 560 are centred there: 250 + (634 - 560) / 2 = 287. Its top is 600 - 170 - 34 =
        // 396.
        QTest::newRow("sidebar, 900 x 600")
                << 0 << QSizeF(900, 600) << QRectF(6, 6, 228, 588) << QRectF(287, 396, 560, 170);
        // From 250 to 700 - 16 = 684 there are only 434 left, so the card narrows to that width
        // and does not slide over the frame.
        QTest::newRow("sidebar, narrower room")
                << 0 << QSizeF(700, 600) << QRectF(6, 6, 228, 588) << QRectF(250, 396, 434, 170);
        // The card is centred in the whole area, (1200 - 560) / 2 = 320, with its top at 800 - 170
        // - 34 = 596. The frame, 630 high when uncut, is cut to end 16 above the card: 72 + 508 =
        // 580.
        QTest::newRow("detail area, 1200 x 800")
                << 1 << QSizeF(1200, 800) << QRectF(308, 72, 864, 508)
                << QRectF(320, 596, 560, 170);
        // Uncut, this frame would be 410 high and reach 492, past the card's top at 396. Cut, it
        // ends at 82 + 298 = 380.
        QTest::newRow("detail area, 900 x 600")
                << 2 << QSizeF(900, 600) << QRectF(314, 82, 552, 298) << QRectF(170, 396, 560, 170);
        // Cut above the card, this frame would frame nothing: it stays as it is.
        QTest::newRow("detail area, too short to cut")
                << 1 << QSizeF(900, 350) << QRectF(308, 72, 564, 220) << QRectF(170, 146, 560, 170);
        // This frame ends at 18 + 58 = 76, far above the card, so nothing is cut. The menu's place
        // is not given, so the frame is the one worked out from the right edge.
        QTest::newRow("settings menu")
                << 4 << QSizeF(1200, 800) << QRectF(940, 18, 220, 58) << QRectF(320, 596, 560, 170);
    }

    // The card's height comes from a function of its width; a constant 170 keeps the expected
    // places free of fonts and text wrapping. The sidebar column is passed for every row, though
    // only the first step's frame follows it.
    void tourLayout()
    {
        QFETCH(int, step);
        QFETCH(QSizeF, area);
        QFETCH(QRectF, frame);
        QFETCH(QRectF, card);
        // A card of 170 at any width.
        const TourLayout layout = tessarine::tourLayout(
                OnboardingStep::all().at(step), area, [](double) { return 170.0; }, std::nullopt,
                QRectF(0, 0, 240, area.height()));
        QCOMPARE(layout.spotlight, frame);
        QCOMPARE(layout.card, card);
    }

    void steps()
    {
        const QList<OnboardingStep> &steps = OnboardingStep::all();
        // The section each step belongs to, by index. The first two share the training screen, so
        // moving between them changes the frame but not the section.
        const QList<SidebarSection> sections{SidebarSection::train, SidebarSection::train,
                                             SidebarSection::metrics, SidebarSection::synthetic,
                                             SidebarSection::about};
        for (qsizetype i = 0; i < steps.size(); ++i)
            QCOMPARE(steps.at(i).section, sections.at(i));
        QCOMPARE(steps.at(0).title, u"Choose a workspace"_s);
        QCOMPARE(steps.at(4).title, u"Fine-tune your setup"_s);
        QCOMPARE(steps.at(4).cornerRadius, 14.0);
    }

    void tourStepping()
    {
        OnboardingTour tour;
        QCOMPARE(tour.stepCount(), 5);
        QVERIFY(!tour.canGoBack());
        // Going back from the first step is refused with false and leaves the index at 0.
        QVERIFY(!tour.back());
        QCOMPARE(tour.stepIndex(), 0);
        QCOMPARE(tour.placeText(), u"Step 1 of 5"_s);
        // Four moves lead from index 0 to 4. The button reads "Next" before each of them and
        // "Finish" only once the last step is reached.
        for (int i = 1; i < 5; ++i) {
            QCOMPARE(tour.primaryTitle(), u"Next"_s);
            QCOMPARE(tour.advance(), OnboardingTour::Advance::movedOn);
            QCOMPARE(tour.stepIndex(), i);
        }
        QVERIFY(tour.isLastStep());
        QCOMPARE(tour.primaryTitle(), u"Finish"_s);
        QCOMPARE(tour.placeText(), u"Step 5 of 5"_s);
        // Finishing does not move the index past the end: it stays at 4, so back() still works
        // afterwards and leads to 3.
        QCOMPARE(tour.advance(), OnboardingTour::Advance::completed);
        QCOMPARE(tour.stepIndex(), 4);
        QVERIFY(tour.back());
        QCOMPARE(tour.stepIndex(), 3);
    }

    void sidebar()
    {
        // The order is that of the rows in the sidebar, so rowOf counts from 0 in it: runs is the
        // sixth entry, row 5. About is not among them and has no row.
        const QList<SidebarSection> rows{SidebarSection::train,     SidebarSection::metrics,
                                         SidebarSection::synthetic, SidebarSection::upload,
                                         SidebarSection::guide,     SidebarSection::runs};
        QCOMPARE(SidebarState::primarySections(), rows);
        QCOMPARE(SidebarState::rowOf(SidebarSection::runs), std::optional<qsizetype>(5));
        QCOMPARE(SidebarState::rowOf(SidebarSection::about), std::nullopt);

        QCOMPARE(SidebarState::versionLine(u"1.4"_s), std::optional<QString>(u"v1.4"_s));
        // An empty version gives no line at all, where a bare "v" would otherwise be shown.
        QCOMPARE(SidebarState::versionLine({}), std::nullopt);

        // What the progress counts tells, not its label, which reads in the interface's language.
        for (const QString &label : {u"Training"_s, u"\u8bad\u7ec3"_s, QString()})
            QVERIFY2(SidebarState::showsTrainingProgress(
                             JobProgress::configured(100, label, 0, false, true)),
                     qPrintable(label));
        // "Training" is the label in the loop above as well. Only the further arguments of
        // configured() differ, which proves that the label does not decide.
        for (const QString &label : {u"Training"_s, u"Generating"_s, u"Package Update"_s})
            QVERIFY2(!SidebarState::showsTrainingProgress(JobProgress::configured(100, label)),
                     qPrintable(label));
    }

    // The credit line reads whole in the interface's language, the authors too.
    void creditLineTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::newRow("en") << u"en"_s << u"Made by the Tessarine contributors"_s;
        QTest::newRow("de") << u"de"_s << u"Von den Tessarine-Mitwirkenden"_s;
        QTest::newRow("zh_CN") << u"zh_CN"_s
                               << u"\u7531 Tessarine \u8d21\u732e\u8005 \u5236\u4f5c"_s;
    }

    void creditLineTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, line);
        // Declared before the guard below, so the guard, destroyed first, removes the translator
        // while it still exists.
        QTranslator translator;
        // The English line is the source text and needs no translation loaded.
        if (language != u"en"_s) {
            QVERIFY(translator.load(InterfaceTranslations::resourcePath(language)));
            QCoreApplication::installTranslator(&translator);
        }
        // Runs on a failed comparison too; a translator left installed would carry its language
        // into later tests. For English nothing was installed, and removing it then does nothing.
        const auto removed = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
        QCOMPARE(SidebarState::creditLine(), line);
    }

    // The compiled-in logo comes first; a development tree's image is found under the current
    // folder and beside the executable's folder; what does not decode is passed over.
    void appIcon()
    {
        // The compiled-in logo is drawn without Qt's image format plugins, to the very pixels
        // that they would read.
        const std::optional<QImage> logo = AppIcon::firstImage({AppIcon::resourcePath()});
        QVERIFY(logo.has_value());
        QImageReader reader(AppIcon::resourcePath());
        // Reads the logo at the 256 by 256 that firstImage returns for it, so that the two can be
        // compared pixel by pixel.
        reader.setScaledSize(QSize(256, 256));
        const QImage read = reader.read();
        QCOMPARE(logo->size(), QSize(256, 256));
        // Both are brought to one format first, because images of different formats do not compare
        // as equal even when they look the same.
        QCOMPARE(logo->convertToFormat(QImage::Format_ARGB32),
                 read.convertToFormat(QImage::Format_ARGB32));

        QTemporaryDir dir;
        const QString current = dir.filePath(u"current"_s);
        const QString app = dir.filePath(u"install/bin"_s);
        // The current folder comes before the folder above the executable's: install/bin gives
        // install. The order matters, as the first image that decodes wins.
        QCOMPARE(AppIcon::developmentRoots(app, current),
                 (QStringList{current, dir.filePath(u"install"_s)}));
        const QStringList candidates = AppIcon::candidatePaths(
                {current, dir.filePath(u"install"_s)});
        QCOMPARE(candidates.value(0), AppIcon::resourcePath());
        QCOMPARE(candidates.value(1), current + u"/Sources/Media/logo.png"_s);

        // Without the compiled-in logo at index 0, which would be found first each time and hide
        // the search on disk.
        const QStringList onDisk = candidates.mid(1);
        // None of the files exist yet; missing ones are skipped and the result is empty.
        QCOMPARE(AppIcon::firstImage(onDisk), std::nullopt);

        QDir().mkpath(current + u"/Sources/Media"_s);
        // The first candidate exists but does not decode, so the search must go on to the next
        // one.
        QFile broken(onDisk.at(0));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not an image");
        // Closed before the search, so that the bytes have left the buffer and are in the file
        // that is read.
        broken.close();
        QDir().mkpath(dir.filePath(u"install/Sources/Media"_s));
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        // Saving does not create folders, hence the mkpath before it. The image goes to the second
        // candidate, under install.
        QVERIFY(red.save(onDisk.at(1), "PNG"));

        const std::optional<QImage> found = AppIcon::firstImage(onDisk);
        QVERIFY(found.has_value());
        // The image is 8 by 8 and red, so size and colour together show that this file was
        // returned, at its own size.
        QCOMPARE(found->size(), QSize(8, 8));
        QCOMPARE(found->pixelColor(0, 0), QColor(Qt::red));
    }
};

QTEST_MAIN(TestShellState)
#include "tst_shellstate.moc"
