// Grabs every control, empty and filled, to PNGs under the build folder (grabs/), for a person
// to look at; checks only that real text was rendered and that each picture was written.
#include "stage.h"
#include "support/grabs.h"
#include "trainerjob.h"

#include "controls/background/animatedbackground.h"
#include "controls/chartcard.h"
#include "controls/glasscard.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/minisparkline.h"
#include "controls/multilinechart.h"
#include "controls/numberfield.h"
#include "controls/stattile.h"
#include "controls/togglerow.h"
#include "monitoring/runprogressbar.h"
#include "pickers/hfassetpicker.h"
#include "pickers/hfassetsheets.h"
#include "pickers/systempromptpicker.h"
#include "shell/livememorycard.h"
#include "store/credentials.h"
#include "store/memorysecretstore.h"
#include "store/memorysettingsstore.h"
#include "store/modelcatalog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Falls from start + 0.3 to about 0.08 * start + 0.3, with a sine as noise. A start of 2.4 gives
// 2.7 down to about 0.5. The seed only shifts the phase, and as nothing is random, every run draws
// the same curve.
QList<double> lossCurve(int count, double start, double noise, int seed)
{
    QList<double> values;
    for (int i = 0; i < count; ++i) {
        // Runs from 0 to 1 over the curve; the lower bound of 1 avoids 0 / 0 when count is 1.
        const double t = double(i) / std::max(1, count - 1);
        values.append(start * std::exp(-2.5 * t) + 0.3 + noise * std::sin(i * 1.7 + seed));
    }
    return values;
}

// Starts at every, not at 0: steps(20, 20) gives 20, 40 and so on to 400, which ends on the same
// step as steps(400, 1).
QList<qint64> steps(int count, int every)
{
    QList<qint64> result;
    for (int i = 0; i < count; ++i)
        result.append(qint64(i + 1) * every);
    return result;
}

} // namespace

// Each test grabs its controls first without content and then with content chosen to strain the
// layout, such as long labels, narrow widths and markup characters. Most go through check, while
// menus and sheets go through grabPopup, since they are windows of their own.
class TestControlGallery : public QObject
{
    Q_OBJECT

private:
    // The verify macros return only from this helper, so after a failure the test is marked as
    // failed but the caller goes on to its next picture. A height is given only for charts,
    // sparklines and the background; otherwise -1 is passed on to Stage.
    void check(QWidget *control, int width, const QString &name, int height = -1)
    {
        Stage stage(control, width, height);
        const QString path = grabToFile(stage, name);
        // Reading the file back proves that a readable picture reached the disk, which a
        // successful grab alone would not.
        const QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        // The picture is measured in device pixels and the stage in logical ones, so the ratio
        // links the two; at a ratio of 1 the widths must be equal.
        QCOMPARE(image.width(), stage.width() * int(image.devicePixelRatio()));
    }

    // A menu or a sheet as it pops up, on its own.
    void grabPopup(QWidget *popup, const QString &name)
    {
        // No Stage sets a size here, so the popup takes the one its own contents ask for.
        popup->adjustSize();
        popup->show();
        // Lets the events queued by showing the popup run, so that its layout is settled before
        // the grab.
        QApplication::processEvents();
        const QString path = grabPath(name);
        QVERIFY(popup->grab().save(path));
        // The popup is only hidden, not deleted: callers fill in the same sheet and grab it a
        // second time.
        popup->hide();
    }

private slots:
    void initTestCase()
    {
        // Comes before any control is built, and before the font check, so that the check sees the
        // font the controls will use.
        Theme::apply(*qApp);
        // Without a font that has plain letters, the pictures would show boxes or nothing and
        // still pass the size checks. Failing here keeps the other tests from running.
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    void headers()
    {
        check(new HeaderView({}, {}, {}), 520, u"headerview-empty"_s);
        check(new HeaderView(u"Synthetic Data"_s, u"SFT generator"_s, u"sparkles"_s), 520,
              u"headerview-filled"_s);
        check(new HeaderView(u"Algorithm Guide"_s,
                             u"A long-form reference for every training loop in velotune, with a "
                             u"subtitle long enough to wrap onto a second line"_s,
                             u"book"_s),
              380, u"headerview-long"_s);
    }

    void formBlock()
    {
        auto *block = new FormBlock;
        block->addWidget(new SectionTitle(u"Optimizer"_s));
        // The three fields share one container, so the block receives them as a single row.
        auto *row = new QWidget;
        auto *fields = new QHBoxLayout(row);
        fields->setContentsMargins(0, 0, 0, 0);
        fields->setSpacing(12);
        fields->addWidget(new NumberField(u"Iterations"_s, 1000));
        fields->addWidget(new FloatingField(u"Learning rate"_s, 1e-5));
        fields->addWidget(new NumberField(u"Gradient accumulation steps"_s, 4));
        block->addWidget(row);
        block->addWidget(new ToggleRow(u"Gradient checkpointing"_s, true));
        block->addWidget(new ToggleRow(u"Mask prompt tokens"_s, false));
        auto *pills = new QWidget;
        auto *pillRow = new QHBoxLayout(pills);
        pillRow->setContentsMargins(0, 0, 0, 0);
        pillRow->addWidget(new InfoPill(u"SFT"_s, u"tag"_s));
        pillRow->addWidget(new InfoPill(u"Root: ~/.tessarine/runs"_s, u"externaldrive"_s,
                                        u"~/.tessarine/runs"_s));
        // The stretch takes up the spare width, so the pills keep their natural size at the left.
        pillRow->addStretch();
        block->addWidget(pills);
        check(block, 560, u"formblock-filled"_s);
        check(new FormBlock, 560, u"formblock-empty"_s);
    }

    void fields()
    {
        // Three fields in 300 pixels get about 100 each at most, too little for the first label on
        // one line; the last has neither a label nor a value other than 0.
        auto *narrow = new QWidget;
        auto *row = new QHBoxLayout(narrow);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new NumberField(u"Maximum sequence length in tokens"_s, 2048));
        row->addWidget(new FloatingField(u"Temperature"_s, 0.7));
        row->addWidget(new NumberField({}, 0));
        check(narrow, 300, u"numberfields-narrow"_s);
    }

    void charts()
    {
        check(new MultiLineChart, 560, u"multilinechart-empty"_s, 180);
        // The lines differ in length and spacing: 400 samples one step apart against 20 samples
        // twenty steps apart. Both kinds end at step 400, so the validation line spans nearly the
        // whole chart.
        const QList<ChartSeries> series{{u"loss"_s, u"Train loss"_s,
                                         Theme::color(Theme::Color::orange),
                                         lossCurve(400, 2.4, 0.05, 1), false, steps(400, 1)},
                                        {u"val_loss"_s, u"Validation loss"_s,
                                         Theme::color(Theme::Color::blue),
                                         lossCurve(20, 2.6, 0.02, 2), true, steps(20, 20)},
                                        {u"lr"_s, u"Learning rate"_s,
                                         Theme::color(Theme::Color::green),
                                         lossCurve(400, 0.0002, 0.0, 0), false, steps(400, 1)}};
        auto *chart = new MultiLineChart(series, u"loss"_s);
        check(chart, 560, u"multilinechart-filled"_s, 180);

        auto *hovered = new MultiLineChart(series);
        // hoverAt takes a point inside the widget, so the chart needs its size first. It is the
        // same 560 by 180 that check uses below, which keeps the point on the same spot.
        hovered->resize(560, 180);
        hovered->hoverAt(QPointF(300, 60));
        // Without a step under the pointer, the picture would be just another chart without a
        // hover and nobody would be told.
        QVERIFY(hovered->hoverStep());
        check(hovered, 560, u"multilinechart-hover"_s, 180);
        auto *right = new MultiLineChart(series);
        right->resize(560, 180);
        // At 440 of 560 the pointer is near the right edge, where there is less room beside it
        // than in the picture before.
        right->hoverAt(QPointF(440, 60));
        check(right, 560, u"multilinechart-hover-right"_s, 180);

        auto *emptyCard = new ChartCard(u"Loss"_s,
                                        u"Training (solid) and validation (dashed) loss across "
                                        u"iterations."_s,
                                        new MultiLineChart);
        // check gives a card no height, so the chart inside gets a fixed one.
        emptyCard->content()->setFixedHeight(160);
        check(emptyCard, 600, u"chartcard-empty"_s);
        auto *card = new ChartCard(u"Rewards"_s,
                                   u"Mean reward per step with its standard deviation, the "
                                   u"accuracy of the chosen answers and the margin between "
                                   u"chosen and rejected, all on their own scales. A third line "
                                   u"of subtitle that must be cut off."_s,
                                   new MultiLineChart(series, u"reward"_s));
        card->content()->setFixedHeight(160);
        check(card, 600, u"chartcard-filled"_s);

        check(new MiniSparkline, 160, u"minisparkline-empty"_s, 36);
        check(new MiniSparkline(lossCurve(100, 2.0, 0.05, 3), lossCurve(5, 2.2, 0.0, 0)), 160,
              u"minisparkline-filled"_s, 36);
    }

    void tiles()
    {
        auto *row = new QWidget;
        auto *tiles = new QHBoxLayout(row);
        tiles->setContentsMargins(0, 0, 0, 0);
        tiles->setSpacing(10);
        tiles->addWidget(new StatTile(u"Iteration"_s, u"1200"_s));
        tiles->addWidget(new StatTile(u"Train loss"_s, u"0.532"_s));
        // Four tiles with three gaps of 10 share 560 pixels, about 132 each if split evenly, so
        // this long value has to cope with little room.
        tiles->addWidget(new StatTile(u"Tokens/sec"_s, u"1.23e+04 tokens per second"_s));
        tiles->addWidget(new StatTile(u"Peak memory"_s, u""_s));
        check(row, 560, u"stattile-filled"_s);
        check(new StatTile({}, {}), 140, u"stattile-empty"_s);
    }

    void assetPicker()
    {
        // The stores live in memory, so neither the settings nor the tokens of whoever runs the
        // test show up in the pictures or get changed.
        MemorySettingsStore settings;
        const QDateTime day = QDateTime::currentDateTime();
        HFCacheScanner::ScanResult found;
        found.models = {{u"Qwen/Qwen3-0.6B"_s, HFCachedAsset::Kind::model, day},
                        {u"R&D-lab/tiny-llama-1.1B-chat-v1.0-with-a-rather-long-name"_s,
                         HFCachedAsset::Kind::model, day.addDays(-1)}};
        // The scanner is replaced by one that ignores its folder and returns the list above. It
        // holds found by reference, so found must be declared before the catalog and outlive it.
        ModelCatalog catalog(settings, {}, [&](const QString &) { return found; });
        MemorySecretStore secrets;
        Credentials credentials(secrets);

        // Has to be grabbed before the refresh and the additions below, while the catalog still
        // has nothing to offer.
        auto *empty = new HFAssetPicker(catalog, credentials, HFCachedAsset::Kind::model,
                                        u"Hugging Face id or local path"_s,
                                        u"Base model to fine-tune"_s);
        grabPopup(empty->pickMenu(), u"hfassetpicker-menu-empty"_s);
        check(empty, 480, u"hfassetpicker-empty"_s);

        QFuture<void> scanned = catalog.refreshHFCache();
        // The scan reports through a future; waiting runs the event loop, and the filled menu is
        // opened only after the scan has finished.
        QTRY_VERIFY(scanned.isFinished());
        // The tags, like the ampersand in the scanned name above, must appear as typed: Qt may
        // read tags as rich text and takes an ampersand in a menu as a shortcut mark.
        catalog.addCustomLocalPath(u"~/models/my <b>fine</b> model"_s, HFCachedAsset::Kind::model);
        catalog.addCustomHFAsset(u"team--base-model"_s, HFCachedAsset::Kind::model);
        credentials.setHuggingFaceToken(u"hf_gallery"_s);
        // Setting the token may not take effect at once, so the filled picker is built only when
        // the credentials report it as set.
        QTRY_VERIFY(credentials.huggingFaceTokenIsSet());
        auto *filled = new HFAssetPicker(catalog, credentials, HFCachedAsset::Kind::model,
                                         u"Hugging Face id or local path"_s,
                                         u"Base model to fine-tune. A footer text long enough "
                                         u"to need a second line at this width."_s);
        filled->setText(u"Qwen/Qwen3-0.6B"_s);
        // Everything added so far is a model, so this picker for datasets also shows that the
        // kinds are kept apart.
        check(new HFAssetPicker(catalog, credentials, HFCachedAsset::Kind::dataset,
                                u"Dataset id or path"_s),
              300, u"hfassetpicker-narrow-dataset"_s);
        grabPopup(filled->pickMenu(), u"hfassetpicker-menu-filled"_s);

        // The sheet is presented before repoSheet() is used. The field is then found by its object
        // name, so renaming it in the sheet would make findChild return null here.
        filled->presentAddHFSheet();
        grabPopup(filled->repoSheet(), u"hfassetpicker-reposheet-empty"_s);
        filled->repoSheet()->findChild<QLineEdit *>(u"sheet.field"_s)->setText(u"owner--name"_s);
        grabPopup(filled->repoSheet(), u"hfassetpicker-reposheet-filled"_s);
        // Rejecting closes the sheet without submitting the typed name, before the next sheet is
        // presented.
        filled->repoSheet()->reject();
        filled->presentAddLocalSheet();
        grabPopup(filled->localSheet(), u"hfassetpicker-localsheet-empty"_s);
        filled->localSheet()->findChild<QLineEdit *>(u"sheet.field"_s)->setText(u"~/models/x"_s);
        grabPopup(filled->localSheet(), u"hfassetpicker-localsheet-filled"_s);
        filled->localSheet()->reject();
        // Comes last because check puts the picker on a Stage that is gone when the call returns,
        // and the menu and sheets above still need the picker.
        check(filled, 480, u"hfassetpicker-filled"_s);
    }

    void systemPromptPicker()
    {
        MemorySettingsStore settings;
        ModelCatalog catalog(settings, {});
        auto *empty = new SystemPromptPicker(catalog, u"System prompt text or file"_s);
        grabPopup(empty->pickMenu(), u"systemprompt-menu-empty"_s);
        check(empty, 520, u"systemprompt-empty"_s);

        // The blank line and the ampersand test how a prompt of several paragraphs is shown as a
        // menu entry.
        catalog.addCustomSystemPrompt(u"You are a terse R&D assistant.\n\nAnswer in one line."_s);
        catalog.addCustomSystemPrompt(u"You write careful, step-by-step solutions to school "
                                      u"mathematics problems and check every result twice."_s);
        auto *filled = new SystemPromptPicker(catalog, u"System prompt text or file"_s);
        // The line break and the angle brackets test that the field shows a prompt as plain text.
        filled->setText(u"You are a helpful assistant.\nKeep answers <short>."_s);
        grabPopup(filled->pickMenu(), u"systemprompt-menu-filled"_s);
        filled->presentAddSheet();
        grabPopup(filled->addSheet(), u"systemprompt-sheet-empty"_s);
        filled->addSheet()->editor()->setPlainText(u"Answer as a pirate would."_s);
        grabPopup(filled->addSheet(), u"systemprompt-sheet-filled"_s);
        filled->addSheet()->reject();
        check(filled, 520, u"systemprompt-filled"_s);
    }

    void memoryCard()
    {
        // Must be 64 bits wide, as 32 * gib is beyond the range of a 32-bit integer. Fractions
        // such as 26.4 * gib are computed as double and cut back to whole bytes.
        constexpr quint64 gib = quint64(1) << 30;
        check(new LiveMemoryCard, 200, u"livememorycard-empty"_s);
        auto *emptyOpen = new LiveMemoryCard;
        emptyOpen->setExpanded(true);
        check(emptyOpen, 200, u"livememorycard-empty-expanded"_s);

        const LiveMemoryMonitor::Snapshot busy{u"Intel(R) Core(TM) i7-10700K CPU @ 3.80GHz"_s,
                                               quint64(26.4 * gib), 32 * gib,
                                               QDateTime::currentDateTime()};
        // The report is filled in by hand, so the card's look does not depend on the estimator or
        // on this machine. The figures agree with the text: 24.6 of 32 is about 77%.
        MemoryEstimator::Report risky;
        risky.totalMemory = 32 * gib;
        risky.estimatedPeak = quint64(24.6 * gib);
        risky.verdict = MemoryEstimator::Verdict::risky;
        risky.summary = u"Qwen/Qwen3-4B · LoRA · batch 8 · 2048 tokens: about 77% of this "
                        u"machine's memory."_s;
        risky.suggestion = u"Lower the batch size to 4 or turn on gradient checkpointing."_s;
        check(new LiveMemoryCard(busy, risky), 200, u"livememorycard-filled"_s);
        auto *open = new LiveMemoryCard(busy, risky);
        open->setExpanded(true);
        check(open, 200, u"livememorycard-filled-expanded"_s);
        auto *narrow = new LiveMemoryCard(busy, risky);
        narrow->setExpanded(true);
        check(narrow, 160, u"livememorycard-narrow-expanded"_s);
        // A copy with another verdict and no suggestion, so the card is also seen without that
        // optional text.
        MemoryEstimator::Report fits = risky;
        fits.verdict = MemoryEstimator::Verdict::likelyFits;
        fits.suggestion.reset();
        // This snapshot has neither a chip name nor a time, which the card must bear while still
        // showing its memory figures.
        auto *unnamed = new LiveMemoryCard({{}, 6 * gib, 32 * gib, {}}, fits);
        unnamed->setExpanded(true);
        check(unnamed, 200, u"livememorycard-nochip-expanded"_s);
    }

    void background()
    {
        double t = 7.7e8;
        // The clock is a variable that the test moves by hand, so the animation does not depend on
        // how fast the machine is. The lambda refers to t, which must outlive the background.
        auto *off = new TessarineAnimatedBackground([&] { return t; });
        off->setAnimationsEnabled(false);
        check(off, 640, u"background-off"_s, 400);
        auto *on = new TessarineAnimatedBackground([&] { return t; });
        // check is not used here, because the stage has to stay on screen while the frames
        // advance.
        Stage stage(on, 640, 400);
        stage.show();
        // It animates only once its window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        for (int i = 0; i < 40; ++i) {
            // The clock moves before each frame, so every frame sees 1/30 of a second pass; 40
            // frames make about 1.3 seconds.
            t += 1.0 / 30;
            on->advanceFrame();
        }
        // Guards against a still picture being saved under the name of the animated one.
        QVERIFY(on->isAnimating());
        grabToFile(stage, u"background-on"_s);
    }

    void progressBar()
    {
        TrainerJob job;
        auto *idle = job.progressBar();
        check(idle, 320, u"runprogressbar-empty"_s);
        QVERIFY(job.start(250, 1000));
        const QDateTime launched = job.now;
        // The job's clock is set forward by hand, so the elapsed time is 95 seconds without any
        // waiting.
        job.now = launched.addSecs(95);
        check(job.progressBar(), 320, u"runprogressbar-running"_s);
        // Running, paused and stopped are taken from one run, so the order matters: each state is
        // grabbed before the next call leaves it.
        job.runner.pause();
        check(job.progressBar(), 320, u"runprogressbar-paused"_s);
        job.runner.stop();
        check(job.progressBar(), 320, u"runprogressbar-stopped"_s);

        // The narrow sidebar with a long run: the estimate takes its own line.
        TrainerJob longJob;
        // A second job is used because the first has been stopped; its run of 10000 is still at
        // the start, which makes for a long estimate.
        QVERIFY(longJob.start(5, 10000));
        longJob.now = longJob.now.addSecs(5);
        check(longJob.progressBar(), 176, u"runprogressbar-narrow"_s);
        check(longJob.progressBar(), 320, u"runprogressbar-long"_s);
        // Ends the run before longJob goes out of scope, so it is not destroyed while still
        // running.
        longJob.runner.stop();
    }
};

// Widgets need a full QApplication, unlike the chart model's test, which does without one.
QTEST_MAIN(TestControlGallery)
#include "tst_controlgallery.moc"
