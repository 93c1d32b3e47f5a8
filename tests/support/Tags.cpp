/*
 * Inspects the direct children of a node for tests: their tags and z-orders against a table, and
 * the opacity of a black layer among them.
 */
#include "tests/support/Tags.h"

#include <gtest/gtest.h>

#include "Classes/model/ContentFolders.h"
#include "Classes/ui/icon/IconParts.h"
#include "platform/scene/Layer.h"

void expectTags(const engine::Node& parent, const std::vector<Tagged>& table) {
    for (const Tagged& row : table) {
        SCOPED_TRACE(testing::Message() << "tag " << row.tag << ", " << row.is.description());
        engine::Node* child = parent.getChildByTag(row.tag);
        if (!child) {
            // Does not end the test, so the remaining rows are still checked; the trace above
            // names the row at fault.
            ADD_FAILURE() << "no child bears the tag";
            continue;
        }
        EXPECT_EQ(child->getLocalZOrder(), row.z);
        // The query is run on a list that holds just this child, so an empty result means that the
        // child does not match.
        EXPECT_FALSE(row.is.select({child}).empty()) << "it is " << captionOf(*child);
    }
}

Query creatureIcon(int species) {
    if (species != 0) return {iconParts::downloadedPicture(Folder::CreatureIcons, species)};
    return {"a creature's icon", [](const engine::Node& node) {
                // The slash keeps out a folder whose name merely begins with the same letters.
                return captionOf(node).starts_with(std::string(Folder::CreatureIcons) + "/");
            }};
}

int dimmingOf(const engine::Node& screen) {
    for (const engine::Node* child : screen.getChildren()) {
        const auto* layer = dynamic_cast<const engine::LayerColor*>(child);
        if (layer && layer->getColor() == engine::kBlack) return layer->getOpacity();
    }
    // No opacity is negative, so this cannot be confused with a black layer that is fully
    // transparent.
    return -1;
}
