#pragma once

#include <string>

#include "Classes/model/records/ZqObjFriend.h"
#include "Classes/net/ApiStatus.h"

/// The operations on friends. Those that report only a status replace ZqData's friends.
class ZqApiFriend final {
public:
    ZqApiFriend() = delete;

    static void getFriend(const ApiReply<>& callback);
    /// The candidates for a quest's guest.
    static void getGuest(const ApiReply<RecordList<ZqObjFriend>>& callback);
    /// Finds a player by their nine-digit ID.
    static void search(const std::string& playerId, const ApiReply<RefPtr<ZqObjFriend>>& callback);
    /// Sends a request. It raises the daily counter of requests itself.
    static void send(const std::string& uniqId, const ApiReply<>& callback);
    /// Accepts a request.
    static void confirm(const std::string& uniqId, const ApiReply<>& callback);
    /// Ends a friendship, or withdraws or rejects a request.
    static void fdelete(const std::string& uniqId, const ApiReply<>& callback);
};
