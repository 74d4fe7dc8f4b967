#include "controls/infopill.h"

#include "controls/fittedlabel.h"
#include "controls/folderopening.h"
#include "controls/symbolview.h"
#include "controls/theme.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace tessarine {

InfoPill::InfoPill(const QString &text, const QString &symbol,
                   const std::optional<QString> &openPath, QWidget *parent)
    : GlassCard(999, true, parent)
    , m_text(new FittedLabel(text, 1.0, this))
    , m_symbol(new SymbolView(symbol, Theme::pixelSize(Theme::TextStyle::callout) + 1,
                              Theme::color(Theme::Color::secondary), this))
{
    m_text->setObjectName(u"pill.text"_s);
    m_symbol->setObjectName(u"pill.symbol"_s);
    // Paths and ids can be of any length: a pill squeezed by its row cuts its text instead of
    // widening the screen, before a path's last folder, which names the run, so that stays
    // readable; other texts are cut in the middle.
    m_text->setElideMode(Qt::ElideMiddle);
    m_text->setKeepsLastPathComponent(true);
    Theme::style(m_text, Theme::TextStyle::callout, Theme::Color::secondary);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    row->addWidget(m_symbol, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);

    connect(this, &GlassCard::clicked, this, &InfoPill::open);
    setOpenPath(openPath);
}

QString InfoPill::text() const
{
    return m_text->text();
}

int InfoPill::readableWidth() const
{
    return sizeHint().width() - m_text->sizeHint().width() + m_text->readableWidth();
}

void InfoPill::setText(const QString &text)
{
    m_text->setText(text);
}

void InfoPill::setSymbol(const QString &symbol)
{
    m_symbol->setSymbol(symbol);
}

void InfoPill::setOpenPath(const std::optional<QString> &path)
{
    m_openPath = path;
    setToolTip(path ? tr("Open in File Manager") : QString());
    // A pill that opens nothing shows the pointer of what holds it, whose click it leaves to it
    // (a guide card's badge).
    if (path)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Only a pill that opens something is a Tab stop.
    setFocusPolicy(path ? Qt::TabFocus : Qt::NoFocus);
}

void InfoPill::mousePressEvent(QMouseEvent *event)
{
    if (!m_openPath) {
        event->ignore();
        return;
    }
    GlassCard::mousePressEvent(event);
}

void InfoPill::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_openPath) {
        event->ignore();
        return;
    }
    GlassCard::mouseReleaseEvent(event);
}

void InfoPill::open()
{
    if (!m_openPath)
        return;
    const QString folder = FolderOpening::target(*m_openPath, QDir::homePath());
    if (folder.isEmpty())
        return;
    FolderOpening::show(folder, this, [pill = QPointer<InfoPill>(this), folder] {
        if (pill)
            emit pill->folderOpened(folder);
    });
}

} // namespace tessarine
