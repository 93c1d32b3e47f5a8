/*
 * Drives the game by taps and waits in terms of its own screens, and turns its log into test
 * results. Actions wait for a node or for the screen to settle, and `isBusy` adds the hub's own
 * signs of work to those of the base driver. The log state is shared by the whole process: the
 * observer set by `watchWarnings` fills it, while `checkWarnings` and `takeSounds` empty it.
 */
#include "tests/support/Player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <set>

#include "Classes/launch/home/EventLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/MainScene.h"
#include "Classes/ui/RewardView.h"
#include "platform/core/Files.h"
#include "platform/scene/Director.h"
#include "tests/support/Journey.h"

namespace {
// Guards `warnings`, `logListener` and `sounds`, as the observer runs on whichever thread logs.
std::mutex warningsMutex;
std::set<std::string> warnings;
std::vector<std::string> allowedWarnings;
std::function<void(const std::string&)> logListener;
std::vector<int> sounds;
}  // namespace

Player::Player(Application& game, const Options& options, TestServer& server, std::string shotPrefix)
    : Driver(game, options), server_(server), shotPrefix_(std::move(shotPrefix)) {}

void Player::storeAccount(const TestServer::Account& account) {
    ZqData::saveWithCode(account.code, [](bool stored) { EXPECT_TRUE(stored) << "the account code was not stored"; });
}

void Player::passTitle() {
    tap("900.005.png");
}

void Player::logIn() {
    passTitle();
    enterHub();
}

void Player::enterHub() {
    // The corner holds no button, so these taps only move a login bonus along.
    tapAtUntil({5, 5}, "the hub", [this] { return hub() || find<RewardView>(); });
    // The taps also stop at a reward, which can come up before the hub; it is closed first, and
    // the hub awaited after it.
    if (!hub()) {
        answer("ゲットしました！");
        waitFor<MainScene>();
    }
    if (Zq::getTutorialNo() >= TutorialNo::Farewell) {
        tap(Query("とじる").in(Query::of<EventLayer>()));
        waitUntilGone(Query::of<EventLayer>());
    }
    settle();
}

void Player::logIn(const TestServer::Account& account) {
    storeAccount(account);
    logIn();
}

MainScene* Player::hub() const {
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<MainScene*>(child)) return found;
    }
    return nullptr;
}

Vec2 Player::onBand(Vec2 designPoint) {
    return designPoint + Vec2(ZqData::getInstance()->screenOffset.width, 0);
}

void Player::openMenu(Menu entry) {
    constexpr float kColumn = 125;
    settle();
    // Aims at the middle of the entry's column: `Gacha` is 3, so (3 + 0.5) * 125 = 437.5 across,
    // before the margin is added.
    tapAt(onBand({(static_cast<float>(entry) + 0.5f) * kColumn, 60}));
    settle();
}

void Player::goBack() {
    tap("100.070.png");
    settle();
}

void Player::answer(const std::string& text, const std::string& button) {
    // The reference keeps the node alive, so that it can still be asked once the alert is removed.
    // Another alert with the same text does not prolong the wait.
    const RefPtr<Node> message = waitFor(Query(text).in(Query::of<AlertView>()));
    tap(Query(button).in(Query::of<AlertView>()));
    waitUntil("the alert to close", [&] { return !message->isRunning(); });
}

void Player::shot(const std::string& name) {
    settle();
    screenshot(fmt::format("{}{:02}-{}", shotPrefix_, ++shots_, name));
}

void Player::film(const std::string& name, const std::vector<double>& moments) {
    // Moments count from the start and must rise: 0.5 and 1.25 wait 0.5 and then 0.75. Nothing
    // settles in between, as that could let the animation run out.
    for (double now = 0; const double moment : moments) {
        wait(moment - now);
        now = moment;
        screenshot(fmt::format("{}{:02}-{}", shotPrefix_, ++shots_, name));
    }
}

void Player::skipTime(double seconds) {
    // The server moves by whole seconds: 2.7 advances it by 2.
    server_.advanceTime(static_cast<int>(seconds));
    Driver::skipTime(seconds);
}

bool Player::isBusy() const {
    const MainScene* scene = hub();
    if (Driver::isBusy() || (scene && (scene->busy || (scene->currentLayer && scene->currentLayer->busy)))) return true;
    return scene && std::ranges::any_of(scene->getChildren(),
                                        [](const Node* child) { return dynamic_cast<const LoadingView*>(child); });
}

void Player::allowWarning(const std::string& text) {
    allowedWarnings.push_back(text);
}

void Player::kill() {
    // The journeys that end this way go on from what was saved before it, as a kill between saves would.
    Files::waitForSaves();
    // `_exit` runs no destructors and flushes no streams, so the checks and the flush are done by
    // hand. The checks come before the exit status, which carries any failure to the parent
    // process.
    for (const Journey::LaunchCheck& check : Journey::launchChecks()) check.end();
    checkWarnings();
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

std::vector<int> Player::takeSounds() {
    const std::scoped_lock lock(warningsMutex);
    return std::exchange(sounds, {});
}

bool Player::hasLogged(const std::string& event) const {
    return Files::read(Zq::getResoucePath() + "events.log").value_or("").find(event) != std::string::npos;
}

void Player::watchWarnings() {
    engine::log::setLevel(engine::log::Level::Warning);
    // The listener is called with the mutex held, so one that logged would block on it.
    engine::log::setObserver([](engine::log::Level level, const std::string& message) {
        const std::scoped_lock lock(warningsMutex);
        if (level >= engine::log::Level::Warning) warnings.insert(message);
        if (logListener) logListener(message);
        // A line such as `effect sound/SE012.wav` adds 12, as `stoi` stops at the first character
        // that is no digit.
        const size_t name = message.rfind("/SE");
        if (message.starts_with("effect ") && name != std::string::npos)
            sounds.push_back(std::stoi(message.substr(name + 3)));
    });
}

void Player::overhearLog(std::function<void(const std::string&)> listener) {
    const std::scoped_lock lock(warningsMutex);
    logListener = std::move(listener);
}

void Player::checkWarnings() {
    const std::scoped_lock lock(warningsMutex);
    // Taking the set empties it, so a later check does not report the same entry again. Equal
    // messages logged before the check make one failure.
    for (const std::string& warning : std::exchange(warnings, {})) {
        const auto covers = [&](const std::string& text) { return warning.find(text) != std::string::npos; };
        if (std::ranges::none_of(allowedWarnings, covers)) ADD_FAILURE() << "Logged: " << warning;
    }
}
