#include "Classes/ui/icon/NameBreak.h"

#include <gtest/gtest.h>

TEST(NameBreak, SplitsBetweenWordsNearTheMiddle) {
    const std::pair<const char*, const char*> cases[] = {
        // kana before katakana or kanji, and after "の"
        {"めざましベル", "めざまし\nベル"},
        {"ときの吸い取り", "ときの\n吸い取り"},
        {"真夜中の鎮魂歌", "真夜中の\n鎮魂歌"},
        {"命刈りの振り子", "命刈りの\n振り子"},
        {"ころころ体当たり", "ころころ\n体当たり"},
        {"歯車つのアタック", "歯車つの\nアタック"},
        {"アラームばさみ", "アラーム\nばさみ"},
        // no single character on a line, even at a word's edge
        {"オルゴールの夢", "オルゴール\nの夢"},
        // one script throughout: the middle, the longer line first, never before a small kana
        {"ブレイズクロー", "ブレイズ\nクロー"},
        {"バブルショット", "バブル\nショット"},
        {"ひかりだま", "ひかり\nだま"},
        // too short for two lines of two
        {"強打", "強打"},
        {"ひのこ", "ひのこ"},
        {"", ""},
    };
    for (const auto& [name, lines] : cases) EXPECT_EQ(breakInTwo(name), lines) << name;
}
