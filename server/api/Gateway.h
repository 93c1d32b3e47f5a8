#pragma once

#include <map>
#include <optional>
#include <string>

#include "server/Json.h"
#include "server/api/Operation.h"
#include "server/transport/Http.h"

namespace server {

struct World;

/// All that the API port serves: the operations, the downloads and the web pages.
class Gateway final {
public:
    explicit Gateway(World& world);

    /// What an operation has changed is committed when this returns, to the enclosing transaction if any.
    /// With `refusal`, an operation is refused with that status as if it had found a rule broken.
    HttpResponse answer(const HttpRequest& request, std::optional<int> refusal = std::nullopt);

private:
    HttpResponse page(const std::string& query) const;
    HttpResponse download(const std::string& body) const;
    Json operate(const Operation& operation, const std::string& body, std::optional<int> refusal);
    Json transact(const Operation& operation, const Json& request, std::optional<int> refusal);
    /// Decodes a body and checks its signature.
    Json open(const std::string& body) const;
    Json serviceStatus();

    World& world_;
    std::map<std::string, Operation, std::less<>> operations_;
};

}  // namespace server
