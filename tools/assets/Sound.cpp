/*
 * Turns tunes and effect recipes into Ogg files. A tune is performed, folded into a loop and
 * brought to its loudness. An effect is rendered layer by layer into one mix, which is levelled
 * and then trimmed. Both makers work inside Workshop::remember, so the sound programs run only for
 * a recipe that is not yet in the cache.
 */
#include "tools/assets/Sound.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "tools/assets/Studio.h"
#include "tools/assets/Template.h"

namespace packer {
namespace {

using Words = std::vector<std::string>;

// In decibels below full scale. Music and effects play together, so neither may fill the range alone.
constexpr double kMusicLoudness = -22;
constexpr double kEffectLoudness = -17;
constexpr double kHighestPeak = -4.5;
constexpr double kLayerPeak = -14;
constexpr double kSilence = -56;

constexpr double kEffectWindow = 0.15;
constexpr double kMusicWindow = 8;
constexpr double kRoomForEchoes = 1.5;
constexpr double kLastFade = 0.02;

double amplitude(double decibels) {
    return std::pow(10, decibels / 20);
}

// Needs at least one sample. Both extremes count: -0.5 and 0.3 give 0.5. The throw spares callers
// a division by zero.
double peakOf(const Samples& samples) {
    const auto [low, high] = std::ranges::minmax(samples);
    if (low == high) throw Error("the sound is silent");
    return std::max(-low, high);
}

/// The root mean square of the loudest stretch of that many seconds.
double loudnessOf(const Samples& samples, double window) {
    const std::size_t length = Studio::indexAt(window);
    double energy = 0;
    double highest = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // A running sum: each square enters, and leaves once it is a window old. A sound shorter
        // than the window is still divided by the full length, so it counts as quieter.
        energy += samples[i] * samples[i];
        if (i >= length) energy -= samples[i - length] * samples[i - length];
        highest = std::max(highest, energy);
    }
    return std::sqrt(highest / static_cast<double>(length));
}

void setLoudness(Samples& samples, double decibels, double window) {
    // The smaller gain wins. With loudness 0.05 and peak 0.5, -17 dB (0.141) asks for 2.8, but the
    // -4.5 dB limit (0.596) allows 1.19.
    const double gain =
        std::min(amplitude(decibels) / loudnessOf(samples, window), amplitude(kHighestPeak) / peakOf(samples));
    for (float& sample : samples) sample *= static_cast<float>(gain);
}

void mixIn(Samples& mix, const Samples& layer, double seconds, double decibels) {
    const std::size_t start = Studio::indexAt(seconds);
    // GAIN is relative to kLayerPeak, whatever the source's own level: 0 puts the peak at -14 dB,
    // or 0.2.
    const auto gain = static_cast<float>(amplitude(kLayerPeak + decibels) / peakOf(layer));
    mix.resize(std::max(mix.size(), start + layer.size()));
    for (std::size_t i = 0; i < layer.size(); ++i) mix[start + i] += layer[i] * gain;
}

/// Swells for `attack` seconds, and dies away over the last `decay`.
void shape(Samples& samples, double attack, double decay) {
    const auto share = [](std::size_t index, double seconds) {
        // The added 1 avoids dividing by zero when the time is 0. Halfway through the attack the
        // factor is 0.25, halfway through the decay 0.125.
        return std::min(1.0, static_cast<double>(index) / static_cast<double>(Studio::indexAt(seconds) + 1));
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= static_cast<float>(std::pow(share(i, attack), 2) * std::pow(share(samples.size() - i, decay), 3));
    }
}

void trimSilence(Samples& samples) {
    // The floor is absolute, so the loudness must be set first. Values go in pairs to keep left
    // and right in step.
    const double floor = amplitude(kSilence);
    while (samples.size() > 2 && std::abs(samples.back()) < floor) samples.resize(samples.size() - 2);
    shape(samples, 0, kLastFade);
}

double number(const std::string& word) {
    return evaluate(word, {});
}

/// synth AT GAIN ATTACK DECAY "WAVE" [SOX EFFECTS]
Samples synthesise(const Studio& studio, const Words& line) {
    const double attack = number(line[3]);
    const double decay = number(line[4]);
    Words effects = splitWords(fmt::format("synth {} {} vol 0.25", attack + decay, line[5]));
    effects.insert(effects.end(), line.begin() + 6, line.end());
    Samples samples = studio.synthesise(effects);
    shape(samples, attack, decay);
    return samples;
}

/// play AT GAIN INSTRUMENT STEP "NOTES"
Samples play(const Studio& studio, const Words& line) {
    const std::string instrument = line[3] == "drums" ? "channel 10" : "program " + line[3];
    // A note of length 1 is an eighth and lasts STEP seconds, so the tempo is 60 / (2 * STEP):
    // 0.125 gives 240.
    return studio.perform(
        fmt::format("X:1\nM:none\nL:1/8\nQ:1/4={}\nK:C\n%%MIDI {}\n%%MIDI nobeataccents\n%%MIDI chordattack 0\n{}\n",
                    std::lround(30 / number(line[4])), instrument, line[5]));
}

Samples mixRecipe(const Studio& studio, const std::string& recipe) {
    Samples mix;
    double loudness = kEffectLoudness;
    for (const std::string& text : split(recipe, '\n')) {
        const Words line = splitWords(text);
        if (line.empty()) continue;
        if (line[0] == "level" && line.size() == 2) {
            loudness += number(line[1]);
        } else if (line[0] == "master") {
            // Affects only the layers above this line. The added silence leaves room for their
            // echoes.
            mix.resize(mix.size() + Studio::indexAt(kRoomForEchoes));
            mix = studio.process(mix, {line.begin() + 1, line.end()});
        } else if ((line[0] == "synth" || line[0] == "play") && line.size() >= 6) {
            mixIn(mix, line[0] == "play" ? play(studio, line) : synthesise(studio, line), number(line[1]),
                  number(line[2]));
        } else {
            throw Error("cannot read the line: " + text);
        }
    }
    if (mix.empty()) throw Error("the recipe has no layer");
    setLoudness(mix, loudness, kEffectWindow);
    trimSilence(mix);
    return mix;
}

}  // namespace

std::string makeMusic(const Entry& entry, const Workshop& workshop) {
    const std::string abc = readFile(entry.source);
    // Without the parameter the fallback is its own name, which evaluate then reports as not
    // given.
    const std::size_t length = Studio::indexAt(evaluate(valueOr(entry.parameters, "seconds", "seconds"), {}));
    if (length == 0) throw Error("seconds= must be above 0");
    // The loudness constants are not in the recipe; after changing one, raise kPackerVersion or
    // cached products stay as they were.
    return workshop.remember(fmt::format("music {} {}", length, abc), [&] {
        const Studio studio;
        const Samples performance = studio.perform(abc);
        Samples loop(length);
        // What passes the end wraps round: in a loop of 10 seconds, a sound at 10.5 is added at
        // 0.5.
        for (std::size_t i = 0; i < performance.size(); ++i) loop[i % length] += performance[i];
        setLoudness(loop, kMusicLoudness, kMusicWindow);
        return studio.encodeOgg(loop);
    });
}

std::string makeSoundEffect(const Entry& entry, const Workshop& workshop) {
    // Substituting first puts the parameters into the cache key.
    const std::string recipe = substitute(readFile(entry.source), entry.parameters);
    return workshop.remember("effect " + recipe, [&] {
        const Studio studio;
        return studio.encodeOgg(mixRecipe(studio, recipe));
    });
}

}  // namespace packer
