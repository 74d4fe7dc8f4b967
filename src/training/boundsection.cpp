/*
 * Provides the base of the training form's sections and the segmented picker they use. A section's
 * factory methods make a control, connect its edit signal to edit(), and register a refresh that
 * writes the stored value back into the control. edit() hands a changed copy of the settings to
 * the store; the store's trainingChanged signal runs refresh(), which first makes the late rows
 * that are now due and then runs the registered refreshes. Rows are counted by add() and addWhen()
 * in the order of the calls, and that count later decides where a late row is inserted.
 */
#include "training/boundsection.h"

#include "controls/fittedlabel.h"
#include "controls/glassstyle.h"
#include "controls/numberfield.h"
#include "controls/rowreveal.h"
#include "controls/theme.h"
#include "controls/togglerow.h"
#include "controls/wheelguard.h"
#include "controls/wrappedlabel.h"
#include "model/trainingproblems.h"
#include "pickers/hfassetpicker.h"
#include "store/jobsettings.h"
#include "training/focuschain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

constexpr int segmentMargin = 2;
constexpr int segmentSpacing = 2;
constexpr int rowGap = 6;

// One segment: its title on the accent when picked, a faint fill under the pointer.
class Segment : public QAbstractButton
{
public:
    Segment(const QString &title, QWidget *parent)
        : QAbstractButton(parent)
    {
        setText(title);
        setCheckable(true);
        // Read as the radio buttons they are; the group keeps them exclusive.
        setAutoExclusive(true);
        // Hover events repaint the segment as the pointer enters and leaves, which the
        // underMouse() fill in paintEvent() depends on.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        // Fixed both ways: a segment is as large as its sizeHint(), the size that rowsAt() and
        // place() reckon with.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        // Measured once per text and font: a wrapping row asks every segment at every width.
        if (!m_hint.isValid() || m_hintText != text()) {
            const QFontMetrics metrics(font());
            m_hintText = text();
            // The additions are the room around the title, split between both sides: a title 40
            // wide and 16 high gives a segment of 64 by 26.
            m_hint = QSize(metrics.horizontalAdvance(m_hintText) + 24, metrics.height() + 10);
        }
        return m_hint;
    }

protected:
    void changeEvent(QEvent *event) override
    {
        // sizeHint() notices a new text by comparing it, but not a new font, so the cached size is
        // dropped here.
        if (event->type() == QEvent::FontChange)
            m_hint = QSize();
        QAbstractButton::changeEvent(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor textColor = Theme::color(Theme::Color::primary);
        if (isChecked()) {
            GlassStyle::fill(painter, QRectF(rect()), 6, Theme::color(Theme::Color::accent));
            textColor = QColor(0x1a, 0x10, 0x0a);
        } else if (underMouse()) {
            GlassStyle::fill(painter, QRectF(rect()), 6, QColor(255, 255, 255, 26));
        }
        painter.setPen(textColor);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    mutable QSize m_hint;
    mutable QString m_hintText;
};

} // namespace

SegmentedPicker::SegmentedPicker(const QStringList &titles, const QString &name, QWidget *parent)
    : ChoiceGroup(parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(segmentMargin, segmentMargin, segmentMargin, segmentMargin);
    layout->setSpacing(segmentSpacing);
    m_group->setExclusive(true);
    for (int i = 0; i < titles.size(); ++i) {
        auto *segment = new Segment(titles.at(i), this);
        segment->setObjectName(name + u'.' + QString::number(i));
        m_group->addButton(segment, i);
        layout->addWidget(segment);
    }
    // Maximum keeps a layout from stretching the picker beyond its segments, since the track is
    // painted over the whole widget while it does not wrap.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The store decides what is picked: its change puts the segment back if it refuses.
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::activated);
}

void SegmentedPicker::setWraps(bool wraps)
{
    if (wraps == m_wraps)
        return;
    m_wraps = wraps;
    // The segments are placed by hand while they wrap; the row's layout would fight that.
    delete layout();
    if (!wraps) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(segmentMargin, segmentMargin, segmentMargin, segmentMargin);
        row->setSpacing(segmentSpacing);
        for (QAbstractButton *segment : m_group->buttons())
            row->addWidget(segment);
    }
    // The height depends on the width only while wrapping, so the policy's flag has to change
    // together with m_wraps.
    QSizePolicy policy(wraps ? QSizePolicy::Preferred : QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    updateGeometry();
    // Turning wrapping on need not bring a resize, so the segments are placed at once for the
    // present width; when wrapping is off this returns without doing anything.
    place();
}

// First fills rows greedily at the full width, which gives the number of rows needed, then looks
// for a narrower limit that needs no more rows and so spreads the segments more evenly. Without
// segments the result is an empty list. Layout, painting and height all call this, so they agree
// on the rows for a given width.
QList<QList<QAbstractButton *>> SegmentedPicker::rowsAt(int width) const
{
    // Fills rows in order up to `limit`; a segment wider than that still gets a row of its own.
    const auto fill = [this](int limit) {
        QList<QList<QAbstractButton *>> rows;
        int used = 0;
        for (QAbstractButton *segment : m_group->buttons()) {
            const int w = segment->sizeHint().width();
            // A row is opened only when a segment is about to go into it, so no row stays empty.
            // The test counts the gap before the segment and the margins at both ends.
            if (rows.isEmpty()
                || (!rows.last().isEmpty()
                    && used + segmentSpacing + w + 2 * segmentMargin > limit)) {
                rows.append(QList<QAbstractButton *>());
                used = 0;
            }
            used += (rows.last().isEmpty() ? 0 : segmentSpacing) + w;
            rows.last().append(segment);
        }
        return rows;
    };
    QList<QList<QAbstractButton *>> rows = fill(width);
    // One row needs no evening out, and no rows at all would make the division below divide by
    // zero.
    if (rows.size() < 2)
        return rows;
    // As many rows, as even as they come: a last row of one segment reads as left over.
    int total = 0;
    for (const QAbstractButton *segment : m_group->buttons())
        total += segment->sizeHint().width() + segmentSpacing;
    // Starts at the average row width and widens in steps of 4 until the rows are few enough. Four
    // segments 60 wide at width 200 fill as 3 and 1; the total is 248, the limit 124 still gives
    // four rows, and 128 gives 2 and 2.
    for (int limit = total / int(rows.size()); limit < width; limit += 4) {
        QList<QList<QAbstractButton *>> even = fill(limit);
        if (even.size() <= rows.size())
            return even;
    }
    // No narrower limit held the segments in as many rows, so the greedy rows stand.
    return rows;
}

int SegmentedPicker::rowCount() const
{
    // Counted for the present width, so the answer can change with a resize.
    return m_wraps ? int(rowsAt(width()).size()) : 1;
}

bool SegmentedPicker::hasHeightForWidth() const
{
    return m_wraps;
}

int SegmentedPicker::heightForWidth(int width) const
{
    const QList<QAbstractButton *> buttons = m_group->buttons();
    const int segmentHeight = buttons.isEmpty() ? 0 : buttons.first()->sizeHint().height();
    const int rows = int(rowsAt(width).size());
    // Must match the steps place() takes. With segments 26 high, two rows need 2 * 30 + 6 = 66:
    // they start at y 2 and 38, and the second ends at 64 with its margin below.
    return rows * (segmentHeight + 2 * segmentMargin) + std::max(0, rows - 1) * rowGap;
}

QSize SegmentedPicker::sizeHint() const
{
    if (!m_wraps)
        return QWidget::sizeHint();
    // The limit is far beyond the width of a real row, so the segments all land in one; the hint
    // is the picker's natural, unwrapped width.
    const QList<QList<QAbstractButton *>> oneRow = rowsAt(std::numeric_limits<int>::max() / 2);
    int width = 2 * segmentMargin;
    for (const QAbstractButton *segment : oneRow.value(0))
        width += segment->sizeHint().width() + segmentSpacing;
    // The loop adds a gap after each segment, and the last one has none. Three segments 60 wide
    // give 4 + 186 - 2 = 188, exactly what rowsAt() needs to keep them in one row.
    width -= oneRow.value(0).isEmpty() ? 0 : segmentSpacing;
    return {width, heightForWidth(width)};
}

QSize SegmentedPicker::minimumSizeHint() const
{
    if (!m_wraps)
        return QWidget::minimumSizeHint();
    int widest = 0;
    for (const QAbstractButton *segment : m_group->buttons())
        widest = std::max(widest, segment->sizeHint().width());
    // The picker can shrink until its widest segment just fits with its margins; the height is
    // that of the rows this width leads to.
    return {widest + 2 * segmentMargin, heightForWidth(widest + 2 * segmentMargin)};
}

void SegmentedPicker::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

// Sets the geometry of the segments by hand, row by row, and runs after a resize and when wrapping
// is switched on. While the picker does not wrap, its layout owns the geometry and this must leave
// it alone.
void SegmentedPicker::place()
{
    if (!m_wraps)
        return;
    int y = segmentMargin;
    for (const QList<QAbstractButton *> &row : rowsAt(width())) {
        int x = segmentMargin;
        for (QAbstractButton *segment : row) {
            const QSize size = segment->sizeHint();
            segment->setGeometry(x, y, size.width(), size.height());
            x += size.width() + segmentSpacing;
        }
        // The step covers the segment, the margins of its track above and below, and the gap to
        // the next track.
        y += (row.isEmpty() ? 0 : row.first()->sizeHint().height()) + 2 * segmentMargin + rowGap;
    }
    // The tracks are painted from the segments' geometry, so moving the segments calls for a
    // repaint.
    update();
}

void SegmentedPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = Theme::color(Theme::Color::controlFill);
    if (!m_wraps) {
        GlassStyle::fill(painter, QRectF(rect()), 7, fill);
        return;
    }
    // Each row is a track of its own, as long as its segments.
    for (const QList<QAbstractButton *> &row : rowsAt(width())) {
        if (row.isEmpty())
            continue;
        const QRect first = row.first()->geometry();
        const QRect last = row.last()->geometry();
        // Relies on place() having run for this width. The margin added around the segments is the
        // one that rowsAt() and heightForWidth() allow for, so the track stays inside the widget.
        const QRect track = first.united(last).adjusted(-segmentMargin, -segmentMargin,
                                                        segmentMargin, segmentMargin);
        GlassStyle::fill(painter, QRectF(track), 7, fill);
    }
}

int SegmentedPicker::currentIndex() const
{
    // The result is -1 when no segment is picked, which setCurrentIndex() brings about for an
    // index without a segment.
    return m_group->checkedId();
}

void SegmentedPicker::setCurrentIndex(int index)
{
    if (QAbstractButton *segment = m_group->button(index)) {
        segment->setChecked(true);
        return;
    }
    // No segment for that value: none shows picked.
    m_group->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so exclusivity is off for
    // just this loop.
    for (QAbstractButton *segment : m_group->buttons())
        segment->setChecked(false);
    m_group->setExclusive(true);
}

int SegmentedPicker::count() const
{
    return int(m_group->buttons().size());
}

QString SegmentedPicker::titleAt(int index) const
{
    QAbstractButton *segment = m_group->button(index);
    // An index without a segment gives a null string.
    return segment ? segment->text() : QString();
}

BoundSection::BoundSection(JobSettings &settings, const QString &name, QWidget *parent)
    : FormBlock(parent)
    , m_settings(settings)
{
    setObjectName(name);
    contentLayout()->setSpacing(14);
    // Connecting does not refresh by itself: controls that are not made with a value, such as the
    // text fields and menus, show the stored one only after the first refresh() or the next
    // change.
    connect(&settings, &JobSettings::trainingChanged, this, &BoundSection::refresh);
}

const TrainingConfig &BoundSection::config() const
{
    return m_settings.training();
}

void BoundSection::refresh()
{
    const TrainingConfig &current = m_settings.training();
    const TrainingForm::Layout shown = TrainingForm::layout(current);
    // Making a row appends to m_refreshes, so it has to be done before the loop below starts
    // walking that vector. For the same reason a refresh must not call onRefresh().
    makeShownRows(shown);
    // The rows made late were made just above, with their refreshes, before these run.
    for (const auto &refresh : m_refreshes)
        refresh(current, shown);
}

void BoundSection::addWhen(bool TrainingForm::Layout::*flag, std::function<QWidget *()> make)
{
    // Only the position is reserved here. The widget is made by the first refresh() that finds the
    // flag set, so a section has to be refreshed once before its late rows can appear.
    m_lateRows.push_back(LateRow{m_rows++, flag, std::move(make)});
}

// Makes the late rows whose flag is now set and inserts each where it was declared. Once made, a
// row stays: clearing the flag only hides it. `make` must not call addWhen(), as that would grow
// the vector being walked here.
void BoundSection::makeShownRows(const TrainingForm::Layout &shown)
{
    qsizetype notMade = 0;
    for (LateRow &late : m_lateRows) {
        if (!late.made && shown.*late.flag) {
            QWidget *row = late.make();
            // Made hidden, it grows in with the animations on as a row made with the form does
            // when it is shown; the refresh that follows shows it.
            row->hide();
            // Registers the refresh that shows the row; it runs in the same refresh() call, once
            // this method has returned.
            showWhen(row, late.flag);
            // Late rows above that are still unmade have no place in the layout, so they are taken
            // off the position. With A, late B, late C and D, making C first inserts it at 2 - 1 =
            // 1, between A and D; B made later goes in at 1, before C.
            contentLayout()->insertWidget(int(late.position - notMade), row);
            placeInFocusChain(row);
            late.made = row;
            late.make = nullptr; // what it captured is no longer needed
        }
        if (!late.made)
            ++notMade;
    }
}

// A new widget joins the end of the window's focus chain, however high up it is inserted. This
// moves it next to its neighbours on screen: candidates below are tried from the nearest on, then
// those above.
void BoundSection::placeInFocusChain(QWidget *row)
{
    // The rows below it in the section, then the widgets below the section in its column.
    QList<QWidget *> below;
    const auto following = [&below](QLayout *layout, QWidget *widget) {
        if (!layout)
            return;
        // indexOf() gives -1 for a widget the layout does not hold; i then starts at 0 and the
        // condition i > 0 ends the loop at once. Spacers and nested layouts have no widget and are
        // passed over.
        for (int i = layout->indexOf(widget) + 1; i > 0 && i < layout->count(); ++i) {
            if (QWidget *next = layout->itemAt(i)->widget())
                below.append(next);
        }
    };
    following(contentLayout(), row);
    if (parentWidget())
        following(parentWidget()->layout(), this);
    for (QWidget *next : below) {
        if (FocusChain::placeBefore(row, next))
            return;
    }
    // Nothing below takes Tab (the column's last row): right after the last control above it,
    // not at the end of the window's chain.
    for (int i = contentLayout()->indexOf(row) - 1; i >= 0; --i) {
        QWidget *previous = contentLayout()->itemAt(i)->widget();
        if (previous && FocusChain::placeAfter(row, previous))
            return;
    }
}

void BoundSection::edit(const std::function<void(TrainingConfig &)> &change)
{
    // Works on a copy of the current settings, so that fields other than the changed one keep
    // their values and the store receives the change as a whole through setTraining().
    TrainingConfig edited = m_settings.training();
    change(edited);
    m_settings.setTraining(edited);
}

void BoundSection::showWhen(QWidget *widget, bool TrainingForm::Layout::*flag)
{
    auto *reveal = new RowReveal(widget);
    // m_animatesRows is read when the refresh runs, not now, so a later setAnimatesRows() also
    // holds for rows registered before it.
    onRefresh([this, reveal, flag](const TrainingConfig &, const TrainingForm::Layout &shown) {
        // Hidden, it takes no room; its value stays in the settings.
        reveal->setShown(shown.*flag, m_animatesRows);
    });
}

NumberField *BoundSection::numberField(const QString &title, qint64 TrainingConfig::*field,
                                       const QString &name)
{
    auto *control = new NumberField(title, config().*field, this);
    control->setObjectName(name);
    // The inner lambda may capture `value` by reference because edit() calls it before returning.
    // `field` is a pointer to member, which picks the setting in whatever copy edit() passes in.
    connect(control, &NumberField::valueEdited, this,
            [this, field](qint64 value) { edit([&](TrainingConfig &c) { c.*field = value; }); });
    // The field shows a value the run cannot use as it is typed; the run is refused for it.
    const QString key = name.startsWith(u"train."_s) ? name.sliced(6) : name;
    // Problems are looked up by the name without its "train." prefix of six letters: "train.steps"
    // becomes "steps", and a name without the prefix is used whole. The refresh keeps a bare
    // pointer to the control and is never removed, so the control must not be deleted before the
    // section stops refreshing.
    onRefresh([control, field, key](const TrainingConfig &c, const TrainingForm::Layout &) {
        control->setValue(c.*field);
        control->setProblem(TrainingProblems::numberProblem(c, key));
    });
    return control;
}

// The counterpart of numberField() for double fields, with the same rule for the name and its
// problem key.
FloatingField *BoundSection::floatingField(const QString &title, double TrainingConfig::*field,
                                           const QString &name)
{
    auto *control = new FloatingField(title, config().*field, this);
    control->setObjectName(name);
    connect(control, &FloatingField::valueEdited, this,
            [this, field](double value) { edit([&](TrainingConfig &c) { c.*field = value; }); });
    // The field shows a value the run cannot use as it is typed; the run is refused for it.
    const QString key = name.startsWith(u"train."_s) ? name.sliced(6) : name;
    onRefresh([control, field, key](const TrainingConfig &c, const TrainingForm::Layout &) {
        control->setValue(c.*field);
        control->setProblem(TrainingProblems::numberProblem(c, key));
    });
    return control;
}

ToggleRow *BoundSection::toggleRow(const QString &title, bool TrainingConfig::*field,
                                   const QString &name)
{
    auto *control = new ToggleRow(title, config().*field, this);
    control->setObjectName(name);
    connect(control, &ToggleRow::toggled, this,
            [this, field](bool on) { edit([&](TrainingConfig &c) { c.*field = on; }); });
    // Controls sharing a field are brought into line here: an edit through one reaches the others
    // by way of the store.
    onRefresh([control, field](const TrainingConfig &c, const TrainingForm::Layout &) {
        control->setOn(c.*field);
    });
    return control;
}

TextField::TextField(const QString &caption, const QString &placeholder, QWidget *parent)
    : QWidget(parent)
    , m_entry(new QLineEdit(this))
{
    auto *label = new FittedLabel(caption, 0.8, this);
    label->setObjectName(u"field.caption"_s);
    Theme::style(label, Theme::TextStyle::caption, Theme::Color::secondary);
    m_entry->setPlaceholderText(placeholder);
    m_entry->setToolTip(placeholder);
    // The label is not tied to the entry as its buddy, so the entry gets the caption as its name
    // directly.
    m_entry->setAccessibleName(caption);
    setMinimumWidth(88);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(label);
    column->addWidget(m_entry);
}

TextField *BoundSection::textField(const QString &title, QString TrainingConfig::*field,
                                   const QString &name, const QString &caption)
{
    auto *box = new TextField(caption.isEmpty() ? title : caption, title, this);
    QLineEdit *control = box->entry();
    // The name goes to the inner entry and not to the box that is returned, so a lookup by this
    // name finds the line edit.
    control->setObjectName(name);
    // textEdited reports only what the user types, not setText(), so the refresh below cannot set
    // off another edit.
    connect(control, &QLineEdit::textEdited, this, [this, field](const QString &text) {
        edit([&](TrainingConfig &c) { c.*field = text; });
    });
    onRefresh([control, field](const TrainingConfig &c, const TrainingForm::Layout &) {
        // Only a change from elsewhere is shown: the cursor stays where the user types.
        if (control->text() != c.*field)
            control->setText(c.*field);
    });
    return box;
}

HFAssetPicker *BoundSection::assetPicker(ModelCatalog &catalog, Credentials &credentials,
                                         HFCachedAsset::Kind kind, const QString &placeholder,
                                         const std::optional<QString> &footer,
                                         QString TrainingConfig::*field, const QString &name)
{
    auto *picker = new HFAssetPicker(catalog, credentials, kind, placeholder, footer, this);
    picker->setObjectName(name);
    // Typing, a menu choice and an added id or path all arrive as one edit.
    connect(picker, &HFAssetPicker::textEdited, this, [this, field](const QString &text) {
        edit([&](TrainingConfig &c) { c.*field = text; });
    });
    onRefresh([picker, field](const TrainingConfig &c, const TrainingForm::Layout &) {
        picker->setText(c.*field);
    });
    return picker;
}

QComboBox *BoundSection::choiceMenu(const QList<TrainingForm::TextChoice> &choices,
                                    QString TrainingConfig::*field, const QString &name,
                                    QWidget *parent)
{
    auto *menu = new QComboBox(parent);
    menu->setObjectName(name);
    WheelGuard::guard(menu);
    for (const TrainingForm::TextChoice &choice : choices)
        menu->addItem(choice.title, choice.value);
    // activated reports the user's choice and not setCurrentIndex(), so a refresh does not write
    // to the store. What is stored is the item's data, not the title shown.
    connect(menu, &QComboBox::activated, this, [this, menu, field](int index) {
        const QString value = menu->itemData(index).toString();
        edit([&](TrainingConfig &c) { c.*field = value; });
    });
    // The choices are captured by copy, because the refresh runs long after the caller's list may
    // be gone.
    onRefresh([menu, choices, field](const TrainingConfig &c, const TrainingForm::Layout &) {
        // A value none of the choices stores (from an older settings file) shows no choice.
        menu->setCurrentIndex(TrainingForm::choiceIndex(choices, c.*field));
    });
    return menu;
}

QWidget *BoundSection::row(const QList<QWidget *> &widgets, int spacing)
{
    auto *line = new QWidget(this);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing, the default, leaves the layout with the style's own; 0 is a real value
    // and joins the widgets.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return line;
}

QWidget *BoundSection::captioned(const QString &caption, QWidget *control)
{
    auto *box = new QWidget(this);
    auto *label = new FittedLabel(caption, 0.8, box);
    label->setObjectName(u"field.caption"_s);
    Theme::style(label, Theme::TextStyle::caption, Theme::Color::secondary);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(label);
    column->addWidget(control);
    control->setParent(box);
    // The caption names the control for a screen reader: a picker's field, or the control.
    if (auto *picker = qobject_cast<HFAssetPicker *>(control))
        picker->setCaption(caption);
    else
        control->setAccessibleName(caption);
    return box;
}

QWidget *BoundSection::labelled(const QString &label,
                                const std::function<QWidget *(QWidget *line)> &make,
                                QWidget *parent)
{
    auto *line = new QWidget(parent ? parent : this);
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(label, line);
    caption->setTextFormat(Qt::PlainText);
    layout->addWidget(caption);
    // The control is made after the caption is in the layout, and `make` should give it `line` as
    // its parent, so that it is not moved later.
    QWidget *control = make(line);
    // The caption names the control for a screen reader.
    caption->setBuddy(control);
    layout->addWidget(control);
    // The stretch takes the spare width, so caption and control stay together at the start of the
    // line.
    layout->addStretch(1);
    return line;
}

WrappedLabel *BoundSection::note(const QString &text)
{
    auto *label = new WrappedLabel(text, this);
    Theme::style(label, Theme::TextStyle::callout, Theme::Color::secondary);
    return label;
}

// Rows have to be added through here rather than by addWidget() alone: an uncounted row would
// shift the places of late rows declared after it.
void BoundSection::add(QWidget *widget)
{
    addWidget(widget);
    ++m_rows;
}

} // namespace tessarine
