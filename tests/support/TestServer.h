#pragma once
// Web servers on 127.0.0.1 for tests: a cpp-httplib server (plain or TLS) on
// an ephemeral port, running in a background thread for the object's
// lifetime, and a socket that accepts connections and never answers.
#include <QString>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "TestPki.h"

namespace httplib {
class Server;
}

class TestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string location;  // sent as "Location" when not empty
        // The body is followed by filler lines without end (chunked; the
        // server gives up by itself after kEndlessLimit bytes).
        bool endless = false;
        // About this many bytes of extra header lines ("X-Filler-N: xxx...")
        // go before the body.
        std::size_t headerFiller = 0;
    };
    static constexpr std::size_t kEndlessLimit = std::size_t(512) << 20;

    TestServer();                                      // plain HTTP
    explicit TestServer(const Credentials& identity);  // TLS with this certificate
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Answers GET and HEAD for `path` with `reply`; other paths get 404 "Not Found".
    void serve(const std::string& path, Reply reply);
    // "http://127.0.0.1:<port>" or "https://..." followed by `path`.
    QString url(const std::string& path) const;
    int port() const { return m_port; }
    // Requests that reached a handler, for one path or in all.
    int hits(const std::string& path) const;
    int totalHits() const;

private:
    void start();

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_finished{false};
    mutable std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_hits;
    int m_totalHits = 0;
};

// Accepts connections into its backlog and never reads or answers.
class SilentServer {
public:
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    QString url(const std::string& path) const;

private:
    int m_socket = -1;
    int m_port = 0;
};

// A loop-back port on which nothing listens.
int closedPort();
