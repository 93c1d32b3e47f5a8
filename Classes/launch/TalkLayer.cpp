/*
 * Types lines into a balloon one character at a time, with taps to hurry it. Half a second after
 * entry askForLine fetches the line numbered talkIndex from textProvider, and nextTalk starts
 * typing it. typeCharacter then sets its own timer again until cursor reaches the end of text.
 * onTap compares the same two values to choose between completing the line and asking for another.
 */
#include "Classes/launch/TalkLayer.h"

#include "Classes/model/Zq.h"
#include "Classes/model/ZqSound.h"
#include "Classes/ui/Motions.h"
#include "Classes/ui/Widgets.h"
#include "platform/render/TextureCache.h"

namespace {

constexpr const char* kSheet = "900/200.plist";
constexpr int kGuideTag = 20;
constexpr float kTypingSeconds = 0.035f;

// Tells the later bytes of a UTF-8 character, which have the form 10xxxxxx, from its first: 0x83 &
// 0xC0 is 0x80, but 0xE3 & 0xC0 is 0xC0.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

bool TalkLayer::init() {
    setContentSize(designSize());
    return SpriteFrameCache::addSpriteFrames(kSheet);
}

void TalkLayer::onEnter() {
    Layer::onEnter();
    balloon = addSprite(this, "900.200.png", at::centre(0, -280).z(50));
    balloon->setCascadeOpacityEnabled(true);
    balloon->setScale(0.6f);
    balloon->runAction(act::backOut(act::scaleTo(0.4, 1)));
    fadeIn(balloon, 0.4f);
    textLabel = addLabel(balloon, "", {.size = 34, .color = {40, 55, 40}}, at::centre().z(1));
    talkChar = addSprite(this, "900.201.png", at::centre(-50, 130).z(20).tag(kGuideTag));
    fadeIn(talkChar, 0.4f);

    Zq::SetTimeOut(this, 0.5f, [this] {
        takesTaps_ = true;
        if (textProvider) askForLine();
    });
    addTouchListener({.swallow = true, .ended = [this](const Touch&) { onTap(); }});
}

void TalkLayer::onExit() {
    SpriteFrameCache::removeSpriteFrames(kSheet);
    Layer::onExit();
}

void TalkLayer::onTap() {
    if (!takesTaps_) return;
    if (cursor < text.size()) {
        ZqSound::playSE(Se::Select);
        // With cursor already at the end, typeCharacter steps no further and shows the whole text.
        cursor = text.size();
        typeCharacter();
    } else if (textProvider) {
        ZqSound::playSE(Se::Select);
        askForLine();
    }
}

void TalkLayer::askForLine() {
    nextTalk(textProvider(this, talkIndex));
}

void TalkLayer::setIndex(int index) {
    talkIndex = index;
    cursor = 0;
}

void TalkLayer::nextTalk(const std::string& line) {
    ++talkIndex;
    cursor = 0;
    text = line;
    if (text.empty()) return;

    balloon->stopAllActions();
    // The actions just stopped may include an unfinished fade, so the opacity is set outright.
    balloon->setOpacity(255);
    balloon->setScale(0.95f);
    balloon->runAction(act::backOut(act::scaleTo(0.2, 1)));
    talkChar->setScale(0.95f, 1.05f);
    talkChar->runAction(act::bounceOut(act::scaleTo(0.3, 1)));
    typeCharacter();
}

void TalkLayer::typeCharacter() {
    // Steps over one whole character, so that substr never cuts one in two: ヌ has three bytes, and
    // cursor goes from 0 to 1 and then to 3.
    if (cursor < text.size()) ++cursor;
    while (cursor < text.size() && continuesCharacter(text[cursor])) ++cursor;
    ZqSound::playSE(Random::between(Se::TypingFirst, Se::TypingLast));
    textLabel->stopAllActions();
    textLabel->setString(text.substr(0, cursor));
    Zq::SetTimeOut(textLabel, kTypingSeconds, [this] {
        if (cursor < text.size()) typeCharacter();
    });
}

void TalkLayer::onExitTrasition() {
    takesTaps_ = false;
    fadeOut(talkChar);
    fadeOut(balloon);
    runAction(act::seq(act::wait(0.1), act::removeSelf()));
}
