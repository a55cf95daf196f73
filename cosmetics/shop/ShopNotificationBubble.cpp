// The "new" bubbles on shop tiles and buttons, each backed by a stored flag.
#include "cosmetics/shop/ShopNotificationBubble.h"

#include "catalogue/CharacterDictionary.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace scrivora {

// Ties each bubble's visibility to the presence of keys in the preference store. Requirements test
// and flip single keys; a bubble combines them in SetActiveBasedOnRequirements, which runs at
// start and again on OnRequirementChange. Marking an entry seen writes its key and can ask the
// context for a re-check, so that other bubbles testing the same key follow. Expiring and retired
// bubbles bypass the requirement test.
bool BooleanNotificationRequirement::RequirementMet(const platform::KeyValueStore& store) const {
    return store.HasKey(KeyToCheck) == Exists;
}

bool BooleanNotificationRequirement::SetIsMet(platform::KeyValueStore& store) {
    if (RequirementMet(store)) return false;
    if (Exists) store.SetInt(KeyToCheck, 1);
    else
        store.DeleteKey(KeyToCheck);
    return true;
}

// For an unseen requirement Exists is false, so making it not met writes the key, while SetIsMet
// deletes it. RequirementMet looks at presence alone, so the stored 1 has no meaning as a number.
bool BooleanNotificationRequirement::SetIsNotMet(platform::KeyValueStore& store) {
    if (!RequirementMet(store)) return false;
    if (Exists) store.DeleteKey(KeyToCheck);
    else
        store.SetInt(KeyToCheck, 1);
    return true;
}

std::string BooleanNotificationRequirement::ToString() const {
    return "[Key: " + KeyToCheck + ", Exists: " + (Exists ? "True" : "False") + "]";
}

std::string ShopNotificationBubble::SeenKey(const CharacterObject& entry) {
    return kSeenPrefix + entry.AnalyticsName();
}

void ShopNotificationBubble::OnCreated() {
    recheck_ = context_.OnRequirementChange.SubscribeScoped([this] { SetActiveBasedOnRequirements(); });
}

void ShopNotificationBubble::AddRequirementCharacterUnseen(const CharacterObject& entry, bool clearList,
                                                           bool checkRequirements) {
    // A new requirement ends retirement. This must precede the check below, which would otherwise
    // keep the bubble hidden.
    retired_ = false;
    if (clearList) requirementsToBeVisible.clear();
    requirementsToBeVisible.push_back(std::make_unique<BooleanNotificationRequirement>(SeenKey(entry), false));
    if (checkRequirements) SetActiveBasedOnRequirements();
}

void ShopNotificationBubble::SetType(Type type) {
    BubbleType = type;
    if (type == Type::TimedItem) retired_ = false;
    if (auto* icon = Icon.Get()) icon->SetSprite(type == Type::TimedItem ? WillExpireSprite : IsNewSprite);
}

void ShopNotificationBubble::SetActive(bool active) {
    IsActive = active;
    Object().SetActive(active);
    if (active)
        if (auto* outline = OutlineImg.Get()) outline->SetEnabled(ShowOutline);
}

bool ShopNotificationBubble::ConfigureForEntry(const CharacterObject& entry, std::int64_t nowTicks, bool clearForTimed,
                                               bool recheckOthers) {
    if (!entry.IsAvailableForPurchase(nowTicks)) return false;
    if (entry.HasExpirationDate) {
        // Reads retired_ before AddRequirementCharacterUnseen resets it. Emptying the list here
        // leaves exactly one requirement after the add, the count UpdateRequirementsToBeHidden
        // needs before it will write the seen key.
        if (clearForTimed || retired_) requirementsToBeVisible.clear();
        AddRequirementCharacterUnseen(entry, false, false);
        UpdateRequirementsToBeHidden(recheckOthers);
        SetType(Type::TimedItem);
        // Shown explicitly, and last: the re-check above can run while the type is still NewItem,
        // when the key just written would hide the bubble, and once the type is TimedItem
        // re-checks leave visibility alone.
        SetActive(true);
        return true;
    }
    if (!entry.WasRecentlyAdded) return false;
    SetType(Type::NewItem);
    AddRequirementCharacterUnseen(entry, true, true);
    return true;
}

void ShopNotificationBubble::Retire() {
    retired_ = true;
    requirementsToBeVisible.clear();
    BubbleType = Type::NewItem;
    SetActive(false);
}

void ShopNotificationBubble::SetActiveBasedOnRequirements() {
    // Tested first because Retire empties the list, and an empty list otherwise counts as "show".
    if (retired_) {
        SetActive(false);
        return;
    }
    if (BubbleType == Type::TimedItem) return;
    const platform::KeyValueStore& store = context_.Preferences();
    // With one entry seen and one unseen, Any computes false || true and shows the bubble, while
    // All needs both and hides it.
    bool show = requirementsToBeVisible.empty();
    if (!show && _operator == NotificationOperator::Any) {
        for (const auto& r : requirementsToBeVisible) show = show || r->RequirementMet(store);
    } else if (!show) {
        show = true;
        for (const auto& r : requirementsToBeVisible) show = show && r->RequirementMet(store);
    }
    SetActive(show);
}

void ShopNotificationBubble::UpdateRequirementsToBeHidden(bool checkRequirements) {
    if (requirementsToBeVisible.size() != 1) return;
    if (requirementsToBeVisible.front()->SetIsNotMet(context_.Preferences()) && checkRequirements)
        context_.RecheckRequirements();
}

void ShopNotificationBubble::UpdateRequirementsToBeVisible() {
    if (requirementsToBeVisible.size() != 1) return;
    if (requirementsToBeVisible.front()->SetIsMet(context_.Preferences())) context_.RecheckRequirements();
}

void ShopNotifBubbleNewCharFiller::OnCreated() {
    ShopNotificationBubble* bubble = _bubble.Get();
    const CharacterDictionary* characters = context_.Services().characters;
    if (bubble == nullptr || characters == nullptr) return;
    const std::int64_t now = context_.LocalTicks();
    std::vector<const CharacterObject*> fresh;
    for (const auto& [id, entry] : characters->Catalogue().CharObjectById())
        if (entry != nullptr && entry->WasRecentlyAdded && entry->IsAvailableForPurchase(now)) fresh.push_back(entry);
    // Leaving the bubble in place would show it, since it would have no requirements.
    if (fresh.empty()) {
        platform::SceneObject::Destroy(&bubble->Object());
        return;
    }
    // Requirements accumulate without a check each, then one evaluation covers the whole list.
    // Under the default Any, a single unseen entry keeps the bubble up.
    for (const CharacterObject* entry : fresh) bubble->AddRequirementCharacterUnseen(*entry, false, false);
    bubble->SetActiveBasedOnRequirements();
    context_.NotificationVisible = bubble->IsActive;
}

}  // namespace scrivora
