/*
 * Answers requests for the two toolbar extension icons from image files at fixed resource paths,
 * and passes the rest to the base style. The icon asked for and the layout direction choose three
 * paths, which are read into one icon; if that comes out null, the base style answers after all.
 */
#include "controls/appstyle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStyleOption>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The base style's images of one icon, smallest first as it adds them; empty when one of them
// is not where this version of Qt keeps it.
QStringList extensionImages(QStyle::StandardPixmap which, bool rightToLeft)
{
    const QString folder = u":/qt-project.org/styles/commonstyle/images/"_s;
    if (which == QStyle::SP_ToolBarVerticalExtensionButton)
        return {folder + u"toolbar-ext-v-5.png"_s, folder + u"toolbar-ext-v-10.png"_s,
                folder + u"toolbar-ext-v-20.png"_s};
    // Direction matters only here: right to left, the first path ends in
    // "toolbar-ext-h-rtl-8.png".
    const QString stem = folder + (rightToLeft ? u"toolbar-ext-h-rtl-"_s : u"toolbar-ext-h-"_s);
    return {stem + u"8.png"_s, stem + u"16.png"_s, stem + u"32.png"_s};
}

QIcon readIcon(const QStringList &paths)
{
    QIcon icon;
    for (const QString &path : paths) {
        QImageReader reader(path, "png");
        // Naming the format is not enough: with detection left on, the reader may still probe
        // other formats.
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        // One failed read drops the sizes already added, so the caller never gets a partial icon.
        if (image.isNull())
            return {};
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace

AppStyle::AppStyle(QStyle *base)
    : QProxyStyle(base)
{}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                             const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton
        || standardIcon == SP_ToolBarVerticalExtensionButton) {
        const bool rightToLeft = option ? option->direction == Qt::RightToLeft
                                        : QGuiApplication::isRightToLeft();
        if (QIcon icon = readIcon(extensionImages(standardIcon, rightToLeft)); !icon.isNull())
            return icon;
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

} // namespace tessarine
