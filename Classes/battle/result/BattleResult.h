#pragma once

#include <functional>
#include <optional>

#include "Classes/model/battle/ZqObjMember.h"
#include "Classes/model/battle/ZqObjRoom.h"
#include "Classes/model/records/ZqObjDrop.h"
#include "platform/render/TextureCache.h"

class ResultPage;

/// The scene that follows a battle, won or given up. It shows three pages in turn: the rewards, the creatures obtained
/// and the guests.
class BattleResult final : public Layer {
public:
    static Scene* createScene(const std::function<void(BattleResult*)>& setUp);

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    void setRoom(ZqObjRoom* questRoom) { room = questRoom; }
    void setMember(RefVector<ZqObjMember> party) { member = std::move(party); }
    void setDrop(RecordList<ZqObjDrop> drops) { drop = std::move(drops); }
    void setMob(RecordList<ZqObjMob> creatures) { mob = std::move(creatures); }

    const ZqObjRoom* getRoom() const { return room; }
    const RefVector<ZqObjMember>& getMember() const { return member; }
    const RefVector<ZqObjDrop>& getDrop() const { return orEmpty(drop); }
    /// The creatures that were added to the box.
    const RefVector<ZqObjMob>& getMob() const { return orEmpty(mob); }

    void startDrop();
    void startFriend();
    /// Leaves for the home screen.
    void endRestult();

    ZqInt exp;      ///< The rank experience gained; 0 after giving up.
    ZqInt oldRank;  ///< The player's rank before it.

private:
    std::optional<PreparedTextures> hubPictures_;

    void addPattern();
    void showPage(ResultPage* page);

    RefPtr<ZqObjRoom> room;
    RefVector<ZqObjMember> member;
    RecordList<ZqObjDrop> drop;
    RecordList<ZqObjMob> mob;
};
