/*
 * Turns a battle into a single property-list file and back. Writing joins progress, room, party
 * and waves into JSON, scrambles it and encodes it as base64; reading undoes these steps in
 * reverse and then rejects a battle that could not be played on. The scene versions wrap the ones
 * that need no scene. Nothing is held in memory between calls, so the file is the only shared
 * state.
 */
#include "Classes/battle/BattleData.h"

#include <algorithm>

#include "Classes/battle/BattleScene.h"
#include "Classes/model/battle/ConvertValues.h"
#include "Classes/net/ZqHttp.h"
#include "common/Codings.h"
#include "common/Settings.h"
#include "platform/core/Files.h"

namespace {

/// Far beyond any real battle, and far from the end of an int.
constexpr int kMaxCount = 1'000'000;

// Serves both directions, since a second run with the same keys gives back the input. A file
// written under other keys therefore does not read back.
std::string scramble(std::string bytes) {
    return common::xorPasses(std::move(bytes), common::Settings::current().resumeFileKeys);
}

std::unique_ptr<Json> readResumeText() {
    const Value file = Files::readPropertyList(BattleData::_getSaveFilePath());
    const int length = file["k"].asInt();
    // As an argument of substr, a negative length would become a huge unsigned count and cut
    // nothing off.
    if (length < 0) return nullptr;
    return Json::parse(scramble(common::base64Decode(file["m"].asString())).substr(0, length));
}

bool isCount(int value) {
    return value >= 0 && value <= kMaxCount;
}

// The dead are tested too: one fallen enemy with a maxHp of 0 rejects the whole wave.
bool canFight(const ZqObjStageEnemy* wave) {
    // An enemy that never waits would keep the turn to itself.
    const auto sound = [](const ZqObjEnemy* enemy) { return enemy->maxHp > 0 && enemy->turnInterval > 0; };
    return wave->countLiving() > 0 && std::ranges::all_of(wave->enemies, sound);
}

// The order of the tests matters: pointers come before their use, and isCount rules out negative
// indexes before they subscript the party or move the iterator. An empty party or wave list fails,
// because no index is below a size of 0. Waves already beaten are not examined: at stageIndex 1 of
// three, waves 1 and 2 must be able to fight, while wave 0 may have nobody left.
bool canGoOn(const SavedBattle& battle) {
    if (!battle.progress || !battle.room || battle.room->questId <= 0 || !isCount(battle.room->turnLimit)) return false;
    const ZqObjBattle& progress = *battle.progress;
    const auto counts = {progress.stageIndex.getInt(),
                         progress.attackerIndex.getInt(),
                         progress.turn.getInt(),
                         progress.dropItems,
                         progress.dropBox1,
                         progress.dropBox2,
                         progress.dropBox3};
    return std::ranges::all_of(counts, isCount) && battle.party.size() <= BattleScene::kMaxPartySize &&
           progress.attackerIndex < std::ssize(battle.party) && battle.party[progress.attackerIndex]->isAlive() &&
           progress.stageIndex < std::ssize(battle.waves) &&
           std::all_of(battle.waves.begin() + progress.stageIndex.getInt(), battle.waves.end(), canFight);
}

}  // namespace

bool BattleData::save(BattleScene* scene, Files::Saved done) {
    if (!scene || !scene->isAuthority()) return false;
    if (!scene->getBattleData() || !scene->getRoom() || scene->getMember().empty() || scene->getEnemy().empty()) {
        return false;
    }
    write({scene->getBattleData(), scene->getRoom(), scene->getMember(), scene->getEnemy()}, std::move(done));
    return true;
}

void BattleData::write(const SavedBattle& battle, Files::Saved done) {
    // The text is complete before any writing is queued, so the battle may change its objects
    // afterwards without altering what is saved.
    const std::string text = ZqHttp::encodeJSON({{"data", battle.progress->convertValue()},
                                                 {"room", battle.room->convertValue()},
                                                 {"member", convertValues(battle.party)},
                                                 {"enemy", convertValues(battle.waves)}});
    // `k` is the length before scrambling and encoding, because readResumeText cuts the decoded
    // bytes back to it.
    const ValueMap file{{"m", common::base64Encode(scramble(text))}, {"k", static_cast<int>(text.size())}};
    // The old file is this battle's last turn, which is worth keeping; but at the first save it is another battle's.
    Files::Chain chain;
    // The removal below follows this write on the same chain. A write that fails at turn 3 leaves
    // the earlier file in place, while one that fails at turn 0 leaves none.
    Files::writePropertyList(_getSaveFilePath(), file, std::move(done), &chain);
    if (battle.progress->turn == 0) Files::remove(_getSaveFilePath(), {}, &chain.then(Files::Chain::Step::IfFailed));
}

std::optional<SavedBattle> BattleData::read() {
    const std::unique_ptr<Json> root = readResumeText();
    if (!root) return std::nullopt;
    const RecordList<ZqObjStageEnemy> waves = ZqObjStageEnemy::makeVector(root->get("enemy"));
    SavedBattle battle{ZqObjBattle::make(root->get("data")), ZqObjRoom::make(root->get("room")),
                       ZqObjMember::makeSeated(root->get("member")), orEmpty(waves)};
    if (!canGoOn(battle)) return std::nullopt;
    return battle;
}

bool BattleData::load(BattleScene* scene) {
    const std::optional<SavedBattle> battle = read();
    if (!scene || !battle) return false;
    load(scene, *battle);
    return true;
}

// The scene takes the battle's own progress and room rather than copies, so playing on changes
// them for every holder.
void BattleData::load(BattleScene* scene, const SavedBattle& battle) {
    scene->removeAllData();
    scene->setBattleData(battle.progress);
    scene->setRoom(battle.room);
    scene->setMember(battle.party);
    scene->setEnemy(battle.waves);
}

bool BattleData::checkSaveData() {
    return Files::exists(_getSaveFilePath());
}

void BattleData::removeSaveData() {
    Files::remove(_getSaveFilePath());
}

std::string BattleData::_getSaveFilePath() {
    return Files::getWritablePath() + "d0x001";
}
