/*
 * Checks how a provider's base URL becomes an endpoint, how the request is sent, and how the
 * answer becomes a sorted list of model names or an error with a message for the user. Parsing and
 * URL building are tested on plain strings. The rest runs over loopback sockets, where a test sets
 * up a LoopbackHttpServer before the request and reads the requests it recorded afterwards. The
 * helpers fetch() and scrape() turn the callback interface into a return value by running the
 * event loop until the callback has run, and they share one network manager.
 */
#include "services/providermodelcatalog.h"

#include "loopbackhttpserver.h"
#include "support/eventloop.h"

#include <QNetworkAccessManager>
#include <QTest>

using namespace tessarine;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace Catalog = ProviderModelCatalog;
using Kind = Catalog::ScrapeError::Kind;

namespace {

// Builds the expected error for a comparison. Fields not passed here, such as webPage, keep their
// defaults, so a test that expects another value has to set it afterwards.
Catalog::ScrapeError error(Kind kind, int status = 0, const QString &underlying = {})
{
    return {kind, status, underlying};
}

} // namespace

class TestProviderModelCatalog : public QObject
{
    Q_OBJECT

private:
    // Outlives the context objects of the single calls, so a request can still be wound up after
    // the test that made it has moved on.
    QNetworkAccessManager m_network;

    // Gives no value when the callback has not run within ten seconds, which makes a comparison
    // with any expected result fail instead of hanging the test.
    std::optional<Catalog::ScrapeResult> fetch(
            const QUrl &endpoint, const QString &key = {},
            std::chrono::milliseconds timeout = Catalog::requestTimeout)
    {
        std::optional<Catalog::ScrapeResult> result;
        // Declared after the result and so destroyed before it. Once it is gone the callback no
        // longer runs, and a late answer cannot write to a result that has left the stack.
        QObject context;
        Catalog::fetchModelIDs(
                &m_network, endpoint, key, &context,
                [&result](const Catalog::ScrapeResult &r) { result = r; }, timeout);
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
            qWarning("no answer");
        return result;
    }

    // Like fetch(), but goes through the choice of endpoint and key for a backend. A callback that
    // runs before the call returns counts as a failure, even when no request is needed, so callers
    // can rely on finishing their own setup first.
    std::optional<Catalog::ScrapeResult> scrape(SyntheticBackend backend, const QString &base,
                                                const std::optional<QString> &key)
    {
        std::optional<Catalog::ScrapeResult> result;
        QObject context;
        Catalog::scrape(&m_network, backend, base, key, &context,
                        [&result](const Catalog::ScrapeResult &r) { result = r; });
        if (result) // never inside the call
            return std::nullopt;
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 10000))
            qWarning("no answer");
        return result;
    }

private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids"); // empty with malformed = true means failure
        QTest::addColumn<bool>("malformed");

        QTest::newRow("openai") << QByteArray(
                R"({"object":"list","data":[{"id":"gpt-4o"},{"id":"gpt-4o-mini"}]})")
                                << QStringList{u"gpt-4o"_s, u"gpt-4o-mini"_s} << false;
        QTest::newRow("ollama") << QByteArray(
                R"({"models":[{"name":"llama3:8b","size":1},{"name":"qwen3:0.6b"}]})")
                                << QStringList{u"llama3:8b"_s, u"qwen3:0.6b"_s} << false;
        // Each entry gives its id, or its name when it has no id. The entry with neither is
        // skipped and does not spoil the list.
        QTest::newRow("flat, id before name")
                << QByteArray(R"([{"id":"b","name":"ignored"},{"name":"a"},{"other":1}])")
                << QStringList{u"a"_s, u"b"_s} << false;
        // The id is chosen because it is present, and only then trimmed to nothing and dropped.
        // The name does not step in for it.
        QTest::newRow("flat, blank id wins over name")
                << QByteArray(R"([{"id":"  ","name":"shadowed"},{"id":"x"}])")
                << QStringList{u"x"_s} << false;
        QTest::newRow("data preferred when it yields")
                << QByteArray(R"({"data":[{"id":"d"}],"models":[{"name":"m"}]})")
                << QStringList{u"d"_s} << false;
        QTest::newRow("models when data yields nothing")
                << QByteArray(R"({"data":[],"models":[{"name":"m"}]})") << QStringList{u"m"_s}
                << false;
        // An id of the wrong type rejects the whole data list, and the models list is tried next.
        QTest::newRow("numeric ids fail the first shape")
                << QByteArray(R"({"data":[{"id":1}],"models":[{"name":"m"}]})")
                << QStringList{u"m"_s} << false;
        QTest::newRow("data of the wrong type fails the first shape")
                << QByteArray(R"({"data":{"id":"x"},"models":[{"name":"m"}]})")
                << QStringList{u"m"_s} << false;
        // One bad element rejects the list even though "a" is a good entry, and there is no second
        // shape to turn to.
        QTest::newRow("non-object element fails the shape")
                << QByteArray(R"({"data":[{"id":"a"},"b"]})") << QStringList{} << true;
        QTest::newRow("null entries are absent")
                << QByteArray(R"({"data":null,"models":[{"name":null},{"name":"m"}]})")
                << QStringList{u"m"_s} << false;
        // The name is checked although the id would have been used, so the wrong type still makes
        // the answer malformed.
        QTest::newRow("flat with a numeric name fails")
                << QByteArray(R"([{"id":"a","name":5}])") << QStringList{} << true;
        // " a\n" is trimmed to the same name as "a". The order goes by character value, which puts
        // B and Z before a and b.
        QTest::newRow("whitespace twins count once, capitals first")
                << QByteArray(
                           R"({"data":[{"id":"b"},{"id":" a\n"},{"id":"a"},{"id":"Z"},{"id":"B"}]})")
                << QStringList{u"B"_s, u"Z"_s, u"a"_s, u"b"_s} << false;
        // There were entries, they just had no usable names, so this succeeds with an empty list.
        // The next row has no entries at all and is malformed.
        QTest::newRow("all blank: empty list, no error")
                << QByteArray(R"({"data":[{"id":""},{"id":"  "}]})") << QStringList{} << false;
        QTest::newRow("empty data") << QByteArray(R"({"data":[]})") << QStringList{} << true;
        QTest::newRow("empty array") << QByteArray("[]") << QStringList{} << true;
        QTest::newRow("no known key") << QByteArray(R"({"error":"nope"})") << QStringList{} << true;
        QTest::newRow("not JSON") << QByteArray("<html>") << QStringList{} << true;
        QTest::newRow("empty body") << QByteArray() << QStringList{} << true;
    }

    void parse()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        QFETCH(bool, malformed);
        const auto result = Catalog::parseModelIDs(body);
        // Checked before either side is read, because value() and error() each apply to only one
        // of the outcomes.
        QCOMPARE(result.hasValue(), !malformed);
        if (malformed)
            QCOMPARE(result.error(), error(Kind::malformedResponse));
        else
            QCOMPARE(result.value(), ids);
    }

    void dedupedByCanonicalEquivalence()
    {
        // "é" precomposed and decomposed are one model; a character beyond U+FFFF sorts after
        // U+FFFD by scalar value, although its UTF-16 form starts lower.
        const QString precomposed = u"caf\u00e9"_s;
        const QString decomposed = u"cafe\u0301"_s;
        const QString astral = QString::fromUcs4(U"\U0001F600");
        const QString high = u"\ufffd"_s;
        // The decomposed spelling comes first in the input and is the one kept, and the empty
        // string is dropped. U+1F600 starts with the unit D83D in UTF-16, below FFFD, so sorting
        // by code units would put it before U+FFFD.
        QCOMPARE(Catalog::deduped({astral, decomposed, precomposed, u""_s, high}),
                 QStringList({decomposed, high, astral}));
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("openAI");
        QTest::addColumn<QString>("ollama");

        // For the OpenAI form, /models is appended to the path. For Ollama a final /v1 is removed
        // first, because /api/tags sits beside it and not below it.
        QTest::newRow("v1") << u"http://h:1/v1"_s << u"http://h:1/v1/models"_s
                            << u"http://h:1/api/tags"_s;
        QTest::newRow("v1 slash") << u"http://h/v1/"_s << u"http://h/v1/models"_s
                                  << u"http://h/api/tags"_s;
        // A path that already ends in /models is left alone, but for Ollama it is an ordinary path
        // without a final /v1, so the suffix is simply appended.
        QTest::newRow("already models") << u"https://h/v1/models"_s << u"https://h/v1/models"_s
                                        << u"https://h/v1/models/api/tags"_s;
        QTest::newRow("empty path")
                << u"http://h"_s << u"http://h/models"_s << u"http://h/api/tags"_s;
        QTest::newRow("root path")
                << u"http://h/"_s << u"http://h/models"_s << u"http://h/api/tags"_s;
        QTest::newRow("prefixed ollama")
                << u"http://h/ollama/v1/"_s << u"http://h/ollama/v1/models"_s
                << u"http://h/ollama/api/tags"_s;
        QTest::newRow("api tags stays") << u"http://h/api/tags"_s << u"http://h/api/tags/models"_s
                                        << u"http://h/api/tags"_s;
        // Removing every /v1 would lose a part of the path that the user wrote on purpose.
        QTest::newRow("only one v1 removed")
                << u"http://h/v1/v1"_s << u"http://h/v1/v1/models"_s << u"http://h/v1/api/tags"_s;
        // Only the path changes: user, port, query and fragment stay in place. Removing /v1 from
        // /api/v1 leaves /api, hence the doubled /api/api/tags.
        QTest::newRow("query and user kept")
                << u"https://me@h:8443/api/v1?x=1#f"_s << u"https://me@h:8443/api/v1/models?x=1#f"_s
                << u"https://me@h:8443/api/api/tags?x=1#f"_s;
        QTest::newRow("capital scheme")
                << u"HTTP://h/v1"_s << u"http://h/v1/models"_s << u"http://h/api/tags"_s;
    }

    void endpoints()
    {
        QFETCH(QString, base);
        QFETCH(QString, openAI);
        QFETCH(QString, ollama);
        // The added blanks and line break stand for what a pasted address brings along, and
        // parsing has to trim them.
        const auto url = Catalog::parseBaseURL(u"  "_s + base + u"\n"_s);
        QVERIFY(url);
        QCOMPARE(Catalog::openAICompatibleModelsURL(*url)->toString(), openAI);
        QCOMPARE(Catalog::ollamaTagsURL(*url)->toString(), ollama);
    }

    void invalidBases_data()
    {
        QTest::addColumn<QString>("base");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << u" \n\t"_s;
        QTest::newRow("other scheme") << u"ftp://h/v1"_s;
        // This does parse as a URL, but with localhost as its scheme, so the scheme has to be
        // compared with http and https.
        QTest::newRow("no scheme, host and port") << u"localhost:1234"_s;
        // Without a scheme the whole text is a relative path, so there is no host to ask.
        QTest::newRow("bare host") << u"api.example.com/v1"_s;
        QTest::newRow("does not parse") << u"http://exa mple.com/v1"_s;
        QTest::newRow("unclosed IPv6") << u"http://[::1/v1"_s;
        QTest::newRow("no host") << u"http:///v1"_s;
    }

    void invalidBases()
    {
        QFETCH(QString, base);
        QCOMPARE(Catalog::parseBaseURL(base), std::nullopt);
    }

    void messages()
    {
        QCOMPARE(error(Kind::requestFailed, 0, u"Connection refused"_s).message(),
                 u"Could not reach the provider: Connection refused"_s);
        QCOMPARE(error(Kind::httpStatus, 404).message(), u"Provider returned HTTP 404."_s);
        QCOMPARE(error(Kind::invalidBaseURL).message(),
                 u"Provider URL is empty or not a valid http(s) URL."_s);
        QCOMPARE(error(Kind::malformedResponse).message(),
                 u"The provider's answer could not be read as a list of models."_s);
    }

    // The exact request over a real socket: GET, Accept, and the bearer key only when given.
    void requestHeaders()
    {
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        server.body = R"({"data":[{"id":"m"}]})";
        // The query is part of the endpoint here to show that it reaches the server unchanged.
        const QUrl endpoint(QString::fromLatin1(server.base() + "/v1/models?x=1"));

        QCOMPARE(fetch(endpoint, u"sk-test"_s), Catalog::ScrapeResult(QStringList{u"m"_s}));
        QCOMPARE(server.requests.size(), 1);
        // Refers into the server's list, so it has to be read before the next fetch() adds another
        // request to that list.
        const auto &withKey = server.requests.at(0);
        QCOMPARE(withKey.method, QByteArray("GET"));
        QCOMPARE(withKey.target, QByteArray("/v1/models?x=1"));
        QCOMPARE(withKey.headers.value("accept"), QByteArray("application/json"));
        QCOMPARE(withKey.headers.value("authorization"), QByteArray("Bearer sk-test"));
        QVERIFY(!withKey.headers.contains("content-length"));

        // Sends the same request with an empty key. Even an empty bearer header would be wrong, so
        // the check below looks for the header's presence.
        QVERIFY(fetch(endpoint));
        QCOMPARE(server.requests.size(), 2);
        QVERIFY(!server.requests.at(1).headers.contains("authorization"));
    }

    void httpStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Catalog::ScrapeResult>("expected");

        const QByteArray good = R"({"data":[{"id":"m"}]})";
        // The body is a valid model list, which shows that a failing status is decided before the
        // body is parsed as one.
        QTest::newRow("404 ignores body")
                << 404 << good << Catalog::ScrapeResult(error(Kind::httpStatus, 404));
        QTest::newRow("500") << 500 << QByteArray()
                             << Catalog::ScrapeResult(error(Kind::httpStatus, 500));
        QTest::newRow("401") << 401 << QByteArray()
                             << Catalog::ScrapeResult(error(Kind::httpStatus, 401));
        // Any 2xx status counts as success and goes on to the parser, which finds nothing in an
        // empty body.
        QTest::newRow("204 is parsed: empty body is malformed")
                << 204 << QByteArray() << Catalog::ScrapeResult(error(Kind::malformedResponse));
        // The kind is the same as for other unreadable answers, and only the flag tells that a web
        // page came back. It changes the message the user sees.
        Catalog::ScrapeError webPage = error(Kind::malformedResponse);
        webPage.webPage = true;
        QTest::newRow("200 with HTML")
                << 200 << QByteArray("<html></html>") << Catalog::ScrapeResult(webPage);
        QTest::newRow("299 is success")
                << 299 << good << Catalog::ScrapeResult(QStringList{u"m"_s});
    }

    void httpStatuses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(Catalog::ScrapeResult, expected);
        LoopbackHttpServer server;
        server.status = status;
        server.body = body;
        QCOMPARE(fetch(QUrl(QString::fromLatin1(server.base() + "/v1/models"))), expected);
    }

    // What the user is shown of a provider's failing answer, over a real socket: its own
    // message when it gives one, on one bounded line, without control characters, bidirectional
    // overrides or the API key; that it is a web page; or that it is no model list.
    void providerWords_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");

        QTest::newRow("OpenAI error object")
                << 500
                << QByteArray("{\"error\":{\"message\":\"The server had an error while "
                              "processing your request.\",\"type\":\"server_error\"}}")
                << u"Provider returned HTTP 500. It said: The server had an error while "
                   "processing your request."_s;
        // The key in this body has to be the one providerWords() sends. With another key nothing
        // would be replaced, and the row would no longer test the masking.
        QTest::newRow("the key is never echoed")
                << 401
                << QByteArray("{\"error\":{\"message\":\"Incorrect API key provided: "
                              "sk-test-4711. You can find your API key at the dashboard.\"}}")
                << u"Provider returned HTTP 401. It said: Incorrect API key provided: [API key]. "
                   "You can find your API key at the dashboard."_s;
        QTest::newRow("error text") << 404 << QByteArray("{\"error\":\"model 'x' not found\"}")
                                    << u"Provider returned HTTP 404. It said: model 'x' not "
                                       "found"_s;
        QTest::newRow("detail") << 422 << QByteArray("{\"detail\":\"Not authenticated\"}")
                                << u"Provider returned HTTP 422. It said: Not authenticated"_s;
        // The doubled backslashes let the escapes reach the server as JSON text, so the characters
        // appear only after parsing. The escape character, tab and line break each end up as one
        // space, while U+202E and U+2066 vanish. The harmless rest of the colour code, [31m,
        // stays.
        QTest::newRow("controls and overrides")
                << 400
                << QByteArray("{\"error\":{\"message\":\"bad\\u001b[31m\\tvalue\\n\\u202Etxt."
                              "exe\\u2066\"}}")
                << u"Provider returned HTTP 400. It said: bad [31m value txt.exe"_s;
        // A body that is not JSON is quoted as it stands when the status is an error. The run of
        // line break and blanks shrinks to one space.
        QTest::newRow("plain text") << 503 << QByteArray("upstream connect error\r\n  or reset\n")
                                    << u"Provider returned HTTP 503. It said: upstream connect "
                                       "error or reset"_s;
        // The line break before the doctype must not hide that this is a web page, whose markup
        // would be useless as a quotation.
        QTest::newRow("error page")
                << 502 << QByteArray("\n<!DOCTYPE html><html><body>Bad Gateway</body></html>")
                << u"Provider returned HTTP 502. It answered with a web page. Check that the URL "
                   "is the address of its API, which usually ends in /v1."_s;
        // Valid JSON without a message adds no words, so the text ends after the status.
        QTest::newRow("no words") << 500 << QByteArray("{\"data\":[]}")
                                  << u"Provider returned HTTP 500."_s;
        QTest::newRow("a web site, not its API")
                << 200 << QByteArray("<!doctype html><title>Welcome</title>")
                << u"The provider answered with a web page, not a list of models. Check that the "
                   "URL is the address of its API, which usually ends in /v1."_s;
        // The status says success, but the body is an error object with no list in it, so its
        // message is shown instead of the general one.
        QTest::newRow("an error with status 200")
                << 200
                << QByteArray("{\"error\":{\"message\":\"You exceeded your current quota.\"}}")
                << u"The provider did not list its models. It said: You exceeded your current "
                   "quota."_s;
        // Unlike the plain text sent with status 503 above, an unreadable body with status 200 is
        // not quoted.
        QTest::newRow("garbage") << 200 << QByteArray("\x01\x02garbage")
                                 << u"The provider's answer could not be read as a list of "
                                    "models."_s;
    }

    void providerWords()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server;
        server.status = status;
        server.body = body;
        const auto result = fetch(QUrl(QString::fromLatin1(server.base() + "/v1/models")),
                                  u"sk-test-4711"_s);
        // Needs both an answer and a failure: the first part catches a missing callback, the
        // second a result that holds a list.
        QVERIFY(result && !*result);
        QTEST(result->error().message(), "shown");
    }

    // A long message is cut to a bounded line, at a word, and says it was cut.
    void longProviderMessage()
    {
        LoopbackHttpServer server;
        server.status = 500;
        QByteArray words;
        // Comes to about 1490 characters, and maxProviderMessage has to stay below that for the
        // message to be cut at all.
        for (int i = 0; i < 200; ++i)
            words += "word" + QByteArray::number(i) + ' ';
        server.body = "{\"error\":{\"message\":\"" + words + "\"}}";
        const auto result = fetch(QUrl(QString::fromLatin1(server.base() + "/v1/models")));
        QVERIFY(result && !*result);
        const QString said = result->error().providerMessage;
        // The ellipsis counts towards the limit. The lower bound in the next check keeps a cut
        // from throwing away more than half of the allowed length.
        QVERIFY(said.size() <= Catalog::maxProviderMessage);
        QVERIFY(said.size() > Catalog::maxProviderMessage / 2);
        QVERIFY(said.endsWith(u'\u2026'));
        QVERIFY(said.startsWith(u"word0 word1 "_s));
        QVERIFY(!said.contains(u"  "_s));
    }

    void unreachable()
    {
        quint16 closedPort = 0;
        {
            // Lives just long enough to be given a free port. Leaving the block closes it, so the
            // connection below is refused.
            LoopbackHttpServer gone;
            closedPort = gone.port();
        }
        const auto result = fetch(QUrl(u"http://127.0.0.1:%1/v1/models"_s.arg(closedPort)));
        QVERIFY(result && !result->hasValue());
        QCOMPARE(result->error().kind, Kind::requestFailed);
        // Only the fixed start is compared, because the rest is the network layer's own wording
        // and can differ between systems.
        QVERIFY(result->error().message().startsWith(u"Could not reach the provider: "_s));
        QVERIFY(!result->error().underlying.isEmpty());
    }

    void serverThatNeverAnswers()
    {
        LoopbackHttpServer server;
        server.answers = false;
        // Well under the ten seconds fetch() waits, so the request's own timeout ends the test.
        const auto result = fetch(QUrl(QString::fromLatin1(server.base() + "/v1/models")), {},
                                  std::chrono::milliseconds(300));
        QVERIFY(result && !result->hasValue());
        // Here the exact text is compared: a timeout has a fixed wording of its own instead of the
        // network layer's. The single recorded request below shows that it is not tried again.
        QCOMPARE(result->error(), error(Kind::requestFailed, 0, u"The request timed out."_s));
        QCOMPARE(server.requests.size(), 1);
    }

    // A redirect takes the key along only on the host the user named; without a key any
    // redirect is followed.
    void redirects_data()
    {
        QTest::addColumn<QString>("targetHost");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("followed");

        // The two servers have different ports, so this row shows that a change of port alone does
        // not hold the key back.
        QTest::newRow("same host, other port, with key") << u"127.0.0.1"_s << u"sk-1"_s << true;
        // Both names normally lead to the same machine, but hosts are compared as the user wrote
        // them, so localhost is another host than 127.0.0.1.
        QTest::newRow("other host, with key") << u"localhost"_s << u"sk-1"_s << false;
        QTest::newRow("other host, no key") << u"localhost"_s << QString() << true;
    }

    void redirects()
    {
        QFETCH(QString, targetHost);
        QFETCH(QString, key);
        QFETCH(bool, followed);
        LoopbackHttpServer target;
        target.body = R"({"data":[{"id":"m"}]})";
        const QByteArray targetBase = "http://" + targetHost.toLatin1() + ':'
                                      + QByteArray::number(target.port());
        LoopbackHttpServer first;
        // A 307 asks the client to repeat the request at the address in the location header.
        first.status = 307;
        first.location = targetBase + "/v1/models";

        const auto result = fetch(QUrl(QString::fromLatin1(first.base() + "/v1/models")), key);
        QCOMPARE(first.requests.size(), 1);
        if (followed) {
            // Comparing the optional directly also covers a missing answer, which equals no
            // result.
            QCOMPARE(result, Catalog::ScrapeResult(QStringList{u"m"_s}));
            QCOMPARE(target.requests.size(), 1);
            // Looking up a header that was not sent gives an empty value, so the row without a key
            // expects an empty array.
            QCOMPARE(target.requests.at(0).headers.value("authorization"),
                     key.isEmpty() ? QByteArray() : "Bearer " + key.toLatin1());
            return;
        }
        // The message names the target's scheme, host and port but not its path, and says why the
        // redirect was not followed.
        QCOMPARE(result,
                 Catalog::ScrapeResult(error(Kind::requestFailed, 0,
                                             u"The provider redirected to "_s
                                                     + QString::fromLatin1(targetBase)
                                                     + u", where the API key is not sent."_s)));
        // A while in which no request reaches the redirect's target.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        // An error alone would not prove that nothing was sent, so the target has to have received
        // no request at all.
        QVERIFY(target.requests.isEmpty());
    }

    void defaultEndpoints_data()
    {
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<QString>("endpoint");

        QTest::newRow("openai") << SyntheticBackend::openai
                                << u"https://api.openai.com/v1/models"_s;
        QTest::newRow("openrouter")
                << SyntheticBackend::openrouter << u"https://openrouter.ai/api/v1/models"_s;
        QTest::newRow("ollama") << SyntheticBackend::ollama << u"http://localhost:11434/api/tags"_s;
        QTest::newRow("lmstudio") << SyntheticBackend::lmstudio
                                  << u"http://localhost:1234/v1/models"_s;
        QTest::newRow("omlx") << SyntheticBackend::omlx << u"http://localhost:8060/v1/models"_s;
    }

    void defaultEndpoints()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(QString, endpoint);
        // A blank base counts as none, which selects the backend's own default address.
        const QString base = Catalog::effectiveBaseURL(backend, u" \n"_s);
        QCOMPARE(Catalog::scrapeEndpoint(backend, base)->toString(), endpoint);
    }

    void keyPerBackend_data()
    {
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<QByteArray>("authorization"); // empty: no header
        QTest::addColumn<QByteArray>("target");

        // Blanks and a line break around the key must not reach the header, so the rows expect it
        // trimmed.
        const auto key = std::optional(u"  sk-1 \n"_s);
        QTest::newRow("openai with key") << SyntheticBackend::openai << key
                                         << QByteArray("Bearer sk-1") << QByteArray("/v1/models");
        // A key of nothing but blanks is treated like no key, and no header is sent.
        QTest::newRow("openai blank key") << SyntheticBackend::openai << std::optional(u" "_s)
                                          << QByteArray() << QByteArray("/v1/models");
        QTest::newRow("openai no key") << SyntheticBackend::openai << std::optional<QString>()
                                       << QByteArray() << QByteArray("/v1/models");
        QTest::newRow("openrouter") << SyntheticBackend::openrouter << key
                                    << QByteArray("Bearer sk-1") << QByteArray("/v1/models");
        QTest::newRow("omlx") << SyntheticBackend::omlx << key << QByteArray("Bearer sk-1")
                              << QByteArray("/v1/models");
        QTest::newRow("custom") << SyntheticBackend::custom << key << QByteArray("Bearer sk-1")
                                << QByteArray("/v1/models");
        // This backend and lmstudio are given the same usable key as the others, so the missing
        // header comes from the backend and not from the key.
        QTest::newRow("ollama never")
                << SyntheticBackend::ollama << key << QByteArray() << QByteArray("/api/tags");
        QTest::newRow("lmstudio never")
                << SyntheticBackend::lmstudio << key << QByteArray() << QByteArray("/v1/models");
    }

    // Each backend against a real server: the path it asks and whether the key goes along.
    void keyPerBackend()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(std::optional<QString>, key);
        QFETCH(QByteArray, authorization);
        QFETCH(QByteArray, target);
        LoopbackHttpServer server;
        // The parser accepts this shape from any backend, so one body serves every row, and a
        // wrong path shows only in the recorded request.
        server.body = R"({"models":[{"name":"llama3"}]})";
        const auto result = scrape(backend, QString::fromLatin1(server.base() + "/v1"), key);
        QCOMPARE(result, Catalog::ScrapeResult(QStringList{u"llama3"_s}));
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.at(0).target, target);
        QCOMPARE(server.requests.at(0).headers.value("authorization"), authorization);
        // Looking up a missing header also gives an empty value, so this check is what tells no
        // header from an empty one.
        QCOMPARE(server.requests.at(0).headers.contains("authorization"), !authorization.isEmpty());
    }

    void mlxNeverAsks()
    {
        LoopbackHttpServer server;
        // The result is a success with an empty list, not an error. The server is there only to
        // notice a request that should not happen.
        QCOMPARE(scrape(SyntheticBackend::mlx, QString::fromLatin1(server.base()), u"k"_s),
                 Catalog::ScrapeResult(QStringList()));
        // A while in which no request reaches the server.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        QVERIFY(server.requests.isEmpty());
    }

    void badBasesFailWithoutRequest_data()
    {
        QTest::addColumn<SyntheticBackend>("backend");
        QTest::addColumn<QString>("base");
        // This backend has no default address, so a blank base stays blank and is rejected.
        QTest::newRow("custom without base") << SyntheticBackend::custom << QString();
        QTest::newRow("ftp") << SyntheticBackend::openai << u"ftp://127.0.0.1/v1"_s;
        QTest::newRow("host and port") << SyntheticBackend::ollama << u"127.0.0.1:11434"_s;
        QTest::newRow("unparsable") << SyntheticBackend::custom << u"http://[::1/v1"_s;
    }

    void badBasesFailWithoutRequest()
    {
        QFETCH(SyntheticBackend, backend);
        QFETCH(QString, base);
        // scrape() also checks that the error arrives after the call has returned, although no
        // request has to be awaited.
        QCOMPARE(scrape(backend, base, std::nullopt),
                 Catalog::ScrapeResult(error(Kind::invalidBaseURL)));
    }

    // Once the caller is gone its callback never runs and the request is abandoned.
    void contextGoneFirst()
    {
        LoopbackHttpServer server;
        // Without an answer the callback has no reason to run before the context is destroyed.
        server.answers = false;
        // Declared outside the block, because a callback that ran too late would still write to it
        // during the wait below.
        bool called = false;
        {
            QObject context;
            Catalog::fetchModelIDs(&m_network,
                                   QUrl(QString::fromLatin1(server.base() + "/v1/models")), {},
                                   &context, [&called](const auto &) { called = true; });
            // The context has to disappear while the request is under way. Leaving the block
            // earlier could end the request before it was sent and prove less.
            QTRY_COMPARE(server.requests.size(), 1);
        }
        // A while in which the callback does not run.
        QVERIFY(EventLoop::watchNothingHappenFor(100ms));
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestProviderModelCatalog)
#include "tst_providermodelcatalog.moc"
