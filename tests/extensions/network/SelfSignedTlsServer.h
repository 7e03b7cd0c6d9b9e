// A TLS server on 127.0.0.1 with a throwaway self-signed certificate, made and served by the
// openssl command-line tool; it accepts one connection and is stopped when the object goes.
#pragma once

#include <string>

#include <sys/types.h>

namespace tarra_test {

class SelfSignedTlsServer {
public:
    SelfSignedTlsServer();
    ~SelfSignedTlsServer();
    SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
    SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

    // 0 when the server could not be started (no openssl tool, for example).
    int port() const { return m_port; }

private:
    std::string m_directory;
    pid_t m_server = -1;
    int m_output = -1;
    int m_port = 0;
};

}  // namespace tarra_test
