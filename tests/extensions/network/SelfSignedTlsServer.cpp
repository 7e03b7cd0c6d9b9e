/*
 * Runs the openssl tool twice to set up a TLS server. The first run writes a one-day self-signed
 * key and certificate into a fresh temporary directory. The second runs s_server on a loopback
 * port the kernel picks, with its standard output piped back. The constructor reads the port from
 * the server's ACCEPT line, and any failed step leaves the port at 0. The destructor stops and
 * reaps the server, closes the pipe and removes the files and the directory.
 */
#include "SelfSignedTlsServer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Polling.h"

extern char** environ;

namespace tarra_test {

namespace {

// Starts the tool with its standard output on outputFd (or discarded when -1); -1 on failure.
pid_t spawnOpenssl(std::vector<std::string> arguments, int outputFd) {
    // The arguments are taken by value, so "openssl" can be put in as argv[0] and the data()
    // pointers stay valid until the spawn returns.
    arguments.insert(arguments.begin(), "openssl");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outputFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
    } else {
        // With no output descriptor the tool's output is discarded; standard error always is.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp reports failure as a nonzero error number rather than -1, so it is mapped to -1
    // for the pid > 0 checks.
    if (posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool succeeded(pid_t pid) {
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Reads the tool's "ACCEPT 127.0.0.1:PORT" line; 0 when it never comes.
int readAcceptedPort(int fd) {
    constexpr const char* kAccept = "ACCEPT 127.0.0.1:";
    auto lineStart = [](const std::string& text) {
        size_t at = text.find(kAccept);
        return at != std::string::npos && text.find('\n', at) != std::string::npos ? at : std::string::npos;
    };
    std::string text;
    if (!readUntil(fd, &text, [&](const std::string& t) { return lineStart(t) != std::string::npos; }))
        return 0;
    return std::atoi(text.c_str() + lineStart(text) + std::strlen(kAccept));
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer() {
    char pattern[] = "/tmp/tarra-tls-XXXXXX";
    // m_directory is set only after mkdtemp succeeds, so otherwise the destructor removes nothing.
    if (!mkdtemp(pattern)) return;
    m_directory = pattern;
    const std::string key = m_directory + "/key.pem";
    const std::string certificate = m_directory + "/cert.pem";
    if (!succeeded(spawnOpenssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out",
                                 certificate, "-subj", "/CN=127.0.0.1", "-days", "1"},
                                -1))) {
        return;
    }
    int pipeFds[2];
    // Both ends close on exec, yet the dup2 action still gives the child its own copy of the write
    // end as standard output.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    m_server = spawnOpenssl(
        {"s_server", "-accept", "127.0.0.1:0", "-cert", certificate, "-key", key, "-www", "-naccept", "1"},
        pipeFds[1]);
    // The parent drops its write end so that reads see end of file once the server's copy is gone.
    close(pipeFds[1]);
    m_output = pipeFds[0];
    if (m_server > 0) m_port = readAcceptedPort(m_output);
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    if (m_server > 0) {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }
    if (m_output >= 0) close(m_output);
    if (!m_directory.empty()) {
        // The files go first because rmdir removes only an empty directory.
        std::remove((m_directory + "/key.pem").c_str());
        std::remove((m_directory + "/cert.pem").c_str());
        rmdir(m_directory.c_str());
    }
}

}  // namespace tarra_test
