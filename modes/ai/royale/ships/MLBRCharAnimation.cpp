// ML BR: machine-learning battle royale. Plays seated characters' animations by player id, with
// stand-in clip lengths until the skeletons are in.
#include "modes/ai/royale/ships/MLBRCharAnimation.h"

#include <exception>

#include "core/log/LogHelper.h"
#include "core/scene/SkeletonAnimation.h"
#include "modes/ai/royale/ships/ShipSlot.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/StepAwaitables.h"

namespace scrivora {

namespace {

// The stand-in skeleton's clip lengths (the characters batch reads them from the skeleton).
float DefaultSeconds(CharacterAnim anim) {
    switch (anim) {
        case CharacterAnim::Idle: return 2.0f;
        case CharacterAnim::Draw: return 1.5f;
        case CharacterAnim::Think: return 2.0f;
        case CharacterAnim::Correct_StartThenLoop: return 1.2f;
        case CharacterAnim::Wrong_StartThenLoop: return 1.2f;
        case CharacterAnim::Win_StartThenLoop: return 1.5f;
    }
    // Reached only for a value outside the listed ones, for example one cast from an integer. It
    // then counts as one second, so every call returns a positive length.
    return 1.0f;
}

// Components are tried in the order the object lists them and the first one that implements
// IHasPlayerID wins. Null means that none does, which LoadID takes as "no player".
IHasPlayerID* PlayerNamer(platform::SceneObject& object) {
    for (platform::Component* c : object.Components())
        if (auto* named = dynamic_cast<IHasPlayerID*>(c)) return named;
    return nullptr;
}

}  // namespace

float BRSceneryServices::AnimationSeconds(CharacterAnim anim) const {
    // A length the client does not know (its skeletons are not in yet) comes from the table.
    const float seconds = animationSeconds ? animationSeconds(anim) : 0;
    // Zero and negative answers both count as unknown. If the client returns 0 for Draw, the
    // result is the table's 1.5 seconds.
    return seconds > 0 ? seconds : DefaultSeconds(anim);
}

// ---- BRSeatCharacter

const char* BRSeatCharacter::AnimationName(CharacterAnim anim) {
    switch (anim) {
        case CharacterAnim::Idle: return "Idle";
        case CharacterAnim::Draw: return "Draw";
        case CharacterAnim::Think: return "Think";
        case CharacterAnim::Correct_StartThenLoop: return "Correct_StartThenLoop";
        case CharacterAnim::Wrong_StartThenLoop: return "Wrong_StartThenLoop";
        case CharacterAnim::Win_StartThenLoop: return "Win_StartThenLoop";
    }
    return "Idle";
}

void BRSeatCharacter::SetCharacter(const std::string& characterId, CharacterAnim anim, bool restartAnimIfSame) {
    // Forgetting the running animation makes a character change count as new. Going from "a" in
    // Idle to "b" in Idle with restartAnimIfSame false still reaches placeCharacter, where a
    // second call for "b" would stop early in SetAnimation.
    if (characterId != CharacterId) playing_ = false;
    CharacterId = characterId;
    SetAnimation(anim, restartAnimIfSame);
}

void BRSeatCharacter::SetAnimation(CharacterAnim anim, bool restartAnimIfSame) {
    // Animation starts as Idle before anything was placed, so comparing it alone would swallow a
    // first Idle request. playing_ tells the two cases apart.
    const bool same = playing_ && Animation == anim;
    Animation = anim;
    if (same && !restartAnimIfSame) return;
    playing_ = true;
    // The state above is already updated when this callback runs. Without a callback, or if it
    // throws, Animation and Playing() still report the request, and DoLocalAnim can time itself by
    // them.
    if (services_->placeCharacter) services_->placeCharacter(Object(), CharacterId, anim);
    Repaint();
}

void BRSeatCharacter::SetTint(platform::Color tint) {
    Tint = tint;
    Repaint();
}

void BRSeatCharacter::Repaint() {
    // Before a view has been placed only Tint remembers the colour. SetAnimation repaints after
    // placing, which is when a stored tint reaches the view.
    if (SkeletonView* placed = Object().GetComponentInChildren<SkeletonView>(true)) placed->color = Tint;
}

// ---- MLBRCharAnimation

std::map<std::string, platform::Handle<MLBRCharAnimation>>& MLBRCharAnimation::Entries(
    const BRSceneryServices& scenery) {
    auto& entries = scenery.tables->characters;
    // Dead handles are erased on each access, so the map does not grow with destroyed characters.
    // An iterator to such an entry must not be kept across another call.
    std::erase_if(entries, [](const auto& entry) { return entry.second.Get() == nullptr; });
    return entries;
}

void MLBRCharAnimation::LoadID() {
    // CharPlacer is looked up before the id is checked, so the display can be animated through
    // DoLocalAnim even when no player is named yet.
    CharPlacer = Object().GetComponent<BRSeatCharacter>();
    platform::SceneObject* named = PlayerID.Get();
    IHasPlayerID* namer = named ? PlayerNamer(*named) : nullptr;
    if (namer == nullptr || CharPlacer.Get() == nullptr) return;
    const std::string id = namer->PlayerID();
    if (id.empty()) return;
    Entries(*services_)[id] = platform::Handle<MLBRCharAnimation>(this);
}

void MLBRCharAnimation::Remove(const BRSceneryServices& scenery, const std::string& id) {
    if (!id.empty()) Entries(scenery).erase(id);
}

void MLBRCharAnimation::Start(CharacterAnim anim, bool loop, bool returnToPrev, float variationRange) {
    // A request to a disabled character is dropped, not kept for later.
    if (IsActiveAndEnabled()) StartStep(DoLocalAnim(anim, loop, returnToPrev, variationRange));
}

void MLBRCharAnimation::DoAnim(const BRSceneryServices& scenery, CharacterAnim anim, bool loop, bool returnToPrev,
                               float variationRange) {
    // The handles are copied so that a change of the registry while the animations start cannot
    // invalidate the loop. Each copy is resolved again just before use.
    std::vector<platform::Handle<MLBRCharAnimation>> live;
    for (const auto& [id, entry] : Entries(scenery)) live.push_back(entry);
    for (const auto& entry : live)
        if (MLBRCharAnimation* a = entry.Get()) a->Start(anim, loop, returnToPrev, variationRange);
}

void MLBRCharAnimation::DoAnim(const BRSceneryServices& scenery, const std::string& id, CharacterAnim anim, bool loop,
                               bool returnToPrev, float variationRange) {
    auto& entries = Entries(scenery);
    auto found = entries.find(id);
    if (found == entries.end()) return;
    if (MLBRCharAnimation* a = found->second.Get()) a->Start(anim, loop, returnToPrev, variationRange);
}

// The placed characters loop every animation they play: `loop` asks nothing more of them.
platform::TimedStep MLBRCharAnimation::DoLocalAnim(CharacterAnim anim, [[maybe_unused]] bool loop, bool returnToPrev,
                                                   float variationRange) {
    BRSeatCharacter* figure = CharPlacer.Get();
    if (figure == nullptr) co_return;
    // Read before the random delay, so the animation to return to is the one running when the
    // request came in, not one set during the delay.
    const CharacterAnim previous = figure->Animation;
    // One run of the animation playing now, as long as the catalogue's clip; none playing:
    // the new animation stays.
    const float previousSeconds = returnToPrev && figure->Playing() ? services_->AnimationSeconds(previous) : -1;
    // With a range of 0.5 each character begins somewhere within half a second, which keeps a
    // group from moving in step. Zero or a negative range adds no delay.
    co_await platform::WaitSeconds(variationRange > 0 ? services_->Range(0, variationRange) : 0.0f);
    // The figure may have been destroyed during the wait, so the pointer from before it must not
    // be used.
    figure = CharPlacer.Get();
    if (figure == nullptr) co_return;
    // A failure while placing is logged and ends here, so the return to the previous animation
    // below still takes place.
    try {
        figure->SetAnimation(anim, true);
    } catch (const std::exception& error) {
        LogHelper::Warn(std::string("Character animation failed: ") + error.what());
    }
    if (previousSeconds < 0) co_return;
    // The hold follows the previous clip, not the new one. With the table's lengths, Draw
    // requested over Idle is held for Idle's 2.0 seconds and not for its own 1.5.
    co_await platform::WaitSeconds(previousSeconds);
    if (BRSeatCharacter* back = CharPlacer.Get()) back->SetAnimation(previous, true);
}

}  // namespace scrivora
