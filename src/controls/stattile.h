#pragma once

#include "controls/glasscard.h"

namespace tessarine {

class FittedLabel;

// A glass tile of a caption and a value already formatted by the caller. A value wider than the
// tile shrinks to three quarters of its size, then is cut off on its one line. Read as a group
// named by its caption whose value is the value.
// objectNames: "tile.title", "tile.value".
class StatTile : public GlassCard
{
    Q_OBJECT

public:
    StatTile(const QString &title, const QString &value, QWidget *parent = nullptr);

    QString title() const;
    QString value() const;
    void setValue(const QString &value);
    FittedLabel *valueLabel() const { return m_value; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    QString accessibleText(QAccessible::Text text) const override;

private:
    FittedLabel *m_title;
    FittedLabel *m_value;
};

} // namespace tessarine
