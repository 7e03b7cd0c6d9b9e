// One HTTP request: method, URL, body, extra header lines and the object that receives the answer.
#pragma once

#include <string>
#include <vector>

#include "base/CCObject.h"

namespace tarra {
namespace extension {

class CCHttpClient;
class CCHttpResponse;

typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);
#define httpresponse_selector(_SELECTOR) static_cast<::tarra::extension::SEL_HttpResponse>(&_SELECTOR)

class CCHttpRequest : public CCObject {
public:
    // Values of the request type.
    static constexpr int kHttpGet = 0;
    static constexpr int kHttpPost = 1;
    static constexpr int kHttpPut = 2;
    static constexpr int kHttpDelete = 3;

    // Carries the response selector; converts to the member-function type.
    struct _prxy {
        explicit _prxy(SEL_HttpResponse cb) : _cb(cb) {}
        operator SEL_HttpResponse() const { return _cb; }
        SEL_HttpResponse _cb;
    };

    CCHttpRequest() = default;
    // A new autoreleased request: GET, no URL, no body, no callback.
    static CCHttpRequest* create();

    void setRequestType(int type) { m_requestType = type; }
    int getRequestType() const { return m_requestType; }

    void setUrl(const char* url) { m_url = url ? url : ""; }
    const char* getUrl() const { return m_url.c_str(); }

    // Copies the body; a null buffer or a length of 0 leaves an empty body.
    void setRequestData(const char* buffer, unsigned int len);
    // First byte of the body (valid, possibly empty, until the body changes).
    char* getRequestData() { return m_requestData.data(); }
    int getRequestDataSize() const { return static_cast<int>(m_requestData.size()); }

    // The target is not retained here; the client holds it while the request is outstanding.
    void setResponseCallback(CCObject* target, SEL_HttpResponse selector) {
        m_pTarget = target;
        m_pSelector = selector;
    }
    CCObject* getTarget() const { return m_pTarget; }
    _prxy getSelector() const { return _prxy(m_pSelector); }

    // Whole header lines such as "Accept: text/plain", sent in this order.
    void setHeaders(std::vector<std::string> headers) { m_headers = std::move(headers); }
    std::vector<std::string> getHeaders() const { return m_headers; }

private:
    int m_requestType = kHttpGet;
    std::string m_url;
    std::vector<char> m_requestData;
    CCObject* m_pTarget = nullptr;
    SEL_HttpResponse m_pSelector = nullptr;
    std::vector<std::string> m_headers;
};

}  // namespace extension
}  // namespace tarra
