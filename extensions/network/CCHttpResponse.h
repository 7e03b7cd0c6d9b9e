// The answer to one HTTP request, handed to the request's target on the main thread.
#pragma once

#include <string>
#include <vector>

#include "base/CCObject.h"

namespace tarra {
namespace extension {

class CCHttpRequest;

class CCHttpResponse : public CCObject {
public:
    // Retains the request until the response goes.
    explicit CCHttpResponse(CCHttpRequest* request);
    ~CCHttpResponse() override;
    CCHttpResponse(const CCHttpResponse&) = delete;
    CCHttpResponse& operator=(const CCHttpResponse&) = delete;

    CCHttpRequest* getHttpRequest() const { return m_pHttpRequest; }

    // True only when the transfer completed with status 200.
    bool isSucceed() const { return m_succeed; }
    void setSucceed(bool value) { m_succeed = value; }

    // The body as received.
    std::vector<char>* getResponseData() { return &m_responseData; }
    // The raw header lines of every hop, status lines included, in order.
    std::vector<char>* getResponseHeader() { return &m_responseHeader; }

    // The HTTP status code, -1 when none was obtained.
    int getResponseCode() const { return m_responseCode; }
    void setResponseCode(int value) { m_responseCode = value; }

    // Why the request failed; empty when it failed only by its status code.
    const char* getErrorBuffer() const { return m_errorBuffer.c_str(); }
    void setErrorBuffer(const char* value) { m_errorBuffer = value ? value : ""; }

private:
    CCHttpRequest* m_pHttpRequest;
    bool m_succeed = false;
    std::vector<char> m_responseData;
    std::vector<char> m_responseHeader;
    int m_responseCode = -1;
    std::string m_errorBuffer;
};

}  // namespace extension
}  // namespace tarra
