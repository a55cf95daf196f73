// The shop root: show and hide, the phone curtain with its content swap, and the item switch.
#include "cosmetics/shop/Shop.h"

#include <algorithm>

#include "core/EasingFunction.h"
#include "cosmetics/shop/ShopContext.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/RectTransform.h"
#include "ui/buttons/NavButtons.h"
#include "ui/scaling/CameraBinding.h"

namespace scrivora {

// Keeps one live shop registered in the ShopContext and animates the curtain that hides content
// swaps. OnStarted registers the shop and follows scene changes, which close its interface and,
// outside the menu and lobby, destroy it; Showing and ShopProxy find it through the context. For a
// swap, AnnouncePerform must come before CloseOpen, whose step closes the CurtainMover_M, runs the
// callback and opens it again.
bool Shop::Showing(const ShopContext& context) {
    const Shop* shop = context.ShopInstance.Get();
    if (shop == nullptr) return false;
    const platform::SceneObject* ui = shop->ShopUI.Get();
    return ui != nullptr && ui->ActiveInHierarchy();
}

void Shop::Show() {
    if (auto* ui = ShopUI.Get()) ui->SetActive(true);
    for (auto& object : ActivateOnShow)
        if (auto* o = object.Get()) o->SetActive(true);
}

void Shop::Hide() {
    if (auto* ui = ShopUI.Get()) ui->SetActive(false);
    for (auto& object : DeactivateOnHide)
        if (auto* o = object.Get()) o->SetActive(false);
}

void Shop::ShowAndNavigateToInkTab() {
    if (auto* ui = ShopUI.Get()) ui->SetActive(true);
    StartStep(NavigateToInkTab());
    context_.Click();
}

platform::TimedStep Shop::NavigateToInkTab() {
    // The tab is selected one frame after the interface was activated, and its handle is read
    // after the wait in case the tab has gone.
    co_await platform::NextFrame();
    if (auto* tab = InkTabButton.Get()) tab->SetActive();
}

void Shop::OnStarted() {
    // A second shop removes itself before it registers or subscribes, so the first one stays in
    // charge.
    if (Shop* other = context_.ShopInstance.Get(); other != nullptr && other != this) {
        platform::SceneObject::Destroy(&Object());
        return;
    }
    if (Object().Parent() == nullptr) Object().KeepAcrossSceneLoads();
    context_.ShopInstance = platform::Handle<Shop>(this);
    Hide();
    sceneChanged_ = GetRuntime().Scenes().ActiveSceneChanged.SubscribeScoped(
        [this](platform::Scene*, platform::Scene*) { OnActiveSceneChanged(); });
}

void Shop::OnActiveSceneChanged() {
    if (auto* cameras = ReassignCameras.Get()) cameras->ReassignCamera();
    if (auto* ui = ShopUI.Get()) ui->SetActive(false);
    const auto& inMenuOrLobby = context_.Services().inMenuOrLobby;
    // An unset hook counts as being outside the menu and lobby, so the shop is destroyed.
    if (inMenuOrLobby && inMenuOrLobby()) return;
    sceneChanged_ = {};
    if (context_.ShopInstance.Get() == this) context_.ShopInstance = {};
    platform::SceneObject::Destroy(&Object());
}

void Shop::OnDestroyed() {
    sceneChanged_ = {};
    // The comparison matters for a duplicate destroyed in OnStarted: it must not clear the live
    // shop's registration.
    if (context_.ShopInstance.Get() == this) context_.ShopInstance = {};
}

void ShopProxy::ShowAndNavigateToInkTab() {
    if (Shop* shop = context_.ShopInstance.Get()) shop->ShowAndNavigateToInkTab();
}

// --- curtain

void CurtainMover_M::OnCreated() {
    if (RegisterInstance && context_ != nullptr) context_->CurtainInstance = platform::Handle<CurtainMover_M>(this);
}

void CurtainMover_M::OnStarted() {
    if (auto* left = LeftCurtain.Get()) left->SetAnchoredPosition(LeftClosedPos);
    if (auto* right = RightCurtain.Get()) right->SetAnchoredPosition(RightClosedPos);
}

void CurtainMover_M::Open() {
    // IsOpen changes when a move starts, so a repeated Open during the animation does not restart
    // it.
    if (IsOpen) return;
    Move(true);
}

void CurtainMover_M::Close() {
    if (!IsOpen) return;
    Move(false);
}

void CurtainMover_M::Move(bool open) {
    IsOpen = open;
    // Steps of an earlier move would otherwise keep writing positions to the same halves.
    StopAllSteps();
    StartStep(Animate(LeftCurtain, open ? LeftClosedPos : LeftOpenPos, open ? LeftOpenPos : LeftClosedPos));
    StartStep(Animate(RightCurtain, open ? RightClosedPos : RightOpenPos, open ? RightOpenPos : RightClosedPos));
}

platform::TimedStep CurtainMover_M::Animate(platform::Handle<platform::RectTransform> half, platform::Vector2 from,
                                            platform::Vector2 to) {
    double t = 0;
    for (;;) {
        auto* rect = half.Get();
        if (rect == nullptr) co_return;
        // Ends exactly on the target whatever the frame times were; a Time of 0 gets here on the
        // first pass. With Time 0.5 and frames of 0.25 s, the passes use fractions 0.5 and 1, and
        // the third ends here.
        if (t >= Time) {
            rect->SetAnchoredPosition(to);
            co_return;
        }
        t += GetRuntime().DeltaTime();
        const float p = std::clamp(EasingFunction::EaseInOutCubic(0, 1, Time > 0 ? static_cast<float>(t / Time) : 1.0f),
                                   0.0f, 1.0f);
        rect->SetAnchoredPosition(from + (to - from) * p);
        co_await platform::NextFrame();
    }
}

void MoveCurtainThenSetActive_M::OnCreated() {
    context_.CurtainSwapInstance = platform::Handle<MoveCurtainThenSetActive_M>(this);
}

bool MoveCurtainThenSetActive_M::CloseOpen(std::function<void()> nowClosed) {
    if (!perform) return false;
    // Each announcement pays for one swap, so the next CloseOpen returns false until
    // AnnouncePerform is called again.
    perform = false;
    // Stops a swap still in progress; if its curtain had not closed yet, its callback is not run.
    StopAllSteps();
    StartStep(Run(std::move(nowClosed)));
    return true;
}

platform::TimedStep MoveCurtainThenSetActive_M::Run(std::function<void()> nowClosed) {
    CurtainMover_M* curtain = CurtainMover.Get();
    const double time = curtain ? curtain->Time : 0.0;
    if (curtain) curtain->Close();
    // Waits as long as the closing takes. With Time 0.4 the callback runs after about 0.4 s and
    // opening starts at about 0.5 s. Without a curtain the wait is 0 and the callback still runs.
    co_await platform::WaitSeconds(time);
    if (nowClosed) nowClosed();
    co_await platform::WaitSeconds(0.1);
    if (auto* again = CurtainMover.Get()) again->Open();
}

}  // namespace scrivora
