/*
 * Puts the store's pending ssh question on screen as a window-modal dialog and sends the answer
 * back. The constructor and the store's change signal both lead to follow(), which opens a dialog
 * only while none is up. When that dialog finishes, its handler passes the answer to the store and
 * queues another follow(), so waiting questions are worked through one after another.
 */
#include "shell/machinequestions.h"

#include "controls/sheetbuttons.h"
#include "shell/state/sshquestion.h"
#include "store/machines.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

MachineQuestions::MachineQuestions(Machines &machines, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_machines(machines)
    , m_window(window)
{
    connect(&m_machines, &Machines::pendingQuestionChanged, this, &MachineQuestions::follow);
    // The signal tells only of later changes; a question already waiting at construction is picked
    // up here.
    follow();
}

void MachineQuestions::follow()
{
    // A change that comes while a dialog is up is passed over here, not lost: the finished handler
    // calls again and reads the store anew.
    if (m_dialog)
        return;
    const std::optional<AskpassQuestion> question = m_machines.pendingQuestion();
    if (!question)
        return;
    const SshQuestionText text = sshQuestionText(*question);

    // Opened, never executed: jobs and the window go on while the user answers.
    auto *dialog = new QDialog(m_window);
    dialog->setObjectName(u"shell.sshQuestion"_s);
    dialog->setWindowTitle(text.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(dialog);
    auto *words = new QLabel(text.text, dialog);
    // Without this, QLabel would guess the format, and text that looks like markup would be
    // rendered instead of shown as it stands.
    words->setTextFormat(Qt::PlainText);
    words->setWordWrap(true);
    // The fingerprint can be copied, to compare it with what the machine's administrator says.
    words->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    words->setMinimumWidth(520);
    layout->addWidget(words);
    QLineEdit *answer = nullptr;
    // For a question that is only accepted or refused, answer stays null, so later uses test it
    // first.
    if (text.typed) {
        answer = new QLineEdit(dialog);
        answer->setObjectName(u"shell.sshQuestion.answer"_s);
        answer->setEchoMode(QLineEdit::Password);
        answer->setAccessibleName(text.fieldLabel);
        auto *form = new QFormLayout();
        form->addRow(text.fieldLabel, answer);
        layout->addLayout(form);
    }
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *accept = buttons->addButton(text.acceptButton, QDialogButtonBox::AcceptRole);
    accept->setObjectName(u"shell.sshQuestion.accept"_s);
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(u"shell.sshQuestion.cancel"_s);
    // Trusting a key is never what Return does by itself.
    (text.typed ? accept : cancel)->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Accepting and rejecting both end here. Cancel or Escape leaves given without a value, which
    // differs from an accepted empty field: that gives an empty string. The flag typed is copied
    // because text is gone once follow() returns.
    connect(dialog, &QDialog::finished, this, [this, answer, typed = text.typed](int result) {
        std::optional<QString> given;
        if (result == QDialog::Accepted)
            given = typed ? answer->text() : u"yes"_s;
        // The text has already been copied into given, so this empties only the field, which lives
        // on until the dialog is deleted.
        if (answer)
            answer->clear();
        m_dialog = nullptr;
        m_machines.answerQuestion(given);
        // The next question, if one waits, once this dialog has gone.
        QMetaObject::invokeMethod(this, &MachineQuestions::follow, Qt::QueuedConnection);
    });
    m_dialog = dialog;
    returnKeyboardOnClose(dialog);
    dialog->open();
    if (answer)
        answer->setFocus();
}

} // namespace tessarine
