/*
 * Holds a reference to its request for the response's lifetime.
 */
#include "network/CCHttpResponse.h"

#include "base/ccMacros.h"
#include "network/CCHttpRequest.h"

namespace tarra {
namespace extension {

CCHttpResponse::CCHttpResponse(CCHttpRequest* request) : m_pHttpRequest(request) {
    CC_SAFE_RETAIN(m_pHttpRequest);
}

CCHttpResponse::~CCHttpResponse() { CC_SAFE_RELEASE(m_pHttpRequest); }

}  // namespace extension
}  // namespace tarra
