#pragma once

#include "controls/glasscard.h"

class QLabel;
class QVBoxLayout;

namespace tessarine {

class WrappedLabel;

// The titled glass card around a chart: the title, a subtitle of at most two lines, then the
// content (a MultiLineChart, usually) below, which the title names. Spans the full width; as
// tall as its content.
// objectNames: "chartCard.title", "chartCard.subtitle".
class ChartCard : public GlassCard
{
    Q_OBJECT

public:
    ChartCard(const QString &title, const QString &subtitle, QWidget *content = nullptr,
              QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    QWidget *content() const { return m_content; }
    // Takes ownership; the previous content is deleted.
    void setContent(QWidget *content);

private:
    QVBoxLayout *m_layout;
    QLabel *m_title;
    WrappedLabel *m_subtitle;
    QWidget *m_content = nullptr;
};

} // namespace tessarine
