#pragma once

#include "jobs/jobhandle.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <utility>

// A job that runs nowhere: it keeps what it was asked to start and do, and the test makes it
// print and end.
class FakeJob : public tessarine::JobHandle
{
public:
    using JobHandle::JobHandle;

    tessarine::JobLaunch launched;
    std::optional<QString> startFailure; // what start() answers, when set
    QStringList requests;                // "pause", "resume", "terminate <ms>", "kill"
    bool started = false;
    // Where follow() was asked to read from: the run folder and the offset.
    std::optional<std::pair<QString, qint64>> followed;
    std::optional<qint64> group;

    std::optional<QString> start(const tessarine::JobLaunch &launch) override
    {
        launched = launch;
        if (startFailure)
            return startFailure;
        started = true;
        return std::nullopt;
    }
    bool isStarted() const override { return started; }
    std::optional<QString> follow(const QString &runFolder, qint64 offset) override
    {
        followed = std::pair(runFolder, offset);
        started = true;
        return std::nullopt;
    }
    std::optional<qint64> processGroup() const override { return group; }
    std::optional<QString> pause() override
    {
        requests << QStringLiteral("pause");
        return std::nullopt;
    }
    std::optional<QString> resume() override
    {
        requests << QStringLiteral("resume");
        return std::nullopt;
    }
    void terminate(std::chrono::milliseconds grace) override
    {
        requests << QStringLiteral("terminate %1").arg(grace.count());
    }
    void kill() override { requests << QStringLiteral("kill"); }

    void print(const QByteArray &bytes) { emit outputRead(bytes); }
    void startThere(qint64 processGroup)
    {
        group = processGroup;
        emit startedThere();
    }
    void end(const tessarine::ProcessOutcome &outcome) { emit ended(outcome); }
};

// The launcher for a runner's options; every job it made, in order.
struct FakeJobLauncher
{
    QList<QPointer<FakeJob>> jobs;
    std::optional<QString> nextStartFailure;

    tessarine::JobLauncher launcher()
    {
        return [this](QObject *parent) {
            auto *job = new FakeJob(parent);
            job->startFailure = std::exchange(nextStartFailure, std::nullopt);
            jobs.append(job);
            return job;
        };
    }
};
