/*
 * Fills templates and works out formulas. substitute copies the text and replaces its slots by a
 * parameter, a default or the value of a formula. Formula reads from the front of rest_: sum calls
 * product, product calls factor, and factor returns to sum for brackets, so * / % bind tighter
 * than + and -.
 */
#include "tools/assets/Template.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace packer {
namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

double applyFunction(std::string_view name, double argument) {
    constexpr double kRadiansPerDegree = std::numbers::pi / 180;
    if (name == "sin") return std::sin(argument * kRadiansPerDegree);
    if (name == "cos") return std::cos(argument * kRadiansPerDegree);
    if (name == "abs") return std::abs(argument);
    if (name == "floor") return std::floor(argument);
    if (name != "rand") throw Error(fmt::format("there is no function {}", name));
    // Fixed arithmetic, so the same argument repeats its number from run to run. Subtracting the
    // floor also lifts negatives into range: -3.25 gives 0.75.
    const double noise = std::sin(argument * 12.9898 + 4.1414) * 43758.5453;
    return noise - std::floor(noise);
}

/// Evaluates one formula by recursive descent.
class Formula final {
public:
    // Keeps views and a reference, so the text and the parameters must outlive the Formula.
    Formula(std::string_view text, const Parameters& parameters) : text_(text), rest_(text), parameters_(parameters) {}

    double value() {
        const double result = sum();
        if (!rest_.empty()) fail();
        return result;
    }

private:
    [[noreturn]] void fail() const { throw Error(fmt::format("cannot work out \"{}\"", text_)); }

    // Skips blanks even when c does not follow; factor relies on this, since from_chars does not
    // skip them.
    bool accept(char c) {
        while (rest_.starts_with(' ')) rest_.remove_prefix(1);
        if (!rest_.starts_with(c)) return false;
        rest_.remove_prefix(1);
        return true;
    }

    double sum() {
        // Looping groups from the left: 10 - 4 - 3 is 3.
        for (double result = product();;) {
            if (accept('+'))
                result += product();
            else if (accept('-'))
                result -= product();
            else
                return result;
        }
    }

    double product() {
        for (double result = factor();;) {
            if (accept('*'))
                result *= factor();
            else if (accept('/'))
                result /= factor();
            else if (accept('%'))
                result = std::fmod(result, factor());
            else
                return result;
        }
    }

    double bracketed() {
        const double result = sum();
        if (!accept(')')) fail();
        return result;
    }

    double factor() {
        if (accept('-')) return -factor();
        if (accept('(')) return bracketed();
        if (!rest_.empty() && std::isalpha(static_cast<unsigned char>(rest_.front())) != 0) return named();
        double number = 0;
        const auto [end, error] = std::from_chars(rest_.data(), rest_.data() + rest_.size(), number);
        if (error != std::errc()) fail();
        rest_.remove_prefix(static_cast<std::size_t>(end - rest_.data()));
        return number;
    }

    double named() {
        const std::string_view name(rest_.begin(), std::ranges::find_if_not(rest_, isNameCharacter));
        rest_.remove_prefix(name.size());
        if (accept('(')) return applyFunction(name, bracketed());
        const auto found = parameters_.find(name);
        if (found == parameters_.end()) throw Error(fmt::format("the parameter \"{}\" is not given", name));
        // The value is a formula of its own, so with w set to 1+2, w * 2 is 6. It gets no
        // parameters, so it can name no other and cannot recurse for ever.
        return Formula(found->second, {}).value();
    }

    std::string_view text_;
    std::string_view rest_;
    const Parameters& parameters_;
};

// Tries the parameter first, as plain text, then the default, and only then a formula, rounded to
// three decimals: {{1/3}} becomes 0.333.
std::string fill(std::string_view slot, const Parameters& parameters) {
    const std::size_t bar = slot.find('|');
    const std::string_view name = slot.substr(0, bar);
    if (const auto found = parameters.find(name); found != parameters.end()) return found->second;
    if (bar != std::string_view::npos) return std::string(slot.substr(bar + 1));
    // Adding zero turns a negative zero into a plain one.
    return fmt::format("{}", std::round(evaluate(slot, parameters) * 1000) / 1000 + 0.0);
}

}  // namespace

double evaluate(std::string_view formula, const Parameters& parameters) {
    return Formula(formula, parameters).value();
}

std::string substitute(std::string_view text, const Parameters& parameters) {
    std::string result;
    for (std::size_t open = text.find("{{"); open != std::string_view::npos; open = text.find("{{")) {
        const std::size_t close = text.find("}}", open);
        if (close == std::string_view::npos) throw Error("a {{ is not closed");
        result += text.substr(0, open);
        // What fill returns is not searched again, so a value that contains {{ stays as it is.
        result += fill(text.substr(open + 2, close - open - 2), parameters);
        text.remove_prefix(close + 2);
    }
    return result += text;
}

}  // namespace packer
