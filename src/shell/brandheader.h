#pragma once

#include <QWidget>

namespace tessarine {

// The sidebar's top row: the application's logo on a small tile, its name and its version.
// objectNames: "brand.icon", "brand.title", "brand.version" (absent without a version).
class BrandHeader : public QWidget
{
    Q_OBJECT

public:
    // `version` is the short version string ("0.1.0"), which may be empty.
    explicit BrandHeader(const QString &version, QWidget *parent = nullptr);
};

} // namespace tessarine
