#include "platform/action/ActionManager.h"

#include "platform/action/Recipe.h"
#include "platform/scene/Node.h"

namespace engine {

namespace {
std::vector<Weak<Node>>& watched() {
    static std::vector<Weak<Node>> nodes;
    return nodes;
}
}  // namespace

void ActionManager::watch(Node& node) {
    if (!std::exchange(node.managed_, true)) watched().emplace_back(&node);
}

void ActionManager::advance(double seconds) {
    // The copies keep every node, action and callable alive, whatever the callbacks remove.
    std::vector<std::pair<RefPtr<Node>, std::shared_ptr<RunningAction>>> runs;
    RefVector<Node> nodes;
    for (const Weak<Node>& entry : watched()) {
        Node* node = entry.get();
        if (!node) continue;
        nodes.emplace_back(node);
        for (const auto& run : node->actions_) runs.emplace_back(node, run);
    }
    for (const auto& [node, run] : runs) {
        if (node->running_) run->advance(*node, seconds);
    }
    for (Node* node : nodes) {
        if (node->running_ && node->wantsUpdate_) node->update(static_cast<float>(seconds));
        std::erase_if(node->actions_, [](const auto& run) { return run->isStopped(); });
    }
    std::erase_if(watched(), [](const Weak<Node>& node) {
        if (node) node->managed_ = node->running_ && (node->wantsUpdate_ || !node->actions_.empty());
        return !node || !node->managed_;
    });
}

}  // namespace engine
