#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QKeyEvent;
class QMenu;
class QPainter;
class QWidget;

namespace tessarine {

// A chart that can leave the window: as a picture (PNG at twice the screen's pixel ratio, or
// SVG), on the clipboard as an image, or its data as CSV (ChartCsv).
class ExportableChart
{
public:
    virtual ~ExportableChart() = default;
    // The title drawn above the picture, and the file name offered.
    virtual QString exportTitle() const = 0;
    // The size of the picture in device-independent pixels, title included.
    virtual QSize exportSize() const = 0;
    // Paints the picture, background and title included, into `size` from the origin. `vector`:
    // for SVG, where lines are strokes rather than pixel columns.
    virtual void paintExport(QPainter &painter, const QSize &size, bool vector) const = 0;
    virtual QByteArray exportCsv() const = 0;
};

namespace ChartExport {

enum class Format { png, svg, csv };

// Twice the ratio of `screen`'s pixels (that of the primary screen without one).
double pictureRatio(const QWidget *screen);
// The picture at `ratio` device pixels a point, on an opaque background.
QImage image(const ExportableChart &chart, double ratio);
// The bytes of the file of the format.
QByteArray bytes(const ExportableChart &chart, Format format, double ratio);
// Writes them to `path` off this thread; a failure says so in a message box over `context`.
void save(const ExportableChart &chart, Format format, const QString &path, QWidget *context,
          double ratio);
void copyImage(const ExportableChart &chart, double ratio);

// Asks where to save in a file dialog of its own (not the platform's, which tests cannot
// reach), and saves there; a failure says so in a message box over `owner`.
void askToSave(QWidget *owner, const ExportableChart &chart, Format format);

// "Copy Image" (Ctrl+C), "Save Image as PNG…" (Ctrl+S), "Save Image as SVG…" and "Save Data as
// CSV…" (Ctrl+Shift+S), acting on `chart` shown in `owner`.
void addActions(QMenu *menu, QWidget *owner, const ExportableChart &chart);
// Does what the shortcuts of addActions() say, and opens the menu on Shift+F10; true when the
// key was one of them.
bool handleKey(QKeyEvent *event, QWidget *owner, const ExportableChart &chart);
// Opens the menu at `globalPos`.
void popupMenu(QWidget *owner, const ExportableChart &chart, const QPoint &globalPos);

// A file name from a title: letters, digits, "-" and "_" kept, the rest as "-".
QString fileName(const QString &title, Format format);

} // namespace ChartExport

} // namespace tessarine
