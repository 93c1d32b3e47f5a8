#pragma once

#include <string_view>
#include <vector>

namespace server {

class Call;

/// One path of the game API.
struct Operation {
    /// How the caller proves who it is.
    enum class Proof { None, Code, Token };
    /// Whether the client asks for it before its login is complete.
    enum class Time { AfterLogin, BeforeLogin };

    std::string_view path;
    void (*run)(Call& call);
    Time time = Time::AfterLogin;
    Proof proof = Proof::Token;
};

// One family to each file of server/operations.
std::vector<Operation> accountOperations();
std::vector<Operation> masterOperations();
std::vector<Operation> questOperations();
std::vector<Operation> creatureOperations();
std::vector<Operation> growthOperations();
std::vector<Operation> skillOperations();
std::vector<Operation> gachaOperations();
std::vector<Operation> shopOperations();
std::vector<Operation> marketOperations();
std::vector<Operation> friendOperations();
std::vector<Operation> rewardOperations();

}  // namespace server
