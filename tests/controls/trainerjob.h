#pragma once

#include "jobs/pythonjobrunner.h"
#include "model/trainingconfig.h"
#include "monitoring/runprogressbar.h"
#include "monitoring/runprogressfeed.h"
#include "store/runview.h"
#include "support/plannedstarts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A real training job on a small trainer script that reports `reported` iterations of
// `iterations` (or, by `epochs`, of a total it announces when asked), then waits to be paused or
// stopped; the runner reads `now` as its clock.
class TrainerJob
{
public:
    QDateTime now = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), Qt::UTC);
    tessarine::PythonJobRunner runner{options()};

    bool start(qint64 reported, qint64 iterations, qint64 epochs = 0)
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("work/Backend")));
        QFile script(m_dir.filePath(QStringLiteral("work/Backend/training_runner.py")));
        if (!script.open(QIODevice::WriteOnly))
            return false;
        // Further reports are asked for through a file, read while the job waits.
        script.write("import os, time\nprint('Iter " + QByteArray::number(reported)
                     + ": Train loss 2.0', flush=True)\nseen = ''\nwhile True:\n"
                       "    time.sleep(0.05)\n    try:\n        text = open('"
                     + nextReportPath().toUtf8()
                     + "').read().strip()\n    except OSError:\n        continue\n"
                       "    if text and text != seen:\n        seen = text\n"
                       "        if text == 'fail':\n"
                       "            print('RuntimeError: out of data', flush=True)\n"
                       "            raise SystemExit(1)\n"
                       "        if text == 'finish':\n"
                       "            raise SystemExit(0)\n"
                       "        if text.startswith('announce '):\n"
                       "            print('Starting training..., iters: ' + text[9:], flush=True)\n"
                       "            continue\n"
                       "        print('Iter ' + text + ': Train loss 2.0', flush=True)\n");
        script.close();
        tessarine::TrainingConfig config;
        config.iters = iterations;
        config.epochs = epochs;
        const auto started
                = tessarine::PlannedStarts::startTraining(runner, config,
                                                          QStringLiteral("/usr/bin/python3"),
                                                          QStringLiteral(TESSARINE_SOURCE_DIR
                                                                         "/vendor/velotune"),
                                                          m_dir.filePath(QStringLiteral("work")),
                                                          m_dir.filePath(QStringLiteral("runs")),
                                                          78, std::nullopt);
        if (!started.hasValue())
            return false;
        return QTest::qWaitFor([&] { return runner.progressCurrent() == reported; }, 20000);
    }

    // A progress bar on the job's view, with the job's clock.
    tessarine::RunProgressBar *progressBar(QWidget *parent = nullptr)
    {
        auto *bar = new tessarine::RunProgressBar([this] { return now; }, parent);
        tessarine::followJob(bar, *new tessarine::RunView(runner, bar));
        return bar;
    }

    // The running job reports `count` iterations; true once the runner has read it.
    bool report(qint64 count)
    {
        return ask(QByteArray::number(count))
               && QTest::qWaitFor([&] { return runner.progressCurrent() == count; }, 20000);
    }

    // The running job announces the iterations it will run; true once the runner has read it.
    bool announce(qint64 iterations)
    {
        return ask("announce " + QByteArray::number(iterations))
               && QTest::qWaitFor([&] { return runner.progressTotal() == iterations; }, 20000);
    }

    // The running job exits with status 0; true once the runner has seen it end.
    bool finish()
    {
        return ask("finish") && QTest::qWaitFor([&] { return !runner.isRunning(); }, 20000);
    }

    // The running job fails with exit status 1; true once the runner has seen it end.
    bool fail()
    {
        return ask("fail") && QTest::qWaitFor([&] { return !runner.isRunning(); }, 20000);
    }

private:
    QString nextReportPath() const { return m_dir.filePath(QStringLiteral("next-report")); }

    bool ask(const QByteArray &request)
    {
        const QString path = nextReportPath();
        QFile file(path + QStringLiteral(".new"));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(request);
        file.close();
        QFile::remove(path);
        return file.rename(path);
    }

    tessarine::PythonJobRunner::Options options()
    {
        tessarine::PythonJobRunner::Options result;
        result.clock = [this] { return now; };
        return result;
    }

    QTemporaryDir m_dir;
};
