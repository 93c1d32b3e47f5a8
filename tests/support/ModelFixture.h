#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "Classes/model/Zq.h"
#include "Classes/model/ZqData.h"
#include "Classes/net/ApiStatus.h"
#include "tests/support/TempDirectory.h"

/// The model and the protocol client without screens or a window: an empty package and writable directory, the shipped
/// settings, stepped time, and a seam that only records what it is asked for.
class BareClient {
protected:
    static constexpr int kDeviceTime = 1'800'000'000;

    struct Alert {
        std::string title;
        std::string message;
        std::function<void()> close;
    };

    BareClient();
    ~BareClient();

    static ZqData& data() { return *ZqData::getInstance(); }
    /// The tree lives as long as the test.
    const Json* json(const std::string& text);
    /// Makes the model believe that the hub is showing.
    void enterHub();
    /// Runs what other threads post until the condition holds; throws when nothing is left that could make it hold.
    static void runUntil(const std::function<bool()>& condition);

    /// Starts an operation with a callback, and returns what that is called with. A link error's alert is closed.
    template <class... Results, class Start>
    std::tuple<int, Results...> await(Start start) {
        std::optional<std::tuple<int, Results...>> outcome;
        const std::size_t alertsBefore = alerts.size();
        start([&outcome](ApiStatus status, Results... results) { outcome.emplace(status, std::move(results)...); });
        runUntil([&] { return outcome || alerts.size() > alertsBefore; });
        if (!outcome) alerts.back().close();
        return std::move(outcome).value();
    }
    template <class Start>
    int statusOf(Start start) {
        return std::get<0>(await<>(start));
    }

    std::vector<Alert> alerts;
    std::vector<std::string> upcalls;  ///< The other calls through the seam, in order.

private:
    void recordUpcalls();

    TempDirectory directory_;
    std::vector<std::unique_ptr<Json>> trees_;
};

class ModelFixture : public testing::Test, protected BareClient {};
