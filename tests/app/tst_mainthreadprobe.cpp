#include "mainthreadprobe.h"
#include "shell/firstframe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <csignal>
#include <optional>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// The lines of the probe's file named `name`: their milliseconds.
QList<double> written(const QString &path, const QByteArray &name)
{
    QList<double> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3 && fields.at(0) == name && fields.at(2).toLongLong() > 0)
            values.append(fields.at(1).toDouble());
    }
    return values;
}

} // namespace

class MainThreadProbeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        qunsetenv("TESSARINE_PROBE");
        qunsetenv("TESSARINE_PROBE_STALL");
    }

    void nothingWithoutItsVariable() { QVERIFY(!MainThreadProbe::fromEnvironment()); }

    void marksOnceAndTheFirstPaint()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"probe.txt"_s);
        qputenv("TESSARINE_PROBE", path.toLocal8Bit());
        const auto probe = MainThreadProbe::fromEnvironment();
        QVERIFY(probe);
        probe->attach();
        probe->mark(u"listed"_s);
        probe->mark(u"listed"_s);
        QCOMPARE(written(path, "listed").size(), 1);

        // Work the program queues for after its first frame, watched after the probe as the
        // application's is, finds the frame already marked: it is no part of the frame's time.
        QWidget window;
        window.resize(200, 100);
        std::optional<bool> markedBeforeWork;
        FirstFrame::then(&window, &window,
                         [&] { markedBeforeWork = !written(path, "first_paint").isEmpty(); });
        window.show();
        QTRY_VERIFY(markedBeforeWork.has_value());
        QVERIFY(*markedBeforeWork);
        QCOMPARE(written(path, "first_paint").size(), 1);
        QVERIFY(written(path, "first_paint").first() >= written(path, "listed").first());
        // Without its own variable the stall timer stays off.
        QVERIFY(written(path, "stall").isEmpty());
    }

    // A stall that a reset falls into counts from the reset on, not from its start.
    void stallCountsFromTheLastReset()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"probe.txt"_s);
        qputenv("TESSARINE_PROBE", path.toLocal8Bit());
        qputenv("TESSARINE_PROBE_STALL", "1");
        const auto probe = MainThreadProbe::fromEnvironment();
        QVERIFY(probe);
        probe->attach();

        // The sleeps are the main thread's stalls that the probe measures, not waits.
        QThread::msleep(120);
        std::raise(SIGUSR2);
        QTRY_COMPARE(written(path, "stall").size(), 1);
        QVERIFY2(written(path, "stall").at(0) >= 110,
                 qPrintable(QString::number(written(path, "stall").at(0))));

        QThread::msleep(300);
        std::raise(SIGUSR1);
        QThread::msleep(40);
        std::raise(SIGUSR2);
        QTRY_COMPARE(written(path, "stall").size(), 2);
        const double sinceReset = written(path, "stall").at(1);
        QVERIFY2(sinceReset >= 35 && sinceReset < 300, qPrintable(QString::number(sinceReset)));
    }
};

QTEST_MAIN(MainThreadProbeTest)
#include "tst_mainthreadprobe.moc"
