// Fixture of the HTTP client tests: a director for its scheduler, a loopback server, a receiver
// that records each delivered response with the frame it came on, and a frame pump.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "Polling.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCPoolManager.h"
#include "director/CCConfiguration.h"
#include "director/CCDirector.h"
#include "director/CCScheduler.h"
#include "network/CCHttpClient.h"

namespace tarra_test {

// A copy of one delivered response. frame is the fixture's frame count at the moment of delivery.
struct DeliveredResponse {
    std::string url;
    bool succeed;
    int code;
    std::string body;
    std::string header;
    std::string error;
    int frame;
};

class ResponseRecorder : public tarra::CCObject {
public:
    // frame is read through the pointer at each delivery, so it sees the current count. destroyed,
    // when given, is set in the destructor so a test can tell when the recorder is freed.
    explicit ResponseRecorder(const int* frame, bool* destroyed = nullptr)
        : m_frame(frame), m_destroyed(destroyed) {}
    ~ResponseRecorder() override {
        if (m_destroyed) *m_destroyed = true;
    }

    void onResponse(tarra::extension::CCHttpClient* client, tarra::extension::CCHttpResponse* response) {
        // Body and header are byte vectors, copied whole into strings.
        const std::vector<char>& body = *response->getResponseData();
        const std::vector<char>& header = *response->getResponseHeader();
        delivered.push_back({response->getHttpRequest()->getUrl(), response->isSucceed(),
                             response->getResponseCode(), std::string(body.begin(), body.end()),
                             std::string(header.begin(), header.end()), response->getErrorBuffer(),
                             *m_frame});
        // onDelivered lets a test act on the client from inside the callback.
        if (onDelivered) onDelivered(client);
    }

    std::vector<DeliveredResponse> delivered;
    std::function<void(tarra::extension::CCHttpClient*)> onDelivered;

private:
    const int* m_frame;
    bool* m_destroyed;
};

class HttpClientTest : public ::testing::Test {
protected:
    using CCHttpClient = tarra::extension::CCHttpClient;
    using CCHttpRequest = tarra::extension::CCHttpRequest;

    void SetUp() override {
        // Requests from create are autoreleased into this pool, which TearDown pops.
        tarra::CCPoolManager::sharedPoolManager()->push();
        scheduler = tarra::CCDirector::sharedDirector()->getScheduler();
        recorder = new ResponseRecorder(&frame);
    }

    void TearDown() override {
        // The client singleton is destroyed, and its workers are waited on, before the recorder
        // (the callback target) is released. Releasing the director and purging the configuration
        // reset the shared singletons for the next test.
        CCHttpClient::destroyInstance();
        EXPECT_TRUE(waitFor([] { return CCHttpClient::getLiveWorkerCount() == 0; }))
            << "a worker did not end";
        recorder->release();
        tarra::CCPoolManager::sharedPoolManager()->pop();
        tarra::CCDirector::sharedDirector()->release();
        tarra::CCConfiguration::purgeConfiguration();
    }

    // A new request (owned by the autorelease pool) answered to the recorder.
    CCHttpRequest* makeRequest(int type, const std::string& url, const std::string& body = "") {
        CCHttpRequest* request = CCHttpRequest::create();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        // For an empty body the size is 0.
        request->setRequestData(body.data(), static_cast<unsigned int>(body.size()));
        request->setResponseCallback(recorder, httpresponse_selector(ResponseRecorder::onResponse));
        return request;
    }

    // Runs frames, counted, until the condition holds or the deadline passes.
    bool pumpUntil(const std::function<bool()>& done) {
        // Each check that fails counts one frame, so a recorded frame is the number of frames
        // pumped before that delivery.
        return pumpFramesUntil([&] {
            if (done()) return true;
            ++frame;
            return false;
        });
    }

    // Waits for at least count deliveries in total, not count new ones.
    bool pumpUntilDelivered(size_t count) {
        return pumpUntil([&] { return recorder->delivered.size() >= count; });
    }

    // Polls a condition that no frame influences, such as a worker ending.
    static bool waitFor(const std::function<bool()>& done) { return pollUntil(done); }

    // Built with the fixture, so it is already listening when SetUp runs.
    LoopbackHttpServer server;
    tarra::CCScheduler* scheduler = nullptr;
    ResponseRecorder* recorder = nullptr;
    int frame = 0;
};

}  // namespace tarra_test
