#pragma once

#include <QImage>
#include <QStringList>

#include <optional>

// The image the sidebar's brand header and the window show: the application's own logo, which
// the build compiles in, or a logo image in the source tree while developing.
namespace tessarine::AppIcon {

// The compiled-in logo.
QString resourcePath();

// The folders a development build looks in: the current folder, then the folder above the
// executable's folder.
QStringList developmentRoots(const QString &applicationDir, const QString &currentDir);

// Where the image is looked for, in order: the compiled-in logo, then "Sources/Media/logo.png"
// under each development root.
QStringList candidatePaths(const QStringList &developmentRoots);

// The first candidate that exists and decodes as an image; none when no candidate does.
std::optional<QImage> firstImage(const QStringList &candidates);

// The first image of the application's own candidates.
std::optional<QImage> bundledImage();

} // namespace tessarine::AppIcon
