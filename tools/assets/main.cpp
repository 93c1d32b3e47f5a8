/*
 * Reads the options, then either packs the content folder or draws a contact sheet, and exits with
 * 1 if an error was reported. pack sets up the Workshop and the Manifest that both paths use.
 * Build returns a list of errors, while other faults are thrown; main prints both kinds the same
 * way.
 */
#include "tools/assets/Build.h"
#include "tools/assets/ContactSheet.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

namespace {

using namespace packer;

struct Options {
    std::string content = "content";
    std::string settings = "config/settings.json";
    std::string out = "build";
    std::string cache;
    std::string preview;
    std::vector<std::string> patterns;
    int cell = 340;
};

engine::TextureKey readTextureKey(const std::string& settings) {
    // Read outside the try, so that a missing file keeps its own message.
    const std::string text = readFile(settings);
    try {
        // at and get throw when the key is absent or has too few parts, and stoul when a part has
        // no hexadecimal digits; one message covers these cases.
        const auto parts = nlohmann::json::parse(text).at("textureKey").get<std::array<std::string, 4>>();
        engine::TextureKey key{};
        for (std::size_t i = 0; i < key.size(); ++i)
            key[i] = static_cast<std::uint32_t>(std::stoul(parts[i], nullptr, 16));
        return key;
    } catch (const std::exception&) {
        throw Error(settings + ": \"textureKey\" must be four hexadecimal texts");
    }
}

std::vector<std::string> pack(const Options& options) {
    const fs::path cache = options.cache.empty() ? fs::path(options.out) / "asset-cache" : fs::path(options.cache);
    const Workshop workshop(options.content, cache, readTextureKey(options.settings));
    const Manifest manifest = Manifest::read(options.content);
    if (options.preview.empty()) return Build(manifest, workshop, options.out).run();
    writeFile(options.preview, drawContactSheet(manifest, workshop, options.patterns, options.cell));
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Turns the content folder into the game's package and the resource server's folder.");
    // Must come before the options, since each takes these defaults when it is added.
    app.option_defaults()->always_capture_default();
    app.add_option("--content", options.content, "The sources");
    app.add_option("--settings", options.settings, "The settings file with the texture key");
    app.add_option("--out", options.out, "The folder that gets package/ and resources/");
    // The environment variable counts only when the option is not given.
    app.add_option("--cache", options.cache, "Where products are kept (default: asset-cache in the output folder)")
        ->envname("VARNOTH_ASSET_CACHE");
    auto* patterns =
        app.add_option("patterns", options.patterns, "Names, sources or manifests to preview; * and ? are wildcards");
    // Each needs the other: patterns without --preview, or --preview without patterns, are
    // refused.
    patterns->needs(app.add_option("--preview", options.preview, "Write a contact sheet to this PNG instead of packing")
                        ->needs(patterns));
    app.add_option("--cell", options.cell, "The longest side of a picture on the contact sheet")
        ->check(CLI::PositiveNumber);
    // Returns from main after --help or a wrong option, before anything is packed.
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> errors;
    try {
        errors = pack(options);
    } catch (const std::exception& error) {
        errors = {error.what()};
    }
    for (const std::string& error : errors) std::cerr << "error: " << error << '\n';
    return errors.empty() ? 0 : 1;
}
