/*
 * Writes accounts and replies as JSON text, appending to one string instead of building a Json
 * tree or asking the library for the whole text. Overloads of `writeText` call one another down
 * through members, lists and maps; VARNOTH_DOCUMENT gives a type its writer along with the
 * library's conversions both ways, where a member absent from the text takes its default.
 * `documentOf` starts from an account and `textOf` from a ready Json. Equal accounts must give
 * equal bytes, because `Accounts` compares texts to tell whether anything changed.
 */
#include "server/storage/Documents.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace server {

// `writeText` writes what `Json(value).dump()` would, straight from the value: the members of an object in the order of
// their names, an enumeration as its number, and a map whose keys are not texts as a list of pairs. They are in this
// namespace rather than a nameless one, as the lists find the writers of their members by the members' namespace.

void writeText(std::string& out, int number) {
    // The longest int, -2147483648, takes 11 characters. `to_chars` adds no terminator, so the end
    // it returns bounds what is appended.
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

// Without this overload a bool would be promoted to int and written as 1 or 0.
void writeText(std::string& out, bool truth) {
    out += truth ? "true" : "false";
}

namespace {

/// Whether the bytes are UTF-8 as the standard has it: no overlong form, no surrogate, nothing past U+10FFFF.
bool isUtf8(std::string_view text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        const unsigned char lead = *byte++;
        if (lead < 0x80) continue;
        int following = 0;
        // These bounds apply to the second byte alone, where overlong forms, surrogates and too
        // large values show; later bytes may be anything from 0x80 to 0xBF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // 0xC0 and 0xC1 could only begin overlong forms of ASCII, so they fall through to the
        // refusal, as does a stray following byte.
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            // E0 A0 80 is U+0800, the first that needs three bytes; ED 9F BF is U+D7FF, the last
            // before the surrogates.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            // F0 90 80 80 is U+10000, the first that needs four bytes; F4 8F BF BF is U+10FFFF,
            // the last there is.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // The length is tested first, so a sequence cut off by the end of the text is refused
        // before any byte past it is read.
        if (end - byte < following || *byte < low || *byte > high) return false;
        // The second byte is already checked, so the loop runs `following` - 1 times: twice for a
        // four-byte form, not at all for a two-byte one.
        for (++byte; --following > 0; ++byte) {
            if (*byte < 0x80 || *byte > 0xBF) return false;
        }
    }
    return true;
}

}  // namespace

void writeText(std::string& out, const std::string& text) {
    // Only these are escaped; the library leaves every other byte of UTF-8 as it is.
    const bool plain = std::ranges::none_of(
        text, [](char each) { return static_cast<unsigned char>(each) < 0x20 || each == '"' || each == '\\'; });
    // For a text that is not UTF-8 `dump` throws, which leaves `Accounts::save` before its
    // statement runs, so the stored account stays as it was.
    if (!plain || !isUtf8(text)) {
        // The library escapes as it always has, and refuses a text that is not UTF-8.
        out += Json(text).dump();
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

template <typename Enumeration>
requires std::is_enum_v<Enumeration>
void writeText(std::string& out, Enumeration value) {
    writeText(out, static_cast<int>(value));
}

// Declared before any is defined, as lists may hold lists.
template <typename Each>
void writeText(std::string& out, const std::vector<Each>& list);
// A list of plain numbers or library types has no link to this namespace, so its writer is found
// only if it is declared above the template that calls it.
template <typename Each>
void writeText(std::string& out, const std::set<Each>& list);
template <typename Key, typename Value>
void writeText(std::string& out, const std::map<Key, Value>& map);

template <typename List>
void writeList(std::string& out, const List& list) {
    out += '[';
    bool first = true;
    for (const auto& entry : list) {
        // `exchange` gives true just once, so the comma comes before every entry but the first,
        // and an empty list is `[]`.
        if (!std::exchange(first, false)) out += ',';
        writeText(out, entry);
    }
    out += ']';
}

template <typename Each>
void writeText(std::string& out, const std::vector<Each>& list) {
    writeList(out, list);
}

// A set is walked in its sorted order, so the text does not depend on the order of insertion.
template <typename Each>
void writeText(std::string& out, const std::set<Each>& list) {
    writeList(out, list);
}

template <typename Key, typename Value>
void writeText(std::string& out, const std::map<Key, Value>& map) {
    // JSON allows only texts as member names. A map from "a" to 1 becomes {"a":1}, while one from
    // 1 to 5 and 2 to 7 becomes [[1,5],[2,7]], the form in which the library reads such a map
    // back.
    constexpr bool kNamed = std::is_same_v<Key, std::string>;
    out += kNamed ? '{' : '[';
    bool first = true;
    for (const auto& [key, value] : map) {
        if (!std::exchange(first, false)) out += ',';
        if (!kNamed) out += '[';
        writeText(out, key);
        out += kNamed ? ':' : ',';
        writeText(out, value);
        if (!kNamed) out += ']';
    }
    out += kNamed ? '}' : ']';
}

namespace {

template <typename Type>
struct Field {
    std::string name;
    // A plain function pointer, so the writer handed in may capture nothing.
    void (*write)(std::string& out, const Type& value);
    std::string key{};  ///< The name as it is written, with its colon.
};

template <typename Type>
std::vector<Field<Type>> inOrderOfNames(std::vector<Field<Type>> fields) {
    // The library keeps an object's members sorted by name, so this order makes both texts agree:
    // Reward, listed as kind, id, amount, is written as amount, id, kind. The macro keeps the
    // result in a static, so sorting and quoting happen once per type.
    std::ranges::sort(fields, {}, &Field<Type>::name);
    for (Field<Type>& field : fields) {
        writeText(field.key, field.name);
        field.key += ':';
    }
    return fields;
}

template <typename Type>
void writeObject(std::string& out, const Type& value, const std::vector<Field<Type>>& fields) {
    out += '{';
    bool first = true;
    for (const Field<Type>& field : fields) {
        if (!std::exchange(first, false)) out += ',';
        out += field.key;
        field.write(out, value);
    }
    out += '}';
}

}  // namespace

}  // namespace server

// The member's own name becomes the key in the text. Renaming a member therefore makes texts
// already stored read as if they lacked it. `Self` is the alias that the generated `writeText`
// sets up.
#define VARNOTH_FIELD(member) \
    Field<Self>{#member, [](std::string& out, const Self& value) { writeText(out, value.member); }},

// The library's own macro for this makes the functions inline, which would compile them into every user.
#define VARNOTH_DOCUMENT(Type, ...)                                                                        \
    void to_json(Json& nlohmann_json_j, const Type& nlohmann_json_t) {                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                           \
    }                                                                                                      \
    void from_json(const Json& nlohmann_json_j, Type& nlohmann_json_t) {                                   \
        const Type nlohmann_json_default_obj;                                                              \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__))            \
    }                                                                                                      \
    void writeText(std::string& out, const Type& value) {                                                  \
        using Self = Type;                                                                                 \
        static const std::vector<Field<Self>> kFields =                                                    \
            inOrderOfNames<Self>({NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VARNOTH_FIELD, __VA_ARGS__))}); \
        writeObject(out, value, kFields);                                                                  \
    }

namespace server {

// Each is declared before any is defined, since one document holds others.
void writeText(std::string& out, const Reward& value);
void writeText(std::string& out, const SkillSlot& value);
void writeText(std::string& out, const Creature& value);
void writeText(std::string& out, const Run& value);
// A member left out of the Account list below would be neither written nor read back, yet
// `Accounts` would still remember the saved object with it, so the two would differ.
void writeText(std::string& out, const Account& value);
void writeText(std::string& out, const Encounter::Foe& value);
void writeText(std::string& out, const Encounter& value);
void writeText(std::string& out, const Room& value);

VARNOTH_DOCUMENT(Reward, kind, id, amount)
VARNOTH_DOCUMENT(SkillSlot, id, level)
VARNOTH_DOCUMENT(Creature, id, species, level, exp, limitBreaks, overClocks, locked, skills)
VARNOTH_DOCUMENT(Run, quest, drops, room, isOwn, guest)
VARNOTH_DOCUMENT(Account, id, name, message, restoreId, hasPassword, createdAt, rank, rankExp, stamina, staminaTime,
                 money, premium, friendPoints, questProgress, boxSize, creatures, lastCreatureId, history, units,
                 lastUnit, items, skills, counters, day, bonusDay, missionSteps, openedNotices, guestRest, run,
                 lastCatch, trialSpecies, trialTaken, roomSeeds, seat)
VARNOTH_DOCUMENT(Encounter::Foe, enemy, drop)
VARNOTH_DOCUMENT(Encounter, quest, waves)
VARNOTH_DOCUMENT(Room, id, phase, seenAt, host, guests, passHashes, word, barred, leader, encounter)

namespace {

void writeJson(std::string& out, const Json& json) {
    switch (json.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            // `get_ref` reads the members in place; `get` would copy the whole subtree at every
            // level.
            for (const auto& [name, value] : json.get_ref<const Json::object_t&>()) {
                if (!std::exchange(first, false)) out += ',';
                writeText(out, name);
                out += ':';
                writeJson(out, value);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& value : json.get_ref<const Json::array_t&>()) {
                if (!std::exchange(first, false)) out += ',';
                writeJson(out, value);
            }
            out += ']';
            return;
        }
        case Json::value_t::string: return writeText(out, json.get_ref<const std::string&>());
        case Json::value_t::boolean: return writeText(out, json.get<bool>());
        case Json::value_t::null: out += "null"; return;
        case Json::value_t::number_integer:
        // The library tells the two kinds apart, and an unsigned value above 9223372036854775807
        // would turn negative if read as signed. The longest of either kind takes 20 characters.
        case Json::value_t::number_unsigned: {
            char digits[24];
            const auto written = json.is_number_unsigned()
                                     ? std::to_chars(digits, digits + sizeof digits, json.get<std::uint64_t>())
                                     : std::to_chars(digits, digits + sizeof digits, json.get<std::int64_t>());
            out.append(digits, written.ptr);
            return;
        }
        default:
            // Fractions, and what no reply holds, are written by the library.
            out += json.dump();
    }
}

}  // namespace

std::string textOf(const Json& json) {
    std::string text;
    writeJson(text, json);
    return text;
}

std::string documentOf(const Account& account, std::size_t expectedBytes) {
    std::string text;
    // Only a hint that spares reallocations: 0 is fine for an account not met before, and a text
    // that outgrows it still comes out whole. After a text of 3000 bytes, `Accounts::save` asks
    // for 3256.
    text.reserve(expectedBytes);
    writeText(text, account);
    return text;
}

}  // namespace server
