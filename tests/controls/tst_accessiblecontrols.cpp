// What a screen reader is told of each shared control: its role, name, value, description and
// state.

#include "controls/accessiblesource.h"
#include "controls/fittedlabel.h"
#include "controls/glasscard.h"
#include "controls/glassstyle.h"
#include "controls/headerview.h"
#include "controls/infopill.h"
#include "controls/multilinechart.h"
#include "controls/numberfield.h"
#include "controls/stattile.h"
#include "controls/symbolview.h"
#include "controls/togglerow.h"
#include "controls/wrappedlabel.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// Makes a control in `parent` and gives back the widget a screen reader is asked about.
using Make = std::function<QWidget *(QWidget *parent)>;

// A card that takes clicks, holding two texts.
QWidget *clickableCard(QWidget *parent)
{
    // The second argument makes the card take clicks; the table's plain card passes false there.
    // The two labels are given texts that differ, so the expected name "Open, the run folder"
    // shows that both are read, in this order and joined by a comma.
    auto *card = new GlassCard(12, true, parent);
    auto *column = new QVBoxLayout(card);
    column->addWidget(new FittedLabel(u"Open"_s, 1.0, card));
    column->addWidget(new WrappedLabel(u"the run folder"_s, card));
    return card;
}

} // namespace

// Lets a data table carry a factory in a column and QFETCH take it out again. The macro
// specializes a Qt template, so it has to stand at global scope, after the unnamed namespace has
// closed.
Q_DECLARE_METATYPE(Make)

class TestAccessibleControls : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds a factory and not a widget, because the table is filled before any row runs:
    // the widget is made later, inside a window that lives only as long as its own row. The
    // factory may return a part of what it builds, such as a switch inside its row, when that part
    // is what a screen reader meets.
    void eachControlSaysWhatItIs_data()
    {
        // Every row below has to stream its five values in this order and with these exact types;
        // a plain string literal would not match the QString columns.
        QTest::addColumn<Make>("make");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("description");

        // Thirty pixels are too few for this caption, so what is painted and what is read must
        // differ here: the name has to come from the full text.
        QTest::newRow("a caption cut short reads whole") << Make([](QWidget *parent) {
            auto *label = new FittedLabel(u"Remove adapters after fuse"_s, 1.0, parent);
            label->setFixedWidth(30);
            return label;
        }) << QAccessible::StaticText << u"Remove adapters after fuse"_s
                                                         << QString() << QString();
        // The title label is looked up by its object name inside the header. Should that name
        // change, findChild gives null, no interface is found for it, and the row fails at the
        // first check in the test body.
        QTest::newRow("a screen's title is a heading") << Make([](QWidget *parent) {
            auto *header = new HeaderView(u"Runs"_s, u"Every run"_s, u"folder"_s, parent);
            return header->findChild<QWidget *>(u"header.title"_s);
        }) << QAccessible::Heading << u"Runs"_s << QString()
                                                       << QString();
        QTest::newRow("a section's title is a heading")
                << Make([](QWidget *parent) { return new SectionTitle(u"Output"_s, parent); })
                << QAccessible::Heading << u"Output"_s << QString() << QString();
        // The backticks mark code only once inline code is switched on, so the label is set up
        // that way before its name is read.
        QTest::newRow("wrapped text reads without its code marks") << Make([](QWidget *parent) {
            auto *label = new WrappedLabel(u"Run `pip install velotune` first"_s, parent);
            label->setInlineCode(true);
            return label;
        }) << QAccessible::StaticText << u"Run pip install velotune first"_s
                                                                   << QString() << QString();
        QTest::newRow("a symbol beside a text only decorates")
                << Make([](QWidget *parent) { return new SymbolView(u"folder"_s, 14, {}, parent); })
                << QAccessible::Whitespace << QString() << QString() << QString();
        // The same kind of control as in the row before; the accessible name alone turns it from
        // Whitespace into Graphic.
        QTest::newRow("a symbol that says something is an image") << Make([](QWidget *parent) {
            auto *symbol = new SymbolView(u"xmark.octagon.fill"_s, 14, {}, parent);
            symbol->setAccessibleName(u"Too large"_s);
            return symbol;
        }) << QAccessible::Graphic << u"Too large"_s << QString() << QString();
        QTest::newRow("a card that takes no clicks holds what it shows")
                << Make([](QWidget *parent) { return new GlassCard(12, false, parent); })
                << QAccessible::Client << QString() << QString() << QString();
        QTest::newRow("a card that takes clicks is a button named by its texts")
                << Make(&clickableCard) << QAccessible::Button << u"Open, the run folder"_s
                << QString() << QString();
        QTest::newRow("a pill that opens a folder is a button") << Make([](QWidget *parent) {
            return new InfoPill(u"Output: /tmp/run-a"_s, u"folder"_s, u"/tmp"_s, parent);
        }) << QAccessible::Button << u"Output: /tmp/run-a"_s << QString()
                                                                << u"Open in File Manager"_s;
        QTest::newRow("a tile is its caption and its value")
                << Make([](QWidget *parent) { return new StatTile(u"Loss"_s, u"0.412"_s, parent); })
                << QAccessible::Grouping << u"Loss"_s << u"0.412"_s << QString();
        // The row carries the title, yet the switch inside it is what gets asked, so this checks
        // that the title is handed on to the child.
        QTest::newRow("a switch is named by its row") << Make([](QWidget *parent) {
            auto *row = new ToggleRow(u"Evaluate test split"_s, true, parent);
            return row->toggleSwitch();
        }) << QAccessible::CheckBox << u"Evaluate test split"_s
                                                      << QString() << QString();
        // The entry has its caption both as name and as description, while the number 4 is read as
        // the text "4".
        QTest::newRow("a number field is named by its caption") << Make([](QWidget *parent) {
            return (new NumberField(u"Batch size"_s, 4, parent))->entry();
        }) << QAccessible::EditableText << u"Batch size"_s << u"4"_s
                                                                << u"Batch size"_s;
        // With no chart title given, the name is that of the single series. The description
        // follows from the samples 2, 1, 0.5: three of them at steps 0 to 2, the last and lowest
        // 0.5, the highest 2, each figure written with three decimals.
        QTest::newRow("a chart says what its lines show")
                << Make([](QWidget *parent) {
                       return new MultiLineChart({ChartSeries(u"loss"_s, u"Train loss"_s, Qt::red,
                                                              {2, 1, 0.5})},
                                                 std::nullopt, {}, parent);
                   })
                << QAccessible::Chart << u"Train loss"_s << QString()
                << u"Train loss: 3 samples, steps 0 to 2, latest 0.500, lowest 0.500, "
                   u"highest 2.000."_s;
        // With no series at all, the placeholder text takes the place of the figures, and the name
        // is the title passed in.
        QTest::newRow("a chart without data says it waits") << Make([](QWidget *parent) {
            return new MultiLineChart({}, u"Loss"_s, u"Awaiting data."_s, parent);
        }) << QAccessible::Chart << u"Loss"_s << QString() << u"Awaiting data."_s;
        QTest::newRow("a scroll area is a pane named for what it scrolls")
                << Make([](QWidget *parent) {
                       auto *area = new QScrollArea(parent);
                       GlassStyle::clearScrollArea(area, u"Settings"_s);
                       return area;
                   })
                << QAccessible::Pane << u"Settings"_s << QString() << QString();
    }

    // Runs once per row. The window is declared before the widget is made and owns it, so both go
    // at the end of the row, even when a check returns early. Nothing is shown: the interfaces
    // answer for hidden widgets too.
    void eachControlSaysWhatItIs()
    {
        QFETCH(Make, make);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, description);
        QWidget window;
        QWidget *widget = make(&window);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        // Must come before the comparisons, which go through the pointer.
        QVERIFY(iface);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->text(QAccessible::Value), value);
        QCOMPARE(iface->text(QAccessible::Description), description);
    }

    // A card read as a button is pressed as one, and what it holds is read as its name only.
    void aClickableCardIsPressedLikeAButton()
    {
        QWidget window;
        // The helper returns a plain QWidget, and the typed pointer is needed for the clicked
        // signal and setInteractive. The cast is unchecked, so it relies on the helper making a
        // GlassCard.
        auto *card = static_cast<GlassCard *>(clickableCard(&window));
        QSignalSpy clicked(card, &GlassCard::clicked);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        // The labels already make up the button's name; listed as children too, they would be read
        // twice.
        QCOMPARE(iface->childCount(), 0);
        QAccessibleActionInterface *actions = iface->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        // The count is read without running the event loop, so the action has to emit clicked
        // before it returns, and just once.
        QCOMPARE(clicked.size(), 1);
        // Made plain, it is neither pressed nor a button any more.
        card->setInteractive(false);
        // The interface and its actions are the ones fetched while the card was still a button.
        // They have to work out role, actions and children at each question, not keep the first
        // answer.
        QCOMPARE(iface->role(), QAccessible::Client);
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(iface->childCount() > 0);
    }

    // A switch tells whether it is on, and a new title names it anew.
    void aSwitchFollowsItsRow()
    {
        ToggleRow row(u"Mask prompt loss"_s, false);
        // One interface is kept through the whole test, so state and name must be read from the
        // live switch after setOn and setTitle.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row.toggleSwitch());
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->state().checked);
        row.setOn(true);
        QVERIFY(iface->state().checked);
        row.setTitle(u"Fuse into a merged model"_s);
        QCOMPARE(iface->text(QAccessible::Name), u"Fuse into a merged model"_s);
    }

    // Live figures are read as they are now: a tile's new value, a chart's samples as they came.
    void liveFiguresReadAsTheyAreNow()
    {
        QWidget window;
        auto *tile = new StatTile(u"Loss"_s, u"-"_s, &window);
        // The series starts without samples; they are appended further down, after the interface
        // has been fetched.
        auto *chart = new MultiLineChart({ChartSeries(u"loss"_s, u"Train loss"_s, Qt::red)},
                                         std::nullopt, {}, &window);
        QAccessibleInterface *tileFace = QAccessible::queryAccessibleInterface(tile);
        QAccessibleInterface *chartFace = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(tileFace->text(QAccessible::Value), u"-"_s);
        tile->setValue(u"0.398"_s);
        QCOMPARE(tileFace->text(QAccessible::Value), u"0.398"_s);
        // The value label inside the tile is an element of its own and must not lag behind the
        // tile.
        QCOMPARE(QAccessible::queryAccessibleInterface(tile->valueLabel())->text(QAccessible::Name),
                 u"0.398"_s);
        // Sample i is 1 / (i + 1), so the hundredth is 1 / 100, read as 0.010, and the steps run
        // from 0 to 99. Only the start of the sentence is compared, which leaves the lowest and
        // highest figures out of this check.
        for (int i = 0; i < 100; ++i)
            chart->appendSample(0, 1.0 / (i + 1));
        QVERIFY(chartFace->text(QAccessible::Description)
                        .startsWith(u"Train loss: 100 samples, steps 0 to 99, latest 0.010,"_s));
    }
};

// Supplies a main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestAccessibleControls)
#include "tst_accessiblecontrols.moc"
