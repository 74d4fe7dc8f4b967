#include "controls/appstyle.h"
#include "controls/theme.h"
#include "support/eventloop.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Whether a plugin of Qt's image formats is mapped into this process.
bool imageFormatPluginLoaded()
{
    QFile maps(u"/proc/self/maps"_s);
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

} // namespace

class AppStyleTest : public QObject
{
    Q_OBJECT

private slots:
    // First, while nothing else in this process has read an image: a window with a menu bar,
    // under the application's look, comes to its first frame without Qt's image format plugins.
    void menuBarLoadsNoImageFormat()
    {
        if (imageFormatPluginLoaded())
            QSKIP("an image format plugin was loaded before this test");
        Theme::apply(*qApp);
        QMainWindow window;
        window.menuBar()->addMenu(u"&File"_s);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // What the first frame handed on to later turns of the loop has run too.
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QVERIFY(!imageFormatPluginLoaded());
        auto *extension = window.menuBar()->findChild<QToolButton *>();
        QVERIFY(extension);
        QCOMPARE(extension->icon().availableSizes(),
                 (QList<QSize>{QSize(8, 5), QSize(16, 10), QSize(32, 20)}));
    }

    // Every way of asking the icons gives what the base style's own icons give.
    void extensionIconsAreTheBaseStyles_data()
    {
        QTest::addColumn<int>("pixmap");
        QTest::addColumn<int>("direction");
        QTest::addColumn<bool>("withOption");
        for (const auto &[which, name] :
             {std::pair{QStyle::SP_ToolBarHorizontalExtensionButton, "horizontal"},
              std::pair{QStyle::SP_ToolBarVerticalExtensionButton, "vertical"}}) {
            for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
                const char *side = direction == Qt::LeftToRight ? "ltr" : "rtl";
                QTest::addRow("%s %s, option", name, side) << int(which) << int(direction) << true;
                QTest::addRow("%s %s, application", name, side)
                        << int(which) << int(direction) << false;
            }
        }
    }

    void extensionIconsAreTheBaseStyles()
    {
        QFETCH(int, pixmap);
        QFETCH(int, direction);
        QFETCH(bool, withOption);
        const auto which = QStyle::StandardPixmap(pixmap);
        QStyleOption option;
        option.direction = Qt::LayoutDirection(direction);
        const QStyleOption *asked = withOption ? &option : nullptr;

        // An option's direction wins over the application's.
        const Qt::LayoutDirection before = QGuiApplication::layoutDirection();
        const Qt::LayoutDirection other = direction == Qt::LeftToRight ? Qt::RightToLeft
                                                                       : Qt::LeftToRight;
        QGuiApplication::setLayoutDirection(withOption ? other : Qt::LayoutDirection(direction));
        const std::unique_ptr<QStyle> base(QStyleFactory::create(u"Fusion"_s));
        const QIcon expected = base->standardIcon(which, asked);
        AppStyle style(QStyleFactory::create(u"Fusion"_s));
        const QIcon read = style.standardIcon(which, asked);
        QGuiApplication::setLayoutDirection(before);

        QCOMPARE(read.isNull(), expected.isNull());
        QVERIFY(!read.isNull());
        QCOMPARE(read.availableSizes(), expected.availableSizes());
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const QSize size : {QSize(8, 5), QSize(12, 12), QSize(16, 10), QSize(40, 40)}) {
                for (const double ratio : {1.0, 2.0}) {
                    QCOMPARE(read.actualSize(size, mode), expected.actualSize(size, mode));
                    QCOMPARE(read.pixmap(size, ratio, mode).toImage(),
                             expected.pixmap(size, ratio, mode).toImage());
                }
            }
        }
    }
};

QTEST_MAIN(AppStyleTest)
#include "tst_appstyle.moc"
