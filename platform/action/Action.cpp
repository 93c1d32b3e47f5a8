#include "platform/action/Action.h"

#include "platform/action/Actions.h"
#include "platform/action/Recipe.h"

namespace engine {

Action::Action() : Action(act::wait(0)) {}

Action::Action(std::shared_ptr<const Recipe> recipe) : recipe_(std::move(recipe)) {}

Action::Action(std::function<void()> function)
    : Action(act::call([function = std::move(function)](Node*) {
          if (function) function();
      })) {}

double Action::duration() const {
    return recipe_->duration();
}

void ActionHandle::stop() const {
    if (const auto run = run_.lock()) run->stop();
}

void RunningAction::advance(Node& target, double seconds) {
    if (stopped_) return;
    if (!playback_) playback_ = action_.recipe().start(target, stopped_);
    elapsed_ += seconds;
    if (!hasReached(elapsed_, action_.duration())) return playback_->seek(elapsed_);
    playback_->finish();
    stopped_ = true;
}

}  // namespace engine
