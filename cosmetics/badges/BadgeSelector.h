#pragma once
// The badge picker panel, its options and the badge displays. The picker shows one option
// per enabled badge of the badge table and one for "no badge", enables only the badges
// the player owns and marks the equipped one; any click closes it. Its background takes
// one of four size classes by the number of options (a scroll bar from 16 on). A display
// shows the player's own selected badge (following every change) or another player's.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/RequiredHook.h"
#include "cosmetics/badges/BadgeSelectorState.h"
#include "cosmetics/tables/SceneLookupTables.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class DialogKeyEvents;
class Localisation;

struct BadgeViewServices {
    const BadgeDictionary* badges = nullptr;
    const Localisation* texts = nullptr;
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& assetPath)> sprite{"BadgeViewServices",
                                                                                               "sprite"};
    // The menus' keys: Escape closes the open picker. None: only clicks close it.
    DialogKeyEvents* keys = nullptr;
};

class BadgeSelectionOption final : public platform::Component {
public:
    BadgeSelectionOption(BadgeSelectorState& state, BadgeViewServices services)
        : state_(state), services_(std::move(services)) {}

    platform::Handle<platform::Image> Icon, IconOnHover;
    platform::Handle<platform::Label> TitleTMP;
    platform::Handle<platform::SceneObject> IsEquippedFlag;
    platform::Handle<platform::Button> OnClickHandler;

    // False (logged, the option deactivated) for a type the badge table lacks.
    bool Setup(BadgeType type, bool equipped);
    void SetEquippedFlag(bool equipped);
    BadgeType Type() const { return type_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ReadTitle();
    BadgeSelectorState& state_;
    BadgeViewServices services_;
    BadgeType type_ = BadgeType::None;
    std::string translationKey_;
    std::optional<platform::SubscriptionId> click_;
};

class BadgeSelector final : public platform::Component {
public:
    BadgeSelector(BadgeSelectorState& state, BadgeViewServices services)
        : state_(state), services_(std::move(services)) {}

    // Templates of an option of a badge and of the option without badge; each carries a
    // BadgeSelectionOption.
    platform::ObjectTemplate BadgeTemplate, BadgeNoBadgeTemplate;
    platform::Handle<platform::SceneObject> BadgeContainer, Slider;
    platform::Handle<platform::RectTransform> BGRect;
    platform::Vector2 BasePosition{0, 0};
    std::array<platform::Vector2, 4> Sizes{}, Offsets{};

    void SpawnBadges();
    void EnableFromCache();
    // Closes the panel (its object is deactivated): a choice, Escape, a click beside it, or
    // the button that opened it, pressed again.
    void Close();
    // The size class of n options (the real ones shown plus "no badge").
    static int SizeClass(int options);
    int ShownOptions() const;
    const std::set<BadgeSelectionOption*>& SpawnedBadges() const { return spawned_; }
    BadgeSelectionOption* NoBadgeOption() const { return noBadge_; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SizeBackground();
    BadgeSelectorState& state_;
    BadgeViewServices services_;
    std::set<BadgeSelectionOption*> spawned_;
    BadgeSelectionOption* noBadge_ = nullptr;
    std::optional<platform::Event<>::Scoped> selected_;
    std::optional<std::uint64_t> escape_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class BadgeDisplayer final : public platform::Component {
public:
    enum class DisplayerType { OwnBadge = 0, ForeignBadge = 1 };
    BadgeDisplayer(BadgeSelectorState& state, BadgeViewServices services, DisplayerType type)
        : displayerType(type), state_(state), services_(std::move(services)) {}

    DisplayerType displayerType;
    platform::Handle<platform::Image> Icon, IconOnHover;
    BadgeType Type = BadgeType::None;

    void SetBadge(BadgeType badge);
    void RefreshOwnBadge();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Apply();
    BadgeSelectorState& state_;
    BadgeViewServices services_;
    std::optional<platform::Event<BadgeType>::Scoped> changed_;
};

// A picker built in code under `parent`: a dim backdrop over the whole screen that closes
// it on a click, the panel background, the option container, the templates and the scroll
// bar, closed until its object is activated.
BadgeSelector* BuildBadgeSelector(platform::SceneObject& parent, BadgeSelectorState& state, BadgeViewServices services);

}  // namespace scrivora
