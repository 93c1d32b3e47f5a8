#pragma once

#include <vector>

#include "tools/driver/Query.h"

/// A child that a screen finds again by its tag: the tag, its z-order, and what it must be.
struct Tagged {
    int tag;
    int z;
    Query is;
};

/// Fails the test for each row whose tag no child of `parent` bears, or whose child lies at another z-order or is
/// something else. Where several children bear a tag, the first counts, as it does for the game's own look-ups.
void expectTags(const engine::Node& parent, const std::vector<Tagged>& table);

/// A creature's icon; any creature's, for 0.
Query creatureIcon(int species = 0);

/// The opacity of the first black layer among the children of `screen`, which dims what lies under it; -1 without one.
int dimmingOf(const engine::Node& screen);
