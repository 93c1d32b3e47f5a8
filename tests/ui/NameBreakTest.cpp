#include "Classes/ui/icon/NameBreak.h"

#include <gtest/gtest.h>

TEST(NameBreak, SplitsBetweenWordsNearTheMiddle) {
    const std::pair<const char*, const char*> cases[] = {
        // where katakana begins or ends
        {"めざましベル", "めざまし\nベル"},
        {"アラームばさみ", "アラーム\nばさみ"},
        // after "の", or before it where only one character would follow
        {"ときの吸い取り", "ときの\n吸い取り"},
        {"真夜中の鎮魂歌", "真夜中の\n鎮魂歌"},
        {"命刈りの振り子", "命刈りの\n振り子"},
        {"歯車つのアタック", "歯車つの\nアタック"},
        {"ともしびの唄", "ともしび\nの唄"},
        {"よふかしの牙", "よふかし\nの牙"},
        {"ねむりの秒針", "ねむりの\n秒針"},
        {"天球儀の裁き", "天球儀の\n裁き"},
        // kanji after a run of kana
        {"ころころ体当たり", "ころころ\n体当たり"},
        {"聖なる十二鐘", "聖なる\n十二鐘"},
        // no single character on a line, even at a word's edge
        {"オルゴールの夢", "オルゴール\nの夢"},
    };
    for (const auto& [name, lines] : cases) EXPECT_EQ(breakBetweenWords(name), lines) << name;
}

TEST(NameBreak, SeesNoWordEdgeInsideOneScriptOrACompound) {
    for (const char* name : {"シャドウギア", "ブレイズクロー", "からにこもる", "落ち葉あらし", "強打", ""}) {
        EXPECT_EQ(breakBetweenWords(name), std::nullopt) << name;
    }
}

TEST(NameBreak, InTheMiddleTheLongerLineComesFirstAndNoneStartsWithASmallKana) {
    const std::pair<const char*, const char*> cases[] = {
        {"ブレイズクロー", "ブレイズ\nクロー"},
        {"バブルショット", "バブル\nショット"},
        {"ひかりだま", "ひかり\nだま"},
        {"強打", "強打"},
        {"ひのこ", "ひのこ"},
        {"", ""},
    };
    for (const auto& [name, lines] : cases) EXPECT_EQ(breakInMiddle(name), lines) << name;
}
