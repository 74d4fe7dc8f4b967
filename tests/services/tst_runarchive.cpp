/*
 * Qt Test cases for the archive of saved training, synthetic data and upload runs: how run folders
 * are found and read, how one is deleted, and which checkpoint a training run can resume from. The
 * cases build real folders below one temporary directory, call the static functions of RunArchive
 * on them, and then look at both the returned values and what is left on disk. Listing order
 * depends on folder dates, so the cases that check it set those dates after their last write.
 * Deletion cases also check what must survive: neighbouring runs, link targets and folders outside
 * the output folder.
 */
#include "model/runoutcome.h"
#include "services/runarchive.h"

#include "model/runfilenames.h"
#include "model/trainingmetricio.h"

#include "filetime.h"
#include "support/namedpipes.h"
#include "support/unprivilegedfiles.h"
#include "undeletable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessarine;
using namespace Qt::StringLiterals;
using Kind = PersistedRun::Kind;
using DeleteError = RunArchive::DeleteError;

namespace {

// A fixed moment, so that the expected dates and orders do not depend on the clock. Ages count
// back from it: an age of 10 gives the second 1699999990.
const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);

// A failed check in a helper such as this one is recorded against the running test but returns
// only from the helper, so the test itself goes on to its next line. The default content is an
// empty JSON object, enough where only the presence of the file matters.
void writeFile(const QString &path, const QByteArray &content = "{}")
{
    // Makes the parent folders too, so a case can name a file deep inside a run without preparing
    // the way to it.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The one configuration the cases share. Its model, mode and type are what the expected title "SFT
// · LORA · Qwen3-0.6B" is made of, so a change here changes the expectations in several cases.
TrainingConfig qwenSpec()
{
    TrainingConfig config;
    config.model = u"Qwen/Qwen3-0.6B"_s;
    config.trainMode = TrainMode::sft;
    config.trainType = TrainType::lora;
    return config;
}

// Goes through the configuration's own encoder, so that reading the folder back can be compared
// with the same TrainingConfig as a whole.
void writeSpec(const QString &folder, const TrainingConfig &config)
{
    writeFile(folder + u"/run_spec.json"_s, config.runSpecData().value());
}

// Folder timestamps are set last: writing into a folder changes its date.
void age(const QString &path, int seconds)
{
    // A larger number of seconds means an older entry, which comes later in a listing.
    QVERIFY(setModified(path, base.addSecs(-seconds)));
}

// Keeps the order of the runs, so comparing the result with a list checks the sorting as well as
// the set.
QStringList ids(const QList<PersistedRun> &runs)
{
    QStringList result;
    for (const PersistedRun &run : runs)
        result << run.id;
    return result;
}

// Writes a file at a path given by its bytes, making its folders; for names that are not UTF-8,
// which no path as text can reach.
void writeRawFile(const QByteArray &path, const QByteArray &content = "{}")
{
    // Starts the search at 1 to pass over the leading slash, then makes each prefix in turn: for
    // "/tmp/a/f" that is "/tmp" and "/tmp/a". The result of mkdir is not looked at, because it
    // fails for folders that exist already; a folder that really could not be made shows up when
    // the file is opened.
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0755);
    // Works on the bytes through the system call, since a QString would have to decode the name
    // first and would lose the bytes that are not UTF-8.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QVERIFY2(fd >= 0, path.constData());
    // Compares the count as well, so a short write fails here and not later as a strange parse
    // result.
    QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
    ::close(fd);
}

// Uses lstat, so a link counts as existing by itself, even when its target is gone.
bool rawExists(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0;
}

// Builds a run from a path alone, without reading the disk. Deletion cases need this to name
// folders that RunArchive::run could not load or would not list: links, folders already gone, and
// paths outside the output folder.
PersistedRun trainingRunAt(const QString &folder)
{
    PersistedRun run;
    run.id = QFileInfo(folder).fileName();
    run.folderURL = QUrl::fromLocalFile(folder);
    run.kind = Kind::training;
    run.spec = qwenSpec();
    return run;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for the slot with the
// same name before the ending. The only state the tests share is the temporary directory, in which
// they keep apart by using different folder names.
class TestRunArchive : public QObject
{
    Q_OBJECT

private:
    // Owns all that the tests write and removes it when the test object is destroyed.
    QTemporaryDir m_temp;

    // Empties the folder before handing it out, because a test with data rows asks for the same
    // name once per row and must not see what the previous row left.
    QString fresh(const QString &name)
    {
        const QString path = m_temp.filePath(name);
        QDir(path).removeRecursively();
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // QString; the lambda gives it a void function to return from.
        [&] { QVERIFY(QDir().mkpath(path)); }();
        return path;
    }

private slots:
    // Covers which folders count as runs, how their kind is chosen, their order, and what is
    // filled in for each. The folders fall in three groups: five runs with different ages, entries
    // that look like runs but are not, and links.
    void discovery()
    {
        const QString root = fresh(u"discovery"_s);
        const QString training = root + u"/qwen-lora-sft"_s;
        writeSpec(training, qwenSpec());
        // The later step is given first, so the checks on the curve and on the samples below show
        // that they come back ordered by step and not in the order given here.
        QVERIFY(TrainingMetricIO::write({TrainingMetric(20, {{u"loss"_s, 1.5}}, u"b"_s),
                                         TrainingMetric(10, {{u"loss"_s, 2.0}}, u"a"_s)},
                                        training + u"/metrics.json"_s));
        writeFile(root + u"/synthetic-run/synthetic_spec.json"_s);
        writeFile(root + u"/upload-run/hf_upload_spec.json"_s);
        // Two spec files in one folder: the training one decides the kind. Its content is not
        // JSON, which costs the run its spec but not its place in the list.
        writeFile(root + u"/both/run_spec.json"_s, "not json");
        writeFile(root + u"/both/synthetic_spec.json"_s);
        // The other pair: an upload spec wins over a synthetic one, as the last run of the list
        // shows.
        writeFile(root + u"/upload-over-synthetic/hf_upload_spec.json"_s);
        writeFile(root + u"/upload-over-synthetic/synthetic_spec.json"_s);
        // From here on come entries that must not be listed: a hidden folder although it holds a
        // spec, a loose file, a folder without a spec, and a file whose name only begins like one.
        writeFile(root + u"/.hidden-run/run_spec.json"_s);
        writeFile(root + u"/notes.txt"_s);
        writeFile(root + u"/plain-folder/readme.md"_s);
        writeFile(root + u"/run_spec.json-file-only"_s);
        // A link to a run, inside or outside the root, is not a run.
        QVERIFY(QFile::link(training, root + u"/link-to-run"_s));
        const QString outside = fresh(u"outside-run"_s);
        writeFile(outside + u"/run_spec.json"_s);
        QVERIFY(QFile::link(outside, root + u"/link-outside"_s));

        // Done after all the files are written. The ages are given out of order on purpose, so the
        // expected list (10, 20, 30, 40 and 50 seconds) can only come from sorting by date, newest
        // first.
        age(training, 10);
        age(root + u"/synthetic-run"_s, 40);
        age(root + u"/upload-run"_s, 30);
        age(root + u"/both"_s, 20);
        age(root + u"/upload-over-synthetic"_s, 50);

        const auto runs = RunArchive::discoverPersistedRuns(root);
        QCOMPARE(ids(runs), QStringList({u"qwen-lora-sft"_s, u"both"_s, u"upload-run"_s,
                                         u"synthetic-run"_s, u"upload-over-synthetic"_s}));

        // The newest run, checked field by field. The title takes the model's name without the
        // organisation before the slash.
        const PersistedRun &first = runs.at(0);
        QCOMPARE(first.kind, Kind::training);
        QCOMPARE(first.title, u"SFT · LORA · Qwen3-0.6B"_s);
        QCOMPARE(first.spec, std::optional(qwenSpec()));
        QCOMPARE(first.command, qwenSpec().reconstructedCommand());
        QCOMPARE(first.folderURL, QUrl::fromLocalFile(training));
        QCOMPARE(first.createdAt, base.addSecs(-10));
        // A listing keeps the summary of the samples, ordered by step, and not the samples.
        QVERIFY(first.metrics.isEmpty());
        QCOMPARE(first.summary.sampleCount, 2);
        QCOMPARE(first.summary.lossCurve, (QList<double>{2.0, 1.5}));
        // The final loss is that of the highest step: the curve runs 2.0 at step 10, then 1.5 at
        // step 20.
        QCOMPARE(first.finalLoss(), std::optional(1.5));
        const QList<TrainingMetric> samples = RunArchive::samples(training);
        QCOMPARE(samples.size(), 2);
        QCOMPARE(samples.at(0).step, 10);
        // Reading a single run in full brings the samples that the listing left out, while its
        // summary has to equal the listed one, so a view can go from one to the other without its
        // numbers changing.
        const auto full = RunArchive::run(training);
        QVERIFY(full);
        QCOMPARE(full->metrics, samples);
        QCOMPARE(full->summary, first.summary);

        // With no readable spec the title falls back to the folder's name and the command to a
        // general one. Such a run cannot be resumed, as there is no configuration to resume with.
        const PersistedRun &broken = runs.at(1);
        QCOMPARE(broken.kind, Kind::training);
        QCOMPARE(broken.spec, std::nullopt);
        QCOMPARE(broken.title, u"Training · both"_s);
        QCOMPARE(broken.command, u"python -m velotune train"_s);
        QCOMPARE(broken.summary, RunSummary());
        QVERIFY(RunArchive::samples(root + u"/both"_s).isEmpty());
        QCOMPARE(RunArchive::resumeCandidate(broken), std::nullopt);

        QCOMPARE(runs.at(2).kind, Kind::hfUpload);
        QCOMPARE(runs.at(2).title, u"HF Upload · upload-run"_s);
        QCOMPARE(runs.at(2).command, u"huggingface_hub upload …"_s);
        QCOMPARE(runs.at(3).kind, Kind::synthetic);
        QCOMPARE(runs.at(3).title, u"Synthetic · synthetic-run"_s);
        QCOMPARE(runs.at(3).command, u"python -m velotune synthetic_data …"_s);
        QCOMPARE(runs.at(4).kind, Kind::hfUpload);
    }

    // A crash while metrics.json was being replaced leaves its temporary file; listing the run
    // removes it and nothing else.
    void listingRemovesAnAbandonedMetricsWrite()
    {
        const QString root = fresh(u"abandoned"_s);
        const QString folder = root + u"/crashed-run"_s;
        writeSpec(folder, qwenSpec());
        QVERIFY(TrainingMetricIO::write({TrainingMetric(10, {{u"loss"_s, 2.0}}, u"a"_s)},
                                        folder + u"/metrics.json"_s));
        // Six characters after the dot is the form of the leftover that gets removed. The content
        // is cut off in the middle, as an interrupted write would leave it.
        writeFile(folder + u"/metrics.json.Xy12Zq"_s, "[{\"id\": \"partial");
        // Near misses that have to stay: an ending of three characters, one of seven, and a
        // six-character ending on another file's name. A looser pattern in the clean-up would
        // delete one of these.
        const QStringList kept{u"metrics.json.bak"_s, u"metrics.json.Xy12Zq7"_s,
                               u"run_spec.json.Xy12Zq"_s};
        for (const QString &name : kept)
            writeFile(folder + u'/' + name);

        // The listing itself does the removal, so the checks on the folder must come after this
        // call. The single sample counted shows that the real metrics file was read and not the
        // partial one.
        const auto runs = RunArchive::discoverPersistedRuns(root);
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().summary.sampleCount, 1);
        QVERIFY(!QFile::exists(folder + u"/metrics.json.Xy12Zq"_s));
        QVERIFY(QFile::exists(folder + u"/metrics.json"_s));
        for (const QString &name : kept)
            QVERIFY2(QFile::exists(folder + u'/' + name), qPrintable(name));
    }

    // A run lists with the record of how its job went, in the listing as when read in full; a
    // folder without one (made before the record was kept), or with a damaged one, has none.
    void outcomeRecords()
    {
        const QString root = fresh(u"outcomes"_s);
        // A record with values that differ from one another, so that a comparison of the whole
        // record would notice a field lost or swapped on the way through the file.
        RunOutcome stopped;
        stopped.state = RunOutcome::State::stopped;
        stopped.steps = 29;
        stopped.total = 70;
        writeSpec(root + u"/stopped"_s, qwenSpec());
        writeFile(root + u"/stopped/"_s + RunFileNames::outcome(), stopped.encoded());
        writeSpec(root + u"/earlier"_s, qwenSpec());
        writeSpec(root + u"/damaged"_s, qwenSpec());
        writeFile(root + u"/damaged/"_s + RunFileNames::outcome(), "{\"state\": ");
        // A record belongs to the folder and not to the kind of run, so a synthetic one carries it
        // too.
        writeFile(root + u"/generation/synthetic_spec.json"_s);
        writeFile(root + u"/generation/"_s + RunFileNames::outcome(), stopped.encoded());

        // Looked up by id because the folders' dates are not set here and their order is therefore
        // not fixed.
        QHash<QString, std::optional<RunOutcome>> listed;
        for (const PersistedRun &run : RunArchive::discoverPersistedRuns(root))
            listed.insert(run.id, run.outcome);
        // Checked first: a run absent from the hash would also give an empty value below, and
        // would pass for one without a record.
        QCOMPARE(listed.size(), 4);
        QCOMPARE(listed.value(u"stopped"_s), std::optional(stopped));
        QCOMPARE(listed.value(u"generation"_s), std::optional(stopped));
        QCOMPARE(listed.value(u"earlier"_s), std::nullopt);
        QCOMPARE(listed.value(u"damaged"_s), std::nullopt);
        QCOMPARE(RunArchive::run(root + u"/stopped"_s)->outcome, std::optional(stopped));
    }

    // A metrics file that is there but cannot be read marks its run, in the listing and when the
    // run is read in full; a run without one, or with an empty list, is only a run without
    // samples. One with a run of 512 MiB of zero bytes between its samples (as a crash can leave
    // a file whose size was written before its data) is damaged; one on a single line is read.
    void unreadableMetrics()
    {
        const QString root = fresh(u"unreadable"_s);
        const QList<TrainingMetric> samples{TrainingMetric(10, {{u"loss"_s, 2.0}}, u"a"_s),
                                            TrainingMetric(20, {{u"loss"_s, 1.0}}, u"b"_s)};
        QByteArray damaged = TrainingMetricIO::encode(samples);
        // Inside its last sample, and still closed by its bracket.
        QVERIFY(damaged.contains("\"step\": 20,"));
        damaged.replace("\"step\": 20,", "\"step\": 2x,");
        // The closing bracket is still in place, so a reader that looked only at the end of the
        // file would take this one for whole.
        QVERIFY(damaged.endsWith("]\n"));
        // Folder name to metrics content. An empty optional means that no metrics file is written,
        // which is a different case from a file holding an empty list.
        const QMap<QString, std::optional<QByteArray>> runs{
                {u"damaged"_s, damaged},
                {u"cut-short"_s, TrainingMetricIO::encode(samples).chopped(20)},
                {u"no-metrics"_s, std::nullopt},
                {u"empty-list"_s, QByteArray("[]")},
                {u"fine"_s, TrainingMetricIO::encode(samples)},
                {u"one-line"_s, TrainingMetricIO::encode(samples).replace('\n', "")},
                {u"zeroed"_s, TrainingMetricIO::encode(samples)},
        };
        for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
            writeSpec(root + u'/' + it.key(), qwenSpec());
            if (it.value())
                writeFile(root + u'/' + it.key() + u"/metrics.json"_s, *it.value());
        }
        // The zero bytes as a hole in the file, which takes no room on the disk.
        QFile zeroed(root + u"/zeroed/metrics.json"_s);
        // Opened for reading and writing, so the existing content stays and can be read before the
        // file is stretched.
        QVERIFY(zeroed.open(QIODevice::ReadWrite));
        const QByteArray whole = zeroed.readAll();
        // The cut lies just behind the first comma that ends a line, so the JSON on both sides of
        // the hole is intact and only the zero bytes make the file bad.
        const qsizetype cut = whole.indexOf(",\n") + 2;
        // Growing the file leaves a gap that reads as zeros: 512 << 20 is 536870912 bytes. The
        // part after the cut is then written again at the new end, so the file still closes as a
        // list.
        QVERIFY(zeroed.resize(cut + (qint64(512) << 20)));
        QVERIFY(zeroed.seek(zeroed.size()));
        QCOMPARE(zeroed.write(whole.mid(cut)), whole.size() - cut);
        zeroed.close();

        const QSet<QString> unreadable{u"damaged"_s, u"cut-short"_s, u"zeroed"_s};
        const auto listed = RunArchive::discoverPersistedRuns(root);
        QCOMPARE(listed.size(), runs.size());
        for (const PersistedRun &run : listed) {
            // Holds in both directions: the three bad files are marked, and the runs without
            // metrics or with an empty list are not.
            QCOMPARE(run.summary.unreadable, unreadable.contains(run.id));
            // An unreadable file gives no samples at all, not the ones before the damage: the
            // cut-short file still has its first sample whole, and yet its count is 0.
            QCOMPARE(run.summary.sampleCount,
                     run.id == u"fine"_s || run.id == u"one-line"_s ? 2 : 0);
            const auto full = RunArchive::run(root + u'/' + run.id);
            QVERIFY(full);
            QCOMPARE(full->summary, run.summary);
        }
    }

    // A metrics file or a record that the user may not read marks its run as unreadable for that
    // reason, not as damaged or as without a record (read as the user, also when the test runs
    // as root).
    void metricsKeptFromTheUser()
    {
        const QString root = fresh(u"kept"_s);
        const QString folder = root + u"/denied"_s;
        writeSpec(folder, qwenSpec());
        const QString metrics = folder + u"/metrics.json"_s;
        writeFile(metrics,
                  TrainingMetricIO::encode({TrainingMetric(10, {{u"loss"_s, 2.0}}, u"a"_s)}));
        // Read and enter for everyone, write for the owner. A temporary directory is open to its
        // owner alone, so without this another user would be stopped at a folder and the test
        // would not reach the denied files themselves.
        const auto open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::ExeOther;
        for (const QString &path : {m_temp.path(), root, folder})
            QVERIFY(QFile::setPermissions(path, open));
        // An empty set of permissions, that is mode 000, which denies the file's own owner as
        // well. It comes after the write, since the file could not be opened for writing
        // afterwards.
        QVERIFY(QFile::setPermissions(metrics, QFileDevice::Permissions()));
        // Its record too: "no permission", never "no record".
        const QString outcome = folder + u'/' + RunFileNames::outcome();
        writeFile(outcome, RunOutcome().encoded());
        QVERIFY(QFile::setPermissions(outcome, QFileDevice::Permissions()));
        // Created only when the files and their permissions are in place, since the setup needs
        // rights that are given up here. The check after it confirms that the rights are really
        // gone; root would read the files in spite of their mode, and the expectations below would
        // fail.
        testing::UnprivilegedFiles unprivileged;
        QVERIFY(unprivileged.holds());
        const auto run = RunArchive::run(folder);
        QVERIFY(run);
        QVERIFY(run->summary.unreadable);
        QVERIFY(run->summary.readDenied);
        QCOMPARE(run->summary.sampleCount, 0);
        // A denied record is told apart from an absent one: the outcome is empty in both cases,
        // but only here does an error come with it.
        QVERIFY(!run->outcome);
        QVERIFY(run->outcomeUnreadable);
        QCOMPARE(run->outcomeUnreadable->kind, FileReadError::Kind::denied);
    }

    // A named pipe (or anything else but a file) where a run folder's file should be is never
    // opened for a read, so the listing never waits on it: the run lists, and names what is
    // wrong with each file.
    void namedPipesAreNeverWaitedOn()
    {
        const QString root = fresh(u"pipes"_s);
        // Makes the pipes and runs calls under a time limit, so a reader that did open a pipe
        // would fail the test and not hang it.
        testing::NamedPipes pipes;
        // Three folders, each with something other than a file in a different place: pipes for
        // metrics and record, a pipe for the spec, and a folder where the metrics file belongs.
        writeSpec(root + u"/files"_s, qwenSpec());
        QVERIFY(pipes.make(root + u"/files/"_s + RunFileNames::metrics()));
        QVERIFY(pipes.make(root + u"/files/"_s + RunFileNames::outcome()));
        QVERIFY(QDir().mkpath(root + u"/spec"_s));
        QVERIFY(pipes.make(root + u"/spec/"_s + RunFileNames::trainingSpec()));
        writeFile(root + u"/generation/"_s + RunFileNames::syntheticSpec());
        QVERIFY(QDir().mkpath(root + u"/generation/"_s + RunFileNames::metrics()));
        bool inTime = false;
        const auto listed = pipes.within(
                std::chrono::seconds(10), [&] { return RunArchive::discoverPersistedRuns(root); },
                &inTime);
        QVERIFY2(inTime, "the listing waited on a named pipe");
        // Sorted by name because the dates of these folders are not set.
        QStringList listedIds = ids(listed);
        listedIds.sort();
        QCOMPARE(listedIds, (QStringList{u"files"_s, u"generation"_s, u"spec"_s}));
        const FileReadError pipe{FileReadError::Kind::notAFile, u"a named pipe"_s};
        for (const PersistedRun &run : listed) {
            // The "spec" run has no metrics entry at all, so its summary is merely empty; the
            // other two have one of the wrong type. For "generation" that is a folder, which
            // counts as not a file just as a pipe does.
            QCOMPARE(run.summary.unreadable, run.id != u"spec"_s);
            QCOMPARE(run.summary.notAFile, run.id != u"spec"_s);
            QCOMPARE(run.outcomeUnreadable,
                     run.id == u"files"_s ? std::optional(pipe) : std::nullopt);
            // The folder whose training spec is a pipe is still listed: the name being there is
            // enough to make it a run, and the error says why the spec is missing.
            QCOMPARE(run.specUnreadable, run.id == u"spec"_s ? std::optional(pipe) : std::nullopt);
        }
        const auto full = pipes.within(
                std::chrono::seconds(10), [&] { return RunArchive::run(root + u"/files"_s); },
                &inTime);
        QVERIFY2(inTime, "reading the run waited on a named pipe");
        // The first part guards the others, which dereference the optional.
        QVERIFY(full && full->summary.notAFile && full->outcomeUnreadable == pipe);
    }

    // A listing that is asked to stop gives nothing, having read nothing more.
    void stoppedListing()
    {
        const QString root = fresh(u"stopped"_s);
        writeSpec(root + u"/run"_s, qwenSpec());
        QVERIFY(TrainingMetricIO::write({TrainingMetric(10, {{u"loss"_s, 2.0}}, u"a"_s)},
                                        root + u"/run/metrics.json"_s));
        // Counts the questions, to show that the empty result comes from the stop and not from a
        // listing that never asked.
        int asked = 0;
        ReadControl control;
        control.stopped = [&asked] {
            ++asked;
            return true;
        };
        QVERIFY(RunArchive::discoverPersistedRuns(root, control).isEmpty());
        QVERIFY(asked > 0);
        // The same folder without a control gives the run, so there was something to find.
        QCOMPARE(RunArchive::discoverPersistedRuns(root).size(), 1);
    }

    // The title uses the last part of the model's path that is not empty: "org/name/" gives
    // "name". When no part is left, as with "//", the model stands as it is, and an empty model
    // leaves the title ending in its separator.
    void titlesFromModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("title");
        QTest::newRow("org and name")
                << u"mlx-community/Llama-3.2-1B"_s << u"DPO · DORA · Llama-3.2-1B"_s;
        QTest::newRow("trailing slash") << u"org/name/"_s << u"DPO · DORA · name"_s;
        QTest::newRow("no slash") << u"local-model"_s << u"DPO · DORA · local-model"_s;
        QTest::newRow("empty") << QString() << u"DPO · DORA · "_s;
        QTest::newRow("only slashes") << u"//"_s << u"DPO · DORA · //"_s;
    }

    void titlesFromModel()
    {
        QFETCH(QString, model);
        QFETCH(QString, title);
        const QString folder = fresh(u"titled"_s);
        // Mode and type differ from the shared configuration, so the titles here also show that
        // both are read from the spec and not fixed.
        TrainingConfig config = qwenSpec();
        config.model = model;
        config.trainMode = TrainMode::dpo;
        config.trainType = TrainType::dora;
        writeSpec(folder, config);
        const auto loaded = RunArchive::run(folder);
        QVERIFY(loaded);
        QCOMPARE(loaded->title, title);
    }

    // A folder whose name is not UTF-8 is listed with replacement characters in its name, read
    // like any other, and deleted by its real bytes; two such names that read alike stay two
    // runs, and deleting one leaves the other.
    void namesThatAreNotUtf8()
    {
        const QString root = fresh(u"not-utf8"_s);
        const QByteArray rootPath = QFile::encodeName(root);
        // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. Decoded, each turns into one
        // replacement character, so this name shows two of them, and the two data folders below
        // show the same text although their bytes differ.
        const QByteArray training = rootPath + "/qwen-\xff\xfe-run";
        const QByteArray synthetic = rootPath + "/data-\xff";
        const QByteArray alike = rootPath + "/data-\xfe";
        writeRawFile(training + "/run_spec.json", qwenSpec().runSpecData().value());
        writeRawFile(training + "/metrics.json",
                     TrainingMetricIO::encode({TrainingMetric(5, {{u"loss"_s, 0.5}}, u"a"_s)}));
        writeRawFile(synthetic + "/synthetic_spec.json");
        writeRawFile(alike + "/synthetic_spec.json");
        // Sets the date by bytes, as age() takes its path as text. Both access and modification
        // time get the same whole second.
        const auto ageRaw = [](const QByteArray &path, int seconds) {
            const qint64 ms = base.addSecs(-seconds).toMSecsSinceEpoch();
            const timespec stamp{time_t(ms / 1000), 0};
            const timespec times[2] = {stamp, stamp};
            QCOMPARE(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        };
        ageRaw(training, 10);
        ageRaw(synthetic, 20);
        ageRaw(alike, 30);

        const QList<PersistedRun> runs = RunArchive::discoverPersistedRuns(root);
        // Two runs share one id here. The id is therefore only good for display, and the folder's
        // URL is what tells runs apart.
        QCOMPARE(ids(runs),
                 QStringList({u"qwen-\ufffd\ufffd-run"_s, u"data-\ufffd"_s, u"data-\ufffd"_s}));
        const PersistedRun &first = runs.at(0);
        QCOMPARE(first.kind, Kind::training);
        QCOMPARE(first.title, u"SFT · LORA · Qwen3-0.6B"_s);
        QCOMPARE(first.createdAt, base.addSecs(-10));
        QCOMPARE(first.summary.sampleCount, 1);
        QCOMPARE(first.finalLoss(), std::optional(0.5));
        QCOMPARE(RunArchive::localPathBytes(first.folderURL), training);
        QCOMPARE(runs.at(1).title, u"Synthetic · data-\ufffd"_s);
        QCOMPARE(RunArchive::localPathBytes(runs.at(1).folderURL), synthetic);
        QCOMPARE(RunArchive::localPathBytes(runs.at(2).folderURL), alike);
        QVERIFY(runs.at(1).folderURL != runs.at(2).folderURL);
        QVERIFY(RunArchive::folderExists(runs.at(1).folderURL));

        // Goes by the URL's bytes. Going by the displayed name would either find nothing or be
        // unable to choose between the two folders that look alike.
        QVERIFY(RunArchive::deletePersistedRun(runs.at(1), root).hasValue());
        QVERIFY(!rawExists(synthetic));
        QVERIFY(!RunArchive::folderExists(runs.at(1).folderURL));
        QVERIFY(rawExists(alike + "/synthetic_spec.json"));
        QVERIFY(rawExists(training + "/run_spec.json"));
        // Deleting it again finds nothing left to do.
        QVERIFY(RunArchive::deletePersistedRun(runs.at(1), root).hasValue());
        // The output folder is given with a final slash, which must make no difference to the
        // comparison with the run's parent.
        QVERIFY(RunArchive::deletePersistedRun(runs.at(0), root + u"/"_s).hasValue());
        QVERIFY(!rawExists(training));
        QCOMPARE(ids(RunArchive::discoverPersistedRuns(root)), QStringList{u"data-\ufffd"_s});

        // Such a name outside the output folder, or below one of its runs, is refused as any
        // other.
        const QString other = fresh(u"not-utf8-other"_s);
        const QByteArray elsewhere = QFile::encodeName(other) + "/x-\xff";
        const QByteArray deeper = alike + "/inner-\xff";
        writeRawFile(elsewhere + "/synthetic_spec.json");
        writeRawFile(deeper + "/synthetic_spec.json");
        // One path lies beside the output folder and one a level too deep inside a run. The second
        // has to be refused even though it starts with the output folder's path.
        for (const QByteArray &path : {elsewhere, deeper}) {
            // Copied from a listed run with only the URL exchanged, so the refusal can only come
            // from the path.
            PersistedRun run = runs.at(2);
            run.folderURL = RunArchive::folderURL(path);
            const auto refused = RunArchive::deletePersistedRun(run, root);
            QVERIFY(!refused.hasValue());
            QCOMPARE(refused.error().kind, DeleteError::Kind::outsideOutputRoot);
            QVERIFY(rawExists(path + "/synthetic_spec.json"));
        }
        // The file system's root holds no runs.
        {
            PersistedRun run = runs.at(2);
            // Its parent really is the given output folder, so the plain parent comparison would
            // let it pass; the root is refused as an output folder in its own right.
            run.folderURL = RunArchive::folderURL("/no-such-run-\xff");
            const auto refused = RunArchive::deletePersistedRun(run, u"/"_s);
            QVERIFY(!refused.hasValue());
            QCOMPARE(refused.error().kind, DeleteError::Kind::outsideOutputRoot);
        }
    }

    // A URL keeps the bytes of a path, whatever they are, and gives back those of a path as
    // text.
    void pathBytesOfURLs()
    {
        // Characters that mean something in a URL, together with a byte that is not UTF-8 and a
        // control byte. Left unescaped, "%25" would come back as "%", and "#" or "?" would end the
        // path.
        const QByteArray odd("/tmp/a b/%25 #?\xff\x01");
        QCOMPARE(RunArchive::localPathBytes(RunArchive::folderURL(odd)), odd);
        QVERIFY(RunArchive::folderURL(odd).isLocalFile());
        // The same for a URL made by Qt from text: "%41" must stay three characters and not become
        // "A".
        const QString text = u"/tmp/r\u00e9sum\u00e9 #1/%41?"_s;
        QCOMPARE(RunArchive::localPathBytes(QUrl::fromLocalFile(text)), QFile::encodeName(text));
    }

    // A folder that does not exist and a path that is a plain file both give an empty list, so
    // callers need no check of their own before listing.
    void missingOrUnlistableRoot()
    {
        QVERIFY(RunArchive::discoverPersistedRuns(m_temp.filePath(u"absent"_s)).isEmpty());
        writeFile(m_temp.filePath(u"a-file"_s));
        QVERIFY(RunArchive::discoverPersistedRuns(m_temp.filePath(u"a-file"_s)).isEmpty());
    }

    void deletesInsideRoot()
    {
        // The plain case: a run with nested content goes completely, and the run next to it stays.
        const QString root = fresh(u"delete-ok"_s);
        writeSpec(root + u"/run"_s, qwenSpec());
        writeFile(root + u"/run/adapters/0000100_adapters.safetensors"_s);
        writeFile(root + u"/keep/synthetic_spec.json"_s);
        const auto run = RunArchive::run(root + u"/run"_s);
        QVERIFY(run);
        QVERIFY(RunArchive::deletePersistedRun(*run, root + u"/"_s).hasValue());
        QVERIFY(!QFileInfo::exists(root + u"/run"_s));
        QVERIFY(QFileInfo::exists(root + u"/keep/synthetic_spec.json"_s));
    }

    // Pairs of output folder and run folder, relative to the test's folder unless they start with
    // a slash. Each pair has to end in the same refusal, for a different reason.
    void guardRefuses_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("folder");

        QTest::newRow("the root itself") << u"runs"_s << u"runs"_s;
        QTest::newRow("root with slash, folder is root") << u"runs/"_s << u"runs/."_s;
        // "runs-old/x" starts with the letters of "runs", so a comparison of bare strings without
        // the separating slash would accept it.
        QTest::newRow("sibling with the root's name as prefix") << u"runs"_s << u"runs-old/x"_s;
        QTest::newRow("under an earlier root") << u"runs"_s << u"earlier/x"_s;
        // Begins with the output folder's path but, with the dots folded, comes to "earlier/x"
        // outside it.
        QTest::newRow("dot-dot out of the root") << u"runs"_s << u"runs/../earlier/x"_s;
        QTest::newRow("file system root refuses everything") << u"/"_s << u"runs/x"_s;
        // Runs are the output folder's own entries: a folder inside one is no run.
        QTest::newRow("two levels down") << u"runs"_s << u"runs/x/inner"_s;
    }

    void guardRefuses()
    {
        QFETCH(QString, root);
        QFETCH(QString, folder);
        const QString top = fresh(u"guard"_s);
        const QStringList runs{u"runs/x"_s, u"runs/x/inner"_s, u"runs-old/x"_s, u"earlier/x"_s};
        // Every folder a row could hit really exists. Otherwise a wrongly accepted deletion would
        // find nothing to remove and leave no trace for the check at the end.
        for (const QString &path : runs)
            writeFile(top + u'/' + path + u"/run_spec.json"_s);
        // Only the row for the file system's root is absolute and is used as it stands.
        const QString rootPath = root.startsWith(u'/') ? root : top + u'/' + root;
        const auto result = RunArchive::deletePersistedRun(trainingRunAt(top + u'/' + folder),
                                                           rootPath);
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().kind, DeleteError::Kind::outsideOutputRoot);
        QCOMPARE(result.error().message(),
                 u"That run folder is outside the configured output folder, so it was not deleted."_s);
        for (const QString &path : runs)
            QVERIFY(QFileInfo::exists(top + u'/' + path + u"/run_spec.json"_s));
    }

    // A run folder replaced by a link, or reached through one, is never followed: what it points
    // to stays whole.
    void linksAreNeverFollowed()
    {
        const QString top = fresh(u"links"_s);
        const QString precious = top + u"/precious"_s;
        writeFile(precious + u"/thesis.tex"_s);
        writeFile(precious + u"/inner/run_spec.json"_s);
        const QString root = top + u"/runs"_s;
        QVERIFY(QDir().mkpath(root));
        // The link sits in the output folder under a run's name, so its parent is right and only
        // its type can give it away.
        QVERIFY(QFile::link(precious, root + u"/run-link"_s));

        // The run itself a link: refused as what it is.
        const auto linked = RunArchive::deletePersistedRun(trainingRunAt(root + u"/run-link"_s),
                                                           root);
        QVERIFY(!linked.hasValue());
        QCOMPARE(linked.error().kind, DeleteError::Kind::runIsLink);
        QCOMPARE(linked.error().message(),
                 u"That run folder is a symbolic link, so it was not deleted."_s);
        // The refusal leaves the link in place too, not just what it points to.
        QVERIFY(QFileInfo(root + u"/run-link"_s).isSymLink());
        // A folder reached through it is no entry of the output folder.
        const auto through = RunArchive::deletePersistedRun(trainingRunAt(root
                                                                          + u"/run-link/inner"_s),
                                                            root);
        QVERIFY(!through.hasValue());
        QCOMPARE(through.error().kind, DeleteError::Kind::outsideOutputRoot);
        QVERIFY(QFileInfo::exists(precious + u"/thesis.tex"_s));
        QVERIFY(QFileInfo::exists(precious + u"/inner/run_spec.json"_s));
        // The link is the only entry of the output folder, so the listing is empty although its
        // target holds a folder with a spec.
        QVERIFY(RunArchive::discoverPersistedRuns(root).isEmpty());

        // Links inside a real run folder go as links.
        writeSpec(root + u"/real"_s, qwenSpec());
        // The link to the outside folder stands where the checkpoints normally are. Deleting the
        // run removes the link and does not descend into it, which the surviving file below
        // confirms.
        QVERIFY(QFile::link(precious, root + u"/real/adapters"_s));
        QVERIFY(RunArchive::deletePersistedRun(trainingRunAt(root + u"/real"_s), root).hasValue());
        QVERIFY(!QFileInfo::exists(root + u"/real"_s));
        QVERIFY(QFileInfo::exists(precious + u"/thesis.tex"_s));
    }

    // A second process swaps run folders, and folders inside them, for links to a folder outside
    // while runs are deleted: whatever the timing, nothing outside is removed.
    void deletionRacedByLinkSwaps()
    {
        const QString top = fresh(u"race"_s);
        const QString root = top + u"/runs"_s;
        const QString outside = top + u"/precious"_s;
        // The name "deep" exists here and in the adapters folder of each run. A deletion that
        // looked at one folder and then went on by path after a swap would find that name again on
        // the outside.
        const QStringList precious{u"keep.txt"_s, u"adapters.safetensors"_s, u"deep/er/file"_s};
        for (const QString &file : precious)
            writeFile(outside + u'/' + file);
        QVERIFY(QDir().mkpath(root));
        QVERIFY(QDir().mkpath(top + u"/staging"_s));
        const QString stop = top + u"/stop"_s;

        QProcess swapper;
        // Lets errors of the script appear in the test's own output.
        swapper.setProcessChannelMode(QProcess::ForwardedChannels);
        // For each run folder and its adapters folder the script moves the real one aside, puts a
        // link to the outside in its place for a moment, and moves the real one back. Names with a
        // dot are passed over, as they are folders it has moved aside itself. Errors are expected
        // while the other side deletes, and it goes on until the stop file appears.
        swapper.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(R"py(
import os, sys
root, outside, stop = sys.argv[1:4]
while not os.path.exists(stop):
    for name in os.listdir(root):
        if not name.startswith('run-') or '.' in name:
            continue
        for path in (os.path.join(root, name, 'adapters'), os.path.join(root, name)):
            try:
                os.rename(path, path + '.real')
            except OSError:
                continue
            try:
                os.symlink(outside, path)
                os.unlink(path)
            except OSError:
                pass
            try:
                os.rename(path + '.real', path)
            except OSError:
                pass
)py"),
                                              root, outside, stop});
        // Without the second process the deletions would have no rival and the test would prove
        // nothing.
        QVERIFY(swapper.waitForStarted());

        for (int i = 0; i < 300; ++i) {
            // Made aside and moved in whole, so that the test never writes through a link.
            const QString name = u"run-"_s + QString::number(i);
            // The staging folder is next to the output folder, where the script does not look. The
            // rename then brings the whole run into view in one step.
            const QString staged = top + u"/staging/"_s + name;
            writeFile(staged + u"/run_spec.json"_s);
            writeFile(staged + u"/adapters/0000100_adapters.safetensors"_s);
            writeFile(staged + u"/adapters/deep/file"_s);
            QVERIFY(QDir().rename(staged, root + u'/' + name));
            // The result is left unchecked on purpose: depending on the moment, the folder is
            // real, a link or absent, and success and refusal are both right. Only the outside
            // files decide.
            RunArchive::deletePersistedRun(trainingRunAt(root + u'/' + name), root);
        }
        writeFile(stop);
        QVERIFY(swapper.waitForFinished(30000));
        // A script that died early would leave the later deletions without a race, so its clean
        // end is part of the proof.
        QCOMPARE(swapper.exitCode(), 0);
        for (const QString &file : precious)
            QVERIFY2(QFileInfo::exists(outside + u'/' + file), qPrintable(file));
    }

    void partialFailureIsAnError()
    {
        const QString root = fresh(u"partial"_s);
        writeSpec(root + u"/run"_s, qwenSpec());
        writeFile(root + u"/run/adapters/adapters.safetensors"_s);
        // Needs support from the file system, and the test is skipped where that is lacking. The
        // flag is on the folder, which keeps the file inside from being removed.
        if (!setUndeletable(root + u"/run/adapters"_s, true))
            QSKIP("this file system cannot make an undeletable folder");
        const auto result = RunArchive::deletePersistedRun(trainingRunAt(root + u"/run"_s), root);
        // Taken back before the checks, since a failing check returns at once and would leave a
        // folder that the temporary directory cannot clean up.
        QVERIFY(setUndeletable(root + u"/run/adapters"_s, false));
        QVERIFY(!result.hasValue());
        QCOMPARE(result.error().kind, DeleteError::Kind::removalFailed);
        // Names the entry that could not be removed, deep inside the run, and not the run folder
        // the caller asked for.
        QCOMPARE(result.error().path, root + u"/run/adapters/adapters.safetensors"_s);
        QVERIFY(result.error().message().startsWith(u"Could not delete "_s + root));
    }

    // A run whose folder is gone already, or whose output folder is, has nothing left to delete:
    // the deletion succeeds, so that the run leaves the list.
    void deleteOfGoneFolderSucceeds()
    {
        const QString root = fresh(u"vanished"_s);
        // The output folder exists and the run does not; the next case lacks both.
        QVERIFY(RunArchive::deletePersistedRun(trainingRunAt(root + u"/gone"_s), root).hasValue());
        const QString goneRoot = root + u"/no-such-root"_s;
        QVERIFY(RunArchive::deletePersistedRun(trainingRunAt(goneRoot + u"/run"_s), goneRoot)
                        .hasValue());
        // Outside the output folder stays a refusal, gone or not.
        const auto outside = RunArchive::deletePersistedRun(trainingRunAt(root + u"-x/gone"_s),
                                                            root);
        QCOMPARE(outside.error().kind, DeleteError::Kind::outsideOutputRoot);
    }

    // A folder a running job uses is refused, however the two paths are written: compared with
    // "." and ".." folded and links resolved, and whether the job uses the folder itself,
    // something inside it, or a folder that holds it.
    void inUseRefused_data()
    {
        // Paths relative to the test's folder; "runs" is the output folder and "runs/run" the run.
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("used");
        QTest::addColumn<bool>("inUse");

        QTest::newRow("the run folder") << u"runs"_s << u"runs/run"_s << true;
        // Folds to "runs/run": the single dot drops out, and "other" is cancelled by the two dots
        // after it.
        QTest::newRow("with a final slash and dots")
                << u"runs"_s << u"runs/./other/../run/"_s << true;
        QTest::newRow("its resume checkpoint")
                << u"runs"_s << u"runs/run/adapters/0000100_adapters.safetensors"_s << true;
        QTest::newRow("a generation it continues")
                << u"runs"_s << u"runs/run/generated-data"_s << true;
        // Nothing exists at this path yet, so the part that does exist has to be resolved and the
        // rest added to it.
        QTest::newRow("not made yet, inside") << u"runs"_s << u"runs/run/later/file"_s << true;
        QTest::newRow("an upload of the whole output folder") << u"runs"_s << u"runs"_s << true;
        // "alias" links to the run, so the used path resolves to "runs/run/adapters".
        QTest::newRow("through a link to the run") << u"runs"_s << u"alias/adapters"_s << true;
        // Here the run's own path goes through the link and the job's does not, so resolving only
        // the job's side would miss the match.
        QTest::newRow("output folder reached through a link")
                << u"runs-link"_s << u"runs/run/adapters"_s << true;
        // Overlap is decided by whole path parts: "run-2" begins with "run" and is still another
        // folder.
        QTest::newRow("a sibling whose name starts alike") << u"runs"_s << u"runs/run-2"_s << false;
        QTest::newRow("another run") << u"runs"_s << u"runs/other"_s << false;
        QTest::newRow("nothing") << u"runs"_s << QString() << false;
    }

    void inUseRefused()
    {
        QFETCH(QString, root);
        QFETCH(QString, used);
        QFETCH(bool, inUse);
        const QString top = fresh(u"in-use"_s);
        writeSpec(top + u"/runs/run"_s, qwenSpec());
        writeFile(top + u"/runs/run/adapters/0000100_adapters.safetensors"_s);
        writeSpec(top + u"/runs/run-2"_s, qwenSpec());
        writeSpec(top + u"/runs/other"_s, qwenSpec());
        // Both links are made for each row, whether the row uses them or not.
        QVERIFY(QFile::link(top + u"/runs/run"_s, top + u"/alias"_s));
        QVERIFY(QFile::link(top + u"/runs"_s, top + u"/runs-link"_s));
        const QString folder = top + u'/' + root + u"/run"_s;
        // The "nothing" row becomes a list with one empty string, not an empty list: an empty path
        // must match no folder, and must not be taken for the current directory.
        const QStringList paths{used.isEmpty() ? QString() : top + u'/' + used};

        // The question is put directly first, then through a deletion, so the guard and the
        // function that callers can ask beforehand have to agree.
        QCOMPARE(RunArchive::isInUse(folder, paths), inUse);
        const auto result = RunArchive::deletePersistedRun(trainingRunAt(folder), top + u'/' + root,
                                                           paths);
        QCOMPARE(result.hasValue(), !inUse);
        // Looked up through the real path for all the rows, also when the run was named through
        // the link. The spec survives exactly when the deletion was refused.
        QCOMPARE(QFileInfo::exists(top + u"/runs/run/run_spec.json"_s), inUse);
        if (inUse) {
            QCOMPARE(result.error().kind, DeleteError::Kind::inUse);
            QCOMPARE(result.error().message(),
                     u"That run folder is in use by a running job, so it was not deleted."_s);
        }
    }

    void resolvedPaths()
    {
        const QString top = fresh(u"resolved"_s);
        QVERIFY(QDir().mkpath(top + u"/real/inner"_s));
        QVERIFY(QFile::link(top + u"/real"_s, top + u"/link"_s));
        QVERIFY(QFile::link(top + u"/nowhere"_s, top + u"/dangling"_s));
        // The temporary directory may itself be reached through a link, so the expected paths
        // start from its canonical form.
        const QString real = QFileInfo(top).canonicalFilePath() + u"/real"_s;
        QCOMPARE(RunArchive::resolvedPath(top + u"/link/inner/"_s), real + u"/inner"_s);
        // Only "link" exists and is resolved; in the rest, "yet" and the dots cancel, which leaves
        // "not/made" below the real folder.
        QCOMPARE(RunArchive::resolvedPath(top + u"/link/not/yet/../made"_s), real + u"/not/made"_s);
        // A link whose target is missing cannot be resolved and keeps its own name in the result.
        QCOMPARE(RunArchive::resolvedPath(top + u"/dangling/x"_s),
                 QFileInfo(top).canonicalFilePath() + u"/dangling/x"_s);
        // Overlap works both ways and includes equality. The root is a case of its own, because it
        // ends in the separator already, and the last line keeps "bc" from matching "b".
        QVERIFY(RunArchive::overlaps(u"/a/b"_s, u"/a"_s));
        QVERIFY(RunArchive::overlaps(u"/a"_s, u"/a/b"_s));
        QVERIFY(RunArchive::overlaps(u"/a"_s, u"/a"_s));
        QVERIFY(RunArchive::overlaps(u"/"_s, u"/a"_s));
        QVERIFY(!RunArchive::overlaps(u"/a/bc"_s, u"/a/b"_s));
    }

    void resumeCandidates_data()
    {
        // Files as "name@age" (seconds old); "name/" makes a folder, "name->" a link.
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("expectedFile");
        QTest::addColumn<std::optional<qint64>>("step");

        const std::optional<qint64> none;
        // Step decides before date: 200 wins over 100, and also over the final file, although that
        // is the newest at one second old.
        QTest::newRow("highest step beats a newer final file")
                << QStringList{u"0000100_adapters.safetensors@30"_s,
                               u"0000200_adapters.safetensors@20"_s, u"adapters.safetensors@1"_s}
                << u"0000200_adapters.safetensors"_s << std::optional<qint64>(200);
        QTest::newRow("older numbered beats final")
                << QStringList{u"0000050_adapters.safetensors@999"_s, u"adapters.safetensors@1"_s}
                << u"0000050_adapters.safetensors"_s << std::optional<qint64>(50);
        QTest::newRow("only the final file")
                << QStringList{u"adapters.safetensors@5"_s, u"adapter_config.json@1"_s}
                << u"adapters.safetensors"_s << none;
        QTest::newRow("a folder is not a checkpoint")
                << QStringList{u"0000300_adapters.safetensors/"_s, u"adapters.safetensors@5"_s}
                << u"adapters.safetensors"_s << none;
        QTest::newRow("a link is not a checkpoint")
                << QStringList{u"0000300_adapters.safetensors->"_s, u"adapters.safetensors@5"_s}
                << u"adapters.safetensors"_s << none;
        // "100" and "0100" are both step 100, so the date decides: 5 seconds old beats 10.
        QTest::newRow("same step: later file wins")
                << QStringList{u"100_adapters.safetensors@10"_s, u"0100_adapters.safetensors@5"_s}
                << u"0100_adapters.safetensors"_s << std::optional<qint64>(100);
        // "best" is no number, so this file ranks with the final one and the date decides again.
        QTest::newRow("unnumbered ones: later wins")
                << QStringList{u"best_adapters.safetensors@3"_s, u"adapters.safetensors@9"_s}
                << u"best_adapters.safetensors"_s << none;
        QTest::newRow("hidden files are skipped")
                << QStringList{u".0000900_adapters.safetensors@1"_s, u"adapters.safetensors@5"_s}
                << u"adapters.safetensors"_s << none;
        QTest::newRow("nothing usable") << QStringList{u"weights.bin@1"_s} << QString() << none;
        // No entries means that the loop in the test makes nothing, so the adapters folder itself
        // is absent.
        QTest::newRow("no adapters folder") << QStringList{} << QString() << none;
    }

    void resumeCandidates()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, expectedFile);
        QFETCH(std::optional<qint64>, step);
        const QString run = fresh(u"resume"_s);
        writeSpec(run, qwenSpec());
        const QString adapters = run + u"/adapters"_s;
        const QString elsewhere = fresh(u"elsewhere"_s);
        // Target for the link rows, kept out of the run so that it cannot be picked up as a
        // checkpoint itself.
        writeFile(elsewhere + u"/weights"_s);
        for (const QString &entry : entries) {
            if (entry.endsWith(u'/')) {
                QVERIFY(QDir().mkpath(adapters + u'/' + entry));
            } else if (entry.endsWith(u"->"_s)) {
                QVERIFY(QDir().mkpath(adapters));
                // Drops the two characters "->" to get the link's name. The target exists, so the
                // link is passed over for being a link and not for being broken.
                QVERIFY(QFile::link(elsewhere + u"/weights"_s, adapters + u'/' + entry.chopped(2)));
            } else {
                const QStringList parts = entry.split(u'@');
                writeFile(adapters + u'/' + parts.at(0));
                // Dates are set on the files here, not on the folder, since candidates are
                // compared by their own date.
                age(adapters + u'/' + parts.at(0), parts.at(1).toInt());
            }
        }
        const auto candidate = RunArchive::resumeCandidate(*RunArchive::run(run));
        if (expectedFile.isEmpty()) {
            QCOMPARE(candidate, std::nullopt);
            return;
        }
        // Compares path and step together. For a file without a number the step stays empty and is
        // not 0.
        QCOMPARE(candidate, TrainingResumeCandidate({adapters + u'/' + expectedFile, step}));
    }

    void onlyTrainingRunsWithSpecResume()
    {
        const QString top = fresh(u"kinds"_s);
        writeFile(top + u"/synthetic/synthetic_spec.json"_s);
        // A checkpoint that would qualify in a training run, so only the kind of this run can rule
        // it out.
        writeFile(top + u"/synthetic/adapters/0000100_adapters.safetensors"_s);
        QCOMPARE(RunArchive::resumeCandidate(*RunArchive::run(top + u"/synthetic"_s)), std::nullopt);

        // An adapters folder that is a link leads elsewhere: no candidate from it.
        writeSpec(top + u"/linked"_s, qwenSpec());
        writeFile(top + u"/real-adapters/0000100_adapters.safetensors"_s);
        QVERIFY(QFile::link(top + u"/real-adapters"_s, top + u"/linked/adapters"_s));
        QCOMPARE(RunArchive::resumeCandidate(*RunArchive::run(top + u"/linked"_s)), std::nullopt);
    }

    // The step is what remains of the name once the ending "_adapters.safetensors" is removed, and
    // it must be a whole number in 64 bits.
    void checkpointStep_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<qint64>>("step");
        const std::optional<qint64> none;

        QTest::newRow("zero padded")
                << u"0000200_adapters.safetensors"_s << std::optional<qint64>(200);
        QTest::newRow("plus sign") << u"+7_adapters.safetensors"_s << std::optional<qint64>(7);
        QTest::newRow("minus sign") << u"-7_adapters.safetensors"_s << std::optional<qint64>(-7);
        // Removing only the last ending would leave "3_adapters.safetensors", which is no number;
        // with both removed, 3 is left.
        QTest::newRow("every occurrence removed")
                << u"3_adapters.safetensors_adapters.safetensors"_s << std::optional<qint64>(3);
        QTest::newRow("letters") << u"best_adapters.safetensors"_s << none;
        QTest::newRow("empty rest") << u"_adapters.safetensors"_s << none;
        QTest::newRow("sign only") << u"-_adapters.safetensors"_s << none;
        QTest::newRow("space") << u" 5_adapters.safetensors"_s << none;
        // One more than the largest signed 64-bit number. The result is empty, neither wrapped
        // around nor held at the limit; the next row shows that the limit itself still counts.
        QTest::newRow("beyond 64 bits") << u"9223372036854775808_adapters.safetensors"_s << none;
        QTest::newRow("largest") << u"9223372036854775807_adapters.safetensors"_s
                                 << std::optional<qint64>(std::numeric_limits<qint64>::max());
        // Has no underscore before "adapters", so the ending is not there and the name carries no
        // step.
        QTest::newRow("final file") << u"adapters.safetensors"_s << none;
        QTest::newRow("other suffix") << u"100_adapters.bin"_s << none;
        // An Arabic-Indic five: a digit in Unicode, but only the digits 0 to 9 count.
        QTest::newRow("other digits") << u"\u0665_adapters.safetensors"_s << none;
    }

    void checkpointStep()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<qint64>, step);
        QCOMPARE(RunArchive::checkpointStep(name), step);
    }
};

// Runs the tests with a core application, so no display is needed. The moc output is included
// below it because a class with Q_OBJECT that is defined in a source file needs its generated code
// in the same file.
QTEST_GUILESS_MAIN(TestRunArchive)
#include "tst_runarchive.moc"
