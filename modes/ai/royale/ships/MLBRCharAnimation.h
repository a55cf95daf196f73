#pragma once
// ML BR: machine-learning battle royale.
// Character animations of the battle-royale scene by player id.
//
// BRSeatCharacter is the character of a seat (an escape pod, the reward): it hands the
// character and every animation to the scenery's placeCharacter (the client's placed
// character in this object's area) and remembers what it asked for, so the animation
// requests below time themselves by the catalogue's clip lengths (animationSeconds).
//
// MLBRCharAnimation sits on such a display and registers it under the id its seat (or
// escape pod) names. The registry is this client's, outlives scenes and holds weak
// handles: a destroyed character is skipped, and a seat's Clear drops its entry.
// Main thread only.
#include <map>
#include <memory>
#include <string>

#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {

class BRSeatCharacter final : public platform::Component {
public:
    explicit BRSeatCharacter(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    std::string CharacterId;
    CharacterAnim Animation = CharacterAnim::Idle;
    platform::Color Tint = platform::Color::White();

    // Shows the character in `anim`; the same character and animation again restarts the
    // animation only with `restartAnimIfSame`.
    void SetCharacter(const std::string& characterId, CharacterAnim anim = CharacterAnim::Idle,
                      bool restartAnimIfSame = true);
    void SetAnimation(CharacterAnim anim, bool restartAnimIfSame = true);
    void SetTint(platform::Color tint);
    // Whether an animation was asked for yet.
    bool Playing() const { return playing_; }

    static const char* AnimationName(CharacterAnim anim);

private:
    void Repaint();
    std::shared_ptr<const BRSceneryServices> services_;
    bool playing_ = false;
};

class MLBRCharAnimation final : public platform::Component {
public:
    // The object whose IHasPlayerID component names the player (a seat or an escape pod).
    platform::Handle<platform::SceneObject> PlayerID;
    platform::Handle<BRSeatCharacter> CharPlacer;

    // Registers this display under its player's id (a newer registration replaces an
    // older one); nothing without an id or a display.
    void LoadID();
    // Drops the entry of a non-empty id.
    static void Remove(const BRSceneryServices& scenery, const std::string& id);
    // Plays on every registered, live character of the scenery / on the character of one player.
    static void DoAnim(const BRSceneryServices& scenery, CharacterAnim anim, bool loop, bool returnToPrev,
                       float variationRange);
    static void DoAnim(const BRSceneryServices& scenery, const std::string& id, CharacterAnim anim, bool loop,
                       bool returnToPrev, float variationRange);
    platform::TimedStep DoLocalAnim(CharacterAnim anim, bool loop, bool returnToPrev, float variationRange);

    // The registered entries of the scenery (weak: a destroyed one reads as none).
    static std::map<std::string, platform::Handle<MLBRCharAnimation>>& Entries(const BRSceneryServices& scenery);

    explicit MLBRCharAnimation(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

protected:
    void OnEnabled() override { LoadID(); }

private:
    void Start(CharacterAnim anim, bool loop, bool returnToPrev, float variationRange);
    std::shared_ptr<const BRSceneryServices> services_;
};

}  // namespace scrivora
