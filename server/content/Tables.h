#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// Quests and quest groups from this id on are events; shop rows from it on cost friend points.
inline constexpr int kFirstEventId = 1000;
inline constexpr int kFirstFriendPointRow = 1000;
/// The client counts an event quest's wins under its id, and higher counter keys belong to the shop.
inline constexpr int kLastEventQuest = 1299;
inline constexpr int kFirstDailyMission = 200;

/// Something that a player receives.
struct Reward {
    enum class Kind { Creature = 1, Item = 10, Skill = 11, Gold = 20, Premium = 30 };

    Kind kind = Kind::Gold;
    int id = 0;
    int amount = 0;  ///< For a creature, its level.
};

struct Skill {
    /// One effect, in the numbers that the battle knows.
    struct Action {
        int kind = 0;
        int target = 0;
        int elementOrBuff = 0;
        int value = 0;
        int turns = 0;
    };
    struct Animation {
        std::string file;
        std::string variant;
        int place = 0;
        std::vector<int> sounds;
    };

    int id = 0;
    std::string name;
    std::string description;
    int rarity = 0;
    int cost = 0;
    Action main;
    std::optional<Action> second;
    Animation animation;
};

struct Item {
    enum class Use { Other = 0, SkillBase = 1, SkillOption = 2 };

    int id = 0;
    std::string name;
    std::string description;
    int rarity = 0;
    Use use = Use::Other;
    int worth = 0;  ///< The most that a resident pays for one.
};

/// Skill making: of the recipes that the chosen items satisfy, the one with the most options wins.
struct Recipe {
    int base = 0;
    std::vector<int> options;
    int skill = 0;
};

struct Species {
    static constexpr int kExperienceClass = 91;
    static constexpr int kAlmightyClass = 92;

    bool isMaterial() const { return classType == kExperienceClass || classType == kAlmightyClass; }
    bool mayCarry(int skill) const;

    int id = 0;
    std::string name;
    int rarity = 0;
    int element = 0;
    int classType = 0;
    int hp = 0;
    int sp = 0;
    int attack = 0;
    int defence = 0;
    int growth = 0;
    int special = 0;
    int slots = 0;
    std::vector<int> bornWith;
    std::vector<int> allowedSkills;  ///< Empty allows all.
};

struct Evolution {
    int from = 0;
    int to = 0;
    std::vector<int> materials;
};

/// HP, attack and defence: a quest's figures, or an enemy's percentages of them.
struct Strength {
    int hp = 0;
    int attack = 0;
    int defence = 0;
};

struct Enemy {
    struct Move {
        int skill = 0;
        int chance = 0;
    };

    int id = 0;
    int species = 0;
    Strength percent;
    int every = 0;  ///< Party turns between its moves.
    int aim = 0;
    int boss = 0;  ///< 0 for none; 2 selects the music of the great bosses.
    std::vector<Move> moves;
    std::optional<Move> rescue;  ///< Used while one of its side is at half HP or less.
};

/// One line of a drop table. A creature reward without an id stands for the beaten enemy's species.
struct Loot {
    int chance = 0;
    Reward reward;
};

struct Quest {
    bool isEvent() const { return id >= kFirstEventId; }

    int id = 0;
    int group = 0;
    std::string name;
    int icon = 0;
    int stamina = 0;
    int exp = 0;
    int entryItem = 0;
    int turnLimit = 0;
    Strength strength;
    std::vector<std::vector<int>> waves;
    std::vector<Loot> loot;
    std::vector<Loot> bossLoot;
};

/// A span that comes round for ever. Hours count from Monday, 04:00 in Japan.
struct Schedule {
    struct Window {
        int start = 0;
        int end = 0;
    };

    /// The window that is open at `now`, or else the next one.
    Window around(int now) const;
    bool isOpen(int now) const { return around(now).start <= now; }

    int everyHours = 0;
    int fromHour = 0;
    int forHours = 0;
};

struct QuestGroup {
    int id = 0;
    std::string name;
    int icon = 0;
    int background = 0;
    bool singleOnly = false;
    std::optional<Schedule> schedule;  ///< Events have one.
    std::string banner;                ///< An event's picture on the home screen, shown while it is open.
};

struct Prize {
    int species = 0;
    int weight = 0;
};

struct Gacha {
    int id = 0;
    std::string name;
    std::string page;
    int price = 0;
    int ticket = 0;
    std::vector<Prize> prizes;
};

struct ShopRow {
    int id = 0;
    Reward reward;
    int price = 0;
    int dailyLimit = 0;
    std::optional<Schedule> schedule;  ///< Limited offers have one.
};

struct StorePack {
    std::string product;
    int premium = 0;
    int yen = 0;
};

/// A ladder of goals on one counter; a player sees the lowest step not yet claimed.
struct Mission {
    struct Step {
        std::string text;
        int target = 0;
        Reward reward;
    };

    int id = 0;
    int counter = 0;
    bool showsProgress = false;
    std::vector<Step> steps;
};

struct Notice {
    int id = 0;
    std::string title;
    std::string page;
    std::optional<Reward> present;
};

struct Page {
    std::string id;
    std::string file;
};

/// A player whom the server plays.
struct Resident {
    enum class Welcome { None, Request, Friend };
    struct Ware {
        int item = 0;
        int count = 0;
        int price = 0;
    };

    int id = 0;
    std::string name;
    std::string message;
    int rank = 0;
    int leader = 0;
    int level = 0;
    std::vector<int> skills;
    Welcome welcome = Welcome::None;  ///< What it offers every new player.
    std::optional<int> acceptsAfter;  ///< Seconds; without it a request is never answered.
    std::vector<Ware> wares;
};

/// The figures that belong to no table.
struct Rules {
    std::vector<int> starters;
    std::vector<Reward> startingGifts;
    int lessonMaterial = 0;  ///< For a player whose first win brings no creature to fuse.
    int boxSize = 0;
    std::string message;
    std::vector<Prize> trialPrizes;
    int friendLimit = 0;
    int pointsForFriend = 0;
    int pointsForStranger = 0;
    int pointsForCoOp = 0;
    int secondsPerResidentPurchase = 0;
};

/// Everything in content/tables, checked: each id in here names a row that exists.
struct Tables {
    /// Throws TableError, whose message names the file and the row at fault.
    static Tables load(const std::filesystem::path& directory);

    Rules rules;
    std::map<int, Skill> skills;
    std::map<int, Item> items;
    std::vector<Recipe> recipes;
    std::map<int, Species> species;
    std::vector<Evolution> evolutions;
    std::map<int, Enemy> enemies;
    std::map<int, QuestGroup> questGroups;
    std::map<int, Quest> quests;
    std::map<std::string, Page> pages;
    std::map<int, Gacha> gachas;
    std::map<int, ShopRow> shop;
    std::vector<StorePack> storePacks;
    std::map<int, Mission> missions;
    std::vector<Reward> loginBonuses;
    std::map<int, Notice> notices;
    std::map<int, Resident> residents;
};

}  // namespace server
