#include "store/providermodels.h"

#include "model/coreguard.h"
#include "services/providermodelcatalog.h"
#include "store/credentials.h"
#include "store/jobsettings.h"
#include "store/whenfinished.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>

#include <algorithm>

namespace tessarine {

ProviderModels::ProviderModels(Credentials &credentials, JobSettings &settings, QObject *parent)
    : QObject(parent)
    , m_credentials(credentials)
    , m_settings(settings)
{}

QFuture<void> ProviderModels::scrapeProviderModels(SyntheticBackend backend)
{
    if (backend == SyntheticBackend::mlx)
        return QtFuture::makeReadyFuture();
    if (!m_isScanningProviderModels.contains(backend)) {
        m_isScanningProviderModels.append(backend);
        std::sort(m_isScanningProviderModels.begin(), m_isScanningProviderModels.end());
    }
    emit isScanningProviderModelsChanged();

    auto promise = startedPromise();
    QFuture<void> finished = promise->future();
    // Each fetch answers through a context of its own. Cancelling the returned future ends the
    // fetch at once: its context goes, which abandons the request, and it leaves no error.
    auto *fetch = new QObject(this);
    const auto end = [this, backend, promise, fetch] {
        if (promise->future().isFinished())
            return;
        m_isScanningProviderModels.removeAll(backend);
        emit isScanningProviderModelsChanged();
        promise->finish();
        fetch->deleteLater();
    };
    auto *cancelled = new QFutureWatcher<void>(fetch);
    connect(cancelled, &QFutureWatcherBase::canceled, fetch, end);
    cancelled->setFuture(finished);
    // Both are taken now: a later edit of the base URL does not reach this fetch.
    const QString baseURL = m_settings.synthetic().baseURL;
    m_credentials.syntheticProviderKey(
            backend, fetch,
            [this, backend, baseURL, promise, fetch, end](std::optional<QString> key) {
                const auto done = [this, backend, promise,
                                   end](const ProviderModelCatalog::ScrapeResult &result) {
                    if (promise->isCanceled())
                        return;
                    if (result) {
                        m_providerModels.insert(backend, result.value());
                        emit providerModelsChanged();
                        m_settings.applySyntheticModelFallback(backend, result.value());
                        m_providerModelError.remove(backend);
                        emit providerModelErrorChanged();
                    } else {
                        m_providerModelError.insert(backend, result.error().message());
                        emit providerModelErrorChanged();
                    }
                    end();
                };
                // Made at the first fetch: the network stack's code and state stay out of a
                // start that never lists a provider's models.
                if (!m_network)
                    m_network = new QNetworkAccessManager(this);
                ProviderModelCatalog::scrape(m_network, backend, baseURL, key, fetch, done);
            });
    return finished;
}

} // namespace tessarine
