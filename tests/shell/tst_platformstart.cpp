// What a user reads when the application cannot open its window, from Qt's own log lines of a
// failed start (as Qt 6.4 prints them).
#include "shell/state/platformstart.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Qt's closing line, which ends every message list below. It is the one source of the available
// plugin names: the text after "are: " must split at the commas and lose its full stop and
// newline, or the last name would not read as plain "wayland".
const QString finalMessage
        = u"This application failed to start because no Qt platform plugin could be initialized. "
          "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
          "wayland-egl, minimal, offscreen, xcb, wayland.\n"_s;

// A plugin that is not there at all. Kept apart from notLoaded, because the two lead to different
// advice: install or correct the name here, look at the display there.
QString notFound(const QString &plugin)
{
    return u"Could not find the Qt platform plugin \"%1\" in \"\""_s.arg(plugin);
}

QString notLoaded(const QString &plugin)
{
    return u"Could not load the Qt platform plugin \"%1\" in \"\" even though it was found."_s.arg(
            plugin);
}

} // namespace

// Qt Test runs explanation() once for each row of explanation_data(), so a failing row does not
// keep the others from running.
class TestPlatformStart : public QObject
{
    Q_OBJECT

private slots:
    void explanation_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("waylandDisplay");
        // Every fragment in "said" must occur in the text and none in "unsaid" may, so the wording
        // around them can change without breaking a row.
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("unsaid");

        // The wayland plugin is missing, so no compositor was ever asked and the text must not
        // blame one. "Reinstalling" stands in Qt's closing line; its absence shows that Qt's own
        // advice is not passed on.
        QTest::newRow("a Wayland session without qt6-wayland, no X server")
                << QStringList{notFound(u"wayland"_s), u"could not connect to display "_s,
                               notLoaded(u"xcb"_s), finalMessage}
                << QString() << u"wayland-0"_s
                << QStringList{u"sudo apt install qt6-wayland"_s, u"QT_QPA_PLATFORM=xcb"_s,
                               u"DISPLAY is not set"_s, u"desktop session"_s}
                << QStringList{u"Reinstalling"_s, u"compositor"_s};
        // Here the plugin was found but failed to load, so the package is not the trouble and
        // qt6-wayland must not be named.
        QTest::newRow("Wayland chosen, no compositor")
                << QStringList{u"Failed to create wl_display (No such file or directory)"_s,
                               notLoaded(u"wayland"_s), finalMessage}
                << QString() << u"wayland-1"_s
                << QStringList{u"The Wayland compositor \"wayland-1\" (WAYLAND_DISPLAY) did not "
                               "answer."_s}
                << QStringList{u"qt6-wayland"_s, u"X display"_s};
        QTest::newRow("Wayland chosen, WAYLAND_DISPLAY unset")
                << QStringList{notLoaded(u"wayland"_s), finalMessage} << QString() << QString()
                << QStringList{u"WAYLAND_DISPLAY is not set"_s} << QStringList();
        QTest::newRow("X11, its display gone")
                << QStringList{notLoaded(u"xcb"_s), finalMessage} << u":7"_s << QString()
                << QStringList{u"The X display \":7\" (DISPLAY) did not answer."_s}
                << QStringList{u"compositor"_s, u"qt6-wayland"_s};
        // The misspelt name begins like "wayland" but must not bring up the package. The user gets
        // the names from Qt's closing line instead, in its order.
        QTest::newRow("a plugin name that does not exist")
                << QStringList{notFound(u"wayand"_s), finalMessage} << u":0"_s << QString()
                << QStringList{u"There is no Qt platform plugin \"wayand\""_s,
                               u"Name one of: wayland-egl, minimal, offscreen, xcb, wayland."_s}
                << QStringList{u"desktop session"_s, u"qt6-wayland"_s};
        QTest::newRow("wayland-egl without qt6-wayland")
                << QStringList{notFound(u"wayland-egl"_s), finalMessage} << QString() << QString()
                << QStringList{u"\"wayland-egl\""_s, u"qt6-wayland"_s} << QStringList();
    }

    void explanation()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, display);
        QFETCH(QString, waylandDisplay);
        QFETCH(QStringList, said);
        QFETCH(QStringList, unsaid);
        PlatformStart::Failure failure;
        // The failure is built up line by line; explanation() is asked only after the last one,
        // since the available names come last.
        for (const QString &message : messages)
            PlatformStart::read(failure, message);
        // Both display names are handed in as arguments, so the rows do not depend on the session
        // the test runs in. A null string stands for an unset variable.
        const QString text = PlatformStart::explanation(failure, display, waylandDisplay);
        QVERIFY2(text.startsWith(u"Tessarine cannot open its window.\n"_s), qPrintable(text));
        for (const QString &words : said)
            QVERIFY2(text.contains(words), qPrintable(words + u" not in:\n"_s + text));
        for (const QString &words : unsaid)
            QVERIFY2(!text.contains(words), qPrintable(words + u" in:\n"_s + text));
    }

    // Qt tries the plugins of a list in turn ("wayland;xcb"), and may say twice that one failed.
    void eachPluginOnceInTheOrderTried()
    {
        PlatformStart::Failure failure;
        for (const QString &message :
             {notFound(u"wayland"_s), notLoaded(u"xcb"_s), notFound(u"wayland"_s), finalMessage})
            PlatformStart::read(failure, message);
        // The lists are, in order, the plugins not found, those not loaded and those available.
        // The second report about wayland adds nothing to the first list.
        const PlatformStart::Failure expected{{u"wayland"_s},
                                              {u"xcb"_s},
                                              {u"wayland-egl"_s, u"minimal"_s, u"offscreen"_s,
                                               u"xcb"_s, u"wayland"_s}};
        QCOMPARE(failure, expected);
    }
};

// Only a QCoreApplication is made, so this test needs no platform plugin itself.
QTEST_GUILESS_MAIN(TestPlatformStart)
#include "tst_platformstart.moc"
