// The Machines section's rules: what the add sheet refuses and why, the status line of each
// phase of a check, a report read as lines, what to do, and the interpreter menu.
#include "settings/state/machinessectionstate.h"

#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
namespace State = MachinesSectionState;

// Makes the form known to Qt's meta-type system, for use as a column of test data. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(State::AddForm)

namespace {

// The id is simply the destination, so two machines made here for one host on different ports
// share an id. Port 0 stands for no port given.
RemoteMachine machine(const QString &destination, int port = 0, const QString &python = {})
{
    RemoteMachine m;
    m.id = destination;
    m.destination = destination;
    m.port = port;
    m.pythonExecutable = python;
    return m;
}

// Fills the form by position, in the order destination, port, output folder, interpreter. What is
// left out stays empty, like a field nobody typed in.
State::AddForm form(const QString &destination, const QString &port = {},
                    const QString &outputFolder = {}, const QString &python = {})
{
    return {destination, port, outputFolder, python};
}

// The path fills the first two fields and the name is the same for each interpreter, so menu
// entries made from these differ by version and path.
PythonEnvironment interpreter(const QString &path, const QString &version)
{
    return {path, path, u"System · python3"_s, version, PythonEnvironment::Kind::system};
}

// A report with nothing wrong in it: no failure, a chosen interpreter that answered, a folder that
// can be written and plenty of space. Tests copy it and spoil single fields, so each problem found
// comes from the field they changed.
MachineReport reachedReport()
{
    MachineReport report;
    report.home = u"/home/lab"_s;
    report.system = u"Linux x86_64"_s;
    report.interpreters = {interpreter(u"/usr/bin/python3"_s, u"3.11.2"_s),
                           interpreter(u"/opt/conda/bin/python"_s, u"3.12.4"_s)};
    report.chosenVersion = u"3.11.2"_s;
    // The cast comes before the shift because 64 << 30 does not fit in an int. The result is
    // 68719476736 bytes, shown as "64 GB".
    report.memoryTotalBytes = qint64(64) << 30;
    report.memoryAvailableBytes = qint64(48) << 30;
    // Graphics memory is given in units of 1/1024 GB, unlike the byte counts around it: 81920 /
    // 1024 reads as "80 GB" and 1024 / 1024 as "1 GB".
    report.gpus = {{u"NVIDIA A100-SXM4-80GB"_s, 81920, 1024}};
    report.outputFolder = u"/home/lab/.tessarine/runs"_s;
    report.outputFolderExists = true;
    report.outputFolderWritable = true;
    report.freeBytes = qint64(200) << 30;
    return report;
}

} // namespace

class TestMachinesSectionState : public QObject
{
    Q_OBJECT

private slots:
    // Two results that must not be mixed up: 0 means that no port was typed, which is fine, while
    // an empty optional means that the text is refused.
    void port_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("port");
        QTest::newRow("empty") << u"  "_s << std::optional<int>(0);
        QTest::newRow("a port") << u" 2222 "_s << std::optional<int>(2222);
        QTest::newRow("highest") << u"65535"_s << std::optional<int>(65535);
        QTest::newRow("zero") << u"0"_s << std::optional<int>();
        QTest::newRow("too high") << u"65536"_s << std::optional<int>();
        // Many number parsers take a leading sign and would give 22 here; only digits are
        // accepted.
        QTest::newRow("signed") << u"+22"_s << std::optional<int>();
        QTest::newRow("an option") << u"22 -oProxyCommand=x"_s << std::optional<int>();
        QTest::newRow("not a number") << u"ssh"_s << std::optional<int>();
    }
    void port()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, port);
        // Compares the optionals themselves, so a refusal does not pass for a 0.
        QCOMPARE(State::portNumber(typed), port);
    }

    // A destination reaches ssh's command line as one argument: one that ssh would read as an
    // option, or that holds spaces or control characters, is refused with words.
    void addRefuses_data()
    {
        QTest::addColumn<State::AddForm>("typed");
        QTest::addColumn<QString>("words");
        QTest::newRow("an option") << form(u"-oProxyCommand=touch /tmp/x"_s) << u"\"-\""_s;
        // The blanks do not hide the "-": the rule looks at the text after trimming, which is also
        // what would be passed on.
        QTest::newRow("an option after blanks") << form(u"  -F/tmp/evil"_s) << u"\"-\""_s;
        QTest::newRow("a space") << form(u"gpu box"_s) << u"spaces"_s;
        QTest::newRow("a newline") << form(u"gpu\nbox"_s) << u"control"_s;
        QTest::newRow("a tab") << form(u"gpu\tbox"_s) << u"control"_s;
        QTest::newRow("an escape") << form(u"gpu\x1b"_s) << u"control"_s;
        QTest::newRow("blanks only") << form(u"   "_s) << u"Enter the machine"_s;
        QTest::newRow("port") << form(u"gpu-box"_s, u"99999"_s) << u"1 to 65535"_s;
        // Matches the listed machine once the blanks are trimmed. Neither of them has a port, so
        // they are the same machine.
        QTest::newRow("listed") << form(u" lab@10.0.0.5 "_s) << u"already"_s;
        // Host and port together make the match, and the message names both.
        QTest::newRow("listed with its port")
                << form(u"gpu-box"_s, u"2222"_s) << u"gpu-box:2222 is already"_s;
        QTest::newRow("another user's home")
                << form(u"new-box"_s, {}, u"~root/runs"_s) << u"another user's"_s;
        // A NUL ends a C string, so a path passed on with one inside would be cut off there.
        QTest::newRow("a NUL in the interpreter")
                << form(u"new-box"_s, {}, {}, u"/usr/bin/py"_s + QChar(0)) << u"NUL"_s;
    }
    // Both functions are asked about each form, so the sheet cannot show a reason and still leave
    // its button enabled.
    void addRefuses()
    {
        QFETCH(State::AddForm, typed);
        QFETCH(QString, words);
        // One machine without a port and one with, for the two "listed" rows. The other rows must
        // be refused for their own text.
        const QList<RemoteMachine> existing{machine(u"lab@10.0.0.5"_s), machine(u"gpu-box"_s, 2222)};
        const std::optional<QString> problem = State::addProblem(typed, existing);
        QVERIFY(problem);
        QVERIFY2(problem->contains(words), qPrintable(*problem));
        QVERIFY(!State::canAdd(typed, existing));
    }

    void addTakes()
    {
        const QList<RemoteMachine> existing{machine(u"gpu-box"_s, 2222)};
        // Nothing typed yet: nothing to say, and nothing to add.
        QCOMPARE(State::addProblem({}, existing), std::nullopt);
        // So canAdd() is more than the absence of a problem: the untouched form has no message and
        // still cannot be added.
        QVERIFY(!State::canAdd({}, existing));
        // The same host on another port is another machine; hostile-looking paths are the
        // machine's own and reach its shell quoted.
        const State::AddForm typed = form(u" gpu-box "_s, u"22"_s, u" /scratch/$(whoami) runs "_s,
                                          u"~/envs/train/bin/python"_s);
        QCOMPARE(State::addProblem(typed, existing), std::nullopt);
        QVERIFY(State::canAdd(typed, existing));
        // Blanks are trimmed only at the ends. The space inside the folder's name, the "$(whoami)"
        // and the "~" are all kept as typed, since nothing is expanded on this side.
        const RemoteMachine made = State::machineOf(typed);
        QCOMPARE(made.destination, u"gpu-box"_s);
        QCOMPARE(made.port, 22);
        QCOMPARE(made.outputFolder, u"/scratch/$(whoami) runs"_s);
        QCOMPARE(made.pythonExecutable, u"~/envs/train/bin/python"_s);
        // An output folder left empty becomes the default one, so a machine made from the form has
        // a folder either way.
        QCOMPARE(State::machineOf(form(u"a"_s)).outputFolder, RemoteMachine::defaultOutputFolder());
    }

    // The status depends on the phase first and on the report second: a running check is busy
    // whatever the last report said, and only when idle does the report decide the tone.
    void statusOfEachPhase()
    {
        const RemoteMachine box = machine(u"gpu-box"_s, 2222, u"/usr/bin/python3"_s);
        using Phase = State::CheckPhase;
        using Tone = State::Status::Tone;
        // The good report passed in stands for an earlier check, which must not make a running one
        // look finished.
        for (const Phase phase : {Phase::connecting, Phase::answering, Phase::reading}) {
            const State::Status shown = State::status(box, phase, reachedReport());
            QVERIFY(shown.busy);
            QVERIFY2(!shown.text.isEmpty(), qPrintable(shown.text));
        }
        QVERIFY(State::status(box, Phase::connecting, {}).text.contains(u"gpu-box:2222"));
        // Idle with no report means not checked yet, so the text points to the Check button.
        const State::Status unchecked = State::status(box, Phase::idle, {});
        QVERIFY(!unchecked.busy);
        QVERIFY(unchecked.text.contains(u"Check"));
        QCOMPARE(State::status(box, Phase::idle, reachedReport()).tone, Tone::good);

        MachineReport refused;
        // Only the failure is set; the other fields keep their defaults, as nothing was read from
        // the machine.
        refused.failure = SshFailure{SshFailure::Kind::hostKeyChanged, u"gpu-box:2222"_s, {}};
        const State::Status changed = State::status(box, Phase::idle, refused);
        QCOMPARE(changed.tone, Tone::failure);
        QVERIFY2(changed.text.contains(u"has changed"), qPrintable(changed.text));
        // The unset fields must not turn up as facts, such as a memory of 0 GB. The failure itself
        // is the one problem to act on.
        QVERIFY(State::reportLines(box, refused).isEmpty());
        QVERIFY(State::problems(box, refused).size() == 1);

        MachineReport full = reachedReport();
        // The machine was reached but has only 1000 bytes left, which gives a warning and not a
        // failure.
        full.freeBytes = 1000;
        QCOMPARE(State::status(box, Phase::idle, full).tone, Tone::warning);
    }

    // Lines state facts and problems say what to do about them, so a good report has lines but no
    // problems.
    void reportReadsAsLines()
    {
        const RemoteMachine box = machine(u"gpu-box"_s, 0, u"/usr/bin/python3"_s);
        QList<State::ReportLine> lines = State::reportLines(box, reachedReport());
        QStringList texts;
        for (const State::ReportLine &line : lines)
            texts << line.label + u": "_s + line.text;
        const QString all = texts.join(u'\n');
        QVERIFY2(all.contains(u"System: Linux x86_64"), qPrintable(all));
        // The path comes from the machine's own setting and the version from the report.
        QVERIFY2(all.contains(u"Python: /usr/bin/python3 (Python 3.11.2)"), qPrintable(all));
        QVERIFY2(all.contains(u"Memory: 64 GB, 48 GB available"), qPrintable(all));
        QVERIFY2(all.contains(u"GPU: NVIDIA A100-SXM4-80GB: 80 GB, 1 GB in use"), qPrintable(all));
        QVERIFY2(all.contains(u"Output folder: /home/lab/.tessarine/runs: 200 GB free"),
                 qPrintable(all));
        QVERIFY(State::problems(box, reachedReport()).isEmpty());

        // Each failure in words the user acts on, and its fact marked.
        MachineReport poor = reachedReport();
        // The machine still names /usr/bin/python3, so a missing version means that the chosen
        // interpreter did not answer. That marks the Python line as a failure.
        poor.chosenVersion.reset();
        poor.gpus.clear();
        poor.gpuError = u"NVIDIA-SMI has failed"_s;
        poor.outputFolderWritable = false;
        poor.outputFolderExists = false;
        poor.freeBytes = 4096;
        lines = State::reportLines(box, poor);
        // Captures `lines` by reference and so reads the list just assigned for the poor report. A
        // label that is missing gives an empty line, whose text then fails the check on its words.
        const auto lineOf = [&lines](const QString &label) {
            for (const State::ReportLine &line : lines) {
                if (line.label == label)
                    return line;
            }
            return State::ReportLine{};
        };
        QCOMPARE(lineOf(u"Python"_s).tone, State::Status::Tone::failure);
        QVERIFY(lineOf(u"GPU"_s).text.contains(u"NVIDIA-SMI has failed"));
        QCOMPARE(lineOf(u"Output folder"_s).tone, State::Status::Tone::failure);
        // Joined into one text, so these checks do not depend on the order of the problems.
        const QString problems = State::problems(box, poor).join(u'\n');
        QVERIFY2(problems.contains(u"choose one of those found there"), qPrintable(problems));
        QVERIFY2(problems.contains(u"cannot be written"), qPrintable(problems));
        QVERIFY2(problems.contains(u"is full"), qPrintable(problems));

        // Found, none chosen: choosing is what is left to do.
        const RemoteMachine unchosen = machine(u"gpu-box"_s);
        MachineReport found = reachedReport();
        found.chosenVersion.reset();
        QVERIFY(State::problems(unchosen, found).first().startsWith(u"Choose the interpreter"));
        // With no interpreter found there is nothing to choose from, so the advice has to change
        // again.
        MachineReport none = found;
        none.interpreters.clear();
        QVERIFY(State::problems(unchosen, none).join(u' ').contains(u"No Python was found"));
    }

    // The menu has one entry more than the interpreters found. Entry 0 has no path, and the
    // interpreter at position i of the list is entry i + 1, so the second one, at position 1, is
    // entry 2.
    void interpreterMenu()
    {
        const QList<PythonEnvironment> found{interpreter(u"/usr/bin/python3"_s, u"3.11.2"_s),
                                             interpreter(u"/opt/conda/bin/python"_s, u"3.12.4"_s)};
        QList<State::InterpreterEntry> entries = State::interpreterEntries(found, {});
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.first().path, QString());
        QCOMPARE(entries[2], (State::InterpreterEntry{u"System · python3 — Python 3.12.4"_s,
                                                      u"/opt/conda/bin/python"_s}));
        QCOMPARE(State::interpreterIndex(found, u"/opt/conda/bin/python"_s), 2);
        QCOMPARE(State::interpreterIndex(found, {}), 0);
        // A typed path the check did not find shows as typed.
        QCOMPARE(State::interpreterIndex(found, u"/srv/py/bin/python"_s), 0);
        // Entry 0 changes its words with the case, so a path that is not in the list is still
        // accounted for in the menu.
        QVERIFY(State::interpreterEntries(found, u"/srv/py/bin/python"_s)
                        .first()
                        .text.contains(u"typed"));
        // Nothing found and nothing typed: the entry points to the check that would fill the menu.
        QVERIFY(State::interpreterEntries({}, {}).first().text.contains(u"Check"));
    }

    // The question must name the machine with its port, since one host can be listed under
    // several, and must say that removing it deletes nothing there.
    void removeSaysWhatStays()
    {
        const QString question = State::removeQuestion(machine(u"gpu-box"_s, 2222));
        QVERIFY(question.contains(u"gpu-box:2222"));
        QVERIFY(question.contains(u"Nothing on the machine is deleted"));
        QCOMPARE(State::checkTitle(true), u"Checking…"_s);
    }
};

QTEST_GUILESS_MAIN(TestMachinesSectionState)
#include "tst_machinessectionstate.moc"
