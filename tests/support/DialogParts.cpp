/*
 * Turns a dialog's direct children into sorted lines of text, so that a test can compare its
 * layout with a list.
 */
#include "tests/support/DialogParts.h"

#include <algorithm>
#include <cmath>

#include "Classes/ui/SpriteMenu.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/widget/EditBox.h"
#include "tools/driver/Query.h"

using namespace engine;

namespace {

std::string whatIs(const Node& part) {
    if (dynamic_cast<const LayerColor*>(&part)) return "dimmer";
    if (dynamic_cast<const EditBox*>(&part)) return "box";
    if (const auto* button = dynamic_cast<const SpriteMenu*>(&part)) {
        std::string caption;
        // The caption comes from a label among the button's children; if there are several, the
        // last one counts.
        for (const Node* child : button->getChildren()) {
            if (dynamic_cast<const Label*>(child)) caption = captionOf(*child);
        }
        return "button " + button->getSpriteFrame().name + " " + caption;
    }
    const std::string caption = captionOf(part);
    // A part without a caption goes by its class name.
    return caption.empty() ? Query::className(typeid(part)) : caption;
}

}  // namespace

std::vector<std::string> partsOf(const Node& dialog) {
    // Measured from the centre, places do not depend on where the dialog stands.
    const Vec2 centre = Rect({}, dialog.getContentSize()).center();
    std::vector<std::string> parts;
    for (const Node* part : dialog.getChildren()) {
        const Vec2 place = part->getPosition() - centre;
        // Rounded to whole units, so tiny differences in the arithmetic do not show.
        parts.push_back(fmt::format("{} ({}, {}) z{} t{}", whatIs(*part), std::lround(place.x), std::lround(place.y),
                                    part->getLocalZOrder(), part->getTag()));
    }
    std::ranges::sort(parts);
    return parts;
}
