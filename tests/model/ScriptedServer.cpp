/*
 * Accepts one connection at a time on its own thread, reads a POST request from it and sends the
 * oldest queued text back as the whole reply. The constructor opens the socket and starts the
 * thread, which passes connections to `serve`; the destructor ends that loop. The queue and the
 * last request are shared with the calling thread, so both are touched under the mutex.
 */
#include "tests/model/ScriptedServer.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

/// Reads up to and including `end`, or `limit` bytes.
std::string receive(int connection, std::string_view end, std::size_t limit = std::string::npos) {
    std::string text;
    char byte = 0;
    // Reading byte by byte leaves whatever follows `end` in the socket, where the next call picks
    // it up.
    while (text.size() < limit && (end.empty() || !text.ends_with(end)) && read(connection, &byte, 1) == 1) {
        text += byte;
    }
    return text;
}

}  // namespace

ScriptedServer::ScriptedServer() : listener_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port in `address` is still 0, so the system picks a free one, and `getsockname` writes
    // it back.
    if (bind(listener_, generic, size) || listen(listener_, 1) || getsockname(listener_, generic, &size)) {
        throw std::runtime_error("cannot listen on loopback");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        for (int connection; (connection = accept(listener_, nullptr, nullptr)) >= 0; close(connection)) {
            serve(connection);
        }
    });
}

ScriptedServer::~ScriptedServer() {
    // This makes the blocked `accept` fail, which ends the loop; without it `join` would wait for
    // ever.
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
}

void ScriptedServer::answer(const std::string& body, int status, std::size_t missingBytes) {
    const std::scoped_lock lock(mutex_);
    answers_.push_back(fmt::format("HTTP/1.1 {} -\r\nConnection: close\r\nContent-Length: {}\r\n\r\n{}", status,
                                   body.size() + missingBytes, body));
}

ScriptedServer::Request ScriptedServer::lastRequest() const {
    const std::scoped_lock lock(mutex_);
    return last_;
}

void ScriptedServer::serve(int connection) {
    Request request;
    receive(connection, "POST ");
    request.path = receive(connection, " ");
    if (request.path.empty()) return;
    request.path.pop_back();
    const std::string head = receive(connection, "\r\n\r\n");
    const std::string_view lengthField = "Content-Length: ";
    request.body = receive(connection, "", std::stoul(head.substr(head.find(lengthField) + lengthField.size())));

    const std::scoped_lock lock(mutex_);
    // Stored before the reply goes out, so a client that has its answer finds its own request
    // here.
    last_ = request;
    if (answers_.empty()) return;
    send(connection, answers_.front().data(), answers_.front().size(), MSG_NOSIGNAL);
    answers_.pop_front();
}
