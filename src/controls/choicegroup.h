#pragma once

#include "controls/accessiblesource.h"

#include <QWidget>

namespace tessarine {

// What holds a set of exclusive choices (segments, radio buttons): read as one group, named by
// its accessible name or by the label whose buddy it is, so that a screen reader says which
// choice is being made as it reaches one of them.
class ChoiceGroup : public QWidget, public AccessibleSource
{
public:
    explicit ChoiceGroup(QWidget *parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
};

} // namespace tessarine
