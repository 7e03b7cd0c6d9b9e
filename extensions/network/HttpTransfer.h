// What the HTTP worker needs of one request, copied on the main thread when it is sent, and what
// the transfer produced. The worker touches only these records, never an engine object, so no
// reference count changes off the main thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace tarra {
namespace extension {

// Receives bytes from libcurl up to a limit; a transfer past the limit is stopped.
struct HttpSink {
    std::vector<char>* bytes = nullptr;
    size_t limit = 0;
    bool overflowed = false;
};

struct HttpTransfer {
    // Matches the finished transfer to its request on the main thread.
    unsigned int id = 0;
    int requestType = 0;
    std::string url;
    std::vector<char> requestData;
    std::vector<std::string> headers;
    long timeoutForConnect = 30;
    long timeoutForRead = 60;
    size_t maxResponseDataSize = 0;
    size_t maxResponseHeaderSize = 0;
    // Set when the owning client is destroyed: a running transfer is abandoned.
    const std::atomic<bool>* cancelled = nullptr;

    std::vector<char> responseData;
    std::vector<char> responseHeader;
    long responseCode = -1;
    bool succeed = false;
    std::string errorText;
};

}  // namespace extension
}  // namespace tarra
