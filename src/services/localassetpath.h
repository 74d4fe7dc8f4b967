#pragma once

#include <QString>

// What a local path typed or picked for a model or a dataset names on disk.
namespace tessarine::LocalAssetPath {

enum class Found {
    nothing,     // no file or folder at the path
    file,        // a file
    folder,      // a folder without config.json
    modelFolder, // a folder that holds config.json: a model's
};

// What is at `typed`, trimmed, with a leading "~" started at `home`. It reads the file system,
// which may be slow (a network mount): never on the main thread.
Found probe(const QString &typed, const QString &home);

} // namespace tessarine::LocalAssetPath
