/*
 * Builds creature pictures in layers. A factory creates the base node from a file, dress adds the
 * frame and shine that follow from the master record, and decorate adds the growth marks and
 * caption, which need a ZqObjMob. The icon forms taking an id stop after dress; those taking a
 * creature call them first and decorate the result. Full pictures go through standUp instead and
 * get none of these layers. A base that could not be created is passed along as null to the
 * caller.
 */
#include "Classes/ui/icon/MobIcon.h"

#include "Classes/growth/detail/MobStatusLayer.h"
#include "Classes/model/ZqMaster.h"
#include "Classes/model/ZqSound.h"
#include "Classes/model/records/ZqObjMob.h"
#include "Classes/ui/icon/IconParts.h"
#include "platform/render/TextureCache.h"

namespace {

/// Each is the child's z-order and its tag.
enum Part : int { kFrame = 10, kLimitMark, kShine, kOverClockMark, kCaption = 30 };

constexpr const char* kEmptySlot = "100.050.png";
// Read by both dress and iconPictures, so that a sheet loaded ahead is one the icon will really
// show.
constexpr int kLowestShiningRarity = 5;
constexpr int kMostLimitBreaks = 12;

// One number gives both the drawing order and the tag: frame 10, limit mark 11, shine 12,
// overclock mark 13. Moving an entry of Part therefore changes what covers what.
Place centredAs(Part part) {
    return at::centre().z(part).tag(part);
}

std::string iconFile(int masterId) {
    return iconParts::downloadedPicture(Folder::CreatureIcons, masterId);
}
std::string imageFile(int masterId) {
    return iconParts::downloadedPicture(Folder::CreaturePictures, masterId);
}

std::string shineSheet(int rarity) {
    return fmt::format("003/01{}.png", rarity);
}

// Cuts the sheet into 14 square cells, seven to a row, read left to right and then down: frame 9
// is column 2 of row 1, at x 370, y 185. Without the sheet the icon stays as it is.
void addShine(Node* icon, int rarity) {
    constexpr int kCell = 185;
    constexpr int kColumns = 7;
    constexpr int kFrames = 14;
    const auto sheet = SpriteFrameCache::requirePicture(shineSheet(rarity));
    if (!sheet) return;
    std::vector<SpriteFrame> frames;
    for (int i = 0; i < kFrames; ++i) {
        frames.push_back(sheet->part({i % kColumns * kCell, i / kColumns * kCell, kCell, kCell}));
    }
    // It starts on the last frame, where each run of the animation ends, so the first rest of 2.2
    // seconds looks like the later ones. The frame must be taken here, before the vector is moved
    // into the action.
    Sprite* shine = addNode(icon, Sprite::createWithFrame(frames.back()), centredAs(kShine));
    shine->setBlend(Blend::Additive);
    shine->runAction(act::forever(act::seq(act::wait(2.2), act::animate(std::move(frames), 0.6 / kFrames))));
}

// The template keeps the caller's type, so a button stays a SpriteMenu. A null master, as the
// empty slot passes, gets the set-up and nothing more.
template <class Icon>
Icon* dress(Icon* icon, const ZqMstMob* master, int iconOption) {
    if (!icon) return nullptr;
    iconParts::setUp(icon, (iconOption & MobIconOption::FullSize) != 0);
    if (!master) return icon;
    const std::string frame = iconParts::pictureOr(fmt::format("003.00{}.png", master->element), "003.001.png");
    addSprite(icon, frame, centredAs(kFrame));
    if (master->rarity >= kLowestShiningRarity) addShine(icon, master->rarity);
    return icon;
}

// The bits are tested in a fixed order and the first one set wins: Attack and Hp together show the
// attack. With none set there is no value, and addCaption adds no label.
std::optional<int> captionStat(const ZqObjMob& creature, int iconOption) {
    if (iconOption & MobIconOption::Sp) return creature.getSp();
    if (iconOption & MobIconOption::Attack) return creature.attack.getInt();
    if (iconOption & MobIconOption::Defence) return creature.defence.getInt();
    if (iconOption & MobIconOption::Hp) return creature.hp.getInt();
    return std::nullopt;
}

// The Level bit outranks the stat bits. The cap at 12 limit breaks is tested before the creature's
// own cap, because a creature at the top can meet both tests and would otherwise get the tinted
// label instead of the picture.
void addCaption(Node* icon, const ZqObjMob& creature, int iconOption) {
    const Place place = at::bottom(0, 35).z(kCaption).tag(kCaption);
    TextStyle style{.size = 23, .outline = {{40, 40, 40, 240}, 4}, .numerals = true};
    if (!(iconOption & MobIconOption::Level)) {
        if (const auto stat = captionStat(creature, iconOption)) addLabel(icon, std::to_string(*stat), style, place);
    } else if (creature.level >= ZqObjMob::getMaxLevel(kMostLimitBreaks)) {
        addSprite(icon, "003.100.png", place);
    } else {
        if (creature.level >= creature.getMaxLevel()) style.color = {230, 120, 115};
        addLabel(icon, fmt::format("Lv{}", creature.level), style, place);
    }
}

// Kind 'o' with a count of 2 asks for 003.o_2.png; a count of 0 adds nothing.
void addGrowthMark(Node* icon, char kind, int count, Part part) {
    if (count > 0) addNode(icon, Sprite::tryCreate(fmt::format("003.{}_{}.png", kind, count)), centredAs(part));
}

// Tests the creature's own master pointer, apart from the record dress looked up by id; without it
// neither marks nor caption are added.
void decorate(Node* icon, const ZqObjMob& creature, int iconOption) {
    if (!icon || !creature.master) return;
    addGrowthMark(icon, 'o', creature.specUpCount, kOverClockMark);
    addGrowthMark(icon, 'u', creature.limitCount, kLimitMark);
    addCaption(icon, creature, iconOption);
}

// With the anchor in the middle of the bottom edge, a position given to the image is that of its
// feet. Cascading makes a fade of the image take its children along.
template <class Image>
Image* standUp(Image* image) {
    if (!image) return nullptr;
    image->setAnchorPoint({0.5, 0});
    image->setCascadeOpacityEnabled(true);
    return image;
}

}  // namespace

// Keeps to the rule of dress: from rarity 5 up the shine sheet is needed too. When no master
// record is found, the icon file is listed alone.
std::vector<std::string> MobIcon::iconPictures(const ZqObjMob& creature) {
    std::vector<std::string> files{iconParts::downloadedPictureToLoad(Folder::CreatureIcons, creature.masterId)};
    const ZqMstMob* master = ZqMaster::getInstance()->getMobWithMID(creature.masterId);
    if (master && master->rarity >= kLowestShiningRarity) files.push_back(shineSheet(master->rarity));
    return files;
}

std::string MobIcon::imagePicture(int masterId) {
    return iconParts::downloadedPictureToLoad(Folder::CreaturePictures, masterId);
}

// The creature must not be null; it is read before anything is tested.
Sprite* MobIcon::makeIcon(const ZqObjMob* creature, int iconOption) {
    Sprite* icon = makeIconWithID(creature->masterId, iconOption);
    decorate(icon, *creature, iconOption);
    return icon;
}

SpriteMenu* MobIcon::makeIcon(ZqObjMob* creature, const Tap& tap, int iconOption) {
    SpriteMenu* icon = makeIconWithID(creature->masterId, tap, iconOption);
    decorate(icon, *creature, iconOption);
    if (icon && !(iconOption & MobIconOption::NoLongTap)) {
        // The RefPtr keeps the creature alive as long as the callback exists, even if its other
        // owners have let go of it.
        icon->setLongTapCallback([kept = RefPtr(creature), iconOption](SpriteMenu*) {
            ZqSound::playSE(Se::Decide);
            MobStatusLayer::showOnHub(kept, !(iconOption & MobIconOption::ViewOnly));
        });
    }
    return icon;
}

Sprite* MobIcon::makeIconWithID(int masterId, int iconOption) {
    return dress(Sprite::create(iconFile(masterId)), ZqMaster::getInstance()->getMobWithMID(masterId), iconOption);
}

SpriteMenu* MobIcon::makeIconWithID(int masterId, const Tap& tap, int iconOption) {
    SpriteMenu* button = SpriteMenu::create(iconFile(masterId), tap.callback());
    return dress(button, ZqMaster::getInstance()->getMobWithMID(masterId), iconOption);
}

Sprite* MobIcon::makeNullIcon(int iconOption) {
    return dress(Sprite::create(kEmptySlot), nullptr, iconOption);
}

SpriteMenu* MobIcon::makeNullIcon(const Tap& tap, int iconOption) {
    return dress(SpriteMenu::createAtlas(kEmptySlot, tap.callback()), nullptr, iconOption);
}

// Rarities 6 and 7 share a card, and a number outside 4 to 7 falls to 003.201.png.
Sprite* MobIcon::makeCover(int rarity) {
    if (rarity == 4) return Sprite::create("003.202.png");
    if (rarity == 5) return Sprite::create("003.203.png");
    return Sprite::create(rarity == 6 || rarity == 7 ? "003.204.png" : "003.201.png");
}

Sprite* MobIcon::makeImage(const ZqObjMob* creature) {
    return makeImageWithID(creature->masterId);
}

Sprite* MobIcon::makeImageWithID(int masterId) {
    return standUp(Sprite::create(imageFile(masterId)));
}

SpriteMenu* MobIcon::makeImageWithID(int masterId, const Tap& tap) {
    return standUp(SpriteMenu::create(imageFile(masterId), tap.callback()));
}
