#include "Classes/ui/icon/IconParts.h"

#include "Classes/ui/Widgets.h"
#include "Classes/ui/icon/IconOption.h"
#include "platform/core/Files.h"
#include "platform/render/TextureCache.h"

namespace iconParts {

std::string pictureOr(const std::string& name, const std::string& fallback) {
    return SpriteFrameCache::findPicture(name) ? name : fallback;
}

std::string downloadedPicture(const char* folder, int id) {
    // Picture \"0\" of the same folder stands in, and is not itself looked up.
    return pictureOr(Folder::picture(folder, std::to_string(id)), Folder::picture(folder, "0"));
}

std::string downloadedPictureToLoad(const char* folder, int id) {
    const std::string name = Folder::picture(folder, std::to_string(id));
    // Asks only whether the file exists, where downloadedPicture looks the picture up through the
    // frame cache.
    return Files::exists(name) ? name : Folder::picture(folder, "0");
}

void setUp(Node* icon, bool fullSize) {
    cascadeLook(icon);
    icon->setScale(fullSize ? 1 : kIconScale);
}

void addStars(Node* icon, int rarity, float y) {
    // The row stays centred: three stars stand at -34, 0 and 34, two at -17 and 17. A rarity of 0
    // adds none.
    for (int i = 0; i < rarity; ++i) addSprite(icon, "101.060.png", at::bottom(34 * i - 17 * (rarity - 1), y).z(30));
}

}  // namespace iconParts
