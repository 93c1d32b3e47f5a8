#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// The real varnoth-server as a child process on free loopback ports, and the switches that tests have on it.
///
/// Every call may also be made from a fork()ed child of the test, and from several at once. The server ends with
/// the object, or with the test if that crashes. A call that fails throws std::runtime_error.
class TestServer final {
public:
    struct Skill {
        int id = 0;
        int level = 1;
    };

    struct Creature {
        int species = 0;
        int level = 1;
        int limitBreaks = 0;
        int overClocks = 0;
        bool locked = false;
        std::vector<Skill> skills{};  ///< In a grant, none means those that the species is born with.
        int exp = 0;
        int id = 0;  ///< The server chooses it.
    };

    /// Changes to an account. A number is set, not added; -1 leaves it alone.
    struct Grant {
        int rank = -1;  ///< Fills the stamina too, unless that is given.
        int rankExp = -1;
        int stamina = -1;
        int money = -1;
        int premium = -1;
        int friendPoints = -1;
        int questProgress = -1;  ///< The highest open quest.
        int boxSize = -1;
        std::vector<Creature> creatures{};      ///< Added, with rising ids.
        std::vector<std::vector<int>> units{};  ///< Creature ids; replaces as many units as it holds.
        std::map<int, int> items{};             ///< Id to count.
        std::map<int, int> skills{};
        std::map<int, int> counters{};
    };

    /// A registered player, who owns the three starters (creature ids 1, 2, 3) before any grant.
    struct AccountSpec {
        std::string name = "テスター";
        int tutorialStep = 5;
        bool loginBonus = false;       ///< Whether today's bonus is still to come.
        bool residentFriends = false;  ///< The friend and the request that residents offer to every new player.
        Grant grant{};
    };

    struct Account {
        std::string code;   ///< What the client stores.
        std::string id;     ///< Nine digits: both the unique id and the id that friends search for.
        std::string token;  ///< The session token, for calls that skip the account check.
    };

    struct AccountState {
        std::string name;
        std::string message;
        std::string restoreId;
        int rank = 0;
        int rankExp = 0;
        int stamina = 0;
        int money = 0;
        int premium = 0;
        int friendPoints = 0;
        int questProgress = 0;
        int boxSize = 0;
        int openQuest = 0;  ///< The quest that was started and has no result yet, or 0.
        std::vector<Creature> creatures;
        std::vector<std::vector<int>> units;
        std::map<int, int> items;
        std::map<int, int> skills;
        std::map<int, int> counters;
    };

    enum class Fault {
        Refuse,      ///< A well-formed reply whose status is `status` (500 too); the operation does not run.
        HttpError,   ///< HTTP `status` with an empty body; also for downloads and pages.
        Garble,      ///< HTTP 200 with a body that cannot be decoded; the operation does not run.
        DropBefore,  ///< The link is cut and the operation does not run.
        DropAfter,   ///< The operation runs, then the link is cut.
        Hold,        ///< The operation runs, and its reply waits for releaseHeld().
    };
    static constexpr int kAlways = -1;

    /// What one guest seat of the battle server may send. The stepped clock plays a battle many times faster than a
    /// person does, so its rate is the looser one; a test whose peers send in real time can have the production rate.
    /// Under the stepped clock, a test that floods has the tight rate.
    enum class RelayRate { SteppedClock, SteppedClockTight, Production };
    /// A second's allowance under the stepped clock: an honest guest seat of the co-op journeys sent up to 43 KB in
    /// one second and 19 KB a second over three, and the hostile guest, which must stay, 438 KB in one second.
    static constexpr int kSteppedRelayRate = 256 * 1024;
    /// Still above what an honest seat sends, and well below what the server reads of a flood of long messages under
    /// the sanitizers, which at the looser rate may be no more than the allowance earns back: the flooder would stay.
    static constexpr int kTightSteppedRelayRate = 64 * 1024;

    /// Starts a server that keeps its files, and its log "server.log", in `directory` (made if need be). A file limit
    /// other than 0 is the most descriptors that the server may have open.
    explicit TestServer(std::string directory, RelayRate relayRate = RelayRate::SteppedClock, int fileLimit = 0);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    /// A settings file that points a client at this server.
    std::string settingsPath() const;
    const std::string& directory() const { return directory_; }
    int apiPort() const { return apiPort_; }
    int lookupPort() const { return lookupPort_; }
    int battlePort() const { return battlePort_; }

    /// SIGTERM, or SIGKILL; both wait until the process is gone.
    void stop();
    void kill();
    /// Stops it if it runs, and starts it on the same ports and data. The clock and the switches are kept;
    /// the seed, the faults and the request log are not.
    void restart();

    /// The server's clock, in seconds since 1970. It keeps running after it is set.
    int time() const;
    void setTime(int time);
    void advanceTime(int seconds);
    /// Makes drops, draws and the like repeatable. Codes and tokens stay random.
    void setSeed(std::uint32_t seed);

    Account makeAccount(const AccountSpec& spec);
    Account makeAccount();
    /// Returns the ids of the creatures that it added. A running client sees the changes at its next loading.
    std::vector<int> grant(const std::string& accountId, const Grant& grant);
    AccountState account(const std::string& accountId) const;
    /// Every player but the residents, oldest first.
    std::vector<std::string> accountIds() const;
    /// `accepted` false leaves a request from `from` to `to`.
    void befriend(const std::string& from, const std::string& to, bool accepted = true);

    void setMaintenance(bool on);
    /// Announces that a downloadable file has changed. Returns the new patch version.
    int bumpPatchVersion(const std::string& path = "002/1.pvr.ccz");
    int bumpRebootVersion();
    /// From 3 on the client must be replaced from the store.
    void setAppLevel(int level);

    /// Spoils the next `times` requests for `path` (for example "/gacha/start").
    void fail(const std::string& path, Fault fault, int status = 0, int times = 1);
    void refuse(const std::string& path, int status, int times = 1) { fail(path, Fault::Refuse, status, times); }
    void clearFaults();
    void releaseHeld();

    /// The paths asked for so far, in order, spoilt ones included.
    std::vector<std::string> requests() const;
    int requestCount(const std::string& path) const;
    void clearRequests();

private:
    void start();
    /// Starts on ports that no other socket takes while it is down, so that a restart keeps its address.
    void startOnPortsOfItsOwn();
    void signalAndWait(int signal);
    void writeSettings() const;

    std::string directory_;
    RelayRate relayRate_;
    int fileLimit_;
    int ownerPid_ = 0;
    /// The server reads this pipe and ends when its last writer does.
    int lifeline_[2] = {-1, -1};
    int apiPort_ = 0;
    int lookupPort_ = 0;
    int battlePort_ = 0;
};
