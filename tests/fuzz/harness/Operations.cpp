/*
 * Drives the client's API functions by path and remembers what they hand back, so that a later
 * operation can use an earlier result. run() finds the path in kErrands, starts the operation with
 * a Done as its callback, and runs the frames that bring the reply; Done then passes each result
 * to the Memory. takeBattle() turns the remembered party, waves and room into a scene. record()
 * plays every errand against the local server and keeps the traffic as scripts.
 */
#include "tests/fuzz/harness/Operations.h"

#include "Classes/battle/BattleScene.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ZqApiAction.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/net/ZqApiFriend.h"
#include "Classes/net/ZqApiInfo.h"
#include "Classes/net/ZqApiItem.h"
#include "Classes/net/ZqApiMarket.h"
#include "Classes/net/ZqApiMaster.h"
#include "Classes/net/ZqApiMission.h"
#include "Classes/net/ZqApiMob.h"
#include "Classes/net/ZqApiPurchase.h"
#include "Classes/net/ZqApiQuest.h"
#include "Classes/net/ZqApiSetting.h"
#include "Classes/net/ZqApiShop.h"
#include "Classes/net/ZqApiSkill.h"
#include "Classes/net/ZqResouce.h"
#include "common/Settings.h"
#include "common/StoreReceipt.h"
#include "tests/fuzz/harness/Device.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Reading.h"

namespace fuzz {

/// What earlier operations have handed back.
struct Operations::Memory {
    // Takes results that have no overload of their own and ignores them. It also wins over a
    // conversion to a base class, so a new type derived from ZqObjMob needs its own overload to be
    // read as a creature.
    void take(const auto&) {}
    void take(ZqObjMob* mob) {
        if (mob) readCreature(*mob);
    }
    // A list comes here record by record, so `guest` ends as the last one. It is then read as a
    // creature as well.
    void take(ZqObjFriend* other) { take(static_cast<ZqObjMob*>(guest = other)); }
    void take(ZqObjMember* member) { party.emplace_back(member); }
    void take(ZqObjStageEnemy* wave) { waves.emplace_back(wave); }
    // A null result keeps the earlier room, and the first is a blank one, so `room` is never null
    // when a later operation passes it on.
    void take(ZqObjRoom* found) { room = found ? found : room.get(); }
    void take(ZqObjMarket* found) { listing = found; }
    // Without a skill the id falls back to 0, so the steps after a failed making still run, but do
    // not reuse an older id.
    void take(ZqObjSkill* made) { skillId = made ? made->skillId.getInt() : 0; }
    // The last pack of the list stays, and sendReceipt() names it in its receipt.
    void take(ZqMstPurchase* pack) { productId = pack->productId; }
    template <class T>
    void take(const RefPtr<T>& record) {
        take(record.get());
    }
    template <class T>
    void take(const RecordList<T>& list) {
        for (T* record : orEmpty(list)) take(record);
    }

    RefPtr<ZqObjRoom> room = makeRef<ZqObjRoom>();
    RefPtr<ZqObjMarket> listing = makeRef<ZqObjMarket>();
    RefPtr<ZqObjFriend> guest;
    RefVector<ZqObjMember> party;
    RefVector<ZqObjStageEnemy> waves;
    int skillId = 0;
    std::string productId;
    // Whether the last operation's callback came with a good status. run() clears it first, so an
    // operation that never calls back counts as failed.
    bool succeeded = false;
};

namespace {

using Memory = Operations::Memory;

/// The callback of any operation.
struct Done {
    // Takes any number of results, from left to right. They are taken whatever the status says,
    // since a failed reply may carry records too.
    template <class... Results>
    void operator()(ApiStatus status, const Results&... results) const {
        memory->succeeded = status.ok();
        (memory->take(results), ...);
    }
    // Lets the rows below write d->room for the memory's room.
    Memory* operator->() const { return memory; }

    // Not owned. Copies of Done wait in callbacks, so the Operations that holds the memory must
    // outlive the replies.
    Memory* memory;
};

ZqData& data() {
    return *ZqData::getInstance();
}

/// A reply may have taken any record away, and no screen would then offer it. A blank one keeps the script going.
template <class T>
RefPtr<T> orBlank(T* record) {
    return record ? RefPtr(record) : makeRef<T>();
}
template <class T>
RefPtr<T> first(const RecordList<T>& list) {
    // A missing or an empty list gives a blank record.
    return orBlank(orEmpty(list).empty() ? nullptr : list->front().get());
}
RefPtr<ZqObjMob> mob(int uniqId) {
    return orBlank(data().getMobWithID(uniqId));
}
RefPtr<ZqObjItem> item(int itemId) {
    return orBlank(data().getItemWithID(itemId));
}

// LocalWorld gives the hero three creatures of species 13: the one at level 30 is the base and the
// two at level 1 are the materials. The route comes from the client's own tables, so a reply that
// changed them changes the request.
void evolve(Done done) {
    const RefPtr<ZqObjMob> base = mob(owned::Evolver);
    ZqApiAction::startEvo(base, first(ZqMaster::getInstance()->getMobEvoWithMID(base->masterId)),
                          {mob(owned::EvolverTwin), mob(owned::EvolverTriplet)}, done);
}

// Needs "/purchase/get" before it, which leaves the product id; the two therefore share an errand.
// The signature is made over the same text that is sent.
void sendReceipt(Done done) {
    const std::string receipt = common::StoreReceipt{"order", done->productId, 1}.toText();
    ZqApiPurchase::finish(receipt, common::StoreReceipt::sign(receipt, common::Settings::current().storeReceiptKey),
                          done);
}

void claimMission(Done done) {
    const RefVector<ZqObjMission>& missions = orEmpty(data().missions);
    // Looks for a mission that can be claimed. When none is cleared, the request goes out with a
    // blank one.
    const auto cleared = std::ranges::find_if(missions, &ZqObjMission::isCleared);
    ZqApiMission::clear(orBlank(cleared == missions.end() ? nullptr : cleared->get()), done);
}

// `path` is the key for run() and the name in record()'s message; the request's own path comes
// from the client function. Done fits any callback type, so a function that takes nothing but a
// callback can stand in a row as it is.
struct Operation {
    std::string path;
    std::function<void(Done)> start;
};

/// Each row is an errand.
const std::vector<std::vector<Operation>> kErrands = {
    {{"/auth/regist", [](Done d) { ZqApiAuth::regist("旅人", d); }}},
    {{"/auth/check", [](Done d) { ZqApiAuth::check(d, true); }}},
    {{"/auth/start", ZqApiAuth::start}},
    {{"/setting/confirm", [](Done d) { ZqApiSetting::confirm("旅人", "よろしく", d); }}},
    {{"/setting/set_cpass", [](Done d) { ZqApiAuth::setCpass("012345", d); }},
     {"/auth/restore", [](Done d) { ZqApiAuth::restore(data().user->restoreId, "012345", d); }}},
    {{"/resouce/get_patch", ZqResouce::checkPatch}},
    {{"/resouce/get_list", [](Done d) { ZqResouce::checkList("006", d, false); }}},
    {{"/master/mob", ZqApiMaster::getMob}},
    {{"/master/mob_skill", ZqApiMaster::getMobSkill}},
    {{"/master/mob_evo", ZqApiMaster::getMobEvo}},
    {{"/master/skill", ZqApiMaster::getSkill}},
    {{"/master/item", ZqApiMaster::getItem}},
    {{"/master/quest", ZqApiMaster::getQuest}},
    {{"/master/quest_group", ZqApiMaster::getQuestGroup}},
    {{"/quest/get_event", ZqApiMaster::getQuestEvent}},
    {{"/mob/get", ZqApiMob::getMob}, {"/mob/get_skill", ZqApiMob::getSkill}, {"/unit/get", ZqApiMob::getUnit}},
    {{"/item/get", ZqApiItem::getItem}},
    {{"/unit/set_unit",
      [](Done d) {
          // Two of the creatures that LocalWorld adds, with the ids 9 and 4.
          ZqApiMob::setUnit(1, {int{owned::Rare}, int{owned::Pupil}}, d);
      }}},
    {{"/mob/set_lock", [](Done d) { ZqApiMob::setLock(mob(owned::Rare), 1, d); }}},
    {{"/mob/sell", [](Done d) { ZqApiMob::sell({mob(owned::Rare)}, d); }}},
    {{"/action/mix", [](Done d) { ZqApiAction::startMix(mob(owned::Pupil), {mob(owned::Fodder)}, d); }}},
    {{"/action/evo", evolve}},
    {{"/action/unlimit", [](Done d) { ZqApiAction::startUnlimit(mob(owned::Rare), 4, d); }}},
    {{"/action/spec_up", [](Done d) { ZqApiAction::startSpecUp(mob(owned::Rare), mob(owned::RareTwin), d); }}},
    {{"/skill/make", [](Done d) { ZqApiSkill::make(item(owned::SkillBook), {}, d); }},
     {"/skill/make", [](Done d) { ZqApiSkill::make(item(owned::SkillBook), {}, d); }},
     {"/skill/get", ZqApiSkill::getSkill},
     {"/mob/set_skill", [](Done d) { ZqApiMob::setSkill(mob(owned::Pupil), d->skillId, d); }},
     {"/mob/upd_skill", [](Done d) { ZqApiMob::updateSkill(mob(owned::Pupil), d->skillId, d); }},
     {"/mob/del_skill", [](Done d) { ZqApiMob::deleteSkill(mob(owned::Pupil), d->skillId, d); }}},
    {{"/friend/search", [](Done d) { ZqApiFriend::search(kOtherId, d); }},
     {"/friend/send", [](Done d) { ZqApiFriend::send(kOtherId, d); }},
     {"/friend/get", ZqApiFriend::getFriend},
     {"/friend/delete", [](Done d) { ZqApiFriend::fdelete(kOtherId, d); }}},
    {{"/friend/confirm", [](Done d) { ZqApiFriend::confirm(kAskerId, d); }}},
    {{"/friend/get_guest", ZqApiFriend::getGuest},
     {"/quest/start_s", [](Done d) { ZqApiQuest::startSingle(d->guest, d); }},
     {"/quest/q_continue", ZqApiQuest::startContinue},
     {"/quest/result", [](Done d) { ZqApiQuest::startResult(d->room, d); }}},
    {{"/quest/make_room", [](Done d) { ZqApiQuest::makeRoom("012345", d); }},
     {"/quest/open_room", [](Done d) { ZqApiQuest::openRoom(d->room, d); }},
     {"/quest/close_room", [](Done d) { ZqApiQuest::closeRoom(d->room, d); }},
     {"/quest/cancel_room", [](Done d) { ZqApiQuest::cancelRoom(d->room, d); }}},
    {{"/quest/get_room",
      [](Done d) {
          ZqApiQuest::getRoom({{"mode", 1}}, d);
      }},
     {"/quest/check_room", [](Done d) { ZqApiQuest::checkRoom(d->room, d); }}},
    {{"/gacha/pre_begin", ZqApiShop::PreGachaBegin}, {"/gacha/pre_commit", ZqApiShop::PreGachaCommit}},
    {{"/gacha/get", ZqApiMaster::getGacha},
     {"/gacha/start", [](Done d) { ZqApiShop::startGacha(first(ZqMaster::getInstance()->gachaList), 1, d); }}},
    {{"/shop/buy_stamina", ZqApiShop::buyStamina}},
    {{"/shop/ex_box", [](Done d) { ZqApiShop::extraBox(2, d); }}},
    {{"/shop/get", ZqApiShop::getItem}, {"/shop/buy", [](Done d) { ZqApiShop::buy(first(data().shopItems), d); }}},
    {{"/purchase/get", ZqApiPurchase::get}, {"/purchase/finish_and", sendReceipt}},
    {{"/market/get", ZqApiMarket::getItem},
     {"/market/item", [](Done d) { ZqApiMarket::getMarket(item(owned::Shard), d); }},
     {"/market/buy", [](Done d) { ZqApiMarket::buy(d->listing, 1, d); }}},
    {{"/market/open", [](Done d) { ZqApiMarket::open(item(owned::Shard), 10, 100, d); }},
     {"/market/my", ZqApiMarket::getMyItem},
     {"/market/close", [](Done d) { ZqApiMarket::close(d->listing, d); }}},
    {{"/info/get", ZqApiInfo::getInfo}, {"/info/open", [](Done d) { ZqApiInfo::open(first(data().infos), d); }}},
    {{"/mission/get", ZqApiMission::getMission}, {"/mission/clear", claimMission}},
};

}  // namespace

Operations::Operations() : memory_(std::make_unique<Memory>()) {}

// Defined here, where Memory is complete, as the unique_ptr needs that to delete it.
Operations::~Operations() = default;

void Operations::run(const std::string& path) {
    memory_->succeeded = false;
    // Party and waves add up over a reply, so those of an earlier operation must go first. Room,
    // listing, guest and skill id stay, because later steps of an errand work with them.
    memory_->party.clear();
    memory_->waves.clear();
    for (const std::vector<Operation>& errand : kErrands) {
        // Takes the first match, so rows with the same path must start the same thing, as the two
        // of "/skill/make" do.
        const auto operation = std::ranges::find(errand, path, &Operation::path);
        if (operation == errand.end()) continue;
        operation->start({memory_.get()});
        // One frame for the reply, and one to close its alert.
        return Device::run(2);
    }
}

Scene* Operations::takeBattle() {
    // Both lists are empty unless the last operation filled them, so any other operation in
    // between gives null here.
    if (memory_->party.empty() || memory_->waves.empty()) return nullptr;
    return BattleScene::createScene([this](BattleScene* battle) {
        battle->setRoom(memory_->room);
        // Moves the party out, so that the next call finds it empty and returns null.
        battle->setMember(std::exchange(memory_->party, {}));
        battle->setEnemy(memory_->waves);
    });
}

// World and device go back to their start before each errand, so errands do not depend on one
// another. Within one errand the operations share a memory and run in the order of the row.
std::vector<Operations::Errand> Operations::record(Device& device) {
    std::vector<Errand> recorded;
    std::string refused;
    for (const std::vector<Operation>& errand : kErrands) {
        device.world.rewind();
        // Must come before emplace_back() below: it drops the server function of the last round,
        // whose reference to its record may dangle once the vector grows.
        device.reset();
        // LocalWorld::post() puts the hero's real code in place of this name, so a script need not
        // hold the key itself. It follows reset(), which would put back the state after the login.
        ZqData::saveWithCode("hero");
        Errand& record = recorded.emplace_back();
        device.setServer([&](const std::string& path, const std::string& request) {
            // The label is the path that the client really asked for, so an operation that sends
            // several requests leaves several steps.
            record.requests.push_back({path, request});
            record.replies.push_back({path, device.world.post(path, request)});
            return record.replies.back().text;
        });
        Operations operations;
        for (const Operation& operation : errand) {
            operations.run(operation.path);
            // Failures are gathered and not thrown at once, so the message names all of them.
            if (!operations.memory_->succeeded) refused += " " + operation.path;
        }
    }
    // Comes before expect(), which may throw: the server function refers to locals of this method
    // and must not outlive them.
    device.reset();
    expect(refused.empty(), "these succeed:" + refused);
    return recorded;
}

}  // namespace fuzz
