#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "Polling.h"

namespace tarra_test {

namespace {

// Total connections the server thread accepts over its life.
constexpr int kMaxConnections = 200;
// Bounds that only a test gone wrong reaches, however busy the machine.
constexpr auto kLifetime = 5 * kPatience;
constexpr auto kHoldLimit = kPatience;
// 1 MiB cap, applied separately to the headers and to the body.
constexpr size_t kMaxRequestBytes = 1 << 20;

// Binds a TCP socket to 127.0.0.1 on a kernel-chosen port; -1 on failure.
int bindLoopback(int* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

std::string reasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Content-Length and Connection: close tell the client where the body ends. extraHeaders must end
// with CRLF.
std::string reply(int status, const std::string& body, const std::string& extraHeaders = "") {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonFor(status) + "\r\n";
    text += extraHeaders;
    text += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    return text + body;
}

// Returns everything after "?name=" up to the end of the target, or "" when absent. So it serves
// only a single first parameter: "/redirect?to=/x" gives "/x".
std::string queryValue(const std::string& target, const std::string& name) {
    size_t at = target.find("?" + name + "=");
    if (at == std::string::npos) return "";
    return target.substr(at + name.size() + 2);
}

bool sendAll(int connection, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // Partial sends are resumed. MSG_NOSIGNAL turns a closed peer into an error instead of
        // SIGPIPE.
        ssize_t n = ::send(connection, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_listener = bindLoopback(&m_port);
    // The thread starts only when both bind and listen succeed.
    if (m_listener >= 0 && listen(m_listener, 16) == 0)
        m_thread = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // stop is set under the lock so that the predicate in hold sees it when notify_all wakes
        // it.
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
    // The listener is closed only after the thread that polls it has ended.
    if (m_listener >= 0) close(m_listener);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

int LoopbackHttpServer::requestCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool LoopbackHttpServer::waitForHold(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Returns the predicate, so false means the timeout passed with nothing held.
    return m_changed.wait_for(lock, timeout, [&] { return m_holding; });
}

void LoopbackHttpServer::releaseHold() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
    }
    m_changed.notify_all();
}

void LoopbackHttpServer::serve() {
    const auto deadline = std::chrono::steady_clock::now() + kLifetime;
    // The loop ends on stop, after kMaxConnections connections, or at the lifetime deadline.
    for (int served = 0; served < kMaxConnections && std::chrono::steady_clock::now() < deadline;) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stop) return;
        }
        pollfd waiting{m_listener, POLLIN, 0};
        // A 20 ms poll keeps the stop check frequent. Timeouts do not count toward served.
        if (poll(&waiting, 1, 20) <= 0) continue;
        int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++served;
        // A client that stops sending does not hold the server for ever; a slow one is still read.
        timeval limit{std::chrono::duration_cast<std::chrono::seconds>(kPatience).count(), 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        handle(connection);
        close(connection);
    }
}

// A peer that closes or times out before the blank line gets no reply and is not counted.
void LoopbackHttpServer::handle(int connection) {
    std::string request;
    char chunk[4096];
    size_t headerEnd = std::string::npos;
    while (headerEnd == std::string::npos && request.size() < kMaxRequestBytes) {
        ssize_t n = recv(connection, chunk, sizeof(chunk), 0);
        if (n <= 0) return;
        request.append(chunk, static_cast<size_t>(n));
        headerEnd = request.find("\r\n\r\n");
    }
    if (headerEnd == std::string::npos) return;

    const size_t lineEnd = request.find("\r\n");
    const std::string requestLine = request.substr(0, lineEnd);
    // Starts after the request line and runs through the last header's CRLF. For "GET /
    // HTTP/1.1\r\nA: b\r\n\r\n", lineEnd is 14 and headerEnd is 20, giving "A: b\r\n".
    const std::string headerLines = request.substr(lineEnd + 2, headerEnd - lineEnd);
    size_t contentLength = 0;
    // Only these two spellings are matched. If both appear, the lowercase one wins.
    for (const char* name : {"Content-Length: ", "content-length: "}) {
        size_t at = headerLines.find(name);
        if (at != std::string::npos)
            contentLength = std::strtoul(headerLines.c_str() + at + strlen(name), nullptr, 10);
    }
    // Bytes that arrived in the same chunk as the headers begin the body.
    std::string body = request.substr(headerEnd + 4);
    // Reading stops early if the peer closes or times out, and the request is still answered.
    while (body.size() < contentLength && body.size() < kMaxRequestBytes) {
        ssize_t n = recv(connection, chunk, sizeof(chunk), 0);
        if (n <= 0) break;
        body.append(chunk, static_cast<size_t>(n));
    }

    // The method and target are split at the first two spaces of the request line.
    const size_t space1 = requestLine.find(' ');
    const size_t space2 = requestLine.find(' ', space1 + 1);
    const std::string method = requestLine.substr(0, space1);
    const std::string target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_requests;
    }
    sendAll(connection, route(method, target, headerLines, body));
}

// Prefixes are matched with rfind(prefix, 0) == 0, in the order listed. Anything else gets 404.
std::string LoopbackHttpServer::route(const std::string& method, const std::string& target,
                                      const std::string& headerLines, const std::string& body) {
    if (target.rfind("/status/", 0) == 0) {
        // For example, "/status/404" answers 404 with body "status 404".
        const int status = std::atoi(target.c_str() + 8);
        return reply(status, "status " + std::to_string(status));
    }
    // The echo body is the method, the raw header lines and the request body, joined by newlines.
    if (target.rfind("/echo", 0) == 0) return reply(200, method + "\n" + headerLines + "\n" + body);
    if (target.rfind("/redirect", 0) == 0)
        return reply(302, "moved", "Location: " + queryValue(target, "to") + "\r\n");
    // Redirects to itself on every request.
    if (target.rfind("/loop", 0) == 0) return reply(302, "again", "Location: /loop\r\n");
    if (target.rfind("/big", 0) == 0)
        return reply(200, std::string(std::atoi(queryValue(target, "n").c_str()), 'x'));
    // 64 padding headers of 111 or 112 bytes each, about 7 KB in all.
    if (target.rfind("/fatheaders", 0) == 0) {
        std::string padding;
        for (int i = 0; i < 64; ++i)
            padding += "X-Pad-" + std::to_string(i) + ": " + std::string(100, 'p') + "\r\n";
        return reply(200, "padded", padding);
    }
    if (target.rfind("/hold", 0) == 0) return hold();
    return reply(404, "no route");
}

// Waiting releases m_mutex, so the test thread can read m_holding and set m_released meanwhile.
// The answer is "held" whether released, stopped or timed out.
std::string LoopbackHttpServer::hold() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_holding = true;
    m_changed.notify_all();
    m_changed.wait_for(lock, kHoldLimit, [&] { return m_released || m_stop; });
    m_holding = false;
    return reply(200, "held");
}

// The port is bound but never listened on, so connections to it are refused while the port stays
// taken.
ClosedLoopbackPort::ClosedLoopbackPort() { m_socket = bindLoopback(&m_port); }

ClosedLoopbackPort::~ClosedLoopbackPort() {
    if (m_socket >= 0) close(m_socket);
}

}  // namespace tarra_test
