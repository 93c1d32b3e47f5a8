/*
 * Sets up battle tests: the constructor replaces the mob and skill tables of the ZqMaster
 * instance, so they are in place before a test calls the helpers that turn JSON into a party or a
 * wave.
 */
#pragma once

#include "Classes/model/ZqMaster.h"
#include "Classes/model/battle/Battlefield.h"
#include "tests/support/ModelFixture.h"

/// A few species and skills, and fighters made from JSON.
class BattleFixture : public ModelFixture {
protected:
    // These numbers must match the "i" keys of the skill table below: Storm counts up to 4,
    // Special is set to 9, and 8 has no entry.
    enum Skill : int { Slash = 1, DearSlash, EqualSlash, Storm, Mend, MendAll, Drain, Special = 9 };

    BattleFixture() {
        ZqMaster* master = ZqMaster::getInstance();
        master->mobTable = ZqMstMob::makeMap(json(R"([
            {"i":1,"n":"one","t":1,"h":200,"s":500,"a":300,"d":700,"c":9},
            {"i":2,"n":"two","t":2,"h":100,"s":50,"a":400,"d":100}])"));
        master->skillTable = ZqMstSkill::makeMap(json(R"([
            {"i":0,"p":0,"m":{"i":1,"k":1,"v":100}},
            {"i":1,"p":10,"m":{"i":1,"k":1,"v":150}},
            {"i":2,"p":30,"m":{"i":4,"k":1,"v":200}},
            {"i":3,"p":30,"m":{"i":1,"k":1,"v":200}},
            {"i":4,"p":20,"m":{"i":1,"k":2,"v":100}},
            {"i":5,"p":40,"m":{"i":2,"k":3,"v":7}},
            {"i":6,"p":40,"m":{"i":2,"k":4,"v":7}},
            {"i":7,"p":5,"m":{"i":1,"k":1,"v":100},"s":{"i":2,"k":3,"v":7}},
            {"i":9,"p":40,"m":{"i":1,"k":1,"v":300}}])"));
    }

    /// With their skills linked, as at the start of a battle.
    RefVector<ZqObjMember> makeParty(const std::string& array) {
        RefVector<ZqObjMember> party = ZqObjMember::makeSeated(json(array));
        for (ZqObjMember* member : party) {
            // Every member needs a normal skill, as it is used unchecked; only the special one may
            // be null.
            member->normalSkill->setMaster();
            if (member->specialSkill) member->specialSkill->setMaster();
            for (ZqObjMobSkill* slot : member->skills) slot->setMaster();
        }
        return party;
    }

    /// Enemies of 1000 HP at most, with that much left.
    RefPtr<ZqObjStageEnemy> makeWave(const std::vector<int>& hp, const std::string& moreKeys = "") {
        std::string array;
        for (const int left : hp) {
            // `moreKeys` goes in just before each closing brace, so it must start with its own
            // comma. Doubled braces print as single ones: {300, 50} gives two objects, ending in
            // "hp":300} and "hp":50}, with a comma between.
            array += fmt::format(R"({}{{"i":2,"h":1000,"a":110,"r":3,"hp":{}{}}})", array.empty() ? "" : ",", left,
                                 moreKeys);
        }
        return ZqObjStageEnemy::make(json("[" + array + "]"));
    }
};
