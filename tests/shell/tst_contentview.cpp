#include "shell/contentview.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

using namespace tessarine;

class TestContentView : public QObject
{
    Q_OBJECT

private slots:
    void fontsRender()
    {
        // Without font files Qt still reports families and draws boxes; this catches that.
        QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4('A'), "install fonts-dejavu-core");
    }

    void windowIsTitled()
    {
        ContentView window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("Tessarine"));
        QVERIFY(window.minimumWidth() >= 880);
        QVERIFY(window.minimumHeight() >= 600);
    }
};

QTEST_MAIN(TestContentView)
#include "tst_contentview.moc"
