#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Most inputs are scripts: a step on each line, made of a label, a space and a text that is usually JSON.
struct Step {
    std::string label;
    std::string text;

    std::string line() const { return label + ' ' + text + '\n'; }
};
using Script = std::vector<Step>;

inline Script parseScript(std::string_view input) {
    const auto takeUpTo = [](std::string_view& text, char end) {
        const std::string_view head = text.substr(0, text.find(end));
        text.remove_prefix(std::min(head.size() + 1, text.size()));
        return head;
    };
    Script script;
    while (!input.empty()) {
        std::string_view line = takeUpTo(input, '\n');
        const std::string_view label = takeUpTo(line, ' ');
        script.push_back({std::string(label), std::string(line)});
    }
    return script;
}

inline std::string formatScript(const Script& script) {
    std::string input;
    for (const Step& step : script) input += step.line();
    return input;
}

}  // namespace fuzz
