/*
 * Sends the quest and room requests and turns their replies into rooms, members and enemy waves.
 * startSingle and makeRoom take the quest and unit from the selection in ZqData and put the
 * members together on the client, while the waves come from the reply's "e" block. The calls on an
 * existing room need only the id in the ZqObjRoom they are given. startResult closes the sequence:
 * it hands the reply to updateAllData, so ZqData already holds the rewards when the callback runs.
 */
#include "Classes/net/ZqApiQuest.h"

#include "Classes/net/ApiRequest.h"

namespace {

constexpr int kHostSeat = 0;

// Gives an empty name while ZqData has no user, so members can still be made.
std::string playerName() {
    const ZqObjUser* user = ZqData::getInstance()->user;
    return user ? user->name : std::string();
}

/// Null when no member can be made of the creature.
RefPtr<ZqObjMember> makeMember(const ZqObjMob* mob, const std::string& ownerId, const std::string& ownerName,
                               int seat) {
    const RefPtr<ZqObjMember> member = ZqObjMember::create(mob);
    if (!member) return nullptr;
    member->ownerId = ownerId;
    member->ownerName = ownerName;
    member->seat = seat;
    return member;
}

RefVector<ZqObjMember> makeSoloParty(const ZqObjFriend* guest) {
    const ZqData& data = *ZqData::getInstance();
    RefVector<ZqObjMember> party;
    const auto join = [&party](const ZqObjMob* mob, const std::string& ownerId, const std::string& ownerName) {
        // The seat is the party's size plus one, taken before the member is added, so a creature
        // that yields no member leaves no gap: if the second of three fails, the third gets seat
        // 2.
        RefPtr<ZqObjMember> member = makeMember(mob, ownerId, ownerName, static_cast<int>(party.size()) + 1);
        if (member) party.push_back(member);
        return member;
    };
    // Without a selected unit the party holds the guest alone, or nobody.
    if (const RefVector<ZqObjMob>* unit = data.getSelectedUnit()) {
        for (const ZqObjMob* mob : *unit) join(mob, data.getUniqID(), playerName());
    }
    if (!guest) return party;
    // The party and this pointer share one member, so the flag set here also shows in the party.
    // It is skipped when the guest yielded no member.
    if (const auto member = join(guest, guest->friendUniqId, guest->friendName)) member->guest = true;
    return party;
}

// The room is dereferenced at once, so it must not be null.
ApiRequest roomRequest(const char* path, const ZqObjRoom* room) {
    return ApiRequest(path).with("room", room->roomId);
}

}  // namespace

void ZqApiQuest::startSingle(ZqObjFriend* guest, const StartReply& callback) {
    const ZqData& data = *ZqData::getInstance();
    // Held by its own reference, so the reply builds its room from the quest that was started even
    // if the selection changes in the meantime.
    const RefPtr<ZqMstQuest> quest = data.selectedQuest;
    if (!quest) return;
    ApiRequest request("/quest/start_s");
    // selectedUnit counts from 0 but the request counts from 1, so the first unit goes out as 1.
    request.with("quest", quest->id).with("unit", data.selectedUnit + 1);
    if (guest) request.with("friend", guest->friendUniqId);
    request.fetch(callback, [quest, guest = RefPtr(guest)](const Json& root, const auto& done) {
        ApiRequest::applyCommonBlocks(root);
        // This room is made on the client, with the player as its owner; from this reply only the
        // waves are read directly.
        const RefPtr<ZqObjRoom> room = ZqObjRoom::makeWithQuest(quest);
        room->ownerId = ZqData::getInstance()->getUniqID();
        room->ownerName = playerName();
        done(ApiStatus::Ok, room, makeSoloParty(guest), ZqObjStageEnemy::makeVector(root.get("e")));
    });
}

void ZqApiQuest::makeRoom(const std::string& word, const StartReply& callback) {
    const ZqData& data = *ZqData::getInstance();
    const RefPtr<ZqObjMob> leader = data.getSelectedUnitMob();
    if (!data.selectedQuest || !leader) return;
    ApiRequest request("/quest/make_room");
    request.with("quest", data.selectedQuest->id).with("mob", leader->uniqId);
    if (!word.empty()) request.with("word", word);
    request.fetch(callback, [leader](const Json& root, const auto& done) {
        ApiRequest::applyCommonBlocks(root);
        const RefPtr<ZqObjMember> host =
            makeMember(leader, ZqData::getInstance()->getUniqID(), playerName(), kHostSeat);
        // The common blocks have been applied by now, so ZqData is up to date even when the host
        // can't be made and the callback gets NotFound with no room, party or waves.
        if (!host) return done(ApiStatus::NotFound, nullptr, std::nullopt, std::nullopt);
        done(ApiStatus::Ok, ZqObjRoom::make(root.get("r")), RefVector<ZqObjMember>{host},
             ZqObjStageEnemy::makeVector(root.get("e")));
    });
}

void ZqApiQuest::openRoom(const ZqObjRoom* room, const ApiReply<>& callback) {
    roomRequest("/quest/open_room", room).send(callback, ApiRequest::applyNothing);
}

void ZqApiQuest::closeRoom(const ZqObjRoom* room, const ApiReply<>& callback) {
    roomRequest("/quest/close_room", room).send(callback);
}

void ZqApiQuest::cancelRoom(const ZqObjRoom* room, const ApiReply<>& callback) {
    roomRequest("/quest/cancel_room", room).send(callback);
}

void ZqApiQuest::checkRoom(const ZqObjRoom* room,
                           const ApiReply<RefPtr<ZqObjRoom>, RecordList<ZqObjStageEnemy>>& callback) {
    roomRequest("/quest/check_room", room).fetch(callback, [](const Json& root, const auto& done) {
        done(ApiStatus::Ok, ZqObjRoom::make(root.get("r")), ZqObjStageEnemy::makeVector(root.get("e")));
    });
}

void ZqApiQuest::getRoom(const ValueMap& query, const ApiReply<RecordList<ZqObjRoom>>& callback) {
    ApiRequest request("/quest/get_room");
    for (const auto& [key, value] : query) request.with(key, value);
    request.fetch(callback, [](const Json& root, const auto& done) {
        done(ApiStatus::Ok, ZqObjRoom::makeVectorKeepingEmpty(root.get("r")));
    });
}

void ZqApiQuest::startResult(const ZqObjRoom* room, const ResultReply& callback) {
    const ZqData& data = *ZqData::getInstance();
    ApiRequest request("/quest/result");
    request.with("quest", room->questId);
    // "parent" goes along for a solo quest and for the room's owner; a player in somebody else's
    // room leaves it out.
    if (data.questMode == QuestMode::Single || room->ownerId == data.getUniqID()) request.with("parent", 1);
    request.fetch(callback, [](const Json& root, const auto& done) {
        done(ApiStatus::Ok, ZqInt(root.get("e")), ZqObjDrop::makeVector(root.get("d")),
             ZqData::getInstance()->updateAllData(&root));
    });
}

void ZqApiQuest::startContinue(const ApiReply<>& callback) {
    ApiRequest("/quest/q_continue").send(callback);
}
