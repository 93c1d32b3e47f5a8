#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/model/master/ZqMstPurchase.h"
#include "platform/device/Activity.h"

/// The bridge between the store screen, the platform's store and the server's receipt check. A receipt is on disk
/// before it is sent and until the server has accepted it, so a paid purchase survives a lost link and the end of the
/// process. Main thread only.
class ZqPurchaseClass final {
public:
    enum Status : int {
        Accepted = 200,
        StoreFailed = 500,  ///< Or the player cancelled.
        NotAccepted = 501,  ///< By the server; the receipt stays.
    };
    /// The product is given only with the success of a purchase that `start` began.
    using Callback = std::function<void(Status, ZqMstPurchase*)>;

    static ZqPurchaseClass* getInstance();

    /// Asks the store for the product. Replaces any product and callback that are still waiting.
    void start(ZqMstPurchase* product, Callback callback);
    /// Sends the pending receipts again, in turn, and then reports on each. False when there is none.
    bool restore(Callback callback);
    /// Forgets the product and the callback. What is under way goes on, unreported.
    void detach();

    // The store's two answers.
    void finish(Status status, const std::string& receipt, const std::string& signature);
    void finishError(Status status);

    static std::string getReceipt();
    static std::string getSignature();

private:
    /// Sends the next of `purchases`; `results` holds the outcome of those before it.
    void check(std::vector<SignedReceipt> purchases, std::vector<Status> results, int errand);
    void report(const std::vector<Status>& results);

    RefPtr<ZqMstPurchase> currentProduct_;
    Callback callback_;
    /// Changes with the callback, so that a late reply is not taken for the answer to a newer question.
    int errand_ = 0;
};
