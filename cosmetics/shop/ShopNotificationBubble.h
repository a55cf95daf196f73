#pragma once
// The small bubbles on shop tiles, skin-list entries and the shop's entry button: "new"
// until the player has seen the entry (one persisted "HasSeenSkin_" key per entry), or
// "expiring", always shown while its tile exists. Every bubble re-evaluates on the client's
// re-check event. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Sprite.h"

namespace scrivora {

class CharacterObject;
class ShopContext;

namespace platform {
class Image;
class KeyValueStore;
}  // namespace platform

// One condition on a key of the preference store.
class NotificationRequirement {
public:
    explicit NotificationRequirement(std::string key) : KeyToCheck(std::move(key)) {}
    virtual ~NotificationRequirement() = default;
    std::string KeyToCheck;
    virtual bool RequirementMet(const platform::KeyValueStore& store) const = 0;
    // Each returns whether it changed the store.
    virtual bool SetIsMet(platform::KeyValueStore& store) = 0;
    virtual bool SetIsNotMet(platform::KeyValueStore& store) = 0;
};

// Met when the key's presence equals Exists.
class BooleanNotificationRequirement final : public NotificationRequirement {
public:
    BooleanNotificationRequirement(std::string key, bool exists)
        : NotificationRequirement(std::move(key)), Exists(exists) {}
    bool Exists;
    bool RequirementMet(const platform::KeyValueStore& store) const override;
    bool SetIsMet(platform::KeyValueStore& store) override;
    bool SetIsNotMet(platform::KeyValueStore& store) override;
    std::string ToString() const;
};

enum class NotificationOperator { Any = 0, All = 1 };

class ShopNotificationBubble final : public platform::Component {
public:
    enum class Type { NewItem = 0, TimedItem = 1 };
    static constexpr const char* kSeenPrefix = "HasSeenSkin_";

    explicit ShopNotificationBubble(ShopContext& context) : context_(context) {}

    platform::Handle<platform::Image> Icon;
    std::shared_ptr<const platform::Sprite> IsNewSprite, WillExpireSprite;
    bool ShowOutline = false;
    platform::Handle<platform::Image> OutlineImg;
    NotificationOperator _operator = NotificationOperator::Any;
    std::vector<std::unique_ptr<NotificationRequirement>> requirementsToBeVisible;
    bool IsActive = false;
    Type BubbleType = Type::NewItem;

    static std::string SeenKey(const CharacterObject& entry);

    void AddRequirementCharacterUnseen(const CharacterObject& entry, bool clearList, bool checkRequirements);
    void SetType(Type type);
    void SetActive(bool active);
    void SetActiveBasedOnRequirements();
    // Only with exactly one requirement: marks it not met (an unseen entry becomes seen).
    void UpdateRequirementsToBeHidden(bool checkRequirements = true);
    // Only with exactly one requirement: marks it met.
    void UpdateRequirementsToBeVisible();
    // Sets the bubble up for a tile's entry. An entry for sale that expires: an unseen
    // requirement (the list first emptied when `clearForTimed`), marked seen at once (with a
    // re-check of every bubble when `recheckOthers`), the expiring type, shown. An entry for
    // sale that is new: the new type and one unseen requirement, evaluated. False for any
    // other entry (the caller removes the bubble).
    bool ConfigureForEntry(const CharacterObject& entry, std::int64_t nowTicks, bool clearForTimed, bool recheckOthers);
    // Hidden with no requirements until it is configured again (a reused entry whose new
    // entry has nothing new to tell).
    void Retire();
    bool Retired() const { return retired_; }

protected:
    void OnCreated() override;
    void OnStarted() override { SetActiveBasedOnRequirements(); }
    void OnDestroyed() override { recheck_ = {}; }

private:
    ShopContext& context_;
    platform::Event<>::Scoped recheck_;
    bool retired_ = false;
};

// The summary bubble of every new purchasable entry; destroyed when there is none.
class ShopNotifBubbleNewCharFiller final : public platform::Component {
public:
    ShopNotifBubbleNewCharFiller(ShopContext& context, platform::Handle<ShopNotificationBubble> bubble)
        : context_(context), _bubble(std::move(bubble)) {}

protected:
    void OnCreated() override;

private:
    ShopContext& context_;
    platform::Handle<ShopNotificationBubble> _bubble;
};

}  // namespace scrivora
