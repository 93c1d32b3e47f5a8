#pragma once

#include <functional>
#include <string>

class MainScene;

namespace engine {
class Scene;
}

/// The seam through which the model and the protocol client reach the layers above them, whose headers they never
/// include. The start-up object fills every member of `get()`; one that is not filled does nothing.
struct ZqHooks final {
    using Action = std::function<void()>;
    using Alert = std::function<void(const std::string& title, const std::string& message, Action onClose)>;
    using HubAction = std::function<void(MainScene& hub)>;

    static ZqHooks& get();

    /// TitleScene::createScene.
    std::function<engine::Scene*()> createTitleScene = [] { return nullptr; };
    /// Adds a one-button alert to the running scene at the alerts' z-order. `onClose` may be empty.
    Alert showAlert = [](auto&&...) {};
    /// Pushes such an alert as a modal layer of ZqData's hub, which is there when this is called.
    Alert showHubAlert = [](auto&&...) {};

    // MainScene's updateHeader, StartLoading and EndLoading.
    HubAction updateHeader = [](MainScene&) {};
    HubAction startLoading = [](MainScene&) {};
    HubAction endLoading = [](MainScene&) {};

    /// ZqApiAuth::check with the version check on.
    std::function<void(std::function<void(int status)>)> checkAccount = [](auto&&) {};

    // ZqPurchaseClass's finish and finishError.
    std::function<void(int status, const std::string& receipt, const std::string& signature)> finishPurchase =
        [](auto&&...) {};
    std::function<void(int status)> failPurchase = [](int) {};
};
