#pragma once

#include <cstdint>
#include <string>

#include "server/storage/Database.h"

namespace server {

/// The few numbers that describe the service as a whole. One that was never set is 0.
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
    Database& database_;
};

}  // namespace server
