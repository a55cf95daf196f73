// Sends analytics events only while data collection is allowed, and starts the analytics library
// once on the main thread.
#include "app/services/GameAnalyticsHandler.h"

#include "core/log/LogHelper.h"

namespace scrivora {

// Performs no consent check of its own, so a new event method must test Allowed() before it calls
// this.
void GameAnalyticsHandler::Send(AnalyticsEvent event) { sink_.Send(event); }

// Design() from the DesignEvents interface lands here too, so both routes share the one consent
// check.
void GameAnalyticsHandler::NewDesignEvent(const std::string& name) {
    if (!Allowed()) return;
    Send({AnalyticsEventKind::Design, name, {}});
}

void GameAnalyticsHandler::NewErrorEvent(const std::string& severity, const std::string& message,
                                         const std::map<std::string, std::string>& fields) {
    // Allowed() reads the setting anew for each event, so switching collection off takes effect
    // with the next call. An event refused here is dropped, not kept for later.
    if (!Allowed()) return;
    AnalyticsEvent event{AnalyticsEventKind::Error, message, fields};
    // Written after the caller's fields are copied in, so the severity argument replaces an entry
    // the caller passed under the same name.
    event.fields["severity"] = severity;
    Send(std::move(event));
}

void GameAnalyticsHandler::NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                            const std::string& itemId, const std::string& cartType) {
    if (!Allowed()) return;
    // The event name joins type and id: "coins" and "pack1" become "coins:pack1". The amount
    // travels as decimal text because the fields hold only strings.
    Send({AnalyticsEventKind::Business,
          itemType + ":" + itemId,
          {{"currency", currency}, {"amount", std::to_string(amount)}, {"cartType", cartType}}});
}

void GameAnalyticsHandler::NewBusinessEventGooglePlay(const std::string& currency, int amount,
                                                      const std::string& itemType, const std::string& itemId,
                                                      const std::string& cartType, const std::string& receipt,
                                                      const std::string& signature) {
    if (!Allowed()) return;
    Send({AnalyticsEventKind::Business,
          itemType + ":" + itemId,
          {{"currency", currency},
           {"amount", std::to_string(amount)},
           {"cartType", cartType},
           {"receipt", receipt},
           {"signature", signature}}});
}

void GameAnalyticsHandler::TrackPurchase(const std::string& currency, int amount, const std::string& itemType,
                                         const std::string& itemId, const std::string& cartType,
                                         const std::string& receipt, const std::string& signature) {
    // A receipt without its signature, or the reverse, goes out as a plain business event and the
    // half that was given is not sent. Consent is tested in whichever method is called.
    if (receipt.empty() || signature.empty()) {
        NewBusinessEvent(currency, amount, itemType, itemId, cartType);
    } else {
        NewBusinessEventGooglePlay(currency, amount, itemType, itemId, cartType, receipt, signature);
    }
}

void GameAnalyticsHandler::NewAdEvent(const std::string& action, const std::string& adType,
                                      const std::string& adSdkName, const std::string& adPlacement) {
    if (!Allowed()) return;
    Send(
        {AnalyticsEventKind::Ad, action, {{"adType", adType}, {"adSdkName", adSdkName}, {"adPlacement", adPlacement}}});
}

void GameAnalyticsHandler::TryInit() {
    const AnalyticsInitResult result = sink_.Initialise();
    switch (result.outcome) {
        // Only this outcome sets the flag, and nothing here clears it again, so a later call that
        // fails leaves Initialised() true.
        case AnalyticsInitResult::Outcome::Ok: initialised_ = true; break;
        case AnalyticsInitResult::Outcome::AccessDenied: break;  // the service could not open a file: harmless
        case AnalyticsInitResult::Outcome::Failed:
            LogHelper::Error("Failed to init GameAnalytics: " + result.error);
            break;
    }
}

void GameAnalyticsHandler::EnqueueInitOnMainThread(platform::MainThreadQueue& queue) {
    // The queued call holds a raw `this`, which may outlive the handler. The weak pointer expires
    // when the handler is destroyed, and lock() then yields null, so TryInit is not reached. This
    // relies on the handler being destroyed on the thread that runs the queue.
    std::weak_ptr<bool> alive = alive_;
    queue.Post([this, alive] {
        if (alive.lock()) TryInit();
    });
}

}  // namespace scrivora
