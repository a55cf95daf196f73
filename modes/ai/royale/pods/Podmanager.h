#pragma once
// The escape pods of the battle-royale finale. Podmanager owns the left and right pods of
// the two finalists and the final pod that carries the winner at the very end, and maps
// player ids to pods. BRMLPodController is one pod: the player's character and name (along
// a circle), the pod body and thruster as skeleton views, a flight to a waypoint with a
// sideways sway, the laser, and the crash out of the screen.
//
// Callers: the match manager (Assign, Laser, Crash, SetLeft) and the creature (Launch at
// the end of its giga transformation, SetLeftPodFinalPos during the purification). The
// first assignment stands for the scene. Main thread only; flights are timed steps.
#include <map>
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/scene/SkeletonAnimation.h"
#include "modes/ai/royale/ships/BattleRoyaleSceneryServices.h"
#include "modes/ai/royale/ships/ShipSlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class BRSeatCharacter;
class CurvedText;
class MLBRCharAnimation;

// What a pod was last assigned.
struct PodAssignment {
    std::string Character;
    std::string Name;
    std::string PlayerID;
    bool operator==(const PodAssignment&) const = default;
};

class BRMLPodController final : public platform::Component, public IHasPlayerID {
public:
    static constexpr const char* kIdle = "loop_idle";
    static constexpr const char* kActive = "active";
    static constexpr const char* kFast = "loop_fast";
    static constexpr const char* kSlow = "loop_slow";
    static constexpr float kFallDownVolume = 1.0f;
    static constexpr float kCrashDrop = 1200.0f;
    static constexpr float kThrusterFlickerSeconds = 1.0f;

    explicit BRMLPodController(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<BRSeatCharacter> CharacterPlacer;
    platform::Handle<SkeletonView> Pod, Thruster;
    platform::Handle<CurvedText> Nick;
    float TravelTime = 2.0f;
    float CrashTime = 2.0f;
    float XVariance = 30.0f;
    std::string FallDown = "br_pod_fall";
    platform::Handle<MLBRCharAnimation> CharAnimationTracker;
    PodAssignment PodAssignInfo;
    // CharacterDictionary.GetRandomFreeBaseChar, shown for an instant before the given one.
    // Optional: the placer shows only the last of the two, so the first changes nothing seen.
    OptionalHook<std::string()> randomFreeCharacter;

    std::string PlayerID() const override { return playerId_; }

    void Assign(const std::string& character, const std::string& name, const std::string& id);
    void Assign(const PodAssignment& assignment) { Assign(assignment.Character, assignment.Name, assignment.PlayerID); }
    void PlayLaser();
    void Appear(platform::Vector2 waypoint);
    platform::TimedStep MoveTo(platform::Vector2 waypoint, bool sway);
    void Crash();
    // Lays the curved name out again.
    void RestartNick();
    // The pod's rectangle (on its scene object).
    platform::RectTransform& Rect() const;

    // The rotation the last crash aimed at, in degrees about the screen axis.
    float CrashRotation() const { return crashRotation_; }

private:
    platform::TimedStep LaserStep();
    platform::TimedStep CrashStep();
    void Play(SkeletonView* view, const char* animation, bool loop);

    std::shared_ptr<const BRSceneryServices> services_;
    std::string playerId_;
    float crashRotation_ = 0;
};

class Podmanager final : public platform::Component {
public:
    static constexpr float kRiseVolume = 0.5f;
    static constexpr float kLaserVolume = 0.6f;
    static constexpr double kLaserSoundDelay = 1.0;

    explicit Podmanager(std::shared_ptr<const BRSceneryServices> services) : services_(std::move(services)) {}

    platform::Handle<BRMLPodController> LeftPod, RightPod, FinalPod;
    platform::Vector2 LeftWP, RightWP;
    std::string LaserSound = "br_pod_laser", PodRise = "br_pod_rise";
    bool Assigned = false;

    void Assign(const std::string& id1, const std::string& name1, const std::string& character1, const std::string& id2,
                const std::string& name2, const std::string& character2);
    void Launch();
    void Laser(const std::string& id);
    void Crash(const std::string& id);
    void SetLeft(const std::string& winnerId);
    void SetLeftPodFinalPos(platform::Vector2 position);

    // The pod of a player (null when none).
    BRMLPodController* PodOf(const std::string& id) const;

private:
    platform::TimedStep DelayedSound(std::string clip, float volume, double delay);
    std::shared_ptr<const BRSceneryServices> services_;
    std::map<std::string, platform::Handle<BRMLPodController>> podOf_;
};

// Skeleton content of the pods (the stand-in's clips): the body's "loop_idle" and
// "active", the thruster's "loop_fast" and "loop_slow".
std::shared_ptr<const SkeletonData> PodSkeleton();
std::shared_ptr<const SkeletonData> ThrusterSkeleton();

struct PodsLayout {
    platform::Vector2 leftStart{-300, -600}, rightStart{300, -600};
    platform::Vector2 leftWaypoint{-330, -60}, rightWaypoint{330, -60};
    platform::Vector2 finalStart{0, -600};
};

// The three pods built in code over `parent` (simple generated art), all inactive.
Podmanager& BuildPods(platform::SceneObject& parent, std::shared_ptr<const BRSceneryServices> services,
                      const PodsLayout& layout = {});

}  // namespace scrivora
