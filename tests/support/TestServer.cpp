/*
 * Runs cpp-httplib servers for tests on a loop-back port chosen by the kernel, with one GET
 * handler that answers from the table that serve fills and counts hits per path under a mutex. A
 * background thread runs the accept loop from construction until the destructor stops and joins
 * it. SilentServer only binds and listens, so connections wait in its backlog unanswered, and
 * closedPort returns a port that was bound and then released.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {
// A socket bound to an ephemeral loop-back port; aborts when that fails.
int boundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads back the one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("test socket");
        std::abort();
    }
    port = ntohs(address.sin_port);
    return fd;
}

QString urlOf(const char* scheme, int port, const std::string& path) {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(QLatin1String(scheme))
        .arg(port)
        .arg(QString::fromStdString(path));
}
}  // namespace

TestServer::TestServer() : m_server(std::make_unique<httplib::Server>()) {
    start();
}

TestServer::TestServer(const Credentials& identity)
    : m_server(std::make_unique<httplib::SSLServer>(identity.cert.get(), identity.key.get())),
      m_tls(true) {
    start();
}

void TestServer::start() {
    m_server->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(m_mutex);
        // Hits are counted before the lookup, so requests answered with 404 count too.
        ++m_hits[request.path];
        ++m_totalHits;
        const auto found = m_replies.find(request.path);
        if (found == m_replies.end()) {
            response.status = 404;
            response.set_content("Not Found", "text/plain");
            return;
        }
        const Reply& reply = found->second;
        response.status = reply.status;
        if (!reply.location.empty()) response.set_header("Location", reply.location);
        static const std::string fillerValue(1000, 'h');
        for (std::size_t sent = 0, n = 0; sent < reply.headerFiller; ++n) {
            const std::string name = "X-Filler-" + std::to_string(n);
            response.set_header(name, fillerValue);
            // Each line counts as "name: value\r\n"; the first is 10 + 2 + 1000 + 2 = 1014 bytes.
            // Lines are added until the total reaches headerFiller, so it can pass it by up to one
            // line.
            sent += name.size() + 2 + fillerValue.size() + 2;
        }
        if (!reply.endless) {
            response.set_content(reply.body, "text/plain");
            return;
        }
        response.set_chunked_content_provider(
            "text/plain", [head = reply.body](size_t offset, httplib::DataSink& sink) {
                static const std::string filler = std::string(64 * 1024 - 1, 'x') + '\n';
                // offset is the number of bytes already sent; at kEndlessLimit the stream ends
                // itself.
                if (offset >= kEndlessLimit) {
                    sink.done();
                    return true;
                }
                // The first chunk is the reply body, then 64 KiB filler lines; an empty body
                // starts straight with filler.
                const std::string& part = offset == 0 && !head.empty() ? head : filler;
                return sink.write(part.data(), part.size());  // false once the client left
            });
    });
    // Binding before the thread starts makes the port known as soon as the constructor returns.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        std::fprintf(stderr, "test server: no port\n");
        std::abort();
    }
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        // Set also when listening fails at once, so the wait below cannot loop forever.
        m_finished = true;
    });
    // stop() only works once the accept loop runs.
    while (!m_server->is_running() && !m_finished) std::this_thread::yield();
}

TestServer::~TestServer() {
    // stop ends the accept loop so that join can return.
    m_server->stop();
    m_thread.join();
}

void TestServer::serve(const std::string& path, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_replies[path] = std::move(reply);
}

QString TestServer::url(const std::string& path) const {
    return urlOf(m_tls ? "https" : "http", m_port, path);
}

int TestServer::hits(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_hits.find(path);
    return found == m_hits.end() ? 0 : found->second;
}

int TestServer::totalHits() const {
    std::lock_guard lock(m_mutex);
    return m_totalHits;
}

SilentServer::SilentServer() {
    m_socket = boundSocket(m_port);
    // Up to 16 connections complete in the kernel's backlog without ever being accepted, so
    // clients wait for an answer that never comes.
    if (::listen(m_socket, 16) != 0) {
        std::perror("silent server");
        std::abort();
    }
}

SilentServer::~SilentServer() {
    ::close(m_socket);
}

QString SilentServer::url(const std::string& path) const {
    return urlOf("http", m_port, path);
}

int closedPort() {
    int port = 0;
    ::close(boundSocket(port));
    // The socket was closed before returning, so nothing listens on this port.
    return port;
}
