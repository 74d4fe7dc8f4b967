#include "shell/placeholderscreen.h"

#include "controls/headerview.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

// The free function title() needs its namespace here, because the member title() hides it inside
// the class.
PlaceholderScreen::PlaceholderScreen(SidebarSection section, QWidget *parent)
    : PlaceholderScreen(tessarine::title(section), symbol(section), rawValue(section), parent)
{}

PlaceholderScreen::PlaceholderScreen(const QString &title, const QString &symbol,
                                     const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
{
    setObjectName(u"screen."_s + name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 28);
    layout->addWidget(new HeaderView(title, notice(), symbol, this));
    // Takes up the spare height, so the heading stays at the top.
    layout->addStretch(1);
}

QString PlaceholderScreen::notice()
{
    return u"This screen is not part of this version yet."_s;
}

} // namespace tessarine
