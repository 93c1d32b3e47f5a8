#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "server/storage/Database.h"

namespace server {

/// The few numbers that describe the service as a whole. One that was never set is 0. Every request reads several,
/// so each is read from the database once and remembered until it is set, or until a transaction is undone.
class Switches final {
public:
    static constexpr const char* kClockOffset = "clockOffset";
    static constexpr const char* kMaintenance = "maintenance";
    static constexpr const char* kRebootVersion = "rebootVersion";
    static constexpr const char* kAppLevel = "appLevel";
    static constexpr const char* kRestockDay = "restockDay";

    explicit Switches(Database& database) : database_(database) {}

    int get(const char* name);
    void set(const char* name, int value);

private:
    /// Forgets what it read if a transaction has been undone since.
    void forgetUndone();

    Database& database_;
    std::map<std::string, int, std::less<>> known_;
    std::uint64_t undoings_ = 0;
};

}  // namespace server
