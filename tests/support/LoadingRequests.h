#pragma once

#include <array>

/// The operations that every loading asks for, in its order.
inline constexpr std::array kLoadingRequests{
    "/master/mob",        "/master/mob_skill",   "/master/mob_evo",  "/master/skill",  "/master/item",
    "/master/quest",      "/master/quest_group", "/quest/get_event", "/gacha/get",     "/resouce/get_list",
    "/resouce/get_patch", "/auth/start",         "/mob/get",         "/mob/get_skill", "/unit/get",
    "/item/get",          "/skill/get",          "/friend/get",      "/shop/get",      "/mission/get"};
