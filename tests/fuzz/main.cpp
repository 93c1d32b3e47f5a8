// libFuzzer's way into the target that VARNOTH_FUZZ_TARGET names. tools/fuzz runs it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fuzz/harness/FuzzTarget.h"
#include "tests/fuzz/harness/Mutator.h"

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t maxSize);

namespace {
fuzz::Target* target = nullptr;  // Never destroyed: libFuzzer ends the process from wherever it is.

void writeSeeds(const std::filesystem::path& directory) {
    int number = 0;
    for (const std::string& seed : target->seeds()) {
        std::ofstream(directory / ("seed-" + std::to_string(++number)), std::ios::binary) << seed;
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("VARNOTH_FUZZ_TARGET");
    for (const fuzz::NamedTarget& known : fuzz::kTargets) {
        if (name && known.name == name) target = known.make().release();
    }
    if (!target) {
        std::fputs("VARNOTH_FUZZ_TARGET names no target\n", stderr);
        std::exit(EXIT_FAILURE);
    }
    if (const char* directory = std::getenv("VARNOTH_FUZZ_SEEDS")) writeSeeds(directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    target->run({data, size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    const bool byBytes = seed % 8 == 0;
    const auto script = byBytes ? std::nullopt : fuzz::mutateScript({data, size}, seed / 8);
    return script && !script->empty() ? script->copy(data, maxSize) : LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" std::size_t LLVMFuzzerCustomCrossOver(const char* data, std::size_t size, const char* donor,
                                                 std::size_t donorSize, char* out, std::size_t maxSize, unsigned seed) {
    // libFuzzer asks for this as often as for a mutation, which would make every script long and slow.
    if (seed % 8 != 0) return 0;
    return fuzz::crossScripts({data, size}, {donor, donorSize}, seed / 8).copy(out, maxSize);
}
