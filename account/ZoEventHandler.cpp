// The event grants: the check is asked again with growing pauses until the backend answers
// "everything claimed", and the granted characters go to the gift presenter.
#include "account/ZoEventHandler.h"

#include <algorithm>

#include "account/BackendClient.h"
#include "account/CloudScriptCall.h"
#include "account/ZoInventory.h"
#include "core/log/LogHelper.h"
#include "catalogue/CharacterDictionary.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

// Collects characters granted by running events and queues the new ones as gifts.
// PlayfabEventCheck turns a missing login, an empty result and an unreadable answer into the same
// failed response, so ZoEventHandler::OnAnswer needs one test for all of them. OnAnswer then
// either starts a timed step on the scene owner that repeats the check, or filters the ids against
// the catalogue and the inventory, books the rest in the cache and hands them to the presenter.
void PlayfabEventCheck::CheckForEvents(OnResult onResultCallback) {
    const AssignedGiftResponse failed{true, false, {}};
    if (!backend_.IsClientLoggedIn()) {
        if (onResultCallback) onResultCallback(failed);
        return;
    }
    RunCloudScript(
        backend_, "checkForEvents", std::nullopt, false,
        [onResultCallback, failed](const std::optional<platform::Json>& result) {
            if (!onResultCallback) return;
            const auto decoded = result ? DecodeAssignedGiftResponse(*result) : std::nullopt;
            if (result && !decoded)
                LogHelper::Warn("Unreadable answer of checkForEvents: " + platform::DumpJson(*result));
            onResultCallback(decoded.value_or(failed));
        },
        "Failed to check for events: [{0}] {1}");
}

ZoEventHandler::ZoEventHandler(BackendClient& backend, const CharacterDictionary& characters, ZoInventory& inventory,
                               GiftPresenterLink& presenter)
    : check_(backend), characters_(characters), inventory_(inventory), presenter_(presenter) {}

ZoEventHandler::~ZoEventHandler() {
    // The waiting step resumes into this object, so it must not outlive it.
    if (owner_) owner_->StopStep(retry_);
}

void ZoEventHandler::CheckForEvents(platform::Component& sceneOwner) {
    owner_ = sceneOwner.GetHandle();
    // Stopping the step does not recall a request already sent; the weak token lets its late
    // answer be dropped.
    check_.CheckForEvents([alive = std::weak_ptr<bool>(alive_), this](const AssignedGiftResponse& response) {
        if (!alive.expired()) OnAnswer(response);
    });
}

void ZoEventHandler::OnAnswer(const AssignedGiftResponse& response) {
    // The backend answers "everything claimed" together with the grants of that call, so
    // an answer without it is one that could not make every grant: ask again.
    if (response.FailedToCheck || !response.EverythingClaimedAlready) {
        if (owner_) {
            retry_ = owner_->StartStep(CheckAgainAfter(backoffParamEvents_));
            // Doubled after the step has taken the old value: the first failure waits 2 s and
            // leaves 4 for the next.
            backoffParamEvents_ *= 2;
        }
        return;
    }
    if (response.AssignedCharSkinIds.empty()) return;
    if (!characters_.IsInitialised()) {
        LogHelper::Error("Unable to convert charId to character: Converter not initialised!");
        return;
    }
    std::vector<const CharacterObject*> kept;
    for (const auto& id : response.AssignedCharSkinIds) {
        const CharacterObject* character = characters_.Catalogue().Find(id);
        if (character == nullptr) {
            LogHelper::Error("Unable to convert charId '" + id + "' to character: ID not known!");
            continue;
        }
        // Once the cache holds a record, this also drops an id repeated within the same answer.
        if (inventory_.IsCharOwned(character)) continue;
        kept.push_back(character);
        inventory_.AddCharacterToCachedInventory(character, 0);
    }
    // Stable, so characters of the same type keep the order of the answer.
    std::stable_sort(kept.begin(), kept.end(), [](const CharacterObject* a, const CharacterObject* b) {
        return static_cast<int>(a->ObjectType) < static_cast<int>(b->ObjectType);
    });
    const auto now = std::chrono::system_clock::now();
    for (const CharacterObject* character : kept)
        presenter_.EnqueueNewGift({EVENT_SENDER, character, now, PresentedGift::Origin::Event});
}

platform::TimedStep ZoEventHandler::CheckAgainAfter(int seconds) {
    co_await platform::WaitRealSeconds(seconds);
    // Cleared before the new check: without a login that check answers at once and OnAnswer stores
    // the next step's handle here, which a later reset would lose.
    retry_.Reset();
    if (owner_) CheckForEvents(*owner_);
}

}  // namespace scrivora
