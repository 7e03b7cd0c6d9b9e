/*
 * Wraps one libcurl easy handle for one transfer. init applies the common options and header list,
 * stopping at the first refusal with a reason in the transfer; the caller then sets method options
 * and calls perform, which stores libcurl's result for getResult. The destructor frees the handle
 * and list.
 */
#include "network/CURLRaii.h"

#include <strings.h>

namespace tarra {
namespace extension {

namespace {

// Caps the redirects a GET or DELETE may follow.
constexpr long kMaxRedirects = 10;

// Progress hook: a non-zero answer makes libcurl abandon the transfer.
int abandonWhenCancelled(void* cancelled, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Reads the client's quit flag on each progress call, so a transfer stops soon after its
    // client is destroyed.
    return static_cast<const std::atomic<bool>*>(cancelled)->load() ? 1 : 0;
}

bool hasLineBreak(const std::string& line) { return line.find_first_of("\r\n") != std::string::npos; }

}  // namespace

CURLRaii::~CURLRaii() {
    // The handle is cleaned up before the header list it refers to is freed.
    if (m_curl) curl_easy_cleanup(m_curl);
    if (m_headers) curl_slist_free_all(m_headers);
}

bool CURLRaii::addHeaders(HttpTransfer& transfer) {
    // With no lines, CURLOPT_HTTPHEADER stays unset.
    if (transfer.headers.empty()) return true;
    for (const std::string& line : transfer.headers) {
        // A line break would let a header value smuggle further headers or a second request.
        if (hasLineBreak(line)) {
            transfer.errorText = "header line contains a line break";
            return false;
        }
        // On failure curl_slist_append returns null and leaves the old list intact, so m_headers
        // changes only on success and the destructor still frees it.
        curl_slist* grown = curl_slist_append(m_headers, line.c_str());
        if (!grown) return false;
        m_headers = grown;
    }
    return setOption(CURLOPT_HTTPHEADER, m_headers);
}

bool CURLRaii::init(HttpTransfer& transfer, char* errorBuffer, WriteCallback writeCallback,
                    HttpSink* writeTarget, WriteCallback headerCallback, HttpSink* headerTarget) {
    // Null when curl_easy_init failed in the constructor.
    if (!m_curl) {
        transfer.errorText = "cannot create a libcurl handle";
        return false;
    }
    // A redirect from https may not fall back to plain http.
    const bool secure = strncasecmp(transfer.url.c_str(), "https:", 6) == 0;
    const bool configured =
        setOption(CURLOPT_ERRORBUFFER, errorBuffer) && setOption(CURLOPT_TIMEOUT, transfer.timeoutForRead) &&
        setOption(CURLOPT_CONNECTTIMEOUT, transfer.timeoutForConnect) &&
        setOption(CURLOPT_SSL_VERIFYPEER, 1L) && setOption(CURLOPT_SSL_VERIFYHOST, 2L) &&
        setOption(CURLOPT_NOSIGNAL, 1L) && setOption(CURLOPT_PROTOCOLS_STR, "http,https") &&
        setOption(CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") &&
        setOption(CURLOPT_MAXREDIRS, kMaxRedirects) && addHeaders(transfer) &&
        setOption(CURLOPT_URL, transfer.url.c_str()) && setOption(CURLOPT_WRITEFUNCTION, writeCallback) &&
        setOption(CURLOPT_WRITEDATA, static_cast<void*>(writeTarget)) &&
        setOption(CURLOPT_HEADERFUNCTION, headerCallback) &&
        setOption(CURLOPT_HEADERDATA, static_cast<void*>(headerTarget));
    if (!configured) {
        // A reason set by addHeaders is kept rather than replaced.
        if (transfer.errorText.empty()) transfer.errorText = "libcurl refused an option of the request";
        return false;
    }
    // The hook is installed only with a cancelled flag; NOPROGRESS 0 is what makes libcurl call
    // it.
    if (transfer.cancelled) {
        return setOption(CURLOPT_XFERINFOFUNCTION, &abandonWhenCancelled) &&
               setOption(CURLOPT_XFERINFODATA,
                         const_cast<void*>(static_cast<const void*>(transfer.cancelled))) &&
               setOption(CURLOPT_NOPROGRESS, 0L);
    }
    return true;
}

bool CURLRaii::perform(long* responseCode) {
    m_result = curl_easy_perform(m_curl);
    if (m_result != CURLE_OK) return false;
    long code = -1;
    m_result = curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    if (m_result != CURLE_OK) return false;
    *responseCode = code;
    // Any other code fails, so 204 yields false with responseCode 204.
    return code == 200;
}

}  // namespace extension
}  // namespace tarra
