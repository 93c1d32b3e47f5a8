#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

/// A process of the benchmark's own, whose standard output is read here.
class Child final {
public:
    /// Runs the function in a copy of this process.
    explicit Child(const std::function<void()>& work);
    /// Runs one of the programs in build/bin.
    Child(const std::string& program, const std::vector<std::string>& arguments);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    /// Empty at the end of the output.
    std::string readLine();
    /// Waits for the end and returns the processor time used. Throws std::runtime_error when the process has failed.
    double finish();

private:
    int process_ = 0;
    std::FILE* output_ = nullptr;
};

}  // namespace bench
