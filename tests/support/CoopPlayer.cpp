/*
 * Plays one device of a co-op battle and keeps it in step with the others. A hook before each
 * frame counts out the rounds, and lines overheard in the socket's log tell whether the device has
 * sent something and how its connection stands. At the end of a round these decide whether it must
 * exchange a message with the battle server before going on. The remaining methods walk through
 * the game's screens, from the choice of a quest to the return home, and each expects the screen
 * where the one before it stopped.
 */
#include "tests/support/CoopPlayer.h"

#include <thread>

#include "Classes/battle/actor/BattleMobLayer.h"
#include "Classes/battle/coop/ZqSocket.h"
#include "Classes/battle/quest/QuestRoomLayer.h"
#include "Classes/launch/home/EventLayer.h"
#include "Classes/launch/home/HomeLayer.h"
#include "Classes/ui/LoadingView.h"
#include "platform/core/MainThread.h"
#include "platform/widget/EditBox.h"
#include "tests/support/QuestSteps.h"

namespace {

// At 60 frames a second, six frames are the tenth of a second that a round lasts.
constexpr int kFramesPerRound = 6;
// For waits that may span a whole battle played by others.
constexpr double kLongestScene = 1200;
// Measured on the real clock, since no frames are played while a trip is awaited.
constexpr std::chrono::minutes kTripPatience(2);

// Gives hp and sp, then each buff's kind, value and turns, as in " 120/30(2 15 3)".
std::string describe(const ZqObjStatus& fighter) {
    std::string text = fmt::format(" {}/{}", fighter.hp, fighter.sp);
    for (const ZqObjStatusBuff* buff : fighter.buffs)
        text += fmt::format("({} {} {})", buff->kind, buff->value, buff->turns);
    return text;
}

}  // namespace

// Both hooks hold `this`, so the destructor has to take them back. The device and the lockstep are
// kept by reference and must outlive this object.
CoopPlayer::CoopPlayer(Player& device, Lockstep& lockstep, int index)
    : player(device), fighter(device), number(index), lockstep_(lockstep) {
    player.beforeFrame = [this] { beforeFrame(); };
    Player::overhearLog([this](const std::string& line) { hear(line); });
}

CoopPlayer::~CoopPlayer() {
    player.beforeFrame = nullptr;
    Player::overhearLog(nullptr);
}

// Keeping time.

void CoopPlayer::beforeFrame() {
    // Done on every frame and not just at the end of a round, as a battle step may begin and end
    // between two rounds.
    recordAction();
    if (++frames_ % kFramesPerRound != 0) return;
    // The flag is cleared before the trip, so anything sent during it counts for the next round.
    // The news goes out only after the trip, when the server has the messages.
    if (std::exchange(hasSpoken_, false)) {
        awaitRoundTrip();
        announceNews();
    }
    lockstep_.endRound(number);
    // The count is stored in any case, but only a change since the last round calls for another
    // trip, which fetches what others have sent.
    if (const int news = lockstep_.news(); std::exchange(newsHeard_, news) != news) awaitRoundTrip();
}

// The socket writes these lines, on the main thread.
void CoopPlayer::hear(const std::string& logLine) {
    if (!logLine.starts_with("co-op: ")) return;
    if (logLine.starts_with("co-op: sending") || logLine == "co-op: connected" || logLine == "co-op: closed")
        hasSpoken_ = true;
    // A new connection is usable only after the server's first event, so until then it counts as
    // authenticating.
    if (logLine == "co-op: connected") link_ = Link::Authenticating;
    if (logLine == "co-op: evt 1 from the server") link_ = Link::Open;
    if (logLine == "co-op: closed") link_ = Link::None;
    // The server has returned this device's own dummy action, which completes the trip.
    if (logLine == "co-op: act 9 from " + ZqData::getInstance()->getUniqID()) tripIsOut_ = false;
}

// Sends a dummy action and waits until it comes back, by which time messages sent before it have
// been delivered too. Throws if the server stays silent or a request does not end within the time
// allowed.
void CoopPlayer::awaitRoundTrip() {
    const auto deliverWhile = [](const std::function<bool()>& waiting) {
        const auto deadline = std::chrono::steady_clock::now() + kTripPatience;
        // The log lines that change the state waited for are written by tasks on the main thread,
        // so the loop must run those tasks itself or it would wait in vain.
        for (; waiting(); MainThread::runPosted()) {
            if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the battle server is silent");
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
    };
    // Passes at once when there is no connection.
    deliverWhile([this] { return link_ == Link::Authenticating; });
    tripIsOut_ = true;
    // The dummy action is logged as sending like any other. Unless the flag is restored, each trip
    // would call for another in the next round.
    const bool hadSpoken = hasSpoken_;
    ZqSocket::getInstance()->actionDammy();
    hasSpoken_ = hadSpoken;
    // A connection that is absent or closes on the way ends the wait too, as no answer can come
    // then.
    deliverWhile([this] { return link_ == Link::Open && tripIsOut_; });
    // A connection that is being closed counts as work.
    if (!MainThread::waitForWork(kTripPatience)) throw std::runtime_error("a request never ended");
}

void CoopPlayer::meet() {
    // The device reports its arrival first and then plays on, so its rounds still end while the
    // others catch up.
    lockstep_.arrive(number);
    player.waitUntil(
        "the other devices", [this] { return lockstep_.haveAllArrived(number); }, kLongestScene);
}

// A member's action is over in the first of these steps and an enemy's in the second; both last beyond their frame.
void CoopPlayer::recordAction() {
    BattleScene* battle = fighter.battle();
    // Without a battle the step counts as idle, so the first step of the next battle is seen as a
    // change.
    const BattleStep step = battle ? battle->getStep() : BattleStep::Idle;
    // One line for each time a step is entered, however many frames it lasts.
    if (std::exchange(lastStep_, step) == step) return;
    if (step != BattleStep::AfterAction && step != BattleStep::EnemyPhaseBarrier) return;
    const ZqObjMember* attacker = battle->getAttacker();
    record_ += fmt::format("seat {} skill {}:", attacker->seat, attacker->getMySkillIndex());
    for (const ZqObjMember* member : battle->getMember())
        record_ += fmt::format("{}+{}", describe(*member), member->specPoint);
    record_ += " against";
    for (const ZqObjEnemy* enemy : battle->getStage()->enemies) record_ += describe(*enemy);
    record_ += '\n';
}

// The road to a battle and back.

void CoopPlayer::confirmQuest(const std::string& group, const std::string& quest) {
    // Stops at the confirmation, which is where `enterLobby` takes over.
    questSteps::openGroups(player, "マルチ");
    questSteps::pickQuest(player, group, quest);
    player.tap("募 集");
    player.waitFor("スタート");
}

void CoopPlayer::listRooms(const std::string& group, const std::string& quest) {
    questSteps::openGroups(player, "マルチ");
    if (!quest.empty()) questSteps::pickQuest(player, group, quest);
    player.tap(quest.empty() ? "公開部屋を一覧で探す" : "参 加");
    player.waitFor<QuestRoomLayer>();
}

void CoopPlayer::enterWord(const std::string& button, const std::string& word) {
    player.tap(button);
    player.tap(Query::of<EditBox>());
    player.type(word);
    player.tap("決 定");
    // Until the word screen has gone, the next tap could land on it instead of on the screen
    // below.
    player.waitUntilGone(Query::of<EditBox>());
}

void CoopPlayer::enterLobby() {
    questSteps::start(player);
    fighter.awaitStep(BattleStep::Lobby);
    // The battle can reach its lobby step while the loading view still covers the screen.
    player.waitUntilGone(Query::of<LoadingView>());
}

void CoopPlayer::join(const std::string& hostName) {
    player.tap(hostName);
    enterLobby();
}

void CoopPlayer::awaitParty(int size) {
    player.waitUntil(fmt::format("a party of {}", size),
                     [&] { return std::ssize(fighter.battle()->getMember()) == size; });
    player.wait(0.5);
}

// The place is an index into the battle's list of members, and one beyond its end throws.
Vec2 CoopPlayer::iconOf(int place) const {
    BattleScene* battle = fighter.battle();
    return centreOf(*battle->getMobLayer()->viewOf(battle->getMember().at(place)));
}

void CoopPlayer::startBattle() {
    // Guests have nothing to tap and just wait for the same step as the host.
    if (fighter.battle()->isHost()) player.tap("800.013.png");
    player.waitUntil("the start", [this] { return fighter.battle()->getStep() == BattleStep::StageChange; });
}

void CoopPlayer::leaveAfter(const std::string& alert) {
    // The alert comes only when the battle ends, hence the long limit.
    player.waitFor(alert, kLongestScene);
    player.answer(alert);
    player.tap(Query("とじる").in(Query::of<EventLayer>()));
    reachHome();
}

void CoopPlayer::leaveResults() {
    questSteps::leaveResults(player);
    reachHome();
}

void CoopPlayer::reachHome() {
    player.waitFor<HomeLayer>();
    player.settle();
}
