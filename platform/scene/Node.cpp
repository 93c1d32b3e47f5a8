/*
 * Keeps the tree of nodes and passes stage events, transforms and tints down it. A node enters the
 * stage, settles once the scene's transition is over, and exits; `running_` and `settled_` record
 * how far it has come, so that a child added late catches up in `attach`. The children stay sorted
 * by z, which `drawTree` relies on to draw them behind or in front of their parent. Actions belong
 * to the node, but `ActionManager` is asked to watch it when it is on stage.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/action/ActionManager.h"
#include "platform/action/Recipe.h"
#include "platform/core/Log.h"

namespace engine {

Node* Node::create() {
    return createNode<Node>();
}

Node::Node() = default;

Node::~Node() {
    // Others may still hold a child, whose plain pointer to its parent would dangle.
    for (Node* child : children_) child->parent_ = nullptr;
}

// Stage. The callbacks may add and remove children, so each loop runs over a copy and checks that the child is still
// ours and has not had the event.

void Node::enterStage() {
    // Set before `onEnter`, so that a child added by a callback enters in `attach`, and the loop
    // then passes it over.
    running_ = true;
    // Actions and updates asked for off stage have waited for this.
    if (wantsUpdate_ || !actions_.empty()) ActionManager::watch(*this);
    onEnter();
}

void Node::settleOnStage() {
    settled_ = true;
    onEnterTransitionDidFinish();
}

void Node::exitStage() {
    // Cleared before the callbacks, so that a child added during the exit does not enter.
    running_ = false;
    settled_ = false;
    onExit();
    // Listeners added while on stage go; those added before it stay for the next entry.
    std::erase_if(listeners_, [](const ListenerEntry& entry) { return entry.untilExit; });
}

void Node::onEnter() {
    for (Node* child : RefVector<Node>(children_)) {
        // `running_` is checked on each turn, as a callback may take this node itself off the
        // stage.
        if (running_ && child->parent_ == this && !child->running_) child->enterStage();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : RefVector<Node>(children_)) {
        if (child->parent_ == this && child->running_ && !child->settled_) child->settleOnStage();
    }
}

void Node::onExit() {
    for (Node* child : RefVector<Node>(children_)) {
        if (child->parent_ == this && child->running_) child->exitStage();
    }
}

void Node::cleanUp() {
    stopAllActions();
    for (Node* child : RefVector<Node>(children_)) child->cleanUp();
}

// Tree.

void Node::attach(Node* child, int z, int tag) {
    // A node may keep its children in another one, its `host_`; calls that concern children are
    // passed on there.
    if (host_ != this) return host_->attach(child, z, tag);
    if (!child) return log::warn("addChild: the child is null");
    if (child->parent_) return log::warn("addChild: the child has a parent already");
    // Callbacks may remove the child again, and it is still looked at after them.
    const RefPtr<Node> kept(child);
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    insertInOrder(child);
    if (running_) child->enterStage();
    // During a fade this node is not settled yet, and the child settles later along with it.
    if (settled_ && child->running_ && !child->settled_) child->settleOnStage();
}

void Node::insertInOrder(RefPtr<Node> child) {
    // Goes behind its equals, so that of two children with the same z the later one is drawn on
    // top: with z of 0, 0 and 1, a new 0 takes index 2.
    const auto place = std::ranges::upper_bound(children_, child->z_, {}, &Node::z_);
    children_.insert(place, std::move(child));
}

void Node::removeChild(Node* child, bool cleanup) {
    // The host itself is this node's own child, so its removal is not passed on.
    if (host_ != this && child != host_) return host_->removeChild(child, cleanup);
    if (!child || child->parent_ != this) return;
    autorelease(child);
    // The child still has its parent during `onExit`, and may even remove itself again there.
    if (child->running_) child->exitStage();
    if (cleanup) child->cleanUp();
    // A removal from within the callbacks has done the rest already.
    if (child->parent_ != this) return;
    child->parent_ = nullptr;
    std::erase_if(children_, [child](const RefPtr<Node>& other) { return other.get() == child; });
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeChildByTagAll(int tag, bool cleanup) {
    if (tag == kNoTag) return log::debug("Invalid tag");
    const RefVector<Node> tagged = getChildrenByTag(tag);
    if (tagged.empty()) log::debug("removeChildByTag(tag = {}): child not found!", tag);
    for (Node* child : tagged) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    for (Node* child : RefVector<Node>(host_->children_)) removeChild(child, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == kNoTag) return nullptr;
    const auto found = std::ranges::find(host_->children_, tag, &Node::tag_);
    return found == host_->children_.end() ? nullptr : found->get();
}

RefVector<Node> Node::getChildrenByTag(int tag) const {
    RefVector<Node> tagged;
    for (Node* child : host_->children_) {
        if (child->tag_ == tag) tagged.emplace_back(child);
    }
    return tagged;
}

void Node::setLocalZOrder(int z) {
    // An unchanged z keeps the node's place; a changed one puts it last among its new equals.
    if (std::exchange(z_, z) == z || !parent_) return;
    // The list may hold the last reference, and erasing the entry would destroy the node.
    const RefPtr<Node> kept(this);
    std::erase_if(parent_->children_, [this](const RefPtr<Node>& other) { return other.get() == this; });
    parent_->insertInOrder(kept);
}

// Placement.

void Node::setPositionCP(float x, float y, float ratio) {
    if (parent_) setPositionBP(x, parent_->size_.height / 2 + y, ratio);
}

void Node::setPositionTP(float x, float y, float ratio) {
    if (parent_) setPositionBP(x, parent_->size_.height + y, ratio);
}

void Node::setPositionBP(float x, float y, float ratio) {
    // In a parent 750 wide, a ratio of 0.5 and an x of 10 give 385. Without a parent nothing is
    // set, so the node has to be added first.
    if (parent_) setPosition(parent_->size_.width * ratio + x, y);
}

void Node::setRotation3D(float x, float y, float z) {
    tilt_ = {x, y};
    setRotation(z);
}

Matrix Node::getNodeToParentTransform() const {
    const Vec2 pivot{anchor_.x * size_.width, anchor_.y * size_.height};
    // A node placed by its corner gives the place of that corner, but still turns and scales about
    // its anchor.
    const Vec2 place = placedByCorner_ ? position_ + pivot : position_;
    Matrix transform = Matrix::planar({}, scale_, rotation_);
    if (tilt_ != Vec2{}) transform = Matrix::tilt(tilt_.x, tilt_.y) * transform;
    auto& m = transform.m;
    // Moves the node so that the pivot lands on its place. With a width of 100, an anchor of 0.5,
    // a scale of 2 and a place of 200, this is 200 - 2 * 50 = 100, and the node spans 100 to 300.
    m[12] = place.x - m[0] * pivot.x - m[4] * pivot.y;
    m[13] = place.y - m[1] * pivot.x - m[5] * pivot.y;
    m[14] = depth_ - m[2] * pivot.x - m[6] * pivot.y;
    return transform;
}

Matrix Node::getNodeToWorldTransform() const {
    return parent_ ? parent_->getNodeToWorldTransform() * getNodeToParentTransform() : getNodeToParentTransform();
}

Vec2 Node::convertToWorldSpace(Vec2 point) const {
    return getNodeToWorldTransform().apply(point);
}

Vec2 Node::convertToNodeSpace(Vec2 point) const {
    constexpr Vec2 kNowhere{-1e6f, -1e6f};
    // When the transform cannot be undone, the point lands far away, so that a node of ordinary
    // size does not contain it.
    return getNodeToWorldTransform().unapply(point).value_or(kNowhere);
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect({}, size_));
}

bool Node::containsWorldPoint(Vec2 point) const {
    return Rect({}, size_).containsPoint(convertToNodeSpace(point));
}

void Node::setOpacity(int opacity) {
    opacity_ = std::clamp(opacity, 0, 255);
}

// Time.

ActionHandle Node::runAction(const Action& action, int tag) {
    actions_.push_back(std::make_shared<RunningAction>(action, tag));
    if (running_) ActionManager::watch(*this);
    return ActionHandle(actions_.back());
}

void Node::stopAllActions() {
    // The list is emptied first, so the loop does not walk one that changes under it.
    for (const auto& run : std::exchange(actions_, {})) run->stop();
}

void Node::stopActionByTag(int tag) {
    // A stopped run may still be in the list and would hide a live one with the same tag.
    const auto found =
        std::ranges::find_if(actions_, [tag](const auto& run) { return run->tag() == tag && !run->isStopped(); });
    if (found != actions_.end()) (*found)->stop();
}

void Node::scheduleUpdate() {
    wantsUpdate_ = true;
    if (running_) ActionManager::watch(*this);
}

// Touches.

void Node::addTouchListener(TouchListener listener) {
    // `running_` becomes the entry's `untilExit`, which `exitStage` goes by.
    listeners_.push_back({std::make_shared<TouchListener>(std::move(listener)), running_});
}

void Node::swallowTouches() {
    addTouchListener({.swallow = true});
}

void Node::removeTouchListeners() {
    listeners_.clear();
}

// Drawing.

void Node::visit(Renderer& renderer, const Matrix& parentTransform, const Tint& inherited) {
    // Hides the children as well, whatever their own flags.
    if (!visible_) return;
    const auto share = [](int level) { return static_cast<float>(level) / 255; };
    const Tint tint{inherited.r * share(color_.r), inherited.g * share(color_.g), inherited.b * share(color_.b),
                    inherited.a * share(opacity_)};
    drawTree(renderer, {parentTransform * getNodeToParentTransform(), tint, inherited});
}

void Node::drawTree(Renderer& renderer, const DrawState& state) {
    // Without cascading, the children start from a plain tint and full opacity, not from what this
    // node inherited.
    Tint passedOn = cascadeColor_ ? state.tint : Tint{};
    passedOn.a = cascadeOpacity_ ? state.tint.a : 1;
    auto child = children_.begin();
    for (; child != children_.end() && (*child)->z_ < 0; ++child) (*child)->visit(renderer, state.transform, passedOn);
    // At opacity 0 just the node's own drawing is left out: children that do not take its opacity
    // may still show.
    if (state.tint.a > 0) draw(renderer, state);
    for (; child != children_.end(); ++child) (*child)->visit(renderer, state.transform, passedOn);
}

}  // namespace engine
