/*
 * Drives the HTTP client against the fixture's loopback server and checks each response as the
 * recorder receives it. A table of exchanges checks status codes, success flags, echoed bodies and
 * headers, and which methods follow a 302. A table of failures checks the error text, code -1 and
 * whether the server was reached. The other tests cover delivery order at one response per frame,
 * pausing the idle client on the scheduler, a director purge, retain counts of requests and
 * targets, the read timeout, destroying the client with work pending or from a callback, headers
 * across a redirect to another port, and a self-signed certificate.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DirectorPurge.h"
#include "HttpClientTest.h"
#include "SelfSignedTlsServer.h"

using namespace tarra;
using namespace tarra::extension;
using tarra_test::ClosedLoopbackPort;
using tarra_test::HttpClientTest;
using tarra_test::LoopbackHttpServer;

namespace {

// One exchange: the request to send and what its response must show. Each string in bodyParts and
// headerParts has to appear somewhere in the delivered body or header text.
struct ExchangeCase {
    const char* name;
    int type;
    const char* path;
    std::string body;
    std::vector<std::string> headers;
    bool succeed;
    int code;
    std::vector<std::string> bodyParts;
    std::vector<std::string> headerParts;
};

const std::vector<ExchangeCase>& exchangeCases() {
    // Built once, on first use. Only status 200 counts as success here: 201, 404 and 500 keep
    // their code and body but report failure. GET and DELETE follow a 302, and the header text
    // then holds both hops; POST and PUT stop at it with the server's "moved" body. The echo route
    // returns the method, the header lines and the body, so "Content-Length: 7" counts the 7 bytes
    // of "a=1&b=2". The three-byte body "a\0b" shows the body is not cut at the zero byte.
    static const std::vector<ExchangeCase> cases = {
        {"get 200",
         CCHttpRequest::kHttpGet,
         "/status/200",
         "",
         {},
         true,
         200,
         {"status 200"},
         {"HTTP/1.1 200 OK\r\n", "Content-Length: 10\r\n"}},
        {"get 404 keeps the body",
         CCHttpRequest::kHttpGet,
         "/status/404",
         "",
         {},
         false,
         404,
         {"status 404"},
         {"404"}},
        {"201 is not success",
         CCHttpRequest::kHttpGet,
         "/status/201",
         "",
         {},
         false,
         201,
         {"status 201"},
         {}},
        {"500", CCHttpRequest::kHttpGet, "/status/500", "", {}, false, 500, {"status 500"}, {}},
        {"post echoes its body",
         CCHttpRequest::kHttpPost,
         "/echo",
         "a=1&b=2",
         {},
         true,
         200,
         {"POST\n", "Content-Length: 7", "\na=1&b=2"},
         {}},
        {"post with an empty body",
         CCHttpRequest::kHttpPost,
         "/echo",
         "",
         {},
         true,
         200,
         {"POST\n", "Content-Length: 0"},
         {}},
        {"post body with a zero byte",
         CCHttpRequest::kHttpPost,
         "/echo",
         std::string("a\0b", 3),
         {},
         true,
         200,
         {std::string("\na\0b", 4)},
         {}},
        {"put echoes its body",
         CCHttpRequest::kHttpPut,
         "/echo",
         "put-body",
         {},
         true,
         200,
         {"PUT\n", "\nput-body"},
         {}},
        {"put with an empty body",
         CCHttpRequest::kHttpPut,
         "/echo",
         "",
         {},
         true,
         200,
         {"PUT\n", "Content-Length: 0"},
         {}},
        {"delete", CCHttpRequest::kHttpDelete, "/echo", "", {}, true, 200, {"DELETE\n"}, {}},
        {"get follows a redirect",
         CCHttpRequest::kHttpGet,
         "/redirect?to=/status/200",
         "",
         {},
         true,
         200,
         {"status 200"},
         {"HTTP/1.1 302 Found\r\n", "Location: /status/200", "HTTP/1.1 200 OK\r\n"}},
        {"delete follows a redirect",
         CCHttpRequest::kHttpDelete,
         "/redirect?to=/echo",
         "",
         {},
         true,
         200,
         {"DELETE\n"},
         {"302"}},
        {"post does not follow",
         CCHttpRequest::kHttpPost,
         "/redirect?to=/echo",
         "x",
         {},
         false,
         302,
         {"moved"},
         {}},
        {"put does not follow",
         CCHttpRequest::kHttpPut,
         "/redirect?to=/echo",
         "x",
         {},
         false,
         302,
         {"moved"},
         {}},
        {"two header lines in order",
         CCHttpRequest::kHttpGet,
         "/echo",
         "",
         {"X-First: one", "X-Second: two"},
         true,
         200,
         {"X-First: one\r\nX-Second: two\r\n"},
         {}},
    };
    return cases;
}

// An empty part is found in any text, so an empty errorPart below leaves only the non-empty check.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST_F(HttpClientTest, RequestsAreAnsweredAsTheServerReplied) {
    // The cases share one fixture. Clearing delivered each time makes index 0 this case's
    // response, and a failed ASSERT skips the remaining cases.
    for (const ExchangeCase& c : exchangeCases()) {
        SCOPED_TRACE(c.name);
        recorder->delivered.clear();
        CCHttpRequest* request = makeRequest(c.type, server.url(c.path), c.body);
        request->setHeaders(c.headers);
        CCHttpClient::getInstance()->send(request);
        ASSERT_TRUE(pumpUntilDelivered(1));
        const tarra_test::DeliveredResponse& r = recorder->delivered[0];
        EXPECT_EQ(r.succeed, c.succeed);
        EXPECT_EQ(r.code, c.code);
        // A status failure has no libcurl error behind it.
        EXPECT_EQ(r.error, "");
        // Streaming the whole text shows what was received when a part is missing.
        for (const std::string& part : c.bodyParts) EXPECT_TRUE(contains(r.body, part)) << r.body;
        for (const std::string& part : c.headerParts) EXPECT_TRUE(contains(r.header, part)) << r.header;
    }
}

TEST_F(HttpClientTest, FailuresAreReportedInTheResponse) {
    // A bound port that never listens, so the connection is refused without the loopback server
    // seeing it.
    ClosedLoopbackPort closed;
    const std::string refused = "http://127.0.0.1:" + std::to_string(closed.port()) + "/";
    struct FailureCase {
        const char* name;
        int type;
        std::string url;
        std::vector<std::string> headers;
        const char* errorPart;
        bool reachesServer;
    };
    const std::vector<FailureCase> cases = {
        {"connection refused", CCHttpRequest::kHttpGet, refused, {}, "", false},
        {"malformed url", CCHttpRequest::kHttpGet, "http://[::1", {}, "", false},
        {"file scheme refused", CCHttpRequest::kHttpGet, "file:///etc/hostname", {}, "", false},
        {"redirect to file refused",
         CCHttpRequest::kHttpGet,
         server.url("/redirect?to=file:///etc/hostname"),
         {},
         "",
         true},
        {"redirect loop stops", CCHttpRequest::kHttpGet, server.url("/loop"), {}, "redirect", true},
        {"unknown request type", 7, server.url("/status/200"), {}, "unknown request type 7", false},
        {"header line break refused",
         CCHttpRequest::kHttpGet,
         server.url("/echo"),
         {"X-A: 1\r\nX-Injected: 2"},
         "line break",
         false},
        {"body over the cap", CCHttpRequest::kHttpGet, server.url("/big?n=5000"), {}, "size limit", true},
        {"headers over the cap", CCHttpRequest::kHttpGet, server.url("/fatheaders"), {}, "size limit", true},
    };
    CCHttpClient* client = CCHttpClient::getInstance();
    // 4096 is below the 5000 bytes of /big?n=5000, and the test expects the 64 long header lines
    // of /fatheaders to pass 2048, so both end in a size-limit error.
    client->setMaxResponseDataSize(4096);
    client->setMaxResponseHeaderSize(2048);
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        recorder->delivered.clear();
        const int before = server.requestCount();
        CCHttpRequest* request = makeRequest(c.type, c.url);
        request->setHeaders(c.headers);
        client->send(request);
        ASSERT_TRUE(pumpUntilDelivered(1));
        const tarra_test::DeliveredResponse& r = recorder->delivered[0];
        EXPECT_FALSE(r.succeed);
        // Transport failures carry code -1 rather than an HTTP status, even for the size-limit
        // cases where the server did answer.
        EXPECT_EQ(r.code, -1);
        EXPECT_NE(r.error, "");
        EXPECT_TRUE(contains(r.error, c.errorPart)) << r.error;
        // Compared as a bool, so any number of hops counts as reached.
        EXPECT_EQ(server.requestCount() > before, c.reachesServer);
    }
    // The loop was cut after a bounded number of hops.
    EXPECT_LT(server.requestCount(), 20);
}

TEST_F(HttpClientTest, AnswersWithinTheLimitsAreKept) {
    CCHttpClient* client = CCHttpClient::getInstance();
    // A cap equal to the body size still accepts it: exactly 5000 bytes arrive, so only larger
    // bodies are refused.
    client->setMaxResponseDataSize(5000);
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/big?n=5000")));
    ASSERT_TRUE(pumpUntilDelivered(1));
    EXPECT_TRUE(recorder->delivered[0].succeed);
    EXPECT_EQ(recorder->delivered[0].body, std::string(5000, 'x'));
}

TEST_F(HttpClientTest, AStatusFailureAfterAnErrorCarriesNoStaleErrorText) {
    ClosedLoopbackPort closed;
    CCHttpClient* client = CCHttpClient::getInstance();
    // The refused transfer goes first and records an error; the 404 sent right after it must come
    // back with an empty error.
    client->send(
        makeRequest(CCHttpRequest::kHttpGet, "http://127.0.0.1:" + std::to_string(closed.port()) + "/"));
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/404")));
    ASSERT_TRUE(pumpUntilDelivered(2));
    EXPECT_NE(recorder->delivered[0].error, "");
    EXPECT_EQ(recorder->delivered[1].code, 404);
    EXPECT_EQ(recorder->delivered[1].error, "");
}

TEST_F(HttpClientTest, RequestsRunInOrderAndAreDeliveredOnePerFrame) {
    CCHttpClient* client = CCHttpClient::getInstance();
    // While idle, the client is a paused scheduler target; the first send unpauses it.
    EXPECT_TRUE(scheduler->isTargetPaused(client)) << "idle dispatch must not run";
    // The query strings make each URL distinct, so delivery order can be matched against sending
    // order.
    const std::vector<std::string> urls = {server.url("/status/200?n=1"), server.url("/echo?n=2"),
                                           server.url("/status/404?n=3")};
    for (const std::string& url : urls) client->send(makeRequest(CCHttpRequest::kHttpGet, url));
    EXPECT_FALSE(scheduler->isTargetPaused(client));

    // Let every transfer finish before the first frame, so all three are ready at once.
    ASSERT_TRUE(waitFor([&] { return server.requestCount() == 3; }));
    ASSERT_TRUE(pumpUntilDelivered(3));
    ASSERT_EQ(recorder->delivered.size(), 3u);
    for (size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(recorder->delivered[i].url, urls[i]);
    EXPECT_LT(recorder->delivered[0].frame, recorder->delivered[1].frame);
    EXPECT_LT(recorder->delivered[1].frame, recorder->delivered[2].frame);
    EXPECT_TRUE(scheduler->isTargetPaused(client));
}

// The client outlives directors: a response outstanding when the director ends is delivered
// through the one made after it, as are later ones, and the idle client is paused there (before,
// its dispatch went with the first director and nothing was delivered again).
TEST_F(HttpClientTest, ResponsesGoOnThroughTheDirectorMadeAfterAPurge) {
    CCHttpClient* client = CCHttpClient::getInstance();
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200?n=1")));
    // The scheduler is replaced so that pumping drives the new director's scheduler, which the
    // outstanding response must reach.
    scheduler = tarra_test::purgeSharedDirector()->getScheduler();
    ASSERT_TRUE(pumpUntilDelivered(1)) << "the response outstanding at the purge was never delivered";
    EXPECT_TRUE(scheduler->isTargetPaused(client));

    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200?n=2")));
    // A send after the purge must unpause the client on the new scheduler.
    EXPECT_FALSE(scheduler->isTargetPaused(client));
    ASSERT_TRUE(pumpUntilDelivered(2)) << "a response after the purge was never delivered";
    EXPECT_EQ(recorder->delivered[1].url, server.url("/status/200?n=2"));
    EXPECT_TRUE(scheduler->isTargetPaused(client));
}

TEST_F(HttpClientTest, ARequestWithoutTargetIsDroppedAndReleased) {
    CCHttpClient* client = CCHttpClient::getInstance();
    CCHttpRequest* silent = makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200"));
    // With no target the response is dropped, yet the request must still be released.
    silent->setResponseCallback(nullptr, nullptr);
    silent->retain();
    CCHttpRequest* heard = makeRequest(CCHttpRequest::kHttpGet, server.url("/echo"));
    heard->retain();
    client->send(silent);
    client->send(heard);
    EXPECT_EQ(silent->retainCount(), 3u);  // ours, the pool's and the client's

    ASSERT_TRUE(pumpUntilDelivered(1));
    ASSERT_EQ(recorder->delivered.size(), 1u);
    EXPECT_EQ(recorder->delivered[0].url, server.url("/echo"));
    EXPECT_TRUE(scheduler->isTargetPaused(client)) << "the pending count must include the dropped response";
    // After delivery the client's reference to each request is gone; ours and the pool's remain.
    EXPECT_EQ(silent->retainCount(), 2u);
    EXPECT_EQ(heard->retainCount(), 2u);
    silent->release();
    heard->release();
}

TEST_F(HttpClientTest, TheTargetIsHeldUntilItsResponseArrives) {
    bool destroyed = false;
    // The recorder sets destroyed when it is freed.
    auto* target = new tarra_test::ResponseRecorder(&frame, &destroyed);
    CCHttpRequest* request = makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200"));
    request->setResponseCallback(target, httpresponse_selector(tarra_test::ResponseRecorder::onResponse));
    CCHttpClient::getInstance()->send(request);
    std::vector<tarra_test::DeliveredResponse> seen;
    // Copies the deliveries out while the target is still alive, since its list goes with it after
    // the last release.
    target->onDelivered = [&](CCHttpClient*) { seen = target->delivered; };
    // The test's reference is dropped here, so only the pending request keeps the target alive
    // until delivery.
    target->release();
    EXPECT_FALSE(destroyed);

    ASSERT_TRUE(pumpUntil([&] { return destroyed; }));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].succeed);
}

TEST_F(HttpClientTest, ATransferPastTheReadTimeoutFails) {
    CCHttpClient* client = CCHttpClient::getInstance();
    // The second call is ignored, as the getter shows, so the timeout stays at 1.
    client->setTimeoutForRead(1);
    client->setTimeoutForRead(0);  // refused: a transfer must stay bounded
    EXPECT_EQ(client->getTimeoutForRead(), 1);
    // /hold answers only after releaseHold, so this transfer can end only by timing out.
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/hold")));
    ASSERT_TRUE(pumpUntilDelivered(1));
    // Releasing after delivery lets the server's thread finish the held connection.
    server.releaseHold();
    EXPECT_FALSE(recorder->delivered[0].succeed);
    EXPECT_EQ(recorder->delivered[0].code, -1);
    EXPECT_TRUE(contains(recorder->delivered[0].error, "timed out")) << recorder->delivered[0].error;
}

TEST_F(HttpClientTest, DestroyingTheClientWithRequestsPendingCallsNothingAndFreesThem) {
    bool destroyed = false;
    auto* target = new tarra_test::ResponseRecorder(&frame, &destroyed);
    CCHttpClient* client = CCHttpClient::getInstance();
    std::vector<CCHttpRequest*> requests;
    // The server answers one connection at a time. While /hold is held the other two never reach
    // it, which the request count of 1 below confirms.
    for (const char* path : {"/hold", "/status/200", "/echo"}) {
        CCHttpRequest* request = makeRequest(CCHttpRequest::kHttpGet, server.url(path));
        request->setResponseCallback(target, httpresponse_selector(tarra_test::ResponseRecorder::onResponse));
        // The extra reference keeps each request readable after the client lets go.
        request->retain();
        client->send(request);
        requests.push_back(request);
    }
    target->release();
    // Waits until the worker is inside the /hold transfer before the client is destroyed.
    ASSERT_TRUE(server.waitForHold(tarra_test::kPatience));

    CCHttpClient::destroyInstance();
    // Everything the client held was given back at once, on this thread.
    EXPECT_TRUE(destroyed);
    for (CCHttpRequest* request : requests) EXPECT_EQ(request->retainCount(), 2u);
    // The old worker abandons its transfer and ends without the held request being answered.
    EXPECT_TRUE(waitFor([] { return CCHttpClient::getLiveWorkerCount() == 0; }));
    server.releaseHold();
    // Five frames give any stray delivery a chance to show.
    for (int i = 0; i < 5; ++i) scheduler->update(1.0f / 60);
    EXPECT_TRUE(recorder->delivered.empty());
    EXPECT_EQ(server.requestCount(), 1);
    for (CCHttpRequest* request : requests) request->release();

    // A new client starts a new worker.
    CCHttpClient* fresh = CCHttpClient::getInstance();
    EXPECT_NE(fresh, nullptr);
    fresh->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200")));
    // One worker is running right after the first send to the new client.
    EXPECT_EQ(CCHttpClient::getLiveWorkerCount(), 1);
    ASSERT_TRUE(pumpUntilDelivered(1));
    EXPECT_TRUE(recorder->delivered[0].succeed);
}

TEST_F(HttpClientTest, ACallbackMayDestroyTheClient) {
    CCHttpClient* client = CCHttpClient::getInstance();
    // The first delivery destroys the client, so the second response must never arrive, even after
    // five more frames.
    recorder->onDelivered = [](CCHttpClient*) { CCHttpClient::destroyInstance(); };
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200")));
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200?second")));
    ASSERT_TRUE(pumpUntilDelivered(1));
    for (int i = 0; i < 5; ++i) scheduler->update(1.0f / 60);
    EXPECT_EQ(recorder->delivered.size(), 1u);
}

TEST_F(HttpClientTest, ACallbackMaySendTheNextRequest) {
    CCHttpClient* client = CCHttpClient::getInstance();
    recorder->onDelivered = [&](CCHttpClient* sender) {
        // Sends only once, from the first delivery, through the client passed to the callback.
        if (recorder->delivered.size() == 1)
            sender->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/echo")));
    };
    client->send(makeRequest(CCHttpRequest::kHttpGet, server.url("/status/200")));
    ASSERT_TRUE(pumpUntilDelivered(2));
    EXPECT_TRUE(recorder->delivered[1].succeed);
    // Both responses have been delivered and none is pending, so the client is paused again.
    EXPECT_TRUE(scheduler->isTargetPaused(client));
}

TEST_F(HttpClientTest, AuthorizationDoesNotFollowARedirectToAnotherPort) {
    // A second server on its own port, so the redirect goes to another origin.
    LoopbackHttpServer other;
    CCHttpRequest* request =
        makeRequest(CCHttpRequest::kHttpGet, server.url("/redirect?to=" + other.url("/echo")));
    request->setHeaders({"Authorization: Bearer secret-token", "X-Trace: 42"});
    CCHttpClient::getInstance()->send(request);
    ASSERT_TRUE(pumpUntilDelivered(1));
    const tarra_test::DeliveredResponse& r = recorder->delivered[0];
    ASSERT_TRUE(r.succeed) << r.error;
    // The echo body lists the headers that reached the second server: X-Trace was kept and the
    // Authorization line was not.
    EXPECT_TRUE(contains(r.body, "X-Trace: 42"));
    EXPECT_FALSE(contains(r.body, "secret-token")) << r.body;
}

TEST_F(HttpClientTest, ANullRequestIsIgnored) {
    CCHttpClient* client = CCHttpClient::getInstance();
    client->send(nullptr);
    // A null request changes nothing: the client stays paused and no worker starts.
    EXPECT_TRUE(scheduler->isTargetPaused(client));
    EXPECT_EQ(CCHttpClient::getLiveWorkerCount(), 0);
}

TEST_F(HttpClientTest, AnUntrustedCertificateIsRefused) {
    tarra_test::SelfSignedTlsServer tls;
    // A port of 0 means the openssl tool was missing or failed, so the test is skipped rather than
    // failed.
    if (tls.port() == 0) GTEST_SKIP() << "the openssl tool could not start a TLS server";
    CCHttpClient::getInstance()->send(
        makeRequest(CCHttpRequest::kHttpGet, "https://127.0.0.1:" + std::to_string(tls.port()) + "/"));
    ASSERT_TRUE(pumpUntilDelivered(1));
    const tarra_test::DeliveredResponse& r = recorder->delivered[0];
    EXPECT_FALSE(r.succeed);
    EXPECT_EQ(r.code, -1);
    // The self-signed certificate is not trusted, so the transfer fails with code -1 and an error
    // that names the certificate.
    EXPECT_TRUE(contains(r.error, "certificate")) << r.error;
}
