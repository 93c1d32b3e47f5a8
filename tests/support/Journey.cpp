#include "tests/support/Journey.h"

#include <execinfo.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "Classes/launch/GameApp.h"
#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/core/Files.h"
#include "tests/support/CoopPlayer.h"

namespace {
// Noon in Japan on a Wednesday: far from the change of the game day, and the same events at every run.
constexpr int kStartTime = 1894158000;
constexpr std::uint32_t kSeed = 1;
constexpr auto kNotePatience = std::chrono::minutes(5);
/// Far more than the platform's shutdown takes, even under the sanitizers: past it, the process hangs.
constexpr unsigned kClosingPatienceSeconds = 60;

/// A crash in a child process is awkward to catch in a debugger, so it names its own stack. The sanitizers do better.
void reportCrashes() {
#ifndef __SANITIZE_ADDRESS__
    for (const int fatal : {SIGSEGV, SIGABRT, SIGFPE}) {
        std::signal(fatal, [](int number) {
            std::array<void*, 24> frames{};
            backtrace_symbols_fd(frames.data(), backtrace(frames.data(), frames.size()), STDERR_FILENO);
            std::signal(number, SIG_DFL);
            std::raise(number);
        });
    }
#endif
}
/// The threads of the process but the main one, by their names.
std::string otherThreads() {
    std::string names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (std::stoi(task.path().filename()) == getpid()) continue;
        std::string name = engine::Files::read(task.path() / "comm").value_or("?");
        while (!name.empty() && name.back() == '\n') name.pop_back();
        names += (names.empty() ? "" : ", ") + name;
    }
    return names;
}

/// A shutdown that hangs says so, rather than dying of a bare alarm.
void reportHangs() {
    std::signal(SIGALRM, [](int number) {
        constexpr std::string_view kHang = "The platform has not shut down in time: it hangs.\n";
        [[maybe_unused]] const auto written = write(STDERR_FILENO, kHang.data(), kHang.size());
        std::signal(number, SIG_DFL);
        std::raise(number);
    });
}

/// Its end is the window's close: it arms a watchdog for the shutdown that follows, which `shutdownIsDone` disarms.
struct ClosingWatch final {
    ClosingWatch() { reportHangs(); }
    ClosingWatch(const ClosingWatch&) = delete;
    ClosingWatch& operator=(const ClosingWatch&) = delete;
    ~ClosingWatch() { alarm(kClosingPatienceSeconds); }

    static void shutdownIsDone() { alarm(0); }
};

/// A thread that outlives the platform could post into it, or write the player's files after the process has been
/// told that all is saved. The platform names its own.
void expectNoThreadLeft() {
    EXPECT_EQ(otherThreads(), "") << "threads are left after the platform has shut down";
}
}  // namespace

Journey::Journey(TestServer::RelayRate relayRate) : server(scratch / "server", relayRate) {
    server.setTime(kStartTime);
    server.setSeed(kSeed);
    shotDirectory_ = common::buildDirectory() / "shots" / testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(shotDirectory_);
}

int Journey::start(const std::string& device, const Script& script) {
    ++launches_;
    std::fflush(nullptr);
    const pid_t process = fork();
    if (process != 0) return process;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    reportCrashes();
    Player::watchWarnings();
    try {
        runGame(device, script);
    } catch (const std::exception& error) {
        ADD_FAILURE() << device << ", launch " << launches_ << ": " << error.what();
    }
    for (const LaunchCheck& check : launchChecks()) check.end();
    Player::checkWarnings();
    std::exit(HasFailure() ? 1 : 0);
}

void Journey::runGame(const std::string& device, const Script& script) {
    common::Settings::setCurrent(common::Settings::load(server.settingsPath()));
    GameApp game;
    const Driver::Options options{.packageDirectory = common::buildDirectory() / "package",
                                  .dataDirectory = dataDirectory(device),
                                  .shotDirectory = shotDirectory_,
                                  .startTime = server.time(),
                                  .seed = kSeed + launches_};
    for (const LaunchCheck& check : launchChecks()) check.begin();
    {
        Player player(game, options, server, std::to_string(launches_) + "-");
        const ClosingWatch watch;
        if (windowSize.width > 0) player.resizeWindow(windowSize);
        player.launch();
        script(player);
    }
    ClosingWatch::shutdownIsDone();
    expectNoThreadLeft();
}

std::vector<Journey::LaunchCheck>& Journey::launchChecks() {
    static std::vector<LaunchCheck> checks;
    return checks;
}

void Journey::finish(int process) {
    int status = 0;
    ASSERT_EQ(waitpid(process, &status, 0), process);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        throw std::runtime_error(fmt::format("the game hung as it shut down, for over {} s", kClosingPatienceSeconds));
    }
    if (WIFSIGNALED(status)) throw std::runtime_error(std::string("the game died: ") + strsignal(WTERMSIG(status)));
    // Later launches build on this one, so the journey ends here.
    if (WEXITSTATUS(status) != 0) throw std::runtime_error("the launch failed; see above");
}

void Journey::playTogether(const std::vector<TestServer::Account>& accounts,
                           const std::function<void(CoopPlayer&)>& script) {
    const int devices = static_cast<int>(accounts.size());
    Lockstep lockstep(devices);
    std::vector<int> processes;
    for (int number = 0; number < devices; ++number) {
        processes.push_back(start("phone-" + std::to_string(number), [&](Player& player) {
            player.logIn(accounts[number]);
            CoopPlayer me(player, lockstep, number);
            script(me);
        }));
    }
    lockstep.supervise(processes, server, [this](int process) { finish(process); });
}

void Journey::remember(const std::string& key, const std::string& value) const {
    // Set aside and renamed, so that a reader never sees half of it. It need not outlast the machine.
    const std::filesystem::path note = scratch / ("note-" + key);
    const std::filesystem::path aside = note.string() + ".part";
    {
        std::ofstream file(aside, std::ios::binary);
        file << value;
        ASSERT_TRUE(file.flush()) << "cannot note " << key;
    }
    std::filesystem::rename(aside, note);
}

bool Journey::isRemembered(const std::string& key) const {
    return std::filesystem::exists(scratch / ("note-" + key));
}

std::string Journey::recall(const std::string& key) const {
    const auto deadline = std::chrono::steady_clock::now() + kNotePatience;
    while (!isRemembered(key)) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("nobody noted " + key);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return engine::Files::read(scratch / ("note-" + key)).value_or("");
}
