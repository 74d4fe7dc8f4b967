/*
 * Renders a chart to PNG, SVG or CSV bytes and puts them on the clipboard or into a file. The
 * chart is read and painted in the calling thread; the background pool receives finished bytes and
 * does nothing but write them, and a watcher carries the error text back for the message box. The
 * menu actions and handleKey() both end in copyImage() and askToSave(), with the shortcuts spelled
 * out in each, so a changed shortcut has to be changed in both. The chart is borrowed throughout,
 * while owner widgets are held in a QPointer wherever work outlasts the call.
 */
#include "controls/chartexport.h"

#include "controls/theme.h"
#include "model/backgroundpool.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QWidget>
#include <QtConcurrent>

#include <memory>

using namespace Qt::StringLiterals;

namespace tessarine::ChartExport {

double pictureRatio(const QWidget *screen)
{
    double ratio = 1;
    if (screen)
        ratio = screen->devicePixelRatioF();
    else if (QGuiApplication::primaryScreen())
        ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    // The floor of 1 applies before doubling: a screen at 1.25 gives 2.5, one that reports 0.5
    // still gives 2.
    return 2 * std::max(ratio, 1.0);
}

QImage image(const ExportableChart &chart, double ratio)
{
    const QSize size = chart.exportSize();
    // The pixel size is the chart's size times the ratio, so 400 x 300 at 2.5 makes 1000 x 750
    // pixels. With the same ratio set on the image before the painter opens, paintExport() still
    // draws in 400 x 300 coordinates.
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so it has to be filled before antialiased edges
    // blend with what lies beneath.
    picture.fill(Theme::color(Theme::Color::windowBase));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    chart.paintExport(painter, size, false);
    painter.end();
    return picture;
}

// The ratio matters to PNG alone: SVG is drawn in the chart's own units and CSV has no pixels.
// Call this in the GUI thread, since it runs the chart's painting code.
QByteArray bytes(const ExportableChart &chart, Format format, double ratio)
{
    QByteArray data;
    switch (format) {
    case Format::png: {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image(chart, ratio).save(&buffer, "PNG");
        break;
    }
    case Format::svg: {
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        const QSize size = chart.exportSize();
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        // A view box equal to the size keeps one painter unit equal to one SVG unit.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(chart.exportTitle());
        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRect(QPoint(0, 0), size), Theme::color(Theme::Color::windowBase));
        chart.paintExport(painter, size, true);
        // The generator writes the document out when painting ends, so this has to happen while
        // the generator and the buffer are still alive.
        painter.end();
        break;
    }
    case Format::csv:
        data = chart.exportCsv();
        break;
    }
    return data;
}

namespace {

// Runs in a pool thread and so touches no widget. An empty string means success. QSaveFile writes
// to a temporary file and replaces the target in commit(), so a write that fails halfway leaves an
// earlier file of that name as it was.
QString writeFile(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return file.errorString();
    return {};
}

// Doesn't block: open() returns at once and the box deletes itself when closed. Both texts go
// through one arg() call, so a path that happens to contain "%2" isn't substituted again, and
// plain text keeps markup characters in a path literal.
void tellFailure(QWidget *owner, const QString &path, const QString &reason)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QObject::tr("Could Not Save"),
                                QObject::tr("%1 could not be written: %2. Choose another folder, "
                                            "or free some space, and save again.")
                                        .arg(QDir::toNativeSeparators(path), reason),
                                QMessageBox::Ok, owner);
    box->setObjectName(u"chart.saveFailed"_s);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString suffix(Format format)
{
    switch (format) {
    case Format::png:
        return u"png"_s;
    case Format::svg:
        return u"svg"_s;
    case Format::csv:
        break;
    }
    return u"csv"_s;
}

} // namespace

void save(const ExportableChart &chart, Format format, const QString &path, QWidget *context,
          double ratio)
{
    // The picture is painted here, where the widgets are; the disk is waited for elsewhere.
    const QByteArray data = bytes(chart, format, ratio);
    // The owner can be destroyed while the disk is busy; a failure is then dropped, as there is no
    // widget left to show it over.
    QPointer<QWidget> owner(context);
    auto future = QtConcurrent::run(backgroundPool(),
                                    [path, data] { return writeFile(path, data); });
    // Has no parent, so it outlives the owner and deletes itself in its own handler. Being created
    // in this thread, it also delivers the result here, where a message box may be opened.
    auto *watcher = new QFutureWatcher<QString>();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, owner, path] {
        const QString error = watcher->result();
        if (!error.isEmpty() && owner)
            tellFailure(owner, path, error);
        watcher->deleteLater();
    });
    // Set after the connection, so that a write which finishes at once is still reported.
    watcher->setFuture(future);
}

void copyImage(const ExportableChart &chart, double ratio)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setImage(image(chart, ratio));
}

// A run of other characters becomes a single dash: "Loss (train) / val" as PNG gives
// "Loss-train-val.png". A title of nothing but such characters shrinks to one dash, loses it
// below, and falls back to "chart".
QString fileName(const QString &title, Format format)
{
    QString name;
    for (const QChar c : title.trimmed()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            name.append(c);
        else if (!name.endsWith(u'-'))
            name.append(u'-');
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    if (name.isEmpty())
        name = u"chart"_s;
    return name + u'.' + suffix(format);
}

void askToSave(QWidget *owner, const ExportableChart &chart, Format format)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString filter = format == Format::png   ? QObject::tr("PNG image (*.png)")
                           : format == Format::svg ? QObject::tr("SVG image (*.svg)")
                                                   : QObject::tr("CSV table (*.csv)");
    auto *dialog = new QFileDialog(owner,
                                   format == Format::csv ? QObject::tr("Save Data")
                                                         : QObject::tr("Save Image"),
                                   QDir(folder.isEmpty() ? QDir::homePath() : folder)
                                           .filePath(fileName(chart.exportTitle(), format)),
                                   filter);
    dialog->setObjectName(u"chart.saveDialog"_s);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Completes a typed name that has no extension.
    dialog->setDefaultSuffix(suffix(format));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The chart may go while the dialog is open (a sheet closed, a chart rebuilt): the picture
    // is made now, and written once a path is chosen.
    const double ratio = pictureRatio(owner);
    // Shared, so that the dialog's handler and the pool's job use one array, and the bytes stay
    // alive in the job after the dialog has deleted itself.
    const auto data = std::make_shared<QByteArray>(bytes(chart, format, ratio));
    QPointer<QWidget> context(owner);
    // Cancelling emits no fileSelected, so nothing is written and the bytes go with the dialog.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [data, context](const QString &path) {
                         auto future = QtConcurrent::run(backgroundPool(), [path, data] {
                             return writeFile(path, *data);
                         });
                         // Not a child of the dialog, which may be gone before the write ends.
                         auto *watcher = new QFutureWatcher<QString>();
                         QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                                          [watcher, context, path] {
                                              const QString error = watcher->result();
                                              if (!error.isEmpty() && context)
                                                  tellFailure(context, path, error);
                                              watcher->deleteLater();
                                          });
                         watcher->setFuture(future);
                     });
    dialog->open();
}

void addActions(QMenu *menu, QWidget *owner, const ExportableChart &chart)
{
    // The actions keep the chart's address, and the QPointer guards the owner alone: the chart has
    // to live for as long as the owner does while these actions can fire.
    const ExportableChart *target = &chart;
    QPointer<QWidget> context(owner);
    QAction *copy = menu->addAction(QObject::tr("Copy Image"), owner, [target, context] {
        if (context)
            copyImage(*target, pictureRatio(context));
    });
    copy->setShortcut(QKeySequence::Copy);
    copy->setObjectName(u"chart.copy"_s);
    QAction *png = menu->addAction(QObject::tr("Save Image as PNG…"), owner, [target, context] {
        if (context)
            askToSave(context, *target, Format::png);
    });
    png->setShortcut(QKeySequence::Save);
    png->setObjectName(u"chart.savePng"_s);
    QAction *svg = menu->addAction(QObject::tr("Save Image as SVG…"), owner, [target, context] {
        if (context)
            askToSave(context, *target, Format::svg);
    });
    svg->setObjectName(u"chart.saveSvg"_s);
    QAction *csv = menu->addAction(QObject::tr("Save Data as CSV…"), owner, [target, context] {
        if (context)
            askToSave(context, *target, Format::csv);
    });
    csv->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    csv->setObjectName(u"chart.saveCsv"_s);
    // Context menus hide shortcuts on some platforms unless each action asks for them.
    for (QAction *action : {copy, png, svg, csv})
        action->setShortcutVisibleInContextMenu(true);
}

void popupMenu(QWidget *owner, const ExportableChart &chart, const QPoint &globalPos)
{
    auto *menu = new QMenu(owner);
    menu->setObjectName(u"chart.menu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addActions(menu, owner, chart);
    menu->popup(globalPos);
}

// False leaves the key to the caller. The event itself is neither accepted nor ignored here, so
// that stays the caller's decision too.
bool handleKey(QKeyEvent *event, QWidget *owner, const ExportableChart &chart)
{
    if (event->matches(QKeySequence::Copy)) {
        copyImage(chart, pictureRatio(owner));
        return true;
    }
    const QKeyCombination combination = event->keyCombination();
    if (combination == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S)) {
        askToSave(owner, chart, Format::csv);
        return true;
    }
    if (event->matches(QKeySequence::Save)) {
        askToSave(owner, chart, Format::png);
        return true;
    }
    // A key press has no pointer position to use, so the menu opens at the owner's centre.
    if (combination == QKeyCombination(Qt::SHIFT, Qt::Key_F10)) {
        popupMenu(owner, chart, owner->mapToGlobal(owner->rect().center()));
        return true;
    }
    return false;
}

} // namespace tessarine::ChartExport
