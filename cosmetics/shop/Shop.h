#pragma once
// The shop root, its relay, the phone curtain with its content swap, and the small item
// switch. The shop is one object of the main menu that stays alive while the player moves
// between the main menu and the lobby; any other scene destroys it. Main thread only.
#include <functional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/UiMath.h"

namespace scrivora {

class ClipNavButton;
class ReAssignCameras;
class ShopContext;

namespace platform {
class RectTransform;
class Scene;
}  // namespace platform

class Shop final : public platform::Component {
public:
    explicit Shop(ShopContext& context) : context_(context) {}

    platform::Handle<platform::SceneObject> ShopUI;
    platform::Handle<scrivora::ReAssignCameras> ReassignCameras;
    std::vector<platform::Handle<platform::SceneObject>> DeactivateOnHide;
    std::vector<platform::Handle<platform::SceneObject>> ActivateOnShow;
    platform::Handle<ClipNavButton> InkTabButton;

    // This client's shop is live and its interface active.
    static bool Showing(const ShopContext& context);
    void Show();
    void Hide();
    void ShowAndNavigateToInkTab();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    platform::TimedStep NavigateToInkTab();
    void OnActiveSceneChanged();

    ShopContext& context_;
    platform::Event<platform::Scene*, platform::Scene*>::Scoped sceneChanged_;
};

// For scenes whose buttons cannot point at the shop object.
class ShopProxy final : public platform::Component {
public:
    explicit ShopProxy(ShopContext& context) : context_(context) {}
    void ShowAndNavigateToInkTab();

private:
    ShopContext& context_;
};

// The phone layout's two-part curtain.
class CurtainMover_M final : public platform::Component {
public:
    CurtainMover_M(ShopContext& context, bool registerInstance)
        : context_(&context), RegisterInstance(registerInstance) {}
    // A curtain of its own, not the shop's (the Sync stage's on phones).
    CurtainMover_M() : context_(nullptr), RegisterInstance(false) {}

    platform::Handle<platform::RectTransform> LeftCurtain, RightCurtain;
    platform::Vector2 LeftOpenPos, RightOpenPos, LeftClosedPos, RightClosedPos;
    float Time = 0.4f;
    // The state the curtain is in or moving to.
    bool IsOpen = false;

    void Open();
    void Close();

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    platform::TimedStep Animate(platform::Handle<platform::RectTransform> half, platform::Vector2 from,
                                platform::Vector2 to);
    void Move(bool open);

    ShopContext* context_;
    bool RegisterInstance;
};

// Swaps content behind the curtain after AnnouncePerform.
class MoveCurtainThenSetActive_M final : public platform::Component {
public:
    explicit MoveCurtainThenSetActive_M(ShopContext& context) : context_(context) {}

    platform::Handle<CurtainMover_M> CurtainMover;
    bool perform = false;

    void AnnouncePerform() { perform = true; }
    // False (nothing done) unless announced: the caller swaps at once. Else closes the
    // curtain, runs `nowClosed` when it is closed and opens it 0.1 s later.
    bool CloseOpen(std::function<void()> nowClosed);

protected:
    void OnCreated() override;

private:
    platform::TimedStep Run(std::function<void()> nowClosed);

    ShopContext& context_;
};

// Its item is active exactly while this component is enabled.
class DisableActiveItem final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> ActiveItem;

protected:
    void OnEnabled() override {
        if (auto* item = ActiveItem.Get()) item->SetActive(true);
    }
    void OnDisabled() override {
        if (auto* item = ActiveItem.Get()) item->SetActive(false);
    }
};

}  // namespace scrivora
