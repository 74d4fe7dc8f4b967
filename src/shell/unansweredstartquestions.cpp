#include "shell/unansweredstartquestions.h"

#include "controls/sheetbuttons.h"
#include "shell/state/unansweredstart.h"
#include "store/jobs.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace tessarine {

UnansweredStartQuestions::UnansweredStartQuestions(Jobs &jobs, QWidget *window, QObject *parent)
    : QObject(parent)
    , m_jobs(jobs)
    , m_window(window)
{
    connect(&m_jobs, &Jobs::unansweredStartChanged, this, &UnansweredStartQuestions::follow);
}

void UnansweredStartQuestions::follow(JobKind kind)
{
    const std::optional<Jobs::UnansweredStart> unanswered = m_jobs.unansweredStart(kind);
    QPointer<QMessageBox> &asked = m_questions[kind];
    if (!unanswered) {
        // Answered, or overtaken by a new start of that kind: nothing is left to answer.
        if (asked) {
            asked->disconnect(this);
            asked->close();
            asked->deleteLater();
        }
        return;
    }
    if (asked)
        return;
    const UnansweredStartQuestion question = unansweredStartQuestion(kind, unanswered->providerKey,
                                                                     unanswered->waited);
    // Opened, never executed: the window and the jobs go on while the user thinks.
    auto *box = new QMessageBox(QMessageBox::Warning, question.title, question.text,
                                QMessageBox::NoButton, m_window);
    box->setObjectName(u"shell.unansweredStart"_s);
    box->setTextFormat(Qt::PlainText);
    // A keyring that was locked is often unlocked by now, through the system's own prompt that
    // came up beside this question: reading it again is the answer that loses nothing.
    QPushButton *retry = box->addButton(question.retryButton, QMessageBox::AcceptRole);
    retry->setObjectName(u"shell.unansweredStart.retry"_s);
    QPushButton *start = box->addButton(question.startButton, QMessageBox::AcceptRole);
    start->setObjectName(u"shell.unansweredStart.start"_s);
    QPushButton *cancel = box->addButton(QMessageBox::Cancel);
    cancel->setObjectName(u"shell.unansweredStart.cancel"_s);
    box->setDefaultButton(retry);
    box->setEscapeButton(cancel);
    connect(box, &QDialog::finished, this, [this, kind, box, retry, start] {
        box->deleteLater();
        // Closed by the store (the start went another way), the question has nothing to answer.
        if (!m_jobs.unansweredStart(kind))
            return;
        if (box->clickedButton() == retry)
            m_jobs.readSecretsAgain(kind);
        else if (box->clickedButton() == start)
            m_jobs.startWithoutSecrets(kind);
        else
            m_jobs.dismissUnansweredStart(kind);
    });
    asked = box;
    returnKeyboardOnClose(box);
    box->open();
}

} // namespace tessarine
