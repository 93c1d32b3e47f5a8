#include "server/storage/Documents.h"

// The library's own macro for this makes the functions inline, which would compile them into every user.
#define VARNOTH_DOCUMENT(Type, ...)                                                             \
    void to_json(Json& nlohmann_json_j, const Type& nlohmann_json_t) {                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    void from_json(const Json& nlohmann_json_j, Type& nlohmann_json_t) {                        \
        const Type nlohmann_json_default_obj;                                                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

namespace server {

VARNOTH_DOCUMENT(Reward, kind, id, amount)
VARNOTH_DOCUMENT(SkillSlot, id, level)
VARNOTH_DOCUMENT(Creature, id, species, level, exp, limitBreaks, overClocks, locked, skills)
VARNOTH_DOCUMENT(Run, quest, drops, room, isOwn, guest)
VARNOTH_DOCUMENT(Account, id, name, message, restoreId, hasPassword, createdAt, rank, rankExp, stamina, staminaTime,
                 money, premium, friendPoints, questProgress, boxSize, creatures, lastCreatureId, history, units,
                 lastUnit, items, skills, counters, day, bonusDay, missionSteps, openedNotices, guestRest, run,
                 lastCatch, trialSpecies, trialTaken, roomSeeds, seat)
VARNOTH_DOCUMENT(Encounter::Foe, enemy, drop)
VARNOTH_DOCUMENT(Encounter, quest, waves)
VARNOTH_DOCUMENT(Room, id, phase, seenAt, host, guests, passHashes, word, barred, leader, encounter)

}  // namespace server
