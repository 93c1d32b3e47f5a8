/*
 * Supplies what the other code shares: the clocks and the day check, text for numbers and times,
 * labels, scene layout, and the ways out of a scene. The design area and its offset live in
 * ZqData, so fitScene and toVisiblePosition follow whatever was last set there. createScene hands
 * its tagged layer to fitScene, which can run again on the same scene after a resize. The tutorial
 * step goes through ZqDataStore, and shutDown drops the singletons together.
 */
#include "Classes/model/Zq.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/model/ZqData.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqHooks.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "common/Growth.h"
#include "common/Settings.h"
#include "platform/core/Clock.h"
#include "platform/device/Attribution.h"
#include "platform/scene/ClippingNode.h"
#include "platform/scene/Director.h"

namespace Zq {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kLongestCountdown = 99 * kHour;
constexpr int kLayerTag = 1;
constexpr int kSideMaskTag = 2;
constexpr double kTitleFade = 0.2;

bool isDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

Label* makeLabel(const char* font, const std::string& text, float size, Align align, Color color) {
    Label* label = Label::create(text, font, size);
    _TTFsetting(label, align, color);
    return label;
}

/// Darkens all of the screen but the design area, and takes the touches that begin there: what lies under it, such as
/// the next page of a pager, must not answer a touch that the player cannot see land on it.
Node* makeSideMask(Size screen, Size design, float offset) {
    // The opening is the design area exactly: the margin's last column is masked, and the band's last is not.
    const Rect opening{0, 0, design.width, design.height};
    ClippingNode* mask = ClippingNode::create(PolygonNode::create(
        {opening.origin, {opening.origin.x, opening.maxY()}, {opening.maxX(), opening.maxY()}, {opening.maxX(), 0}}));
    mask->setInverted(true);
    mask->setAlphaThreshold(1);
    mask->setPositionX(offset);
    Node* sides = mask->addChild(LayerColor::create({10, 10, 10, 255}, screen), 1);
    // Cancels the mask's shift, so the colour layer starts at the screen's left edge. With a
    // screen 1000 wide and an offset of 125, the mask stands at 125, the colour layer at 125 - 125
    // = 0, and the opening runs from 125 to 875.
    sides->setPositionX(-offset);
    // A column of the band is the unit square to the right of its x, so the band's right edge is the first masked
    // column: a mouse, which gives whole pixels, clicks there on the mask.
    sides->addTouchListener({.swallow = true, .began = [mask, opening](const Touch& touch) {
                                 const Vec2 point = mask->convertToNodeSpace(touch.location);
                                 return !(opening.containsPoint(point) && point.x < opening.maxX());
                             }});
    return mask;
}

}  // namespace

int getTime() {
    return static_cast<int>(Clock::now());
}

int getTimerNow() {
    return ZqTimer::getInstance()->getClock();
}

int getDayNow() {
    return common::gameDay(getTimerNow());
}

bool checkDays() {
    // On another day the result is false even outside the hub, where no alert appears, so a caller
    // must heed the result itself.
    if (getDayNow() == ZqTimer::getInstance()->getStartDay()) return true;
    if (ZqData::getInstance()->hubScene) {
        ZqHooks::get().showHubAlert("", "日付が変わりました。\nタイトルに戻ります。", goTitleScene);
    }
    return false;
}

bool isDigit(const std::string& text) {
    // all_of is true for an empty range, hence the separate test for empty text.
    return !text.empty() && std::ranges::all_of(text, isDecimalDigit);
}

int toNumeric(const std::string& text) {
    std::string digits = text;
    // A minus sign goes too: "-1,234" gives 1234.
    std::erase_if(digits, [](char c) { return !isDecimalDigit(c); });
    return ZqInt(digits);
}

std::string toMoney(const std::string& digits) {
    std::string grouped = digits;
    const std::size_t signLength = digits.starts_with('-') ? 1 : 0;
    // Works from the right, so an insertion never moves the places still to come. For "-1234567"
    // the sign makes the limit 4: commas go in at 5 and then at 2, giving "-1,234,567", while
    // "-123" stays as it is.
    for (std::size_t end = digits.size(); end > signLength + 3; end -= 3) grouped.insert(end - 3, 1, ',');
    return grouped;
}

std::string toMoney(int amount) {
    return toMoney(std::to_string(amount));
}

// Each limit itself still belongs to the smaller unit: 60 gives "60秒" and 3600 gives "60分".
// Fractions are dropped, so 7199 with hours gives "1時間".
std::string toTimeString(int seconds, bool withHours) {
    if (seconds > common::kSecondsPerDay) return fmt::format("{}日", seconds / common::kSecondsPerDay);
    if (withHours && seconds > kHour) return fmt::format("{}時間", seconds / kHour);
    if (seconds > kMinute) return fmt::format("{}分", seconds / kMinute);
    return fmt::format("{}秒", seconds);
}

std::string toTimeDigital(int seconds) {
    if (seconds > kLongestCountdown) return "00:00";
    // One hour exactly stays in minutes, "60:00"; 3601 is the first to show hours, "01:00:01".
    if (seconds <= kHour) return fmt::format("{:02}:{:02}", seconds / kMinute, seconds % kMinute);
    return fmt::format("{:02}:{:02}:{:02}", seconds / kHour, seconds % kHour / kMinute, seconds % kMinute);
}

Label* MakeTTF(const std::string& text, float size, Align align, Color color) {
    return makeLabel(kTextFont, text, size, align, color);
}

Label* MakeNumTTF(const std::string& text, float size, Align align, Color color) {
    return makeLabel(kNumeralFont, text, size, align, color);
}

void _TTFsetting(Label* label, Align align, Color color) {
    label->setAlignment(align);
    if (align == Align::Left) label->setAnchorPoint({0, 0.5f});
    if (align == Align::Right) label->setAnchorPoint({1, 0.5f});
    label->setColor(color);
}

Scene* createScene(Node* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer, 1, kLayerTag);
    fitScene(scene);
    return scene;
}

void fitScene(Scene* scene) {
    Node* layer = scene->getChildByTag(kLayerTag);
    if (!layer) return;
    // The old mask goes first, so repeated calls never stack masks, and a screen back at the
    // design size is left with none.
    if (Node* mask = scene->getChildByTag(kSideMaskTag)) mask->removeFromParent();
    const ZqData& data = *ZqData::getInstance();
    const Size screen = Director::getInstance()->getVisibleSize();
    if (screen == data.designSize) {
        layer->setLocalZOrder(1);
        layer->setPositionX(0);
        return;
    }
    // The mask must lie above the layer, at 1 against 0, to cover what the layer draws beyond the
    // design area.
    scene->addChild(makeSideMask(screen, data.designSize, data.screenOffset.width), 1, kSideMaskTag);
    layer->setContentSize(data.designSize);
    layer->setPositionX(data.screenOffset.width);
    layer->setLocalZOrder(0);
}

Vec2 toVisiblePosition(const Touch& touch) {
    // A negative offset counts as 0. With an offset of 125, a touch at x 500 becomes 375.
    return touch.location - Vec2(std::max(ZqData::getInstance()->screenOffset.width, 0.0f), 0);
}

ActionHandle SetTimeOut(Node* node, double seconds, std::function<void()> function) {
    return node->runAction(act::seq(act::wait(seconds), Action(std::move(function))));
}

void MakeErrorDialog(int code, std::function<void()> onClose) {
    const std::string message = fmt::format(
        "システムエラーが発生しました。\n何度も発生する場合には\nサポートにご連絡ください。\n\nコード：{}", code);
    ZqHooks::get().showAlert("システムエラー", message, std::move(onClose));
}

void goTitleScene() {
    ZqData& data = *ZqData::getInstance();
    // Cleared before the scene is replaced, so nothing reaches the outgoing hub through this
    // pointer.
    data.hubScene = nullptr;
    ++data.titleReturns;
    ZqSound::end();
    if (Scene* title = ZqHooks::get().createTitleScene()) Director::getInstance()->replaceScene(title, kTitleFade);
}

void goAppStore() {
    ZqNativeClass::openURL(common::Settings::current().storePageUrl);
}

void shutDown() {
    // Files are not touched: the next ZqData::getInstance reads its kept values again.
    ZqTimer::shutDown();
    ZqSound::releaseAll();
    ZqDataStore::releaseAll();
    ZqData::releaseAll();
    ZqMaster::releaseAll();
}

int getTutorialNo() {
    return ZqDataStore::getInstance()->getData(ZqDataStore::kTutorialStep);
}

void setTutorialNo(int number) {
    ZqDataStore::getInstance()->setData(ZqDataStore::kTutorialStep, number, true);
}

void adjustEventTrack(const std::string& token, int revenue) {
    // Zero or negative revenue is reported as a plain event, without amount or currency.
    if (revenue > 0) {
        Attribution::trackEvent(token, revenue, "JPY");
    } else {
        Attribution::trackEvent(token);
    }
}

}  // namespace Zq
