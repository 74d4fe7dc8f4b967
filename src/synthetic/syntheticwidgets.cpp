/*
 * Builds small form controls: a segmented choice, a one-line label that shortens long text in the
 * middle, and helpers for notes, problem lines and plain fields. The choice keeps its state in a
 * button group whose ids are the segment indexes. The label stores the full line apart from the
 * shown one: a new text or a new width cuts the shown text afresh from the full line. Copying by
 * key, by menu or by mouse selection goes through copiedText(), which maps positions in the shown
 * text back to the full line.
 */
#include "synthetic/syntheticwidgets.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

SegmentedControl::SegmentedControl(const QStringList &titles, QWidget *parent)
    : ChoiceGroup(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString accent = Theme::color(Theme::Color::accent).name();
    for (int i = 0; i < titles.size(); ++i) {
        auto *segment = new QPushButton(titles.at(i), this);
        segment->setObjectName(u"segment."_s + QString::number(i));
        segment->setCheckable(true);
        // Read as the radio buttons they are; the group keeps them exclusive.
        segment->setAutoExclusive(true);
        segment->setFocusPolicy(Qt::TabFocus);
        // Only the outer corners of the row are rounded, so that neighbours join flush; with a
        // single title both tests hold and it is rounded on both sides.
        const QString left = i == 0 ? u"6px"_s : u"0px"_s;
        const QString right = i == titles.size() - 1 ? u"6px"_s : u"0px"_s;
        segment->setStyleSheet(u"QPushButton { border-radius: 0px; border-top-left-radius: %1;"
                               u" border-bottom-left-radius: %1; border-top-right-radius: %2;"
                               u" border-bottom-right-radius: %2; padding: 4px 14px; }"
                               u" QPushButton:checked { background: %3; color: #1a100a;"
                               u" border-color: %3; }"_s.arg(left, right, accent));
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    layout->addStretch(1);
    m_group->setExclusive(true);
    // idClicked comes from clicks and not from setChecked(), so setCurrentIndex() does not report
    // back.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedControl::activated);
}

int SegmentedControl::currentIndex() const
{
    // The result is -1 while no segment is checked, as it is right after construction.
    return m_group->checkedId();
}

void SegmentedControl::setCurrentIndex(int index)
{
    // An index with no segment leaves the current choice as it is.
    if (QAbstractButton *button = m_group->button(index))
        button->setChecked(true);
}

ElidedLabel::ElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ignored lets the layout give the label a width of its own choosing, however long the line
    // is; the cut then follows that width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString &text)
{
    // The same line arriving again leaves the shown text, and a selection in it, untouched.
    if (text == m_fullText && !QLabel::text().isEmpty())
        return;
    m_fullText = text;
    setToolTip(text);
    setAccessibleName(text);
    elide();
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const
{
    // Measured on the full line: the shown text would give only the width of its cut form, and the
    // label would no longer ask for the room it needs.
    return {fontMetrics().horizontalAdvance(m_fullText), QLabel::sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    // The tooltip holds the whole of it, and so does a copy.
    setText(fontMetrics().elidedText(m_fullText, Qt::ElideMiddle, std::max(0, width())));
}

QString ElidedLabel::copiedText() const
{
    const QString shown = text();
    if (!hasSelectedText())
        return m_fullText;
    const qsizetype from = selectionStart();
    const qsizetype to = from + selectedText().size();
    // The shown text is the line's start, "…", and its end.
    const qsizetype mark = shown.indexOf(u'\u2026');
    const qsizetype tail = shown.size() - mark - 1;
    // A line with an "…" of its own can put the first mark somewhere other than the cut. Positions
    // are mapped only when the parts around the mark really are the line's two ends.
    const bool cut = shown != m_fullText && mark >= 0
                     && m_fullText.startsWith(QStringView(shown).first(mark))
                     && m_fullText.endsWith(QStringView(shown).last(tail));
    // Shown in full, the selection is already right; if the cut cannot be located, the whole line
    // is copied rather than a wrong part.
    if (!cut)
        return shown == m_fullText ? selectedText() : m_fullText;
    // Positions after the mark stand for the letters as far into the line's end.
    const auto inLine = [&](qsizetype at) {
        // For "abcdefghij" shown as "abc…hij", mark and tail are both 3. Selecting "c…" spans 2 to
        // 4; the end 4 maps to 10 - 3 + 0 = 7, and the copy is "cdefg".
        return at <= mark ? at : m_fullText.size() - tail + (at - mark - 1);
    };
    const qsizetype start = from > mark ? inLine(from) : from;
    const qsizetype end = to > mark ? inLine(to) : to;
    return m_fullText.mid(start, end - start);
}

void ElidedLabel::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(copiedText());
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ElidedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so that the selection is final and the clipboard text set below
    // is the one that stays.
    QLabel::mouseReleaseEvent(event);
    // The selection a middle click pastes holds the line too, not its shortened form.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(copiedText(), QClipboard::Selection);
}

void ElidedLabel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(tr("Copy"));
    copy->setObjectName(u"elided.copy"_s);
    connect(copy, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(copiedText()); });
    QAction *all = menu.addAction(tr("Select All"));
    // Selection positions count letters of the shown text, so its length is used here and not that
    // of the full line; copiedText() widens the result.
    connect(all, &QAction::triggered, this, [this] { setSelection(0, int(text().size())); });
    menu.exec(event->globalPos());
}

QLabel *noteLabel(const QString &text, Theme::TextStyle style, Theme::Color color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    Theme::style(label, style, color);
    return label;
}

QLabel *problemLine(const QString &objectName, QWidget *parent)
{
    QLabel *label = noteLabel({}, Theme::TextStyle::callout, Theme::Color::red, parent);
    label->setObjectName(objectName);
    label->hide();
    return label;
}

void showProblem(QLabel *line, const QString &problem)
{
    line->setText(problem);
    // An empty problem hides the line, so it takes no room in the layout.
    line->setVisible(!problem.isEmpty());
}

QLineEdit *plainField(const QString &title, const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(title);
    field->setAccessibleName(title);
    return field;
}

} // namespace tessarine
