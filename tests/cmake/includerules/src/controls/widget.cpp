// A shared control that reaches into the store: the one include in this tree that crosses a line.
#include "model/value.h"
#include "store/part.h"

#include <QWidget>
