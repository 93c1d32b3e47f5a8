#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Node.h"

namespace engine {

struct AnimationClip;

/// Plays one animation of the AnimationLibrary around its own position, from the moment that it is on stage. Its
/// scale, colour and opacity apply to what it shows. The callbacks may remove it.
class AnimationPlayer final : public Node {
public:
    enum class Repeat { Once, Forever };

    /// Never null: an animation that the library lacks is logged as a warning, shows nothing and ends at once,
    /// so that whatever waits for it goes on.
    static AnimationPlayer* create(const std::string& data, const std::string& animation, Repeat repeat = Repeat::Once);
    AnimationPlayer(std::shared_ptr<const AnimationClip> clip, Repeat repeat);

    /// Hears the text of each key frame once a round, in order, however many frames are skipped.
    void setUserDataCallback(std::function<void(const std::string&)> callback) {
        userDataCallback_ = std::move(callback);
    }
    /// Runs exactly once, after the last user data. The last frame then stays until the player is removed.
    void setEndCallback(std::function<void()> callback) { endCallback_ = std::move(callback); }
    /// Has the player leave its parent after the end callback.
    void removeAtEnd() { removeAtEnd_ = true; }

    void onEnter() override;
    void update(float seconds) override;

private:
    void draw(Renderer& renderer, const DrawState& state) override;
    void reportUserData();
    void finish();

    std::shared_ptr<const AnimationClip> clip_;
    Repeat repeat_;
    std::function<void(const std::string&)> userDataCallback_;
    std::function<void()> endCallback_;
    float frame_ = 0;
    std::size_t nextUserData_ = 0;
    bool ended_ = false;
    bool removeAtEnd_ = false;
};

}  // namespace engine
