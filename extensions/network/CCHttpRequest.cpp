/*
 * Creates autoreleased requests and copies a request body, turning a null buffer into an empty
 * body.
 */
#include "network/CCHttpRequest.h"

namespace tarra {
namespace extension {

CCHttpRequest* CCHttpRequest::create() {
    CCHttpRequest* request = new CCHttpRequest();
    request->autorelease();
    return request;
}

void CCHttpRequest::setRequestData(const char* buffer, unsigned int len) {
    if (!buffer) len = 0;
    m_requestData.assign(buffer, buffer + len);
}

}  // namespace extension
}  // namespace tarra
