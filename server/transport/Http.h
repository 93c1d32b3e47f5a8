#pragma once

#include <functional>
#include <optional>
#include <string>

namespace server {

namespace http {
inline constexpr int kOk = 200;
inline constexpr int kBadRequest = 400;
inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kTooLarge = 413;
inline constexpr int kTooManyRequests = 429;
inline constexpr int kHeadersTooLarge = 431;
inline constexpr int kInternalError = 500;
inline constexpr int kUnavailable = 503;
}  // namespace http

struct HttpRequest {
    bool isPost = false;
    std::string path;
    std::string query;  ///< What follows the "?".
    std::string body;
    std::string address{};  ///< The asker's.
};

struct HttpResponse {
    int status = http::kOk;
    std::string body{};
    std::string contentType = "text/plain";
};

/// Ends an exchange, at once or later. Without a response it cuts the link.
using Respond = std::function<void(std::optional<HttpResponse>)>;
using HttpHandler = std::function<void(const HttpRequest&, Respond)>;

}  // namespace server
