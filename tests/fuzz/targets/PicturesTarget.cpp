// Textures, sheets and animations, loaded from a file and drawn. The first byte of an input is its Kind.

#include <zlib.h>

#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/animation/AnimationFile.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Sprite.h"
#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/support/TempDirectory.h"

namespace fuzz {
namespace {

using namespace engine;

/// AnimationBody is what lies under the compression, whose checksum would stop almost every change.
enum Kind : char { Picture = 'P', Sheet = 'S', Animation = 'A', AnimationBody = 'B' };

// Four bytes of "VAN1" and four of the body's uncompressed size.
constexpr std::size_t kAnimationHeaderSize = 8;
constexpr std::size_t kLargestBody = 1 << 16;

// Packs a body the way an animation file holds it: the header, then a zlib stream. Since the size
// and the checksum are made from the changed body, they agree with it.
std::string animationOf(std::string_view body) {
    const auto size = static_cast<std::uint32_t>(body.size());
    std::string file = "VAN1" + std::string(reinterpret_cast<const char*>(&size), sizeof size);
    // compressBound gives the most that the stream can take. compress then lowers room to what it
    // used, and the file is cut to that.
    uLongf room = compressBound(size);
    file.resize(kAnimationHeaderSize + room);
    compress(reinterpret_cast<Bytef*>(&file[kAnimationHeaderSize]), &room, reinterpret_cast<const Bytef*>(body.data()),
             size);
    return file.substr(0, kAnimationHeaderSize + room);
}

// The way back from animationOf, for making seeds. The file must be longer than its header, and a
// body above 65536 bytes would not fit the buffer, which the cut-down animations stay well within.
std::string bodyOf(const std::string& animation) {
    std::string body(kLargestBody, '\0');
    uLongf size = body.size();
    uncompress(reinterpret_cast<Bytef*>(body.data()), &size,
               reinterpret_cast<const Bytef*>(&animation[kAnimationHeaderSize]),
               animation.size() - kAnimationHeaderSize);
    return body.substr(0, size);
}

/// A shipped animation file, cut down to a few hundred bytes.
std::string smallAnimation(const std::string& name, const std::string& texture) {
    AnimationFile file = AnimationFile::decode(Files::read(name).value()).value();
    // Two animations, two parts in each and two poses in each of those still leave neighbours to
    // move between, while shorter lists stay as they are.
    const auto keepTwo = [](auto& list) { list.resize(std::min<std::size_t>(list.size(), 2)); };
    keepTwo(file.animations);
    for (AnimationFile::Animation& animation : file.animations) {
        keepTwo(animation.parts);
        for (AnimationFile::Part& part : animation.parts) keepTwo(part.poses);
    }
    // The caller's tiny picture takes the place of the shipped one, which would make up most of
    // the input.
    file.texture = texture;
    return file.encode();
}

// It is its own Application because the runtime asks for one; the three callbacks have nothing to
// do here.
class PicturesTarget final : public Target, private Application {
public:
    PicturesTarget() {
        log::setLevel(log::Level::Error);
        // The second path is where show() writes its input, so that the loaders find it by its
        // bare name like any shipped file.
        Files::setSearchPaths({"images", directory_.path()});
        // The seeds' texture is encoded with this same key, without which it could not be read
        // back.
        TextureCache::setKey(key_);
    }

    std::vector<std::string> seeds() override {
        // Four by four pixels of four bytes make the 64.
        const std::string texture = encodeTextureFile({4, 4, std::vector<std::uint8_t>(64, 200)}, key_);
        std::vector<std::string> seeds = {char{Picture} + texture, char{Picture} + Files::read("100/300.png").value()};
        for (const char* sheet : {"200/001.plist", "900/200.plist"})
            seeds.push_back(char{Sheet} + Files::read(sheet).value());
        for (const char* file : {"ef_at_00.ssbp", "006/ui_loading.ssbp"}) {
            seeds.push_back(char{Animation} + smallAnimation(file, texture));
            // Takes the animation just added, drops its kind byte and unpacks the rest, so both
            // seeds show the same animation.
            seeds.push_back(char{AnimationBody} + bodyOf(seeds.back().substr(1)));
        }
        for (const std::string& seed : seeds) expect(show(seed), "every seed loads");
        return seeds;
    }

    void run(std::string_view input) override { show(input); }

private:
    bool didFinishLaunching() override { return true; }
    void didEnterBackground() override {}
    void willEnterForeground() override {}

    /// Whether there was anything to show.
    bool show(std::string_view input) {
        if (input.empty()) return false;
        // A bare body is compressed only now, after it was changed. The other kinds reach the
        // loader byte for byte.
        const std::string bytes =
            input[0] == AnimationBody ? animationOf(input.substr(1)) : std::string(input.substr(1));
        Files::write(directory_ / kFile, bytes);
        const RefPtr<Scene> scene = Scene::create();
        const std::vector<Node*> nodes = load(input[0], bytes);
        for (Node* node : nodes) scene->addChild(node);
        Director* director = Director::getInstance();
        director->runWithScene(scene);
        // The steps run from no time at all to a leap of 100 seconds, so that players are drawn at
        // their start, a little further on and after a long gap.
        for (const double seconds : {0.0, 0.02, 0.3, 100.0}) {
            director->step(seconds);
            if (!nodes.empty()) runtime_.drawFrame();
        }
        director->end();
        // Every input is loaded under the same name, so whatever a cache kept would be shown in
        // place of the next input's file.
        AnimationLibrary::removeAll();
        SpriteFrameCache::removeAllSpriteFrames();
        TextureCache::removeAllTextures();
        return !nodes.empty();
    }

    // Returns the nodes to draw, or none if the loader refused the file. A kind byte that is
    // neither Picture nor Sheet counts as an animation, which is how AnimationBody gets there,
    // already packed.
    std::vector<Node*> load(char kind, const std::string& bytes) const {
        std::vector<Node*> nodes;
        if (kind == Picture) {
            if (Sprite* sprite = Sprite::tryCreate(kFile)) nodes.push_back(sprite);
        } else if (kind == Sheet) {
            // The sheet is given a blank texture instead of its own picture, so that the input
            // needs only the property list.
            if (!SpriteFrameCache::addSpriteFrames(kFile, sheetTexture_)) return {};
            // The loader has already accepted these bytes. They are parsed a second time just to
            // learn the names of the frames, and the animations below likewise.
            const Value sheet = parsePropertyList(bytes).value();
            for (const auto& [name, frame] : sheet["frames"].asValueMap()) nodes.push_back(Sprite::create(name));
        } else if (AnimationLibrary::add(kFile)) {
            const AnimationFile file = AnimationFile::decode(bytes).value();
            for (const AnimationFile::Animation& animation : file.animations) {
                using Repeat = AnimationPlayer::Repeat;
                for (const auto repeat : {Repeat::Once, Repeat::Forever})
                    nodes.push_back(AnimationPlayer::create(kFile, animation.name, repeat));
            }
        }
        return nodes;
    }

    static constexpr const char* kFile = "input";
    static constexpr int kSheetSide = 4096;  // The largest that the packer makes.

    // Members are made in this order and destroyed in reverse. The runtime takes this directory's
    // path, so the directory comes first and outlives it.
    TempDirectory directory_;
    const TextureKey key_ = common::Settings::load(common::sourceDirectory() / "config/settings.json").textureKey;
    Runtime runtime_{{.packageDirectory = common::buildDirectory() / "package",
                      .dataDirectory = directory_.path(),
                      .offscreen = true},
                     *this};
    // Made after the runtime and released before it. One texture serves all the sheets, as its
    // size does not depend on the input.
    RefPtr<Texture> sheetTexture_ = makeRef<Texture>(Bitmap{kSheetSide, kSheetSide, {}});
};

}  // namespace

std::unique_ptr<Target> makePicturesTarget() {
    return std::make_unique<PicturesTarget>();
}

}  // namespace fuzz
