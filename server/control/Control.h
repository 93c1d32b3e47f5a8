#pragma once

#include <string>
#include <vector>

#include "server/Json.h"
#include "server/transport/Http.h"

namespace server {

class Gateway;
struct World;

/// The switches that tests have on the server. It exists only with --control, and takes its commands from a Unix
/// socket in the data directory: nothing that arrives at the game's ports can reach them.
class Control final {
public:
    Control(World& world, Gateway& gateway) : world_(world), gateway_(gateway) {}

    /// Runs {"do": NAME, ...}, and answers {"result": ...} or {"error": TEXT}.
    std::string command(const std::string& line);
    /// Stands before the gateway: notes each request, and spoils it if a fault waits for its path.
    void intercept(const HttpRequest& request, const Respond& respond);

private:
    struct Fault {
        std::string path;
        std::string kind;
        int status = 0;
        int times = 0;  ///< Below 0 it is never used up.
    };

    Json run(const std::string& name, const Json& arguments);
    Fault takeFault(const std::string& path);

    World& world_;
    Gateway& gateway_;
    std::vector<Fault> faults_;
    std::vector<std::string> requests_;
    std::vector<std::function<void()>> heldReplies_;
};

}  // namespace server
