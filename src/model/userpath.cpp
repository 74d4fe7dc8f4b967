/*
 * Converts between paths as typed and absolute ones, and back to a short form for display.
 * absolute() builds on expandTilde(), which asks the system's user database for homes other than
 * the given one.
 */
#include "model/userpath.h"

#include "model/coreguard.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace tessarine::UserPath {

namespace {

// getpwnam_r, because paths are expanded on worker threads too.
QString homeOfUser(const QString &user)
{
    const QByteArray name = user.toLocal8Bit();
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() gives -1 when the system names no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    // An unknown user is no error: the call returns 0 and leaves `found` null.
    if (::getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    return QString::fromLocal8Bit(found->pw_dir);
}

} // namespace

QString expandTilde(const QString &path, const QString &home)
{
    if (!path.startsWith(u'~'))
        return path;
    const qsizetype slash = path.indexOf(u'/');
    // "~user/x" has its slash at 5, so mid(1, 4) is "user" and the rest "/x".
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    const QString rest = slash < 0 ? QString() : path.mid(slash);
    if (user.isEmpty())
        return home + rest;
    const QString userHome = homeOfUser(user);
    return userHome.isEmpty() ? path : userHome + rest;
}

QString absolute(const QString &typed, const QString &home)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(expandTilde(typed, home)));
}

QString abbreviated(const QString &path, const QString &home)
{
    QString base = home;
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty() || base == u"/"_s)
        return path;
    if (path == base)
        return u"~"_s;
    // `path` is longer than `base` here, so at() stays in range. The slash test keeps /home/me2
    // out of /home/me.
    if (path.startsWith(base) && path.at(base.size()) == u'/')
        return u'~' + path.sliced(base.size());
    return path;
}

} // namespace tessarine::UserPath
