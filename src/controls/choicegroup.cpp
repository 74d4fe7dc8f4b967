/*
 * Builds a bare QWidget; the grouping role comes from the header.
 */
#include "controls/choicegroup.h"

namespace tessarine {

ChoiceGroup::ChoiceGroup(QWidget *parent)
    : QWidget(parent)
{}

} // namespace tessarine
