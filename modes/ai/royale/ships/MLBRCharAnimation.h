#pragma once
// ML BR: machine-learning battle royale.
// Character animations of the battle-royale scene by player id.
//
// BRCharacterFigure is a seat's character on the ships: it keeps what the skeleton's track
// 0 plays (the animation, its loop flag and its length), so the animation requests below
// can time themselves, and hands every change to the scenery's placeCharacter (the
// client's placed character, which then takes the figure's place and its tint). Before a
// character is placed it shows a figure tinted by the id.
//
// MLBRCharAnimation sits on such a display and registers it under the id its seat (or
// escape pod) names. The registry is this client's, outlives scenes and holds weak
// handles: a destroyed character is skipped, and a seat's Clear drops its entry.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "core/scene/SkeletonAnimation.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

namespace scrivora {

class BRCharacterFigure final : public platform::Component {
public:
    explicit BRCharacterFigure(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<platform::Image> Graphic;
    std::string CharacterId;
    CharacterAnim Animation = CharacterAnim::Idle;
    platform::Color Tint = platform::Color::White();

    // Shows the character in `anim` (looping); the same character and animation again
    // restarts the animation only with `restartAnimIfSame`.
    void SetCharacter(const std::string& characterId, CharacterAnim anim = CharacterAnim::Idle,
                      bool restartAnimIfSame = true);
    void SetAnimation(CharacterAnim anim, bool loop = true, bool restartAnimIfSame = true);
    void SetTint(platform::Color tint);
    // What track 0 plays now, or none before the first animation.
    const SkeletonTrackEntry* Track0() const { return state_.GetCurrent(0); }

    static const char* AnimationName(CharacterAnim anim);

protected:
    void OnUpdate() override;

private:
    void Repaint();
    std::shared_ptr<const BRSceneryServices> services_;
    SkeletonAnimationState state_;
};

class MLBRCharAnimation final : public platform::Component {
public:
    // The object whose IHasPlayerID component names the player (a seat or an escape pod).
    platform::Handle<platform::SceneObject> PlayerID;
    platform::Handle<BRCharacterFigure> CharPlacer;

    // Registers this display under its player's id (a newer registration replaces an
    // older one); nothing without an id or a display.
    void LoadID();
    // Drops the entry of a non-empty id.
    static void Remove(const std::string& id);
    // Plays on every registered, live character / on the character of one player.
    static void DoAnim(CharacterAnim anim, bool loop, bool returnToPrev, float variationRange);
    static void DoAnim(const std::string& id, CharacterAnim anim, bool loop, bool returnToPrev, float variationRange);
    platform::TimedStep DoLocalAnim(CharacterAnim anim, bool loop, bool returnToPrev, float variationRange);

    // The registered entries of this client (weak: a destroyed one reads as none).
    static std::map<std::string, platform::Handle<MLBRCharAnimation>>& Entries();

    explicit MLBRCharAnimation(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

protected:
    void OnEnabled() override { LoadID(); }

private:
    void Start(CharacterAnim anim, bool loop, bool returnToPrev, float variationRange);
    std::shared_ptr<const BRSceneryServices> services_;
};

}  // namespace scrivora
