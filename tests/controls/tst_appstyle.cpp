#include "controls/appstyle.h"
#include "controls/theme.h"
#include "support/eventloop.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPaintEngine>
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

// A paint device that keeps the texts drawn on it, as they are handed to the paint engine.
class TextRecorder : public QPaintDevice
{
public:
    QStringList texts() const { return m_engine.texts; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 400;
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            texts.append(item.text());
        }
        Type type() const override { return User; }
        QStringList texts;
    };
    mutable Engine m_engine;
};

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

    // A closed menu whose choice does not fit its field ends the choice with "…", as a label
    // does, rather than cutting it off in the middle of a letter; one that fits is drawn whole.
    void closedMenuElidesItsChoice()
    {
        Theme::apply(*qApp);
        const QString longChoice = u"synthetic-sft-alpaca-20250101-101010 — SFT · OpenAI · "
                                   "120 records · Dec 15, 9:06 AM"_s;
        for (const auto &[text, width] : {std::pair{longChoice, 180}, std::pair{u"Start fresh"_s,
                                                                                 180}}) {
            QComboBox combo;
            combo.addItem(text);
            combo.resize(width, combo.sizeHint().height());
            TextRecorder device;
            combo.render(&device);
            const QStringList drawn = device.texts();
            QCOMPARE(drawn.size(), 1);
            if (text == longChoice) {
                QVERIFY2(drawn.first().endsWith(u"\u2026"_s), qPrintable(drawn.first()));
                QVERIFY(longChoice.startsWith(drawn.first().chopped(1)));
                QVERIFY(combo.fontMetrics().horizontalAdvance(drawn.first()) < width);
            } else {
                QCOMPARE(drawn.first(), text);
            }
        }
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
