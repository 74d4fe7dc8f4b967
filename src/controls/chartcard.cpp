/*
 * Stacks a title, a subtitle of at most two lines and a replaceable content widget in a card. The
 * constructor adds the texts first and then calls setContent(), which appends to the layout, so
 * the content comes below them.
 */
#include "controls/chartcard.h"

#include "controls/theme.h"
#include "controls/wrappedlabel.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tessarine {

ChartCard::ChartCard(const QString &title, const QString &subtitle, QWidget *content,
                     QWidget *parent)
    : GlassCard(10, false, parent)
    , m_layout(new QVBoxLayout(this))
    , m_title(new QLabel(title, this))
    , m_subtitle(new WrappedLabel(subtitle, this))
{
    m_title->setObjectName(u"chartCard.title"_s);
    m_subtitle->setObjectName(u"chartCard.subtitle"_s);
    m_title->setTextFormat(Qt::PlainText);
    Theme::style(m_title, Theme::TextStyle::headline);
    Theme::style(m_subtitle, Theme::TextStyle::caption, Theme::Color::secondary);
    m_subtitle->setMaximumLines(2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_layout->setContentsMargins(14, 14, 14, 14);
    m_layout->setSpacing(6);
    m_layout->addWidget(m_title);
    m_layout->addWidget(m_subtitle);
    m_layout->addSpacing(6);
    setContent(content);
}

QString ChartCard::title() const
{
    return m_title->text();
}

QString ChartCard::subtitle() const
{
    return m_subtitle->text();
}

void ChartCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ChartCard::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
}

void ChartCard::setContent(QWidget *content)
{
    // Without this return, setting the same widget again would delete it and then use it.
    if (content == m_content)
        return;
    // The card owns its content: the previous widget is destroyed here, which also takes it out of
    // the layout.
    delete m_content;
    m_content = content;
    // The title names the chart for a screen reader.
    m_title->setBuddy(content);
    // The stretch of 1 gives spare height to the content; null leaves just the texts.
    if (content)
        m_layout->addWidget(content, 1);
}

} // namespace tessarine
