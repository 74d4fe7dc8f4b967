#include "python/pythonenvironment.h"

#include "model/coreguard.h"
#include "model/userpath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <climits>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? u"/"_s : path.left(slash);
}

// Where the link at path points, made absolute against the link's own folder and cleaned, without
// following anything further; nothing when path is not a link.
std::optional<QString> linkTarget(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t size = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
    if (size < 0 || size >= target.size())
        return std::nullopt;
    target.truncate(size);
    return QDir::cleanPath(QDir(folderOf(path)).absoluteFilePath(QFile::decodeName(target)));
}

// An interpreter in the bin folder of a virtual environment: pyvenv.cfg lies one level above.
bool isVenvInterpreter(const QString &path)
{
    const QString bin = folderOf(path);
    if (QFileInfo(bin).fileName() != u"bin")
        return false;
    const QString environment = folderOf(bin);
    return QFileInfo::exists(environment == u"/" ? u"/pyvenv.cfg"_s
                                                 : environment + u"/pyvenv.cfg"_s);
}

// A venv's interpreter is a link to its base interpreter, yet it is an interpreter of its own:
// it has its own packages. Following path's links stops at the first venv interpreter met;
// links within that venv's bin folder (python -> python3) are still followed, so that one venv
// is one interpreter. Nothing when the chain reaches no venv.
std::optional<QString> venvInterpreterOf(QString path)
{
    // The limit the kernel puts on a chain of links.
    for (int hop = 0; hop < 40; ++hop) {
        const std::optional<QString> target = linkTarget(path);
        if (isVenvInterpreter(path)) {
            if (!target || folderOf(*target) != folderOf(path))
                return path;
        } else if (!target) {
            return std::nullopt;
        }
        path = *target;
    }
    return std::nullopt;
}

} // namespace

QString PythonEnvironment::canonicalID(const QString &path, const QString &home)
{
    const QString absolute = UserPath::absolute(path, home);
    if (std::optional<QString> venvInterpreter = venvInterpreterOf(absolute))
        return *venvInterpreter;
    const QString resolved = QFileInfo(absolute).canonicalFilePath();
    return resolved.isEmpty() ? absolute : resolved;
}

QJsonObject PythonEnvironment::toJson() const
{
    return QJsonObject{{u"id"_s, id},
                       {u"path"_s, path},
                       {u"label"_s, label},
                       {u"version"_s, version},
                       {u"kind"_s, rawValue(kind)}};
}

std::optional<PythonEnvironment> PythonEnvironment::fromJson(const QJsonObject &object)
{
    for (const auto key : {u"id", u"path", u"label", u"version", u"kind"}) {
        if (!object.value(key).isString())
            return std::nullopt;
    }
    const std::optional<Kind> kind = fromRawValue<Kind>(object.value(u"kind").toString());
    if (!kind)
        return std::nullopt;
    return PythonEnvironment{object.value(u"id").toString(), object.value(u"path").toString(),
                             object.value(u"label").toString(), object.value(u"version").toString(),
                             *kind};
}

size_t qHash(PythonEnvironment::Kind kind, size_t seed)
{
    return qHash(rawValue(kind), seed);
}

size_t qHash(const PythonEnvironment &environment, size_t seed)
{
    return qHashMulti(seed, environment.id, environment.path, environment.label,
                      environment.version, environment.kind);
}

} // namespace tessarine
