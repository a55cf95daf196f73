#pragma once
// The analytics events of one client (design, error, business and ad events). Every
// event goes out only while the player allows data collection ("data_collection",
// default on); with it off every call returns at once. One per client; main thread only.
#include <map>
#include <memory>
#include <string>

#include "app/services/AnalyticsSink.h"
#include "app/settings/MenuSettingKeys.h"
#include "core/DesignEvents.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/MainThreadQueue.h"

namespace scrivora {

class GameAnalyticsHandler final : public DesignEvents {
public:
    GameAnalyticsHandler(platform::KeyValueStore& store, AnalyticsSink& sink) : settings_(store), sink_(sink) {}

    // A design event; the name is colon-separated parts (area, action, details).
    void NewDesignEvent(const std::string& name);
    void Design(const std::string& event) override { NewDesignEvent(event); }
    void NewErrorEvent(const std::string& severity, const std::string& message,
                       const std::map<std::string, std::string>& fields = {});
    void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& itemId, const std::string& cartType);
    void NewBusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                    const std::string& itemId, const std::string& cartType, const std::string& receipt,
                                    const std::string& signature);
    // A Google Play event when both the receipt and its signature are given.
    void TrackPurchase(const std::string& currency, int amount, const std::string& itemType, const std::string& itemId,
                       const std::string& cartType, const std::string& receipt, const std::string& signature);
    void NewAdEvent(const std::string& action, const std::string& adType, const std::string& adSdkName,
                    const std::string& adPlacement);

    // Initialises the service (desktop: no tracking authorisation to wait for). A refused
    // file access is ignored; any other failure is logged.
    void TryInit();
    // Asks for the initialisation at the next frame.
    void EnqueueInitOnMainThread(platform::MainThreadQueue& queue);
    bool Initialised() const { return initialised_; }

private:
    bool Allowed() const { return settings_.AllowDataCollection(); }
    void Send(AnalyticsEvent event);

    MenuSettings settings_;
    AnalyticsSink& sink_;
    bool initialised_ = false;
    // Lets a queued initialisation see that this object is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Sends one design event when its scene starts.
class GameAnalyticsOnLoad : public platform::Component {
public:
    GameAnalyticsOnLoad(GameAnalyticsHandler* handler, std::string eventName)
        : eventName(std::move(eventName)), handler_(handler) {}
    std::string eventName;

protected:
    void OnStarted() override {
        if (handler_ != nullptr) handler_->NewDesignEvent(eventName);
    }

private:
    GameAnalyticsHandler* handler_;
};

}  // namespace scrivora
