/*
 * Keeps the text of each tutorial talk in an array and hands it out as a span. The arrays have to
 * be static, since a span owns nothing and would otherwise point at storage that ends with the
 * call. The span takes its length from the array, so lines can be added or removed without
 * changing a count. A line's place in the array is the number by which TutorialLayer::playLine
 * asks for it.
 */
#include "Classes/launch/TutorialScripts.h"

TutorialScripts::Lines TutorialScripts::_talkQuest() {
    static constexpr const char* kLines[] = {
        "ようやく来たヌプね。",
        "わがはい、待ちくたびれて\n耳がのびてしまったヌプ。",
        "ここがおまえの拠点、\n「ホーム」だヌプ。",
        "わがはいのうしろにいるのが\nおまえのヴァルノトだヌプ。",
        "おまえの呼び声にこたえて\n長い眠りから覚めたヌプ。",
        "これから苦楽をともにする\n相棒だヌプ。\n大事にするヌプよ。",
        "さて、さっそくだが\n困ったことがあるヌプ。",
        "近くでのらヴァルノトが\nあばれているらしいヌプ。",
        "あるじをなくして針がくるった\nかわいそうなやつらヌプ。",
        "おまえの腕だめしに\nちょうどいいヌプ。",
        "「クエスト」というボタンが\n見えるヌプね？",
        "そのボタンをタップして\n最初のクエストに挑戦するヌプ。",
        "...ふきだしで見えないヌプか。\n右下にある、オレンジ色の\n大きな歯車だヌプ。",
        "心配はいらないヌプ。\nわがはいが安全なところから\n応援しているヌプ。",
    };
    return kLines;
}

TutorialScripts::Lines TutorialScripts::_talkBattle1() {
    static constexpr const char* kLines[] = {
        "のらヴァルノトがあらわれた！\nヌプ。",
        "あわてなくていいヌプ。\nまずは攻撃のしかたを\n教えるヌプ。",
        "真ん中の赤いボタンをタップして\n攻撃するヌプ！",
    };
    return kLines;
}

TutorialScripts::Lines TutorialScripts::_talkBattle2() {
    static constexpr const char* kLines[] = {
        "よくやったヌプ！\nでも油断は禁物ヌプ。",
        "こちらが動くたびに相手のそばの\n数字がへって、0になると\n攻撃してくるヌプ。",
        "相手が何体もいるときは\n1体ずつ倒すのがコツだヌプ。",
        "相手のヴァルノトをタップすると\n攻撃する相手をロックオン\nできるヌプ。",
        "弱っているやつから\nねらうといいヌプ。",
    };
    return kLines;
}

// Places the skill button to the left of the attack button, which _talkBattle1 calls the red one
// in the middle; both talks depend on that layout.
TutorialScripts::Lines TutorialScripts::_talkBattle3() {
    static constexpr const char* kLines[] = {
        "味方のヴァルノトたちをみるヌプ。",
        "ヴァルノトはそれぞれ\n「スキル」という技を\n持っているヌプ。",
        "攻撃ボタンの左にある\nスキルボタンを押すと\nスキルが発動するヌプ！",
        "強力な一撃から回復まで、\n効果はいろいろだヌプ。",
        "ただし、スキルを使うには\nSPが必要だヌプ。",
        "SPはふつうの攻撃をすると\n少しずつ回復するヌプ。",
        "さぁ、ためしにスキルを\n使ってみるヌプ！",
    };
    return kLines;
}

// States the element rules: fire beats wood, wood beats water, water beats fire, and light and
// dark are each other's weakness. If the battle's rules change, this text has to follow.
TutorialScripts::Lines TutorialScripts::_talkBattle4() {
    static constexpr const char* kLines[] = {
        "その調子だヌプ！",
        "ここでひとつ、\nいいことを教えてやるヌプ。",
        "ヴァルノトにはそれぞれ\n「属性」があるヌプ。",
        "火は木に、木は水に、\n水は火に強いヌプ。\n光と闇はおたがいが弱点ヌプ。",
        "弱点をつけば大ダメージヌプ。\n逆に弱点をつかれると\nとても痛いヌプ。",
        "味方全員のHPがなくなると\n負けてしまうヌプ。",
        "HPに気をつけながら\n先へ進むヌプ！",
    };
    return kLines;
}

// The first line is plain ASCII, so its three bytes are typed in three steps.
TutorialScripts::Lines TutorialScripts::_talkBattle5() {
    static constexpr const char* kLines[] = {
        "!!!",
        "この気配...ボスだヌプ！\nいままでのやつらより\nずっと手ごわいヌプ。",
        "でもおまえなら楽勝だヌプ。\nちゃちゃっとかたづけるヌプ！",
    };
    return kLines;
}

TutorialScripts::Lines TutorialScripts::_talkResult() {
    static constexpr const char* kLines[] = {
        "おつかれさまヌプ。",
        "はじめてにしては\nなかなかの戦いぶりだったヌプ。",
        "わがはいの教え方が\nよかったヌプね。",
        "クエストをクリアすると\n経験値やゴールドが\nもらえるヌプ。",
        "経験値がたまると\nおまえのランクが上がるヌプ。",
        "ランクが上がれば\nできることも増えていくヌプ。",
        "それから、倒した相手が\nアイテム入りの宝箱を\n落とすこともあるヌプ。",
        "正気にもどったヴァルノトが\n仲間になることもあるヌプ。",
        "クエストに出るには\nスタミナが必要だヌプ。",
        "スタミナは時間がたてば\n回復するヌプ。",
        "休むのも魔導師の\n仕事のうちヌプ。",
        "では、新しい仲間をたしかめて\nホームに帰るヌプ。",
    };
    return kLines;
}

// Sends the player to a button at the bottom of the home screen, at a step where HomeLayer
// disables the quest button.
TutorialScripts::Lines TutorialScripts::_talkMobMix1() {
    static constexpr const char* kLines[] = {
        "さっきのクエストで\n新しいヴァルノトが\n手に入ったヌプ。",
        "そいつを素材にして\n「ヴァルノト強化」で\n相棒を強くするヌプ。",
        "画面下の「ヴァルノト」ボタンを\nタップするヌプ。",
    };
    return kLines;
}

TutorialScripts::Lines TutorialScripts::_talkMobMix2() {
    static constexpr const char* kLines[] = {
        "強化したいヴァルノトを\n選択するヌプ。",
        "まずは「アレク」たちが\nいいと思うヌプ。",
    };
    return kLines;
}

// Speaks of ten slots with the start button below them, so this text and the fusion screen have to
// agree.
TutorialScripts::Lines TutorialScripts::_talkMobMix3() {
    static constexpr const char* kLines[] = {
        "画面中央の方に10個の\nスロットがあるヌプ。",
        "スロットをタップして\n素材のヴァルノトを\nセットするヌプ。",
        "セットしたら、スロットの下の\n「スタート」をタップするヌプ。",
        "素材にしたヴァルノトは\nいなくなるから\nよく考えて選ぶヌプよ。",
    };
    return kLines;
}

TutorialScripts::Lines TutorialScripts::_talkMobMix4() {
    static constexpr const char* kLines[] = {
        "うまくいったヌプ！",
        "素材の歯車が組みこまれて\n力が増したヌプ。",
        "レベルが上がるほど\nヴァルノトは強くなるヌプ。",
        "じっくり育てたヴァルノトは\n進化することもあるヌプ。",
        "どんな姿になるかは\nそのときのお楽しみヌプ。",
        "クエストで行きづまったら\nまずは強化だヌプ。",
        "さて、教えることは\nあとひとつだヌプ。",
        "ホーム画面に戻るヌプ。",
    };
    return kLines;
}

// Promises a free draw that can be repeated until the player is content; _talkGacha3 returns to
// that choice.
TutorialScripts::Lines TutorialScripts::_talkGacha1() {
    static constexpr const char* kLines[] = {
        "クエストの他に\nヴァルノトを手に入れる\n方法があるヌプ。",
        "時のはざまで眠るヴァルノトを\n呼びさます、いにしえの\n召喚の儀式ヌプ。",
        "その名も...\n「ガチャ」だヌプ。",
        "...名前の由来は\n歯車のまわる音だヌプ。\nほんとうヌプよ。",
        "ガチャでは、めったに会えない\n強いヴァルノトが\n出ることもあるヌプ。",
        "ふだんは「voz」という\n貴重な宝石が必要だヌプ。",
        "でも今回だけは特別に\nわがはいのおごりだヌプ。",
        "しかも、気に入るまで\nやり直していいヌプ。",
        "太っ腹なわがはいに\n感謝するヌプ。",
        "画面下の「ガチャ」をタップ\nするヌプ。",
    };
    return kLines;
}

TutorialScripts::Lines TutorialScripts::_talkGacha2() {
    static constexpr const char* kLines[] = {
        "さぁ、気合をいれて\n青いボタンを押すヌプ！",
    };
    return kLines;
}

// The first line is three one-byte dots and a three-byte full stop: six bytes, typed in four
// steps.
TutorialScripts::Lines TutorialScripts::_talkGacha3() {
    static constexpr const char* kLines[] = {
        "...。",
        "ほほう、なかなかいい目をした\nヴァルノトだヌプ。",
        "こいつを連れていくか、\nやり直すか、\nおまえが決めるヌプ。",
    };
    return kLines;
}

// An ordinary farewell in spite of the name. HomeLayer plays it with the callback that marks the
// tutorial as done.
TutorialScripts::Lines TutorialScripts::_talkBadEnd1() {
    static constexpr const char* kLines[] = {
        "これでひととおり\nわがはいの説明はおわりヌプ。",
        "もし、わからないことが\nあっても大丈夫ヌプ。",
        "メニューからヘルプが\n確認できるヌプ。",
        "クエストを進めて\n仲間を増やして、\n正しい時を取りもどすヌプ。",
        "おまえならきっと\nりっぱな魔導師になれるヌプ。",
        "...べつに、さみしくなんか\nないヌプよ。",
        "わがはいは昼寝で\nいそがしいヌプ。",
        "あかりは消していってくれヌプ。\nでは、よい旅を、ヌプ。",
    };
    return kLines;
}
