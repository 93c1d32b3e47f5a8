#pragma once

#include <string>

#include "Classes/model/battle/ZqObjMember.h"
#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/battle/ZqObjStageEnemy.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "Classes/model/records/ZqObjFriend.h"
#include "Classes/net/ApiStatus.h"

/// The operations around a quest and its co-op room.
class ZqApiQuest final {
public:
    /// The room, the party and the enemy waves. Room or waves can be missing even from a reply that is Ok.
    using StartReply = ApiReply<RefPtr<ZqObjRoom>, RecordList<ZqObjMember>, RecordList<ZqObjStageEnemy>>;
    /// The rank experience gained, the drops, and the creatures added to the box.
    using ResultReply = ApiReply<ZqInt, RecordList<ZqObjDrop>, RecordList<ZqObjMob>>;

    ZqApiQuest() = delete;

    /// Starts ZqData's selected quest with the selected unit, seated from 1, and then the guest, who may be null.
    /// Without a selected quest it sends nothing and never calls back.
    static void startSingle(ZqObjFriend* guest, const StartReply& callback);
    /// Makes a room for the selected quest, with the selected unit's leader in seat 0; `word` is its password, or
    /// empty. Without a selected quest or a leader it sends nothing and never calls back.
    static void makeRoom(const std::string& word, const StartReply& callback);
    /// Lists the room, or keeps it listed.
    static void openRoom(const ZqObjRoom* room, const ApiReply<>& callback);
    /// The battle begins: nobody else may join.
    static void closeRoom(const ZqObjRoom* room, const ApiReply<>& callback);
    static void cancelRoom(const ZqObjRoom* room, const ApiReply<>& callback);
    /// Before joining: the room as it is now, and its waves.
    static void checkRoom(const ZqObjRoom* room,
                          const ApiReply<RefPtr<ZqObjRoom>, RecordList<ZqObjStageEnemy>>& callback);
    /// The open rooms. `query` holds "mode" (1 normal, 2 event) or "quest", and "word" for a password search.
    static void getRoom(const ValueMap& query, const ApiReply<RecordList<ZqObjRoom>>& callback);
    /// Reports the room's quest as cleared.
    static void startResult(const ZqObjRoom* room, const ResultReply& callback);
    /// Pays to continue a lost battle.
    static void startContinue(const ApiReply<>& callback);
};
