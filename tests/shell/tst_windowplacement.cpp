// Where the main window opens again: its saved place, fitted to the screen of today.
#include "shell/state/windowplacement.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

using Frame = WindowPlacement::Frame;
using Placement = WindowPlacement::Placement;
using Positioning = WindowPlacement::Positioning;

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Frame>>("expected");
        const Frame framed{QRect(100, 40, 1404, 930), QSize(1400, 900), false};
        QTest::newRow("framed") << u"100,40,1404,930,1400,900,0"_s << std::optional<Frame>(framed);
        QTest::newRow("maximized, off the left edge")
                << u"-20,-5,900,600,900,600,1"_s
                << std::optional<Frame>(Frame{QRect(-20, -5, 900, 600), QSize(900, 600), true});
        QTest::newRow("empty") << QString() << std::optional<Frame>();
        QTest::newRow("too few parts") << u"100,40,1404,930"_s << std::optional<Frame>();
        QTest::newRow("not a number") << u"100,40,wide,930,1400,900,0"_s << std::optional<Frame>();
        QTest::newRow("no size") << u"100,40,0,0,0,0,0"_s << std::optional<Frame>();
        QTest::newRow("neither state") << u"100,40,1404,930,1400,900,2"_s << std::optional<Frame>();
    }

    void text()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Frame>, expected);
        QCOMPARE(WindowPlacement::fromText(text), expected);
        if (expected)
            QCOMPARE(WindowPlacement::toText(*expected), text);
    }

    void restored_data()
    {
        QTest::addColumn<Frame>("saved");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<Placement>("expected");
        QTest::addColumn<Positioning>("positioning");
        const QRect large(0, 0, 2560, 1440);
        const QSize minimum(880, 600);
        QTest::newRow("fits where it was")
                << Frame{QRect(200, 100, 1400, 900), QSize(1400, 900), false} << large
                << Placement{QPoint(200, 100), QSize(1400, 900), false} << Positioning::placed;
        QTest::newRow("small window")
                << Frame{QRect(30, 60, 900, 600), QSize(900, 600), false} << large
                << Placement{QPoint(30, 60), QSize(900, 600), false} << Positioning::placed;
        // The frame around the content counts: the title bar stays on the screen.
        QTest::newRow("framed, past the bottom right")
                << Frame{QRect(2000, 1000, 1404, 930), QSize(1400, 900), false} << large
                << Placement{QPoint(1156, 510), QSize(1400, 900), false} << Positioning::placed;
        QTest::newRow("on a screen now smaller")
                << Frame{QRect(300, 200, 1404, 930), QSize(1400, 900), false}
                << QRect(0, 0, 1280, 800) << Placement{QPoint(0, 0), QSize(1276, 770), false}
                << Positioning::placed;
        // A panel along the top: the work area starts below it.
        QTest::newRow("above the work area")
                << Frame{QRect(100, 0, 1000, 700), QSize(1000, 700), false}
                << QRect(0, 32, 1920, 1048) << Placement{QPoint(100, 32), QSize(1000, 700), false}
                << Positioning::placed;
        QTest::newRow("never below the least size")
                << Frame{QRect(0, 0, 1400, 900), QSize(1400, 900), false} << QRect(0, 0, 800, 500)
                << Placement{QPoint(0, 0), minimum, false} << Positioning::placed;
        QTest::newRow("maximized")
                << Frame{QRect(10, 10, 1000, 700), QSize(1000, 700), true} << large
                << Placement{QPoint(10, 10), QSize(1000, 700), true} << Positioning::placed;
        // A second screen to the left, unplugged since: the caller gives the primary's area.
        QTest::newRow("left of the screen")
                << Frame{QRect(-1500, 100, 1200, 800), QSize(1200, 800), false} << large
                << Placement{QPoint(0, 100), QSize(1200, 800), false} << Positioning::placed;
        // A frame larger than any window manager draws was not measured: it is taken as none.
        QTest::newRow("implausible frame")
                << Frame{QRect(0, 0, 3000, 3000), QSize(1000, 700), false} << large
                << Placement{QPoint(0, 0), QSize(1000, 700), false} << Positioning::placed;

        // Where the window system places every window, a saved position (a Wayland window's is
        // its decoration's corner) is not restored, and the area it gives is the whole screen.
        const QRect output(0, 0, 1920, 1080);
        QTest::newRow("placed by the window system, fits")
                << Frame{QRect(-3, -30, 1206, 793), QSize(1200, 760), false} << output
                << Placement{std::nullopt, QSize(1200, 760), false} << Positioning::byWindowSystem;
        QTest::newRow("placed by the window system, maximized")
                << Frame{QRect(-3, -30, 1206, 793), QSize(1200, 760), true} << output
                << Placement{std::nullopt, QSize(1200, 760), true} << Positioning::byWindowSystem;
        QTest::newRow("placed by the window system, under the least size")
                << Frame{QRect(0, 0, 700, 500), QSize(700, 500), false} << output
                << Placement{std::nullopt, minimum, false} << Positioning::byWindowSystem;
        // Its panels unknown, a window as large as the screen would lie under them.
        QTest::newRow("placed by the window system, larger than the screen")
                << Frame{QRect(-3, -30, 1926, 1113), QSize(1920, 1080), false} << output
                << Placement{std::nullopt, std::nullopt, true} << Positioning::byWindowSystem;
        QTest::newRow("placed by the window system, as tall as the screen")
                << Frame{QRect(-3, -30, 1206, 1080), QSize(1200, 1047), false} << output
                << Placement{std::nullopt, std::nullopt, true} << Positioning::byWindowSystem;
        QTest::newRow("placed by the window system, as wide as the screen")
                << Frame{QRect(-3, -30, 1920, 793), QSize(1914, 760), false} << output
                << Placement{std::nullopt, std::nullopt, true} << Positioning::byWindowSystem;
        // Just under the screen's height: placed below a top bar, it would end past the bottom.
        QTest::newRow("placed by the window system, just under the screen's height")
                << Frame{QRect(-3, -30, 1206, 1073), QSize(1200, 1040), false} << output
                << Placement{std::nullopt, std::nullopt, true} << Positioning::byWindowSystem;
        QTest::newRow("placed by the window system, as tall as a work area below a top bar")
                << Frame{QRect(-3, -30, 1206, 1048), QSize(1200, 1015), false} << output
                << Placement{std::nullopt, std::nullopt, true} << Positioning::byWindowSystem;
        QTest::newRow("placed by the window system, just under the screen's width")
                << Frame{QRect(-3, -30, 1900, 793), QSize(1894, 760), false} << output
                << Placement{std::nullopt, std::nullopt, true} << Positioning::byWindowSystem;
        // Room enough for a panel beside it: it opens at its size.
        QTest::newRow("placed by the window system, room left for a panel")
                << Frame{QRect(-3, -30, 1806, 1016), QSize(1800, 983), false} << output
                << Placement{std::nullopt, QSize(1800, 983), false} << Positioning::byWindowSystem;
    }

    void restored()
    {
        QFETCH(Frame, saved);
        QFETCH(QRect, workArea);
        QFETCH(Placement, expected);
        QFETCH(Positioning, positioning);
        QCOMPARE(WindowPlacement::restored(saved, workArea, QSize(880, 600), positioning), expected);
    }
};

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
