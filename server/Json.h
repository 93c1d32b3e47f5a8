#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <utility>

namespace server {

using Json = nlohmann::json;

/// One member of object(). A list holds its entries as constants, so the value is mutable to be moved rather than
/// copied, with all that it holds.
struct Member {
    const char* name;
    mutable Json value;
};

/// An object of these members, the first of a name kept. A braced list makes an array of each pair before it makes the
/// object, which costs several times as much in the blocks that every reply is built of.
inline Json object(std::initializer_list<Member> members) {
    Json json(Json::value_t::object);
    auto& fields = json.get_ref<Json::object_t&>();
    for (const Member& member : members) fields.emplace(member.name, std::move(member.value));
    return json;
}

}  // namespace server
