#pragma once

#include "store/jobkind.h"

#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QPointer>

class QWidget;

namespace tessarine {

class Jobs;

// Asks, over the main window, whether to start a job without its secrets once its start has
// given up waiting for the keyring (Jobs::unansweredStart), and hands the answer to the store.
// The question goes by itself when another start of that kind takes the place of its own.
// objectName "shell.unansweredStart", its buttons "shell.unansweredStart.retry" (Return),
// "shell.unansweredStart.start" and "shell.unansweredStart.cancel" (Escape).
class UnansweredStartQuestions : public QObject
{
    Q_OBJECT

public:
    UnansweredStartQuestions(Jobs &jobs, QWidget *window, QObject *parent = nullptr);

    // The question about the start of that kind while it is up.
    QMessageBox *question(JobKind kind) const { return m_questions.value(kind); }

private:
    void follow(JobKind kind);

    Jobs &m_jobs;
    QWidget *m_window;
    QMap<JobKind, QPointer<QMessageBox>> m_questions;
};

} // namespace tessarine
