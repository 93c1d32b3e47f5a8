#pragma once

/// The option bits of MobIcon. Of the captions, only the first that is set is drawn.
namespace MobIconOption {
enum : int {
    Plain = 1,
    NoLongTap = 2,
    FullSize = 4,
    Level = 16,
    Sp = 32,
    Attack = 64,
    Defence = 128,
    Hp = 256,
    ViewOnly = 512,  ///< The long tap opens the detail screen without its lock button.
};
}  // namespace MobIconOption

/// The option bits of SkillIcon.
namespace SkillIconOption {
enum : int { Plain = 1, NoLongTap = 2, FullSize = 4, Name = 8, SpCost = 16 };
}  // namespace SkillIconOption

/// Creature icons are drawn 152 points wide, skill icons 124 and item icons 140 (a tile of 96 in their middle); all are
/// shown at this scale, unless asked for at full size.
constexpr float kIconScale = 0.75f;

/// The opacity of an icon that cannot be picked.
constexpr int kDimmedOpacity = 110;
