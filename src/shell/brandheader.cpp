#include "shell/brandheader.h"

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
class LogoTile : public QWidget
{
public:
    explicit LogoTile(QWidget *parent)
        : QWidget(parent)
        , m_image(AppIcon::bundledImage())
    {
        setObjectName(u"brand.icon"_s);
        setFixedSize(32, 32);
    }

    bool showsLogo() const { return m_image.has_value(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(rect());
        GlassStyle::fill(painter, box, 12, QColor(255, 255, 255, 20));
        if (m_image) {
            painter.setClipPath(GlassStyle::roundedRect(box, 6));
            painter.drawImage(box, *m_image);
            return;
        }
        const int side = 24;
        painter.drawPixmap(QPointF(4, 4),
                           Symbols::pixmap(u"cpu.fill"_s, Theme::color(Theme::Color::accent), side,
                                           devicePixelRatioF()));
    }

private:
    std::optional<QImage> m_image;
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
