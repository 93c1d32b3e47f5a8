/*
 * Answers the client's HTTP calls and socket events within the process. A POST asks onPost for its
 * body at once, but its callback waits in the MainThread queue, so the caller returns before it
 * hears the reply. The socket's constructor and destructor set and clear the one client that
 * deliver() passes to the handlers.
 */
#include "tests/fuzz/harness/Network.h"

#include <map>

#include "platform/core/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/SocketIoClient.h"

namespace {
engine::SocketIoClient* openSocket = nullptr;
std::map<std::string, engine::SocketIoClient::Handler> handlers;
}  // namespace

void fuzz::network::deliver(const std::string& event, const std::string& text) {
    if (!handlers.contains(event)) return;
    // A copy, since the handler may destroy the client.
    const auto handler = handlers.at(event);
    handler(openSocket, text);
}

namespace engine {

void HttpClient::post(const std::string& url, std::string body, Callback callback) {
    // onPost must be set by now, since calling an empty std::function throws.
    const HttpResponse response{.succeeded = true, .status = 200, .body = fuzz::network::onPost(url, body), .url = url};
    MainThread::post([response, callback = std::move(callback)] { callback(response); });
}

void HttpClient::get(const std::string& url, Callback callback) {
    // A GET fetches nothing: its response has no field set but the URL.
    MainThread::post([url, callback = std::move(callback)] { callback({.url = url}); });
}

SocketIoClient::SocketIoClient() {
    openSocket = this;
}

SocketIoClient::~SocketIoClient() {
    openSocket = nullptr;
    // Without this, deliver() would still find a handler and call it with a null client.
    handlers.clear();
}

std::unique_ptr<SocketIoClient> SocketIoClient::connect(const std::string&, SocketIoDelegate*) {
    return std::unique_ptr<SocketIoClient>(new SocketIoClient);
}

void SocketIoClient::on(const std::string& event, Handler handler) {
    handlers[event] = std::move(handler);
}

void SocketIoClient::emit(const std::string& event, const std::string& text) {
    fuzz::network::onEmit(event, text);
}

}  // namespace engine
