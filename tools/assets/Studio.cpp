/*
 * Makes and converts sound by running outside programs that read and write files in a scratch
 * folder, which lives as long as the Studio. Samples pass through as raw 32-bit floats: in.f32
 * goes in, out.f32 is read back. The file names are fixed, so calls on one Studio must not
 * overlap; each maker in Sound.cpp creates its own.
 */
#include "tools/assets/Studio.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>

namespace packer {
namespace {

using Words = std::vector<std::string>;

constexpr const char* kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
const std::string kRate = std::to_string(Studio::kSampleRate);

Words operator+(Words left, const Words& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

}  // namespace

Studio::Studio() {
    std::string name = fs::temp_directory_path() / "varnoth-studio-XXXXXX";
    // mkdtemp replaces the X's in place, so the folder's name is known only afterwards.
    if (mkdtemp(name.data()) == nullptr) throw Error("cannot make " + name);
    folder_ = name;
}

Studio::~Studio() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::size_t Studio::indexAt(double seconds) {
    // Rounding comes before doubling, so the index is even and falls on a left sample: 0.5 seconds
    // give 44100.
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate)) * 2;
}

Samples Studio::synthesise(const Words& effects) const {
    run(Words{"sox", "-R", "-r", kRate, "-c", "1", "-n", "-c", "2", file("out.f32")} + effects);
    return readOutput();
}

Samples Studio::process(const Samples& samples, const Words& effects) const {
    runSox(samples, Words{file("out.f32")} + effects);
    return readOutput();
}

std::string Studio::narrowFont(const fs::path& tool, const fs::path& face, const std::string& width,
                               const std::string& family) const {
    run({tool, face, file("narrow.otf"), width, family});
    return readFile(file("narrow.otf"));
}

Samples Studio::perform(const std::string& abc) const {
    writeFile(file("tune.abc"), abc);
    const std::string report = run({"abc2midi", file("tune.abc"), "-o", file("tune.mid")});
    // Complaints are looked for in the printed text, besides the exit status that run checks.
    if (report.find("Error") != std::string::npos || report.find("Warning") != std::string::npos) throw Error(report);
    run({"fluidsynth", "-niq", "-r", kRate, "-o", "synth.dynamic-sample-loading=1", "-o", "synth.lock-memory=0", "-o",
         "synth.reverb.room-size=0.6", "-T", "raw", "-O", "float", "-F", file("out.f32"), kSoundFont,
         file("tune.mid")});
    return readOutput();
}

std::string Studio::encodeOgg(const Samples& samples) const {
    runSox(samples, {"-C", "3", "--comment", "", file("out.ogg")});
    return readFile(file("out.ogg"));
}

/// -R keeps noise and dither the same from run to run.
void Studio::runSox(const Samples& input, const Words& rest) const {
    writeFile(file("in.f32"), {reinterpret_cast<const char*>(input.data()), input.size() * sizeof(float)});
    run(Words{"sox", "-R", "-r", kRate, "-c", "2", file("in.f32")} + rest);
}

Samples Studio::readOutput() const {
    const std::string bytes = readFile(file("out.f32"));
    Samples samples(bytes.size() / sizeof(float));
    // An empty result would otherwise reach peakOf, which needs a sample.
    if (samples.empty()) throw Error("no sound came out");
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

/// Returns what the program printed.
std::string Studio::run(const Words& command) const {
    std::vector<char*> arguments;
    // These pointers lead into command, which must stay unchanged until the program has started.
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);

    const std::string log = file("log.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     S_IRUSR | S_IWUSR);
    // Must follow the action that opens the log, or errors would go to this process's own output.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int error = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw Error("cannot start " + command[0]);

    int status = 0;
    // A nonzero status covers both a failing exit code and a signal. The log is complete only
    // after the wait.
    if (waitpid(child, &status, 0) != child || status != 0) throw Error(command[0] + " failed: " + readFile(log));
    return readFile(log);
}

}  // namespace packer
