// The real application started where it cannot open a window: it ends with words that say what
// to do and a plain failure status, never with Qt's abort.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestWindowSystemStart : public QObject
{
    Q_OBJECT

private slots:
    // Each row names the variables one start gets and the phrases its error output must hold. An
    // empty platform, sessionType or display leaves that variable out of the environment.
    void endsInWords_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("said");

        QTest::newRow("a platform plugin that does not exist")
                << u"nosuch"_s << QString() << QString()
                << QStringList{u"There is no Qt platform plugin \"nosuch\""_s, u"xcb"_s};
        QTest::newRow("X11 without a display")
                << u"xcb"_s << QString() << QString() << QStringList{u"DISPLAY is not set"_s};
        // The display is set here, so the expected words blame the server behind it, not a missing
        // DISPLAY.
        QTest::newRow("X11, a display nobody serves")
                << u"xcb"_s << QString() << u":59731"_s
                << QStringList{u"The X display \":59731\" (DISPLAY) did not answer."_s};
        // Qt tries Wayland first, then X11. Whether qt6-wayland is installed or not, the words
        // say what Wayland lacks.
        QTest::newRow("a Wayland session without a compositor or an X server")
                << QString() << u"wayland"_s << QString()
                << QStringList{u"Wayland"_s, u"DISPLAY is not set"_s};
    }

    void endsInWords()
    {
        QFETCH(QString, platform);
        QFETCH(QString, sessionType);
        QFETCH(QString, display);
        QFETCH(QStringList, said);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removes what the desktop running the test has set; otherwise an inherited DISPLAY could
        // let the application open a real window.
        for (const QString &name :
             {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"XDG_SESSION_TYPE"_s,
              u"XDG_CURRENT_DESKTOP"_s, u"XDG_SESSION_DESKTOP"_s})
            environment.remove(name);
        // Settings and runtime files go to a fresh directory. WAYLAND_DISPLAY is a relative name,
        // looked up in XDG_RUNTIME_DIR, where no such socket exists.
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_CONFIG_HOME"_s, home.path() + u"/.config"_s);
        environment.insert(u"XDG_RUNTIME_DIR"_s, home.path());
        environment.insert(u"WAYLAND_DISPLAY"_s, u"tessarine-no-compositor"_s);
        if (!platform.isEmpty())
            environment.insert(u"QT_QPA_PLATFORM"_s, platform);
        if (!sessionType.isEmpty())
            environment.insert(u"XDG_SESSION_TYPE"_s, sessionType);
        if (!display.isEmpty())
            environment.insert(u"DISPLAY"_s, display);
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(TESSARINE_APP), {});
        // False on a timeout and also when the program could not be started, so a wrong
        // TESSARINE_APP path fails here.
        QVERIFY(app.waitForFinished(120'000));
        const QString errors = QString::fromLocal8Bit(app.readAllStandardError());
        // An abort ends the process by a signal, which QProcess reports as CrashExit.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        // QVERIFY2 instead of QCOMPARE, so that a failure prints what the application wrote.
        QVERIFY2(app.exitCode() == 1, qPrintable(errors));
        QVERIFY2(errors.contains(u"Tessarine cannot open its window."_s), qPrintable(errors));
        for (const QString &words : said)
            QVERIFY2(errors.contains(words), qPrintable(words + u" not in:\n"_s + errors));
        // These words belong to Qt's own fatal message about platform plugins, which must not
        // appear beside the application's.
        QVERIFY2(!errors.contains(u"Reinstalling the application"_s), qPrintable(errors));
    }
};

// The test itself runs on QCoreApplication, so it needs no display either.
QTEST_GUILESS_MAIN(TestWindowSystemStart)
#include "tst_windowsystemstart.moc"
