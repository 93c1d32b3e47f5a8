/*
 * Turns the members of a request into checked values. The getters here look their key up through
 * member(), so an absent one is refused before its kind is examined, and the stricter getters
 * build on the looser ones: digits() on caption(), caption() on text(). Texts come back as
 * references into the request, which must therefore outlive them.
 */
#include "server/api/Arguments.h"

#include <algorithm>

#include "server/game/Refusal.h"

namespace server {
namespace {

int numberIn(const Json& value, int lowest, int highest) {
    // To the JSON library 3.0 is a float, so it is refused along with texts and booleans.
    require(value.is_number_integer(), "an argument is not a whole number");
    // As a double, so that no huge value wraps into the range.
    const double number = value.get<double>();
    require(number >= lowest && number <= highest, "an argument is out of range");
    // The range check has passed, so the value fits an int and the cast is exact.
    return static_cast<int>(number);
}

}  // namespace

const Json& Arguments::member(const char* key) const {
    require(has(key), "an argument is missing");
    return request_.at(key);
}

int Arguments::number(const char* key, int lowest, int highest) const {
    return numberIn(member(key), lowest, highest);
}

std::vector<int> Arguments::numbers(const char* key, int fewest, int most) const {
    const Json& list = member(key);
    require(list.is_array() && std::ssize(list) >= fewest && std::ssize(list) <= most, "a list has a wrong length");
    std::vector<int> numbers;
    for (const Json& value : list) numbers.push_back(numberIn(value, 0, std::numeric_limits<int>::max()));
    return numbers;
}

const std::string& Arguments::text(const char* key) const {
    require(member(key).is_string(), "an argument is not a text");
    return member(key).get_ref<const std::string&>();
}

std::string Arguments::name(const char* key) const {
    const Json& value = member(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

const std::string& Arguments::caption(const char* key, int fewestCharacters, int mostCharacters) const {
    // The parser has already checked that the text is UTF-8.
    int characters = 0;
    for (const unsigned char byte : text(key)) {
        require(byte >= ' ' && byte != 0x7F && byte < 0xF0, "a text holds a refused character");
        // Bytes of the form 10xxxxxx continue a character and are not counted: the three bytes E3
        // 81 82 make one character.
        if ((byte & 0xC0) != 0x80) ++characters;
    }
    require(characters >= fewestCharacters && characters <= mostCharacters, "a text has a wrong length");
    return text(key);
}

const std::string& Arguments::digits(const char* key, int fewest, int most) const {
    // Each digit is a single byte, so the character limits of caption() are limits on the number
    // of digits.
    const std::string& value = caption(key, fewest, most);
    require(std::ranges::all_of(value, [](char c) { return c >= '0' && c <= '9'; }), "a text is not all digits");
    return value;
}

}  // namespace server
