#pragma once

#include "model/syntheticbackend.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>

class QNetworkAccessManager;

namespace tessarine {

class Credentials;
class JobSettings;

// The model lists of the synthetic-data provider backends, fetched on request and never saved.
class ProviderModels : public QObject
{
    Q_OBJECT

public:
    // A fetch reads the backend's key from `credentials` and the base URL of the synthetic
    // settings, and fills an empty model field of those settings.
    ProviderModels(Credentials &credentials, JobSettings &settings, QObject *parent = nullptr);

    // The ids of the last successful fetch per backend.
    const QMap<SyntheticBackend, QStringList> &providerModels() const { return m_providerModels; }
    // The backends whose model list is being fetched: a set, kept in backend order.
    const QList<SyntheticBackend> &isScanningProviderModels() const
    {
        return m_isScanningProviderModels;
    }
    bool isScanningProviderModels(SyntheticBackend backend) const
    {
        return m_isScanningProviderModels.contains(backend);
    }
    // Why the last fetch of a backend failed; no entry after a success.
    const QMap<SyntheticBackend, QString> &providerModelError() const
    {
        return m_providerModelError;
    }
    // Fetches the backend's model list with the current base URL and the backend's stored key;
    // an empty model field of the synthetic settings takes the first model. Nothing for mlx.
    // Cancelling the returned future abandons the fetch: it changes neither list nor error.
    QFuture<void> scrapeProviderModels(SyntheticBackend backend);

signals:
    void providerModelsChanged();
    void isScanningProviderModelsChanged();
    void providerModelErrorChanged();

private:
    Credentials &m_credentials;
    JobSettings &m_settings;
    QNetworkAccessManager *m_network = nullptr;
    QMap<SyntheticBackend, QStringList> m_providerModels;
    QList<SyntheticBackend> m_isScanningProviderModels;
    QMap<SyntheticBackend, QString> m_providerModelError;
};

} // namespace tessarine
