#pragma once

#include <functional>
#include <string>

namespace engine {

/// The outcome of one HTTP exchange.
struct HttpResponse {
    /// The whole answer arrived and its status is 2xx.
    bool succeeded = false;
    /// The HTTP status; 0 when there was no answer or the transfer broke off.
    int status = 0;
    /// Raw bytes; empty when `status` is 0.
    std::string body;
    /// The address that answered, after any redirection.
    std::string url;
};

/// Asynchronous HTTP(S). A callback runs once, later, on the main thread. Posts are sent and answered in the order in
/// which they were made, and never sent twice; gets have a queue of their own, so a slow page cannot hold them up.
class HttpClient final {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient() = delete;

    static void post(const std::string& url, std::string body, Callback callback);
    /// Follows redirections.
    static void get(const std::string& url, Callback callback);
};

}  // namespace engine
