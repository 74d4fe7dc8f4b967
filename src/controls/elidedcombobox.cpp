#include "controls/elidedcombobox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace tessarine {

ElidedComboBox::ElidedComboBox(QWidget *parent)
    : QComboBox(parent)
{}

QString ElidedComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The room the style gives the text: the edit field, less the icon and a pixel a side.
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                          QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull())
        field.setWidth(field.width() - option.iconSize.width() - 4);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight,
                                    std::max(0, field.width() - 2));
}

void ElidedComboBox::paintEvent(QPaintEvent *)
{
    // As QComboBox paints itself, with the text elided.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    } else if (!isEditable()) {
        option.currentText = shownText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace tessarine
