#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <thread>

/// An HTTP server on a loopback port that gives the answers it is handed, one for each request. It serves the replies
/// that the real server never sends.
class ScriptedServer final {
public:
    struct Request {
        std::string path;
        std::string body;
    };

    ScriptedServer();
    ~ScriptedServer();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// With `missingBytes`, the link is cut that far before the announced end of the body.
    void answer(const std::string& body, int status = 200, std::size_t missingBytes = 0);
    Request lastRequest() const;

private:
    void serve(int connection);

    int listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::deque<std::string> answers_;
    Request last_;
    std::thread thread_;
};
