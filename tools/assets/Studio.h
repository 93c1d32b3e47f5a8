#pragma once

#include "tools/assets/Support.h"

namespace packer {

/// Stereo samples at Studio::kSampleRate, left and right in turn.
using Samples = std::vector<float>;

/// Runs sox, abc2midi and fluidsynth in a scratch folder of its own.
class Studio final {
public:
    static constexpr int kSampleRate = 44100;

    Studio();
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;
    ~Studio();

    /// The index of the left sample at that time.
    static std::size_t indexAt(double seconds);

    /// What a chain of sox effects that starts with "synth" makes.
    Samples synthesise(const std::vector<std::string>& effects) const;
    Samples process(const Samples& samples, const std::vector<std::string>& effects) const;
    /// Plays ABC notation on General MIDI instruments. A warning, such as a bar of the wrong length, is an error.
    Samples perform(const std::string& abc) const;
    std::string encodeOgg(const Samples& samples) const;
    /// A face drawn narrower across by `width` (tools/narrow-font), named `family`.
    std::string narrowFont(const fs::path& tool, const fs::path& face, const std::string& width,
                           const std::string& family) const;

private:
    std::string run(const std::vector<std::string>& command) const;
    void runSox(const Samples& input, const std::vector<std::string>& rest) const;
    std::string file(const char* name) const { return folder_ / name; }
    Samples readOutput() const;

    fs::path folder_;
};

}  // namespace packer
