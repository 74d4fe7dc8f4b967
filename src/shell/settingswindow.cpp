#include "shell/settingswindow.h"

#include <QKeySequence>
#include <QShortcut>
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

    // A preferences window closes like one: Escape, and Ctrl+W (spelled out: the platform's
    // Close binding is only Ctrl+F4 on some desktops).
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}

} // namespace tessarine
