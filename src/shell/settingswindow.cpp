#include "shell/settingswindow.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

SettingsWindow::SettingsWindow(QWidget *content, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_content(content)
{
    setObjectName(u"settingsWindow"_s);
    setWindowTitle(u"Settings"_s);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(this);
    layout->addWidget(content);
    setFixedWidth(contentWidth);
    resize(contentWidth, std::max(content->sizeHint().height(), 360));
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}

} // namespace tessarine
