#pragma once

#include "model/expected.h"
#include "model/syntheticbackend.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QObject;

namespace tessarine {

namespace ProviderModelCatalog {

// Why a provider's model list could not be fetched; message() is what the user sees.
struct ScrapeError
{
    enum class Kind { requestFailed, httpStatus, invalidBaseURL, malformedResponse };

    Kind kind = Kind::malformedResponse;
    int statusCode = 0; // httpStatus
    QString underlying; // requestFailed: the HTTP client's own description
    // httpStatus, malformedResponse: what the provider's answer says of the failure, made fit to
    // show (answerNotes()); empty when it says nothing that can be read.
    QString providerMessage = {};
    // httpStatus, malformedResponse: the answer is a web page, not the API's data.
    bool webPage = false;

    QString message() const;

    bool operator==(const ScrapeError &) const = default;
};

// The longest provider message shown, in characters.
constexpr qsizetype maxProviderMessage = 300;

// What an answer that is not a model list says: the provider's own message (the "message" of an
// "error" object, an "error" text, a "message" or a "detail" text, or, with an HTTP error
// status, a short plain-text body) on one
// line, at most maxProviderMessage characters, without control characters or bidirectional
// controls and never holding `secret`; and whether the answer is a web page. The error's other
// fields are left as they are.
ScrapeError withAnswerNotes(ScrapeError error, const QByteArray &body, const QString &secret);

using ScrapeResult = Expected<QStringList, ScrapeError>;

constexpr std::chrono::milliseconds requestTimeout{15000};

// Model identifiers of the three answer shapes, tried in order: {"data":[{"id"}]},
// {"models":[{"name"}]}, [{"id","name"}]. Sorted and de-duplicated.
ScrapeResult parseModelIDs(const QByteArray &body);

// Drops empty strings and canonically equivalent repeats (the first is kept), then sorts by
// Unicode scalar values of the normalised text.
QStringList deduped(const QStringList &ids);

// Only the path changes: /v1 -> /v1/models; an Ollama /v1 -> /api/tags.
std::optional<QUrl> openAICompatibleModelsURL(const QUrl &base);
std::optional<QUrl> ollamaTagsURL(const QUrl &base);

// A trimmed http(s) URL with a host, or nothing.
std::optional<QUrl> parseBaseURL(const QString &base);

using ScrapeCallback = std::function<void(const ScrapeResult &)>;

// The typed base trimmed, or the backend's default base when nothing was typed.
QString effectiveBaseURL(SyntheticBackend backend, const QString &base);
// Where the backend lists its models; nothing when no http(s) URL can be made of the base.
std::optional<QUrl> scrapeEndpoint(SyntheticBackend backend, const QString &base);
// Ollama and LM Studio never get the key.
bool shouldAttachAuth(SyntheticBackend backend, bool hasKey);

// Asks the backend's server which models it offers: the sorted, de-duplicated identifiers, or
// why not. mlx answers an empty list without any request. done runs later on context's thread,
// never inside this call, and not at all once context is gone. Fetches are independent of each
// other and keep nothing.
void scrape(QNetworkAccessManager *network, SyntheticBackend backend, const QString &baseURL,
            const std::optional<QString> &apiKey, QObject *context, ScrapeCallback done,
            std::chrono::milliseconds timeout = requestTimeout);

// One GET of endpoint with "Accept: application/json" and, when bearerKey is not empty,
// "Authorization: Bearer <key>"; sent once, no retry. With a key, a redirect is followed only on
// the same host and never from https to http; any other fails the fetch unsent. done runs on
// context's thread, later, and not at all once context is gone.
void fetchModelIDs(QNetworkAccessManager *network, const QUrl &endpoint, const QString &bearerKey,
                   QObject *context, ScrapeCallback done,
                   std::chrono::milliseconds timeout = requestTimeout);

} // namespace ProviderModelCatalog

} // namespace tessarine
