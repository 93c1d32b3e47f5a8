#pragma once

#include "Classes/model/ZqRecord.h"
#include "Classes/model/records/ZqObjMob.h"

/// Another player. The creature that it also is, is their leader.
class ZqObjFriend final : public ZqRecordOf<ZqObjFriend, ZqObjMob> {
public:
    enum kStatus : int {
        kRequestReceived = 1,  ///< They wait for my approval.
        kRequestSent = 2,
        kFriend = 3,
    };

    /// Also links the leader's master row and reads its skills.
    bool init(const Json* json) override;

    int status = 0;  ///< A kStatus.
    std::string friendUniqId;
    std::string friendName;
    ZqInt friendRank;
    ZqInt friendTime;  ///< The server time from which they can be taken as guest again.
};
