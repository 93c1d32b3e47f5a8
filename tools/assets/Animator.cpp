/*
 * Turns an animation script into an encoded file of poses, hits and one packed texture.
 * makeAnimationFile composes the drawings and asks the cache; if the result has to be made,
 * Animator plays each animation's block. A line becomes one or more Instances, which end as a hit,
 * as a part with a pose for each frame, or as a definition whose own block is played in turn.
 * Transform, start time and scope pass down through these nested blocks by copy, while pictures
 * and random numbers are shared by the whole file. Parts refer to pictures by index until all have
 * been played and the atlas is packed.
 */
#include "tools/assets/Animator.h"

#include <cairo.h>
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "platform/animation/AnimationFile.h"
#include "tools/assets/AnimationScript.h"
#include "tools/assets/Atlas.h"
#include "tools/assets/Drawing.h"
#include "tools/assets/Template.h"

namespace packer {
namespace {

using engine::AnimationFile;

// Limits both how deep definitions may nest and how many names a colour may pass through, so that
// circular ones end in an error.
constexpr int kMaxDepth = 16;

std::uint16_t frameAt(double seconds) {
    return static_cast<std::uint16_t>(std::lround(std::max(0.0, seconds) * AnimationFile::kFramesPerSecond));
}

/// The value at time t of keys such as "0,1@.2,0". A key without a time has its even share of the span from 0 to 1.
double interpolate(const std::string& keys, double t, const std::function<double(const std::string&)>& valueOf) {
    const auto list = split(keys, ',');
    double lastTime = 0;
    double lastValue = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto key = split(list[i], '@');
        // Three keys without times fall at 0, 0.5 and 1. The first is set apart because a single
        // key would divide zero by zero.
        const double share = i == 0 ? 0 : static_cast<double>(i) / static_cast<double>(list.size() - 1);
        const double time = key.size() > 1 ? evaluate(key[1], {}) : share;
        const double value = valueOf(key[0]);
        // For "0,1@.2,0", t = 0.1 gives 0.5 on the way up and t = 0.6 gives 0.5 on the way down.
        // Before the first key its value holds. The division is never by zero: getting past the
        // previous key means t is above lastTime, so time is too.
        if (t <= time) return i == 0 ? value : std::lerp(lastValue, value, (t - lastTime) / (time - lastTime));
        lastTime = time;
        lastValue = value;
    }
    // Past the last key its value holds.
    return lastValue;
}

/// One copy of a line: its attributes, the names that they may use, and where and when it is played.
struct Instance {
    Parameters attributes;
    Parameters scope;
    cairo_matrix_t transform{1, 0, 0, 1, 0, 0};
    double start = 0;
    double t = 0;
    int depth = 0;

    // Puts the time into the scope as text for formulas to use, with two eased forms: at 0.5, "in"
    // is 0.25 and "out" is 0.875. Must be called before attributes are read for a new step, or
    // formulas see the old time.
    void setTime(double share) {
        t = share;
        scope["t"] = std::to_string(t);
        scope["in"] = std::to_string(t * t);
        scope["out"] = std::to_string(1 - std::pow(1 - t, 3));
    }

    double number(std::string_view name, double fallback) const {
        const auto keys = attributes.find(name);
        if (keys == attributes.end()) return fallback;
        return interpolate(keys->second, t, [this](const std::string& formula) { return evaluate(formula, scope); });
    }

    /// One channel of "color", whose keys are RRGGBB or names that lead to it.
    double channel(int shift) const {
        return interpolate(valueOr(attributes, "color", "ffffff"), t, [&](std::string color) {
            // Follows names from one to the next. If they form a circle the count runs out, and
            // the name left over fails the check below.
            for (int i = 0; i < kMaxDepth && scope.contains(color); ++i) color = scope.at(color);
            if (color.size() != 6 || color.find_first_not_of("0123456789abcdef") != std::string::npos)
                throw Error(color + " is no colour");
            // The shift binds tighter than the mask: "3366ff" shifted by 8 and masked gives 0x66,
            // or 102.
            return std::stoi(color, nullptr, 16) >> shift & 0xff;
        });
    }

    // Cairo applies the newest call to a point first, so read these from the bottom up: scale,
    // turn about itself, move out by "dist", swing round by "angle", flatten, then shift. Because
    // "flat" comes after the swing, circles become ellipses: dist 100, angle 90 and flat 0.5 lead
    // to (0, 50). The order of the calls must stay as it is.
    cairo_matrix_t place() const {
        constexpr double kRadiansPerDegree = std::numbers::pi / 180;
        cairo_matrix_t matrix = transform;
        cairo_matrix_translate(&matrix, number("x", 0), number("y", 0));
        cairo_matrix_scale(&matrix, 1, number("flat", 1));
        cairo_matrix_rotate(&matrix, number("angle", 0) * kRadiansPerDegree);
        cairo_matrix_translate(&matrix, number("dist", 0), 0);
        cairo_matrix_rotate(&matrix, number("turn", 0) * kRadiansPerDegree);
        const double scale = number("scale", 1);
        cairo_matrix_scale(&matrix, scale * number("w", 1), scale * number("h", 1));
        return matrix;
    }
};

std::uint8_t toByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

AnimationFile::Pose poseOf(const Instance& instance, const engine::Bitmap& picture, bool standsOnFoot) {
    cairo_matrix_t m = instance.place();
    // "size" is the width wanted, and the height follows in proportion: size 50 for a picture 200
    // wide scales both by 0.25. Without it the scale is 1.
    const double scale = instance.number("size", picture.width) / picture.width;
    cairo_matrix_scale(&m, scale, scale);
    // Being the last call, this shift acts first, in the picture's own pixels, and so scales and
    // turns along with it.
    if (standsOnFoot) cairo_matrix_translate(&m, 0, picture.height / 2.0);

    AnimationFile::Pose pose;
    // Coarse numbers look the same and compress far better.
    std::ranges::transform(std::array{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}, pose.transform.begin(),
                           [](double value) { return static_cast<float>(std::round(value * 1024) / 1024); });
    // Without an "alpha" the part fades out along 1 - t * t: at half its life 0.75, stored as 191.
    pose.color = {toByte(instance.channel(16)), toByte(instance.channel(8)), toByte(instance.channel(0)),
                  toByte(instance.number("alpha", 1 - instance.t * instance.t) * 255)};
    return pose;
}

/// Plays a script through and writes down what it shows.
class Animator final {
public:
    Animator(const AnimationScript& script, const Parameters& drawings, const Workshop& workshop)
        : script_(script), drawings_(drawings), workshop_(workshop) {}

    // Can run once, since it moves the result out. The atlas has to wait until all animations are
    // played, because only then is the list of pictures complete; each index in source[0] is then
    // replaced by the rectangle of that picture.
    AnimationFile bake() {
        for (const auto& block : script_.animations) bakeAnimation(block);
        const Atlas atlas(pictures_, "the animation's texture");
        for (auto& animation : file_.animations) {
            for (auto& part : animation.parts) {
                const auto [x, y, width, height] = atlas.places()[part.source[0]];
                std::ranges::transform(std::array{x, y, width, height}, part.source.begin(),
                                       [](int n) { return static_cast<std::uint16_t>(n); });
            }
        }
        file_.texture = workshop_.encode(".pvr.ccz", atlas.draw());
        return std::move(file_);
    }

private:
    void bakeAnimation(const AnimationScript::Block& block) {
        Instance root;
        root.scope = parseParameters(block.heading.words, 3);
        // insert leaves existing keys alone, so a parameter in the animation's heading wins over
        // the same one from a "set" line.
        root.scope.insert(script_.parameters.begin(), script_.parameters.end());
        auto& animation = file_.animations.emplace_back();
        animation.name = substitute(block.heading.words[1], root.scope);
        animation.frameCount = frameAt(evaluate(block.heading.words[2], root.scope));
        playBlock(block, root);
        // Lines may stand in any order of time, so hits are sorted by frame; those on the same
        // frame keep the order in which they were played.
        std::ranges::stable_sort(animation.userData, {}, &AnimationFile::UserData::frame);
    }

    void playBlock(const AnimationScript::Block& block, const Instance& outer) {
        if (outer.depth > kMaxDepth) throw Error("a definition uses itself");
        for (const auto& line : block.lines) {
            try {
                playLine(line, outer);
            } catch (const Error& error) {
                // Each level of nesting puts its own place in front, so the message leads from the
                // animation's line down to the one that failed.
                throw Error(line.place + ": " + error.what());
            }
        }
    }

    void playLine(const AnimationScript::Line& line, const Instance& outer) {
        const Parameters written = parseParameters(line.words, 1);
        // Worked out in the outer scope, before this line's "i" and "r1" to "r4" exist. A fraction
        // rounds up, as 2.5 gives three copies, and 0 gives none.
        const double count = evaluate(valueOr(written, "count", "1"), outer.scope);
        for (int i = 0; i < count; ++i) {
            Instance instance = outer;
            instance.scope["i"] = std::to_string(i);
            // Four numbers are drawn for each copy whether used or not, so adding a line or a copy
            // changes the numbers of all that are played after it.
            for (const char* name : {"r1", "r2", "r3", "r4"})
                instance.scope[name] = std::to_string(static_cast<double>(random_()) / std::mt19937::max());
            instance.attributes = written;
            for (auto& [key, value] : instance.attributes) value = substitute(value, instance.scope);
            // Adds to the start of the surrounding block: "at" 0.2 inside a definition played at
            // 0.5 begins at 0.7. As t is still 0, the first key counts.
            instance.start += instance.number("at", 0);
            play(line.words[0], std::move(instance));
        }
    }

    void play(const std::string& name, Instance instance) {
        // The order decides when names clash: "hit" comes before cells, and cells before
        // definitions.
        if (name == "hit") return addHit(instance);
        if (script_.cells.contains(name)) return addPart(name, std::move(instance));
        const auto definition = script_.definitions.find(name);
        if (definition == script_.definitions.end()) throw Error(name + " is neither a cell nor a definition");
        // Names in the heading of the "define" enter the scope with the line's value, or else the
        // heading's default. Other attributes of the line do not reach the block's formulas.
        for (const auto& [key, fallback] : parseParameters(definition->second.heading.words, 2)) {
            instance.scope[key] = valueOr(instance.attributes, key, fallback);
        }
        // Fixed at t = 0, so keys that change over time do not move a definition as a whole. Its
        // lines get their own attributes, so of this line's placing just the combined transform
        // goes down to them.
        instance.transform = instance.place();
        ++instance.depth;
        playBlock(definition->second, instance);
    }

    void addHit(const Instance& instance) {
        auto& animation = file_.animations.back();
        // Frames count from 0, so in an animation of 30 frames the last hit can be on frame 29.
        if (frameAt(instance.start) >= animation.frameCount) throw Error("the hit comes after the end");
        animation.userData.push_back(
            {frameAt(instance.start), fmt::format(R"({{"a":{},"s":{},"e":{}}})", instance.number("a", 0),
                                                  instance.number("s", 0), instance.number("e", 0))});
    }

    void addPart(const std::string& cell, Instance instance) {
        // The index is the place that a new picture is about to take in pictures_. A cell seen
        // before keeps its old index and is not drawn again.
        const auto [known, isNew] = pictureIndices_.emplace(cell, pictures_.size());
        if (isNew) pictures_.push_back(workshop_.picture(drawings_.at(cell)));
        const Parameters& traits = script_.cells.at(cell).parameters;

        auto& part = file_.animations.back().parts.emplace_back();
        part.source[0] = known->second;  // Until the pictures are packed.
        // The line's "blend" goes first, then the cell's, and "add" if neither has one.
        part.additive = valueOr(instance.attributes, "blend", valueOr(traits, "blend", "add")) == "add" ? 1 : 0;
        part.firstFrame = frameAt(instance.start);
        // A life of 10 frames gives 11 poses, with t from 0 to 1 inclusive. At least one step is
        // kept so that the division below is never by zero.
        const int steps = std::max<int>(1, frameAt(instance.number("life", 0)));
        for (int step = 0; step <= steps; ++step) {
            instance.setTime(static_cast<double>(step) / steps);
            part.poses.push_back(poseOf(instance, pictures_[known->second], traits.contains("foot")));
        }
    }

    const AnimationScript& script_;
    const Parameters& drawings_;
    const Workshop& workshop_;
    AnimationFile file_;
    std::vector<engine::Bitmap> pictures_;
    std::map<std::string, std::uint16_t> pictureIndices_;
    // Keeps its default seed, so the same script gives the same numbers each time, as a result
    // stored under its recipe must.
    std::mt19937 random_;
};

}  // namespace

std::string makeAnimationFile(const Entry& entry, const Workshop& workshop) {
    AnimationScript script;
    script.read(entry.source, workshop.content());
    std::string recipe = "animation " + script.text;
    Parameters drawings;
    for (const auto& [name, cell] : script.cells) {
        // The composed drawings join the script's text in the recipe, so a change to either one
        // asks for a new result.
        recipe += drawings[name] = composeDrawing(cell.source, cell.parameters, workshop.content());
    }
    return workshop.remember(recipe, [&] { return Animator(script, drawings, workshop).bake().encode(); });
}

}  // namespace packer
