/*
 * Forks a process whose standard output comes back through a pipe, running either a function in
 * the copy or another program in its place. The parent reads lines, then collects the exit status
 * and processor time with finish. A child that was never collected is killed on destruction.
 */
#include "tools/bench/Child.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <utility>

#include "common/Paths.h"

namespace bench {
namespace {

void become(const std::string& program, std::vector<std::string> arguments) {
    std::string path = common::buildDirectory() / "bin" / program;
    std::vector<char*> argv{path.data()};
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. The forked constructor catches this and exits with failure,
    // so finish throws in the parent.
    throw std::runtime_error("cannot run " + path);
}

double milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

}  // namespace

Child::Child(const std::function<void()>& work) {
    int ends[2];
    // Text still buffered here would be copied by fork and could be written twice.
    std::fflush(nullptr);
    if (pipe(ends) != 0 || (process_ = fork()) < 0) throw std::runtime_error("cannot start a process");
    if (process_ != 0) {
        // While the parent held a writing end itself, readLine would never see the end of the
        // output.
        close(ends[1]);
        output_ = fdopen(ends[0], "r");
        return;
    }
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(ends[1], STDOUT_FILENO);
    try {
        work();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        _exit(EXIT_FAILURE);
    }
    std::exit(EXIT_SUCCESS);
}

Child::Child(const std::string& program, const std::vector<std::string>& arguments)
    : Child([&] { become(program, arguments); }) {}

Child::~Child() {
    std::fclose(output_);
    if (process_ == 0) return;
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
}

std::string Child::readLine() {
    std::string line;
    for (int byte; (byte = std::fgetc(output_)) != EOF && byte != '\n';) line += static_cast<char>(byte);
    return line;
}

double Child::finish() {
    int status = 0;
    rusage usage{};
    // Clearing process_ keeps the destructor from signalling an id that is already reaped. An exit
    // code other than zero and death by a signal both give a nonzero status.
    if (wait4(std::exchange(process_, 0), &status, 0, &usage) < 0 || status != 0) {
        throw std::runtime_error("a measuring process failed");
    }
    return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

}  // namespace bench
