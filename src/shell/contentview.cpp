#include "shell/contentview.h"

namespace tessarine {

ContentView::ContentView(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tessarine"));
    setMinimumSize(880, 600);
}

} // namespace tessarine
