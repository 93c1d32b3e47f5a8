/*
 * Fills a room from a quest or from JSON and writes it back. The leader has no object of its own
 * in the JSON: its keys lie beside the room's, so init hands the same object to ZqObjMob, and
 * convertValue adds the leader's values at the top level.
 */
#include "Classes/model/battle/ZqObjRoom.h"

#include "Classes/model/ZqMaster.h"

namespace {

// Keeps text as text and a number as a number; a missing note or one of another type becomes "0".
Value readNote(const Json* note) {
    if (note && note->isString()) return note->asString();
    if (note && note->isNumber()) return note->asInt();
    return "0";
}

}  // namespace

RefPtr<ZqObjRoom> ZqObjRoom::makeWithQuest(const ZqMstQuest* quest) {
    if (!quest) return nullptr;
    RefPtr<ZqObjRoom> room = makeRef<ZqObjRoom>();
    room->questId = quest->id;
    room->questName = quest->name;
    room->questMobId = quest->iconMobId;
    room->turnLimit = quest->penaltyTurn;
    room->bgNo = quest->backgroundNo;
    // An unknown group is no failure and leaves groupName empty.
    if (const ZqMstQuestGroup* group = ZqMaster::getInstance()->getQuestGroup(quest->groupId)) {
        room->groupName = group->name;
    }
    return room;
}

bool ZqObjRoom::init(const Json* json) {
    if (!json) return false;
    roomId = json->getString("rx");
    roomNote = readNote(json->get("c"));
    questId = json->get("qi");
    questName = json->getString("qn");
    groupName = json->getString("qgn");
    questMobId = json->get("b");
    turnLimit = json->get("l");
    bgNo = json->get("p");
    ownerId = json->getString("ox");
    ownerName = json->getString("on");
    leader = ZqObjMob::make(json);
    if (leader) leader->setMaster();
    return true;
}

ValueMap ZqObjRoom::convertValue() const {
    // A number in roomNote goes out as text and so comes back as text.
    ValueMap object{{"rx", roomId},
                    {"c", roomNote.asString()},
                    {"qi", questId.asValue()},
                    {"qn", questName},
                    {"qgn", groupName},
                    {"b", questMobId.asValue()},
                    {"l", turnLimit.asValue()},
                    {"p", bgNo.asString()},
                    {"ox", ownerId},
                    {"on", ownerName}};
    if (leader) {
        object["i"] = leader->masterId.asValue();
        object["v"] = leader->level.asValue();
        object["mv"] = leader->limitCount.asValue();
    }
    return object;
}
