#pragma once

#include "settings/state/aboutscreenstate.h"

#include <QWidget>

namespace tessarine {

// One credit: a link symbol, the title (a link to the address, when there is one), a line on
// what is credited and the address itself, selectable.
// objectNames: "citation.title", "citation.detail", "citation.url".
class CitationRow : public QWidget
{
    Q_OBJECT

public:
    CitationRow(const QString &title, const QString &detail, const QString &url,
                QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The About screen: what the application is for, the projects it is built on, and how to cite
// them. It reads no state. objectName: "screen.about".
class AboutView : public QWidget
{
    Q_OBJECT

public:
    explicit AboutView(QWidget *parent = nullptr);
    // With the two addresses the build would give.
    AboutView(const QString &velotuneUrl, const QString &authorsUrl, QWidget *parent = nullptr);
};

} // namespace tessarine
