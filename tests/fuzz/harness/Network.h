#pragma once

#include <functional>
#include <string>

/// The other end of the client's connections. Network.cpp defines HttpClient and SocketIoClient anew, so the linker
/// leaves the real ones out: an input then costs no sockets and no threads.
namespace fuzz::network {

/// Gives the body of the answer to a POST.
inline std::function<std::string(const std::string& url, const std::string& body)> onPost;
/// Hears what the client sends on its socket.
inline std::function<void(const std::string& event, const std::string& text)> onEmit;

/// Hands an event to the client's socket, if it has one.
void deliver(const std::string& event, const std::string& text);

}  // namespace fuzz::network
