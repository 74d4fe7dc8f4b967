#pragma once

class QWidget;

// Where a part of the form made after its window stands in the order Tab walks.
namespace tessarine::FocusChain {

// A widget made after the window joins the end of its focus chain: the controls in `made` are
// moved to stand before the first control in `below`, where they would be had they been built
// with the form, so Tab walks the form in the order it reads. False when `below` holds no
// control that takes Tab, and nothing moved.
bool placeBefore(QWidget *made, QWidget *below);
// For a part with no control below it: the controls in `made` are moved to stand right after
// the last control in `above`. False when `above` takes no Tab, and nothing moved.
bool placeAfter(QWidget *made, QWidget *above);

} // namespace tessarine::FocusChain
