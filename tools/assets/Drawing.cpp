/*
 * Expands a source drawing in place, as an XML tree. A Composer loads the file, fills in
 * parameters, carries out conditions, repeats and embeds, then copies in kit definitions and
 * settles view box and size. An embed runs a further Composer, one level deeper, and copies its
 * finished tree into the host. The outermost call checks that no reference is left open, applies
 * the requested size and prints the result. Kits come after expansion, because the ids that are
 * needed are not known before.
 */
#include "tools/assets/Drawing.h"

#include "tools/assets/Manifest.h"
#include "tools/assets/Template.h"

#include <fmt/core.h>
#include <pugixml.hpp>

#include <algorithm>
#include <set>
#include <sstream>

namespace packer {
namespace {

using Node = pugi::xml_node;
using Ids = std::set<std::string>;

// The outermost drawing has depth 0, so an embed at depth 9 is refused. This is what ends a circle
// of drawings that embed one another.
constexpr int kMaxEmbedDepth = 8;

void set(Node node, const char* name, const std::string& value) {
    (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value.c_str());
}

void setDefault(Node node, const char* name, const std::string& value) {
    if (!node.attribute(name)) set(node, name, value);
}

void forEachAttribute(Node node, const std::function<void(pugi::xml_attribute)>& visit) {
    for (const pugi::xml_attribute attribute : node.attributes()) visit(attribute);
    for (const Node child : node.children()) forEachAttribute(child, visit);
}

bool isId(pugi::xml_attribute attribute) {
    return std::string_view(attribute.name()) == "id";
}

/// The id that an href or a url(#...) points to; empty for any other attribute.
std::string referenceIn(pugi::xml_attribute attribute) {
    const std::string value = attribute.value();
    // Covers "href" and "xlink:href"; a value without a leading # points outside the document and
    // gives an empty id.
    if (std::string_view(attribute.name()).ends_with("href")) return value.starts_with('#') ? value.substr(1) : "";
    const std::size_t url = value.find("url(#");
    // In "url(#glow)" the search finds 0 and the bracket is at 9, so 4 characters from 5 on are
    // taken: "glow".
    return url == std::string::npos ? "" : value.substr(url + 5, value.find(')', url) - url - 5);
}

Ids definedIds(Node root) {
    Ids ids;
    forEachAttribute(root, [&](auto attribute) {
        if (isId(attribute)) ids.insert(attribute.value());
    });
    return ids;
}

Ids missingIds(Node root) {
    // Definitions are gathered first, since a reference may come before the element that it points
    // to.
    const Ids defined = definedIds(root);
    Ids ids;
    forEachAttribute(root, [&](auto attribute) {
        if (const std::string id = referenceIn(attribute); !id.empty() && !defined.contains(id)) ids.insert(id);
    });
    return ids;
}

/// Keeps the ids of an embedded drawing apart from those of its host.
void prefixIds(Node root, const std::string& prefix) {
    // Taken before the renaming starts, so that references are compared with the old ids. One that
    // the drawing does not define keeps its name, and the host or its kits can still supply it.
    const Ids defined = definedIds(root);
    forEachAttribute(root, [&](auto attribute) {
        std::string value = attribute.value();
        if (isId(attribute)) {
            attribute.set_value((prefix + value).c_str());
        } else if (const std::string id = referenceIn(attribute); defined.contains(id)) {
            // With the prefix "e1-", "url(#glow)" becomes "url(#e1-glow)".
            attribute.set_value(value.insert(value.find("#" + id) + 1, prefix).c_str());
        }
    });
}

// The returned node belongs to the document, which must outlive it. An error's line is found by
// counting the line breaks before its offset.
Node load(pugi::xml_document& document, const fs::path& file) {
    const std::string text = readFile(file);
    if (const auto result = document.load_buffer(text.data(), text.size()); !result) {
        const auto line = std::count(text.begin(), text.begin() + result.offset, '\n') + 1;
        throw Error(fmt::format("{}:{}: {}", file.string(), line, result.description()));
    }
    return document.document_element();
}

void setSize(Node root, double width, double height) {
    set(root, "width", fmt::format("{}", width));
    set(root, "height", fmt::format("{}", height));
}

/// Gives the root a view box and a size, whichever of them the source left out.
void frame(Node root, const std::string& crop) {
    // A root of 64 by 32 without a view box gets "0 0 64 32".
    setDefault(root, "viewBox",
               fmt::format("0 0 {} {}", root.attribute("width").as_double(), root.attribute("height").as_double()));
    if (!crop.empty()) set(root, "viewBox", crop);
    const auto box = parseNumbers(root.attribute("viewBox").value(), 4);
    // A crop also replaces the size: "10 10 50 40" makes a picture of 50 by 40. Without a crop, a
    // root that has both sides keeps them, even where its view box differs.
    if (!crop.empty() || !root.attribute("width") || !root.attribute("height")) setSize(root, box[2], box[3]);
}

/// Expands one drawing and, through further composers, the drawings that it embeds.
class Composer final {
public:
    Composer(fs::path source, fs::path content, int depth)
        : source_(std::move(source)), content_(std::move(content)), depth_(depth) {}

    // The result lives in document_, so it must be copied or printed while this Composer exists.
    Node compose(Parameters parameters) {
        if (depth_ > kMaxEmbedDepth) throw Error(source_.string() + " embeds itself");
        Node root = load(document_, source_);
        const Parameters defaults = parseParameters(splitWords(root.attribute("defaults").value()), 0);
        // insert leaves existing keys alone, so the caller's values win over the drawing's
        // defaults.
        parameters.insert(defaults.begin(), defaults.end());
        root.remove_attribute("defaults");
        expand(root, parameters);
        addKits(root, parameters);
        frame(root, valueOr(parameters, "crop", ""));
        return root;
    }

private:
    void expand(Node node, const Parameters& parameters) {
        if (node.type() != pugi::node_element) {
            node.set_value(substitute(node.value(), parameters).c_str());
            return;
        }
        // Decided before the other attributes and the children are substituted, so nothing inside
        // a dropped element is looked up.
        if (const auto condition = node.attribute("if")) {
            if (!holds(substitute(condition.value(), parameters))) {
                node.parent().remove_child(node);
                return;
            }
            node.remove_attribute(condition);
        }
        // Done before the name is examined, so that a repeat's count and an embed's src may
        // themselves come from parameters.
        for (auto attribute : node.attributes()) attribute.set_value(substitute(attribute.value(), parameters).c_str());
        const std::string_view name = node.name();
        if (name == "repeat") return repeat(node, parameters);
        if (name == "embed") return embed(node);
        // Works from a list of the children, because expanding one may remove it or insert
        // siblings, which would upset a walk over the live tree.
        for (const Node child : std::vector<Node>(node.begin(), node.end())) expand(child, parameters);
    }

    // "2=2" holds and "2=3" does not. Without an equals sign, a text holds unless it is empty or
    // "0".
    static bool holds(const std::string& condition) {
        const auto sides = split(condition, '=');
        return sides.size() == 2 ? sides[0] == sides[1] : !condition.empty() && condition != "0";
    }

    // The parameters are a copy, so the counter ends with the loop. It runs from 0: a count of 3
    // gives 0, 1, 2, and a missing count just removes the element. A nested repeat needs its own
    // var to see both counters.
    void repeat(Node node, Parameters parameters) {
        for (int i = 0; i < node.attribute("count").as_int(); ++i) {
            parameters[node.attribute("var").as_string("i")] = std::to_string(i);
            // The children stay unexpanded as the pattern for the next round; copies go in before
            // the repeat, which keeps them in order.
            for (const Node child : node.children()) expand(node.parent().insert_copy_before(child, node), parameters);
        }
        node.parent().remove_child(node);
    }

    /// The element becomes a group, so that transform, opacity, clip-path and the like apply to what it embeds.
    void embed(Node node) {
        Parameters parameters;
        // The embedded drawing sees these attributes and its own defaults, not the host's
        // parameters; a host value has to be passed on as an attribute.
        for (const auto attribute : node.attributes()) parameters[attribute.name()] = attribute.value();
        Composer inner(findSource(parameters["src"], source_, content_), content_, depth_ + 1);
        // The copy is needed because the inner tree goes when inner does. It already holds its kit
        // definitions, so the prefix below reaches them too.
        const Node drawing = node.append_copy(inner.compose(parameters));
        prefixIds(drawing, fmt::format("e{}-", ++embedCount_));
        // Placement moves to the embedded root, whose view box then scales its content to the new
        // width and height.
        for (const char* name : {"x", "y", "width", "height", "preserveAspectRatio"}) {
            if (const auto attribute = node.attribute(name)) set(drawing, name, attribute.value());
        }
        node.set_name("g");
    }

    /// Each "kit.svg" from the drawing's folder up to content/art offers its definitions; the nearest wins.
    void addKits(Node root, const Parameters& parameters) {
        Node definitions = root.prepend_child("defs");
        std::vector<fs::path> kits;
        for (fs::path folder = source_.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
            kits.push_back(folder / "kit.svg");
        }
        // A drawing kept outside content/art does not meet the shared kit on its way up, so that
        // kit is added last.
        if (const fs::path shared = content_ / "art/kit.svg"; std::ranges::count(kits, shared) == 0)
            kits.push_back(shared);
        for (const fs::path& kit : kits) {
            if (fs::exists(kit)) addKit(kit, definitions, parameters);
        }
    }

    /// Copies only what is used, so that a change to a kit redraws only the pictures that it alters.
    void addKit(const fs::path& file, Node definitions, const Parameters& parameters) {
        pugi::xml_document document;
        const Node kit = load(document, file);
        // No id refers to a style, so styles are copied used or not, and without substitution.
        // Prepending puts a farther kit's styles before a nearer one's, and in CSS the later of
        // two equal rules wins.
        for (const Node style : kit.children("style")) definitions.prepend_copy(style);
        // A copied definition may need others. If the drawing uses "a" and "a" uses "b", the first
        // pass adds "a", the second "b", and the third finds nothing and ends the loop.
        for (bool added = true; added;) {
            added = false;
            for (const std::string& id : missingIds(definitions.parent())) {
                const Node found = kit.find_node([&](Node node) { return id == node.attribute("id").value(); });
                if (!found) continue;
                Node copy = definitions.append_copy(found);
                // Were the condition kept, expand could drop the copy; its id would stay missing
                // and the loop would not end.
                copy.remove_attribute("if");
                expand(copy, parameters);
                added = true;
            }
        }
    }

    fs::path source_;
    fs::path content_;
    int depth_;
    int embedCount_ = 0;
    pugi::xml_document document_;
};

}  // namespace

std::string composeDrawing(const fs::path& source, const Parameters& parameters, const fs::path& content) {
    Composer composer(source, content, 0);
    const Node root = composer.compose(parameters);
    // Checked here and not in compose, since an embedded drawing may lean on ids of its host.
    if (const Ids missing = missingIds(root); !missing.empty()) {
        throw Error(fmt::format("{}: nothing has the id \"{}\"", source.string(), *missing.begin()));
    }
    // Comes after the view box is settled, so it scales the picture: 50 by 50 on a view box of 100
    // by 100 halves it. It is taken from the caller's parameters, not from the drawing's defaults.
    if (const auto size = parameters.find("size"); size != parameters.end()) {
        const auto sides = parseNumbers(size->second, 2);
        setSize(root, sides[0], sides[1]);
    }
    setDefault(root, "xmlns", "http://www.w3.org/2000/svg");
    setDefault(root, "xmlns:xlink", "http://www.w3.org/1999/xlink");
    setDefault(root, "font-family", "'M PLUS 1'");
    setDefault(root, "font-weight", "800");
    std::ostringstream text;
    // Raw format adds no indentation, which could otherwise show up as spaces in text.
    root.print(text, "", pugi::format_raw);
    return std::move(text).str();
}

}  // namespace packer
