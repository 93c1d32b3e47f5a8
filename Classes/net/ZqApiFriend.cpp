/*
 * Keeps ZqData's friends in step with the server. The operations that report only a status share
 * _updateFriendData, which swaps in the whole list from the reply. The guest and search results go
 * straight to the caller and are not stored.
 */
#include "Classes/net/ZqApiFriend.h"

#include <algorithm>

#include "Classes/model/Zq.h"
#include "Classes/model/ZqDataStore.h"
#include "Classes/net/ApiRequest.h"

namespace {

// Runs only after an Ok reply. Friends end up in ascending order of `friendTime`: 30, 10, 20
// becomes 10, 20, 30, and equal times keep the server's order.
void _updateFriendData(const Json& root) {
    ZqData& data = *ZqData::getInstance();
    data.friends = ZqObjFriend::makeVector(root.get("f"));
    if (!data.friends) return;
    std::ranges::stable_sort(*data.friends, {}, [](const ZqObjFriend* other) { return other->friendTime.getInt(); });
    // The fetch time moves only when a list came.
    data.friendFetchTime = Zq::getTimerNow();
}

}  // namespace

void ZqApiFriend::getFriend(const ApiReply<>& callback) {
    ApiRequest("/friend/get").send(callback, _updateFriendData);
}

void ZqApiFriend::getGuest(const ApiReply<RecordList<ZqObjFriend>>& callback) {
    ApiRequest("/friend/get_guest").fetch(callback, [](const Json& root, const auto& done) {
        done(ApiStatus::Ok, ZqObjFriend::makeVector(root.get("g")));
    });
}

void ZqApiFriend::search(const std::string& playerId, const ApiReply<RefPtr<ZqObjFriend>>& callback) {
    ApiRequest("/friend/search").with("sid", playerId).fetch(callback, [](const Json& root, const auto& done) {
        const RefPtr<ZqObjFriend> found = ZqObjFriend::make(root.get("f"));
        // An Ok reply in which no player can be read becomes LinkError, so Ok promises a non-null
        // result.
        done(found ? ApiStatus::Ok : ApiStatus::LinkError, found);
    });
}

void ZqApiFriend::send(const std::string& uniqId, const ApiReply<>& callback) {
    // Counted before the request goes out, so a refused request counts as well.
    ZqDataStore::getInstance()->raise(ZqDataStore::kDailyFriendSendCount);
    ApiRequest("/friend/send").with("uniq", uniqId).send(callback, _updateFriendData);
}

void ZqApiFriend::confirm(const std::string& uniqId, const ApiReply<>& callback) {
    ApiRequest("/friend/confirm").with("uniq", uniqId).send(callback, _updateFriendData);
}

void ZqApiFriend::fdelete(const std::string& uniqId, const ApiReply<>& callback) {
    ApiRequest("/friend/delete").with("uniq", uniqId).send(callback, _updateFriendData);
}
