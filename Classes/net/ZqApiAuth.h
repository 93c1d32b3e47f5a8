#pragma once

#include <string>

#include "Classes/model/records/ZqObjBonus.h"
#include "Classes/net/ApiStatus.h"

/// The account operations.
class ZqApiAuth final {
public:
    ZqApiAuth() = delete;

    /// Opens a session with the stored account code, and fetches the notices. Refused: the code is not accepted.
    static void check(const ApiReply<>& callback, bool checkVersion);
    /// Logs in: the player record, the creature history, and today's login bonus (null when there is none).
    static void start(const ApiReply<RefPtr<ZqObjBonus>>& callback);
    /// Makes an account and stores its code. Refused also when no usable code came, or it could not be stored.
    static void regist(const std::string& name, const ApiReply<>& callback);
    /// Sets the password for handing the data over.
    static void setCpass(const std::string& password, const ApiReply<>& callback);
    /// Takes an account over from another device, and stores its new code as `regist` does.
    static void restore(const std::string& restoreId, const std::string& password, const ApiReply<>& callback);
};
