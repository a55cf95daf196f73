#pragma once
// Shows one character in the UI: loads its skeleton data through the client's catalogue,
// hides the graphic while loading, stands in a preloaded placeholder chosen from the
// character's id, plays named animations on track 0, and places and scales the skeleton
// per character. Every screen that shows a character uses one.
//
// Overlapping requests: each SetCharacter starts a new request generation, and a load that
// completes for a superseded request changes nothing (a late completion would show the
// wrong character). Main thread only; load completions arrive on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/scene/SkeletonAnimation.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/CharAnimController.h"
#include "cosmetics/display/CharacterOffsets.h"
#include "platform/runtime/Event.h"
#include "ui/helpers/Debounce.h"

namespace scrivora {

class CharacterPlacer : public platform::Component {
public:
    using CharAnimation = CharAnimController::CharAnimation;
    static constexpr int kDebounceMs = 100;
    static constexpr float kMixDuration = 0.01f;

    // The client's catalogue; set before the first request. At shutdown it may go before
    // the placer: the placer then lets go of nothing.
    CharacterDictionary* Characters = nullptr;
    SkeletonView* SkelGraphic = nullptr;
    platform::RectTransform* SkelTransform = nullptr;
    PositionType PositionTypeToSet = PositionType::LocalPosition;
    std::vector<CharacterOffsetEntry> Avatars;
    bool isFreezed = false;

    CharAnimation Animation = CharAnimation::Idle;
    const CharacterObject* CurrentlySetCharacter = nullptr;
    platform::Event<const CharacterObject*> OnCharacterChanged;

    void SetCharacter(const CharacterObject* charObj, CharAnimation animToPlay = CharAnimation::Idle,
                      bool restartAnimIfSame = true, bool isRefreshing = false, bool force = false);
    void SetCharacterAsync(const CharacterObject* charObj, CharAnimation animToPlay = CharAnimation::Idle,
                           bool restartAnimIfSame = true,
                           std::function<void(std::shared_ptr<const SkeletonData>)> onComplete = {},
                           std::function<void()> onFailed = {});
    void SetAnimation(CharAnimation animToPlay, bool loopAnim = true, bool restartAnimIfSame = true);
    void AddAnimation(CharAnimation animToPlay, bool loopAnim = true);
    void SetCharTransformActive(bool active);
    void Flip(bool x, bool y);

    // For tests and diagnostics.
    bool UsingFallback() const { return usingFallback_; }
    const CharacterObject* CurrentFallback() const { return currentFallback_; }
    std::uint64_t RequestGeneration() const { return generation_; }
    // The placeholder index of a character id among `count` preloaded fallbacks.
    static std::size_t PlaceholderIndex(const std::string& catalogueId, std::size_t count);

protected:
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    using Completion = std::function<void(std::shared_ptr<const SkeletonData>)>;
    bool Ignored(const CharacterObject* charObj, CharAnimation anim, bool isRefreshing, bool force);
    void LoadWithPlaceholder(const CharacterObject* charObj, CharAnimation anim, bool restart, Completion onComplete,
                             std::function<void()> onFailed);
    void Switch(std::shared_ptr<const SkeletonData> data, const CharacterObject* character, CharAnimation anim,
                bool restart);
    void SetSkeletonAndReload(std::shared_ptr<const SkeletonData> data);
    void UnfreezeOneFrame();
    void ApplyOffset(const CharacterObject* character);
    void SetCurrent(const CharacterObject* character);
    void ReleaseShown();
    void Unload(const CharacterObject* character);
    std::pair<std::string, bool> ResolveName(CharAnimation anim);
    Debounce& GetDebounce();

    const CharacterObject* currentFallback_ = nullptr;
    bool usingFallback_ = false;
    std::optional<Debounce> debounce_;
    platform::StepHandle flipFlopFreezeTimedStep_;
    bool isBeingDestroyed_ = false;
    std::uint64_t generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<const void> charactersLife_;  // of `Characters`, taken at each load
};

}  // namespace scrivora
