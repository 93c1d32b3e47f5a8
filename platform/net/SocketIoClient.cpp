/*
 * Links a caller on the main thread to a SocketIoLink, whose listener is called on the socket
 * thread. The listener posts each packet to the main thread, where State::deliver turns it into a
 * handler or delegate call. State is shared so that a delivery can outlast the client; its
 * `client` pointer doubles as the flag that something may still be heard.
 */
#include "platform/net/SocketIoClient.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/net/SocketIoLink.h"

namespace engine {

using common::SocketIoPacket;

/// What a delivery needs. It is kept apart from the client, which a handler may destroy.
struct SocketIoClient::State {
    /// Null once nothing more is to be heard.
    SocketIoClient* client = nullptr;
    SocketIoDelegate* delegate = nullptr;
    std::map<std::string, Handler> handlers;
    std::shared_ptr<SocketIoLink> link;

    void raise(const std::string& event, const std::string& text) {
        const auto found = handlers.find(event);
        // Calls a copy, since the handler may replace its own entry through on() while it runs.
        if (client && found != handlers.end()) Handler(found->second)(client, text);
    }

    void deliver(const SocketIoPacket& packet) {
        switch (packet.type) {
            case SocketIoPacket::Type::Connect: return raise("connect", "");
            case SocketIoPacket::Type::Event: return raise(packet.name, packet.text);
            case SocketIoPacket::Type::ConnectError:
                log::info("the socket could not connect: {}", packet.text);
                if (client && delegate) delegate->onError(client, packet.text);
                return;
            default:
                raise("disconnect", packet.text);
                // Checked again because the "disconnect" handler may have destroyed the client or
                // disconnected it, which clears the pointer.
                if (client && delegate) delegate->onClose(client);
        }
    }
};

SocketIoClient::SocketIoClient() : state_(std::make_shared<State>()) {
    state_->client = this;
}

SocketIoClient::~SocketIoClient() {
    disconnect();
}

std::unique_ptr<SocketIoClient> SocketIoClient::connect(const std::string& url, SocketIoDelegate* delegate) {
    std::unique_ptr<SocketIoClient> client(new SocketIoClient);
    client->setDelegate(delegate);
    // Holds State weakly, so packets that arrive after the client is gone are dropped. The
    // PendingWork lasts from here until the first packet.
    auto listener = [watched = std::weak_ptr(client->state_),
                     connecting = std::make_optional<PendingWork>()](const SocketIoPacket& packet) mutable {
        MainThread::post([watched, packet] {
            if (const auto state = watched.lock()) state->deliver(packet);
        });
        // Reset only after the post, so the pending mark is not dropped before the delivery is
        // queued.
        connecting.reset();
    };
    client->state_->link = SocketIoLink::open(url, std::move(listener));
    return client;
}

void SocketIoClient::setDelegate(SocketIoDelegate* delegate) {
    state_->delegate = delegate;
}

void SocketIoClient::on(const std::string& event, Handler handler) {
    // A second handler for the same event replaces the first.
    state_->handlers[event] = std::move(handler);
}

void SocketIoClient::emit(const std::string& event, const std::string& text) {
    if (state_->link) state_->link->send(SocketIoPacket::event(event, text));
}

void SocketIoClient::disconnect() {
    // Cleared before the link closes, so packets already queued for the main thread reach nobody.
    // A repeated call, such as the destructor's, finds no link and does nothing.
    state_->client = nullptr;
    if (const auto link = std::exchange(state_->link, nullptr)) link->close();
}

}  // namespace engine
