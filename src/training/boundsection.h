#pragma once

#include "controls/choicegroup.h"
#include "controls/glasscard.h"
#include "controls/wheelguard.h"
#include "model/valueset.h"
#include "services/hfcachedasset.h"
#include "training/state/trainingform.h"

#include <QComboBox>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

namespace tessarine {

class Credentials;
class FloatingField;
class HFAssetPicker;
class JobSettings;
class ModelCatalog;
class NumberField;
class ToggleRow;
class WrappedLabel;

// A row of exclusive segments; the user's pick is reported with activated(), setCurrentIndex()
// only shows a state. Segment i has the objectName "<picker>.<i>"; the segments are read as
// radio buttons of a group named by the picker's accessible name (or the label it is the buddy
// of).
class SegmentedPicker : public ChoiceGroup
{
    Q_OBJECT

public:
    SegmentedPicker(const QStringList &titles, const QString &name, QWidget *parent = nullptr);

    int currentIndex() const;
    void setCurrentIndex(int index);
    int count() const;
    QString titleAt(int index) const;

    // Segments that do not fit one row at the offered width go on to further rows, so that every
    // segment stays in sight; by default the row keeps its width whatever is offered.
    void setWraps(bool wraps);
    bool wraps() const { return m_wraps; }
    int rowCount() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The segments of each row at `width`, in order.
    QList<QList<QAbstractButton *>> rowsAt(int width) const;
    void place();

    QButtonGroup *m_group;
    bool m_wraps = false;
};

// A text field under a caption that names it, so that a filled field still says what it is.
// The field itself carries the objectName given to the section's textField().
class TextField : public QWidget
{
    Q_OBJECT

public:
    TextField(const QString &caption, const QString &placeholder, QWidget *parent = nullptr);
    QLineEdit *entry() const { return m_entry; }

private:
    QLineEdit *m_entry;
};

// A section of the training form: a form block whose controls each edit one field of the
// training settings in the store, and redraw from them (values and which rows show) on every
// change. Edits go through the store, so two controls on one field always agree.
class BoundSection : public FormBlock
{
    Q_OBJECT

public:
    BoundSection(JobSettings &settings, const QString &name, QWidget *parent = nullptr);

    // Shows the store's settings: every control's value and which rows draw.
    void refresh();
    // Whether rows that come and go grow and shrink (the animations preference) or change at once.
    void setAnimatesRows(bool animates) { m_animatesRows = animates; }
    bool animatesRows() const { return m_animatesRows; }

protected:
    using Refresh = std::function<void(const TrainingConfig &, const TrainingForm::Layout &)>;

    JobSettings &settings() const { return m_settings; }
    const TrainingConfig &config() const;
    void edit(const std::function<void(TrainingConfig &)> &change);
    void onRefresh(Refresh refresh) { m_refreshes.push_back(std::move(refresh)); }
    // The widget draws only while the layout's flag is set (the section itself included).
    void showWhen(QWidget *widget, bool TrainingForm::Layout::*flag);

    NumberField *numberField(const QString &title, qint64 TrainingConfig::*field,
                             const QString &name);
    FloatingField *floatingField(const QString &title, double TrainingConfig::*field,
                                 const QString &name);
    ToggleRow *toggleRow(const QString &title, bool TrainingConfig::*field, const QString &name);
    // A plain text field with `title` as its placeholder, under a caption (`caption`, or the title
    // when that is empty).
    TextField *textField(const QString &title, QString TrainingConfig::*field, const QString &name,
                         const QString &caption = {});
    // The model and dataset picker over the local cache and the user's own ids and paths.
    HFAssetPicker *assetPicker(ModelCatalog &catalog, Credentials &credentials,
                               HFCachedAsset::Kind kind, const QString &placeholder,
                               const std::optional<QString> &footer, QString TrainingConfig::*field,
                               const QString &name);
    // The menus are made in the widget they stay in (see labelled()).
    QComboBox *choiceMenu(const QList<TrainingForm::TextChoice> &choices,
                          QString TrainingConfig::*field, const QString &name, QWidget *parent);
    template<ValueSetEnum E>
    QComboBox *enumMenu(E TrainingConfig::*field, const QString &name, QWidget *parent);
    template<ValueSetEnum E>
    SegmentedPicker *segmented(E TrainingConfig::*field, const QString &name,
                               std::function<void(TrainingConfig &, E)> write = {},
                               QWidget *parent = nullptr);

    // A caption above a control that has no title of its own, so that it says what it is when
    // filled (the model and dataset pickers), and names it for a screen reader.
    QWidget *captioned(const QString &caption, QWidget *control);
    // Side by side, in the platform's default spacing.
    QWidget *row(const QList<QWidget *> &widgets, int spacing = -1);
    // A caption beside the control that `make` makes in the line it is given. A control moved
    // into its line after it was made would be restyled under the application's style sheet, and
    // a combo box restyled builds its popup list at once. The line is made in `parent` (the
    // section when null).
    QWidget *labelled(const QString &label, const std::function<QWidget *(QWidget *line)> &make,
                      QWidget *parent = nullptr);
    // A note in the callout size and the secondary colour, wrapping as far as it needs.
    WrappedLabel *note(const QString &text);
    void add(QWidget *widget);
    // The next row, which draws only while the layout's flag is set: `make` makes it, in the
    // section, when it first draws, so that a row the form does not show costs nothing until it
    // does. It is shown and hidden with the flag as showWhen() does.
    void addWhen(bool TrainingForm::Layout::*flag, std::function<QWidget *()> make);

private:
    struct LateRow
    {
        qsizetype position; // among all the rows, made or not
        bool TrainingForm::Layout::*flag;
        std::function<QWidget *()> make;
        QWidget *made = nullptr;
    };

    void makeShownRows(const TrainingForm::Layout &shown);
    // Where the new row stands in the order Tab walks: before the next control below it, or
    // after the last one above it when nothing below takes Tab.
    void placeInFocusChain(QWidget *row);

    JobSettings &m_settings;
    bool m_animatesRows = false;
    std::vector<Refresh> m_refreshes;
    qsizetype m_rows = 0;
    std::vector<LateRow> m_lateRows;
};

template<ValueSetEnum E>
QComboBox *BoundSection::enumMenu(E TrainingConfig::*field, const QString &name, QWidget *parent)
{
    auto *menu = new QComboBox(parent);
    menu->setObjectName(name);
    WheelGuard::guard(menu);
    for (E value : allCases<E>())
        menu->addItem(title(value));
    connect(menu, &QComboBox::activated, this,
            [this, field](int index) { edit([&](TrainingConfig &c) { c.*field = E(index); }); });
    onRefresh([menu, field](const TrainingConfig &c, const TrainingForm::Layout &) {
        menu->setCurrentIndex(int(c.*field));
    });
    return menu;
}

template<ValueSetEnum E>
SegmentedPicker *BoundSection::segmented(E TrainingConfig::*field, const QString &name,
                                         std::function<void(TrainingConfig &, E)> write,
                                         QWidget *parent)
{
    QStringList titles;
    for (E value : allCases<E>())
        titles << title(value);
    auto *picker = new SegmentedPicker(titles, name, parent ? parent : this);
    if (!write)
        write = [field](TrainingConfig &c, E value) { c.*field = value; };
    connect(picker, &SegmentedPicker::activated, this,
            [this, write](int index) { edit([&](TrainingConfig &c) { write(c, E(index)); }); });
    onRefresh([picker, field](const TrainingConfig &c, const TrainingForm::Layout &) {
        picker->setCurrentIndex(int(c.*field));
    });
    return picker;
}

} // namespace tessarine
