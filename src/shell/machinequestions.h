#pragma once

#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

namespace tessarine {

class Machines;

// Shows, over the main window, the question ssh waits on while it connects to a machine
// (Machines::pendingQuestion): an unknown host key to trust or not, with its fingerprint, or a
// passphrase or password typed hidden; and hands the answer to the store, which gives it to ssh
// and keeps nothing. One at a time, oldest first; the window goes on meanwhile.
// objectName "shell.sshQuestion", its field "shell.sshQuestion.answer", its buttons
// "shell.sshQuestion.accept" and "shell.sshQuestion.cancel" (Escape; the default for a host key).
class MachineQuestions : public QObject
{
    Q_OBJECT

public:
    MachineQuestions(Machines &machines, QWidget *window, QObject *parent = nullptr);

    // The question up, if any.
    QDialog *dialog() const { return m_dialog; }

private:
    void follow();

    Machines &m_machines;
    QWidget *m_window;
    QPointer<QDialog> m_dialog;
};

} // namespace tessarine
