#pragma once

#include <stdexcept>

namespace server {

namespace status {
inline constexpr int kOk = 200;
/// A broken rule or an unknown credential. Refusals that the client tells apart are named by their operations.
inline constexpr int kRefused = 400;
inline constexpr int kBadSignature = 403;
inline constexpr int kServerError = 500;
inline constexpr int kMaintenance = 502;
}  // namespace status

/// Ends an operation and undoes all that it did. The reason goes only to the log.
class Refusal final : public std::runtime_error {
public:
    explicit Refusal(const char* reason, int status = status::kRefused) : runtime_error(reason), status_(status) {}

    int status() const { return status_; }

private:
    int status_;
};

inline void require(bool holds, const char* otherwise, int status = status::kRefused) {
    if (!holds) throw Refusal(otherwise, status);
}

/// The row of a table that a client names.
template <typename Table>
const typename Table::mapped_type& requireRow(const Table& table, int id) {
    const auto found = table.find(id);
    require(found != table.end(), "no such row");
    return found->second;
}

}  // namespace server
