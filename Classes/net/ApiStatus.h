#pragma once

#include <functional>

/// The outcome of a server operation. It converts to and from int. Whatever a caller does not name is a failure.
struct ApiStatus final {
    enum : int {
        Ok = 200,  ///< The reply has already been applied to the game state.

        // Refusals of particular operations.
        FriendListFull = 310,         ///< ZqApiFriend::send and confirm.
        AlreadyFriend = 311,          ///< ZqApiFriend::send.
        RequestAlreadySent = 312,     ///< ZqApiFriend::send.
        RequestAlreadyWaiting = 313,  ///< ZqApiFriend::send: they have asked first.
        OwnListing = 310,             ///< ZqApiMarket::buy.
        OutOfStock = 311,             ///< ZqApiMarket::buy.
        TooManyListings = 312,        ///< ZqApiMarket::open.

        Refused = 400,     ///< For the account operations: the account code is not accepted, or not usable.
        NotWritten = 401,  ///< A downloaded file could not be stored.
        NotFound = 404,    ///< A record that the operation needs is missing.

        /// No usable reply came, and the player has closed the alert that said so; or a reply lacks the list that
        /// was asked for. It DOES reach the callback.
        LinkError = 501,

        // These end at the title and never reach an operation's callback.
        SystemError = 500,
        Maintenance = 502,
        NewData = 503,
        NewVersion = 504,
    };

    constexpr ApiStatus(int status) : code(status) {}  // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return code; }    // NOLINT(google-explicit-constructor)
    constexpr bool ok() const { return code == Ok; }

    int code;
};

/// The callback of a server operation: the status, then the results, which are null, absent or 0 unless it is Ok.
/// It runs at most once, on the main thread, and not at all once the game has gone back to the title. A screen that
/// can be left in any other way while its request is out wraps the callback in `whileAlive`.
template <class... Results>
using ApiReply = std::function<void(ApiStatus, Results...)>;
