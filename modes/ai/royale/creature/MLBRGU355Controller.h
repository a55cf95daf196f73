#pragma once
// ML BR: machine-learning battle royale.
// GU-355, the machine creature of the battle-royale scene. It incubates asleep while the
// match fills up, wakes up when the match starts (the back ships then connect their data
// wires), shows its health falling as players are eliminated, turns into its giga form at
// the first epic round (the ships fly away, the escape pods launch) and, for the winner
// only, is purified at the end; then it speaks to the winner and may hand out a reward
// character.
//
// The match manager calls it (TransitionToNormal, SetHealth, TransitionToGiga, Purify)
// and answers it through BRCreatureMatch. Every sequence is a timed step of the
// controller; the wake-up and the transformation stop the running ones first, the
// purification does not. The skeleton is the stand-in's: the skin is kept by name and
// shown as a tint and a health bar. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/scene/SkeletonAnimation.h"
#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

class BRSeatCharacter;
class Podmanager;
class ShipManager;

// What the creature asks of the match manager and of the layers above; members left empty
// answer neutral values.
struct BRCreatureMatch {
    BattleRoyalTexts texts;
    // BattleRoyalMatchManager.WinnerWins / WinnerNick / RewardChar (from MatchVictoryInfo).
    RequiredHook<int()> winnerWins{"BRCreatureMatch", "winnerWins"};
    RequiredHook<std::string()> winnerNick{"BRCreatureMatch", "winnerNick"};
    RequiredHook<std::string()> rewardChar{"BRCreatureMatch", "rewardChar"};
    // BattleRoyalMatchManager.ShowPointsDialogue.
    RequiredHook<void()> showPointsDialogue{"BRCreatureMatch", "showPointsDialogue"};
    // Shows the manager's TopButtons again (the epic round hid them).
    RequiredHook<void()> showTopButtons{"BRCreatureMatch", "showTopButtons"};
    // BGMProvider.Transition, not instant: "Epic" or "Silence".
    RequiredHook<void(const std::string& transition)> musicTransition{"BRCreatureMatch", "musicTransition"};
    // ZoInventory.AddCharacterToCachedInventory at price 0 (the local cache only).
    // Optional: a client without the account's inventory keeps no reward.
    OptionalHook<void(const std::string& characterId)> addCharacterToCachedInventory;
    // CharacterObject.CombinedLocalised (empty: the id).
    // Optional: a client without the character catalogue shows the ids.
    OptionalHook<std::string(const std::string& characterId)> characterName;
};

class MLBRGU355Controller final : public platform::Component {
public:
    enum class GuState { Asleep = 0, Awake = 1, Giga = 2, Purified = 3 };

    static constexpr const char* kIncubate = "normal_incubate";
    static constexpr const char* kWakeUp = "normal_wakeup";
    static constexpr const char* kIdle = "normal_idle";
    static constexpr const char* kTransform = "normal_transform";
    static constexpr const char* kGigaIdle = "giga_idle";
    static constexpr const char* kHit = "giga_hit_03";
    static constexpr const char* kPurifiedIdle = "giga_purified_idle";

    MLBRGU355Controller(std::shared_ptr<const BRSceneryServices> services, BRCreatureMatch match);

    platform::Handle<SkeletonView> SkeletonDisplay;
    platform::Handle<ShipManager> Ships;  // the match manager's ShipManager
    platform::Handle<Podmanager> PodManager;
    platform::Handle<platform::SceneObject> BlackScreen, FrontGu, SideGu, FinalScreen, SpeechBubble, ReceiveDialogue;
    platform::Vector2 FinalPodPos{-250, 40};
    platform::Handle<platform::Label> Speech, RewardCharName;
    platform::Handle<BRSeatCharacter> RewardChar;
    std::string TransformGigaSound = "gu_transform_giga", PurifySound = "gu_purify", BootSound = "gu_boot";
    std::vector<std::string> Flickers{"gu_flicker_1", "gu_flicker_2", "gu_flicker_3"};
    GuState CurrentState = GuState::Asleep;

    void SetStart();
    void TransitionToNormal();
    // starting and remaining player counts.
    void SetHealth(int starting, int remaining);
    void TransitionToGiga();
    void Purify();
    void SetGigaHealth();
    void ClickReceive();

    // The skin shown ("Normal_Health_6", "Giga_Health_1", ...).
    const std::string& Skin() const { return skin_; }
    // The skin index SetHealth shows: remaining / starting x 6 in single precision, halves
    // to even; a starting count of 0 or less shows full health.
    static int HealthIndex(int starting, int remaining);

private:
    void Play(const char* animation, bool loop);
    float EndTime() const;
    void SetSkin(std::string skin);
    void Say(const std::string& text);
    platform::TimedStep WakeUp();
    platform::TimedStep Transform();
    platform::TimedStep DelayedSound(std::string clip, float volume, double delay);
    platform::TimedStep PurifyStep();
    platform::TimedStep SpeechStep();
    platform::TimedStep FadeBlack(bool in);

    std::shared_ptr<const BRSceneryServices> services_;
    BRCreatureMatch match_;
    std::string skin_;
};

// Skeleton content of the creature (the stand-in's clips with fixed lengths).
std::shared_ptr<const SkeletonData> GU355Skeleton();

// The creature built in code over `parent`: front and side view, black screen, final
// screen with the speech bubble, the reward dialogue. Asleep once started.
MLBRGU355Controller& BuildGU355(platform::SceneObject& parent, std::shared_ptr<const BRSceneryServices> services,
                                BRCreatureMatch match);

}  // namespace scrivora
