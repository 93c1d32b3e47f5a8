/*
 * Turns the JSON files of a directory into one Tables, refusing a value that is missing, out of
 * range or names an unknown row. Tables::load() makes a TableLoader, whose load() calls read() for
 * each file of rows; read() hands every Row to a member function that builds one entry. Those
 * functions look ids up in the part of tables_ filled so far, so the calls in load() must keep
 * their order. The first complaint leaves as a TableError, and no partly filled Tables gets out.
 */
#include <algorithm>

#include "common/Growth.h"
#include "common/Prices.h"
#include "common/Selections.h"
#include "server/content/Row.h"
#include "server/content/Tables.h"

namespace server {
namespace {

constexpr int kMaxRarity = 7;
constexpr int kMaxSlots = 4;
constexpr int kMaxWaveSize = 3;
constexpr int kMaxLoginBonuses = 12;
/// With more, ten materials of level 100 overflow the client's sum of experience.
constexpr int kMaxGrowth = 1699;
// 8784 hours, or 31,622,400 seconds, so Schedule::around() can hold a period in an int.
constexpr int kMaxScheduleHours = 24 * 366;
constexpr int kTrialGachaId = 9999;
/// A row's purchases are counted under its id + 300, which must stay below the event quests' counters.
constexpr int kLastPremiumRow = 699;
constexpr int kFirstResidentId = 100'000'000;
constexpr int kLastResidentId = 199'999'999;

// A list declared with braces like this keeps its array alive as long as itself. A copy of it
// shares that array and does not prolong its life.
const Row::Words kElements = {{"fire", 1}, {"wood", 2}, {"water", 3}, {"light", 4}, {"dark", 5}};
const Row::Words kClasses = {{"balance", 0},
                             {"attack", 1},
                             {"defence", 2},
                             {"support", 3},
                             {"magic", 4},
                             {"experience", Species::kExperienceClass},
                             {"almighty", Species::kAlmightyClass}};
// These two have names because readAction() branches on them.
constexpr int kHeal = 2;
constexpr int kBuff = 3;
const Row::Words kActions = {{"physical", 1}, {"heal", kHeal}, {"buff", kBuff}, {"magic", 4}};
const Row::Words kTargets = {{"enemy", 1}, {"enemies", 2}, {"ally", 3}, {"allies", 4}};
// A part of kTargets with the same numbers, so that a heal aimed at enemies is refused at loading.
const Row::Words kHealTargets = {{"ally", 3}, {"allies", 4}};
const Row::Words kBuffs = {{"attackUp", 1}, {"defenceUp", 2}, {"attackDown", 3}, {"defenceDown", 4}, {"taunt", 5}};
const Row::Words kPlaces = {{"centre", 0}, {"bottom", 1}, {"top", 2}};
const Row::Words kAims = {{"anyone", 0}, {"lowestHp", 1}, {"highestAttack", 2}, {"lowestDefence", 3}};

// Keeps the order and the duplicates of the rows; the first id that is not in the table throws.
template <typename Entry>
std::vector<int> idsIn(const std::vector<Row>& rows, const std::map<int, Entry>& table) {
    std::vector<int> ids;
    for (const Row& row : rows) ids.push_back(row.idIn(table));
    return ids;
}

Skill::Action readAction(const Row& row) {
    Skill::Action action{.kind = row["does"].word(kActions), .value = row["value"].number()};
    // The kind has to be known first, since it decides which targets are allowed.
    action.target = row["to"].word(action.kind == kHeal ? kHealTargets : kTargets);
    if (action.kind == kBuff) {
        // A buff and an element share one field, and the kind tells which it is. Only a buff must
        // give its turns; for other kinds they stay 0.
        action.elementOrBuff = row["buff"].word(kBuffs);
        action.turns = row["turns"].number();
    } else if (row.has("element")) {
        // The element may be left out, and 0 then stands for none, as kElements starts at 1.
        action.elementOrBuff = row["element"].word(kElements);
    }
    return action;
}

Skill::Animation readAnimation(const Row& row) {
    Skill::Animation animation{row["file"].text(), row["variant"].text(), row["place"].word(kPlaces), {}};
    for (const Row& sound : row.optionalRows("sounds")) animation.sounds.push_back(sound.number(1));
    return animation;
}

Strength readStrength(const Row& row) {
    constexpr int kMost = 1'000'000;
    // Only the HP must be above 0. The same limits serve a quest's figures and an enemy's
    // percentages.
    return {row["hp"].number(1, kMost), row["attack"].number(0, kMost), row["defence"].number(0, kMost)};
}

Schedule readSchedule(const Row& row) {
    // Read first because it bounds the other two: with 24, fromHour may be 0 to 23 and forHours 1
    // to 24. A window may run past the end of its period, such as 4 hours from hour 22, and
    // forHours equal to everyHours leaves no gap between windows.
    const int every = row["everyHours"].number(1, kMaxScheduleHours);
    return {every, row["fromHour"].number(0, every - 1), row["forHours"].number(1, every)};
}

/// Reads the files in an order in which each refers only to those before it.
class TableLoader final {
public:
    explicit TableLoader(std::filesystem::path directory) : directory_(std::move(directory)) {}

    // Callable only on an expiring loader, since it moves the tables out at the end. A new file
    // belongs after those whose ids it uses: recipes need skills and items, and quests need items,
    // creatures, enemies and groups.
    Tables load() && {
        read("skills.json", tables_.skills, &TableLoader::skill);
        read("items.json", tables_.items, &TableLoader::item);
        read("recipes.json", tables_.recipes, &TableLoader::recipe);
        read("creatures.json", tables_.species, &TableLoader::species);
        read("evolutions.json", tables_.evolutions, &TableLoader::evolution);
        read("enemies.json", tables_.enemies, &TableLoader::enemy);
        read("quest-groups.json", tables_.questGroups, &TableLoader::questGroup);
        read("quests.json", tables_.quests, &TableLoader::quest);
        read("pages.json", tables_.pages, &TableLoader::page);
        read("gachas.json", tables_.gachas, &TableLoader::gacha);
        read("shop.json", tables_.shop, &TableLoader::shopRow);
        read("store.json", tables_.storePacks, &TableLoader::storePack);
        read("missions.json", tables_.missions, &TableLoader::mission);
        read("login-bonuses.json", tables_.loginBonuses, &TableLoader::reward, kMaxLoginBonuses);
        read("notices.json", tables_.notices, &TableLoader::notice);
        read("residents.json", tables_.residents, &TableLoader::resident);
        // One object instead of a list of rows, so it bypasses read().
        tables_.rules = rules(Row::readFile(directory_ / "rules.json"));
        // Comes after the reading, since it relies on read() having refused empty files.
        checkFixedRows();
        return std::move(tables_);
    }

private:
    // The type of the table selects the overload of read() below: a map for entries found by id, a
    // vector for those kept in file order.
    template <typename Entry>
    using Reader = Entry (TableLoader::*)(const Row&) const;

    template <typename Key, typename Entry>
    void read(const char* file, std::map<Key, Entry>& table, Reader<Entry> reader) {
        // The Row of the whole file is a temporary, but the rows share ownership of its document
        // and keep it alive through the loop. A file without rows is refused.
        for (const Row& row : Row::readFile(directory_ / file).rows(1)) {
            const Entry entry = (this->*reader)(row);
            // On a duplicate id, emplace() changes nothing and returns false, so the complaint
            // names the later row.
            if (!table.emplace(entry.id, entry).second) row.fail("an earlier row has the same id");
        }
    }

    template <typename Entry>
    void read(const char* file, std::vector<Entry>& table, Reader<Entry> reader, int most = Row::kLargest) {
        // These entries are not checked for duplicates, and their order is that of the file.
        for (const Row& row : Row::readFile(directory_ / file).rows(1, most)) table.push_back((this->*reader)(row));
    }

    /// The rows that the client's code names by number.
    void checkFixedRows() const {
        if (!tables_.skills.contains(0)) throw TableError("skills.json: the normal attack, id 0, is missing");
        // The map is sorted by id, so its first quest has the lowest one. If even that is an
        // event, they all are.
        if (tables_.quests.begin()->second.isEvent()) throw TableError("quests.json: there is no normal quest");
        for (int done = 0; done < common::kMaxLimitBreaks; ++done) {
            const int item = common::limitBreakItem(done);
            if (tables_.items.contains(item)) continue;
            throw TableError("items.json: the limit-break item " + std::to_string(item) + " is missing");
        }
    }

    // The first key found in this order decides, so a row with both "gold" and "item" gives gold.
    // A row with none of them ends at the last line, where the complaint is that "creature" is
    // missing. Gold and premium have no table, hence their id 0.
    Reward reward(const Row& row) const {
        using Kind = Reward::Kind;
        if (row.has("gold")) return {Kind::Gold, 0, row["gold"].number(1)};
        if (row.has("premium")) return {Kind::Premium, 0, row["premium"].number(1)};
        if (row.has("item")) return {Kind::Item, row["item"].idIn(tables_.items), row.numberOr("count", 1)};
        if (row.has("skill")) return {Kind::Skill, row["skill"].idIn(tables_.skills), row.numberOr("count", 1)};
        return {Kind::Creature, row["creature"].idIn(tables_.species), newbornLevel(row)};
    }

    // Level 1 unless the row says otherwise, and at most the cap that common::levelCap() gives for
    // 0.
    static int newbornLevel(const Row& row) {
        return row.has("level") ? row["level"].number(1, common::levelCap(0)) : 1;
    }

    // Does for pages what Row::idIn() does for the others, as that takes only tables with int
    // keys.
    std::string pageId(const Row& row) const {
        if (!tables_.pages.contains(row.text())) row.fail("no row has the id " + row.text());
        return row.text();
    }

    Skill skill(const Row& row) const {
        return {.id = row["id"].number(),
                .name = row["name"].text(),
                .description = row["description"].text(),
                .rarity = row["rarity"].number(1, kMaxRarity),
                .cost = row["cost"].number(),
                .main = readAction(row["main"]),
                .second = row.has("second") ? std::optional(readAction(row["second"])) : std::nullopt,
                .animation = readAnimation(row["animation"])};
    }

    Item item(const Row& row) const {
        // The numbers beside the words for "use" are cast to Item::Use, so they must stay equal to
        // its enumerators.
        return {.id = row["id"].number(1),
                .name = row["name"].text(),
                .description = row["description"].text(),
                .rarity = row["rarity"].number(1, kMaxRarity),
                .use = Item::Use(row["use"].word({{"other", 0}, {"base", 1}, {"option", 2}})),
                .worth = row.numberOr("worth", 0)};
    }

    // Checks that the item exists and also that it has the use asked for, so that a recipe cannot
    // take an option as its base or a base as its option.
    int itemFor(Item::Use use, const Row& row) const {
        const int id = row.idIn(tables_.items);
        if (tables_.items.at(id).use != use) row.fail("this item has another use");
        return id;
    }

    Recipe recipe(const Row& row) const {
        Recipe recipe{itemFor(Item::Use::SkillBase, row["base"]), {}, row["skill"].idIn(tables_.skills)};
        for (const Row& option : row.optionalRows("options", common::kMaxRecipeOptions)) {
            recipe.options.push_back(itemFor(Item::Use::SkillOption, option));
        }
        // Puts the options in ascending order, however the file lists them, and keeps duplicates:
        // 7, 3, 7 becomes 3, 7, 7.
        std::ranges::sort(recipe.options);
        return recipe;
    }

    Species species(const Row& row) const {
        // Read ahead of the rest because it limits "bornWith": a species with 2 slots may list up
        // to two skills there, and one with 0 slots none.
        const int slots = row["slots"].number(0, kMaxSlots);
        // If "allowedSkills" is left out, the list is empty, which Species::mayCarry() takes as
        // permission for every skill.
        return {.id = row["id"].number(1),
                .name = row["name"].text(),
                .rarity = row["rarity"].number(1, kMaxRarity),
                .element = row["element"].word(kElements),
                .classType = row["class"].word(kClasses),
                .hp = row["hp"].number(1),
                .sp = row["sp"].number(),
                .attack = row["attack"].number(),
                .defence = row["defence"].number(),
                .growth = row["growth"].number(1, kMaxGrowth),
                .special = row["special"].idIn(tables_.skills),
                .slots = slots,
                .bornWith = idsIn(row.optionalRows("bornWith", slots), tables_.skills),
                .allowedSkills = idsIn(row.optionalRows("allowedSkills"), tables_.skills)};
    }

    Evolution evolution(const Row& row) const {
        return {row["from"].idIn(tables_.species), row["to"].idIn(tables_.species),
                idsIn(row["materials"].rows(1, common::kMaxEvolutionMaterials), tables_.species)};
    }

    Enemy::Move move(const Row& row) const { return {row["skill"].idIn(tables_.skills), row["chance"].number(1, 100)}; }

    Enemy enemy(const Row& row) const {
        // Without "boss" the field is 0, and without "rescue" there is no such move. The ordinary
        // moves are added below and may be left out too.
        Enemy enemy{.id = row["id"].number(1),
                    .species = row["creature"].idIn(tables_.species),
                    .percent = readStrength(row["percent"]),
                    .every = row["every"].number(1),
                    .aim = row["aim"].word(kAims),
                    .boss = row.has("boss") ? row["boss"].word({{"boss", 1}, {"great", 2}}) : 0,
                    .moves = {},
                    .rescue = row.has("rescue") ? std::optional(move(row["rescue"])) : std::nullopt};
        for (const Row& entry : row.optionalRows("moves")) enemy.moves.push_back(move(entry));
        return enemy;
    }

    QuestGroup questGroup(const Row& row) const {
        // The id decides what else the row needs. From kFirstEventId on, "schedule" and "banner"
        // must be there; below it they are not even read, so group 999 needs neither and group
        // 1000 needs both.
        const int id = row["id"].number(1);
        return {.id = id,
                .name = row["name"].text(),
                .icon = row["icon"].idIn(tables_.species),
                .background = row["background"].number(1),
                .singleOnly = row.flag("singleOnly"),
                .schedule = id >= kFirstEventId ? std::optional(readSchedule(row["schedule"])) : std::nullopt,
                .banner = id >= kFirstEventId ? row["banner"].text() : ""};
    }

    // The list may be empty, for a quest that drops nothing.
    std::vector<Loot> lootTable(const Row& row) const {
        std::vector<Loot> table;
        int total = 0;
        for (const Row& line : row.rows()) {
            // An "itself" line gets a creature with id 0, the mark for the beaten enemy's own
            // species. That is why it cannot go through reward(), which would demand a known id.
            const Reward prize =
                line.flag("itself") ? Reward{Reward::Kind::Creature, 0, newbornLevel(line)} : reward(line);
            if (prize.kind == Reward::Kind::Skill || prize.kind == Reward::Kind::Premium) {
                line.fail("enemies drop only creatures, items and gold");
            }
            table.push_back({line["chance"].number(1, 100), prize});
            total += table.back().chance;
        }
        // The sum may stay below 100 but not pass it: 60 and 40 are accepted, 60 and 41 are not.
        if (total > 100) row.fail("the chances add up to more than 100");
        return table;
    }

    Quest quest(const Row& row) const {
        Quest quest{.id = row["id"].number(1, kLastEventQuest),
                    .group = row["group"].idIn(tables_.questGroups),
                    .name = row["name"].text(),
                    .icon = row["icon"].idIn(tables_.species),
                    .stamina = row["stamina"].number(),
                    .exp = row["exp"].number(),
                    .entryItem = row.has("entryItem") ? row["entryItem"].idIn(tables_.items) : 0,
                    .turnLimit = row.numberOr("turnLimit", 0),
                    .strength = readStrength(row["strength"]),
                    .waves = {},
                    .loot = lootTable(row["loot"]),
                    .bossLoot = lootTable(row["bossLoot"])};
        // Both sides must agree: quest 1000 in group 999 is refused, and so is quest 999 in group
        // 1000.
        if (quest.isEvent() != (quest.group >= kFirstEventId)) row.fail("event quests and event groups go together");
        // A list of lists: at least one wave, each with one to three enemy ids. The same enemy may
        // appear more than once.
        for (const Row& wave : row["waves"].rows(1)) {
            quest.waves.push_back(idsIn(wave.rows(1, kMaxWaveSize), tables_.enemies));
        }
        return quest;
    }

    Page page(const Row& row) const { return {row["id"].text(), row["file"].text()}; }

    std::vector<Prize> prizes(const Row& row) const {
        constexpr int kMaxWeight = 100'000;
        std::vector<Prize> prizes;
        for (const Row& line : row.rows(1)) {
            // The weights need not add up to a given total, unlike the chances in lootTable(),
            // which may not exceed 100.
            prizes.push_back({line["creature"].idIn(tables_.species), line["weight"].number(1, kMaxWeight)});
        }
        return prizes;
    }

    Gacha gacha(const Row& row) const {
        // The upper limit keeps kTrialGachaId itself out of the table.
        Gacha gacha{.id = row["id"].number(1, kTrialGachaId - 1),
                    .name = row["name"].text(),
                    .page = pageId(row["page"]),
                    .price = row.numberOr("price", 0),
                    .ticket = row.has("ticket") ? row["ticket"].idIn(tables_.items) : 0,
                    .prizes = prizes(row["prizes"])};
        // A price of 0 counts as no price, so such a row needs a ticket. Having both is allowed.
        if (gacha.price == 0 && gacha.ticket == 0) row.fail("needs a \"price\" or a \"ticket\"");
        return gacha;
    }

    ShopRow shopRow(const Row& row) const {
        const int id = row["id"].number(1);
        // Ids 1 to 699 and those from 1000 on pass. The message spells the gap out in digits, so
        // it must change along with the two constants.
        if (id > kLastPremiumRow && id < kFirstFriendPointRow) row["id"].fail("700 to 999 are not free");
        return {.id = id,
                .reward = reward(row["reward"]),
                .price = row["price"].number(1),
                .dailyLimit = row.numberOr("dailyLimit", 0),
                .schedule = row.has("schedule") ? std::optional(readSchedule(row["schedule"])) : std::nullopt};
    }

    StorePack storePack(const Row& row) const {
        return {row["product"].text(), row["premium"].number(1), row["yen"].number()};
    }

    Mission mission(const Row& row) const {
        // The flag is false when left out, so progress is shown unless the row hides it.
        Mission mission{row["id"].number(1), row["counter"].number(1), !row.flag("hideProgress"), {}};
        for (const Row& step : row["steps"].rows(1)) {
            mission.steps.push_back({step["text"].text(), step["target"].number(1), reward(step["reward"])});
        }
        return mission;
    }

    Notice notice(const Row& row) const {
        return {row["id"].number(1), row["title"].text(), pageId(row["page"]),
                row.has("present") ? std::optional(reward(row["present"])) : std::nullopt};
    }

    Resident resident(const Row& row) const {
        // The numbers beside the words for "welcome" are cast to Resident::Welcome and must follow
        // the order of its enumerators. "acceptsAfter" stays optional because 0 is a valid delay
        // and differs from having none.
        Resident resident{
            .id = row["id"].number(kFirstResidentId, kLastResidentId),
            .name = row["name"].text(),
            .message = row["message"].text(),
            .rank = row["rank"].number(1),
            .leader = row["leader"].idIn(tables_.species),
            .level = row["level"].number(1, common::kMaxLevel),
            .skills = idsIn(row["skills"].rows(0, kMaxSlots), tables_.skills),
            .welcome = Resident::Welcome(row["welcome"].word({{"none", 0}, {"request", 1}, {"friend", 2}})),
            .acceptsAfter = row.has("acceptsAfter") ? std::optional(row["acceptsAfter"].number()) : std::nullopt,
            .wares = {}};
        for (const Row& ware : row.optionalRows("wares", common::kMaxListings)) {
            const int item = ware["item"].idIn(tables_.items);
            // Else a player could buy from one resident and sell to the next at a profit.
            const int lowestPrice = std::max(common::kMinListingPrice, tables_.items.at(item).worth);
            resident.wares.push_back({item, ware["count"].number(1, common::kMaxListingCount),
                                      ware["price"].number(lowestPrice, common::kMaxListingPrice)});
        }
        return resident;
    }

    Rules rules(const Row& row) const {
        Rules rules;
        // At least one starter, and no more than common::kUnitSize.
        rules.starters = idsIn(row["starters"].rows(1, common::kUnitSize), tables_.species);
        // Unlike the starters, this list may be empty, but the key must be there.
        for (const Row& gift : row["startingGifts"].rows()) rules.startingGifts.push_back(reward(gift));
        rules.lessonMaterial = row["lessonMaterial"].idIn(tables_.species);
        rules.boxSize = row["boxSize"].number(1, common::kMaxBoxSize);
        rules.message = row["message"].text();
        // Goes through the same checks as the prizes of a row in gachas.json.
        rules.trialPrizes = prizes(row["trialPrizes"]);
        rules.friendLimit = row["friendLimit"].number(1);
        rules.pointsForFriend = row["pointsForFriend"].number();
        rules.pointsForStranger = row["pointsForStranger"].number();
        rules.pointsForCoOp = row["pointsForCoOp"].number();
        rules.secondsPerResidentPurchase = row["secondsPerResidentPurchase"].number(1);
        return rules;
    }

    std::filesystem::path directory_;
    Tables tables_;
};

}  // namespace

Tables Tables::load(const std::filesystem::path& directory) {
    return TableLoader(directory).load();
}

}  // namespace server
