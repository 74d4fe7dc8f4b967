#pragma once

#include "jobs/runfileskeeper.h"
#include "store/jobs.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

class QTimer;

namespace tessarine {

// Quitting while jobs run. Ending the application with a job running would lose what the job
// printed last and the samples that wait for their delayed write: so quitting stops every job as
// the Stop button does, lets each end on its own for a moment (a trainer saves its adapters on
// SIGTERM), kills what is left, and waits until every end has been handled and every
// metrics.json written, on the writer's thread, while the window goes on. A bound in all keeps a
// job that cannot be ended from holding the application open.
//
// Samples whose metrics.json could not be written (a full disk) are never given up unasked:
// quitting with such samples asks first and says which, tries their writes once more, and, when
// that fails too, asks again (samplesUnwritten()) before the application may end without them.
class JobsShutdown : public QObject
{
    Q_OBJECT

public:
    struct Bounds
    {
        // How long stopped jobs have to end on their own before they are killed.
        std::chrono::milliseconds killAfter{3000};
        // How long quitting waits in all; what is still under way then is left behind.
        std::chrono::milliseconds giveUpAfter{5000};
    };

    // `jobs` must outlive this.
    explicit JobsShutdown(Jobs &jobs, QObject *parent = nullptr);
    JobsShutdown(Jobs &jobs, Bounds bounds, QObject *parent = nullptr);

    // What quitting asks, and the button that quits. The question stays up while the user
    // thinks: it follows the jobs and the unwritten samples (confirmationChanged()), and once
    // none runs it no longer speaks of stopping one.
    struct Confirmation
    {
        QString question;
        QString quitButton;
        // The button that quits and leaves the jobs that run on other machines running there;
        // empty when none does.
        QString keepButton;
        bool operator==(const Confirmation &) const = default;
    };
    // `onMachines`: the jobs that run on other machines (training, a generation, an upload);
    // `jobsHere`: whether a job of this computer runs beside them, which stops either way.
    static Confirmation confirmation(bool anyJobRunning,
                                     const QList<Jobs::MachineJob> &onMachines = {},
                                     const QList<UnwrittenSamples> &unwritten = {},
                                     bool jobsHere = false);
    // The question for the jobs as they are now.
    Confirmation confirmation() const;
    // The question when the last try has failed: quit and lose the samples, or stay open while
    // they are tried again. With nothing left unwritten, a plain question to quit.
    static Confirmation lossConfirmation(const QList<UnwrittenSamples> &unwritten);
    Confirmation lossConfirmation() const;
    // Whether quitting must ask first: a job runs, or samples are unwritten.
    bool needsConfirmation() const;
    // Every runner's unwritten samples.
    QList<UnwrittenSamples> unwrittenSamples() const;

    // Stops every job and announces `finished` once nothing is left to wait for, or once the
    // bound has passed; with nothing to wait for, after the current event. While under way,
    // asking again changes nothing.
    // `keepMachineJob`: the jobs that run on other machines go on there, to be followed again at
    // the next launch (Jobs::keepMachineJobsRunning), and the others stop.
    // Unwritten samples are tried once more meanwhile.
    void begin(bool keepMachineJob = false);
    bool isUnderway() const { return m_underway; }
    // The user gives up the samples that could not be written: the application may end.
    void giveUpUnwritten();

signals:
    // The application may end: every job has ended and its metrics are written, or the bound
    // has passed, with every sample on the disk or given up by the user.
    void finished();
    // Quitting has stopped the jobs and waited, but samples are still unwritten: the question
    // of lossConfirmation() is to be asked. Quitting is over; giveUpUnwritten() ends it.
    void samplesUnwritten();
    // What confirmation() and lossConfirmation() say changed.
    void confirmationChanged();

private:
    void check();
    void finish();

    Jobs &m_jobs;
    Bounds m_bounds;
    QTimer *m_killTimer;
    QTimer *m_giveUpTimer;
    bool m_underway = false;
};

} // namespace tessarine
