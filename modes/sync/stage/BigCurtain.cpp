// The big curtain's two halves and the stage shadow that follows their openness.
#include "modes/sync/stage/BigCurtain.h"

#include <algorithm>

#include "app/dialogs/BoxWidgets.h"
#include "modes/sync/stage/StageArt.h"
#include "modes/sync/stage/StagePublished.h"
#include "modes/sync/stage/SyncStageServices.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "ui/anim/AnimSteps.h"

namespace scrivora {

namespace {

// Builds a shade and two curtain halves under one filled root, then turns the clip on each half
// into a sideways position at every late update. The clips carry only a name and a length, so the
// movement comes from Openness and OnLateUpdate. Opening or closing flips isOpen_ first, then
// starts the clip on both halves and, while the component is active, a shadow fade. The handle of
// that fade lets EnsureShadowVisibility keep away from an alpha that is still moving.
constexpr float kHalfWidth = BigCurtain::kHalfWidth, kHalfHeight = 470;

// Made on the first call and shared by the halves of every curtain. Openness and PlayOnHalves find
// the clips by the names given here.
std::shared_ptr<const SkeletonData> CurtainSkeleton() {
    static const auto data = [] {
        auto d = std::make_shared<SkeletonData>();
        d->Name = "curtain";
        for (const char* name : {BigCurtain::OPEN_CURTAIN_ANIM, BigCurtain::CLOSE_CURTAIN_ANIM})
            d->Animations.push_back(
                std::make_shared<SkeletonAnimationClip>(SkeletonAnimationClip{name, BigCurtain::kAnimationSeconds}));
        return std::shared_ptr<const SkeletonData>(d);
    }();
    return data;
}

SkeletonView* Half(platform::SceneObject& parent, const std::string& name, platform::Vector2 at) {
    auto& rect = boxwidgets::Place(parent, name, at, {kHalfWidth, kHalfHeight});
    auto* view = rect.Object().AddComponent<SkeletonView>();
    view->SetSprite(stageart::CurtainCloth(int(kHalfWidth), int(kHalfHeight)));
    view->raycastTarget = false;
    view->skeletonData = CurtainSkeleton();
    view->Initialize(true);
    return view;
}

// Stands in when services_ is null, as on a curtain that was added without Build.
const SyncStageServices kNoServices{};

}  // namespace

BigCurtain* BigCurtain::Instance() { return StagePublished<BigCurtain>::Get(); }

BigCurtain& BigCurtain::Build(platform::SceneObject& parent, const SyncStageServices& services,
                              platform::Vector2 centre, float openTravel) {
    auto* root = platform::SceneObject::Create("BigCurtain", &parent);
    boxwidgets::Fill(*root);
    auto* curtain = root->AddComponent<BigCurtain>();
    curtain->services_ = &services;
    curtain->centreX_ = centre.x;
    curtain->openTravel_ = openTravel;

    auto* shadowObject = platform::SceneObject::Create("Shadow", root);
    boxwidgets::Fill(*shadowObject);
    auto* shadow = shadowObject->AddComponent<platform::CanvasGroup>();
    shadow->blocksRaycasts = false;
    auto* shade = boxwidgets::Panel(*shadowObject, "ShadowImage", {0, 0}, {1280, 720}, {0.02f, 0.0f, 0.05f, 0.55f});
    shade->raycastTarget = false;
    curtain->Shadow = shadow;

    curtain->LeftCurtain = Half(*root, "LeftCurtain", {centre.x - kHalfWidth / 2, centre.y});
    curtain->RightCurtain = Half(*root, "RightCurtain", {centre.x + kHalfWidth / 2, centre.y});
    // No clip has been set yet, so Openness gives 0 and this puts both halves at their closed
    // position.
    curtain->OnLateUpdate();
    return *curtain;
}

void BigCurtain::OnCreated() { StagePublished<BigCurtain>::Publish(GetRuntime(), this); }
void BigCurtain::OnDestroyed() { StagePublished<BigCurtain>::Withdraw(GetRuntime(), this); }

// Eases the clip's progress with a smoothstep. At 0.3 s of a 1.2 s clip, t is 0.25 and eased is
// 0.0625 * 2.5 = 0.156: an opening half is 0.156 open, a closing one 0.844.
float BigCurtain::Openness(const SkeletonView& half) {
    const SkeletonTrackEntry* entry = half.AnimationState.GetCurrent(0);
    // A half that has played nothing counts as closed.
    if (entry == nullptr || entry->Animation == nullptr || entry->IsEmptyAnimation()) return 0;
    const float duration = entry->Animation->Duration;
    // A clip without length counts as finished, which also avoids dividing by zero. The clamp
    // holds the end pose once the track time runs past the clip.
    const float t = duration > 0 ? std::clamp(entry->TrackTime / duration, 0.0f, 1.0f) : 1.0f;
    const float eased = t * t * (3 - 2 * t);
    return entry->Animation->Name == OPEN_CURTAIN_ANIM ? eased : 1 - eased;
}

void BigCurtain::OnLateUpdate() {
    for (int side = 0; side < 2; ++side) {
        SkeletonView* half = (side == 0 ? LeftCurtain : RightCurtain).Get();
        if (half == nullptr) continue;
        const float travel = Openness(*half) * openTravel_;
        // With the centre at 0 and the default travel of 412.8, the left half goes from -240 to
        // -652.8 and the right one from 240 to 652.8.
        const float x = side == 0 ? centreX_ - kHalfWidth / 2 - travel : centreX_ + kHalfWidth / 2 + travel;
        auto& rect = half->GetRectTransform();
        rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
    }
}

void BigCurtain::PlayOnHalves(const char* animation) {
    for (auto* half : {LeftCurtain.Get(), RightCurtain.Get()}) {
        if (half == nullptr || half->skeletonData == nullptr) continue;
        half->AnimationState.SetAnimation(0, half->skeletonData->FindAnimation(animation), false);
        half->RefreshSprite();
    }
}

// A missing half or an empty track counts as done, so the async calls can't wait for an animation
// that will never run.
bool BigCurtain::RightHalfDone() const {
    const SkeletonView* half = RightCurtain.Get();
    if (half == nullptr) return true;
    const SkeletonTrackEntry* entry = half->AnimationState.GetCurrent(0);
    return entry == nullptr || entry->TrackTime >= entry->TrackEnd;
}

void BigCurtain::OpenCurtain() {
    if (isOpen_) return;
    // Ends a fade still running the other way; otherwise both would write the shadow's alpha in
    // the same frames. It has to come before the new fade starts.
    StopAllSteps();
    isOpen_ = true;
    PlayOnHalves(OPEN_CURTAIN_ANIM);
    (services_ ? *services_ : kNoServices).Sound(CurtainOpen, kSoundVolume);
    // On an inactive component no fade starts and the shadow keeps the alpha it has.
    if (IsActiveAndEnabled()) shadowTimedStep_ = StartStep(FadeShadowOut());
}

void BigCurtain::CloseCurtain() {
    if (!isOpen_) return;
    StopAllSteps();
    isOpen_ = false;
    PlayOnHalves(CLOSE_CURTAIN_ANIM);
    (services_ ? *services_ : kNoServices).Sound(CurtainClose, kSoundVolume);
    if (IsActiveAndEnabled()) shadowTimedStep_ = StartStep(FadeShadowIn());
}

platform::TimedStep BigCurtain::OpenCurtainAsync() {
    // isOpen_ is already true while the curtain is still moving, so a second call during the
    // animation ends at once instead of waiting for it.
    if (isOpen_) co_return;
    isOpen_ = true;
    PlayOnHalves(OPEN_CURTAIN_ANIM);
    if (IsActiveAndEnabled()) shadowTimedStep_ = StartStep(FadeShadowOut());
    co_await platform::WaitUntil([this] { return RightHalfDone(); });
}

platform::TimedStep BigCurtain::CloseCurtainAsync() {
    if (!isOpen_) co_return;
    isOpen_ = false;
    PlayOnHalves(CLOSE_CURTAIN_ANIM);
    if (IsActiveAndEnabled()) shadowTimedStep_ = StartStep(FadeShadowIn());
    co_await platform::WaitUntil([this] { return RightHalfDone(); });
}

void BigCurtain::EnsureShadowVisibility(bool isOn) {
    if (ShadowFadeRunning()) return;
    if (auto* shadow = Shadow.Get()) shadow->alpha = isOn ? 1.0f : 0.0f;
}

bool BigCurtain::ShadowFadeRunning() const { return shadowTimedStep_.IsRunning(); }

platform::TimedStep BigCurtain::FadeShadowOut() { return FadeShadow(false); }

platform::TimedStep BigCurtain::FadeShadowIn() { return FadeShadow(true); }

platform::TimedStep BigCurtain::FadeShadow(bool in) {
    if (in) co_await platform::WaitSeconds(kShadowFadeInDelay);
    float elapsed = 0;
    while (true) {
        co_await platform::NextFrame();
        elapsed += anim::FrameTime(*this);
        // Fetched again after each wait, since the shadow may be gone by then; the timing runs on
        // without it.
        auto* shadow = Shadow.Get();
        // Sets the exact end value, as the last frame usually overshoots. Testing this before the
        // division also lets a zero ShadowDuration finish on the first frame.
        if (elapsed >= ShadowDuration) {
            if (shadow) shadow->alpha = in ? 1.0f : 0.0f;
            break;
        }
        if (shadow) shadow->alpha = in ? elapsed / ShadowDuration : 1 - elapsed / ShadowDuration;
    }
}

}  // namespace scrivora
