// The run history screen on a store over a fixture output folder: its cards for every kind of
// run, opening, resuming and deleting runs (with the confirmation and its refusals), the detail
// sheet with its charts, table, settings and reports, and grabs of both for a person to look at.
#include "runs/runsview.h"
#include "support/grabs.h"
#include "support/urlcatcher.h"

#include "controls/chartcard.h"
#include "controls/headerview.h"
#include "controls/multilinechart.h"
#include "controls/stage.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "model/runfilenames.h"
#include "model/runoutcome.h"
#include "model/runtext.h"
#include "model/trainingmetricio.h"
#include "monitoring/metricchartgrid.h"
#include "monitoring/metrictableview.h"
#include "runs/runcardview.h"
#include "runs/rundetailsheet.h"
#include "runs/state/runcontent.h"
#include "runs/state/runlistmodel.h"
#include "store/storefixture.h"
#include "support/eventloop.h"
#include "support/fileopener.h"
#include "support/namedpipes.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

#include <signal.h>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

RunsView::Parts partsOf(AppStore &store)
{
    return {*store.runHistory(), *store.jobs(), *store.preferences()};
}

QList<TrainingMetric> lossSamples(int count, bool validation)
{
    QList<TrainingMetric> samples;
    for (int i = 1; i <= count; ++i) {
        MetricValues values{{u"loss"_s, 2.5 / (1 + 0.01 * i) + 0.05 * std::sin(i * 0.3)},
                            {u"learning_rate"_s, 1e-5},
                            {u"peak_mem"_s, 12.3456},
                            {u"it_s"_s, 1.5 + 0.1 * std::cos(i * 0.2)},
                            {u"kl"_s, 0.01 * i / (1.0 + 0.002 * i)}};
        if (validation && i % 25 == 0)
            values.insert(u"val_loss"_s, 2.6 / (1 + 0.009 * i));
        samples.append(TrainingMetric(i * 10, values,
                                      u"Iter "_s + QString::number(i * 10) + u": Train loss "_s
                                              + QString::number(values.value(u"loss"_s).value())));
    }
    return samples;
}

// The fixture's output folder: runs of every kind, the newest first.
struct History
{
    StoreFixture fixture;
    std::unique_ptr<AppStore> store;
    QString runs;

    History()
    {
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.2"_s);
        runs = fixture.root() + u"/runs"_s;
        TrainingConfig grpo;
        grpo.trainMode = TrainMode::grpo;
        grpo.model = u"Qwen/Qwen3-0.6B"_s;
        grpo.iters = 100000;
        makeTrainingRun(runs + u"/grpo-run"_s, grpo, u"0000600_adapters.safetensors"_s);
        TrainingMetricIO::write(lossSamples(400, true), runs + u"/grpo-run/metrics.json"_s);
        TrainingConfig dpo;
        dpo.trainMode = TrainMode::dpo;
        dpo.model = u"mlx-community/Llama-3.2-1B"_s;
        makeTrainingRun(runs + u"/dpo-run"_s, dpo);
        TrainingMetricIO::write(lossSamples(60, false), runs + u"/dpo-run/metrics.json"_s);
        writeFile(runs + u"/no-spec/run_spec.json"_s, "not json");
        writeFile(runs + u"/synthetic-run/synthetic_spec.json"_s, "{}");
        writeFile(runs + u"/upload-run/hf_upload_spec.json"_s, "{}");
        store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        refreshedRuns(*store);
    }

    // Showing runs of every kind, not only the training runs it starts with.
    RunsView *view(QWidget *parent = nullptr)
    {
        auto *made = new RunsView(partsOf(*store), parent);
        made->setKindFilter(RunContent::KindFilter::all);
        return made;
    }
    // The screen shown at `size`, once it is on screen; nothing when it never shows.
    std::unique_ptr<RunsView> shownView(QSize size)
    {
        std::unique_ptr<RunsView> made(view());
        made->resize(size);
        made->show();
        if (!QTest::qWaitForWindowExposed(made.get()))
            return {};
        return made;
    }
};

qsizetype indexOf(const RunCardView *grid, const QString &id)
{
    for (qsizetype i = 0; i < grid->runs().size(); ++i) {
        if (grid->runs().at(i).id == id)
            return i;
    }
    return -1;
}

QPoint centreOf(const QRect &rect)
{
    return rect.center();
}

// Clicks the part of card `index`.
void clickCard(RunCardView *grid, qsizetype index, QRect RunCard::Geometry::*part = nullptr)
{
    const QRect card = grid->cardRect(index);
    const QPoint at = part ? centreOf(grid->card(index).geometry(card).*part)
                           : card.topLeft() + QPoint(card.width() / 2, card.height() - 20);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
}

QMessageBox *shownBox(QWidget *view, const QString &name)
{
    QMessageBox *box = nullptr;
    const bool shown = QTest::qWaitFor(
            [&] {
                box = view->findChild<QMessageBox *>(name);
                return box && box->isVisible();
            },
            Timeout);
    return shown ? box : nullptr;
}

// The region of a widget painted since it was made.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class TestRunsView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    // A card's texts keep what hangs below their line: the underscore of "flood_run", the "g"
    // of "Training". Each is inked as far down on the card as it is when drawn unclipped.
    void cardTextsKeepTheirDescenders()
    {
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig config;
        config.model = u"org/typing_q"_s;
        makeTrainingRun(runs + u"/flood_run"_s, config);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        refreshedRuns(*store);
        auto view = std::make_unique<RunsView>(partsOf(*store));
        view->resize(1000, 700);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        RunCardView *grid = view->grid();
        QTRY_COMPARE(grid->runs().size(), 1);
        const RunCard card = grid->card(0);
        const QRect rect = grid->cardRect(0);
        const RunCard::Geometry geometry = card.geometry(rect);
        const QImage shown = grid->viewport()->grab().toImage();
        shown.save(grabPath(u"runs-card-descenders"_s));
        QFont title = Theme::font(Theme::TextStyle::body);
        title.setWeight(QFont::DemiBold);
        const QFont caption = Theme::font(Theme::TextStyle::caption2);
        for (const auto &[text, font, area] :
             {std::tuple{card.run.title, title, geometry.title},
              std::tuple{u"org/typing_q"_s, caption, geometry.model},
              std::tuple{u"flood_run"_s, caption, geometry.folder}}) {
            // Where the text's lowest ink lies, drawn without a clip.
            QImage free(shown.size(), QImage::Format_ARGB32_Premultiplied);
            free.fill(Qt::transparent);
            QPainter painter(&free);
            painter.setFont(font);
            painter.setPen(Qt::white);
            QRect inked;
            painter.drawText(area,
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine
                                     | Qt::TextDontClip,
                             text, &inked);
            painter.end();
            int lowest = -1;
            for (int y = free.height() - 1; y >= 0 && lowest < 0; --y) {
                for (int x = area.left(); x <= area.right() && x < free.width(); ++x) {
                    if (qAlpha(free.pixel(x, y)) > 96) {
                        lowest = y;
                        break;
                    }
                }
            }
            QVERIFY2(lowest >= 0, qPrintable(text));
            // On the card that row holds ink too, not only the card's plain fill.
            const QRgb fill = shown.pixel(area.right() - 2, lowest);
            bool inkedThere = false;
            for (int x = area.left(); x < inked.right() && !inkedThere; ++x)
                inkedThere = shown.pixel(x, lowest) != fill;
            QVERIFY2(inkedThere, qPrintable(text + u" is cut at row "_s + QString::number(lowest)
                                            + u" of "_s + QString::number(area.top()) + u".."_s
                                            + QString::number(area.bottom())));
        }
    }

    // Every run a card, in the listing's order; the header and the count follow the store.
    void cardsOfEveryKind()
    {
        History history;
        const std::unique_ptr<RunsView> view = history.shownView({1000, 800});
        QVERIFY(view);
        RunCardView *grid = view->grid();
        QCOMPARE(grid->runs().size(), 5);
        QCOMPARE(view->findChild<QLabel *>(u"runs.count"_s)->text(), u"5 on disk"_s);
        QVERIFY(!view->findChild<QWidget *>(u"runs.jobs"_s)->isVisible());
        QVERIFY(!view->findChild<QWidget *>(u"runs.empty"_s)->isVisible());
        QCOMPARE(view->findChild<HeaderView *>()->subtitle(),
                 u"History is read from "_s + history.runs);
        QCOMPARE(grid->columnCount(), 3);
        // The cards lie in rows of three, 14 apart, from the view's top left corner.
        const int width = grid->cardWidth();
        QVERIFY(width >= RunCard::minimumWidth && width <= RunCard::maximumWidth);
        for (qsizetype i = 0; i < grid->runs().size(); ++i) {
            const QRect expected(int(i % 3) * (width + 14), int(i / 3) * (RunCard::height + 14),
                                 width, RunCard::height);
            QCOMPARE(grid->cardRect(i), expected);
            QCOMPARE(grid->cardAt(expected.center()), i);
        }
        QCOMPARE(grid->height(), 2 * RunCard::height + 14);

        // The candidate of a card in view is looked up away from the main thread.
        const qsizetype grpo = indexOf(grid, u"grpo-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(grid->knowsCandidate(grpo), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(grid->card(grpo).resumeCandidate.has_value(), Timeout);
        QCOMPARE(grid->card(grpo).resumeCandidate->step, std::optional<qint64>(600));
        const qsizetype synthetic = indexOf(grid, u"synthetic-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(grid->knowsCandidate(synthetic), Timeout);
        QVERIFY(!grid->card(synthetic).resumeCandidate);
        QVERIFY(grid->card(synthetic).canDelete());
        const RunCard card = grid->card(grpo);
        const QRect rect = grid->cardRect(grpo);
        const RunCard::Geometry geometry = card.geometry(rect);
        QCOMPARE(card.helpAt(rect, geometry.resume.center()),
                 u"Resume training from checkpoint step 600"_s);
        QCOMPARE(card.helpAt(rect, geometry.trash.center()), u"Delete run folder"_s);
        QCOMPARE(card.helpAt(rect, geometry.title.center()), u"Open run details"_s);
        QVERIFY(grid->card(synthetic).geometry(grid->cardRect(synthetic)).resume.isEmpty());

        // The menus: "Resume Training" only with a candidate, "Delete Run" while deletable.
        for (const auto &[index, resumable] : {std::pair(grpo, true), std::pair(synthetic, false)}) {
            std::unique_ptr<QMenu> menu(grid->makeMenu(index));
            const QList<QAction *> actions = menu->actions();
            // Then, apart, the check that chooses the run for a comparison.
            QCOMPARE(actions.size(), 5);
            QVERIFY(actions.at(3)->isSeparator());
            QCOMPARE(actions.at(4)->text(), u"Choose for Comparison"_s);
            QVERIFY(actions.at(4)->isCheckable() && !actions.at(4)->isChecked());
            QCOMPARE(actions.at(0)->text(), u"Open Details"_s);
            QCOMPARE(actions.at(1)->text(), u"Resume Training"_s);
            QCOMPARE(actions.at(2)->text(), u"Delete Run"_s);
            QVERIFY(actions.at(0)->isEnabled());
            QCOMPARE(actions.at(1)->isEnabled(), resumable);
            QVERIFY(actions.at(2)->isEnabled());
        }

        // A click on a button calls only its action; anywhere else the card opens.
        QSignalSpy opened(grid, &RunCardView::openRequested);
        QSignalSpy resumed(grid, &RunCardView::resumeRequested);
        QSignalSpy deleted(grid, &RunCardView::deleteRequested);
        grid->disconnect(view.get());
        clickCard(grid, grpo, &RunCard::Geometry::trash);
        clickCard(grid, grpo, &RunCard::Geometry::resume);
        clickCard(grid, grpo, &RunCard::Geometry::sparkline);
        clickCard(grid, grpo);
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(resumed.size(), 1);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0).at(0).value<PersistedRun>().id, u"grpo-run"_s);
        // Between the cards nothing happens.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint(grid->cardRect(0).right() + 7, grid->cardRect(0).center().y()));
        QCOMPARE(opened.size(), 2);
    }

    // A card paints what its row carries: a change of its run, its use or its candidate
    // repaints it, while an answer that only makes known that it has no candidate, which the
    // card does not show, repaints nothing.
    void cardsRepaintWhatTheirRowsChange()
    {
        History history;
        const std::unique_ptr<RunsView> view = history.shownView({1000, 800});
        QVERIFY(view);
        RunCardView *grid = view->grid();
        for (qsizetype i = 0; i < grid->runs().size(); ++i)
            QTRY_VERIFY_WITH_TIMEOUT(grid->knowsCandidate(i), Timeout);
        RunListModel *model = grid->runList();
        const QModelIndex dpo = model->index(int(indexOf(grid, u"dpo-run"_s)));
        const QRect dpoRect = grid->cardRect(dpo.row());
        QVERIFY(!grid->card(dpo.row()).resumeCandidate);
        for (const int role : {int(RunListModel::RunRole), int(RunListModel::UseRole),
                               int(RunListModel::CandidateRole)}) {
            PaintRecorder recorder(grid->viewport());
            emit model->dataChanged(dpo, dpo, {role});
            QTRY_VERIFY2(recorder.painted.contains(dpoRect), qPrintable(QString::number(role)));
        }
        PaintRecorder recorder(grid->viewport());
        const QModelIndex grpo = model->index(int(indexOf(grid, u"grpo-run"_s)));
        emit model->dataChanged(dpo, dpo, {RunListModel::CandidateKnownRole});
        emit model->dataChanged(grpo, grpo, {RunListModel::RunRole});
        QTRY_VERIFY(recorder.painted.contains(grid->cardRect(grpo.row())));
        QVERIFY(!recorder.painted.intersects(dpoRect));
    }

    // The arrow keys move the current card and Return opens it; the page scrolls to the card
    // the keys reach.
    void keyboard()
    {
        History history;
        const std::unique_ptr<RunsView> view = history.shownView({1000, 420});
        QVERIFY(view);
        RunCardView *grid = view->grid();
        QCOMPARE(grid->columnCount(), 3);
        grid->disconnect(view.get());
        QSignalSpy opened(grid, &RunCardView::openRequested);
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        const auto current = [&] { return grid->currentIndex().row(); };
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(current(), 1);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(current(), 4);
        QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(current(), 3);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(current(), 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(current(), 3);
        // The second row lies below the window's fold: the page has scrolled to it.
        auto *scroll = view->findChild<QScrollArea *>(u"runs.scroll"_s);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        const QRect shown(grid->viewport()->mapTo(scroll->viewport(), grid->cardRect(3).topLeft()),
                          grid->cardRect(3).size());
        QVERIFY(scroll->viewport()->rect().contains(shown));

        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).value<PersistedRun>().id, grid->runs().at(3).id);
        QTest::keyClick(grid, Qt::Key_Enter);
        QCOMPARE(opened.size(), 2);
        // The arrows never open a card.
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(opened.size(), 2);
    }

    // The screen at the smallest window, the default one and a large one, for a person to look
    // at: as many columns as fit, none cut.
    void screenAtSizes()
    {
        History history;
        for (const QSize size : {QSize(900, 600), QSize(1180, 760), QSize(1400, 900)}) {
            auto *stage = new Stage(history.view(), size.width(), size.height());
            std::unique_ptr<QWidget> owner(stage);
            stage->show();
            QVERIFY(QTest::qWaitForWindowExposed(stage));
            RunCardView *grid = stage->findChild<RunsView *>()->grid();
            // The first cards have been painted.
            QTRY_VERIFY_WITH_TIMEOUT(grid->knowsCandidate(0), Timeout);
            const QRect last = grid->cardRect(grid->runs().size() - 1);
            QVERIFY(grid->rect().contains(last));
            QVERIFY(grid->cardRect(grid->columnCount() - 1).right() < grid->width());
            // The columns stand as far from the block's left edge as from its right.
            QWidget *block = stage->findChild<QWidget *>(u"runs.previous"_s);
            const int left = grid->viewport()->mapTo(block, grid->cardRect(0).topLeft()).x();
            const int right = block->width() - 1
                              - grid->viewport()
                                        ->mapTo(block,
                                                grid->cardRect(grid->columnCount() - 1).topRight())
                                        .x();
            QVERIFY2(std::abs(left - right) <= 1,
                     qPrintable(u"%1 at the left, %2 at the right"_s.arg(left).arg(right)));
            saveGrab(stage, u"runs-screen-%1x%2"_s.arg(size.width()).arg(size.height()));
        }
    }

    // How each run went, from the record in its folder: on its card, in a few words with its
    // steps, and in its sheet, in full; a run without a record looks as it always did. Looked at
    // at the smallest window and a large one.
    void outcomesOnCardsAndSheet()
    {
        History history;
        const auto writeOutcome = [&](const QString &run, RunOutcome::State state,
                                      std::optional<qint64> steps, std::optional<qint64> total,
                                      std::optional<int> signal = {}) {
            RunOutcome outcome;
            outcome.state = state;
            outcome.steps = steps;
            outcome.total = total;
            outcome.signal = signal;
            QVERIFY(writeFile(history.runs + u'/' + run + u'/' + RunFileNames::outcome(),
                              outcome.encoded()));
        };
        writeOutcome(u"grpo-run"_s, RunOutcome::State::stopped, 29, 70);
        writeOutcome(u"dpo-run"_s, RunOutcome::State::failed, 20, 70, 9);
        writeOutcome(u"synthetic-run"_s, RunOutcome::State::running, 3, 500);
        refreshedRuns(*history.store);
        const QString killed = u"Killed at step 20 of 70. The trainer was killed (signal 9): by "
                               "the system when the computer ran out of memory, or by another "
                               "program. If memory ran out, close other programs or choose "
                               "smaller settings, then try again."_s;

        for (const QSize size : {QSize(900, 600), QSize(1400, 900)}) {
            auto *stage = new Stage(history.view(), size.width(), size.height());
            std::unique_ptr<QWidget> owner(stage);
            stage->show();
            QVERIFY(QTest::qWaitForWindowExposed(stage));
            auto *view = stage->findChild<RunsView *>();
            RunCardView *grid = view->grid();
            QTRY_VERIFY_WITH_TIMEOUT(grid->knowsCandidate(0), Timeout);
            const auto outcomeArea = [&](const QString &id) {
                const qsizetype index = indexOf(grid, id);
                return grid->card(index).geometry(grid->cardRect(index)).outcome;
            };
            // Whole, beside the kind badge and clear of the buttons.
            for (const QString &id : {u"grpo-run"_s, u"dpo-run"_s, u"synthetic-run"_s}) {
                const qsizetype index = indexOf(grid, id);
                const RunCard card = grid->card(index);
                const RunCard::Geometry g = card.geometry(grid->cardRect(index));
                QVERIFY2(!g.outcome.isEmpty(), qPrintable(id));
                QVERIFY(!g.outcome.intersects(g.badge) && !g.outcome.intersects(g.trash));
                QVERIFY(g.resume.isEmpty() || !g.outcome.intersects(g.resume));
                const QString brief = RunContent::outcomeText(card.run, card.use)->brief;
                QVERIFY2(g.outcome.width() >= QFontMetrics(Theme::font(Theme::TextStyle::caption2))
                                                      .horizontalAdvance(brief),
                         qPrintable(brief));
            }
            QCOMPARE(RunContent::outcomeText(grid->card(indexOf(grid, u"grpo-run"_s)).run,
                                             RunUse::none)
                             ->brief,
                     u"Stopped at 29 / 70"_s);
            QVERIFY(outcomeArea(u"upload-run"_s).isEmpty());
            QVERIFY(outcomeArea(u"no-spec"_s).isEmpty());
            const qsizetype dpo = indexOf(grid, u"dpo-run"_s);
            QCOMPARE(grid->card(dpo).helpAt(grid->cardRect(dpo),
                                            centreOf(outcomeArea(u"dpo-run"_s))),
                     killed);
            saveGrab(stage, u"runs-outcomes-%1x%2"_s.arg(size.width()).arg(size.height()));

            view->openRun(grid->runs().at(dpo));
            RunDetailSheet *sheet = view->sheet();
            QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
            auto *outcome = sheet->findChild<WrappedLabel *>(u"sheet.outcome"_s);
            QVERIFY(outcome->isVisible());
            QCOMPARE(outcome->text(), killed);
            // Cards put into a shown sheet show at the next turn of the event loop.
            QTRY_VERIFY(sheet->findChild<QWidget *>(u"sheet.settings"_s)->isVisible());
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QVERIFY(outcome->height() >= outcome->heightForWidth(outcome->width()));
            saveGrab(sheet, u"runs-sheet-killed-%1x%2"_s.arg(size.width()).arg(size.height()));
            sheet->findChild<QPushButton *>(u"sheet.done"_s)->click();

            view->openRun(grid->runs().at(indexOf(grid, u"synthetic-run"_s)));
            QVERIFY(view->sheet()->findChild<WrappedLabel *>(u"sheet.outcome"_s)->isVisible());
            QVERIFY(view->sheet()
                            ->findChild<WrappedLabel *>(u"sheet.outcome"_s)
                            ->text()
                            .startsWith(u"How this run ended was not recorded"_s));
            view->sheet()->findChild<QPushButton *>(u"sheet.done"_s)->click();
            view->openRun(grid->runs().at(indexOf(grid, u"upload-run"_s)));
            QVERIFY(!view->sheet()->findChild<WrappedLabel *>(u"sheet.outcome"_s)->isVisible());
            view->sheet()->findChild<QPushButton *>(u"sheet.done"_s)->click();
        }
    }

    // The sheet of a running run follows it as its card does: its samples as the job writes
    // them, and how it ended once it has. A job killed from outside is told as killed, its
    // record in red, and the record's date is written as the cards write theirs.
    void sheetFollowsARunningRun()
    {
        History history;
        const std::unique_ptr<RunsView> view = history.shownView({1400, 900});
        TrainingConfig config;
        config.iters = 400;
        config.stepsPerReport = 1;
        config.saveEvery = 1000000;
        history.store->jobSettings()->setTraining(config);
        history.store->jobs()->startTraining();
        PythonJobRunner *runner = history.store->jobs()->trainingRunner();
        QTRY_VERIFY_WITH_TIMEOUT(runner->isRunning(), Timeout);
        const QString folder = QFileInfo(runner->lastRunFolder()).fileName();
        RunCardView *grid = view->grid();
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(grid, folder) >= 0, Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(runner->metrics().size() >= 2, Timeout);
        view->openRun(grid->runs().at(indexOf(grid, folder)));
        RunDetailSheet *sheet = view->sheet();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
        const qsizetype first = sheet->series().sampleCount;
        QTRY_VERIFY_WITH_TIMEOUT(sheet->series().sampleCount > first + 2, Timeout);
        auto *outcome = sheet->findChild<WrappedLabel *>(u"sheet.outcome"_s);
        QTRY_COMPARE_WITH_TIMEOUT(outcome->text(), u"Running."_s, Timeout);

        const qint64 trainer = [&] {
            for (const QString &entry : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
                QFile cmdline(u"/proc/"_s + entry + u"/cmdline"_s);
                if (cmdline.open(QIODevice::ReadOnly)
                    && cmdline.readAll().split('\0').contains(runner->lastSpecPath().toLocal8Bit()))
                    return entry.toLongLong();
            }
            return qint64(0);
        }();
        QVERIFY(trainer > 0);
        QCOMPARE(::kill(pid_t(trainer), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->text().startsWith(u"Killed at step "_s), Timeout);
        QVERIFY2(outcome->text().contains(u" of 400. The trainer was killed (signal 9)"_s),
                 qPrintable(outcome->text()));
        const qint64 steps = runner->progressCurrent().value_or(-1);
        QVERIFY(outcome->text().startsWith(u"Killed at step "_s + QString::number(steps) + u' '));
        QTRY_COMPARE_WITH_TIMEOUT(sheet->series().sampleCount, runner->metrics().size(), Timeout);
        QTRY_VERIFY(sheet->findChild<QWidget *>(u"sheet.settings"_s)->isVisible());
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        saveGrab(sheet, u"runs-sheet-followed"_s);
        sheet->findChild<QPushButton *>(u"sheet.done"_s)->click();

        const qsizetype index = indexOf(grid, folder);
        QTRY_COMPARE_WITH_TIMEOUT(RunContent::outcomeText(grid->card(index).run, RunUse::none)->brief,
                                  u"Killed at "_s + QString::number(steps) + u" / 400"_s, Timeout);
        auto *status = view->findChild<QLabel *>(u"runs.record.status"_s);
        QTRY_COMPARE_WITH_TIMEOUT(status->text(), u"Killed"_s, Timeout);
        QCOMPARE(status->palette().color(QPalette::WindowText), Theme::color(Theme::Color::red));
        const RunRecord record = history.store->jobs()->runs().at(0);
        QCOMPARE(view->findChild<QLabel *>(u"runs.record.started"_s)->text(),
                 RunText::cardDate(record.startedAt, QLocale()));
        saveGrab(view.get(), u"runs-killed-record"_s);
    }

    // A run whose metrics.json is there but damaged (closed as if whole) says so on its card and
    // in its sheet, instead of looking like a run without samples.
    // Training runs by default; uploads and generations are a choice of the kind menu away, and
    // a kind with no runs says how to see the others.
    void trainingRunsByDefault()
    {
        History history;
        RunsView view(partsOf(*history.store));
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const auto ids = [&] {
            QStringList shown;
            for (const PersistedRun &run : view.grid()->runs())
                shown.append(run.id);
            shown.sort();
            return shown;
        };
        QCOMPARE(ids(), (QStringList{u"dpo-run"_s, u"grpo-run"_s, u"no-spec"_s}));
        QCOMPARE(view.findChild<QLabel *>(u"runs.count"_s)->text(), u"5 on disk"_s);

        auto *kind = view.findChild<QComboBox *>(u"runs.kind"_s);
        QVERIFY(kind->isVisible());
        const int uploads = kind->findText(u"Uploads"_s);
        QVERIFY(uploads > 0);
        kind->setCurrentIndex(uploads);
        emit kind->activated(uploads);
        QCOMPARE(ids(), QStringList{u"upload-run"_s});

        view.setKindFilter(RunContent::KindFilter::synthetic);
        QCOMPARE(ids(), QStringList{u"synthetic-run"_s});
        QCOMPARE(kind->currentText(), u"Synthetic Data"_s);

        QVERIFY(QDir(history.runs + u"/synthetic-run"_s).removeRecursively());
        refreshedRuns(*history.store);
        QVERIFY(view.findChild<QWidget *>(u"runs.empty"_s)->isVisible());
        QCOMPARE(view.findChild<QLabel *>(u"runs.emptyTitle"_s)->text(),
                 u"No Synthetic Data on Disk"_s);
        QCOMPARE(view.findChild<WrappedLabel *>(u"runs.emptyDescription"_s)->text(),
                 u"Choose “All Runs” above to see the other 4 runs."_s);
    }

    // A damaged metrics.json, and named pipes where a run's files should be (which a read would
    // wait on for ever): the run is listed all the same, and its card and sheet say what is
    // wrong with each file.
    void unreadableMetrics_data()
    {
        QTest::addColumn<bool>("pipes");
        QTest::newRow("damaged") << false;
        QTest::newRow("named pipes") << true;
    }
    void unreadableMetrics()
    {
        QFETCH(bool, pipes);
        StoreFixture fixture;
        const QString runs = fixture.root() + u"/runs"_s;
        TrainingConfig sft;
        sft.model = u"Qwen/Qwen3-0.6B"_s;
        const QString folder = runs + u"/damaged-run"_s;
        makeTrainingRun(folder, sft);
        testing::NamedPipes named;
        if (pipes) {
            QVERIFY(named.make(folder + u'/' + RunFileNames::metrics()));
            QVERIFY(named.make(folder + u'/' + RunFileNames::outcome()));
        } else {
            QByteArray damaged = TrainingMetricIO::encode(lossSamples(30, false));
            damaged.replace(damaged.lastIndexOf("\"step\": 300"), 11, "\"step\": 3?0");
            writeFile(folder + u"/metrics.json"_s, damaged);
        }
        // Should a read wait on a pipe after all, it is let go in the end, and the test fails.
        bool late = false;
        const testing::NamedPipes::Guard guard(named, std::chrono::seconds(15), &late);
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        refreshedRuns(*store);
        QVERIFY2(!late, "the listing waited on a named pipe");

        auto *stage = new Stage(new RunsView(partsOf(*store)), 900, 600);
        std::unique_ptr<QWidget> owner(stage);
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        auto *view = stage->findChild<RunsView *>();
        RunCardView *grid = view->grid();
        QCOMPARE(grid->runs().size(), 1);
        const PersistedRun &listed = grid->runs().at(0);
        QVERIFY(listed.summary.unreadable);
        QCOMPARE(RunContent::cardPlaceholder(listed),
                 pipes ? u"metrics.json is not a regular file"_s
                       : u"metrics.json exists but could not be read"_s);
        const auto outcome = RunContent::outcomeText(listed, RunUse::none);
        QCOMPARE(outcome.has_value(), pipes);
        if (pipes)
            QCOMPARE(outcome->brief, u"Record damaged"_s);
        saveGrab(stage, pipes ? u"runs-named-pipes-card"_s : u"runs-unreadable-card"_s);

        view->openRun(grid->runs().at(0));
        RunDetailSheet *sheet = view->sheet();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
        QVERIFY2(!late, "the sheet's read waited on a named pipe");
        auto *note = sheet->findChild<QWidget *>(u"sheet.unreadable"_s);
        QVERIFY(note);
        QVERIFY(!sheet->findChild<QWidget *>(u"sheet.lossCard"_s));
        QVERIFY(!sheet->findChild<QWidget *>(u"sheet.loading"_s));
        QCOMPARE(sheet->series().sampleCount, 0);
        QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), Timeout);
        const QStringList texts = [&] {
            QStringList found;
            for (const WrappedLabel *label : sheet->findChildren<WrappedLabel *>())
                found << label->text();
            return found;
        }();
        QVERIFY2(texts.contains(RunContent::unreadableMetricsText(listed.summary)),
                 qPrintable(texts.join(u'\n')));
        if (pipes)
            QVERIFY2(texts.contains(outcome->sentence), qPrintable(texts.join(u'\n')));
        // Laid out for the note before the grab.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        saveGrab(sheet, pipes ? u"runs-named-pipes-sheet"_s : u"runs-unreadable-sheet"_s);
    }

    // While the samples are read the sheet says so, with the read's progress once it reports
    // one; the progress goes when the samples come.
    void sheetShowsProgress()
    {
        // Shown over the run as listed, before the read has ended.
        PersistedRun listed;
        listed.id = u"long-run"_s;
        listed.folderURL = QUrl::fromLocalFile(u"/runs/long-run"_s);
        listed.title = u"SFT · LORA · Qwen3-0.6B"_s;
        listed.summary.sampleCount = 10;
        RunDetailSheet waiting(listed, RunUse::none);
        auto *progress = waiting.findChild<QProgressBar *>(u"sheet.progress"_s);
        QVERIFY(waiting.findChild<QWidget *>(u"sheet.loading"_s));
        QVERIFY(progress);
        QVERIFY(progress->isHidden());
        waiting.setReadProgress(400);
        QVERIFY(!progress->isHidden());
        QCOMPARE(progress->value(), 400);
        waiting.show();
        QVERIFY(QTest::qWaitForWindowExposed(&waiting));
        saveGrab(&waiting, u"runs-sheet-reading"_s);
        waiting.resize(1400, 900);
        saveGrab(&waiting, u"runs-sheet-reading-1400x900"_s);
        waiting.setSeries(RunMetricSeries::of(lossSamples(10, false)));
        QVERIFY(!waiting.findChild<QWidget *>(u"sheet.loading"_s));
        QVERIFY(waiting.findChild<QWidget *>(u"sheet.lossCard"_s));
    }

    void emptyHistory()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + u"/nothing"_s);
        refreshedRuns(*store);
        RunsView view(partsOf(*store));
        view.resize(900, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.findChild<QWidget *>(u"runs.empty"_s)->isVisible());
        QVERIFY(view.findChild<QWidget *>(u"runs.empty"_s)->height() >= 220);
        QVERIFY(!view.findChild<QLabel *>(u"runs.count"_s)->isVisible());
    }

    // Deleting asks first; Cancel deletes nothing; Delete removes the folder and its card.
    void deleteWithConfirmation()
    {
        History history;
        RunsView view(partsOf(*history.store));
        view.setKindFilter(RunContent::KindFilter::all);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        RunCardView *grid = view.grid();
        clickCard(grid, indexOf(grid, u"dpo-run"_s), &RunCard::Geometry::trash);
        QMessageBox *box = shownBox(&view, u"runs.confirmDelete"_s);
        QVERIFY(box);
        QCOMPARE(box->text(),
                 u"This permanently deletes the run folder \u201cdpo-run\u201d and everything "
                 "inside it."_s);
        QCOMPARE(box->findChild<QPushButton *>(u"runs.confirmDelete.delete"_s)
                         ->palette()
                         .color(QPalette::ButtonText),
                 Theme::color(Theme::Color::red));
        QCOMPARE(view.runPendingDelete()->id, u"dpo-run"_s);
        box->findChild<QPushButton *>(u"runs.confirmDelete.cancel"_s)->click();
        QVERIFY(!view.runPendingDelete());
        QVERIFY(QFileInfo::exists(history.runs + u"/dpo-run"_s));
        QCOMPARE(grid->runs().size(), 5);

        clickCard(grid, indexOf(grid, u"dpo-run"_s), &RunCard::Geometry::trash);
        box = shownBox(&view, u"runs.confirmDelete"_s);
        box->findChild<QPushButton *>(u"runs.confirmDelete.delete"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(grid->runs().size(), 4, Timeout);
        QVERIFY(!QFileInfo::exists(history.runs + u"/dpo-run"_s));
        QCOMPARE(indexOf(grid, u"dpo-run"_s), -1);
        QCOMPARE(view.findChild<QLabel *>(u"runs.count"_s)->text(), u"4 on disk"_s);
        QVERIFY(!view.runPendingDelete());
    }

    // A run that a job uses cannot be deleted from its card or its sheet, and each says why: the
    // job's own folder is the active run, the run it resumes from is read. The resumed run is
    // listed without a refresh, and no run can be resumed while training runs. A failed deletion
    // shows its reason and keeps the card.
    void deleteRefusals()
    {
        History history;
        RunsView view(partsOf(*history.store));
        view.setKindFilter(RunContent::KindFilter::all);
        view.resize(1000, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        RunCardView *grid = view.grid();
        const auto card = [&](const QString &id) { return grid->card(indexOf(grid, id)); };
        const auto help = [&](const QString &id, QRect RunCard::Geometry::*part) {
            const qsizetype index = indexOf(grid, id);
            const QRect rect = grid->cardRect(index);
            const RunCard shown = grid->card(index);
            return shown.helpAt(rect, (shown.geometry(rect).*part).center());
        };
        QTRY_VERIFY_WITH_TIMEOUT(card(u"grpo-run"_s).resumeCandidate.has_value(), Timeout);

        // Resuming from the card: the training screen gets the resumed configuration.
        clickCard(grid, indexOf(grid, u"grpo-run"_s), &RunCard::Geometry::resume);
        QCOMPARE(history.store->navigation()->selection(), SidebarSection::train);
        QCOMPARE(history.store->jobSettings()->training().resumeAdapterFile,
                 history.runs + u"/grpo-run/adapters/0000600_adapters.safetensors"_s);
        QCOMPARE(history.store->jobSettings()->training().trainMode, TrainMode::grpo);
        QTRY_VERIFY_WITH_TIMEOUT(history.store->jobs()->trainingRunner()->isRunning(), Timeout);
        const QString resumed = u"grpo-run-resume-from-600"_s;
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(grid, resumed) >= 0, Timeout);
        QCOMPARE(view.findChild<QLabel *>(u"runs.count"_s)->text(), u"6 on disk"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!card(u"grpo-run"_s).canDelete(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!card(resumed).canDelete(), Timeout);
        QCOMPARE(help(resumed, &RunCard::Geometry::trash), u"Cannot delete the active run"_s);
        QCOMPARE(help(u"grpo-run"_s, &RunCard::Geometry::trash),
                 u"Cannot delete a run that a running job reads from"_s);
        QSignalSpy deleted(grid, &RunCardView::deleteRequested);
        clickCard(grid, indexOf(grid, u"grpo-run"_s), &RunCard::Geometry::trash);
        QCOMPARE(deleted.size(), 0);
        QVERIFY(!view.findChild<QMessageBox *>(u"runs.confirmDelete"_s));

        // While training runs, resume is off and says why, on the card, its menu and the sheet.
        QTRY_VERIFY_WITH_TIMEOUT(card(u"grpo-run"_s).resumeCandidate.has_value(), Timeout);
        QVERIFY(!card(u"grpo-run"_s).canResume);
        QCOMPARE(help(u"grpo-run"_s, &RunCard::Geometry::resume),
                 u"Training is running: resume this run once it has ended"_s);
        QSignalSpy resumes(grid, &RunCardView::resumeRequested);
        clickCard(grid, indexOf(grid, u"grpo-run"_s), &RunCard::Geometry::resume);
        QCOMPARE(resumes.size(), 0);
        std::unique_ptr<QMenu> menu(grid->makeMenu(indexOf(grid, u"grpo-run"_s)));
        QVERIFY(!menu->actions().at(1)->isEnabled());

        // The header tells that a job runs; the records block shows it.
        QCOMPARE(view.findChild<HeaderView *>()->subtitle(), u"A job is active"_s);
        QTRY_VERIFY_WITH_TIMEOUT(view.findChild<QWidget *>(u"runs.jobs"_s)->isVisible(), Timeout);
        QCOMPARE(view.findChildren<QWidget *>(u"runs.record"_s).size(), 1);
        QCOMPARE(view.findChildren<QWidget *>(u"runs.divider"_s).size(), 0);

        // The sheet of a run in use offers no Delete either, and no Resume while training runs.
        view.openRun(grid->runs().at(indexOf(grid, u"grpo-run"_s)));
        QVERIFY(view.sheet());
        QVERIFY(!view.sheet()->findChild<QPushButton *>(u"sheet.delete"_s)->isEnabled());
        QCOMPARE(view.sheet()->findChild<QPushButton *>(u"sheet.delete"_s)->toolTip(),
                 u"Cannot delete a run that a running job reads from"_s);
        auto *sheetResume = view.sheet()->findChild<QPushButton *>(u"sheet.resume"_s);
        QTRY_COMPARE_WITH_TIMEOUT(sheetResume->toolTip(),
                                  u"Training is running: resume this run once it has ended"_s,
                                  Timeout);
        QVERIFY(!sheetResume->isEnabled());
        view.sheet()->findChild<QPushButton *>(u"sheet.done"_s)->click();
        QVERIFY(!view.selectedRun());

        // A resume asked for all the same (the menu of a card built before) is refused on the
        // training screen, where its console says so.
        history.store->navigation()->setSelection(SidebarSection::runs);
        view.resumeRun(grid->runs().at(indexOf(grid, u"grpo-run"_s)));
        QCOMPARE(history.store->navigation()->selection(), SidebarSection::train);

        history.store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(card(u"grpo-run"_s).canDelete(), Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(card(u"grpo-run"_s).canResume, Timeout);

        // A run still on show from an earlier output folder, while the new one is listed, is
        // refused, with the reason; the new folder's listing then replaces it.
        history.store->preferences()->setOutputRoot(history.fixture.root() + u"/elsewhere"_s);
        view.askToDelete(grid->runs().at(indexOf(grid, u"upload-run"_s)));
        shownBox(&view, u"runs.confirmDelete"_s)
                ->findChild<QPushButton *>(u"runs.confirmDelete.delete"_s)
                ->click();
        QMessageBox *failure = shownBox(&view, u"runs.deleteFailed"_s);
        QVERIFY(failure);
        QCOMPARE(failure->windowTitle(), u"Could Not Delete Run"_s);
        QCOMPARE(failure->text(),
                 u"That run folder is outside the configured output folder, so it was not deleted."_s);
        QCOMPARE(view.deleteErrorMessage(), failure->text());
        failure->findChild<QPushButton *>(u"runs.deleteFailed.ok"_s)->click();
        QVERIFY(!view.runPendingDelete());
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(grid, u"upload-run"_s) < 0, Timeout);
    }

    // The sheet: the loss chart, the settings and the recent reports once the samples are read,
    // its buttons, and the folder of a gone run opened at its nearest parent.
    void detailSheet()
    {
        History history;
        auto *stage = new Stage(history.view(), 1100, 900);
        std::unique_ptr<QWidget> owner(stage);
        stage->show();
        QVERIFY(QTest::qWaitForWindowExposed(stage));
        auto *view = stage->findChild<RunsView *>();
        RunCardView *grid = view->grid();
        QTRY_VERIFY_WITH_TIMEOUT(grid->knowsCandidate(indexOf(grid, u"grpo-run"_s)), Timeout);
        saveGrab(stage, u"runs-screen"_s);

        clickCard(grid, indexOf(grid, u"grpo-run"_s), &RunCard::Geometry::title);
        RunDetailSheet *sheet = view->sheet();
        QVERIFY(sheet);
        QCOMPARE(view->selectedRun()->id, u"grpo-run"_s);
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
        QCOMPARE(sheet->series().sampleCount, 400);
        auto *lossCard = sheet->findChild<ChartCard *>(u"sheet.lossCard"_s);
        QVERIFY(lossCard);
        QCOMPARE(lossCard->subtitle(),
                 u"Training (solid) and validation (dashed) loss across iterations."_s);
        const auto *chart = qobject_cast<MultiLineChart *>(lossCard->content());
        QCOMPARE(chart->series().size(), 2);
        QCOMPARE(chart->series().at(1).isDashed, true);
        QCOMPARE(sheet->findChildren<QWidget *>(u"sheet.report"_s).size(), 5);
        // The metric charts and the table, from the shared monitoring parts.
        auto *charts = sheet->findChild<MetricChartGrid *>();
        QVERIFY(charts);
        QCOMPARE(charts->cards().size(), 2); // KL and throughput
        auto *table = sheet->findChild<MetricTableView *>();
        QVERIFY(table);
        QStringList keys;
        for (const MetricTableRow &row : table->rows())
            keys << row.id;
        QCOMPARE(keys.size(), 6);
        QVERIFY(keys.contains(u"val_loss"_s));
        QStringList groups;
        for (QWidget *group : sheet->findChildren<QWidget *>(u"settingsGrid.group"_s))
            groups << group->accessibleName();
        QCOMPARE(groups.last(), u"GRPO"_s);
        QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<QPushButton *>(u"sheet.resume"_s)->isEnabled(),
                                 Timeout);
        QCOMPARE(sheet->findChild<QPushButton *>(u"sheet.resume"_s)->toolTip(),
                 u"Resume from checkpoint step 600"_s);
        // A loaded machine may not have laid the new cards out yet: the grab is looked at.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        // On a screen narrower than the sheet asks for (the test's screen is 800 wide), the sheet
        // fits it, its buttons in reach and its content scrolled.
        const QSize room = sheet->screen()->availableSize();
        QVERIFY2(sheet->width() <= room.width() && sheet->height() <= room.height(),
                 qPrintable(u"%1x%2"_s.arg(sheet->width()).arg(sheet->height())));
        QVERIFY(sheet->rect().contains(
                sheet->findChild<QPushButton *>(u"sheet.done"_s)->geometry().bottomRight()));
        saveGrab(sheet, u"runs-sheet-small-screen"_s);
        sheet->resize(980, 760);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        saveGrab(sheet, u"runs-sheet"_s);

        // Return is Done.
        QTest::keyClick(sheet, Qt::Key_Return);
        QTRY_VERIFY(!view->selectedRun());

        // A run without a readable settings file: the settings text, no Resume.
        view->openRun(grid->runs().at(indexOf(grid, u"synthetic-run"_s)));
        sheet = view->sheet();
        QTRY_VERIFY_WITH_TIMEOUT(sheet->hasSamples(), Timeout);
        QVERIFY(sheet->findChild<QWidget *>(u"sheet.settings.missing"_s));
        QVERIFY(!sheet->findChild<QWidget *>(u"sheet.lossCard"_s));
        QVERIFY(!sheet->findChild<QWidget *>(u"sheet.reports"_s));
        QVERIFY(!sheet->findChild<QPushButton *>(u"sheet.resume"_s)->isEnabled());
        QCOMPARE(sheet->findChild<QPushButton *>(u"sheet.resume"_s)->toolTip(),
                 u"No adapter checkpoint was found for this run"_s);

        // Its folder gone, the folder button opens the nearest folder that still exists.
        QVERIFY(QDir(history.runs + u"/synthetic-run"_s).removeRecursively());
        FileOpener withoutXdgOpen(std::nullopt);
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
        QSignalSpy opened(sheet, &RunDetailSheet::folderOpened);
        sheet->findChild<QPushButton *>(u"sheet.openFolder"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, Timeout);
        QDesktopServices::unsetUrlHandler(u"file"_s);
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(history.runs)});

        // Delete from the sheet closes it, then asks; a success takes the card away.
        QSignalSpy finished(sheet, &QDialog::finished);
        sheet->findChild<QPushButton *>(u"sheet.delete"_s)->click();
        QVERIFY(!view->selectedRun());
        QMessageBox *box = shownBox(view, u"runs.confirmDelete"_s);
        QCOMPARE(view->runPendingDelete()->id, u"synthetic-run"_s);
        box->findChild<QPushButton *>(u"runs.confirmDelete.delete"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(grid->runs().size(), 4, Timeout);
        QCOMPARE(indexOf(grid, u"synthetic-run"_s), -1);
    }
};

QTEST_MAIN(TestRunsView)
#include "tst_runsview.moc"
