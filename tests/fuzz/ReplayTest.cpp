// Every fuzz target runs its seeds, and the inputs that once broke it.

#include <gtest/gtest.h>

#include "common/Paths.h"
#include "server/Files.h"
#include "tests/fuzz/harness/FuzzTarget.h"

namespace fuzz {

void PrintTo(const NamedTarget& target, std::ostream* out) {
    *out << target.name;
}

using Replay = testing::TestWithParam<NamedTarget>;

TEST_P(Replay, SeedsAndFindings) {
    const std::unique_ptr<Target> target = GetParam().make();
    const std::vector<std::string> seeds = target->seeds();
    EXPECT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) EXPECT_NO_THROW(target->run(seed)) << seed;

    std::error_code none;
    const auto findings = common::sourceDirectory() / "tests/fuzz/findings" / GetParam().name;
    for (const std::filesystem::path& finding : std::filesystem::directory_iterator(findings, none)) {
        // A sanitizer ends the process without a word about the input.
        std::cout << finding.filename().string() << std::endl;
        EXPECT_NO_THROW(target->run(server::readFile(finding).value()));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(kTargets));

}  // namespace fuzz
