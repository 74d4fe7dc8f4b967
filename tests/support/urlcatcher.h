#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the URLs that the platform's own service would hand to the desktop, for a test that sets
// it as the handler of a scheme: no file manager or browser opens, and the test reads what would.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};
