#pragma once

#include <QWidget>

// The descendant of `widget` named `name`, of type T; a test cannot go on without it.
template<typename T>
T *child(QWidget &widget, const QString &name)
{
    T *found = widget.findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}
