#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "server/storage/Database.h"
#include "server/transport/Http.h"

namespace server {

class Transport;

/// Lets requests that arrive together share one wait for the disk. They run in one transaction, which is committed as
/// soon as no other is ready to run, and none of their replies leaves before that.
class GroupCommit final {
public:
    GroupCommit(Database& database, Transport& transport, HttpHandler handler);

    void serve(const HttpRequest& request, const Respond& respond);

private:
    void commit();

    Database& database_;
    Transport& transport_;
    HttpHandler handler_;
    std::optional<Database::Transaction> group_;
    std::vector<std::pair<Respond, std::optional<HttpResponse>>> replies_;
};

}  // namespace server
