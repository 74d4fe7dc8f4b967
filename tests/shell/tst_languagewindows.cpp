// The window at its smallest size (900 x 600) in German, about a third longer than English, and
// in Chinese: the sidebar, the toolbar, the tour and Settings read in the language, and no
// one-line text of theirs is cut. One process a language (its first argument), since the
// widgets take their texts as they are made; the grabs are for a person to look at.
#include "model/sidebarsection.h"
#include "monitoring/railcaption.h"
#include "services/interfacetranslations.h"
#include "settings/settingsview.h"
#include "shell/onboardingtourview.h"
#include "shell/screenhost.h"
#include "shell/settingswindow.h"
#include "shell/sidebarview.h"
#include "shelllaunch.h"
#include "store/machines.h"
#include "support/eventloop.h"
#include "support/labeltext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

QString g_language;

constexpr int Timeout = 30000;

// Buttons and one-line labels whose text is wider than the room they have (a label that wraps or
// elides itself is not one of them), and captions along a rail that their rail cuts short.
QStringList cutTexts(QWidget *root)
{
    QStringList cut;
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        const int needed = metrics.horizontalAdvance(QString(button->text()).remove(u'&'))
                           + (button->icon().isNull() ? 0 : button->iconSize().width());
        if (needed > button->contentsRect().width())
            cut << u"%1 \"%2\" needs %3, has %4"_s.arg(button->objectName(), button->text())
                            .arg(needed)
                            .arg(button->contentsRect().width());
    }
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()
            || drawsRichText(label))
            continue;
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (needed > label->contentsRect().width() + 1)
            cut << u"%1 \"%2\" needs %3, has %4"_s.arg(label->objectName(), label->text())
                            .arg(needed)
                            .arg(label->contentsRect().width());
    }
    for (RailCaption *caption : root->findChildren<RailCaption *>()) {
        if (caption->isVisible() && caption->isElided())
            cut << u"%1 \"%2\" shows \"%3\""_s.arg(caption->objectName(), caption->text(),
                                                   caption->shownLines().join(u' '));
    }
    return cut;
}

// Pages wider than the scroll area that shows them: they run under its vertical scroll bar, as the
// area never scrolls sideways.
QStringList widePages(QWidget *root)
{
    QStringList wide;
    for (QScrollArea *area : root->findChildren<QScrollArea *>()) {
        if (!area->isVisible() || !area->widget()
            || area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            continue;
        if (area->widget()->width() > area->viewport()->width())
            wide << u"%1's page is %2 wide, its view %3"_s.arg(area->objectName())
                            .arg(area->widget()->width())
                            .arg(area->viewport()->width());
    }
    return wide;
}

} // namespace

class TestLanguageWindows : public QObject
{
    Q_OBJECT

    QString grabName(const QString &what) const { return what + u'-' + g_language; }

private slots:
    void initTestCase()
    {
        QVERIFY2(!g_language.isEmpty(), "give the language as the first argument");
        QVERIFY(InterfaceTranslations::install(g_language).isEmpty());
        QCOMPARE(InterfaceTranslations::installedLanguage(), g_language);
        if (g_language == u"zh_CN"_s)
            QVERIFY2(QFontMetrics(QApplication::font()).inFontUcs4(U'设'),
                     "install fonts-noto-cjk");
    }

    void mainWindowAndTour()
    {
        Launch launch(Launch::Unlaunched{{}, QSize(900, 600)}, false);
        launch.show();
        ContentView *window = launch.window();
        window->resize(900, 600);
        OnboardingTourView *tour = window->tour();
        QVERIFY(tour);
        // The card wholly faded in before it is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(tour->isVisible() && !tour->isFading(), Timeout);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        // The sidebar's rows and the tour read in the language.
        const QString train = title(SidebarSection::train);
        QVERIFY2(train != u"Train"_s, qPrintable(train));
        auto *next = tour->findChild<QPushButton *>(u"tour.next"_s);
        QVERIFY(next);
        QVERIFY2(next->text() != u"Next"_s, qPrintable(next->text()));
        saveGrab(window, grabName(u"language-tour-900x600"_s));
        const QStringList tourCut = cutTexts(tour);
        QVERIFY2(tourCut.isEmpty(), qPrintable(tourCut.join(u'\n')));

        // Without the tour: the sidebar and the toolbar alone.
        auto *skip = tour->findChild<QPushButton *>(u"tour.skip"_s);
        QVERIFY(skip);
        skip->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window->tour() || !window->tour()->isVisible(), Timeout);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        saveGrab(window, grabName(u"language-window-900x600"_s));
        const QStringList cut = cutTexts(window->sidebar()) + cutTexts(window->toolbar());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    // Every screen of the sidebar and About, at the smallest size and at the size the window
    // gives itself.
    void everyScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("900x600") << QSize(900, 600);
        QTest::newRow("default") << QSize();
    }

    void everyScreen()
    {
        QFETCH(QSize, size);
        Launch launch(Launch::Unlaunched{{}, size});
        launch.show();
        ContentView *window = launch.window();
        const QString sized = size.isEmpty() ? u"default"_s
                                             : u"%1x%2"_s.arg(size.width()).arg(size.height());
        QStringList cut;
        for (const SidebarSection section :
             {SidebarSection::train, SidebarSection::metrics, SidebarSection::synthetic,
              SidebarSection::upload, SidebarSection::guide, SidebarSection::runs,
              SidebarSection::about}) {
            launch.navigation().setSelection(section);
            // The screens' cross-fade over, so that the grab shows the one screen.
            QTRY_VERIFY_WITH_TIMEOUT(!window->screens()->isTransitioning(), Timeout);
            QVERIFY(EventLoop::postedEventsDelivered(3));
            const QString name = u"language-"_s + rawValue(section) + u'-' + sized;
            saveGrab(window, grabName(name));
            for (const QString &text : cutTexts(window) + widePages(window))
                cut << name + u": "_s + text;
            // The guide's foundation cards too, below its first screenful.
            if (section == SidebarSection::guide) {
                auto *scroll = window->findChild<QScrollArea *>(u"guide.scroll"_s);
                auto *cards = window->findChild<QWidget *>(u"guide.foundations"_s);
                QVERIFY(scroll && cards);
                scroll->ensureWidgetVisible(cards, 0, 40);
                QVERIFY(EventLoop::postedEventsDelivered(3));
                saveGrab(window, grabName(name + u"-foundations"_s));
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }

    void settings()
    {
        StoreFixture fixture;
        auto store = fixture.launch();
        // With a machine, so that the Machines section shows its row too.
        QVERIFY(store->machines());
        QVERIFY(store->machines()->add(u"gpu-box"_s, 0));
        auto *view = new SettingsView({*store->preferences(), *store->credentials(),
                                       *store->pythonSetup(), *store->jobs(), *store->navigation(),
                                       store->machine().home, store->machines()});
        SettingsWindow window(view);
        window.resize(SettingsWindow::contentWidth, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowTitle() != u"Settings"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!store->pythonSetup()->isScanningPythons(), Timeout);
        QVERIFY(EventLoop::postedEventsDelivered(3));
        QScrollArea *scroll = view->scrollArea();
        int page = 0;
        for (int top = 0;; top += scroll->viewport()->height()) {
            scroll->verticalScrollBar()->setValue(top);
            QCoreApplication::processEvents();
            saveGrab(&window, grabName(u"language-settings-"_s + QString::number(++page)));
            if (scroll->verticalScrollBar()->value() >= scroll->verticalScrollBar()->maximum())
                break;
        }
        const QStringList cut = cutTexts(view);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

// The language comes first ("tst_languagewindows de [QtTest's options]").
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && !arguments.at(1).startsWith(u'-'))
        g_language = arguments.takeAt(1);
    TestLanguageWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, arguments);
}

#include "tst_languagewindows.moc"
