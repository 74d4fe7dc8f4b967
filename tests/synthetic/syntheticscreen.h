#pragma once

#include "controls/theme.h"
#include "store/storefixture.h"
#include "support/grabs.h"
#include "synthetic/syntheticdataview.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>

// The synthetic-data screen on a store of temporary folders, with the repository's stand-in
// package, in a window of the given size.
struct SyntheticScreen
{
    // The secret store, when given, is the store's; otherwise secrets live in memory.
    explicit SyntheticScreen(QSize size = QSize(720, 900), tessarine::SecretStore *secrets = nullptr)
    {
        fixture.projectRootPath = StoreFixture::sourceRoot();
        fixture.secrets = secrets;
        store = fixture.launch();
        store->preferences()->setOutputRoot(fixture.root() + QStringLiteral("/runs"));
        view = std::make_unique<tessarine::SyntheticDataView>(parts());
        view->resize(size);
        view->show();
    }

    tessarine::SyntheticDataView::Parts parts() const
    {
        return {*store->jobSettings(),  *store->jobs(),           *store->preferences(),
                *store->runHistory(),   *store->providerModels(), *store->credentials(),
                *store->modelCatalog(), store->machine(),         store->machines()};
    }

    tessarine::JobSettings &settings() const { return *store->jobSettings(); }
    void edit(const std::function<void(tessarine::SyntheticConfig &)> &change) const
    {
        settings().editSynthetic(change);
    }
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return view->findChild<T *>(name);
    }
    // Shown on the screen (its scroll area may still hide it from sight).
    bool shows(const QString &name) const
    {
        QWidget *widget = find(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget->isVisibleTo(view.get());
    }

    StoreFixture fixture;
    std::unique_ptr<tessarine::AppStore> store;
    std::unique_ptr<tessarine::SyntheticDataView> view;
};

// The whole scrolled column of the screen, grabbed at its full height to
// <build>/grabs/<name>.png.
inline QString grabColumn(QWidget *column, const QString &name)
{
    if (!QFontMetrics(QApplication::font()).inFontUcs4('A'))
        qFatal("no fonts: install fonts-dejavu-core");
    const QString path = tessarine::grabPath(name);
    QApplication::processEvents();
    column->grab().save(path);
    return path;
}
