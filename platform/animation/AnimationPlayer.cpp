/*
 * Plays a clip by a frame counter with a fraction, at 30 frames a second. Entering the stage
 * starts the updates; each moves the counter, reports the user data passed, and then wraps round
 * or finishes. Drawing only reads the counter, and blends neighbouring poses by its fraction.
 * Callbacks run in the middle of an update and may change or remove the player, so state is
 * settled before each call.
 */
#include "platform/animation/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationLibrary.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

/// Draws a part `share` of the way from one pose to the next, so that motion is smooth at any frame rate.
void drawPart(Renderer& renderer, const DrawState& state, Texture* texture, const AnimationFile::Part& part,
              std::size_t step, float share) {
    const AnimationFile::Pose& from = part.poses[step];
    // The last pose is its own successor, so a part holds still during its last frame.
    const AnimationFile::Pose& to = part.poses[std::min(step + 1, part.poses.size() - 1)];
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    const auto channel = [&](std::size_t i) { return mix(from.color[i], to.color[i]) / 255; };

    // Where a, b, c, d, x and y go in the matrix, in the order of `transform`.
    constexpr std::array<std::size_t, 6> kMatrixCells = {0, 1, 4, 5, 12, 13};
    Matrix pose;
    for (std::size_t i = 0; i < kMatrixCells.size(); ++i)
        pose.m[kMatrixCells[i]] = mix(from.transform[i], to.transform[i]);
    const Tint tint{state.tint.r * channel(0), state.tint.g * channel(1), state.tint.b * channel(2),
                    state.tint.a * channel(3)};
    const auto [x, y, width, height] = part.source;
    // The quad is centred on the origin, since poses are given from the picture's centre: 40 by 20
    // starts at (-20, -10).
    renderer.drawQuad(texture, {x, y, width, height}, {width / -2.0, height / -2.0, width, height},
                      state.transform * pose, tint, part.additive != 0 ? Blend::Additive : Blend::Normal);
}

}  // namespace

AnimationPlayer* AnimationPlayer::create(const std::string& data, const std::string& animation, Repeat repeat) {
    if (auto clip = AnimationLibrary::find(data, animation))
        return createNode<AnimationPlayer>(std::move(clip), repeat);
    log::warn("missing animation {} of {}", animation, data);
    // An empty clip has one frame and no parts, so its missing texture is never drawn. Played once
    // it ends after 1/30 s; played forever it does not end.
    return createNode<AnimationPlayer>(std::make_shared<const AnimationClip>(), repeat);
}

AnimationPlayer::AnimationPlayer(std::shared_ptr<const AnimationClip> clip, Repeat repeat)
    : clip_(std::move(clip)), repeat_(repeat) {}

void AnimationPlayer::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void AnimationPlayer::update(float seconds) {
    if (ended_) return;
    // A callback may drop the last other reference to the player; this one keeps it alive until
    // the update returns.
    const RefPtr<Node> keptForCallbacks(this);
    const float length = clip_->animation.frameCount;
    frame_ += seconds * AnimationFile::kFramesPerSecond;
    reportUserData();
    if (frame_ < length) return;
    if (repeat_ == Repeat::Once) return finish();
    // Keeps the surplus, so that loops do not drift: with 30 frames, 31.5 becomes 1.5. The second
    // report then covers frames 0 and 1 of the new round.
    frame_ = std::fmod(frame_, length);
    nextUserData_ = 0;
    reportUserData();
}

void AnimationPlayer::reportUserData() {
    const auto& userData = clip_->animation.userData;
    while (nextUserData_ < userData.size() && userData[nextUserData_].frame <= frame_) {
        // The index moves on before the callback runs, so the text is not reported twice.
        const std::string& text = userData[nextUserData_++].text;
        // Called through a copy, so a callback may replace or clear itself while it runs.
        if (const auto callback = userDataCallback_) callback(text);
    }
}

void AnimationPlayer::finish() {
    ended_ = true;
    // A whole number, so the last frame is drawn unblended: 29 of 30.
    frame_ = static_cast<float>(clip_->animation.frameCount - 1);
    userDataCallback_ = nullptr;
    // Emptied before the call, so it cannot run again. `removeAtEnd_` is read afterwards, so the
    // callback may still ask for the removal.
    if (const auto callback = std::exchange(endCallback_, nullptr)) callback();
    if (removeAtEnd_) removeFromParent();
}

void AnimationPlayer::draw(Renderer& renderer, const DrawState& state) {
    const auto frame = static_cast<std::size_t>(frame_);
    std::size_t room = AnimationLibrary::getEffectBufferSize();
    for (const AnimationFile::Part& part : clip_->animation.parts) {
        // A part with first frame 10 and 5 poses shows in frames 10 to 14. One without poses never
        // passes, so `drawPart` has at least one.
        if (frame < part.firstFrame || frame >= part.firstFrame + part.poses.size()) continue;
        // Only parts showing in this frame use up room. Parts run from back to front, so those
        // beyond the limit are the front ones.
        if (room-- == 0) return;
        drawPart(renderer, state, clip_->texture, part, frame - part.firstFrame, frame_ - std::floor(frame_));
    }
}

}  // namespace engine
