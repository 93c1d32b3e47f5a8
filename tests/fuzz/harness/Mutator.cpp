/*
 * Changes scripts by whole steps and JSON values, with a generator seeded by the caller, so the
 * same arguments give the same result. mutateScript() picks one step, then either drops, repeats
 * or moves it, or parses its text, spoils the tree and writes it back. collect() lists pointers to
 * the tree's nodes, from which the changes pick their places.
 */
#include "tests/fuzz/harness/Mutator.h"

#include <nlohmann/json.hpp>
#include <random>

#include "tests/fuzz/harness/Script.h"

namespace fuzz {
namespace {

using Tree = nlohmann::json;
using Dice = std::minstd_rand;

// Bounds the recursion of collect(). Deeper nodes stay in the tree but are not picked.
constexpr int kMaxDepth = 32;

const Tree& awkwardValues() {
    static const Tree values = Tree::parse(R"([
        0, 1, -1, 2, 3, 4, 5, 9, 10, 11, 20, 30, 99, 100, 255, 999, 1000, 9999, 65536, 1000000, 999999999, 1073741824,
        2147483646, 2147483647, -2147483647, -2147483648, 4294967296, 9223372036854775807, 0.5, 1e38, -1e300,
        "", "0", "-1", "2147483647", "-2147483648", "99999999999999999999", "../..", "%s{}", "\u0000", "あ\n😀",
        null, true, false, [], {}, [[]], [{}], [null], [1, 1]])");
    return values;
}

template <class List>
auto& anyOf(List& list, Dice& dice) {
    return list[dice() % list.size()];
}

// The pointers hold until the tree changes shape, so mutate() collects anew each time. The root is
// in the list too, so a whole text can be replaced.
void collect(Tree& node, std::vector<Tree*>& nodes, int depth = 0) {
    nodes.push_back(&node);
    if (!node.is_structured() || depth == kMaxDepth) return;
    for (Tree& child : node) collect(child, nodes, depth + 1);
}

/// Gives a list or an object one child less, or one more.
void reshape(Tree& node, const Tree& other, Dice& dice) {
    if (!node.empty() && dice() % 2 == 0) {
        node.erase(std::next(node.begin(), static_cast<long>(dice() % node.size())));
    } else if (node.is_array()) {
        // A list that has elements gets a copy of one of them, so a list of records grows by
        // another record.
        node.push_back(Tree(node.empty() ? other : anyOf(node, dice)));
    } else if (other.is_object()) {
        node.update(other);
    } else {
        // Most keys on the wire are one or two letters.
        std::string key(1 + dice() % 2, ' ');
        for (char& letter : key) letter = static_cast<char>('a' + dice() % 26);
        node[key] = other;
    }
}

void mutate(Tree& root, Dice& dice) {
    std::vector<Tree*> nodes;
    collect(root, nodes);
    Tree& node = *anyOf(nodes, dice);
    // A copy, since the picked node may be `node` itself, lie inside it or contain it.
    const Tree other = dice() % 4 == 0 ? *anyOf(nodes, dice) : anyOf(awkwardValues(), dice);
    if (node.is_structured() && dice() % 4 != 0) return reshape(node, other, dice);
    if (node.is_number_integer() && dice() % 4 == 0) {
        // Moves the number by -4 to 4. Unsigned sums wrap without undefined behaviour: 0 with a
        // draw of 1 gives 0 + 1 - 4, which the cast turns into -3.
        node = static_cast<std::int64_t>(node.get<std::uint64_t>() + dice() % 9 - 4);
    } else {
        // A number that travels as text often counts only as text.
        node = node.is_string() && other.is_number() && dice() % 4 != 0 ? Tree(other.dump()) : other;
    }
}

/// An input costs up to a whole battle, and some harm takes two bad numbers, so this spoils many at once.
void spoilNumbers(Tree& root, Dice& dice) {
    // Two of 1 << 30 add up to one more than INT32_MAX, though each fits with room to spare.
    static constexpr std::array kExtremes = {INT32_MIN, -1, 0, 1 << 30, INT32_MAX};
    std::vector<Tree*> nodes;
    collect(root, nodes);
    for (Tree* node : nodes) {
        if (node->is_number() && dice() % 5 == 0) *node = anyOf(kExtremes, dice);
    }
}

void insertAnywhere(Script& script, Step step, Dice& dice) {
    script.insert(script.begin() + static_cast<long>(dice() % (script.size() + 1)), std::move(step));
}

}  // namespace

std::optional<std::string> mutateScript(std::string_view input, unsigned seed) {
    Dice dice(seed);
    Script script = parseScript(input);
    if (script.empty()) return std::nullopt;
    const auto step = script.begin() + static_cast<long>(dice() % script.size());
    Tree tree = Tree::parse(step->text, nullptr, false);
    if (tree.is_discarded()) return std::nullopt;
    // Of these cases 4 in 9 move the step, 2 in 9 drop it, 2 in 9 repeat it and 1 in 9 change
    // nothing. Dropping the last one left gives an empty script, for which the caller changes
    // bytes instead.
    if (dice() % 8 == 0) {
        const Step chosen = *step;
        if (dice() % 3 != 0) script.erase(step);
        if (dice() % 3 != 0) insertAnywhere(script, chosen, dice);
    } else {
        if (dice() % 4 == 0) spoilNumbers(tree, dice);
        for (auto changes = 1 + dice() % 3; changes > 0; --changes) mutate(tree, dice);
        // dump() escapes line breaks within strings and adds none of its own, so the step stays on
        // one line.
        step->text = tree.dump();
    }
    return formatScript(script);
}

std::string crossScripts(std::string_view input, std::string_view donor, unsigned seed) {
    Dice dice(seed);
    Script script = parseScript(input);
    if (const Script steps = parseScript(donor); !steps.empty()) insertAnywhere(script, anyOf(steps, dice), dice);
    return formatScript(script);
}

}  // namespace fuzz
