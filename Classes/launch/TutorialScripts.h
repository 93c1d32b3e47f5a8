#pragma once

#include <span>

/// The lines of the guide's tutorial talks, in the order in which he speaks them. The balloon holds three rows of
/// seventeen characters.
struct TutorialScripts {
    using Lines = std::span<const char* const>;

    static Lines _talkQuest();
    static Lines _talkBattle1();
    static Lines _talkBattle2();
    static Lines _talkBattle3();
    static Lines _talkBattle4();
    static Lines _talkBattle5();
    static Lines _talkResult();
    static Lines _talkMobMix1();
    static Lines _talkMobMix2();
    static Lines _talkMobMix3();
    static Lines _talkMobMix4();
    static Lines _talkGacha1();
    static Lines _talkGacha2();
    static Lines _talkGacha3();
    static Lines _talkBadEnd1();
};
