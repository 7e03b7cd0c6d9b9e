/*
 * Carries HTTP requests from the main thread to one detached worker thread and their results back.
 * send copies a request into an HttpTransfer, retains the request and its target, and queues the
 * transfer. The worker runs it through a fresh CURLRaii and queues the result. dispatchResponses,
 * scheduled on the main thread, pops one result per call, and deliver matches it by id to its
 * retained request and target. The queues and the quit flag live in a Worker shared by client and
 * thread, so either may end first.
 */
#include "network/CCHttpClient.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/ccMacros.h"
#include "network/CURLRaii.h"
#include "network/HttpTransfer.h"
#include "platform/CCCommon.h"

namespace tarra {
namespace extension {

// State shared by a client and its worker thread. The worker keeps it alive after its client has
// gone, so a finishing worker never touches a destroyed client or a later one.
struct CCHttpClient::Worker {
    // Guards the request queue; the worker waits on the condition holding it.
    std::mutex requestLock;
    // Signalled by send after queueing and by the destructor after setting quit.
    std::condition_variable wake;
    std::deque<std::unique_ptr<HttpTransfer>> requests;
    // Guards the finished queue, which the worker fills and dispatchResponses and the destructor
    // drain.
    std::mutex responseLock;
    std::deque<std::unique_ptr<HttpTransfer>> responses;
    // Set once by the destructor; read by the worker loop and, through each transfer's cancelled
    // pointer, by libcurl's progress hook.
    std::atomic<bool> quit{false};
    // Stays false when the thread could not start; send then fails each request straight into the
    // response queue.
    bool running = false;
};

namespace {

CCHttpClient* s_pHttpClient = nullptr;
// Raised before a worker thread starts and lowered as its last step.
std::atomic<int> s_liveWorkers{0};

bool setBody(CURLRaii& curl, HttpTransfer& transfer) {
    // An explicit size (0 included) keeps libcurl from reading the body through its default read
    // callback, which is standard input.
    const char* body = transfer.requestData.empty() ? "" : transfer.requestData.data();
    // libcurl keeps this pointer instead of copying the body, so requestData must stay unchanged
    // until perform returns; the empty literal gives a non-null pointer when there is no body.
    return curl.setOption(CURLOPT_POSTFIELDS, body) &&
           curl.setOption(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestData.size()));
}

}  // namespace

CCHttpClient* CCHttpClient::getInstance() {
    if (!s_pHttpClient) s_pHttpClient = new CCHttpClient();
    return s_pHttpClient;
}

void CCHttpClient::destroyInstance() {
    CCHttpClient* client = s_pHttpClient;
    if (!client) return;
    // Cleared first so getInstance cannot return the client being destroyed; unscheduled before
    // release so no dispatch call reaches it.
    s_pHttpClient = nullptr;
    client->m_dispatch.unschedule();
    client->release();
}

int CCHttpClient::getLiveWorkerCount() { return s_liveWorkers.load(); }

CCHttpClient::CCHttpClient() : m_dispatch(this, schedule_selector(CCHttpClient::dispatchResponses)) {
    // Stays paused until send has something outstanding; dispatchResponses pauses it again.
    m_dispatch.schedule();
    m_dispatch.setPaused(true);
}

CCHttpClient::~CCHttpClient() {
    if (m_worker) {
        {
            std::lock_guard<std::mutex> lock(m_worker->requestLock);
            // Set under the request lock, where the worker checks its wait condition, so the
            // worker cannot miss this wake-up.
            m_worker->quit = true;
            m_worker->requests.clear();
        }
        m_worker->wake.notify_all();
        // quit is already true here, so a worker taking this lock later sees it and drops its
        // result instead of queueing it.
        std::lock_guard<std::mutex> lock(m_worker->responseLock);
        m_worker->responses.clear();
    }
    // Requests and targets were retained on this thread and are released here, never on the worker.
    for (Outstanding& entry : m_outstanding) {
        entry.request->release();
        CC_SAFE_RELEASE(entry.target);
    }
    if (s_pHttpClient == this) s_pHttpClient = nullptr;
}

void CCHttpClient::setTimeoutForConnect(int value) {
    // Refused values keep the previous one; setTimeoutForConnect(0) leaves 30.
    if (value >= 1) m_timeoutForConnect = value;
}

void CCHttpClient::setTimeoutForRead(int value) {
    if (value >= 1) m_timeoutForRead = value;
}

void CCHttpClient::lazyInitThread() {
    // A Worker is never replaced, so after a failed thread start every later send takes the
    // no-thread path.
    if (m_worker) return;
    static std::once_flag curlReady;
    // libcurl needs its global setup once per process before any handle is made.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_worker = std::make_shared<Worker>();
    // Counted before the thread starts so its final decrement always has a match; undone below if
    // the start fails.
    ++s_liveWorkers;
    try {
        // The thread holds its own shared pointer, keeping the Worker alive after the client is
        // gone.
        std::thread(&CCHttpClient::workerThreadMain, m_worker).detach();
        m_worker->running = true;
    } catch (const std::system_error& error) {
        --s_liveWorkers;
        CCLog("cannot start the HTTP worker thread: %s", error.what());
    }
}

void CCHttpClient::send(CCHttpRequest* request) {
    if (!request) return;
    lazyInitThread();

    auto transfer = std::make_unique<HttpTransfer>();
    // Unique per client; deliver matches the finished transfer to its Outstanding entry by this
    // id.
    transfer->id = m_nextId++;
    transfer->requestType = request->getRequestType();
    transfer->url = request->getUrl();
    transfer->requestData.assign(request->getRequestData(),
                                 request->getRequestData() + request->getRequestDataSize());
    transfer->headers = request->getHeaders();
    transfer->timeoutForConnect = m_timeoutForConnect;
    transfer->timeoutForRead = m_timeoutForRead;
    transfer->maxResponseDataSize = m_maxResponseDataSize;
    transfer->maxResponseHeaderSize = m_maxResponseHeaderSize;
    // Points into the shared Worker, which the running thread keeps alive, so the progress hook
    // can still read it after the client goes.
    transfer->cancelled = &m_worker->quit;

    // Released in deliver once the response holds its own reference, or in the destructor if never
    // delivered.
    request->retain();
    CCObject* target = request->getTarget();
    CC_SAFE_RETAIN(target);
    m_outstanding.push_back(Outstanding{transfer->id, request, target, request->getSelector()});

    // Without a thread the transfer fails at once and still reaches its callback through the
    // normal response path.
    if (m_worker->running) {
        std::lock_guard<std::mutex> lock(m_worker->requestLock);
        m_worker->requests.push_back(std::move(transfer));
    } else {
        transfer->errorText = "no HTTP worker thread";
        std::lock_guard<std::mutex> lock(m_worker->responseLock);
        m_worker->responses.push_back(std::move(transfer));
    }
    m_dispatch.setPaused(false);
    m_worker->wake.notify_one();
}

void CCHttpClient::dispatchResponses(float elapsed) {
    (void)elapsed;
    std::unique_ptr<HttpTransfer> finished;
    if (m_worker) {
        std::lock_guard<std::mutex> lock(m_worker->responseLock);
        if (!m_worker->responses.empty()) {
            finished = std::move(m_worker->responses.front());
            m_worker->responses.pop_front();
        }
    }
    // The callback may destroy the client; keep it until this call ends.
    retain();
    if (finished) deliver(*finished);
    // Checked after delivery, so a callback that sends again keeps dispatch running.
    if (m_outstanding.empty()) m_dispatch.setPaused(true);
    release();
}

void CCHttpClient::deliver(HttpTransfer& transfer) {
    auto it = std::find_if(m_outstanding.begin(), m_outstanding.end(),
                           [&](const Outstanding& entry) { return entry.id == transfer.id; });
    if (it == m_outstanding.end()) return;
    // Copied and erased before the callback, so a send from inside it, which may grow
    // m_outstanding, cannot invalidate the entry.
    const Outstanding entry = *it;
    m_outstanding.erase(it);

    // The response takes its own reference, so releasing the client's reference next does not free
    // the request.
    CCHttpResponse* response = new CCHttpResponse(entry.request);
    entry.request->release();
    response->setResponseCode(static_cast<int>(transfer.responseCode));
    response->setSucceed(transfer.succeed);
    // A 404 arrives with code 404, succeed false and an empty error text.
    if (!transfer.succeed) response->setErrorBuffer(transfer.errorText.c_str());
    // swap moves the bytes out without copying; the transfer is discarded after this call.
    response->getResponseData()->swap(transfer.responseData);
    response->getResponseHeader()->swap(transfer.responseHeader);

    // Without a target or selector the request is still released but no callback runs.
    if (entry.target && entry.selector) (entry.target->*entry.selector)(this, response);
    response->release();
    // Released only after the callback, so the target lives through it.
    CC_SAFE_RELEASE(entry.target);
}

void CCHttpClient::workerThreadMain(std::shared_ptr<Worker> worker) {
    for (;;) {
        std::unique_ptr<HttpTransfer> transfer;
        {
            std::unique_lock<std::mutex> lock(worker->requestLock);
            worker->wake.wait(lock, [&] { return worker->quit || !worker->requests.empty(); });
            // Quit wins over queued requests, which the destructor has cleared.
            if (worker->quit) break;
            transfer = std::move(worker->requests.front());
            worker->requests.pop_front();
        }
        // No lock is held here, so send can queue and the destructor can set quit during the
        // transfer.
        runTransfer(*transfer);
        std::lock_guard<std::mutex> lock(worker->responseLock);
        // The client is gone: nobody is left to deliver to.
        if (worker->quit) break;
        worker->responses.push_back(std::move(transfer));
    }
    worker.reset();
    // Lowered after the thread dropped its Worker reference, so a count of zero means no thread
    // still uses one.
    --s_liveWorkers;
}

void CCHttpClient::runTransfer(HttpTransfer& transfer) {
    // A fresh buffer per transfer: libcurl leaves it untouched when only the status code fails, and
    // an older transfer's text must not show up then.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpSink data{&transfer.responseData, transfer.maxResponseDataSize};
    HttpSink header{&transfer.responseHeader, transfer.maxResponseHeaderSize};
    // Stays -1 when libcurl never obtains a status code.
    transfer.responseCode = -1;

    bool ok = false;
    const int type = transfer.requestType;
    if (type < CCHttpRequest::kHttpGet || type > CCHttpRequest::kHttpDelete) {
        transfer.errorText = "unknown request type " + std::to_string(type);
    } else {
        // Declared after the error buffer and sinks, so the handle is cleaned up before the memory
        // it points at.
        CURLRaii curl;
        if (curl.init(transfer, errorBuffer, &appendResponseData, &data, &appendResponseHeader, &header)) {
            switch (type) {
                case CCHttpRequest::kHttpGet:
                    ok = performGet(curl, transfer);
                    break;
                case CCHttpRequest::kHttpPost:
                    ok = performPost(curl, transfer);
                    break;
                case CCHttpRequest::kHttpPut:
                    ok = performPut(curl, transfer);
                    break;
                // Only kHttpDelete gets here, as the range was checked above.
                default:
                    ok = performDelete(curl, transfer);
                    break;
            }
        }
        // Error text set by init or addHeaders is kept; otherwise size limit, libcurl buffer, then
        // result code are tried in order. A non-200 status sets none, so its text stays empty.
        if (!ok && transfer.errorText.empty()) {
            if (data.overflowed || header.overflowed) {
                transfer.errorText = "response exceeds the size limit";
            } else if (errorBuffer[0]) {
                transfer.errorText = errorBuffer;
            } else if (curl.getResult() != CURLE_OK) {
                // Some failures, such as a URL that does not parse, leave the buffer empty.
                transfer.errorText = curl_easy_strerror(curl.getResult());
            }
        }
    }
    transfer.succeed = ok;
}

bool CCHttpClient::performGet(CURLRaii& curl, HttpTransfer& transfer) {
    return curl.setOption(CURLOPT_FOLLOWLOCATION, 1L) && curl.perform(&transfer.responseCode);
}

bool CCHttpClient::performPost(CURLRaii& curl, HttpTransfer& transfer) {
    // No redirect following here: a 3xx answer comes back as its own code and fails the 200 test.
    return curl.setOption(CURLOPT_POST, 1L) && setBody(curl, transfer) &&
           curl.perform(&transfer.responseCode);
}

bool CCHttpClient::performPut(CURLRaii& curl, HttpTransfer& transfer) {
    // POSTFIELDS supplies the body; the custom method replaces the POST verb it would otherwise
    // send.
    return curl.setOption(CURLOPT_CUSTOMREQUEST, "PUT") && setBody(curl, transfer) &&
           curl.perform(&transfer.responseCode);
}

bool CCHttpClient::performDelete(CURLRaii& curl, HttpTransfer& transfer) {
    return curl.setOption(CURLOPT_CUSTOMREQUEST, "DELETE") && curl.setOption(CURLOPT_FOLLOWLOCATION, 1L) &&
           curl.perform(&transfer.responseCode);
}

size_t CCHttpClient::appendResponseData(char* data, size_t size, size_t count, void* target) {
    HttpSink* sink = static_cast<HttpSink*>(target);
    const size_t bytes = size * count;
    // Room is the limit minus what is held, floored at 0: limit 100, 90 held, 20 incoming gives
    // room 10, so the transfer overflows; 10 would fit.
    if (bytes > sink->limit - std::min(sink->limit, sink->bytes->size())) {
        // Answering fewer bytes than given makes libcurl stop with a write error.
        sink->overflowed = true;
        return 0;
    }
    sink->bytes->insert(sink->bytes->end(), data, data + bytes);
    return bytes;
}

size_t CCHttpClient::appendResponseHeader(char* data, size_t size, size_t count, void* target) {
    // Header bytes pass the same check against their own sink and limit.
    return appendResponseData(data, size, count, target);
}

}  // namespace extension
}  // namespace tarra
