/*
 * Asks a model server over HTTP which models it offers and turns the answer into a sorted list of
 * identifiers or an error with text for the user. scrape() settles the endpoint and whether a key
 * goes along, then fetchModelIDs() sends the GET and judges the reply in a fixed order: refused
 * redirect, HTTP status, transport error, body. A body goes through parseModelIDs(), and a failed
 * one through withAnswerNotes(), which picks out what the provider said. No state outlives a
 * fetch; the reply and its signal connections carry what one request needs, and the result reaches
 * the caller from the event loop.
 */
#include "services/providermodelcatalog.h"

#include "model/coreguard.h"
#include "model/numbertext.h"
#include "model/outsidetext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace tessarine::ProviderModelCatalog {

namespace {

// Decodes one optional string key the way a typed decoder would: absent or null is "none", any
// other non-string value fails the whole shape.
bool optionalString(const QJsonObject &object, QLatin1StringView key, std::optional<QString> &out)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull()) {
        out.reset();
        return true;
    }
    // False and an empty out mean different things to the callers: false rejects the whole list,
    // while true with nothing in out merely skips this entry.
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

// Entries of an optional array of objects under key, each giving an optional identifier.
std::optional<QStringList> decodeEntries(
        const QJsonArray &entries,
        const std::function<bool(const QJsonObject &, std::optional<QString> &)> &pick)
{
    // One malformed entry discards the whole list instead of giving a partial one, so
    // parseModelIDs() can go on to the next shape.
    QStringList ids;
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            return std::nullopt;
        std::optional<QString> id;
        if (!pick(entry.toObject(), id))
            return std::nullopt;
        // A blank identifier is still appended, as an empty string, and deduped() drops it later.
        // So [{"id":" "}] succeeds with an empty list, while [{}] collects nothing and fails
        // below.
        if (id)
            ids.append(id->trimmed());
    }
    // An empty array counts as no match: {"data":[]} moves on to "models" and, without that, ends
    // as malformedResponse.
    if (ids.isEmpty())
        return std::nullopt;
    return deduped(ids);
}

std::optional<QStringList> decodeKeyedShape(const QJsonObject &document, QLatin1StringView listKey,
                                            QLatin1StringView idKey)
{
    const QJsonValue list = document.value(listKey);
    // A missing key gives an undefined value, which is no array either, so absence and a wrong
    // type end alike.
    if (!list.isArray())
        return std::nullopt;
    return decodeEntries(list.toArray(), [idKey](const QJsonObject &entry, auto &id) {
        return optionalString(entry, idKey, id);
    });
}

std::optional<QStringList> decodeFlatShape(const QJsonArray &document)
{
    return decodeEntries(document, [](const QJsonObject &entry, auto &id) {
        // Both keys are checked before one is chosen, so a number under "name" fails the shape
        // even beside a good "id".
        std::optional<QString> modelID;
        std::optional<QString> name;
        if (!optionalString(entry, "id"_L1, modelID) || !optionalString(entry, "name"_L1, name))
            return false;
        // An "id" wins even when blank.
        id = modelID ? modelID : name;
        return true;
    });
}

// Compares by Unicode scalar values; plain QString comparison orders by UTF-16 units, which puts
// characters beyond U+FFFF before U+E000..U+FFFF.
bool scalarLess(const QString &a, const QString &b)
{
    // toUcs4() joins surrogate pairs into one value. U+1F600 is stored as D83D DE00 and would sort
    // before U+FF01 by its first unit; as 1F600 it sorts after.
    const QList<uint> left = a.toUcs4();
    const QList<uint> right = b.toUcs4();
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

// A redirect keeps the API key only on the host the user named, and never leaves https for
// plain http.
bool keyMayFollow(const QUrl &from, const QUrl &to)
{
    const bool sameHost = to.host().compare(from.host(), Qt::CaseInsensitive) == 0;
    // Moving from http to https is no downgrade, so such a redirect on the same host passes. QUrl
    // keeps schemes in lower case, which makes the plain comparison enough.
    const bool downgrade = from.scheme() == u"https"_s && to.scheme() != u"https"_s;
    return sameHost && !downgrade;
}

} // namespace

namespace {

// Gives the free functions here a tr() with a translation context of its own; it is never
// instantiated.
struct ProviderModelCatalogText
{
    Q_DECLARE_TR_FUNCTIONS(ProviderModelCatalog)
};

// The text under the keys that APIs put their error messages under, or nothing.
std::optional<QString> jsonMessage(const QJsonDocument &document)
{
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue error = object.value("error"_L1);
    if (error.isObject() && error.toObject().value("message"_L1).isString())
        return error.toObject().value("message"_L1).toString();
    if (error.isString())
        return error.toString();
    // Reached when "error" is absent or has no usable text, for instance an object without a
    // "message" string. The first key holding a string wins, so "message" hides "detail".
    for (const QLatin1StringView key : {"message"_L1, "detail"_L1}) {
        if (object.value(key).isString())
            return object.value(key).toString();
    }
    return std::nullopt;
}

} // namespace

QString ScrapeError::message() const
{
    switch (kind) {
    case Kind::requestFailed:
        return ProviderModelCatalogText::tr("Could not reach the provider: %1").arg(underlying);
    case Kind::httpStatus: {
        // The provider's own words: its message, else that it answered with a web page.
        const QString code = NumberText::integer(qint64(statusCode));
        // The provider's text takes precedence over the web page hint. Both arguments go into one
        // arg() call, so a "%1" inside the provider's text is left as it is.
        if (!providerMessage.isEmpty())
            return ProviderModelCatalogText::tr("Provider returned HTTP %1. It said: %2")
                    .arg(code, providerMessage);
        if (webPage)
            return ProviderModelCatalogText::tr("Provider returned HTTP %1. It answered with a "
                                                "web page. Check that the URL is the address of "
                                                "its API, which usually ends in /v1.")
                    .arg(code);
        return ProviderModelCatalogText::tr("Provider returned HTTP %1.").arg(code);
    }
    case Kind::invalidBaseURL:
        return ProviderModelCatalogText::tr("Provider URL is empty or not a valid http(s) URL.");
    case Kind::malformedResponse:
        if (!providerMessage.isEmpty())
            return ProviderModelCatalogText::tr("The provider did not list its models. It said: "
                                                "%1")
                    .arg(providerMessage);
        if (webPage)
            return ProviderModelCatalogText::tr("The provider answered with a web page, not a "
                                                "list of models. Check that the URL is the "
                                                "address of its API, which usually ends in /v1.");
        return ProviderModelCatalogText::tr("The provider's answer could not be read as a list "
                                            "of models.");
    }
    // Each Kind returns from inside the switch. There is no default label, so a compiler can warn
    // when a new Kind is added without a text.
    Q_UNREACHABLE();
    return {};
}

ScrapeError withAnswerNotes(ScrapeError error, const QByteArray &body, const QString &secret)
{
    // Only the first 512 bytes are looked at, less their surrounding white space, so "\n <html>"
    // is recognised without scanning the whole body. A web page returns early and keeps
    // providerMessage as it came in.
    const QByteArray start = body.left(512).trimmed();
    error.webPage = start.startsWith('<');
    if (error.webPage)
        return error;
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parsed);
    std::optional<QString> said;
    // A JSON body is searched for a message whatever the error's kind. Text that is not JSON is
    // used only with an HTTP error status.
    if (parsed.error == QJsonParseError::NoError) {
        said = jsonMessage(document);
    } else if (error.kind == ScrapeError::Kind::httpStatus) {
        // Plain text, when it is text at all; a long one is no message.
        QStringDecoder decoder(QStringDecoder::Utf8);
        // UTF-8 takes at most 4 bytes a character, so 4 * 300 = 1200 bytes can hold the longest
        // message; a body of 1201 bytes is dropped, not cut. decode() works lazily: storing its
        // result as a QString does the decoding, so hasError() has to come after this line.
        const QString text = decoder.decode(body.left(4 * maxProviderMessage));
        if (!decoder.hasError() && body.size() <= 4 * maxProviderMessage)
            said = text;
    }
    // A provider may quote the key it rejected, which is why the secret goes along to be kept out
    // of the shown text.
    if (said)
        error.providerMessage = OutsideText::oneLine(*said, maxProviderMessage, secret);
    return error;
}

ScrapeResult parseModelIDs(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    std::optional<QStringList> ids;
    if (error.error == QJsonParseError::NoError && document.isObject()) {
        ids = decodeKeyedShape(document.object(), "data"_L1, "id"_L1);
        // The second shape is tried whenever the first gives nothing, even if "data" exists:
        // {"data":"x","models":[{"name":"m"}]} gives "m".
        if (!ids)
            ids = decodeKeyedShape(document.object(), "models"_L1, "name"_L1);
    } else if (error.error == QJsonParseError::NoError && document.isArray()) {
        ids = decodeFlatShape(document.array());
    }
    // The error leaves here without notes; fetchModelIDs() adds them, since it holds the key that
    // must not be shown.
    if (!ids)
        return ScrapeError{ScrapeError::Kind::malformedResponse, 0, {}};
    return *std::move(ids);
}

QStringList deduped(const QStringList &ids)
{
    // Pairs the provider's own spelling, which is returned, with the normalised form, which serves
    // for comparing and sorting.
    struct Entry
    {
        QString text;
        QString key;
    };
    QList<Entry> kept;
    QSet<QString> seen;
    for (const QString &id : ids) {
        if (id.isEmpty())
            continue;
        // "é" as U+00E9 and as "e" plus U+0301 get the same key, so the second is dropped and the
        // first keeps its spelling.
        QString key = id.normalized(QString::NormalizationForm_C);
        if (seen.contains(key))
            continue;
        // The key must enter the set before the next line moves it away.
        seen.insert(key);
        kept.append({id, std::move(key)});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Entry &a, const Entry &b) { return scalarLess(a.key, b.key); });
    QStringList result;
    result.reserve(kept.size());
    for (const Entry &entry : kept)
        result.append(entry.text);
    return result;
}

std::optional<QUrl> openAICompatibleModelsURL(const QUrl &base)
{
    if (!base.isValid())
        return std::nullopt;
    // "/v1/" loses its slash and becomes "/v1/models", an empty path becomes "/models", and a path
    // already ending in "/models" stays, so giving the full endpoint as base works too.
    QString path = base.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    if (!path.endsWith(u"/models"_s))
        path += u"/models"_s;
    // Starting from a copy of the base keeps its host, port and query.
    QUrl url = base;
    url.setPath(path);
    return url.isValid() ? std::optional(url) : std::nullopt;
}

std::optional<QUrl> ollamaTagsURL(const QUrl &base)
{
    if (!base.isValid())
        return std::nullopt;
    // "/proxy/v1/" loses four characters and becomes "/proxy/api/tags"; a bare "/v1" loses three,
    // is left empty and becomes "/api/tags". A path already ending in "/api/tags" is not extended.
    QString path = base.path();
    if (path.endsWith(u"/v1"_s))
        path.chop(3);
    else if (path.endsWith(u"/v1/"_s))
        path.chop(4);
    if (path.endsWith(u'/'))
        path.chop(1);
    if (!path.endsWith(u"/api/tags"_s)) {
        if (!path.endsWith(u'/'))
            path += u'/';
        path += u"api/tags"_s;
    }
    QUrl url = base;
    url.setPath(path);
    return url.isValid() ? std::optional(url) : std::nullopt;
}

std::optional<QUrl> parseBaseURL(const QString &base)
{
    const QString trimmed = base.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Strict mode rejects malformed input, where the default mode would try to repair it.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    // An address typed without a scheme ends here: "localhost:11434" parses with "localhost" as
    // its scheme.
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http"_s && scheme != u"https"_s)
        return std::nullopt;
    // "http:///v1" parses, but there is nobody to ask.
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

void fetchModelIDs(QNetworkAccessManager *network, const QUrl &endpoint, const QString &bearerKey,
                   QObject *context, ScrapeCallback done, std::chrono::milliseconds timeout)
{
    QNetworkRequest request(endpoint);
    // The limit is on silence, not on the whole transfer: Qt aborts when no bytes move for this
    // long.
    request.setTransferTimeout(int(timeout.count()));
    request.setRawHeader("Accept", "application/json");
    // Where a redirect that would have carried the key elsewhere pointed; empty when none did.
    std::shared_ptr<QString> refusedRedirect;
    if (!bearerKey.isEmpty()) {
        request.setRawHeader("Authorization", "Bearer " + bearerKey.toUtf8());
        // The network manager carries every header along a redirect, to any host; the key must
        // reach only the host the user named, and never travel in the clear after https.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
        // Shared by two handlers: the redirect handler writes it and the finished handler reads
        // it. It stays null when no key is sent, and redirects then follow the manager's default
        // policy.
        refusedRedirect = std::make_shared<QString>();
    }
    QNetworkReply *reply = network->get(request);
    // The reply belongs to the network manager; it must go even when context went first.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    if (refusedRedirect) {
        QObject::connect(reply, &QNetworkReply::redirected, reply,
                         [reply, endpoint, refusedRedirect](const QUrl &target) {
                             // Each target is compared with the original endpoint, not with the
                             // previous hop, so a chain of redirects cannot drift to another host
                             // step by step. The reply waits until redirectAllowed is emitted.
                             if (keyMayFollow(endpoint, target)) {
                                 emit reply->redirectAllowed();
                                 return;
                             }
                             *refusedRedirect = target.adjusted(QUrl::RemoveUserInfo
                                                                | QUrl::RemovePath
                                                                | QUrl::RemoveQuery
                                                                | QUrl::RemoveFragment)
                                                        .toDisplayString();
                             // Aborting makes the reply emit finished, and its handler reads
                             // refusedRedirect, so the text has to be set before this call.
                             reply->abort();
                         });
    }
    // The connection is kept so that the handler for context's destruction can cut it before
    // aborting.
    const auto answered = QObject::connect(
            reply, &QNetworkReply::finished, context,
            [reply, refusedRedirect, bearerKey, done = std::move(done)] {
                // This must come first: the abort after a refused redirect also shows as
                // OperationCanceledError and would be reported below as a time-out.
                if (refusedRedirect && !refusedRedirect->isEmpty()) {
                    done(ScrapeError{ScrapeError::Kind::requestFailed, 0,
                                     ProviderModelCatalogText::tr("The provider redirected to %1, "
                                                                  "where the API key is not "
                                                                  "sent.")
                                             .arg(*refusedRedirect)});
                    return;
                }
                // The status is examined before error(), because Qt reports a 404 as a network
                // error too; the other order would lose the provider's own explanation in the
                // body.
                const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                if (status.isValid()) {
                    const int code = status.toInt();
                    if (code < 200 || code > 299) {
                        done(withAnswerNotes({ScrapeError::Kind::httpStatus, code, {}},
                                             reply->readAll(), bearerKey));
                        return;
                    }
                }
                if (reply->error() != QNetworkReply::NoError) {
                    // A transfer time-out surfaces as a cancellation; say what happened.
                    const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError;
                    done(ScrapeError{ScrapeError::Kind::requestFailed, 0,
                                     timedOut ? ProviderModelCatalogText::tr(
                                             "The request timed out.")
                                              : reply->errorString()});
                    return;
                }
                // No error and no HTTP status means that the answer did not come over HTTP, so
                // there is no model list to read.
                if (!status.isValid()) {
                    done(ScrapeError{ScrapeError::Kind::malformedResponse, 0, {}});
                    return;
                }
                // readAll() empties the reply, so the body is kept for both the parsing and the
                // notes on a failure.
                const QByteArray body = reply->readAll();
                const ScrapeResult parsed = parseModelIDs(body);
                if (!parsed)
                    done(withAnswerNotes(parsed.error(), body, bearerKey));
                else
                    done(parsed);
            });
    // Abandon the request with its caller; the abort's own "finished" must not reach a context
    // that is half destroyed.
    QObject::connect(context, &QObject::destroyed, reply, [reply, answered] {
        // The reply is this connection's receiver, so the connection ends when the reply is
        // deleted and the captured pointer is not used after that.
        QObject::disconnect(answered);
        reply->abort();
    });
}

QString effectiveBaseURL(SyntheticBackend backend, const QString &base)
{
    const QString trimmed = base.trimmed();
    return trimmed.isEmpty() ? defaultBaseURL(backend) : trimmed;
}

std::optional<QUrl> scrapeEndpoint(SyntheticBackend backend, const QString &base)
{
    const auto url = parseBaseURL(base);
    if (!url)
        return std::nullopt;
    return backend == SyntheticBackend::ollama ? ollamaTagsURL(*url)
                                               : openAICompatibleModelsURL(*url);
}

bool shouldAttachAuth(SyntheticBackend backend, bool hasKey)
{
    return hasKey && backend != SyntheticBackend::ollama && backend != SyntheticBackend::lmstudio;
}

void scrape(QNetworkAccessManager *network, SyntheticBackend backend, const QString &baseURL,
            const std::optional<QString> &apiKey, QObject *context, ScrapeCallback done,
            std::chrono::milliseconds timeout)
{
    // Outcomes known without a request are queued, so done runs after scrape() has returned, as it
    // does for a real fetch. Naming context as receiver drops the call if context is destroyed
    // first. This moves done away, so it may be called once and scrape() must return right after.
    const auto answerLater = [context, &done](ScrapeResult result) {
        QMetaObject::invokeMethod(
                context, [done = std::move(done), result = std::move(result)] { done(result); },
                Qt::QueuedConnection);
    };
    if (backend == SyntheticBackend::mlx) {
        answerLater(QStringList());
        return;
    }
    const auto endpoint = scrapeEndpoint(backend, effectiveBaseURL(backend, baseURL));
    if (!endpoint) {
        answerLater(ScrapeError{ScrapeError::Kind::invalidBaseURL, 0, {}});
        return;
    }
    // A key of nothing but spaces becomes empty and counts as no key, so no Authorization header
    // is sent.
    const QString key = apiKey.value_or(QString()).trimmed();
    fetchModelIDs(network, *endpoint, shouldAttachAuth(backend, !key.isEmpty()) ? key : QString(),
                  context, std::move(done), timeout);
}

} // namespace tessarine::ProviderModelCatalog
