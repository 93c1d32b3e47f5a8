#pragma once

#include <memory>
#include <vector>

#include "platform/action/Action.h"
#include "platform/core/Geometry.h"
#include "platform/core/Matrix.h"
#include "platform/core/Ref.h"
#include "platform/scene/Touch.h"

namespace engine {

class Renderer;

/// The colour and opacity that a node is drawn with, each from 0 to 1.
struct Tint {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

/// What a node needs to draw itself.
struct DrawState {
    /// From the node's own coordinates to the scene's.
    Matrix transform;
    /// The node's own colour and opacity, times what cascades down to it.
    Tint tint;
    /// Only what cascades down to it.
    Tint inherited;
};

/// An element of the scene graph. A plain node has size 0 and its anchor at (0, 0). It belongs to its parent.
class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    static Node* create();
    Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    /// The second phase of construction; see `createNode`.
    virtual bool init() { return true; }

    // Stage. An override calls the base, which passes the event on to the children.

    virtual void onEnter();
    /// After `onEnter`, once no cross-fade is running.
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    /// True from just before `onEnter` to just before `onExit`.
    bool isRunning() const { return running_; }

    // Tree. Negative z draws behind the parent; at equal z the later child is in front.

    /// Returns the child. On stage, the child's `onEnter` has run by then. A null child is logged and skipped.
    template <class T>
    T* addChild(T* child, int z, int tag) {
        attach(child, z, tag);
        return child;
    }
    /// Keeps the child's tag.
    template <class T>
    T* addChild(T* child, int z) {
        return addChild(child, z, child ? child->getTag() : kNoTag);
    }
    template <class T>
    T* addChild(T* child) {
        return addChild(child, child ? child->getLocalZOrder() : 0);
    }

    // With `cleanup`, the actions of the node and of all below it stop; without, they wait for its return to the stage.
    // A removed node lives at least to the end of the frame.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Removes the first child with the tag, if any.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByTagAll(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    Node* getParent() const { return parent_; }
    /// In draw order. Copy it before a loop that adds or removes children.
    const RefVector<Node>& getChildren() const { return children_; }
    /// The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// Null also when that child is not a T.
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    /// Every child with the tag.
    RefVector<Node> getChildrenByTag(int tag) const;

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);

    // Placement: the position is where the anchor lies in the parent.

    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    /// Depth; negative is further away.
    void setPositionZ(float z) { depth_ = z; }

    // Relative to the parent's size: x from `ratio` of its width; y from its centre, top or bottom. Without a parent
    // they do nothing.
    void setPositionCP(float x, float y, float ratio);
    void setPositionTP(float x, float y, float ratio);
    void setPositionBP(float x, float y, float ratio);

    void setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
    /// When set, the position is the lower left corner, and the anchor is only the pivot for scale and rotation.
    void setPlacedByCorner(bool byCorner) { placedByCorner_ = byCorner; }
    Size getContentSize() const { return size_; }
    virtual void setContentSize(Size size) { size_ = size; }

    float getScale() const { return scale_.x; }
    float getScaleX() const { return scale_.x; }
    float getScaleY() const { return scale_.y; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScale(float x, float y) { scale_ = {x, y}; }
    void setScaleX(float x) { scale_.x = x; }

    /// Clockwise, in degrees.
    void setRotation(float degrees) { rotation_ = {degrees, degrees}; }
    /// The x angle leans the node's upright edges and the y angle its level ones; equal angles are a plain turn.
    void setRotation(float degreesX, float degreesY) { rotation_ = {degreesX, degreesY}; }
    Vec2 getRotationAngles() const { return rotation_; }
    /// Tilts the node out of the screen's plane about its x and y axes; z is the plain rotation.
    void setRotation3D(float x, float y, float z);

    Matrix getNodeToParentTransform() const;
    Matrix getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(Vec2 point) const;
    /// A node scaled to nothing contains no point: the result is then far outside.
    Vec2 convertToNodeSpace(Vec2 point) const;
    /// In the parent's coordinates.
    Rect getBoundingBox() const;
    /// Whether a point of the scene lies within the content size.
    bool containsWorldPoint(Vec2 point) const;

    // Look. Colour and opacity reach the children only when the matching cascade flag is on.

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    int getOpacity() const { return opacity_; }
    /// Held within 0 to 255.
    void setOpacity(int opacity);
    Color getColor() const { return color_; }
    virtual void setColor(Color color) { color_ = color; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }

    // Time. Actions and updates run only while the node is on stage.

    ActionHandle runAction(const Action& action, int tag = kNoTag);
    /// Spares the children's actions.
    void stopAllActions();
    void stopActionByTag(int tag);
    /// Has `update` called once a frame.
    void scheduleUpdate();
    virtual void update(float /*seconds*/) {}

    // Touches.

    /// A listener added on stage (as in `onEnter`) goes when the node leaves the stage; one added before stays.
    void addTouchListener(TouchListener listener);
    /// Adds a listener that keeps every touch, and the wheel, from what lies below.
    void swallowTouches();
    void removeTouchListeners();

    /// Draws the node and what is below it in the tree.
    void visit(Renderer& renderer, const Matrix& parentTransform, const Tint& inherited);

protected:
    /// Draws the node itself, between the children behind it and those in front.
    virtual void draw(Renderer& /*renderer*/, const DrawState& /*state*/) {}
    /// Draws the node and its children; a clipping node wraps it.
    virtual void drawTree(Renderer& renderer, const DrawState& state);
    /// Sends `addChild` and the lookups and removals of children to `host`, which must be a child already.
    void forwardChildrenTo(Node* host) { host_ = host; }

private:
    friend class Director;
    friend class ActionManager;
    friend class TouchDispatcher;

    struct ListenerEntry {
        std::shared_ptr<TouchListener> listener;
        bool untilExit = false;
    };

    void attach(Node* child, int z, int tag);
    void insertInOrder(RefPtr<Node> child);
    void enterStage();
    void settleOnStage();
    void exitStage();
    void cleanUp();

    Node* parent_ = nullptr;
    Node* host_ = this;
    RefVector<Node> children_;
    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::vector<ListenerEntry> listeners_;
    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Vec2 rotation_;
    Vec2 tilt_;
    Size size_;
    float depth_ = 0;
    int z_ = 0;
    int tag_ = kNoTag;
    int opacity_ = 255;
    Color color_;
    bool placedByCorner_ = false;
    bool visible_ = true;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool settled_ = false;
    bool wantsUpdate_ = false;
    bool managed_ = false;
};

/// Two-phase construction: constructs a T from the arguments and runs its `init`. The node is autoreleased; null when
/// `init` fails. The constructor must be public.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = makeAutoreleased<T>(std::forward<Args>(args)...);
    return static_cast<Node*>(node)->init() ? node : nullptr;
}

}  // namespace engine
