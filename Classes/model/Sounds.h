#pragma once

/// The numbers of the sound effects, for ZqSound::playSE. Skill effects name further numbers in their data.
namespace Se {
enum : int {
    // Every screen.
    Decide = 3,
    Select = 4,
    Back = 5,
    Error = 10,

    Purchase = 8,
    Swipe = 9,  ///< Also the gacha's throw.
    Reward = 14,
    LevelUp = 19,  ///< A rank gained, a skill set.
    Success = 20,  ///< The result of a growth cut-scene, a skill upgraded.
    Refill = 25,   ///< Stamina refilled, box extended.

    // Cut-scenes.
    Settle = 11,
    Absorb = 12,
    Flash = 13,
    GachaSeal = 15,
    GachaCharge = 16,
    GachaBurst = 17,
    GachaCapsule = 18,
    EvolutionStart = 23,
    EvolutionFinish = 104,
    Sparkle = 37,  ///< A revival, a skill made, the login bonus.

    // Battle and results.
    StageAdvance = 31,
    Hop = 32,  ///< A member enters, the login bonus wheel turns.
    EnemyEnter = 33,
    EnemyDown = 34,
    GameOver = 38,
    BossWarning = 39,
    BossEnter = 40,
    BossDown = 41,
    QuestClear = 42,
    CreatureDrop = 43,
    ItemDrop = 45,
    ExpCount = 46,
    MemberHit = 47,
    SpecialCutIn = 103,
    EnemyHit = 106,

    // The dialogue balloon draws one of these for each character.
    TypingFirst = 900,
    TypingLast = 915,
};
}  // namespace Se

/// The numbers of the music, for ZqSound::playBGM and fadeInBGM.
namespace Bgm {
enum : int {
    Main = 1,
    Hub = 2,
    TitleIntro = 11,
    Lounge = 27,  ///< Registration, login bonus, co-op lobby, results.
    Battle = 28,
    GreatBoss = 29,
    Defeat = 36,  ///< Game over, and an aborted quest.
    Boss = 108,
};
}  // namespace Bgm
