/*
 * Feeds one tutorial script to a TalkLayer and closes when the script runs out. The talk asks for
 * each line by number through textProvider; playLine looks it up and, once past the end, runs the
 * callback and starts the exit of both layers.
 */
#include "Classes/launch/TutorialLayer.h"

#include <array>

#include "Classes/launch/TalkLayer.h"
#include "Classes/launch/TutorialScripts.h"
#include "Classes/ui/Widgets.h"

namespace {

TutorialScripts::Lines scriptOf(TutorialLayer::kTalk talk) {
    using Scripts = TutorialScripts;
    // Must keep the order of kTalk, whose values start at 1: Result is 7 and takes entry 6.
    constexpr std::array kInOrder{Scripts::_talkQuest,   Scripts::_talkBattle1, Scripts::_talkBattle2,
                                  Scripts::_talkBattle3, Scripts::_talkBattle4, Scripts::_talkBattle5,
                                  Scripts::_talkResult,  Scripts::_talkMobMix1, Scripts::_talkMobMix2,
                                  Scripts::_talkMobMix3, Scripts::_talkMobMix4, Scripts::_talkGacha1,
                                  Scripts::_talkGacha2,  Scripts::_talkGacha3,  Scripts::_talkBadEnd1};
    // A number outside the enum gives an empty script, so the first request already ends the talk.
    if (talk < TutorialLayer::Quest || talk > TutorialLayer::BadEnd1) return {};
    return kInOrder[talk - TutorialLayer::Quest]();
}

}  // namespace

TutorialLayer* TutorialLayer::create(kTalk talk, std::function<void()> endCallback) {
    return createNode<TutorialLayer>(talk, std::move(endCallback));
}

TutorialLayer::TutorialLayer(kTalk talk, std::function<void()> endCallback)
    : endCallback(std::move(endCallback)), talk(talk) {
    setContentSize(designSize());
}

void TutorialLayer::onEnter() {
    Layer::onEnter();
    addDimmer(this, 140, tag::None, 0.3f);
    talkLayer = TalkLayer::create();
    if (!talkLayer) return;
    talkLayer->textProvider = [this](TalkLayer*, int line) { return playLine(line); };
    addChild(talkLayer.get(), z::Tutorial);
}

std::string TutorialLayer::playLine(int line) {
    const TutorialScripts::Lines script = scriptOf(talk);
    if (line < std::ssize(script)) return script[line];
    // Emptied before it is called, so that it can't run twice even if the callback leads back
    // here.
    if (endCallback) std::exchange(endCallback, {})();
    onExitTrasition();
    return "";
}

void TutorialLayer::onExitTrasition() {
    if (talkLayer) talkLayer->onExitTrasition();
    // Outlasts the 0.1 seconds after which the talk layer, a child of this one, removes itself.
    runAction(act::seq(act::wait(0.15), act::removeSelf()));
}
