/*
 * Runs the server as a separate process and steers it through a Unix socket in its data directory.
 * A start hands it one pipe as standard input and another as standard output, on which it reports
 * its ports in one line of JSON. From then on a command is a line of JSON sent over a new
 * connection, and the answer is a line that comes back. The process id lies in a file beside the
 * socket, so stopping needs no more than the directory. The settings for clients are written after
 * the first start, when the ports are known.
 */
#include "tests/support/TestServer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "common/Paths.h"

using nlohmann::json;

// The member names are the JSON keys, so renaming a member changes what is exchanged with the
// server. Reading asks for each listed key and throws when one is missing. The macros stand in the
// namespace of TestServer, where the JSON library finds their functions by argument-dependent
// lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestServer::Skill, id, level)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestServer::Creature, species, level, limitBreaks, overClocks, locked, skills, exp,
                                   id)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestServer::Account, code, id, token)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(TestServer::AccountState, name, message, restoreId, rank, rankExp, stamina, money,
                                   premium, friendPoints, questProgress, boxSize, openQuest, creatures, units, items,
                                   skills, counters)
NLOHMANN_JSON_SERIALIZE_ENUM(TestServer::Fault, {{TestServer::Fault::Refuse, "refuse"},
                                                 {TestServer::Fault::HttpError, "httpError"},
                                                 {TestServer::Fault::Garble, "garble"},
                                                 {TestServer::Fault::DropBefore, "dropBefore"},
                                                 {TestServer::Fault::DropAfter, "dropAfter"},
                                                 {TestServer::Fault::Hold, "hold"}})

namespace {

/// Closes a descriptor at the end of its scope.
struct Descriptor final {
    // Takes a long because syscall returns one. A negative number stands for a failed opening, and
    // nothing is closed for it.
    explicit Descriptor(long opened) : number(static_cast<int>(opened)) {}
    ~Descriptor() {
        if (number >= 0) ::close(number);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int number;
};

void check(bool succeeded, const std::string& what) {
    // Reads errno, so no other system call may come between the failure and this check. spawn sets
    // errno by hand for that, because posix_spawn returns its error instead.
    if (!succeeded) throw std::runtime_error("TestServer: " + what + ": " + std::strerror(errno));
}

/// Up to the line break, or the end of the input.
std::string readLine(int descriptor) {
    std::string line;
    char bytes[4096];
    // A line may arrive in several pieces, so reading goes on until the collected text ends in a
    // line break. This relies on the sender writing nothing after it. At the end of the input or
    // on an error the caller gets what has come so far, which may be empty.
    while (!line.ends_with('\n')) {
        const ssize_t count = TEMP_FAILURE_RETRY(::read(descriptor, bytes, sizeof bytes));
        if (count <= 0) break;
        line.append(bytes, count);
    }
    return line;
}

/// A connection of its own for each command is what makes commands safe from several processes.
json command(const std::string& directory, const std::string& name, json arguments = json::object()) {
    // Zeroed, and filled with at most size - 1 characters, so that the path stays terminated. On
    // Linux sun_path has 108 bytes; with "/control" taking 8 of the 107 usable ones, the directory
    // may have up to 99 characters.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    (directory + "/control").copy(address.sun_path, sizeof address.sun_path - 1);
    const Descriptor link(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    check(::connect(link.number, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, name);

    arguments["do"] = name;
    const std::string line = arguments.dump() + '\n';
    // MSG_NOSIGNAL turns a connection closed by the server into an error here; without it SIGPIPE
    // would end the test process.
    check(::send(link.number, line.data(), line.size(), MSG_NOSIGNAL) == std::ssize(line), name);
    // Parsing without exceptions gives a discarded value for an empty or broken line, and that
    // contains no "result" either. So silence, garbage and a refusal by the server all end in the
    // same exception, with the answer in its text.
    const json answer = json::parse(readLine(link.number), nullptr, false);
    if (!answer.contains("result")) throw std::runtime_error("TestServer: " + name + ": " + answer.dump());
    return answer["result"];
}

pid_t spawn(std::vector<std::string> arguments, int input, int output, const std::string& log) {
    std::vector<char*> argv;
    // The pointers lead into the strings of arguments, which this function owns and must not
    // change before the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order in which they are added. dup2 makes copies
    // that survive the exec although the pipes are close-on-exec, and only then is everything
    // above standard error closed. Closing first would take away the very descriptors that are to
    // be copied.
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t pid = 0;
    errno = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    const int failure = errno;
    posix_spawn_file_actions_destroy(&actions);
    check(failure == 0, arguments[0]);
    return pid;
}

/// The lowest port that the system hands out by itself, to a socket bound to port 0 or connecting: a port below it is
/// never taken meanwhile by any such socket, so that a server restarted on it finds it free.
int firstPortOfTheSystem() {
    // Stays 0 when the file cannot be read, which the caller treats as a range too small to pick
    // from.
    int first = 0;
    std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> first;
    return first;
}

}  // namespace

void TestServer::startOnPortsOfItsOwn() {
    constexpr int kLowest = 10000;
    constexpr int kTries = 20;
    const int end = firstPortOfTheSystem();
    // With a first system port of 32768 there are 22768 ports to pick from. Below 1000, no port is
    // picked and the server is started with the numbers that the members already hold.
    if (end - kLowest < 1000) return start();
    std::mt19937 random{std::random_device{}()};
    // The bounds are inclusive and two more ports follow the pick: with an end of 32768 the
    // highest pick is 32765, and the battle port is then 32767, still below the system's range.
    std::uniform_int_distribution<int> pick(kLowest, end - 3);
    for (int attempt = 1;; ++attempt) {
        // Three in a row, which another server picks only by the rarest chance.
        apiPort_ = pick(random);
        lookupPort_ = apiPort_ + 1;
        battlePort_ = apiPort_ + 2;
        try {
            return start();
        } catch (const std::runtime_error& failure) {
            // Only a port in use is worth another pick. The words come from the server's log,
            // which start puts into its exception. Any other failure, or the last of the 20 tries,
            // goes on to the caller.
            if (attempt == kTries ||
                std::string_view(failure.what()).find("Address already in use") == std::string_view::npos)
                throw;
        }
    }
}

TestServer::TestServer(std::string directory, RelayRate relayRate, int fileLimit)
    : directory_(std::move(directory)), relayRate_(relayRate), fileLimit_(fileLimit), ownerPid_(::getpid()) {
    std::filesystem::create_directories(directory_);
    // Has to be open before the start, which gives the reading end to the server as its standard
    // input. The writing end stays with this process and its forks, so the server's input ends
    // once all of them have closed it or are gone.
    check(::pipe2(lifeline_, O_CLOEXEC) == 0, "pipe");
    startOnPortsOfItsOwn();
    writeSettings();
}

TestServer::~TestServer() {
    // A fork of the test process destroys its copy of the object too, and must not stop the server
    // that its parent still uses. The pipe ends are closed in both, as each process has its own
    // descriptors.
    if (::getpid() == ownerPid_) stop();
    for (const int end : lifeline_) ::close(end);
}

std::string TestServer::settingsPath() const {
    return directory_ + "/settings.json";
}

void TestServer::start() {
    int ends[2];
    check(::pipe2(ends, O_CLOEXEC) == 0, "pipe");
    const Descriptor ready(ends[0]);
    const std::string log = directory_ + "/server.log";
    {
        // Closed at the end of this block, before the ports are read. If this process kept the
        // writing end open, a server that died without a word would leave readLine waiting forever
        // instead of giving it the end of the input.
        const Descriptor output(ends[1]);
        // In a file, since the process that stops the server need not be the one that started it.
        std::vector<std::string> arguments = {common::buildDirectory() / "bin/varnoth-server",
                                              "--control",
                                              "--data",
                                              directory_,
                                              "--api-port",
                                              std::to_string(apiPort_),
                                              "--lookup-port",
                                              std::to_string(lookupPort_),
                                              "--battle-port",
                                              std::to_string(battlePort_)};
        if (relayRate_ != RelayRate::Production) {
            const int rate = relayRate_ == RelayRate::SteppedClock ? kSteppedRelayRate : kTightSteppedRelayRate;
            arguments.insert(arguments.end(), {"--relay-rate", std::to_string(rate)});
        }
        // The child takes the limit with it; this process has it only while it spawns.
        rlimit files{};
        check(::getrlimit(RLIMIT_NOFILE, &files) == 0, "getrlimit");
        // Only the soft limit is changed, because a process without privileges could not raise a
        // lowered hard limit again. A fileLimit_ of 0 or less keeps the present value. The old
        // limit is put back on both ways out, also when the spawn throws.
        const rlimit lowered{fileLimit_ > 0 ? static_cast<rlim_t>(fileLimit_) : files.rlim_cur, files.rlim_max};
        check(::setrlimit(RLIMIT_NOFILE, &lowered) == 0, "setrlimit");
        pid_t pid = 0;
        try {
            pid = spawn(std::move(arguments), lifeline_[0], output.number, log);
        } catch (const std::runtime_error&) {
            ::setrlimit(RLIMIT_NOFILE, &files);
            throw;
        }
        check(::setrlimit(RLIMIT_NOFILE, &files) == 0, "setrlimit");
        std::ofstream(directory_ + "/server.pid") << pid;
    }
    const json ports = json::parse(readLine(ready.number), nullptr, false);
    if (!ports.is_object()) {
        // Also reaps the child and removes its pid file, so nothing is left over for another try.
        // The log is then read up to a null character, which for plain text means the whole of it.
        kill();
        std::string complaint;
        std::getline(std::ifstream(log), complaint, '\0');
        throw std::runtime_error("TestServer: the server did not start:\n" + complaint);
    }
    // The reported numbers replace the requested ones, and a later start passes them on again. The
    // API port must be there; a missing lookup or battle port becomes 0, which writeSettings takes
    // as a sign to leave the configured port alone.
    apiPort_ = ports.at("api");
    lookupPort_ = ports.value("lookup", 0);
    battlePort_ = ports.value("battle", 0);
}

void TestServer::writeSettings() const {
    json settings = json::parse(std::ifstream(common::sourceDirectory() / "config/settings.json"));
    settings["apiBaseUrl"] = settings["resourceBaseUrl"] = "http://127.0.0.1:" + std::to_string(apiPort_);
    settings["lookupBaseUrl"] = "http://127.0.0.1";
    if (lookupPort_ != 0) settings["lookupPort"] = lookupPort_;
    if (battlePort_ != 0) settings["battlePort"] = battlePort_;
    std::ofstream(settingsPath()) << settings.dump(2);
}

void TestServer::signalAndWait(int signal) {
    pid_t pid = 0;
    std::ifstream(directory_ + "/server.pid") >> pid;
    // With the file gone, a second stop reads no id, keeps 0 and returns at once. That makes it
    // harmless to stop a server that was stopped or killed before.
    std::filesystem::remove(directory_ + "/server.pid");
    if (pid <= 0) return;
    // Unlike waitpid, this also works for a process that is not our child.
    const Descriptor process(::syscall(SYS_pidfd_open, pid, 0));
    ::kill(pid, signal);
    // waitpid waits for a child and reaps it, but fails at once for a process that another one
    // started. For that case the descriptor, opened before the signal while the id still belonged
    // to the server, becomes readable when the process ends. The poll has no time limit.
    if (TEMP_FAILURE_RETRY(::waitpid(pid, nullptr, 0)) == pid || process.number < 0) return;
    pollfd ended{process.number, POLLIN, 0};
    TEMP_FAILURE_RETRY(::poll(&ended, 1, -1));
}

void TestServer::stop() {
    signalAndWait(SIGTERM);
}

void TestServer::kill() {
    signalAndWait(SIGKILL);
}

void TestServer::restart() {
    stop();
    // Uses the ports and the directory of the run before, so the settings file written by the
    // constructor stays valid.
    start();
}

int TestServer::time() const {
    // The JSON result is converted to the return type, here and in the other calls that return
    // one; a kind of value that does not fit throws.
    return command(directory_, "time");
}

void TestServer::setTime(int time) {
    command(directory_, "setTime", {{"time", time}});
}

void TestServer::advanceTime(int seconds) {
    command(directory_, "advanceTime", {{"seconds", seconds}});
}

void TestServer::setSeed(std::uint32_t seed) {
    command(directory_, "setSeed", {{"seed", seed}});
}

TestServer::Account TestServer::makeAccount(const AccountSpec& spec) {
    const Account account = command(directory_, "makeAccount",
                                    {{"name", spec.name},
                                     {"tutorialStep", spec.tutorialStep},
                                     {"loginBonus", spec.loginBonus},
                                     {"residentFriends", spec.residentFriends}});
    // A second command, which needs the id from the first: the account already exists when its
    // belongings are added.
    grant(account.id, spec.grant);
    return account;
}

TestServer::Account TestServer::makeAccount() {
    return makeAccount(AccountSpec());
}

std::vector<int> TestServer::grant(const std::string& accountId, const Grant& grant) {
    std::map<std::string, int> numbers = {{"rank", grant.rank},
                                          {"rankExp", grant.rankExp},
                                          {"stamina", grant.stamina},
                                          {"money", grant.money},
                                          {"premium", grant.premium},
                                          {"friendPoints", grant.friendPoints},
                                          {"questProgress", grant.questProgress},
                                          {"boxSize", grant.boxSize}};
    // A negative number means that the value is to be left as it is, and is not sent. Zero is a
    // real value: money of 0 goes out, money of -1 does not.
    std::erase_if(numbers, [](const auto& entry) { return entry.second < 0; });
    return command(directory_, "grant",
                   {{"account", accountId},
                    {"numbers", numbers},
                    {"creatures", grant.creatures},
                    {"units", grant.units},
                    {"items", grant.items},
                    {"skills", grant.skills},
                    {"counters", grant.counters}});
}

TestServer::AccountState TestServer::account(const std::string& accountId) const {
    json document = command(directory_, "account", {{"account", accountId}});
    // The server gives the quest inside "run", while the conversion to AccountState looks for
    // every member at the top level and would throw without this key.
    document["openQuest"] = document["run"]["quest"];
    return document;
}

std::vector<std::string> TestServer::accountIds() const {
    return command(directory_, "accounts");
}

void TestServer::befriend(const std::string& from, const std::string& to, bool accepted) {
    command(directory_, "befriend", {{"from", from}, {"to", to}, {"accepted", accepted}});
}

void TestServer::setMaintenance(bool on) {
    command(directory_, "setMaintenance", {{"on", on}});
}

int TestServer::bumpPatchVersion(const std::string& path) {
    return command(directory_, "bumpPatchVersion", {{"path", path}});
}

int TestServer::bumpRebootVersion() {
    return command(directory_, "bumpRebootVersion");
}

void TestServer::setAppLevel(int level) {
    command(directory_, "setAppLevel", {{"level", level}});
}

void TestServer::fail(const std::string& path, Fault fault, int status, int times) {
    // The fault travels under its name from the table at the top, DropBefore as "dropBefore". A
    // value missing from that table would be sent as the table's first entry, so a new fault has
    // to be added there too.
    command(directory_, "fail", {{"path", path}, {"kind", fault}, {"status", status}, {"times", times}});
}

void TestServer::clearFaults() {
    command(directory_, "clearFaults");
}

void TestServer::releaseHeld() {
    command(directory_, "releaseHeld");
}

std::vector<std::string> TestServer::requests() const {
    return command(directory_, "requests");
}

int TestServer::requestCount(const std::string& path) const {
    // Fetches the whole list and counts exact matches, so a longer path that merely begins with
    // this one does not count.
    return static_cast<int>(std::ranges::count(requests(), path));
}

void TestServer::clearRequests() {
    command(directory_, "clearRequests");
}
