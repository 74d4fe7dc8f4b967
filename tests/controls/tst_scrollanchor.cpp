#include "controls/scrollanchor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace tessarine;

namespace {

// A section of the form: a fixed row, and a line below it that shows only when asked.
struct Section
{
    QWidget *frame;
    QLabel *row;
    QLabel *line;
};

Section addSection(QVBoxLayout *column, QWidget *content, const QString &name)
{
    auto *frame = new QWidget(content);
    frame->setObjectName(name);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *row = new QLabel(name, frame);
    row->setFixedHeight(120);
    layout->addWidget(row);
    auto *line = new QLabel(u"A status line"_s, frame);
    line->setFixedHeight(40);
    line->hide();
    layout->addWidget(line);
    column->addWidget(frame);
    return {frame, row, line};
}

} // namespace

class TestScrollAnchor : public QObject
{
    Q_OBJECT

private slots:
    // Input that comes before the event loop settles a change (a busy machine, or keys and
    // clicks handled in one go) still moves the place kept to where the pointer now is.
    void pointerMovedWhileAChangeWaitsIsFollowed()
    {
        QScrollArea area;
        area.resize(300, 300);
        area.setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        const Section above = addSection(column, content, u"above"_s);
        const Section first = addSection(column, content, u"first"_s);
        const Section second = addSection(column, content, u"second"_s);
        for (int i = 0; i < 4; ++i)
            addSection(column, content, u"below%1"_s.arg(i));
        area.setWidget(content);
        new ScrollAnchor(&area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar *bar = area.verticalScrollBar();
        const auto shownAt = [&](QWidget *widget) {
            return widget->mapTo(area.viewport(), QPoint()).y();
        };
        bar->setValue(bar->value() + shownAt(first.frame) - 20);
        QTRY_COMPARE(shownAt(first.frame), 20);

        // The pointer rests on the second section, and that place is kept.
        QCursor::setPos(second.row->mapToGlobal(second.row->rect().center()));
        QTest::mouseMove(second.row, second.row->rect().center());
        QCoreApplication::processEvents();
        const int firstAt = shownAt(first.frame);
        const int tall = content->height();

        // A line shows above what is in view; before the event loop comes round to settling
        // that change, the pointer moves onto the first section and a line of its own shows
        // below its row.
        above.line->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QPoint onFirst = first.row->rect().center();
        QCursor::setPos(first.row->mapToGlobal(onFirst));
        QEnterEvent enter(onFirst, first.row->mapTo(first.row->window(), onFirst),
                          first.row->mapToGlobal(onFirst));
        QCoreApplication::sendEvent(first.row, &enter);
        first.line->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Once both lines are laid out, the first section stays where the pointer found it: its
        // own line grows below its row.
        QTRY_COMPARE(content->height(), tall + above.line->height() + first.line->height());
        QTRY_COMPARE(shownAt(first.frame), firstAt);
        QCOMPARE(shownAt(second.frame), firstAt + first.frame->height() + column->spacing());
    }
};

QTEST_MAIN(TestScrollAnchor)
#include "tst_scrollanchor.moc"
