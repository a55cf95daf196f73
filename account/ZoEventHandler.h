#pragma once
// Characters the makers grant during running events, collected after login through the
// backend script "checkForEvents" and shown as gifts from "Talvenor". A failed check is
// asked again after 2, 4, 8, 16 … s of real time (the wait is never reset in a run). The
// backend's answer says "everything claimed" together with the ids it granted in that call.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "account/EconomyAnswers.h"
#include "account/GiftTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/StepHandle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class BackendClient;
class CharacterDictionary;
class ZoInventory;

// The check itself: {FailedToCheck true} when not logged in or on any failure.
class PlayfabEventCheck {
public:
    using OnResult = std::function<void(const AssignedGiftResponse&)>;
    explicit PlayfabEventCheck(BackendClient& backend) : backend_(backend) {}
    void CheckForEvents(OnResult onResultCallback);

private:
    BackendClient& backend_;
};

class ZoEventHandler {
public:
    static constexpr const char* EVENT_SENDER = "Talvenor";

    ZoEventHandler(BackendClient& backend, const CharacterDictionary& characters, ZoInventory& inventory,
                   GiftPresenterLink& presenter);
    ~ZoEventHandler();
    ZoEventHandler(const ZoEventHandler&) = delete;
    ZoEventHandler& operator=(const ZoEventHandler&) = delete;

    // The re-checks wait on `sceneOwner` and stop with it (the scene login ended in).
    void CheckForEvents(platform::Component& sceneOwner);
    int BackoffParam_Events() const { return backoffParamEvents_; }

private:
    void OnAnswer(const AssignedGiftResponse& response);
    platform::TimedStep CheckAgainAfter(int seconds);

    PlayfabEventCheck check_;
    const CharacterDictionary& characters_;
    ZoInventory& inventory_;
    GiftPresenterLink& presenter_;
    int backoffParamEvents_ = 2;
    platform::Handle<platform::Component> owner_;
    platform::StepHandle retry_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
