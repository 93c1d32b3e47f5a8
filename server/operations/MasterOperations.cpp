/*
 * Sends clients the game's tables as rows under short keys, along with the lists of files and
 * patches to download. The handlers only read: they copy from call.tables, the resources and the
 * patches into call.reply and touch no account, which is why they can run before login. Quest
 * groups are split by schedule: those without one go out through getQuestGroups, those with one
 * through getEvents.
 */
#include "server/api/Call.h"
#include "server/api/Operation.h"

namespace server {
namespace {

void getSpecies(Call& call) {
    // The list comes into being with its first row, so an empty table leaves the key out of the
    // reply. The same holds for the other tables below.
    for (const auto& [id, species] : call.tables.species) {
        call.reply["m"].push_back({{"i", id},
                                   {"n", species.name},
                                   {"r", species.rarity},
                                   {"t", species.element},
                                   {"q", species.classType},
                                   {"h", species.hp},
                                   {"s", species.sp},
                                   {"a", species.attack},
                                   {"d", species.defence},
                                   {"c", species.special},
                                   {"e", species.growth},
                                   {"o", species.slots}});
    }
}

void getAllowedSkills(Call& call) {
    // Sent apart from the species themselves; the id under "i" joins the two lists.
    for (const auto& [id, species] : call.tables.species) {
        call.reply["ms"].push_back({{"i", id}, {"l", species.allowedSkills}});
    }
}

void getEvolutions(Call& call) {
    // These are the same three values that the server compares when a creature evolves, so what
    // the client offers from them is what is accepted.
    for (const Evolution& evolution : call.tables.evolutions) {
        call.reply["me"].push_back({{"i", evolution.from}, {"ti", evolution.to}, {"e", evolution.materials}});
    }
}

// Serves a skill's main and second action alike. elementOrBuff goes out under one key, and the
// kind of the action must tell the client how to read it.
Json actionRow(const Skill::Action& action) {
    return {{"i", action.kind},
            {"k", action.target},
            {"t", action.elementOrBuff},
            {"v", action.value},
            {"e", action.turns}};
}

void getSkills(Call& call) {
    for (const auto& [id, skill] : call.tables.skills) {
        const Skill::Animation& animation = skill.animation;
        // The letters mean different things at each depth: "e" is the animation here but the turns
        // inside an action, and "p" is the cost here but the place inside the animation.
        Json row = {
            {"i", id},
            {"n", skill.name},
            {"r", skill.rarity},
            {"p", skill.cost},
            {"f", skill.description},
            {"e", {{"j", animation.file}, {"n", animation.variant}, {"p", animation.place}, {"s", animation.sounds}}},
            {"m", actionRow(skill.main)}};
        // A skill with a single action has no "s" at all, so the client must test for the key.
        if (skill.second) row["s"] = actionRow(*skill.second);
        call.reply["s"].push_back(std::move(row));
    }
}

void getItems(Call& call) {
    for (const auto& [id, item] : call.tables.items) {
        // The client reads these two numbers only from texts.
        call.reply["i"].push_back({{"i", id},
                                   {"n", item.name},
                                   {"r", std::to_string(item.rarity)},
                                   {"t", std::to_string(static_cast<int>(item.use))},
                                   {"f", item.description}});
    }
}

void getQuests(Call& call) {
    // The background belongs to the group and is looked up there. at() throws on an unknown id, so
    // each quest's group must be in questGroups.
    for (const auto& [id, quest] : call.tables.quests) {
        call.reply["q"].push_back({{"i", id},
                                   {"g", quest.group},
                                   {"n", quest.name},
                                   {"b", quest.icon},
                                   {"c", quest.stamina},
                                   {"e", quest.exp},
                                   {"p", call.tables.questGroups.at(quest.group).background},
                                   {"mi", quest.entryItem},
                                   {"l", quest.turnLimit}});
    }
}

Json groupRow(const QuestGroup& group, int now) {
    // Without a schedule, "st" and "et" come from a default window. That is the case for each row
    // of getQuestGroups and for none of getEvents.
    const Schedule::Window window = group.schedule ? group.schedule->around(now) : Schedule::Window();
    return {{"i", group.id},      {"n", group.name},  {"b", group.icon},
            {"st", window.start}, {"et", window.end}, {"so", group.singleOnly ? 1 : 0}};
}

void getQuestGroups(Call& call) {
    for (const auto& [id, group] : call.tables.questGroups) {
        if (!group.schedule) call.reply["qg"].push_back(groupRow(group, call.now));
    }
}

void getEvents(Call& call) {
    // Two passes over the same groups put the open events before the closed ones and keep the
    // table's order within each part. If 1 and 3 are closed and 2 is open, the reply lists 2, 1,
    // 3.
    for (const bool open : {true, false}) {
        for (const auto& [id, group] : call.tables.questGroups) {
            if (group.schedule && group.schedule->isOpen(call.now) == open) {
                call.reply["qe"].push_back(groupRow(group, call.now));
            }
        }
    }
}

void listResources(Call& call) {
    call.reply["l"] = call.world.resources.list(call.args.text("dir"));
}

void listPatch(Call& call) {
    // The client names the version it has and gets what changed since, together with the present
    // version to name next time.
    call.reply["l"] = call.world.patches.changedSince(call.args.number("ver"));
    call.reply["v"] = call.world.patches.version();
}

}  // namespace

std::vector<Operation> masterOperations() {
    using enum Operation::Time;
    // Clients call these paths as they are written, "resouce" included, so a new spelling here
    // needs the same change in them.
    return {{"/master/mob", getSpecies, BeforeLogin},
            {"/master/mob_skill", getAllowedSkills, BeforeLogin},
            {"/master/mob_evo", getEvolutions, BeforeLogin},
            {"/master/skill", getSkills, BeforeLogin},
            {"/master/item", getItems, BeforeLogin},
            {"/master/quest", getQuests, BeforeLogin},
            {"/master/quest_group", getQuestGroups, BeforeLogin},
            {"/quest/get_event", getEvents, BeforeLogin},
            {"/resouce/get_list", listResources, BeforeLogin},
            {"/resouce/get_patch", listPatch, BeforeLogin}};
}

}  // namespace server
