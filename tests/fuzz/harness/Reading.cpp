/*
 * Calls the game's own getters and formatters on the records that replies have left behind, and
 * drops the results: what counts is that the computing does no harm. readGameState() walks the
 * player, the tables, the creatures, the friends and the shop through the ZqData and ZqMaster
 * singletons. readCreature() serves it and also Operations, for creatures that come straight from
 * a callback.
 */
#include "tests/fuzz/harness/Reading.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/model/ZqMaster.h"

namespace fuzz {
namespace {

void readPlayer(const ZqObjUser& user) {
    user.getMaxStamina();
    user.getRankUpExp();
    Zq::toMoney(user.money);
    Zq::toNumeric(user.uniqId);
    Zq::toTimeDigital(user.staminaTime);
    Zq::toTimeString(user.staminaTime, true);
    Zq::getDayNow();
}

void readTables(int questProgress) {
    const ZqMaster& master = *ZqMaster::getInstance();
    for (const auto& groups : {master.getQuestGroupCleared(questProgress), master.getQuestGroupEvent()}) {
        for (const ZqMstQuestGroup* group : orEmpty(groups)) master.getQuestWithGroup(group->id);
    }
    for (const ZqMstGacha* gacha : orEmpty(master.gachaList)) gacha->getKeyImagePath();
}

}  // namespace

void readCreature(ZqObjMob& mob) {
    constexpr int kGain = 50'000;
    // Comes first, since `master` is read below. It may still be null afterwards, hence the check
    // there.
    mob.setMaster();
    mob.getNextLimit();
    mob.getNextLevel(kGain);
    mob.getNextLevelExp();
    mob.getSp();
    mob.getMaxLimit();
    mob.getSavingExp();
    mob.getUnitNo(mob.getUnit());
    if (mob.master) mob.master->getSellMoney();
    for (ZqObjMobSkill* slot : mob.skills) {
        // A slot may name a skill that the tables lack; its cost is asked for all the same.
        if (const ZqMstSkill* skill = slot->setMaster()) skill->getMainType();
        slot->getSpCost();
    }
    const RecordList<ZqMstMobEvo> routes = ZqMaster::getInstance()->getMobEvoWithMID(mob.masterId);
    for (const ZqMstMobEvo* route : orEmpty(routes)) ZqData::getInstance()->getMobEvo(&mob, route->materialIds);
}

void readGameState() {
    ZqData& data = *ZqData::getInstance();
    if (data.user) readPlayer(*data.user);
    // Without a player the tables are read as for a progress of 0.
    readTables(data.user ? data.user->questProgress.getInt() : 0);
    data.getSelectedUnitMob();
    data.resetMissionCleared();
    for (ZqObjMob* mob : orEmpty(data.mobs)) readCreature(*mob);
    for (ZqObjFriend* other : orEmpty(data.friends)) readCreature(*other);
    for (const ZqObjShop* row : orEmpty(data.shopItems)) row->dailyCounterKey();
}

}  // namespace fuzz
