/*
 * Builds a small dialog's closing buttons and hands activation back to the window beneath once a
 * dialog ends. The close hook listens for QDialog::finished and passes on the parent's window; a
 * zero-delay timer then looks at the state again before activating anything, so a change made in
 * between is respected.
 */
#include "controls/sheetbuttons.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace tessarine {

QHBoxLayout *sheetButtons(QDialog *sheet, QPushButton *confirm)
{
    auto *cancel = new QPushButton(QDialog::tr("Cancel"), sheet);
    cancel->setObjectName(u"sheet.cancel"_s);
    // Push buttons in a QDialog are auto-default, so a focused Cancel would otherwise take Return
    // from `confirm`.
    cancel->setAutoDefault(false);
    confirm->setObjectName(u"sheet.add"_s);
    confirm->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    QObject::connect(cancel, &QPushButton::clicked, sheet, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, sheet, &QDialog::accept);
    return buttons;
}

void returnKeyboardTo(QWidget *window, QWidget *closing)
{
    // Once the closing has ended: the closing window may still count as active while it hides.
    QTimer::singleShot(0, window,
                       [window = QPointer<QWidget>(window), closing = QPointer<QWidget>(closing)] {
                           // Either widget may be deleted before the timer fires, hence the
                           // guarded pointers; a null `closing` counts as closed.
                           const QWidget *active = QApplication::activeWindow();
                           if (window && window->isVisible() && !window->isMinimized()
                               && (!active || !active->isVisible())
                               && !(closing && closing->isVisible()))
                               window->activateWindow();
                       });
}

void returnKeyboardOnClose(QDialog *sheet)
{
    // finished follows accept and reject alike, so one connection covers both; a sheet without a
    // parent does nothing.
    QObject::connect(sheet, &QDialog::finished, sheet, [sheet] {
        if (QWidget *over = sheet->parentWidget())
            returnKeyboardTo(over->window());
    });
}

} // namespace tessarine
