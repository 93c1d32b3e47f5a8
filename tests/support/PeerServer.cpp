/*
 * Starts a Python server as a child process and reads its port from a socket pair that serves as
 * the child's standard input and output; the destructor kills and reaps it.
 */
#include "tests/support/PeerServer.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "common/Paths.h"

PeerServer::PeerServer() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
    channel_ = ends[0];

    // Debian's own Python is the one that sees Debian's python3-socketio.
    std::string python = "/usr/bin/python3";
    std::string script = common::sourceDirectory() / "tests/support/peer.py";
    char* const arguments[] = {python.data(), script.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn(&process_, python.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy open, the read below would never see the end of the stream, and would wait
    // forever if the child died first.
    close(ends[1]);

    // A line `8123` gives that port; a stream that ends before any digit leaves it empty.
    for (char digit = 0; read(channel_, &digit, 1) == 1 && digit != '\n';) port_ += digit;
    if (port_.empty()) throw std::runtime_error("peer.py did not start; it needs python3-socketio and python3-aiohttp");
}

PeerServer::~PeerServer() {
    close(channel_);
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
}
