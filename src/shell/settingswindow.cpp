#include "shell/settingswindow.h"

#include "controls/screenroom.h"

#include <QKeyEvent>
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
    setWindowTitle(tr("Settings"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(this);
    layout->addWidget(content);
    setFixedWidth(contentWidth);
    resize(ScreenRoom::fitted(QSize(contentWidth, std::max(content->sizeHint().height(), 360)),
                              nullptr));

    // A preferences window closes like one: Escape (keyPressEvent), and Ctrl+W (spelled out: the
    // platform's Close binding is only Ctrl+F4 on some desktops).
    auto *close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    close->setContext(Qt::WindowShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void SettingsWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape that no control took (an open pop-up takes its own), as a dialog does, rather than a
    // shortcut, which the window would take first.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsWindow::present()
{
    show();
    raise();
    activateWindow();
}

} // namespace tessarine
