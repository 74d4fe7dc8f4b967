#include "services/runarchive.h"

#include "model/atomicfile.h"
#include "model/coreguard.h"
#include "model/machinerunrecord.h"
#include "model/runfilenames.h"
#include "model/specfiles.h"
#include "model/trainingmetricio.h"
#include "services/hfcachedasset.h"
#include "services/treeremoval.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine::RunArchive {

namespace {

// Threads that read run folders at once.
constexpr int kMaxLoadingThreads = 8;

const QString separator = u" \u00b7 "_s;
const QString adapterSuffix = u"_adapters.safetensors"_s;
const QString finalAdapter = u"adapters.safetensors"_s;

QDateTime modifiedOrDistantPast(const QFileInfo &info)
{
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? modified : HFCachedAsset::distantPast();
}

// Whether anything, a dangling link included, has this name.
bool exists(const QByteArray &path)
{
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 || errno != ENOENT;
}

// Whether a path as text names the bytes given: not so for a name that is not UTF-8, whose text
// has replacement characters where its bytes could not be read.
bool spellsAsText(const QByteArray &bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

QDateTime modifiedAt(const struct stat &status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000
                                          + status.st_mtim.tv_nsec / 1000000);
}

bool isSymLink(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

QString kindLabel(PersistedRun::Kind kind)
{
    switch (kind) {
    case PersistedRun::Kind::training:
        return u"Training"_s;
    case PersistedRun::Kind::synthetic:
        return u"Synthetic"_s;
    case PersistedRun::Kind::hfUpload:
        return u"HF Upload"_s;
    }
    Q_UNREACHABLE();
    return {};
}

QString shortModelName(const QString &model)
{
    const QStringList pieces = model.split(u'/', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? model : pieces.constLast();
}

// "Synthetic · my-run": the title of a run without a training spec.
QString humaniseFolderName(const QString &folderName, PersistedRun::Kind kind)
{
    return kindLabel(kind) + separator + folderName;
}

// An absolute path with "." and ".." folded and no trailing "/" (except for "/" itself); links
// are left alone.
QString standardisedPath(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

enum class Samples { summary, all };

// A metrics.json that is there but gave nothing: damaged, or kept from the user.
void noteUnreadable(RunSummary &summary, TrainingMetricIO::ReadFailure failure)
{
    using Failure = TrainingMetricIO::ReadFailure;
    summary.unreadable = failure == Failure::unreadable || failure == Failure::denied
                         || failure == Failure::notAFile;
    summary.readDenied = failure == Failure::denied;
    summary.notAFile = failure == Failure::notAFile;
}

std::optional<PersistedRun> loadRun(const QFileInfo &folder, Samples samples,
                                    const ReadControl &control = {})
{
    const QDir dir(folder.filePath());
    PersistedRun result;
    result.id = folder.fileName();
    result.folderURL = QUrl::fromLocalFile(folder.filePath());
    result.createdAt = modifiedOrDistantPast(folder);

    const QString specPath = dir.filePath(RunFileNames::trainingSpec());
    if (QFileInfo::exists(specPath)) {
        result.kind = PersistedRun::Kind::training;
        if (const auto bytes = SpecFiles::read(specPath)) {
            if (auto spec = TrainingConfig::fromJsonData(*bytes))
                result.spec = std::move(spec).value();
        } else if (bytes.error().kind != FileReadError::Kind::tooLarge
                   && bytes.error().kind != FileReadError::Kind::absent) {
            result.specUnreadable = bytes.error();
        }
        result.command = result.spec ? result.spec->reconstructedCommand()
                                     : u"python -m velotune train"_s;
    } else if (QFileInfo::exists(dir.filePath(RunFileNames::hfUploadSpec()))) {
        result.kind = PersistedRun::Kind::hfUpload;
        result.command = u"huggingface_hub upload \u2026"_s;
    } else if (QFileInfo::exists(dir.filePath(RunFileNames::syntheticSpec()))) {
        result.kind = PersistedRun::Kind::synthetic;
        result.command = u"python -m velotune synthetic_data \u2026"_s;
    } else {
        return std::nullopt;
    }
    if (auto record = RunOutcome::readRecord(dir.path()))
        result.outcome = *record;
    else
        result.outcomeUnreadable = record.error();
    result.machineRun = MachineRunRecord::read(dir.path());
    // A write of the metrics that a crash interrupted left its temporary file behind.
    const QString metricsPath = dir.filePath(RunFileNames::metrics());
    AtomicFile::removeAbandoned(metricsPath);
    if (samples == Samples::all) {
        auto read = TrainingMetricIO::readSamples(metricsPath);
        if (read)
            result.setSamples(std::move(read).value());
        else
            noteUnreadable(result.summary, read.error());
    } else {
        // Only the summary: a file of millions of samples is never held as samples here.
        const auto summary = TrainingMetricIO::readSummary(metricsPath, control);
        if (summary)
            result.summary = *summary;
        else if (summary.error() == TrainingMetricIO::ReadFailure::stopped)
            return std::nullopt;
        else
            noteUnreadable(result.summary, summary.error());
    }
    if (result.spec) {
        result.title = title(result.spec->trainMode) + separator + title(result.spec->trainType)
                       + separator + shortModelName(result.spec->model);
    } else {
        result.title = humaniseFolderName(result.id, result.kind);
    }
    return result;
}

// A folder whose name is not UTF-8 has no path as text that reaches it: it is read through a
// descriptor of its own, and its URL keeps the name's real bytes, which a deletion goes by.
std::optional<PersistedRun> loadUnspelledRun(const QByteArray &path, Samples samples,
                                             const ReadControl &control = {})
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status;
    const bool dated = ::fstat(fd, &status) == 0;
    std::optional<PersistedRun> result = loadRun(QFileInfo(u"/proc/self/fd/"_s
                                                           + QString::number(fd)),
                                                 samples, control);
    ::close(fd);
    if (!result)
        return std::nullopt;
    result->id = QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
    result->folderURL = folderURL(path);
    if (dated)
        result->createdAt = modifiedAt(status);
    if (!result->spec)
        result->title = humaniseFolderName(result->id, result->kind);
    return result;
}

// One folder directly in the output folder, by its name's bytes.
struct FolderEntry
{
    QByteArray name;
    QDateTime modified;
};

// The folders directly in `root`, dot entries and links left out. Read by bytes: QDir gives
// names as text, and a name that is not UTF-8 comes back altered, naming nothing.
std::vector<FolderEntry> folderEntries(const QByteArray &root)
{
    std::vector<FolderEntry> entries;
    DIR *dir = ::opendir(root.constData());
    if (!dir)
        return entries;
    const int fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        // "." and ".." too: hidden entries are never runs.
        if (entry->d_name[0] == '.')
            continue;
        struct stat status;
        // A link is never a run, wherever it points.
        if (::fstatat(fd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISDIR(status.st_mode))
            continue;
        entries.push_back({QByteArray(entry->d_name), modifiedAt(status)});
    }
    ::closedir(dir);
    return entries;
}

struct Candidate
{
    QString path;
    std::optional<qint64> step;
    QDateTime modified;
};

// Whether a beats b: a numbered checkpoint beats the final file, a higher step a lower one, and
// otherwise the later file wins.
bool beats(const Candidate &a, const Candidate &b)
{
    if (a.step.has_value() != b.step.has_value())
        return a.step.has_value();
    if (a.step && *a.step != *b.step)
        return *a.step > *b.step;
    return a.modified > b.modified;
}

} // namespace

QString DeleteError::message() const
{
    switch (kind) {
    case Kind::outsideOutputRoot:
        return QCoreApplication::translate("RunArchive", "That run folder is outside the "
                                                         "configured output folder, so it was "
                                                         "not deleted.");
    case Kind::runIsLink:
        return QCoreApplication::translate("RunArchive", "That run folder is a symbolic link, so "
                                                         "it was not deleted.");
    case Kind::inUse:
        return QCoreApplication::translate("RunArchive", "That run folder is in use by a running "
                                                         "job, so it was not deleted.");
    case Kind::removalFailed:
        return QCoreApplication::translate("RunArchive", "Could not delete %1: %2",
                                           "%1 is a folder, %2 why")
                .arg(path, reason);
    }
    Q_UNREACHABLE();
    return {};
}

QList<PersistedRun> discoverPersistedRuns(const QString &outputRoot, const ReadControl &control)
{
    const QDir root(outputRoot);
    const QByteArray rootPath = QFile::encodeName(root.path());
    std::vector<FolderEntry> folders = folderEntries(rootPath);
    std::stable_sort(folders.begin(), folders.end(), [](const FolderEntry &a, const FolderEntry &b) {
        return a.modified > b.modified;
    });
    // Reading every spec and metrics file dominates; folders are independent, so they load in
    // parallel, on threads of their own: a long listing must not take the global pool from the
    // rest of the application. This thread only waits for them, so the pool gets every core: on
    // two cores, one thread fewer halves the speed. Each thread takes the next folder until
    // there is none or a stop is asked: a stop then leaves the folders not yet begun at once,
    // and the files being read at their next chunk.
    QThreadPool pool;
    pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, kMaxLoadingThreads));
    const QByteArray separator = rootPath.endsWith('/') ? QByteArray() : QByteArray("/");
    const auto load = [&](const FolderEntry &folder) {
        if (!spellsAsText(folder.name))
            return loadUnspelledRun(rootPath + separator + folder.name, Samples::summary, control);
        return loadRun(QFileInfo(root.filePath(QFile::decodeName(folder.name))), Samples::summary,
                       control);
    };
    const auto count = qsizetype(folders.size());
    std::vector<std::optional<PersistedRun>> loaded(folders.size());
    std::atomic<qsizetype> next{0};
    for (int thread = 0; thread < std::min<qsizetype>(pool.maxThreadCount(), count); ++thread) {
        pool.start([&] {
            for (qsizetype i = 0; !control.isStopped() && (i = next++) < count;)
                loaded[size_t(i)] = load(folders[size_t(i)]);
        });
    }
    pool.waitForDone();
    if (control.isStopped())
        return {};
    QList<PersistedRun> runs;
    runs.reserve(loaded.size());
    for (const auto &entry : loaded) {
        if (entry)
            runs.append(*entry);
    }
    return runs;
}

std::optional<PersistedRun> run(const QString &folderPath)
{
    return loadRun(QFileInfo(QDir::current().absoluteFilePath(folderPath)), Samples::all);
}

QList<TrainingMetric> samples(const QString &folderPath)
{
    return TrainingMetricIO::read(QDir(folderPath).filePath(RunFileNames::metrics()));
}

QString resolvedPath(const QString &path)
{
    QString existing = standardisedPath(path);
    QString rest;
    // Climb to the nearest part that exists; a link that points nowhere counts as not existing.
    for (;;) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return rest.isEmpty() ? canonical : QDir::cleanPath(canonical + u'/' + rest);
        const QFileInfo info(existing);
        const QString parent = info.path();
        if (parent == existing)
            return QDir::cleanPath(existing + u'/' + rest);
        rest = rest.isEmpty() ? info.fileName() : info.fileName() + u'/' + rest;
        existing = parent;
    }
}

bool overlaps(const QString &a, const QString &b)
{
    const auto inside = [](const QString &inner, const QString &outer) {
        return inner.startsWith(outer)
               && (outer.endsWith(u'/') || inner.size() == outer.size()
                   || inner.at(outer.size()) == u'/');
    };
    return inside(a, b) || inside(b, a);
}

QByteArray localPathBytes(const QUrl &url)
{
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

QUrl folderURL(const QByteArray &path)
{
    return QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
}

bool folderExists(const QUrl &url)
{
    struct stat status;
    return url.isLocalFile() && ::stat(localPathBytes(url).constData(), &status) == 0;
}

bool isInUse(const QString &folder, const QStringList &pathsInUse)
{
    if (pathsInUse.isEmpty())
        return false;
    const QString resolvedFolder = resolvedPath(folder);
    return std::any_of(pathsInUse.cbegin(), pathsInUse.cend(), [&](const QString &used) {
        return !used.trimmed().isEmpty() && overlaps(resolvedPath(used), resolvedFolder);
    });
}

Expected<void, DeleteError> deletePersistedRun(const PersistedRun &run, const QString &outputRoot,
                                               const QStringList &pathsInUse)
{
    const QString root = standardisedPath(outputRoot);
    const QByteArray rootPath = QFile::encodeName(root);
    const QByteArray path = run.folderURL.isLocalFile() ? localPathBytes(run.folderURL)
                                                        : QByteArray();
    // Runs are the output folder's own entries; nothing deeper and nothing elsewhere.
    QByteArray name;
    if (spellsAsText(path)) {
        const QString target = path.isEmpty() ? QString()
                                              : standardisedPath(QFile::decodeName(path));
        const QString prefix = root == u"/"_s ? u"//"_s : root + u'/';
        const QString text = target.mid(prefix.size());
        if (target.startsWith(prefix) && !text.isEmpty() && !text.contains(u'/'))
            name = QFile::encodeName(text);
    } else {
        // A name that is not UTF-8 is taken as it is; what holds it must be the output folder,
        // and never the file system's root, as above.
        const qsizetype slash = path.lastIndexOf('/');
        const QByteArray parent = path.left(slash);
        if (slash >= 0 && root != u"/"_s && spellsAsText(parent)
            && standardisedPath(parent.isEmpty() ? u"/"_s : QFile::decodeName(parent)) == root)
            name = path.mid(slash + 1);
    }
    if (name.isEmpty() || name == "." || name == "..")
        return DeleteError{DeleteError::Kind::outsideOutputRoot, {}, {}};
    const QByteArray targetPath = (rootPath.endsWith('/') ? rootPath : rootPath + '/') + name;
    const QString target = QFile::decodeName(targetPath);
    if (isInUse(target, pathsInUse))
        return DeleteError{DeleteError::Kind::inUse, {}, {}};
    const auto removed = TreeRemoval::removeChildFolder(root, name);
    // Gone before the removal began, or while it ran (another deletion of the same run): either
    // way the run is deleted.
    if (removed || (removed.error().errorNumber == ENOENT && !exists(targetPath)))
        return {};
    if (removed.error().errorNumber == ELOOP && removed.error().path == target)
        return DeleteError{DeleteError::Kind::runIsLink, {}, {}};
    return DeleteError{DeleteError::Kind::removalFailed, removed.error().path,
                       removed.error().reason};
}

std::optional<TrainingResumeCandidate> resumeCandidate(const PersistedRun &run)
{
    if (run.kind != PersistedRun::Kind::training || !run.spec || !run.folderURL.isLocalFile())
        return std::nullopt;
    const QString adapters = QDir(run.folderURL.toLocalFile()).filePath(u"adapters"_s);
    if (isSymLink(adapters))
        return std::nullopt;
    // Files only: folders, links and special files are never checkpoints.
    const QFileInfoList entries = QDir(adapters).entryInfoList(QDir::Files | QDir::NoSymLinks,
                                                               QDir::Unsorted);
    std::optional<Candidate> best;
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name != finalAdapter && !name.endsWith(adapterSuffix))
            continue;
        Candidate candidate{entry.filePath(), checkpointStep(name), modifiedOrDistantPast(entry)};
        if (!best || beats(candidate, *best))
            best = std::move(candidate);
    }
    if (!best)
        return std::nullopt;
    return TrainingResumeCandidate{best->path, best->step};
}

std::optional<qint64> checkpointStep(const QString &fileName)
{
    if (!fileName.endsWith(adapterSuffix))
        return std::nullopt;
    const QString rest = QString(fileName).remove(adapterSuffix);
    const qsizetype digitsFrom = rest.startsWith(u'+') || rest.startsWith(u'-') ? 1 : 0;
    if (rest.size() == digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < rest.size(); ++i) {
        if (rest.at(i) < u'0' || rest.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 step = rest.toLongLong(&ok, 10);
    return ok ? std::optional(step) : std::nullopt;
}

} // namespace tessarine::RunArchive
