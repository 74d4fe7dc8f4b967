#include "store/providermodels.h"

#include "model/coreguard.h"
#include "services/providermodelcatalog.h"
#include "store/credentials.h"
#include "store/jobsettings.h"
#include "store/whenfinished.h"

#include <QNetworkAccessManager>

#include <algorithm>

namespace tessarine {

ProviderModels::ProviderModels(Credentials &credentials, JobSettings &settings, QObject *parent)
    : QObject(parent)
    , m_credentials(credentials)
    , m_settings(settings)
    , m_network(new QNetworkAccessManager(this))
{}

QFuture<void> ProviderModels::scrapeProviderModels(SyntheticBackend backend)
{
    if (backend == SyntheticBackend::mlx)
        return QtFuture::makeReadyFuture();
    if (!m_isScanningProviderModels.contains(backend)) {
        m_isScanningProviderModels.append(backend);
        std::sort(m_isScanningProviderModels.begin(), m_isScanningProviderModels.end());
    }
    Q_EMIT isScanningProviderModelsChanged();

    auto promise = startedPromise();
    QFuture<void> finished = promise->future();
    // Both are taken now: a later edit of the base URL does not reach this fetch.
    const QString baseURL = m_settings.synthetic().baseURL;
    m_credentials.syntheticProviderKey(
            backend, this, [this, backend, baseURL, promise](std::optional<QString> key) {
                const auto done = [this, backend,
                                   promise](const ProviderModelCatalog::ScrapeResult &result) {
                    if (result) {
                        m_providerModels.insert(backend, result.value());
                        Q_EMIT providerModelsChanged();
                        m_settings.applySyntheticModelFallback(backend, result.value());
                        m_providerModelError.remove(backend);
                        Q_EMIT providerModelErrorChanged();
                    } else {
                        m_providerModelError.insert(backend, result.error().message());
                        Q_EMIT providerModelErrorChanged();
                    }
                    m_isScanningProviderModels.removeAll(backend);
                    Q_EMIT isScanningProviderModelsChanged();
                    promise->finish();
                };
                ProviderModelCatalog::scrape(m_network, backend, baseURL, key, this, done);
            });
    return finished;
}

} // namespace tessarine
