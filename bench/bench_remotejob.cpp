// A job on another machine, over SSH on loopback against a real sshd started here
// (tests/support/sshserver.h): how fast its log is followed, how soon a pause reaches it, how
// soon reading resumes once the server is back.
//
// follow: a printer writes report lines as fast as it can into its log on the machine while a
// RemoteJob follows the log, from the start to the end read; its counters compare that time with
// the same printer's output coming straight through an ssh session (vs_ssh_stream: `ssh host
// printer`, what `ssh host cat` of a growing output costs) and with `ssh host cat` of the whole
// log once written (vs_ssh_cat: the transfer alone). The output is only counted here, as the
// transport is what is measured. The printer alone, writing its log with nothing following it
// (printer_s, vs_printer), is what the follow cannot be faster than; behind_s is the time from
// the log's last write to the end read.
//
// catch_up: a job that has written the same output and goes on running, followed again from
// byte 0 (as after a relaunch), to the last byte read, against `ssh host cat` of its log: what
// the follow's transport costs beside the plain one, with no printer to wait for.
//
// latency: a trainer printing a line with its clock every 0.3 s; from a line's print to its
// arrival here (median_ms, max_ms).
//
// pause: from RemoteJob::pause() to the trainer's process group stopped (read from /proc, the
// machine being this one), over many pauses: median_ms and max_ms.
//
// resume: the server stopped under a running job for a second and started again; from its
// listening again to the next bytes of the log read (resume_ms).
#include "shortmode.h"

#include "jobs/shellquote.h"
#include "remote/remotejob.h"
#include "remote/remoteshell.h"
#include "remote/sshconnection.h"
#include "support/sshserver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

using namespace tessarine;
using namespace Qt::StringLiterals;

namespace {

// One write per line, as a trainer that flushes every report does; `pace` seconds between lines.
constexpr char kPrinter[] = R"(
import os, sys, time
total, pace = int(sys.argv[1]), float(sys.argv[2])
for i in range(total):
    os.write(1, ("Iter %d: Train loss 1.234, Learning Rate 1.000e-05, It/sec 12.345, "
                 "Tokens/sec 1234.567, Trained Tokens %d, Peak mem 12.345 GB\n" % (i, i * 512)).encode())
    if pace:
        time.sleep(pace)
if len(sys.argv) > 3:
    time.sleep(float(sys.argv[3]))
)";

// A line with the time it was printed, every `pace` seconds.
constexpr char kClock[] = R"(
import os, sys, time
total, pace = int(sys.argv[1]), float(sys.argv[2])
for i in range(total):
    os.write(1, ("%.6f\n" % time.time()).encode())
    time.sleep(pace)
)";

TestSsh::Server &server()
{
    static TestSsh::Server instance;
    return instance;
}

std::unique_ptr<SshConnection> &sharedConnection()
{
    static std::unique_ptr<SshConnection> connection;
    return connection;
}

// Runs the event loop until `condition` holds, looking every millisecond: the wait itself must
// not take a core from the machine that ssh and the printer run on.
bool waitFor(const std::function<bool()> &condition, int milliseconds = 120000)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer tick;
    QElapsedTimer timer;
    timer.start();
    bool held = false;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        held = condition();
        if (held || timer.elapsed() > milliseconds)
            loop.quit();
    });
    tick.start(1);
    loop.exec();
    return held;
}

SshConnection *connected(benchmark::State &state)
{
    if (!server().isRunning() && !server().start()) {
        state.SkipWithError(server().error().toUtf8().constData());
        return nullptr;
    }
    auto &connection = sharedConnection();
    if (!connection) {
        SshSetup setup;
        setup.options = server().clientOptions();
        setup.controlFolder = server().controlFolder();
        setup.environment = TestSsh::Server::clientEnvironment();
        RemoteMachine machine;
        machine.id = u"bench"_s;
        machine.destination = QString::fromLatin1(TestSsh::Server::alias);
        connection = std::make_unique<SshConnection>(setup, machine, nullptr);
    }
    if (connection->state() != SshConnection::State::connected) {
        connection->connectToMachine();
        waitFor([&connection] { return connection->state() != SshConnection::State::connecting; });
    }
    if (connection->state() != SshConnection::State::connected) {
        state.SkipWithError("cannot connect to the test's sshd");
        return nullptr;
    }
    return connection.get();
}

JobLaunch printerJob(int lines, const QString &pace, const QString &linger = {},
                     const char *program = kPrinter)
{
    static int runs = 0;
    JobLaunch launch;
    launch.program = u"/usr/bin/python3"_s;
    launch.arguments = {u"-c"_s, QString::fromLatin1(program), QString::number(lines), pace};
    if (!linger.isEmpty())
        launch.arguments.append(linger);
    launch.workingDirectory = u"~"_s;
    launch.runFolder = u"~/runs/bench-"_s + QString::number(++runs);
    launch.outputRoot = u"~/runs"_s;
    launch.makesRunFolder = true;
    return launch;
}

// The seconds a session running `command` takes to hand over all it prints, and its bytes.
std::pair<double, qint64> sessionTime(SshConnection &connection, const QString &script)
{
    QProcess *session = connection.newSession(u"exec /bin/sh"_s, nullptr);
    qint64 bytes = 0;
    QObject::connect(session, &QProcess::readyReadStandardOutput, session,
                     [&bytes, session] { bytes += session->readAllStandardOutput().size(); });
    QElapsedTimer timer;
    timer.start();
    session->start();
    session->write(script.toUtf8() + '\n');
    session->closeWriteChannel();
    waitFor([session] { return session->state() == QProcess::NotRunning; });
    bytes += session->readAllStandardOutput().size();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    delete session;
    return {seconds, bytes};
}

void follow(benchmark::State &state)
{
    SshConnection *connection = connected(state);
    if (!connection)
        return;
    const int lines = int(state.range(0));
    for (auto _ : state) {
        RemoteJob job(*connection);
        qint64 bytes = 0;
        bool ended = false;
        QObject::connect(&job, &JobHandle::outputRead, &job,
                         [&bytes](const QByteArray &chunk) { bytes += chunk.size(); });
        QObject::connect(&job, &JobHandle::ended, &job, [&ended] { ended = true; });
        const JobLaunch launch = printerJob(lines, u"0"_s);
        QElapsedTimer timer;
        timer.start();
        double startedAt = 0;
        double firstBytesAt = 0;
        QObject::connect(&job, &RemoteJob::startedThere, &job,
                         [&] { startedAt = double(timer.nsecsElapsed()) / 1e9; });
        QObject::connect(&job, &JobHandle::outputRead, &job, [&] {
            if (firstBytesAt == 0)
                firstBytesAt = double(timer.nsecsElapsed()) / 1e9;
        });
        if (job.start(launch) || !waitFor([&ended] { return ended; }, 600000)) {
            state.SkipWithError("the followed job did not end");
            return;
        }
        const double followed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(followed);

        const QDateTime lastWrite = QFileInfo(server().home() + launch.runFolder.mid(1)
                                              + u"/job.log"_s)
                                            .lastModified();
        const double behind = double(lastWrite.msecsTo(QDateTime::currentDateTime())) / 1e3;

        const QString printer = u"exec /usr/bin/python3 -c "_s
                                + ShellQuote::escape(QString::fromLatin1(kPrinter)) + u' '
                                + QString::number(lines) + u" 0"_s;
        const auto [alone, aloneBytes]
                = sessionTime(*connection, printer + u" >\"$HOME\"/runs/printer-alone.log"_s);
        const auto [streamed, streamedBytes] = sessionTime(*connection, printer);
        const auto [catted, cattedBytes] = sessionTime(*connection, u"exec cat \"$HOME\"/runs/"_s
                                                                            + launch.runFolder.mid(7)
                                                                            + u"/job.log"_s);
        if (streamedBytes != bytes || cattedBytes != bytes) {
            state.SkipWithError("the three ways read different output");
            return;
        }
        state.counters["MB"] = double(bytes) / 1e6;
        state.counters["followed_s"] = followed;
        state.counters["started_s"] = startedAt;
        state.counters["first_bytes_s"] = firstBytesAt;
        state.counters["printer_s"] = alone;
        state.counters["vs_printer"] = followed / alone;
        state.counters["behind_s"] = behind;
        state.counters["ssh_stream_s"] = streamed;
        state.counters["ssh_cat_s"] = catted;
        state.counters["vs_ssh_stream"] = followed / streamed;
        state.counters["vs_ssh_cat"] = followed / catted;
    }
}

void catchUp(benchmark::State &state)
{
    SshConnection *connection = connected(state);
    if (!connection)
        return;
    const int lines = int(state.range(0));
    for (auto _ : state) {
        // The job writes all of it and goes on running.
        auto writer = std::make_unique<RemoteJob>(*connection);
        qint64 total = 0;
        QObject::connect(writer.get(), &JobHandle::outputRead, writer.get(),
                         [&total](const QByteArray &chunk) { total += chunk.size(); });
        const JobLaunch launch = printerJob(lines, u"0"_s, u"600"_s);
        const QString log = server().home() + launch.runFolder.mid(1) + u"/job.log"_s;
        // Written to its end: the printer rests, and all of it was read.
        qint64 seen = -1;
        QElapsedTimer unchanged;
        const auto written = [&] {
            const qint64 size = QFileInfo(log).size();
            if (size != seen) {
                seen = size;
                unchanged.start();
            }
            return size > 0 && size == total && unchanged.elapsed() > 500;
        };
        if (writer->start(launch) || !waitFor(written, 600000)) {
            state.SkipWithError("the printer did not write its output");
            return;
        }
        writer.reset();

        RemoteJob job(*connection);
        qint64 bytes = 0;
        QElapsedTimer timer;
        double firstBytesAt = 0;
        QObject::connect(&job, &JobHandle::outputRead, &job, [&](const QByteArray &chunk) {
            if (bytes == 0)
                firstBytesAt = double(timer.nsecsElapsed()) / 1e9;
            bytes += chunk.size();
        });
        timer.start();
        job.reattach(launch.runFolder, 0);
        if (!waitFor([&] { return bytes >= total; }, 600000)) {
            state.SkipWithError("the follow did not read the log");
            return;
        }
        const double followed = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(followed);
        bool ended = false;
        QObject::connect(&job, &JobHandle::ended, &job, [&ended] { ended = true; });
        job.kill();
        waitFor([&ended] { return ended; });

        const auto [catted, cattedBytes] = sessionTime(*connection, u"exec cat \"$HOME\"/runs/"_s
                                                                            + launch.runFolder.mid(7)
                                                                            + u"/job.log"_s);
        if (cattedBytes != total || bytes != total) {
            state.SkipWithError("the two ways read different output");
            return;
        }
        state.counters["MB"] = double(total) / 1e6;
        state.counters["followed_s"] = followed;
        state.counters["ssh_cat_s"] = catted;
        state.counters["first_bytes_s"] = firstBytesAt;
        state.counters["vs_ssh_cat"] = followed / catted;
    }
}

void latency(benchmark::State &state)
{
    SshConnection *connection = connected(state);
    if (!connection)
        return;
    const int lines = ShortMode::pick(30, 3);
    for (auto _ : state) {
        RemoteJob job(*connection);
        QByteArray pending;
        QList<double> delays;
        QObject::connect(&job, &JobHandle::outputRead, &job, [&](const QByteArray &chunk) {
            const double now = double(QDateTime::currentMSecsSinceEpoch()) / 1e3;
            pending += chunk;
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                delays.append((now - pending.left(end).toDouble()) * 1e3);
                pending.remove(0, end + 1);
            }
        });
        bool ended = false;
        QObject::connect(&job, &JobHandle::ended, &job, [&ended] { ended = true; });
        if (job.start(printerJob(lines, u"0.3"_s, {}, kClock))
            || !waitFor([&ended] { return ended; }, 120000) || delays.size() != lines) {
            state.SkipWithError("the clock's lines did not all arrive");
            return;
        }
        std::sort(delays.begin(), delays.end());
        state.SetIterationTime(delays[delays.size() / 2] / 1e3);
        state.counters["median_ms"] = delays[delays.size() / 2];
        state.counters["max_ms"] = delays.last();
        state.counters["lines"] = double(delays.size());
    }
}

QString processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 ? QString() : QString::fromLatin1(text.mid(close + 2, 1));
}

void pause(benchmark::State &state)
{
    SshConnection *connection = connected(state);
    if (!connection)
        return;
    const int rounds = ShortMode::pick(40, 3);
    for (auto _ : state) {
        RemoteJob job(*connection);
        bool started = false;
        QObject::connect(&job, &RemoteJob::startedThere, &job, [&started] { started = true; });
        if (job.start(printerJob(1000000, u"0.001"_s)) || !waitFor([&started] { return started; })
            || !waitFor([&job] { return job.link() == RemoteJob::Link::following; })) {
            state.SkipWithError("the job did not start");
            return;
        }
        const qint64 group = *job.processGroup();
        QList<double> latencies;
        for (int round = 0; round < rounds; ++round) {
            QThread::msleep(20);
            QElapsedTimer timer;
            timer.start();
            if (job.pause() || !waitFor([group] { return processState(group) == u"T"; }, 10000)) {
                state.SkipWithError("the pause did not reach the job");
                return;
            }
            latencies.append(double(timer.nsecsElapsed()) / 1e6);
            if (job.resume() || !waitFor([group] { return processState(group) != u"T"; }, 10000)) {
                state.SkipWithError("the resume did not reach the job");
                return;
            }
        }
        job.kill();
        bool ended = false;
        QObject::connect(&job, &JobHandle::ended, &job, [&ended] { ended = true; });
        waitFor([&ended] { return ended; });
        std::sort(latencies.begin(), latencies.end());
        state.SetIterationTime(latencies[latencies.size() / 2] / 1e3);
        state.counters["median_ms"] = latencies[latencies.size() / 2];
        state.counters["max_ms"] = latencies.last();
        state.counters["pauses"] = double(latencies.size());
    }
}

void resume(benchmark::State &state)
{
    SshConnection *connection = connected(state);
    if (!connection)
        return;
    for (auto _ : state) {
        RemoteJob job(*connection);
        qint64 bytes = 0;
        QObject::connect(&job, &JobHandle::outputRead, &job,
                         [&bytes](const QByteArray &chunk) { bytes += chunk.size(); });
        if (job.start(printerJob(100000, u"0.02"_s)) || !waitFor([&bytes] { return bytes > 0; })) {
            state.SkipWithError("the job did not start");
            return;
        }
        server().stop();
        waitFor([&job] { return job.link() == RemoteJob::Link::reconnecting; });
        QElapsedTimer away;
        away.start();
        waitFor([&away] { return away.elapsed() > 1000; });
        if (!server().restart()) {
            state.SkipWithError(server().error().toUtf8().constData());
            return;
        }
        const qint64 before = bytes;
        QElapsedTimer timer;
        timer.start();
        if (!waitFor([&bytes, before] { return bytes > before; }, 60000)) {
            state.SkipWithError("reading did not resume");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["resume_ms"] = seconds * 1e3;
        job.kill();
        bool ended = false;
        QObject::connect(&job, &JobHandle::ended, &job, [&ended] { ended = true; });
        waitFor([&ended] { return ended; });
    }
}

} // namespace

BENCHMARK(follow)
        ->ArgName("lines")
        ->Arg(ShortMode::pick(1000000, 2000))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
BENCHMARK(catchUp)
        ->Name("catch_up")
        ->ArgName("lines")
        ->Arg(ShortMode::pick(1000000, 2000))
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
BENCHMARK(latency)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(pause)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(resume)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ShortMode::initialize(&argc, argv);
    const int status = ShortMode::run();
    if (sharedConnection())
        sharedConnection()->disconnectFromMachine();
    sharedConnection().reset();
    server().stop();
    return status;
}
