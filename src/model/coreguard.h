#pragma once

// The core library must stay headless: its tests link it alone and run without a display.
#if defined(QT_GUI_LIB) || defined(QT_WIDGETS_LIB)
#error "tessarine_core must not depend on Qt Gui or Qt Widgets"
#endif
