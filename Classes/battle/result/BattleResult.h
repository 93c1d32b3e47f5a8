#pragma once

#include <functional>

#include "Classes/model/battle/ZqObjMember.h"
#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/records/ZqObjDrop.h"

/// The scene that follows a battle, won or given up.
class BattleResult final : public Layer {
public:
    static Scene* createScene(const std::function<void(BattleResult*)>& setUp);

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setRoom(ZqObjRoom* questRoom) { room = questRoom; }
    void setMember(RefVector<ZqObjMember> party) { member = std::move(party); }
    void setDrop(RecordList<ZqObjDrop> drops) { drop = std::move(drops); }
    void setMob(RecordList<ZqObjMob> creatures) { mob = std::move(creatures); }

    /// Leaves for the home screen.
    void endRestult();

    ZqInt exp;      ///< The rank experience gained; 0 after giving up.
    ZqInt oldRank;  ///< The player's rank before it.

private:
    RefPtr<ZqObjRoom> room;
    RefVector<ZqObjMember> member;
    RecordList<ZqObjDrop> drop;
    RecordList<ZqObjMob> mob;
};
