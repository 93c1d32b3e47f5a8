/*
 * Sends both texts in one request and leaves the reply to ApiRequest's default handling.
 */
#include "Classes/net/ZqApiSetting.h"

#include "Classes/net/ApiRequest.h"

void ZqApiSetting::confirm(const std::string& name, const std::string& message, const ApiReply<>& callback) {
    ApiRequest("/setting/confirm").with("name", name).with("msg", message).send(callback);
}
