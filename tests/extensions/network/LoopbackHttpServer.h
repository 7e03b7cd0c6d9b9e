// A small HTTP/1.1 server for the client tests: one thread, bound to 127.0.0.1 on a port the
// kernel picks, answering one connection at a time, for a bounded number of connections and a
// bounded time.
//
// Routes: /status/N (status N, body "status N"), /echo (method, header lines and body sent back),
// /redirect?to=X (302 to X), /loop (302 to itself), /big?n=N (N bytes), /fatheaders (64 long
// header lines), /hold (reports that it arrived, then answers only once released).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace tarra_test {

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;

    // Requests read so far.
    int requestCount();
    // Waits until a /hold request has arrived or the timeout passed.
    bool waitForHold(std::chrono::milliseconds timeout);
    // Lets the held request (and any later one) answer.
    void releaseHold();

private:
    void serve();
    void handle(int connection);
    std::string route(const std::string& method, const std::string& target, const std::string& headerLines,
                      const std::string& body);
    std::string hold();

    int m_listener = -1;
    int m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    bool m_holding = false;
    bool m_released = false;
    int m_requests = 0;
    std::thread m_thread;
};

// A loopback port on which nothing listens: bound but never listening, so a connection is refused.
class ClosedLoopbackPort {
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();
    ClosedLoopbackPort(const ClosedLoopbackPort&) = delete;
    ClosedLoopbackPort& operator=(const ClosedLoopbackPort&) = delete;
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

}  // namespace tarra_test
