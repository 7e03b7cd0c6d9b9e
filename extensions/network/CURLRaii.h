// One libcurl easy handle and its header list, set up for one transfer and cleaned up with it.
#pragma once

#include <curl/curl.h>

#include "network/HttpTransfer.h"

namespace tarra {
namespace extension {

class CURLRaii {
public:
    typedef size_t (*WriteCallback)(char* data, size_t size, size_t count, void* target);

    CURLRaii() : m_curl(curl_easy_init()) {}
    ~CURLRaii();
    CURLRaii(const CURLRaii&) = delete;
    CURLRaii& operator=(const CURLRaii&) = delete;

    // Applies the common options of every transfer: error buffer, timeouts, TLS verification,
    // allowed protocols and redirect limits, header lines, URL and the two receiving callbacks.
    // False, with the reason in the transfer's error text, when any of them is refused.
    bool init(HttpTransfer& transfer, char* errorBuffer, WriteCallback writeCallback, HttpSink* writeTarget,
              WriteCallback headerCallback, HttpSink* headerTarget);

    template <typename T>
    bool setOption(CURLoption option, T value) {
        return m_curl && curl_easy_setopt(m_curl, option, value) == CURLE_OK;
    }

    // True only when the transfer completed and answered 200; the status code is written whenever
    // libcurl obtained one.
    bool perform(long* responseCode);
    // libcurl's result of the last perform or status query.
    CURLcode getResult() const { return m_result; }

private:
    bool addHeaders(HttpTransfer& transfer);

    CURL* m_curl;
    curl_slist* m_headers = nullptr;
    CURLcode m_result = CURLE_OK;
};

}  // namespace extension
}  // namespace tarra
