// Plain Qt windows to measure the application's window beside (bench/window/windowbench.py), and
// the screen grab that the measuring run keeps of each case:
//   windowreference plain <width> <height>   a window of a few labels and buttons, doing nothing
//   windowreference image <width> <height>   one full-window image redrawn 30 times a second, in
//                                            device pixels
//   windowreference charts <width> <height>  a window with a tab of four line charts
//   windowreference grab <file.png>          the whole screen into a PNG
// Each window program carries the same probe as the application (TESSARINE_PROBE), so its first
// painted frame is timed the same way.
#include "mainthreadprobe.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadialGradient>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Redraws one prepared image over the whole window at the application's background rate, in the
// window's device pixels (at a scale factor of 2, an image of four times the points).
class ImageWindow : public QWidget
{
public:
    ImageWindow()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        auto *timer = new QTimer(this);
        timer->setInterval(1000 / 30 + 1);
        connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
        timer->start();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double ratio = devicePixelRatioF();
        const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
        if (m_image.size() != pixels) {
            m_image = QImage(pixels, QImage::Format_RGB32);
            QPainter painter(&m_image);
            QRadialGradient glow(QPointF(pixels.width() * 0.3, pixels.height() * 0.4),
                                 pixels.width() * 0.8);
            glow.setColorAt(0, QColor(70, 50, 140));
            glow.setColorAt(1, QColor(10, 12, 30));
            painter.fillRect(m_image.rect(), glow);
            m_image.setDevicePixelRatio(ratio);
        }
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

private:
    QImage m_image;
};

QWidget *plainWindow()
{
    auto *window = new QMainWindow;
    auto *central = new QWidget(window);
    auto *column = new QVBoxLayout(central);
    column->addWidget(new QLabel(u"A plain window"_s, central));
    column->addWidget(new QLabel(u"with a few labels and buttons"_s, central));
    auto *row = new QHBoxLayout;
    row->addWidget(new QPushButton(u"Run"_s, central));
    row->addWidget(new QPushButton(u"Stop"_s, central));
    column->addLayout(row);
    column->addStretch(1);
    window->setCentralWidget(central);
    return window;
}

QChartView *lineChart(int index)
{
    auto *series = new QLineSeries;
    for (int i = 0; i < 500; ++i)
        series->append(i, 0.4 + 2.0 * std::exp(-double(i) / 120.0) + 0.05 * std::sin(i + index));
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    chart->legend()->hide();
    chart->setTitle(u"Series "_s + QString::number(index + 1));
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

QWidget *chartsWindow()
{
    auto *window = new QMainWindow;
    auto *tabs = new QTabWidget(window);
    auto *charts = new QWidget(tabs);
    auto *grid = new QGridLayout(charts);
    for (int i = 0; i < 4; ++i)
        grid->addWidget(lineChart(i), i / 2, i % 2);
    tabs->addTab(charts, u"Charts"_s);
    tabs->addTab(new QLabel(u"Settings"_s, tabs), u"Settings"_s);
    window->setCentralWidget(tabs);
    return window;
}

int usage()
{
    std::fprintf(stderr, "usage: windowreference plain|image|charts <width> <height>\n"
                         "       windowreference grab <file.png>\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    const std::unique_ptr<tessarine::MainThreadProbe> probe
            = tessarine::MainThreadProbe::fromEnvironment();
    QApplication application(argc, argv);
    if (probe)
        probe->attach();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == "grab"_L1) {
        QScreen *screen = QGuiApplication::primaryScreen();
        return screen && screen->grabWindow(0).save(arguments.at(2)) ? 0 : 1;
    }
    if (arguments.size() != 4)
        return usage();
    const QString mode = arguments.at(1);
    const QSize size(arguments.at(2).toInt(), arguments.at(3).toInt());
    if (size.isEmpty())
        return usage();
    QWidget *window = nullptr;
    if (mode == "plain"_L1)
        window = plainWindow();
    else if (mode == "image"_L1)
        window = new ImageWindow;
    else if (mode == "charts"_L1)
        window = chartsWindow();
    else
        return usage();
    window->setWindowTitle(u"Reference"_s);
    window->resize(size);
    window->show();
    const int status = QApplication::exec();
    delete window;
    return status;
}
