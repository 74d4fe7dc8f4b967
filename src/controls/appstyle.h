#pragma once

#include <QProxyStyle>

namespace tessarine {

// The application's style: its base style (Fusion) in every respect, except that the toolbar
// extension buttons' standard icons are read from the base style's own images as PNG, without
// asking every image format whether it knows them. Every menu bar asks for such an icon while it
// is made, and Qt's probing loads each image format plugin (and libjpeg) to ask; the button
// shows only when a menu bar runs out of room.
class AppStyle final : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes ownership of `base`.
    explicit AppStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace tessarine
