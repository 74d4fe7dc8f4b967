#include "controls/accessiblecontrols.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace tessarine::AccessibleControls {

namespace {

// A button of any kind but a tool button. Qt's own interface toggles a checkable button
// through QAbstractButton::toggle(), which only shows the new state: it sends no click, and every
// control here hears clicks (a switch, a segment, an exclusive choice), because a state set by
// the store must not be taken for the user's. Here every action a screen reader sends is a click,
// pressed as the keyboard's Space presses it, so it goes through the same path as the pointer.
// Everything else is read as Qt reads a button.
class ButtonInterface final : public QAccessibleWidget
{
public:
    explicit ButtonInterface(QAbstractButton *button)
        : QAccessibleWidget(button)
    {
        addControllingSignal(button->isCheckable() ? "toggled(bool)"_L1 : "clicked()"_L1);
    }

    QAccessible::Role role() const override
    {
        if (menuButton())
            return QAccessible::ButtonMenu;
        if (button()->isCheckable())
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text text) const override
    {
        QString result;
        if (text == QAccessible::Name) {
            result = widget()->accessibleName();
            if (result.isEmpty())
                result = withoutMnemonic(button()->text());
        } else if (text == QAccessible::Accelerator) {
            auto *push = qobject_cast<QPushButton *>(button());
            if (push && push->isDefault())
                result = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (result.isEmpty())
                result = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return result.isEmpty() ? QAccessibleWidget::text(text) : result;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QAbstractButton *own = button();
        state.checkable = own->isCheckable();
        state.checked = own->isChecked();
        if (auto *box = qobject_cast<const QCheckBox *>(own))
            state.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        state.pressed = own->isDown();
        if (auto *push = qobject_cast<const QPushButton *>(own)) {
            state.defaultButton = push->isDefault();
            state.hasPopup = push->menu() != nullptr;
        }
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            switch (role()) {
            case QAccessible::ButtonMenu:
                names << showMenuAction();
                break;
            case QAccessible::RadioButton:
                names << toggleAction();
                break;
            default:
                if (button()->isCheckable())
                    names << toggleAction();
                names << pressAction();
                break;
            }
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() && action != toggleAction() && action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!widget()->isEnabled())
            return;
        // Never inside the call: a click may open a dialog of its own, and the screen reader
        // waits for its call to return.
        if (QPushButton *push = menuButton()) {
            QMetaObject::invokeMethod(push, &QPushButton::showMenu, Qt::QueuedConnection);
            return;
        }
        button()->animateClick();
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() && !button()->shortcut().isEmpty())
            return {button()->shortcut().toString(QKeySequence::NativeText)};
        return {};
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(object()); }
    QPushButton *menuButton() const
    {
        auto *push = qobject_cast<QPushButton *>(button());
        return push && push->menu() ? push : nullptr;
    }
    // "&Save" reads "Save", "Fish && Chips" reads "Fish & Chips".
    static QString withoutMnemonic(const QString &text)
    {
        QString plain;
        plain.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && i + 1 < text.size())
                ++i;
            plain += text.at(i);
        }
        return plain;
    }
};

// An item of a menu's list picked through the list's accessibility (a screen reader's
// selection of the item, or of its row): Qt only selects it in the list, where the menu takes a
// pick from a click or Return alone, so the menu kept its choice and the form behind it did
// not hear. Here that selection is followed by what Return on the item does in the open list.
// The pointer and the keys move the list's current item with its selection, and the menu
// itself does so when it opens: only a selection that leaves the current item behind is a pick.
class MenuListPick final : public QObject
{
public:
    static void follow(QComboBox *combo)
    {
        // Not a QObject subclass of its own (no meta-object), so found by its C++ type.
        MenuListPick *pick = nullptr;
        for (QObject *child : combo->children()) {
            if ((pick = dynamic_cast<MenuListPick *>(child)))
                break;
        }
        if (!pick)
            pick = new MenuListPick(combo);
        pick->watch();
    }

private:
    explicit MenuListPick(QComboBox *combo)
        : QObject(combo)
        , m_combo(combo)
    {}

    // The list's selection model is made anew with its model.
    void watch()
    {
        QItemSelectionModel *selection = m_combo->view()->selectionModel();
        if (selection == m_selection)
            return;
        if (m_selection)
            disconnect(m_selection, nullptr, this, nullptr);
        m_selection = selection;
        if (!selection)
            return;
        connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
            // After the selection model has moved the current item too, when it does.
            QMetaObject::invokeMethod(this, &MenuListPick::check, Qt::QueuedConnection);
        });
    }

    void check()
    {
        QAbstractItemView *list = m_combo->view();
        if (list->selectionModel() != m_selection || !m_combo->isEnabled())
            return;
        const QModelIndexList selected = m_selection->selectedIndexes();
        if (selected.size() != 1 || selected.first() == list->currentIndex()
            || !(selected.first().flags() & Qt::ItemIsEnabled))
            return;
        list->setCurrentIndex(selected.first());
        QKeyEvent enter(QEvent::ShortcutOverride, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
    }

    QComboBox *m_combo;
    QPointer<QItemSelectionModel> m_selection;
};

// A menu (a combo box). On Linux Qt names a menu by its chosen item, and what it is comes from
// the label tied to it; but Orca reads a menu's value from its text only, and Qt's menu has
// none, so the value went unspoken. This one holds the chosen item as its (read-only) text;
// everything else is read and done as Qt does: the pop-up list is its child, and either action
// opens or closes it.
class ComboInterface final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ComboInterface(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0) {
            MenuListPick::follow(combo());
            return QAccessible::queryAccessibleInterface(combo()->view());
        }
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (combo()->isEditable() && combo()->lineEdit()->rect().contains(x, y))
            return child(1);
        return nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        // An editable menu keeps its value in its field, which takes the focus.
        return combo()->isEditable() ? child(1) : nullptr;
    }

    QString text(QAccessible::Text text) const override
    {
        QString result;
        switch (text) {
        case QAccessible::Name:
        case QAccessible::Value:
            // The name too, as on Linux: the label tied to the menu says what it is.
            result = value();
            break;
        case QAccessible::Accelerator:
            result = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
            break;
        default:
            break;
        }
        return result.isEmpty() ? QAccessibleWidget::text(text) : result;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = combo()->view()->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    // The text: the value, read only, without a caret or a selection.
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = value();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        const int end = endOffset < 0 ? int(all.size())
                                      : std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = std::max(offset, 0);
        *endOffset = *startOffset;
        return {};
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(object()); }
    QString value() const
    {
        return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
    }
};

// A text field: a line edit on its own, or the one inside a number field, a spin box or an
// editable menu. Qt's interface writes a screen reader's edit (typing or dictation through
// AT-SPI's editable text, or setting the text) with setText(), which the field takes for the
// application's own change: no textEdited(), no editingFinished() on leaving, and neither the
// validator nor the input mask is asked. The forms and settings hear only what the user types,
// so such an edit changed the field and nothing behind it. Here the edit goes through the
// field's own editing, as typed text goes: selected and replaced with insert() or del(), so
// that the validator, the mask, the length limit and the undo history apply, and textEdited()
// follows. A field without the focus cannot be typed in, and nobody will leave it to finish
// the edit: it is finished at once, as leaving the field finishes it. Reading is Qt's: the text
// as shown (a password's mask characters, never its text), the caret and the selection.
class LineEditInterface final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface
{
public:
    explicit LineEditInterface(QLineEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
        addControllingSignal("textChanged(const QString&)"_L1);
        addControllingSignal("returnPressed()"_L1);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text text) const override
    {
        QString result;
        if (text == QAccessible::Value)
            result = field()->displayText();
        if (result.isEmpty())
            result = QAccessibleWidget::text(text);
        if (result.isEmpty() && text == QAccessible::Description)
            result = field()->placeholderText();
        return result;
    }

    void setText(QAccessible::Text text, const QString &value) override
    {
        if (text != QAccessible::Value) {
            QAccessibleWidget::setText(text, value);
            return;
        }
        edit(0, int(field()->text().size()), value);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QLineEdit *own = field();
        state.editable = !own->isReadOnly();
        state.readOnly = own->isReadOnly();
        state.passwordEdit = own->echoMode() != QLineEdit::Normal;
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
        if (selectionIndex != 0 || !field()->hasSelectedText())
            return;
        *startOffset = field()->selectionStart();
        *endOffset = field()->selectionEnd();
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const auto [start, end] = span(startOffset, endOffset);
        field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset && endOffset >= 0)
            return {};
        const auto [start, end] = span(startOffset, endOffset);
        return field()->displayText().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = field()->displayText();
        if (offset < 0 || offset >= shown.size())
            return {};
        // Measured from the caret, whose place the field tells an input method.
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field()->font());
        const int caretAt = field()->cursorPosition();
        const int x = caret.center().x()
                      + (offset >= caretAt
                                 ? metrics.horizontalAdvance(shown.mid(caretAt, offset - caretAt))
                                 : -metrics.horizontalAdvance(shown.mid(offset, caretAt - offset)));
        const QRect rect(x, caret.top(), metrics.horizontalAdvance(shown.at(offset)),
                         caret.height());
        return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        field()->setCursorPosition(endIndex);
        field()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    // The editable text interface.
    void deleteText(int startOffset, int endOffset) override
    {
        edit(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString &text) override { edit(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        edit(startOffset, endOffset, text);
    }

private:
    QLineEdit *field() const { return static_cast<QLineEdit *>(object()); }

    // Offsets within the text; an end below 0 is the text's end.
    std::pair<int, int> span(int startOffset, int endOffset) const
    {
        const int length = int(field()->text().size());
        const int start = std::clamp(startOffset, 0, length);
        const int end = endOffset < 0 ? length : std::clamp(endOffset, start, length);
        return {start, end};
    }

    // Replaces the text from `startOffset` to `endOffset` with `text`, as the keyboard does
    // when that much is selected and `text` is typed (or Delete pressed, for no text).
    void edit(int startOffset, int endOffset, const QString &text)
    {
        QLineEdit *own = field();
        if (!own->isEnabled() || own->isReadOnly())
            return;
        const auto [start, end] = span(startOffset, endOffset);
        if (start == end && text.isEmpty())
            return;
        const QString before = own->text();
        if (start == end)
            own->setCursorPosition(start);
        else
            own->setSelection(start, end - start);
        if (text.isEmpty())
            own->del();
        else
            own->insert(text);
        if (own->hasFocus() || own->text() == before)
            return;
        QFocusEvent leave(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(own, &leave);
        // A number field or an editable menu finishes its edit when it loses the focus itself.
        if (QWidget *holder = own->parentWidget();
            holder && (holder->focusProxy() == own || qobject_cast<QAbstractSpinBox *>(holder))) {
            QFocusEvent holderLeave(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(holder, &holderLeave);
        }
    }
};

// A number field (a spin box). Qt's interface edits its text through a line-edit interface of
// its own making, which sets the text as the application would (see LineEditInterface): the
// field showed the new number and the setting behind it kept the old one. Here its text is the
// field's own interface's, and its value is set as Qt sets it, through the field's value.
class SpinBoxInterface final : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface
{
public:
    explicit SpinBoxInterface(QAbstractSpinBox *spin)
        : QAccessibleWidget(spin, QAccessible::SpinBox)
    {
        addControllingSignal("valueChanged(int)"_L1);
        addControllingSignal("valueChanged(double)"_L1);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text text) const override
    {
        if (text == QAccessible::Value)
            return spin()->text();
        return QAccessibleWidget::text(text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !spin()->isReadOnly();
        state.readOnly = spin()->isReadOnly();
        return state;
    }

    // The value.
    QVariant currentValue() const override { return spin()->property("value"); }
    void setCurrentValue(const QVariant &value) override
    {
        if (spin()->isEnabled() && !spin()->isReadOnly())
            spin()->setProperty("value", value);
    }
    QVariant maximumValue() const override { return spin()->property("maximum"); }
    QVariant minimumValue() const override { return spin()->property("minimum"); }
    QVariant minimumStepSize() const override { return spin()->property("singleStep"); }

    // The text, as the field inside has it.
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        field()->selection(index, startOffset, endOffset);
    }
    int selectionCount() const override { return field()->selectionCount(); }
    void addSelection(int start, int end) override { field()->addSelection(start, end); }
    void removeSelection(int index) override { field()->removeSelection(index); }
    void setSelection(int index, int start, int end) override
    {
        field()->setSelection(index, start, end);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return field()->text(startOffset, endOffset);
    }
    int characterCount() const override { return field()->characterCount(); }
    QRect characterRect(int offset) const override { return field()->characterRect(offset); }
    int offsetAtPoint(const QPoint &point) const override { return field()->offsetAtPoint(point); }
    void scrollToSubstring(int start, int end) override { field()->scrollToSubstring(start, end); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return field()->attributes(offset, startOffset, endOffset);
    }
    void deleteText(int start, int end) override { editable()->deleteText(start, end); }
    void insertText(int offset, const QString &text) override
    {
        editable()->insertText(offset, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        editable()->replaceText(start, end, text);
    }

private:
    QAbstractSpinBox *spin() const { return static_cast<QAbstractSpinBox *>(object()); }
    QAccessibleInterface *fieldInterface() const
    {
        return QAccessible::queryAccessibleInterface(spin()->findChild<QLineEdit *>());
    }
    QAccessibleTextInterface *field() const { return fieldInterface()->textInterface(); }
    QAccessibleEditableTextInterface *editable() const
    {
        return fieldInterface()->editableTextInterface();
    }
};

} // namespace

QAccessibleInterface *interfaceFor(QWidget *widget)
{
    // A tool button keeps Qt's interface, which knows its menus and split arrows; none of this
    // application's is checkable.
    if (auto *button = qobject_cast<QAbstractButton *>(widget);
        button && !qobject_cast<QToolButton *>(widget))
        return new ButtonInterface(button);
    // The menu's list is followed once something asks for it (its first child): asking here
    // would make the list that a menu builds only when it is first opened.
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return new ComboInterface(combo);
    if (auto *field = qobject_cast<QLineEdit *>(widget))
        return new LineEditInterface(field);
    // Only a spin box with a line edit of Qt's, which every one has.
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget);
        spin && spin->findChild<QLineEdit *>())
        return new SpinBoxInterface(spin);
    return nullptr;
}

} // namespace tessarine::AccessibleControls
