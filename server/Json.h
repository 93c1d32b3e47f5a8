#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace server {

using Json = nlohmann::json;

/// An object of these members, the first of a name kept. A braced list makes an array of each pair before it makes the
/// object, which costs several times as much in the blocks that every reply is built of.
inline Json object(std::initializer_list<std::pair<const char*, Json>> members) {
    Json json(Json::value_t::object);
    auto& fields = json.get_ref<Json::object_t&>();
    for (const auto& [name, value] : members) fields.emplace(name, value);
    return json;
}

}  // namespace server
