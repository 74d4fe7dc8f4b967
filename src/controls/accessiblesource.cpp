#include "controls/accessiblesource.h"

#include "controls/accessiblecontrols.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The interface of a widget that answers for itself. It looks the widget up on every question:
// while a widget is destroyed, Qt may still ask after the part that answers has gone.
class SourceInterface final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SourceInterface(QWidget *widget)
        : QAccessibleWidget(widget)
    {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            const AccessibleSource *own = source();
            return own && own->accessibleRange() ? static_cast<QAccessibleValueInterface *>(this)
                                                 : nullptr;
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The figure is shown, never set.
    QVariant currentValue() const override { return range().value; }
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return range().maximum; }
    QVariant minimumValue() const override { return range().minimum; }
    QVariant minimumStepSize() const override { return 0.0; }

    QAccessible::Role role() const override
    {
        const AccessibleSource *own = source();
        return own ? own->accessibleRole() : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text text) const override
    {
        const QString given = QAccessibleWidget::text(text);
        const AccessibleSource *own = source();
        return given.isEmpty() && own ? own->accessibleText(text) : given;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (const AccessibleSource *own = source())
            own->addAccessibleState(state);
        return state;
    }

    int childCount() const override
    {
        return hidesChildren() ? 0 : QAccessibleWidget::childCount();
    }

    QAccessibleInterface *child(int index) const override
    {
        return hidesChildren() ? nullptr : QAccessibleWidget::child(index);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return hidesChildren() ? -1 : QAccessibleWidget::indexOfChild(child);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (presses())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action == pressAction() && presses()) {
            source()->pressAccessibly();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

private:
    AccessibleSource *source() const { return dynamic_cast<AccessibleSource *>(object()); }
    AccessibleSource::Range range() const
    {
        const AccessibleSource *own = source();
        return own ? own->accessibleRange().value_or(AccessibleSource::Range())
                   : AccessibleSource::Range();
    }
    bool hidesChildren() const
    {
        const AccessibleSource *own = source();
        return own && own->hidesAccessibleChildren();
    }
    bool presses() const
    {
        const QAccessible::Role role = this->role();
        return source() && widget()->isEnabled()
               && (role == QAccessible::Button || role == QAccessible::CheckBox
                   || role == QAccessible::RadioButton || role == QAccessible::Link);
    }
};

// A scroll area, which Qt reads as a filler: it is a Tab stop (the keyboard scrolls what it
// shows), so it reads as the pane it is.
class ScrollAreaInterface final : public QAccessibleWidget
{
public:
    explicit ScrollAreaInterface(QWidget *widget)
        : QAccessibleWidget(widget, QAccessible::Pane)
    {}
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Asked for the object's own class first: a widget that answers for itself is found before
    // Qt's interface of a class it derives from.
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (dynamic_cast<AccessibleSource *>(object))
        return new SourceInterface(widget);
    if (QAccessibleInterface *control = AccessibleControls::interfaceFor(widget))
        return control;
    if (className == "QScrollArea"_L1)
        return new ScrollAreaInterface(widget);
    return nullptr;
}

// The focus event of a view's current item, sent after the view's own.
class CurrentItemOnEntry final : public QObject
{
public:
    explicit CurrentItemOnEntry(QAbstractItemView *view)
        : QObject(view)
        , m_view(view)
    {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt tells of the view's focus right after this event: the item's follows on the next
        // turn of the event loop.
        if (watched == m_view && event->type() == QEvent::FocusIn && QAccessible::isActive())
            QMetaObject::invokeMethod(this, &CurrentItemOnEntry::tell, Qt::QueuedConnection);
        return false;
    }

private:
    void tell()
    {
        const QModelIndex current = m_view->currentIndex();
        if (!QAccessible::isActive() || !m_view->hasFocus() || !current.isValid())
            return;
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(m_view);
        QAccessibleTableInterface *table = view ? view->tableInterface() : nullptr;
        QAccessibleInterface *item = table ? table->cellAt(current.row(), current.column())
                                           : nullptr;
        const int index = item ? view->indexOfChild(item) : -1;
        if (index < 0)
            return;
        QAccessibleEvent focus(m_view, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }

    QAbstractItemView *m_view;
};

void collectText(const QWidget *widget, QStringList &texts)
{
    for (QObject *child : widget->children()) {
        auto *part = qobject_cast<QWidget *>(child);
        if (!part || part->isWindow() || part->isHidden())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(part);
        const QAccessible::Role role = iface ? iface->role() : QAccessible::NoRole;
        if (role == QAccessible::StaticText || role == QAccessible::Heading) {
            const QString text = iface->text(QAccessible::Name).trimmed();
            if (!text.isEmpty())
                texts << text;
            continue;
        }
        collectText(part, texts);
    }
}

// Whether a screen reader asked for the accessibility tree, as the platform announces it to
// activation observers (which is also how a test stands in for one).
class ReaderActivation final : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override { listening = active; }
    bool listening = false;
};

ReaderActivation &readerActivation()
{
    static ReaderActivation activation;
    return activation;
}

} // namespace

AccessibleSource::AccessibleSource()
{
    Accessibility::install();
}

AccessibleSource::~AccessibleSource() = default;

QString AccessibleSource::accessibleText(QAccessible::Text) const
{
    return {};
}

void AccessibleSource::addAccessibleState(QAccessible::State &) const {}

namespace Accessibility {

void install()
{
    // After QApplication's own factory, so that this one is asked first.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        QAccessible::installActivationObserver(&readerActivation());
        return true;
    }();
    Q_UNUSED(installed);
}

bool readerListening()
{
    return QAccessible::isActive() || readerActivation().listening;
}

void textChanged(QObject *object, QAccessible::Event event)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent change(object, event);
    QAccessible::updateAccessibility(&change);
}

void stateChanged(QObject *object, QAccessible::State changed)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleStateChangeEvent change(object, changed);
    QAccessible::updateAccessibility(&change);
}

void valueChanged(QObject *object, double value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent change(object, value);
    QAccessible::updateAccessibility(&change);
}

void readCurrentItemOnEntry(QAbstractItemView *view)
{
    new CurrentItemOnEntry(view);
}

QString shownText(const QWidget *widget)
{
    QStringList texts;
    collectText(widget, texts);
    return texts.join(u", "_s);
}

} // namespace Accessibility

} // namespace tessarine
