#pragma once

#include <string>

/// Runs peer.py, an independent web and socket.io server, on a free loopback port for as long as the object lives.
class PeerServer final {
public:
    PeerServer();
    ~PeerServer();
    PeerServer(const PeerServer&) = delete;
    PeerServer& operator=(const PeerServer&) = delete;

    const std::string& port() const { return port_; }
    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + port_ + path; }

private:
    int process_ = 0;
    int channel_ = -1;
    std::string port_;
};
