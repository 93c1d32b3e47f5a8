#pragma once

#include <cstdio>
#include <string>

#include "common/Paths.h"

/// What a run of varnoth-pack came to.
struct PackerRun {
    bool succeeded = false;
    std::string output;
};

/// Runs the packer in the root of the checkout; the arguments are read by the shell.
inline PackerRun runPacker(const std::string& arguments) {
    const std::string command = "cd '" + common::sourceDirectory().string() + "' && '" +
                                (common::buildDirectory() / "bin/varnoth-pack").string() + "' " + arguments + " 2>&1";
    PackerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) run.output += static_cast<char>(c);
    run.succeeded = pclose(pipe) == 0;
    return run;
}
