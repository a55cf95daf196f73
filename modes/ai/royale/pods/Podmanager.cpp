// The finale's escape pods: the two finalists' pods and the winner's final pod, animated on their
// skeletons.
#include "modes/ai/royale/pods/Podmanager.h"

#include <cmath>
#include <numbers>

#include "app/dialogs/BoxWidgets.h"
#include "core/EasingFunction.h"
#include "core/log/LogHelper.h"
#include "core/MiscFunctions.h"
#include "modes/ai/royale/pods/CurvedText.h"
#include "modes/ai/royale/ships/MLBRCharAnimation.h"
#include "modes/sync/stage/StageArt.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"
#include "ui/anim/HelperAnims.h"

namespace scrivora {

namespace {

// Each clip carries only a name and a length in seconds; EndTime reads that length back to time
// the wait in LaserStep.
std::shared_ptr<const SkeletonData> Skeleton(const char* name,
                                             std::initializer_list<std::pair<const char*, float>> clips) {
    auto data = std::make_shared<SkeletonData>();
    data->Name = name;
    for (const auto& [clip, seconds] : clips)
        data->Animations.push_back(std::make_shared<SkeletonAnimationClip>(SkeletonAnimationClip{clip, seconds}));
    return data;
}

// Gives the full length of the clip on track 0, not the time left in it. A null view, an empty
// track or an entry without a clip gives 0, so a pod with no skeleton adds no waiting time.
float EndTime(const SkeletonView* view) {
    if (view == nullptr) return 0;
    const SkeletonTrackEntry* entry = view->AnimationState.GetCurrent(0);
    return entry && entry->Animation ? entry->Animation->Duration : 0;
}

}  // namespace

std::shared_ptr<const SkeletonData> PodSkeleton() {
    // Built on the first call and then shared by every pod. The data is const because a change for
    // one pod would show in all of them.
    static const auto data =
        Skeleton("escape_pod", {{BRMLPodController::kIdle, 1.5f}, {BRMLPodController::kActive, 1.2f}});
    return data;
}

std::shared_ptr<const SkeletonData> ThrusterSkeleton() {
    static const auto data =
        Skeleton("pod_thruster", {{BRMLPodController::kFast, 0.4f}, {BRMLPodController::kSlow, 0.8f}});
    return data;
}

// ---- one pod

void BRMLPodController::Play(SkeletonView* view, const char* animation, bool loop) {
    // A missing view or missing skeleton data skips the animation only, so the pod's movement and
    // timing code still runs without art.
    if (view == nullptr || view->skeletonData == nullptr) return;
    // Track 0 must match the track EndTime reads, or the laser wait would measure the wrong clip.
    view->AnimationState.SetAnimation(0, view->skeletonData->FindAnimation(animation), loop);
    view->RefreshSprite();
}

void BRMLPodController::Assign(const std::string& character, const std::string& name, const std::string& id) {
    PodAssignInfo = {character, name, id};
    BRSeatCharacter* figure = CharacterPlacer.Get();
    if (figure) {
        // The hook may be empty. The random figure is replaced at once by the real character, so
        // the second call must stay last.
        if (randomFreeCharacter) figure->SetCharacter(randomFreeCharacter(), CharacterAnim::Idle, true);
        figure->SetCharacter(character, CharacterAnim::Idle, true);
    }
    playerId_ = id;
    if (CurvedText* nick = Nick.Get()) nick->SetText(name);
    if (figure) MiscFunctions::FlipFlop(&figure->Object());
    // Has to follow the assignment of playerId_: BuildPod points the tracker's PlayerID at this
    // pod's root object.
    if (MLBRCharAnimation* tracker = CharAnimationTracker.Get()) tracker->LoadID();
    Play(Pod.Get(), kIdle, true);
}

platform::RectTransform& BRMLPodController::Rect() const { return *Object().GetComponent<platform::RectTransform>(); }

void BRMLPodController::RestartNick() {
    if (CurvedText* nick = Nick.Get()) nick->Restart();
}

void BRMLPodController::PlayLaser() {
    // A pod runs one sequence at a time: laser, move and crash each stop whatever is running, and
    // the pod stays where the stopped one left it.
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(LaserStep());
}

platform::TimedStep BRMLPodController::LaserStep() {
    Play(Pod.Get(), kActive, false);
    // The wait is taken from the clip just started, 1.2 seconds with PodSkeleton, so a new clip
    // length needs no change here. Idle must not start earlier, as it replaces the active clip on
    // the same track.
    co_await platform::WaitSeconds(EndTime(Pod.Get()));
    Play(Pod.Get(), kIdle, true);
}

void BRMLPodController::Appear(platform::Vector2 waypoint) {
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(MoveTo(waypoint, true));
}

// Travels from the current position to the waypoint in TravelTime seconds, with the thruster on
// its fast clip until arrival. With sway, x advances evenly with a sine wave on top; without it, x
// eases in and out. The height eases out in both cases.
platform::TimedStep BRMLPodController::MoveTo(platform::Vector2 waypoint, bool sway) {
    Play(Thruster.Get(), kFast, true);
    platform::RectTransform& rect = Rect();
    const platform::Vector2 origin = rect.AnchoredPosition();
    // Drawn anew for each move, so two pods launched together do not swing in step.
    const float phase = services_->Range(0.0f, std::numbers::pi_v<float>);
    float elapsed = 0;
    while (elapsed < TravelTime) {
        // Time is added before the position is worked out, so the pod moves in its first frame and
        // the last frame can pass t = 1. The clamps hold the eased part at the waypoint then.
        elapsed += anim::FrameTime(*this);
        const float t = elapsed / TravelTime;
        // The climb is fast at first and slows near the end: at t = 0.5 the cubic gives 1 - 0.5^3
        // = 0.875, so seven eighths of the height is already covered.
        const float y = origin.y + (waypoint.y - origin.y) * platform::Clamp01(EasingFunction::EaseOutCubic(0, 1, t));
        const float x =
            sway ? origin.x + platform::Clamp01(t) * (waypoint.x - origin.x) +
                       XVariance * std::sin(2 * std::numbers::pi_v<float> * t + phase)
                 : origin.x + (waypoint.x - origin.x) * platform::Clamp01(EasingFunction::EaseInOutCubic(0, 1, t));
        rect.SetAnchoredPosition3D({x, y, 0});
        co_await platform::NextFrame();
    }
    Play(Thruster.Get(), kSlow, true);
}

void BRMLPodController::Crash() {
    StopAllSteps();
    if (IsActiveAndEnabled()) StartStep(CrashStep());
}

platform::TimedStep BRMLPodController::CrashStep() {
    services_->Sound(FallDown, kFallDownVolume);
    // Without a thruster there is no flicker and the fall starts straight away.
    if (SkeletonView* thruster = Thruster.Get()) {
        // Built before the await: a temporary holding a shared pointer inside a co_await
        // expression is not safe with every compiler.
        const BRSceneryServices* services = services_.get();
        // The lambda borrows the raw pointer, so services_ must keep the object alive until the
        // flicker has finished.
        HelperAnims::Random01 random = [services] { return services->Random01(); };
        platform::TimedStep flicker = HelperAnims::FlickerOff(thruster->Object(), kThrusterFlickerSeconds, random);
        co_await std::move(flicker);
    }
    // Tips to either side with equal chance, by 10 to 20 degrees, so the tilt is never close to
    // zero.
    crashRotation_ = services_->Random01() < 0.5f ? services_->Range(10.0f, 20.0f) : services_->Range(-20.0f, -10.0f);
    platform::RectTransform& rect = Rect();
    const platform::Vector2 origin = rect.AnchoredPosition();
    const platform::Vector2 target = origin - platform::Vector2{0, kCrashDrop};
    const platform::Vector3 euler = rect.LocalEulerAngles();
    float elapsed = 0;
    while (elapsed < CrashTime) {
        elapsed += anim::FrameTime(*this);
        const float c = platform::Clamp01(elapsed / CrashTime);
        // The tilt grows evenly while the fall speeds up. With crashRotation_ = 16, half of
        // CrashTime gives 8 degrees of tilt but only 0.5^3 = 0.125 of kCrashDrop. The z angle
        // counts from 0, while x and y keep their starting values.
        rect.SetLocalEulerAngles({euler.x, euler.y, c * crashRotation_});
        rect.SetAnchoredPosition(
            anim::Lerp(origin, target, platform::Clamp01(EasingFunction::EaseInCubic(0, 1, elapsed / CrashTime))));
        co_await platform::NextFrame();
    }
    Object().SetActive(false);
}

// ---- the manager

BRMLPodController* Podmanager::PodOf(const std::string& id) const {
    // Null means either an unknown id or a pod whose handle no longer resolves, so callers have to
    // check the result.
    auto found = podOf_.find(id);
    return found == podOf_.end() ? nullptr : found->second.Get();
}

void Podmanager::Assign(const std::string& id1, const std::string& name1, const std::string& character1,
                        const std::string& id2, const std::string& name2, const std::string& character2) {
    // Only the first call takes effect; later calls leave the pods and podOf_ untouched.
    if (Assigned) return;
    Assigned = true;
    BRMLPodController* left = LeftPod.Get();
    BRMLPodController* right = RightPod.Get();
    if (left == nullptr || right == nullptr) return;
    // The pods are active just while they are being assigned, then hidden again until Launch shows
    // them.
    left->Object().SetActive(true);
    right->Object().SetActive(true);
    left->Assign(character1, name1, id1);
    right->Assign(character2, name2, id2);
    left->Object().SetActive(false);
    right->Object().SetActive(false);
    podOf_[id1] = left;
    podOf_[id2] = right;
}

void Podmanager::Launch() {
    services_->Sound(PodRise, kRiseVolume);
    for (BRMLPodController* pod : {LeftPod.Get(), RightPod.Get()}) {
        if (pod == nullptr) continue;
        // Must come before Appear, which starts no movement on an inactive pod.
        pod->Object().SetActive(true);
        pod->RestartNick();
    }
    if (BRMLPodController* left = LeftPod.Get()) left->Appear(LeftWP);
    if (BRMLPodController* right = RightPod.Get()) right->Appear(RightWP);
}

// The clip name is taken by value so that the coroutine holds its own copy across the wait.
platform::TimedStep Podmanager::DelayedSound(std::string clip, float volume, double delay) {
    co_await platform::WaitSeconds(delay);
    services_->Sound(clip, volume);
}

void Podmanager::Laser(const std::string& id) {
    BRMLPodController* pod = PodOf(id);
    if (pod == nullptr) {
        LogHelper::Warn("Cant find pod from user " + id + " (Laser)");
        return;
    }
    // Runs on the manager, not on the pod, because PlayLaser stops all the pod's steps and would
    // cancel the pending sound.
    if (IsActiveAndEnabled()) StartStep(DelayedSound(LaserSound, kLaserVolume, kLaserSoundDelay));
    pod->PlayLaser();
}

void Podmanager::Crash(const std::string& id) {
    BRMLPodController* pod = PodOf(id);
    if (pod == nullptr) {
        LogHelper::Warn("Cant find pod from user " + id + " (Crash)");
        return;
    }
    pod->Crash();
}

// Gives the winner to the final pod, then makes sure the winner sits in the left pod. With A on
// the left and B on the right, SetLeft("B") puts B in the final and left pods and A in the right
// one. The final pod is not entered in podOf_, so PodOf keeps returning one of the side pods.
void Podmanager::SetLeft(const std::string& winnerId) {
    BRMLPodController* winner = PodOf(winnerId);
    if (winner == nullptr) {
        LogHelper::Warn("Unable to set userId " + winnerId + " to left pod: They have not been part of the ending!");
        services_->MarkLogs("BRML: Winner is not in one of the last pods!");
        return;
    }
    if (BRMLPodController* final = FinalPod.Get()) final->Assign(winner->PodAssignInfo);
    BRMLPodController* left = LeftPod.Get();
    BRMLPodController* right = RightPod.Get();
    if (winner == left || left == nullptr || right == nullptr) return;
    // Both are copies, since the first Assign overwrites the right pod's PodAssignInfo before the
    // left pod needs it.
    const PodAssignment formerLeft = left->PodAssignInfo;
    const PodAssignment formerRight = right->PodAssignInfo;
    right->Assign(formerLeft);
    left->Assign(formerRight);
    // PlayerID() is read after the swap and so returns the new ids. Both entries have to be
    // rewritten, or Laser and Crash would act on the other finalist's pod.
    podOf_[right->PlayerID()] = right;
    podOf_[left->PlayerID()] = left;
    left->RestartNick();
    right->RestartNick();
}

// Swaps the left pod for the final pod at the given position. SetLeft has to run first, as it is
// what gives the final pod its player.
void Podmanager::SetLeftPodFinalPos(platform::Vector2 position) {
    if (BRMLPodController* left = LeftPod.Get()) left->Object().SetActive(false);
    BRMLPodController* final = FinalPod.Get();
    if (final == nullptr) return;
    final->Object().SetActive(true);
    final->Rect().SetAnchoredPosition(position);
    final->RestartNick();
}

// ---- generated art

namespace {

using platform::SceneObject;
using platform::Vector2;

BRMLPodController& BuildPod(SceneObject& parent, const std::string& name, Vector2 at,
                            const std::shared_ptr<const BRSceneryServices>& services) {
    SceneObject& root = boxwidgets::Place(parent, name, at, {200, 220}).Object();
    auto* pod = root.AddComponent<BRMLPodController>(services);
    auto& thrusterRect = boxwidgets::Place(root, "Thruster", {0, -110}, {70, 60});
    auto* thruster = thrusterRect.Object().AddComponent<SkeletonView>();
    thruster->SetSprite(stageart::RoundedBox(70, 60, 30, {1.0f, 0.62f, 0.2f, 0.9f}));
    thruster->raycastTarget = false;
    // Play ignores a view without skeletonData, so this has to be set before the first Assign.
    thruster->skeletonData = ThrusterSkeleton();
    thruster->Initialize(true);
    pod->Thruster = thruster;
    auto& bodyRect = boxwidgets::Place(root, "Pod", {0, 0}, {200, 200});
    auto* body = bodyRect.Object().AddComponent<SkeletonView>();
    body->SetSprite(stageart::RoundedBox(200, 200, 100, {0.62f, 0.68f, 0.8f, 1}));
    body->raycastTarget = false;
    body->skeletonData = PodSkeleton();
    body->Initialize(true);
    pod->Pod = body;
    stageart::Picture(root, "Window", {0, 0}, {140, 140}, stageart::RoundedBox(140, 140, 70, {0.12f, 0.2f, 0.32f, 1}));
    // The client's placed character fills the area.
    SceneObject& characterArea = boxwidgets::Place(root, "Character", {0, -6}, {90, 110}).Object();
    auto* figure = characterArea.AddComponent<BRSeatCharacter>(services);
    pod->CharacterPlacer = figure;
    auto* tracker = characterArea.AddComponent<MLBRCharAnimation>(services);
    tracker->PlayerID = &root;
    tracker->CharPlacer = figure;
    pod->CharAnimationTracker = tracker;
    SceneObject& nickObject = boxwidgets::Place(root, "Nick", {0, 0}, {1, 1}).Object();
    auto* nick = nickObject.AddComponent<CurvedText>();
    // The nick is centred on the pod, so a radius of 86 puts it on the ring between the window's
    // edge at 70 and the hull's edge at 100. At the default 9 degrees per character, 11 characters
    // span -45 to 45 degrees. Both sizes apply at the next layout, so they are set before any
    // text.
    nick->Radius = 86;
    nick->FontSize = 18;
    pod->Nick = nick;
    root.SetActive(false);
    return *pod;
}

}  // namespace

Podmanager& BuildPods(SceneObject& parent, std::shared_ptr<const BRSceneryServices> services,
                      const PodsLayout& layout) {
    SceneObject& root = boxwidgets::Place(parent, "Pods", {0, 0}, {1280, 720}).Object();
    auto* manager = root.AddComponent<Podmanager>(services);
    manager->LeftPod = &BuildPod(root, "LeftPod", layout.leftStart, services);
    manager->RightPod = &BuildPod(root, "RightPod", layout.rightStart, services);
    // finalStart is only a starting place: this pod gets no waypoint, and SetLeftPodFinalPos
    // overwrites its position when it shows it.
    manager->FinalPod = &BuildPod(root, "FinalPod", layout.finalStart, services);
    manager->LeftWP = layout.leftWaypoint;
    manager->RightWP = layout.rightWaypoint;
    return *manager;
}

}  // namespace scrivora
