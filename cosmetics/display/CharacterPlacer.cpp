// Shows a character in the UI: loads its skeleton, hides while loading, and debounces animation
// changes.
#include "cosmetics/display/CharacterPlacer.h"

#include "core/DeterministicHasher.h"
#include "core/log/LogHelper.h"
#include "core/scene/SkeletonExtensions.h"
#include "core/StrongRandom.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// Takes one skeleton graphic through a character change. A request that passes the debounce
// becomes current, gets a preloaded placeholder if there is one, and is switched to its own
// skeleton when the load completes. Both ways of setting a character meet in LoadWithPlaceholder,
// which numbers the request with generation_; completions compare that number, and test alive_,
// before they touch the placer. Switch then sets skeleton, animation and placement in that order.
// usingFallback_ records that a placeholder stands in, and disabling or destroying the placer
// unloads the current character's data only while it is false.
bool ObjectActive(const platform::Component* c) { return c != nullptr && c->Object().ActiveInHierarchy(); }

}  // namespace

// Gives the same id the same placeholder as long as the count stays the same. A hash of -7 has
// magnitude 7, so among 3 placeholders it picks index 1. A count of 0 yields 0 instead of dividing
// by zero, which is no valid index, so callers test the count first.
std::size_t CharacterPlacer::PlaceholderIndex(const std::string& catalogueId, std::size_t count) {
    const std::int32_t hash = FixedStringHash(catalogueId);
    // The absolute value as an unsigned number, so the smallest hash stays positive.
    const std::uint32_t magnitude = hash < 0 ? 0u - std::uint32_t(hash) : std::uint32_t(hash);
    return count == 0 ? 0 : magnitude % count;
}

// Created on first use; the clock is the runtime's unscaled time. The lambda may hold `this`
// because the debounce is a member and ends with the placer.
Debounce& CharacterPlacer::GetDebounce() {
    if (!debounce_) debounce_.emplace(kDebounceMs, [this] { return GetRuntime().UnscaledTime(); });
    return *debounce_;
}

// Drops a request that repeats both the current character and the current animation when it comes
// within the interval or is a refresh. For another character, another animation or a forced
// request the && chain stops before the debounce, so these pass without asking it.
bool CharacterPlacer::Ignored(const CharacterObject* charObj, CharAnimation anim, bool isRefreshing, bool force) {
    // The debounce is asked first, so a refresh still restarts the interval once it passed.
    return !force && charObj == CurrentlySetCharacter && anim == Animation &&
           (!GetDebounce().CheckAllowed() || isRefreshing);
}

// Writes the field before raising the event, so a listener that reads CurrentlySetCharacter sees
// the new value. Nothing is compared, so one request can raise the event three times: when it is
// made, for the placeholder and for the loaded character.
void CharacterPlacer::SetCurrent(const CharacterObject* character) {
    CurrentlySetCharacter = character;
    OnCharacterChanged.Invoke(character);
}

void CharacterPlacer::SetCharacter(const CharacterObject* charObj, CharAnimation animToPlay, bool restartAnimIfSame,
                                   bool isRefreshing, bool force) {
    if (Ignored(charObj, animToPlay, isRefreshing, force)) return;
    if (isFreezed) UnfreezeOneFrame();
    // Read before SetCurrent overwrites it, because the completion below needs the character that
    // was current when the request began.
    const CharacterObject* previous = CurrentlySetCharacter;
    SetCurrent(charObj);
    LoadWithPlaceholder(charObj, animToPlay, restartAnimIfSame,
                        [this, previous](const std::shared_ptr<const SkeletonData>&) {
                            // A forced or repeated request can load the character that was already
                            // current; unloading it then would let go of the skeleton just shown.
                            if (previous != nullptr && !usingFallback_ && previous != CurrentlySetCharacter)
                                Unload(previous);
                        },
                        {});
}

// Like SetCharacter, but without refresh or force, so a repeat is held back by the debounce alone.
// Neither callback runs when the request is dropped, is superseded by a newer one, or has no
// catalogue or character, so a caller must not wait for one of them unconditionally.
void CharacterPlacer::SetCharacterAsync(const CharacterObject* charObj, CharAnimation animToPlay,
                                        bool restartAnimIfSame,
                                        std::function<void(std::shared_ptr<const SkeletonData>)> onComplete,
                                        std::function<void()> onFailed) {
    if (Ignored(charObj, animToPlay, false, false)) return;
    if (isFreezed) UnfreezeOneFrame();
    const CharacterObject* previous = CurrentlySetCharacter;
    SetCurrent(charObj);
    LoadWithPlaceholder(
        charObj, animToPlay, restartAnimIfSame,
        [this, previous, onComplete = std::move(onComplete)](std::shared_ptr<const SkeletonData> data) {
            if (onComplete) onComplete(std::move(data));
            if (previous != nullptr && !usingFallback_ && previous != CurrentlySetCharacter) Unload(previous);
        },
        std::move(onFailed));
}

// The graphic stays disabled from here until the load completes or fails, so the placeholder put
// in meanwhile becomes visible when the load fails and is otherwise replaced unseen.
void CharacterPlacer::LoadWithPlaceholder(const CharacterObject* charObj, CharAnimation anim, bool restart,
                                          Completion onComplete, std::function<void()> onFailed) {
    // Raised before the checks below, so earlier loads still under way are outdated even when this
    // request ends early for want of a catalogue or a character.
    const std::uint64_t request = ++generation_;
    if (SkelGraphic != nullptr) SkelGraphic->SetEnabled(false);
    if (Characters == nullptr || charObj == nullptr) {
        LogHelper::Error("Unable to set character: no catalogue or no character");
        if (SkelGraphic != nullptr) SkelGraphic->SetEnabled(true);
        return;
    }
    // Characters is a plain pointer and does not turn null when the catalogue goes; Unload uses
    // this weak reference to notice that.
    charactersLife_ = Characters->Lifetime();
    if (const std::size_t count = Characters->PreloadedFallbackCount(); count > 0) {
        const auto& [fallback, data] =
            Characters->PreloadedFallbackAt(PlaceholderIndex(charObj->PlayfabCatalogID, count));
        currentFallback_ = fallback;
        Switch(data, fallback, anim, restart);
        usingFallback_ = true;
    } else {
        LogHelper::Warn("Unable to set fallback character: none available!");
    }
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer is tested first: once it has expired the placer is gone, and the short
    // circuit keeps the members behind `this` unread.
    auto current = [this, alive, request] { return !alive.expired() && !isBeingDestroyed_ && request == generation_; };
    Characters->LoadSkeletonDataAssetAsync(
        charObj,
        [this, current, charObj, anim, onComplete, onFailed](std::shared_ptr<const SkeletonData> data) {
            if (!current()) return;
            // A load that ends without data counts as failed: the graphic comes back with what it
            // holds, which is the placeholder if one was set.
            if (!data) {
                if (SkelGraphic == nullptr) return;
                if (onFailed) onFailed();
                SkelGraphic->SetEnabled(true);
                return;
            }
            // Starts the animation anew whatever the caller passed as `restart`; that wish reaches
            // the placeholder's switch above.
            Switch(data, charObj, anim, true);
            if (SkelGraphic == nullptr) return;
            if (onComplete) onComplete(data);
            usingFallback_ = false;
            SkelGraphic->SetEnabled(true);
        },
        [this, current, onFailed] {
            if (!current() || SkelGraphic == nullptr) return;
            if (onFailed) onFailed();
            SkelGraphic->SetEnabled(true);
        });
}

// The skeleton is replaced before the animation is set, because SetAnimation looks its clip up in
// the graphic's skeleton data. With null data the old skeleton stays, but the current character,
// the animation and the placement still change.
void CharacterPlacer::Switch(std::shared_ptr<const SkeletonData> data, const CharacterObject* character,
                             CharAnimation anim, bool restart) {
    if (isFreezed) UnfreezeOneFrame();
    SetCurrent(character);
    if (!data) {
        LogHelper::Error("Unable to set character " + (character ? character->Name : std::string("<null>")) +
                         " as SkeletonDataAsset is null somehow! Check what is wrong in the loading flow");
        if (SkelGraphic != nullptr) TalvenSkeletonExt::EnsurePhysics(*SkelGraphic, false);
    } else if (SkelGraphic != nullptr && SkelGraphic->skeletonData != data) {
        SetSkeletonAndReload(std::move(data));
    } else if (SkelGraphic != nullptr) {
        TalvenSkeletonExt::EnsurePhysics(*SkelGraphic, false);
    }
    SetAnimation(anim, true, restart);
    ApplyOffset(character);
    // For an inactive placer UnfreezeOneFrame starts no step that would freeze the graphic again,
    // so that is done here once the change is applied.
    if (isFreezed && !flipFlopFreezeTimedStep_.IsRunning() && !ObjectActive(this) && SkelGraphic != nullptr)
        SkelGraphic->freeze = true;
}

void CharacterPlacer::SetSkeletonAndReload(std::shared_ptr<const SkeletonData> data) {
    if (SkelGraphic == nullptr) return;
    TalvenSkeletonExt::SetSkeletonAndReload(SkelGraphic, std::move(data));
    // Toggling the graphic forces a redraw; once more two frames later when shown.
    const bool wasEnabled = SkelGraphic->Enabled();
    SkelGraphic->SetEnabled(false);
    SkelGraphic->SetEnabled(wasEnabled);
    if (ObjectActive(SkelGraphic) && IsActiveAndEnabled()) {
        platform::Handle<platform::Component> graphic(SkelGraphic);
        // The graphic may be destroyed during the two frames, so the step holds a handle and asks
        // it again afterwards. It arrives as a parameter because parameters are copied into the
        // coroutine's frame, while lambda captures would end with the temporary lambda.
        StartStep([](platform::Handle<platform::Component> g) -> platform::TimedStep {
            co_await platform::WaitFrames(2);
            if (auto* view = g.Get()) {
                // Read again rather than taken from before the wait, since a new request may have
                // disabled the graphic in between and it must then stay hidden.
                const bool enabled = view->Enabled();
                view->SetEnabled(false);
                view->SetEnabled(enabled);
            }
        }(graphic));
    }
}

// Lets a frozen graphic update until the end of the frame. A step already running will freeze it
// again, so a second call in that time adds nothing. Without an active placer no step is started
// and the graphic stays unfrozen until Switch freezes it.
void CharacterPlacer::UnfreezeOneFrame() {
    if (flipFlopFreezeTimedStep_.IsRunning() || SkelGraphic == nullptr) return;
    if (IsActiveAndEnabled()) {
        SkelGraphic->freeze = false;
        flipFlopFreezeTimedStep_ = StartStep([](CharacterPlacer* self) -> platform::TimedStep {
            co_await platform::EndOfFrame();
            if (self->SkelGraphic != nullptr) self->SkelGraphic->freeze = true;
        }(this));
    } else {
        SkelGraphic->freeze = false;
    }
}

// Needs a non-null SkelGraphic, which both callers check first. The controller is added to the
// graphic's object on first use and pointed at the graphic on every call, so it follows when
// SkelGraphic is exchanged.
std::pair<std::string, bool> CharacterPlacer::ResolveName(CharAnimation anim) {
    auto* controller = SkelGraphic->Object().GetComponent<CharAnimController>();
    if (controller == nullptr) controller = SkelGraphic->Object().AddComponent<CharAnimController>();
    controller->AssocSkeletonDisplay = SkelGraphic;
    return controller->GetAnimName(anim);
}

void CharacterPlacer::SetAnimation(CharAnimation animToPlay, bool loopAnim, bool restartAnimIfSame) {
    Animation = animToPlay;
    if (animToPlay == CharAnimation::None) {
        if (SkelGraphic != nullptr) SkelGraphic->AnimationState.SetEmptyAnimation(0, 0);
        return;
    }
    // A combined value stands two after its start animation and one after its loop: value 12 plays
    // 10 once and queues 11. The start is restarted regardless of restartAnimIfSame, and loopAnim
    // applies to the second part.
    if (CharAnimController::IsStartThenLoop(animToPlay)) {
        const auto start = CharAnimation(int(animToPlay) - 2);
        SetAnimation(start, false, true);
        AddAnimation(CharAnimation(int(start) + 1), loopAnim);
        return;
    }
    if (SkelGraphic == nullptr) return;
    const std::string name = ResolveName(animToPlay).first;
    auto& state = SkelGraphic->AnimationState;
    for (std::size_t i = 0; i < state.Tracks().size(); ++i)
        if (auto* entry = state.GetCurrent(int(i))) entry->MixDuration = kMixDuration;
    // When the clip of that name is already on track 0 it plays on undisturbed, and the return
    // also leaves its loop setting as it was.
    if (!restartAnimIfSame) {
        const SkeletonTrackEntry* current = state.GetCurrent(0);
        if (current && current->Animation && !current->IsEmptyAnimation() && current->Animation->Name == name) return;
    }
    // A name the skeleton does not know leaves the playing clip alone, yet is still stored as the
    // starting animation below.
    auto clip = SkelGraphic->skeletonData ? SkelGraphic->skeletonData->FindAnimation(name) : nullptr;
    if (clip) state.SetAnimation(0, std::move(clip), loopAnim);
    if (SkelGraphic->startingAnimation != name) SkelGraphic->startingAnimation = name;
    SkelGraphic->startingLoop = loopAnim;
}

// Queues behind whatever track 0 plays and leaves the Animation field untouched. An inactive
// graphic, or one without skeleton data, gets no queue entry; it just takes the name as its
// starting animation.
void CharacterPlacer::AddAnimation(CharAnimation animToPlay, bool loopAnim) {
    if (CharAnimController::IsStartThenLoop(animToPlay)) {
        const auto start = CharAnimation(int(animToPlay) - 2);
        AddAnimation(start, false);
        AddAnimation(CharAnimation(int(start) + 1), loopAnim);
        return;
    }
    if (SkelGraphic == nullptr) return;
    const std::string name = ResolveName(animToPlay).first;
    if (ObjectActive(SkelGraphic) && SkelGraphic->skeletonData) {
        if (auto clip = SkelGraphic->skeletonData->FindAnimation(name))
            SkelGraphic->AnimationState.AddAnimation(0, std::move(clip), loopAnim, 0);
    }
    if (SkelGraphic->startingAnimation != name) SkelGraphic->startingAnimation = name;
}

void CharacterPlacer::SetCharTransformActive(bool active) {
    if (SkelTransform != nullptr) SkelTransform->Object().SetActive(active);
}

// Without a catalogue the character's own entry is still found; just the step to its base
// character is lost.
void CharacterPlacer::ApplyOffset(const CharacterObject* character) {
    if (SkelTransform == nullptr) return;
    ApplyCharacterOffset(Avatars, character, Characters ? &Characters->Catalogue() : nullptr, PositionTypeToSet,
                         *SkelTransform);
}

// Stores the flip flags and then loads placeholder and character again. It goes straight to
// SetSkeletonAndReload, because Switch would skip the reload for data the graphic already holds.
void CharacterPlacer::Flip(bool x, bool y) {
    if (SkelGraphic == nullptr) return;
    SkelGraphic->initialFlipX = x;
    SkelGraphic->initialFlipY = y;
    if (CurrentlySetCharacter == nullptr || Characters == nullptr) return;
    const std::size_t count = Characters->PreloadedFallbackCount();
    if (currentFallback_ == nullptr && count > 0)
        currentFallback_ = Characters->PreloadedFallbackAt(std::size_t(StrongRandom::RandInt(0, int(count)))).first;
    std::weak_ptr<bool> alive = alive_;
    const CharacterObject* shown = CurrentlySetCharacter;
    // Read but not raised: a later SetCharacter outdates this reload, while a load already under
    // way stays valid.
    const std::uint64_t request = generation_;
    auto current = [this, alive, request] { return !alive.expired() && !isBeingDestroyed_ && request == generation_; };
    auto loadShown = [this, current, shown] {
        Characters->LoadSkeletonDataAssetAsync(
            shown,
            [this, current](std::shared_ptr<const SkeletonData> data) {
                if (!current()) return;
                if (isFreezed) UnfreezeOneFrame();
                SetSkeletonAndReload(std::move(data));
                usingFallback_ = false;
            },
            [shown] { LogHelper::Error("Failed to load character " + shown->Name + " with SkeletonDataAssetRef"); });
    };
    if (currentFallback_ == nullptr) {
        loadShown();
        return;
    }
    const CharacterObject* fallback = currentFallback_;
    Characters->LoadSkeletonDataAssetAsync(
        fallback,
        [this, current, loadShown](std::shared_ptr<const SkeletonData> data) {
            if (!current()) return;
            if (isFreezed) UnfreezeOneFrame();
            SetSkeletonAndReload(std::move(data));
            usingFallback_ = true;
            // The character is requested after the placeholder has loaded or failed, so a late
            // placeholder cannot replace it.
            loadShown();
        },
        [fallback, loadShown] {
            LogHelper::Error("Failed to load fallback character " + fallback->Name + " with SkeletonDataAssetRef");
            loadShown();
        });
}

void CharacterPlacer::ReleaseShown() {
    if (CurrentlySetCharacter != nullptr && !usingFallback_) Unload(CurrentlySetCharacter);
}

// The pointer can be non-null and dangling at shutdown, hence the second test. Before the first
// load the weak reference is empty and counts as expired, so nothing is unloaded.
void CharacterPlacer::Unload(const CharacterObject* character) {
    if (Characters != nullptr && !charactersLife_.expired()) Characters->UnloadSkeletonDataAsset(character);
}

void CharacterPlacer::OnDisabled() { ReleaseShown(); }

void CharacterPlacer::OnDestroyed() {
    // Set first, since alive_ expires only with the object itself; completions arriving between
    // this call and that moment are turned away by the flag.
    isBeingDestroyed_ = true;
    ReleaseShown();
}

}  // namespace scrivora
