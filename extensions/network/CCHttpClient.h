// Sends HTTP requests on a worker thread and hands each response to its request's target on the
// main thread, one per frame, through a scheduler callback that runs only while requests are
// outstanding, on the current director (also when the one the client was made under has ended).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "base/CCObject.h"
#include "director/CCServiceSchedule.h"
#include "network/CCHttpRequest.h"
#include "network/CCHttpResponse.h"

namespace tarra {

namespace extension {

class CURLRaii;
struct HttpTransfer;

class CCHttpClient : public CCObject {
public:
    // The client, created on first use (with its dispatch callback scheduled and paused).
    static CCHttpClient* getInstance();
    // Unschedules the dispatch callback and releases the client: no callback is made for a request
    // still outstanding. Nothing when no client exists.
    static void destroyInstance();

    // Queues the request (main thread); a null request is ignored. The request and its target are
    // held until the response has been delivered or the client is destroyed. The request's fields
    // are read now: later changes to it do not affect this transfer.
    void send(CCHttpRequest* request);

    // Seconds; values below 1 are refused, so every transfer stays bounded. A change applies to
    // requests sent afterwards.
    void setTimeoutForConnect(int value);
    int getTimeoutForConnect() const { return m_timeoutForConnect; }
    // The limit for a whole transfer.
    void setTimeoutForRead(int value);
    int getTimeoutForRead() const { return m_timeoutForRead; }

    // Largest body and largest total of header bytes accepted; a response past either limit fails.
    void setMaxResponseDataSize(size_t bytes) { m_maxResponseDataSize = bytes; }
    size_t getMaxResponseDataSize() const { return m_maxResponseDataSize; }
    void setMaxResponseHeaderSize(size_t bytes) { m_maxResponseHeaderSize = bytes; }
    size_t getMaxResponseHeaderSize() const { return m_maxResponseHeaderSize; }

    // Scheduled on the main thread: delivers at most one finished response per call and pauses
    // itself when nothing is outstanding.
    void dispatchResponses(float elapsed);

    // Worker threads still running, those of destroyed clients included.
    static int getLiveWorkerCount();

private:
    struct Worker;
    // A sent request awaiting its response; both objects are retained.
    struct Outstanding {
        unsigned int id;
        CCHttpRequest* request;
        CCObject* target;
        SEL_HttpResponse selector;
    };

    CCHttpClient();
    ~CCHttpClient() override;

    void lazyInitThread();
    void deliver(HttpTransfer& transfer);

    static void workerThreadMain(std::shared_ptr<Worker> worker);
    static void runTransfer(HttpTransfer& transfer);
    // Set the options of one request type on a prepared handle, then run the transfer.
    static bool performGet(CURLRaii& curl, HttpTransfer& transfer);
    static bool performPost(CURLRaii& curl, HttpTransfer& transfer);
    static bool performPut(CURLRaii& curl, HttpTransfer& transfer);
    static bool performDelete(CURLRaii& curl, HttpTransfer& transfer);
    static size_t appendResponseData(char* data, size_t size, size_t count, void* sink);
    static size_t appendResponseHeader(char* data, size_t size, size_t count, void* sink);

    int m_timeoutForConnect = 30;
    int m_timeoutForRead = 60;
    size_t m_maxResponseDataSize = size_t(64) << 20;
    size_t m_maxResponseHeaderSize = size_t(1) << 20;
    CCServiceSchedule m_dispatch;
    std::shared_ptr<Worker> m_worker;
    std::vector<Outstanding> m_outstanding;
    unsigned int m_nextId = 1;
};

}  // namespace extension
}  // namespace tarra
