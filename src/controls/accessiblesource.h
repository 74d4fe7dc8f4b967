#pragma once

#include <QAccessible>
#include <QString>

#include <optional>

class QAbstractItemView;
class QObject;
class QWidget;

namespace tessarine {

// What a widget that paints itself tells a screen reader, where the class Qt sees (a plain
// QWidget, read as a nameless filler) would say nothing: its role, its texts, its state and what
// a press does. A widget inherits it after its QWidget base and answers for itself; the
// interface Qt builds for it asks it each time, so a change shows at once. Texts the widget was
// given (setAccessibleName, setAccessibleDescription, a tooltip) come before its own.
//
// Making one installs the interface factory (Accessibility::install), so a widget is told right
// wherever it is built.
class AccessibleSource
{
public:
    AccessibleSource();
    virtual ~AccessibleSource();
    AccessibleSource(const AccessibleSource &) = delete;
    AccessibleSource &operator=(const AccessibleSource &) = delete;

    virtual QAccessible::Role accessibleRole() const = 0;
    // Name: what it is; Value: what it shows now (a figure, a share); Description: more.
    virtual QString accessibleText(QAccessible::Text text) const;
    virtual void addAccessibleState(QAccessible::State &state) const;
    // What it holds reads as part of it (a label inside a button), not as objects of their own.
    virtual bool hidesAccessibleChildren() const { return false; }
    // Does what a click does; false for a widget that takes none.
    virtual bool pressAccessibly() { return false; }

    // A figure within a range (a progress bar's share done), which a screen reader reads as a
    // number of its own ("45 percent"); none for a widget that shows no such figure.
    struct Range
    {
        double value = 0;
        double minimum = 0;
        double maximum = 0;
    };
    virtual std::optional<Range> accessibleRange() const { return std::nullopt; }
};

namespace Accessibility {

// Lets the widgets of this application answer for themselves (AccessibleSource), and reads a
// scroll area as a pane rather than Qt's filler. Once is enough; more calls do nothing. Made
// after QApplication, the interfaces it makes come before Qt's own.
void install();

// Whether a screen reader listens: work done only for one (texts nobody sees kept up to date)
// waits until one does.
bool readerListening();

// Tell a listening screen reader that a text or the state of `object` changed. Nothing is made
// or sent while none listens, so a figure that changes with every repaint costs nothing then.
void textChanged(QObject *object, QAccessible::Event event = QAccessible::NameChanged);
void stateChanged(QObject *object, QAccessible::State changed);
void valueChanged(QObject *object, double value);

// Tells a screen reader which item of `view` has the focus each time the view takes it. Qt tells
// it of the item only as the current item changes, and of the view after that: entering a list
// whose current item stays the same named the list alone.
void readCurrentItemOnEntry(QAbstractItemView *view);

// The texts the widget shows, in order: the names of the text objects in its accessibility
// tree, for a control that is read by what it holds (a clickable card).
QString shownText(const QWidget *widget);

} // namespace Accessibility

} // namespace tessarine
