/*
 * Plays the opening story as a script that the player taps through. The balloon asks playLine()
 * for the text of a line by its number, and some numbers also set something off: the light, the
 * terms, two questions or the change to the loading scene. The answers steer the balloon from
 * outside, by setting its line and giving it a text to say. A successful registration is needed to
 * get past the name.
 */
#include "Classes/launch/RegistScene.h"

#include <array>

#include "Classes/launch/LoadingScene.h"
#include "Classes/launch/Pages.h"
#include "Classes/launch/RegistNameLayer.h"
#include "Classes/launch/TalkLayer.h"
#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/model/ZqNativeClass.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/ZqTimer.h"
#include "Classes/net/ZqApiAuth.h"
#include "Classes/ui/AlertView.h"
#include "Classes/ui/LoadingView.h"
#include "Classes/ui/WebDialog.h"
#include "Classes/ui/Widgets.h"
#include "common/Settings.h"
#include "platform/scene/Director.h"

namespace {

// The balloon itself sits at z::Tutorial, so the terms cover it and the alerts cover both.
constexpr int kTermsZ = z::Tutorial + 1;
constexpr int kAlertZ = z::Tutorial + 2;

/// The lines at which something happens. An empty line leaves the one before it in the balloon.
enum Line : int { LightOn = 4, BeforeTerms = 8, Terms = 9, Agreement = 11, Name = 14, Departure = 25 };

// The numbers in Line are indexes into this table, and Departure, 25, is its length. Adding or
// removing a line means moving the numbers after it.
constexpr std::array<const char*, Departure> kScript{
    "...。",
    "... ...。",
    "あかりをくれヌプ。",
    "（カチッ）",
    "それでいいヌプ。",
    "ようこそ、\n魔導と時の世界へ、ヌプ。",
    "我が名はウサヌプ。",
    "この世界の案内役ヌプ。\nよろしくヌプ。",
    "まずはこの世界の利用規約...\nじゃない、\n旅立ちの書を確認するヌプ。",
    "",
    "しっかり確認したヌプか？",
    "",
    "...。",
    "その前に、おまえのなまえを\n聞いておくヌプ。",
    "",
    "...。",
    "遥か昔、古の魔導師によって\n生み出された魔導時計...",
    "長い時をきざむうちに\n命を宿したその時計を\n「ヴァルノト」と呼ぶヌプ。",
    "...。",
    "魔導師たちが去って幾千年、\nあるじをなくしたヴァルノトは\n少しずつくるいはじめたヌプ。",
    "このままでは世界の時まで\nくるって、止まってしまうヌプ。",
    "そこで新米魔導師の出番ヌプ。\nおまえがヴァルノトをしたがえて\n正しい時を取りもどすヌプ！",
    "...。",
    "なんだか、よくわからないって\n顔をしているヌプね。",
    "まぁ細かい話はあとにして\nまずはヴァルノトを召喚するヌプ。",
};

/// Has the guide say `text` in place of that line; the next tap goes on after it.
void sayInstead(TalkLayer* balloon, Line line, const std::string& text) {
    balloon->setIndex(line);
    balloon->nextTalk(text);
}

}  // namespace

Scene* RegistScene::createScene() {
    return Zq::createScene(createNode<RegistScene>());
}

bool RegistScene::init() {
    setContentSize(designSize());
    addSprite(this, "100/012.png", at::centre().z(z::Background).tag(tag::Background))->setColor({50, 50, 50});
    return true;
}

void RegistScene::onEnter() {
    Layer::onEnter();
    ZqSound::stopAllSE();
    if (ZqSound::isBGMplaying()) ZqSound::fadeOutBGM(1.0f);
    // The old music fades within 1 second, so it is gone when the balloon appears.
    Zq::SetTimeOut(this, 1.5f, [this] { onStart(); });
    ZqNativeClass::setLogEventValue("tutorial_begin", 0);
    Zq::adjustEventTrack(common::Settings::current().attributionEvents.tutorialBegin, 0);
}

void RegistScene::onStart() {
    TalkLayer* balloon = TalkLayer::create();
    balloon->textProvider = [this](TalkLayer* speaker, int line) { return playLine(speaker, line); };
    addChild(balloon, z::Tutorial);
    // Nearly black until switchLightOn() tints the guide white, at the same time as it brightens
    // the background.
    balloon->getTalkChar()->setColor({20, 20, 20});
}

std::string RegistScene::playLine(TalkLayer* balloon, int line) {
    switch (line) {
        case LightOn: switchLightOn(balloon); break;
        case Terms: showTerms(); break;
        case Agreement: askAgreement(balloon); break;
        case Name: askName(balloon); break;
        // This number lies one past the last line, so there is no text to go with the change of
        // scene.
        case Departure: Director::getInstance()->replaceScene(LoadingScene::createScene(), 0.4); break;
        default: break;
    }
    // The bound keeps Departure and anything beyond it from reading past the table.
    return line < Departure ? kScript[line] : "";
}

void RegistScene::switchLightOn(TalkLayer* balloon) {
    balloon->getTalkChar()->runAction(act::tintTo(0.3, kWhite));
    getChildByTag(tag::Background)->runAction(act::tintTo(0.3, {155, 155, 155}));
    ZqSound::fadeInBGM(Bgm::Lounge, 1.5f);
}

void RegistScene::showTerms() {
    WebDialog* terms = WebDialog::create();
    terms->showModalOn(this, kTermsZ);
    terms->loadResoucePage(page::kTerms);
}

void RegistScene::askAgreement(TalkLayer* balloon) {
    const auto agree = [balloon] { sayInstead(balloon, Agreement, "ではさっそくこの世界を\n案内するヌプ。"); };
    const auto decline = [balloon] { sayInstead(balloon, BeforeTerms, "もう一度旅立ちの書を\n確認するヌプ。"); };
    AlertView::ask(this, "利用規約", "利用規約に同意しますか？\nゲームを開始するには同意して\nいただく必要があります。",
                   agree, decline)
        ->setLocalZOrder(kAlertZ);
}

void RegistScene::askName(TalkLayer* balloon) {
    RegistNameLayer* entry = RegistNameLayer::create();
    // The entry layer is passed along so that registerPlayer() can remove it when the reply is in.
    entry->nameCallback = [this, balloon, entry](const std::string& name) { registerPlayer(name, balloon, entry); };
    addChild(entry, z::Loading);
}

void RegistScene::registerPlayer(const std::string& name, TalkLayer* balloon, Node* nameLayer) {
    LoadingView* overlay = addChild(LoadingView::create(), z::Loading);
    ZqDataStore::getInstance()->setDataCash(ZqDataStore::kTutorialStep, TutorialNo::Quest);
    const auto onReply = [=, this](ApiStatus status) {
        if (status.ok()) {
            ZqTimer::getInstance()->startClock();
            sayInstead(balloon, Name, "登録がうまくいったヌプ。");
        } else {
            // The balloon is left where it is, as the alert leads back to the title.
            AlertView::tell(this, "通信エラー", "通信でエラーが発生したため\n一度タイトルに戻ります。",
                            Zq::goTitleScene)
                ->setLocalZOrder(kAlertZ);
        }
        // The overlay and the name form go in both cases: after a success the story continues,
        // after a failure the alert is what remains to answer.
        overlay->removeFromParent();
        nameLayer->removeFromParent();
    };
    ZqApiAuth::regist(name, whileAlive(this, onReply));
}
