/*
 * Turns a player's name and a reply's status into alert texts. It keeps no state and shows nothing
 * itself, so the caller chooses the kind of alert and must test the optional before using it.
 */
#include "Classes/shop/friends/FriendRequest.h"

#include <fmt/core.h>

namespace friendRequest {

std::string question(const std::string& name) {
    return fmt::format("「{}」\n\nにフレンド申請しますか？", name);
}

std::optional<std::string> outcome(ApiStatus status, const std::string& name) {
    switch (status) {
        case ApiStatus::Ok: return "フレンド申請しました。";
        case ApiStatus::FriendListFull: return "現在フレンドが一杯のため\nフレンドの申請ができません。";
        case ApiStatus::AlreadyFriend: return fmt::format("「{}」\n\nは既にフレンドです。", name);
        case ApiStatus::RequestAlreadySent: return fmt::format("「{}」\n\nは既にフレンド申請中です。", name);
        case ApiStatus::RequestAlreadyWaiting:
            return fmt::format("「{}」\n\nから既に\nフレンド申請されています。", name);
        default: return std::nullopt;
    }
}

}  // namespace friendRequest
