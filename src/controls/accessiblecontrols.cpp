#include "controls/accessiblecontrols.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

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
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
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

} // namespace

QAccessibleInterface *interfaceFor(QWidget *widget)
{
    // A tool button keeps Qt's interface, which knows its menus and split arrows; none of this
    // application's is checkable.
    if (auto *button = qobject_cast<QAbstractButton *>(widget);
        button && !qobject_cast<QToolButton *>(widget))
        return new ButtonInterface(button);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return new ComboInterface(combo);
    return nullptr;
}

} // namespace tessarine::AccessibleControls
