#pragma once

#include <functional>
#include <map>
#include <string>

#include "Classes/model/ZqMaster.h"
#include "tests/fuzz/harness/LocalWorld.h"
#include "tests/support/TempDirectory.h"

class BattleScene;

namespace fuzz {

/// The real client without a window or sound, logged in to a LocalWorld as its hero.
class Device final {
public:
    /// Gives the reply to a request; both are JSON texts.
    using Server = std::function<std::string(const std::string& path, const std::string& request)>;

    Device();
    ~Device();

    /// Back to just after the login, with no file but those that it writes. Every request then gets a bare success.
    void reset();
    void setServer(Server server) { server_ = std::move(server); }
    /// Runs long frames.
    static void run(int frames = 1);
    /// Shows a solo battle and lets auto mode fight for some turns.
    static void fight(engine::Scene* scene);
    static BattleScene* battleIn(engine::Scene* scene);

    LocalWorld world;

private:
    std::string answer(const std::string& url, const std::string& body) const;
    void logIn();
    void forget();

    TempDirectory directory_;
    Server server_;
    ZqMaster tables_;
    std::map<std::string, std::string> loginReplies_;
};

}  // namespace fuzz
