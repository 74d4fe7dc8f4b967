#include "controls/focusring.h"
#include "controls/theme.h"
#include "controls/togglerow.h"

#include <QApplication>
#include <QFocusFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// A window with a button, a text field, a switch, a short scroll area over a column of buttons
// that mostly lies out of view, and a last button.
struct Stage
{
    Stage()
    {
        auto *layout = new QVBoxLayout(&window);
        first = new QPushButton(u"First"_s);
        field = new QLineEdit;
        toggle = new ToggleSwitch;
        scroll = new QScrollArea;
        scroll->setFixedHeight(60);
        auto *column = new QWidget;
        auto *columnLayout = new QVBoxLayout(column);
        columnLayout->setSpacing(80); // each next button out of view
        for (int i = 0; i < 10; ++i)
            columnLayout->addWidget(inside.emplace_back(new QPushButton(QString::number(i))));
        scroll->setWidget(column);
        scroll->setWidgetResizable(true);
        last = new QPushButton(u"Last"_s);
        for (QWidget *widget : std::initializer_list<QWidget *>{first, field, toggle, scroll, last})
            layout->addWidget(widget);
        window.resize(240, 300);
        window.show();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("the window did not become active");
    }

    QWidget *tab()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    }

    QFocusFrame *frame() const { return window.findChild<QFocusFrame *>(); }

    FocusRing ring;
    QWidget window;
    QPushButton *first;
    QLineEdit *field;
    ToggleSwitch *toggle;
    QScrollArea *scroll;
    std::vector<QPushButton *> inside;
    QPushButton *last;
};

} // namespace

class TestFocusRing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Tab rings what shows no focus of its own, a click takes the ring away, and Tab brings it
    // back.
    void theKeyboardRingsAndAClickDoesNot()
    {
        Stage stage;
        QTest::mouseClick(stage.first, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), stage.first);
        QCOMPARE(stage.ring.ringed(), nullptr);

        QCOMPARE(stage.tab(), stage.field);
        QCOMPARE(stage.ring.ringed(), nullptr); // a text field shows its own
        QCOMPARE(stage.tab(), stage.toggle);
        QCOMPARE(stage.ring.ringed(), stage.toggle);
        QVERIFY(stage.frame()->isVisible());

        // On the ringed control itself, then on one that takes the focus from a click.
        QTest::mouseClick(stage.toggle, Qt::LeftButton);
        QCOMPARE(stage.ring.ringed(), nullptr);
        QTest::mouseClick(stage.first, Qt::LeftButton);
        QCOMPARE(stage.ring.ringed(), nullptr);

        stage.field->setFocus(Qt::MouseFocusReason);
        QCOMPARE(stage.tab(), stage.toggle);
        QCOMPARE(stage.ring.ringed(), stage.toggle);
        stage.toggle->clearFocus();
        QCOMPARE(stage.ring.ringed(), nullptr);
        QVERIFY(!stage.frame()->isVisible());
    }

    // A click on a button that disables itself leaves no ring on the control Qt then gives the
    // focus to, though Qt gives it for Tab's reason.
    void aClickThatMovesTheFocusOnRingsNothing()
    {
        Stage stage;
        QPushButton *button = stage.inside.front();
        QObject::connect(button, &QPushButton::clicked, button,
                         [button] { button->setEnabled(false); });
        stage.field->setFocus(Qt::MouseFocusReason);
        QCOMPARE(stage.tab(), stage.toggle);
        QCOMPARE(stage.ring.ringed(), stage.toggle);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QCOMPARE(QApplication::focusWidget(), stage.inside.at(1));
        QCOMPARE(stage.ring.ringed(), nullptr);
    }

    // A control out of view as it takes the focus is ringed once the scroll area brings it in;
    // a scroll area that fills its parent's width keeps its ring inside the parent.
    void theRingFollowsIntoView()
    {
        Stage stage;
        stage.toggle->setFocus(Qt::TabFocusReason);
        QCOMPARE(stage.tab(), stage.scroll);
        QCOMPARE(stage.ring.ringed(), stage.scroll);
        QVERIFY(stage.frame()->isVisible());

        QWidget *viewport = stage.scroll->viewport();
        for (QPushButton *button : stage.inside) {
            QCOMPARE(stage.tab(), button);
            QCOMPARE(stage.ring.ringed(), button);
            QFocusFrame *frame = stage.frame();
            QVERIFY2(frame->isVisible(), qPrintable(button->text()));
            QCOMPARE(frame->parentWidget(), viewport);
            QVERIFY(viewport->rect().intersects(frame->geometry()));
        }
        QCOMPARE(stage.tab(), stage.last);
        QCOMPARE(stage.ring.ringed(), stage.last);

        // Back from the end, to the column's last button, far out of view.
        stage.scroll->verticalScrollBar()->setValue(0);
        QTest::keyClick(stage.last, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), stage.inside.back());
        QCOMPARE(stage.ring.ringed(), stage.inside.back());
        QVERIFY(!stage.inside.back()->visibleRegion().isEmpty());
        QVERIFY(stage.frame()->isVisible());

        // The focus given back out of view (the window active again after the wheel scrolled
        // the control away), then the control scrolled back.
        QScrollBar *bar = stage.scroll->verticalScrollBar();
        const int inView = bar->value();
        stage.inside.back()->clearFocus();
        bar->setValue(0);
        stage.inside.back()->setFocus(Qt::ActiveWindowFocusReason);
        QCOMPARE(stage.ring.ringed(), stage.inside.back());
        QVERIFY(!stage.frame()->isVisible());
        bar->setValue(inView);
        QVERIFY(stage.frame()->isVisible());
    }

    // The ring follows the control's own outline just outside it: round ends on a capsule (a
    // path pill, whose corner radius is far more than half its height), rounded corners on a
    // card. It never cuts into the control, and it reaches round all four sides; on a control
    // whose own edge is in the accent (a selected card) it meets that edge, elsewhere a dark
    // line keeps it apart.
    void theRingFollowsTheOutline_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("flush");
        QTest::newRow("capsule") << QSizeF(120, 26) << 999.0 << false;
        QTest::newRow("capsule, exact radius") << QSizeF(120, 26) << 13.0 << false;
        QTest::newRow("card") << QSizeF(200, 120) << 12.0 << false;
        QTest::newRow("selected card") << QSizeF(200, 120) << 12.0 << true;
        QTest::newRow("square corners") << QSizeF(60, 30) << 0.0 << false;
    }

    void theRingFollowsTheOutline()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(bool, flush);
        const QRectF control(QPointF(10, 10), size);
        QImage image((size + QSizeF(20, 20)).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        FocusRing::paint(painter, control, radius, flush);
        painter.end();

        // The control's outline, a pixel in from its edge.
        const double round = std::min(radius, std::min(size.width(), size.height()) / 2) - 1;
        QPainterPath inside;
        inside.addRoundedRect(control.adjusted(1, 1, -1, -1), std::max(round, 0.0),
                              std::max(round, 0.0));
        QStringList cut;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (inside.contains(QPointF(x + 0.5, y + 0.5)) && qAlpha(image.pixel(x, y)) != 0)
                    cut << u"%1,%2"_s.arg(x).arg(y);
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 10).join(u' ')));
        const QPointF centre = control.center();
        for (const QPointF &outside :
             {QPointF(control.left() - 1.5, centre.y()), QPointF(control.right() + 0.5, centre.y()),
              QPointF(centre.x(), control.top() - 1.5),
              QPointF(centre.x(), control.bottom() + 0.5)}) {
            QVERIFY2(qAlpha(image.pixel(outside.toPoint())) > 128,
                     qPrintable(u"%1,%2"_s.arg(outside.x()).arg(outside.y())));
        }
        // The pixel just outside the edge: the accent where the ring meets the control, the dark
        // line elsewhere.
        const QColor edge = QColor::fromRgba(image.pixel(int(control.left()) - 1, int(centre.y())));
        const QColor accent = Theme::color(Theme::Color::accent);
        const bool accentThere = std::abs(edge.red() - accent.red()) < 40
                                 && std::abs(edge.green() - accent.green()) < 40;
        QCOMPARE(accentThere, flush);
    }

    // What draws its own ring (a list's current row) learns from a click that the focus no
    // longer moves by the keyboard.
    void aClickEndsTheKeyboardsMarkEverywhere()
    {
        Stage stage;
        auto *list = new QListWidget;
        list->addItems({u"One"_s, u"Two"_s});
        stage.window.layout()->addWidget(list);
        QTRY_VERIFY(list->isVisible());
        stage.last->setFocus(Qt::TabFocusReason);
        QCOMPARE(stage.tab(), list);
        QVERIFY(FocusRing::movedByKeyboard(list));
        QCOMPARE(stage.ring.ringed(), nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(!FocusRing::movedByKeyboard(list));
    }
};

QTEST_MAIN(TestFocusRing)
#include "tst_focusring.moc"
