#pragma once

#include <map>
#include <string>

#include "Classes/model/ZqInt.h"
#include "platform/core/Value.h"

/// The values of the counter ZqDataStore::kTutorialStep, named for what the player has to do next.
namespace TutorialNo {
enum : int { Unregistered = 0, Quest = 1, Fusion = 2, Gacha = 3, Farewell = 4, Done = 5 };
}  // namespace TutorialNo

/// The numbered counters on which missions are judged. The server owns them: a screen raises a counter just before
/// the request that it counts, the request carries the pending values, and its reply confirms them. Main thread only.
class ZqDataStore final {
public:
    static constexpr const char* kLoginCount = "1";
    static constexpr const char* kBuyPointCount = "2";
    static constexpr const char* kNowRank = "3";
    static constexpr const char* kClearQuestID = "10";
    static constexpr const char* kClearQuestCount = "12";
    static constexpr const char* kClearQuestEventCount = "13";
    static constexpr const char* kFailedQuestCount = "14";
    static constexpr const char* kMobMixCount = "15";
    static constexpr const char* kMobEvoCount = "16";
    static constexpr const char* kMobUnlimitCount = "17";
    static constexpr const char* kMobOverClockCount = "18";
    static constexpr const char* kMobSellCount = "19";
    static constexpr const char* kSkillMakeCount = "20";
    static constexpr const char* kSkillSetCount = "21";
    static constexpr const char* kSkillLevelupCount = "22";
    static constexpr const char* kMarketPutCount = "30";
    static constexpr const char* kMarketBuyCount = "31";
    static constexpr const char* kContinueCount = "41";
    static constexpr const char* kMultiStartCount = "42";
    static constexpr const char* kFriendNowCount = "50";
    static constexpr const char* kFriendPointUseCount = "51";
    static constexpr const char* kTutorialStep = "90";
    static constexpr const char* kChangeKeySetting = "91";
    static constexpr const char* kDailyClearQuestCount = "212";
    static constexpr const char* kDailyClearQuestEventCount = "213";
    static constexpr const char* kDailyMobMixCount = "215";
    static constexpr const char* kDailyMobUnlimitCount = "217";
    static constexpr const char* kDailyMobSellCount = "219";
    static constexpr const char* kDailySkillMakeCount = "220";
    static constexpr const char* kDailySkillSetCount = "221";
    static constexpr const char* kDailyMarketPutCount = "230";
    static constexpr const char* kDailyMarketBuyCount = "231";
    static constexpr const char* kDailyMultiStartCount = "242";
    static constexpr const char* kDailyFriendSendCount = "252";

    static ZqDataStore* getInstance();
    /// The next getInstance gives an empty store. The file stays.
    static void releaseAll();

    /// The confirmed value; 0 when there is none, whatever is pending.
    int getData(const std::string& key) const;
    /// Sets the pending value alone.
    void setDataCash(const std::string& key, int value);
    /// Sets the pending value to the confirmed one plus `step`. Raising twice before a reply counts once.
    void raise(const std::string& key, int step = 1);
    /// Sets the confirmed value. With `persist` it becomes pending too, and all that is pending goes into a file.
    void setData(const std::string& key, int value, bool persist);
    /// Reloads the pending values from that file.
    void restore();

    // For the transport.
    const engine::ValueMap& getPendingData() const { return pendingCounters; }
    /// Confirms every member of a reply's "ds".
    void setAllData(const engine::Json* counters);
    /// Forgets the pending values.
    void clearUpdateDate(bool removeFile);

private:
    engine::ValueMap pendingCounters;
    std::map<std::string, ZqInt> confirmedCounters;
};
