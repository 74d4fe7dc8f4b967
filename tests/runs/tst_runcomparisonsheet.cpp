// Comparing runs in the real widgets over a store on a fixture output folder: choosing cards by
// their checks, Ctrl- and Shift-clicks, the keyboard and "Select All Shown"; the comparison's
// charts, its legend, the read-out under the pointer, zoom and pan shared by every chart, a
// damaged run named among the rest, "Compare With…" from a run's sheet; the pictures and data
// saved from a chart's menu and the whole comparison, read back from their files; and grabs at
// three sizes for a person to look at.
#include "runs/runsview.h"
#include "support/grabs.h"

#include "controls/chartcard.h"
#include "controls/multilinechart.h"
#include "controls/theme.h"
#include "controls/wrappedlabel.h"
#include "jobs/pythonjobrunner.h"
#include "model/trainingmetricio.h"
#include "runs/comparisonchart.h"
#include "runs/runcardview.h"
#include "runs/runcomparisonsheet.h"
#include "runs/rundetailsheet.h"
#include "runs/state/runlistmodel.h"
#include "store/jobs.h"
#include "store/jobsettings.h"
#include "store/storefixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QSvgRenderer>
#include <QTableView>
#include <QTest>

#include <cmath>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

constexpr int Timeout = 30000;

QList<TrainingMetric> samples(int count, double start, double rate)
{
    QList<TrainingMetric> list;
    for (int i = 1; i <= count; ++i) {
        MetricValues values{{u"loss"_s, start / (1 + 0.01 * i) + 0.02 * std::sin(i * 0.7)},
                            {u"learning_rate"_s, 1e-5},
                            {u"it_s"_s, rate},
                            {u"peak_mem"_s, 12.5}};
        if (i % 20 == 0)
            values.insert(u"val_loss"_s, start / (1 + 0.01 * i) + 0.1);
        list.append(TrainingMetric(i * 10, values, u"Iter "_s + QString::number(i * 10)));
    }
    return list;
}

struct History
{
    StoreFixture fixture;
    std::unique_ptr<AppStore> store;
    QString runs;

    History()
    {
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.runnerEnvironment.insert(u"TESSARINE_STANDIN_PACE"_s, u"0.1"_s);
        runs = fixture.root() + u"/runs"_s;
        const QList<std::tuple<QString, double, double, qint64>> made{
                {u"lr-1e-5"_s, 1e-5, 2.4, 300},
                {u"lr-5e-5"_s, 5e-5, 2.0, 250},
                {u"lr-1e-4"_s, 1e-4, 1.6, 200},
        };
        for (const auto &[name, rate, start, count] : made) {
            TrainingConfig config;
            config.learningRate = rate;
            makeTrainingRun(runs + u'/' + name, config);
            TrainingMetricIO::write(samples(int(count), start, 1.5 + rate * 1e4),
                                    runs + u'/' + name + u"/metrics.json"_s);
        }
        TrainingConfig broken;
        broken.batchSize = 8;
        makeTrainingRun(runs + u"/damaged"_s, broken);
        writeFile(runs + u"/damaged/metrics.json"_s, "[{\"id\": \"x\", \"step\": ]");
        store = fixture.launch();
        store->preferences()->setOutputRoot(runs);
        refreshedRuns(*store);
    }

    std::unique_ptr<RunsView> shownView(QSize size)
    {
        auto made = std::make_unique<RunsView>(
                RunsView::Parts{*store->runHistory(), *store->jobs(), *store->preferences()});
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

void clickCard(RunCardView *grid, qsizetype index, Qt::KeyboardModifiers modifiers = {})
{
    const QRect card = grid->cardRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                      card.topLeft() + QPoint(card.width() / 2, card.height() - 20));
}

void clickCheck(RunCardView *grid, qsizetype index)
{
    const QRect card = grid->cardRect(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->card(index).geometry(card).check.center());
}

QStringList chosen(RunsView &view)
{
    return view.runList()->selection().ids();
}

RunComparisonSheet *openComparison(RunsView &view)
{
    auto *compare = view.findChild<QPushButton *>(u"runs.compare"_s);
    if (!compare || !compare->isEnabled())
        return nullptr;
    compare->click();
    RunComparisonSheet *sheet = view.comparisonSheet();
    if (!sheet
        || !QTest::qWaitFor([sheet] { return sheet->isLoaded() && !sheet->charts().isEmpty(); },
                            Timeout))
        return nullptr;
    QCoreApplication::processEvents();
    return sheet;
}

// The file dialog the save opened, given `path` as a user types it, and accepted. The dialog of
// an earlier save lingers, closed, until the event loop deletes it: the open one is the shown
// one. Its name field may have the focus already, which selectFile() leaves as it is: the name is
// typed into the field. Returns once the file is written and the dialog gone, so that the next
// save starts from none.
bool saveThroughDialog(QWidget *owner, const QString &path)
{
    QPointer<QFileDialog> dialog;
    if (!QTest::qWaitFor(
                [&] {
                    for (QFileDialog *found :
                         owner->window()->findChildren<QFileDialog *>(u"chart.saveDialog"_s)) {
                        if (found->isVisible())
                            dialog = found;
                    }
                    return !dialog.isNull();
                },
                Timeout))
        return false;
    auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    if (!name)
        return false;
    dialog->setDirectory(QFileInfo(path).absolutePath());
    name->setText(QFileInfo(path).fileName());
    if (dialog->selectedFiles() != QStringList{path})
        return false;
    QMetaObject::invokeMethod(dialog, "accept");
    return QTest::qWaitFor([&] { return QFile::exists(path) && dialog.isNull(); }, Timeout);
}

int pixelsNear(const QImage &image, const QColor &color, int tolerance = 40)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                        + std::abs(c.blue() - color.blue())
                < tolerance)
                ++count;
        }
    }
    return count;
}

// The pointer moved to `at` over the widget (with `buttons` held), as the window system tells it.
void pointerTo(QWidget *widget, QPointF at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// The first run of the comparison that has samples (the damaged one has none).
qsizetype firstWithSamples(RunComparisonSheet &sheet)
{
    return sheet.comparison().runsWith(u"loss"_s).value(0, -1);
}

QColor colorOfRun(const RunComparisonSheet &sheet, qsizetype run)
{
    const ComparisonColor c = comparisonColor(
            const_cast<RunComparisonSheet &>(sheet).comparison().runs().at(run).color);
    return QColor(c.red, c.green, c.blue);
}

QColor colorOfRun(const RunComparison &comparison, qsizetype run)
{
    const ComparisonColor c = comparisonColor(comparison.runs().at(run).color);
    return QColor(c.red, c.green, c.blue);
}

} // namespace

class TestRunComparisonSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Theme::apply(*qApp);
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    // The check, Ctrl-click, Shift-click, the keyboard and "Select All Shown" choose runs; the
    // bar says how many and Compare takes two at least.
    void choosingRuns()
    {
        History history;
        const auto view = history.shownView({1100, 800});
        QVERIFY(view);
        RunCardView *grid = view->grid();
        QCOMPARE(grid->runs().size(), 4);
        auto *bar = view->findChild<QWidget *>(u"runs.selection"_s);
        auto *compare = view->findChild<QPushButton *>(u"runs.compare"_s);
        QVERIFY(!bar->isVisible());

        clickCheck(grid, 0);
        QCOMPARE(chosen(*view).size(), 1);
        QVERIFY(bar->isVisible());
        QVERIFY(!compare->isEnabled());
        QVERIFY(!view->sheet()); // the check does not open the card
        QVERIFY(view->findChild<QLabel *>(u"runs.selection.count"_s)
                        ->text()
                        .startsWith(u"1 run selected"_s));
        clickCheck(grid, 0);
        QVERIFY(chosen(*view).isEmpty());

        clickCard(grid, 1, Qt::ControlModifier);
        QCOMPARE(chosen(*view), QStringList{grid->runs().at(1).id});
        clickCard(grid, 3, Qt::ShiftModifier);
        QCOMPARE(chosen(*view).size(), 3);
        QVERIFY(compare->isEnabled());
        QCOMPARE(view->findChild<QLabel *>(u"runs.selection.count"_s)->text(), u"3 runs selected"_s);
        QVERIFY(!view->sheet());
        // The card reads as checked to a screen reader.
        QCOMPARE(grid->model()->index(1, 0).data(Qt::CheckStateRole).value<Qt::CheckState>(),
                 Qt::Checked);

        // The keyboard: Escape lets go, Ctrl+Space takes the current card, Shift and an arrow
        // the next, Ctrl+A every card.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(chosen(*view).isEmpty());
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(chosen(*view), QStringList{grid->runs().at(0).id});
        QTest::keyClick(grid, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(chosen(*view).size(), 2);
        QVERIFY(!view->sheet());
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(chosen(*view).size(), 4);

        // "Select All Shown" after a filter takes the runs shown only; a filter that hides
        // chosen runs lets go of them.
        view->findChild<QPushButton *>(u"runs.selection.clear"_s)->click();
        view->setKindFilter(RunContent::KindFilter::synthetic);
        view->setKindFilter(RunContent::KindFilter::training);
        view->findChild<QPushButton *>(u"runs.selectAll"_s)->click();
        QCOMPARE(chosen(*view).size(), 4);
        view->setKindFilter(RunContent::KindFilter::synthetic);
        QVERIFY(chosen(*view).isEmpty());
        QVERIFY(!bar->isVisible());
    }

    // The comparison's charts, a damaged run named, the legend hiding a run on every chart,
    // the read-out and the shared zoom.
    void comparing()
    {
        History history;
        const auto view = history.shownView({1400, 900});
        QVERIFY(view);
        view->findChild<QPushButton *>(u"runs.selectAll"_s)->click();
        RunComparisonSheet *sheet = openComparison(*view);
        QVERIFY(sheet);
        RunComparison &comparison = sheet->comparison();
        QCOMPARE(comparison.runs().size(), 4);
        auto *problems = sheet->findChild<WrappedLabel *>(u"compare.problems"_s);
        QVERIFY(problems->isVisible());
        QVERIFY(problems->text().contains(u"damaged"_s));
        QStringList keys;
        for (ComparisonChart *chart : sheet->charts())
            keys.append(chart->key());
        QCOMPARE(keys, (QStringList{u"loss"_s, u"val_loss"_s, u"it_s"_s, u"learning_rate"_s,
                                    u"peak_mem"_s}));
        ComparisonChart *loss = sheet->chart(u"loss"_s);
        QTRY_VERIFY_WITH_TIMEOUT(loss->isVisible() && loss->width() > 200, Timeout);

        // Its description names the runs with their last and best values.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(loss);
        QCOMPARE(accessible->role(), QAccessible::Chart);
        QCOMPARE(accessible->text(QAccessible::Name), u"Train loss"_s);
        const QString description = accessible->text(QAccessible::Description);
        QVERIFY2(description.contains(u"lr-1e-4: last"_s) && description.contains(u"best"_s),
                 qPrintable(description));

        // Hovering shows a line and a row per shown run at that step, on the chart under the
        // pointer; the other charts show the line alone.
        const QRectF plot = loss->plotRect();
        pointerTo(loss, plot.center());
        QTRY_VERIFY_WITH_TIMEOUT(loss->hover().has_value(), Timeout);
        QCOMPARE(loss->hover()->rows.size(), 3);
        QVERIFY(sheet->chart(u"it_s"_s)->hover().has_value());
        const double hovered = loss->hover()->x;
        QCOMPARE(loss->hover()->heading, u"step "_s + QString::number(qint64(hovered)));
        const QImage hoverGrab = loss->grab().toImage();

        // The legend's check boxes hide a run on every chart.
        const qsizetype shown = firstWithSamples(*sheet);
        auto *first = sheet->findChild<QCheckBox *>(u"compare.legend."_s + QString::number(shown));
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(first);
        QCOMPARE(box->role(), QAccessible::CheckBox);
        QVERIFY(box->state().checked);
        const QColor firstColor = colorOfRun(*sheet, shown);
        const QImage before = sheet->chart(u"it_s"_s)->grab().toImage();
        QVERIFY(pixelsNear(before, firstColor, 120) > 20);
        first->click();
        QVERIFY(!comparison.runs().at(shown).visible);
        pointerTo(loss, plot.center() + QPointF(1, 0));
        QTRY_COMPARE_WITH_TIMEOUT(loss->hover()->rows.size(), 2, Timeout);
        QCOMPARE(pixelsNear(sheet->chart(u"it_s"_s)->grab().toImage(), firstColor, 120), 0);
        first->click();
        QVERIFY(comparison.runs().at(shown).visible);
        Q_UNUSED(hoverGrab);

        // Ctrl and the wheel zoom every chart's x range together; a drag pans them all.
        const auto full = comparison.shownRange();
        QWheelEvent wheel(plot.center(), loss->mapToGlobal(plot.center()), QPoint(), QPoint(0, 240),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(loss, &wheel);
        QVERIFY(comparison.isZoomed());
        const auto zoomed = comparison.shownRange();
        QVERIFY(zoomed.span() < full.span() * 0.7);
        QTest::mousePress(loss, Qt::LeftButton, {}, plot.center().toPoint());
        pointerTo(loss, plot.center() + QPointF(-80, 0), Qt::LeftButton);
        QTest::mouseRelease(loss, Qt::LeftButton, {}, plot.center().toPoint() + QPoint(-80, 0));
        QVERIFY(comparison.shownRange().lo > zoomed.lo);
        QVERIFY(std::abs(comparison.shownRange().span() - zoomed.span()) < 1e-6);
        // A wheel without Ctrl scrolls the page, not the charts.
        QWheelEvent plain(plot.center(), loss->mapToGlobal(plot.center()), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(loss, &plain);
        QVERIFY(!plain.isAccepted());
        QTest::mouseDClick(loss, Qt::LeftButton, {}, plot.center().toPoint());
        QVERIFY(!comparison.isZoomed());
        // From the keyboard too.
        loss->setFocus();
        QTest::keyClick(loss, Qt::Key_Plus);
        QVERIFY(comparison.isZoomed());
        QTest::keyClick(loss, Qt::Key_0);
        QVERIFY(!comparison.isZoomed());

        // The smoothing and the axis apply to every chart.
        sheet->findChild<QSlider *>(u"compare.smoothing"_s)->setValue(60);
        QCOMPARE(comparison.smoothing(), 0.6);
        sheet->findChild<QRadioButton *>(u"compare.axis.time"_s)->click();
        QCOMPARE(comparison.xAxis(), RunComparison::XAxis::time);
        pointerTo(loss, plot.center());
        QTRY_VERIFY_WITH_TIMEOUT(loss->hover() && loss->hover()->heading.endsWith(u's'), Timeout);

        // What differs: a real table with a row per run and the learning rate as a column.
        auto *table = sheet->findChild<QTableView *>(u"compare.tableView"_s);
        QCOMPARE(table->model()->rowCount(), 4);
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            headers.append(table->model()->headerData(c, Qt::Horizontal).toString());
        QVERIFY(headers.contains(u"Learning Rate"_s));
        QVERIFY(headers.contains(u"Batch"_s));
        QVERIFY(headers.contains(u"Final loss"_s));
        QCOMPARE(QAccessible::queryAccessibleInterface(table)->role(), QAccessible::Table);
        sheet->reject();
    }

    // A chart's picture and data from its menu and keys; the whole comparison and its table.
    void saving()
    {
        History history;
        const auto view = history.shownView({1400, 900});
        QVERIFY(view);
        view->findChild<QPushButton *>(u"runs.selectAll"_s)->click();
        RunComparisonSheet *sheet = openComparison(*view);
        QVERIFY(sheet);
        ComparisonChart *loss = sheet->chart(u"loss"_s);
        QTRY_VERIFY_WITH_TIMEOUT(loss->isVisible() && loss->width() > 200, Timeout);
        QTemporaryDir out;

        // The menu has the four ways out, with their shortcuts.
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, QPoint(10, 10),
                                    loss->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(loss, &menuEvent);
        QMenu *menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = loss->findChild<QMenu *>(u"chart.menu"_s))
                                         && menu->isVisible(),
                                 Timeout);
        QStringList actions;
        for (QAction *action : menu->actions())
            actions.append(action->text());
        QCOMPARE(actions, (QStringList{u"Copy Image"_s, u"Save Image as PNG…"_s,
                                       u"Save Image as SVG…"_s, u"Save Data as CSV…"_s}));
        const QSize pictured = loss->exportSize();
        for (QAction *action : menu->actions()) {
            if (action->objectName() == u"chart.savePng"_s)
                action->trigger();
        }
        menu->close();
        const QString png = out.filePath(u"loss.png"_s);
        QVERIFY(saveThroughDialog(loss, png));
        QImageReader reader(png);
        const QImage picture = reader.read();
        QVERIFY(!picture.isNull());
        // Twice the screen's pixel ratio, the title and the key of colours included.
        QCOMPARE(picture.size(), 2 * pictured);
        QVERIFY(pixelsNear(picture, colorOfRun(*sheet, firstWithSamples(*sheet))) > 100);

        // SVG and CSV from the keyboard: Ctrl+S asks for a PNG; the menu's SVG entry.
        loss->setFocus();
        QTest::keyClick(loss, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QString csv = out.filePath(u"loss.csv"_s);
        QVERIFY(saveThroughDialog(loss, csv));
        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = csvFile.readAll().split('\n');
        for (const char *run : {"lr-1e-5: loss", "lr-5e-5: loss", "lr-1e-4: loss"})
            QVERIFY(lines.first().contains(run));
        QVERIFY(lines.first().startsWith("step,"));
        QCOMPARE(lines.size(), 300 + 2);
        QVERIFY(lines.at(1).startsWith("10,"));

        ChartExport::askToSave(loss, *loss, ChartExport::Format::svg);
        const QString svg = out.filePath(u"loss.svg"_s);
        QVERIFY(saveThroughDialog(loss, svg));
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        QFile svgFile(svg);
        QVERIFY(svgFile.open(QIODevice::ReadOnly));
        const QByteArray svgText = svgFile.readAll();
        QVERIFY(svgText.contains("<title>Train loss</title>"));
        QVERIFY(svgText.contains("polyline"));

        // Ctrl+C puts the picture on the clipboard.
        QGuiApplication::clipboard()->clear();
        const QSize copiedSize = loss->exportSize();
        QTest::keyClick(loss, Qt::Key_C, Qt::ControlModifier);
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(copied.size(), 2 * copiedSize);

        // The whole comparison as one picture, and the table as CSV.
        const QImage whole = ChartExport::image(sheet->whole(), 2);
        QVERIFY(whole.height() > 2 * 4 * 230);
        QVERIFY(whole.save(grabPath(u"compare-whole"_s)));
        sheet->findChild<QPushButton *>(u"compare.saveTable"_s)->click();
        const QString table = out.filePath(u"table.csv"_s);
        QVERIFY(saveThroughDialog(sheet, table));
        QFile tableFile(table);
        QVERIFY(tableFile.open(QIODevice::ReadOnly));
        const QByteArray tableText = tableFile.readAll();
        QVERIFY(tableText.startsWith("Run,Outcome,Steps,"));
        QVERIFY(tableText.contains("Learning Rate"));
        QCOMPARE(tableText.count('\n'), 5);
        sheet->reject();
    }

    // A run whose job runs is compared as it grows: its lines take the job's samples as they come.
    void aRunningRunGrows()
    {
        History history;
        const auto view = history.shownView({1400, 900});
        QVERIFY(view);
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
        clickCheck(grid, indexOf(grid, folder));
        clickCheck(grid, indexOf(grid, u"lr-1e-4"_s));
        RunComparisonSheet *sheet = openComparison(*view);
        QVERIFY(sheet);
        const qsizetype running = sheet->comparison().indexOf(folder);
        const auto points = [&] {
            const auto &columns = sheet->comparison().runs().at(running).columns;
            const MetricColumn *loss = columns ? columns->column(u"loss"_s) : nullptr;
            return loss ? loss->size() : 0;
        };
        const qsizetype first = points();
        QTRY_VERIFY_WITH_TIMEOUT(points() > first + 3, Timeout);
        // Every sample the job has, once, in step order.
        history.store->jobs()->stop(JobKind::training);
        QTRY_VERIFY_WITH_TIMEOUT(!runner->isRunning(), Timeout);
        const auto lossCount = [runner] {
            qsizetype count = 0;
            for (qsizetype i = 0; i < runner->metrics().size(); ++i)
                count += runner->metrics().value(i, u"loss") ? 1 : 0;
            return count;
        };
        QTRY_COMPARE_WITH_TIMEOUT(points(), lossCount(), Timeout);
        const MetricColumn *loss = sheet->comparison().runs().at(running).columns->column(u"loss"_s);
        for (qsizetype i = 1; i < loss->size(); ++i)
            QVERIFY(loss->steps.at(i) > loss->steps.at(i - 1));
        sheet->reject();
    }

    // A run's sheet offers "Compare With…": the run waits chosen on the grid.
    // Dense lines are written into the chart's picture a band of columns a thread: the picture
    // is the one the painter makes of the same lines, with no column left out or blended twice
    // where bands meet (the faint raw lines under the smoothed ones show a double blend).
    void denseLinesDrawnInBandsAsThePainterDrawsThem()
    {
        QList<PersistedRun> runs;
        for (int r = 0; r < 6; ++r) {
            PersistedRun run;
            run.id = u"run-%1"_s.arg(r);
            runs.append(run);
        }
        RunComparison comparison(runs);
        for (int r = 0; r < 6; ++r) {
            RunColumns columns;
            for (int i = 1; i <= 4000; ++i)
                columns.add(i, MetricValues{{u"loss"_s, 2.0 / (1 + 0.001 * i * (1 + r))
                                                                + 0.1 * std::sin(i * 0.9 + r)}});
            columns.finish();
            comparison.setColumns(r, std::move(columns));
        }
        comparison.setSmoothing(0.6);
        ComparisonChart chart(comparison, comparison.sections().at(0).charts.at(0));
        const QSize size(437, 203);
        const auto drawn = [&](bool direct) {
            QImage image(size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            chart.paintChart(painter, size, false, direct ? &image : nullptr);
            return image;
        };
        const QImage banded = drawn(true);
        const QImage painted = drawn(false);
        // The painter's clip takes a column more past the plot's right edge.
        const int right = int(chart.plotRect(size).right());
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < right; ++x) {
                const QRgb a = banded.pixel(x, y);
                const QRgb b = painted.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                            + std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b))
                    > 8)
                    ++differing;
            }
        }
        QCOMPARE(differing, 0);
        QVERIFY(pixelsNear(banded, colorOfRun(comparison, 0), 60) > 100);
    }

    void compareWithFromTheSheet()
    {
        History history;
        const auto view = history.shownView({1100, 800});
        QVERIFY(view);
        RunCardView *grid = view->grid();
        const qsizetype index = indexOf(grid, u"lr-5e-5"_s);
        clickCard(grid, index);
        QTRY_VERIFY_WITH_TIMEOUT(view->sheet(), Timeout);
        view->sheet()->findChild<QPushButton *>(u"sheet.compare"_s)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!view->sheet(), Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(chosen(*view), QStringList{u"lr-5e-5"_s}, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(view->focusWidget(), grid, Timeout);
        clickCard(grid, indexOf(grid, u"lr-1e-4"_s), Qt::ControlModifier);
        RunComparisonSheet *sheet = openComparison(*view);
        QVERIFY(sheet);
        QCOMPARE(sheet->comparison().runs().at(0).run.id, u"lr-5e-5"_s);
        sheet->reject();
    }

    // The run sheet's and Live Metrics' charts leave the window the same way.
    void runSheetChartsSave()
    {
        History history;
        const auto view = history.shownView({1100, 800});
        QVERIFY(view);
        clickCard(view->grid(), indexOf(view->grid(), u"lr-1e-5"_s));
        QTRY_VERIFY_WITH_TIMEOUT(view->sheet() && view->sheet()->hasSamples(), Timeout);
        auto *card = view->sheet()->findChild<ChartCard *>(u"sheet.lossCard"_s);
        QVERIFY(card);
        auto *chart = qobject_cast<MultiLineChart *>(card->content());
        QTRY_VERIFY_WITH_TIMEOUT(chart->isVisible() && chart->width() != 640, Timeout);
        QCOMPARE(chart->exportTitle(), u"Loss"_s);
        const QSize pictured = chart->exportSize();
        QVERIFY(chart->focusPolicy() & Qt::TabFocus);
        QTemporaryDir out;
        chart->setFocus();
        QTest::keyClick(chart, Qt::Key_S, Qt::ControlModifier);
        const QString png = out.filePath(u"sheet-loss.png"_s);
        QVERIFY(saveThroughDialog(chart, png));
        const QImage picture(png);
        QCOMPARE(picture.size(), 2 * pictured);
        QTest::keyClick(chart, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QString csv = out.filePath(u"sheet-loss.csv"_s);
        QVERIFY(saveThroughDialog(chart, csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.first(), QByteArray("step,Train,Validation\r"));
        QCOMPARE(lines.size(), 300 + 2);
    }

    void grabs_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("900x600") << QSize(900, 600);
        QTest::newRow("default") << QSize(1180, 760);
        QTest::newRow("1400x900") << QSize(1400, 900);
    }
    void grabs()
    {
        QFETCH(QSize, size);
        History history;
        const auto view = history.shownView(size);
        QVERIFY(view);
        RunCardView *grid = view->grid();
        clickCheck(grid, 0);
        clickCard(grid, 2, Qt::ShiftModifier);
        const QString name = u"compare-%1x%2"_s.arg(size.width()).arg(size.height());
        QVERIFY(view->grab().save(grabPath(u"runs-selection-"_s + name)));
        RunComparisonSheet *sheet = openComparison(*view);
        QVERIFY(sheet);
        ComparisonChart *loss = sheet->chart(u"loss"_s);
        QTRY_VERIFY_WITH_TIMEOUT(loss->isVisible() && loss->width() != 640, Timeout);
        // The layout's queued passes, before the pointer is placed on what they settle.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        pointerTo(loss, loss->plotRect().center());
        QTRY_VERIFY_WITH_TIMEOUT(loss->hover().has_value(), Timeout);
        QVERIFY(sheet->grab().save(grabPath(u"sheet-"_s + name)));
        // The foot of the page: what differs.
        auto *scroll = sheet->findChild<QScrollArea *>(u"compare.scroll"_s);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QVERIFY(sheet->grab().save(grabPath(u"sheet-table-"_s + name)));
        sheet->reject();
    }
};

QTEST_MAIN(TestRunComparisonSheet)
#include "tst_runcomparisonsheet.moc"
