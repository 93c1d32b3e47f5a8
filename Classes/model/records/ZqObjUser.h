#pragma once

#include "Classes/model/ZqRecord.h"

/// The player.
class ZqObjUser final : public ZqRecordOf<ZqObjUser> {
public:
    bool init(const Json* json) override;

    int getMaxStamina() const;
    /// The experience between this rank and the next.
    float getRankUpExp() const;

    std::string uniqId;
    std::string name;
    ZqInt rank;
    ZqInt rankExp;  ///< Gathered within the current rank.
    ZqInt stamina;
    ZqInt staminaTime;    ///< The server time from which the next stamina point is counted.
    ZqInt money;          ///< Gold.
    ZqInt premium;        ///< Premium currency.
    ZqInt questProgress;  ///< The highest normal quest that is open.
    ZqInt boxSize;        ///< How many creatures fit the box.
    ZqInt friendPoints;
    std::string message;          ///< One line, shown in co-op rooms.
    std::string siText;           ///< Sent by the server; nothing reads it.
    std::string restoreId;        ///< For handing the data over to another device.
    std::string restorePassword;  ///< Empty until the player sets one.
};
