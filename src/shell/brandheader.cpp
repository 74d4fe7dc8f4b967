#include "shell/brandheader.h"

#include "controls/accessiblesource.h"
#include "controls/glassstyle.h"
#include "controls/symbols.h"
#include "controls/theme.h"
#include "shell/appicon.h"
#include "shell/state/sidebarstate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

namespace {

// The logo, 32 square, with its corners rounded, on a tile of the regular material; the cpu
// symbol in the accent colour when no logo image loads.
//
// The logo image is drawn large enough for any icon size; the tile keeps it scaled down to its
// own pixels only, which it draws at every frame of the background, and reads the image again
// when the pixel ratio changes. The name beside it is what a screen reader reads: the logo
// only decorates it.
class LogoTile : public QWidget, public AccessibleSource
{
public:
    explicit LogoTile(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(u"brand.icon"_s);
        setFixedSize(32, 32);
    }

    QAccessible::Role accessibleRole() const override { return QAccessible::Whitespace; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(rect());
        GlassStyle::fill(painter, box, 12, QColor(255, 255, 255, 20));
        if (const double ratio = devicePixelRatioF(); m_logoRatio != ratio) {
            m_logoRatio = ratio;
            const std::optional<QImage> image = AppIcon::bundledImage();
            m_logo = image ? scaled(*image, ratio) : QPixmap();
        }
        if (!m_logo.isNull()) {
            painter.setClipPath(GlassStyle::roundedRect(box, 6));
            painter.drawPixmap(QPointF(0, 0), m_logo);
            return;
        }
        const int side = 24;
        painter.drawPixmap(QPointF(4, 4),
                           Symbols::pixmap(u"cpu.fill"_s, Theme::color(Theme::Color::accent), side,
                                           devicePixelRatioF()));
    }

private:
    // The image as the tile's box takes it, smoothly scaled.
    QPixmap scaled(const QImage &image, double ratio) const
    {
        QPixmap pixmap(size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), image);
        return pixmap;
    }

    QPixmap m_logo;
    double m_logoRatio = 0; // the ratio m_logo was made for; 0 before the first paint
};

} // namespace

BrandHeader::BrandHeader(const QString &version, QWidget *parent)
    : QWidget(parent)
{
    auto *title = new QLabel(u"Tessarine"_s, this);
    title->setObjectName(u"brand.title"_s);
    Theme::style(title, Theme::TextStyle::headline);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(1);
    texts->addWidget(title);
    if (const std::optional<QString> line = SidebarState::versionLine(version)) {
        auto *versionLabel = new QLabel(*line, this);
        versionLabel->setObjectName(u"brand.version"_s);
        versionLabel->setTextFormat(Qt::PlainText);
        Theme::style(versionLabel, Theme::TextStyle::caption2, Theme::Color::tertiary);
        QFont small = versionLabel->font();
        small.setPixelSize(9);
        versionLabel->setFont(small);
        texts->addWidget(versionLabel);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new LogoTile(this), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
}

} // namespace tessarine
