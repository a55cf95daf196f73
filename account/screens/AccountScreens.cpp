// Hosts the account panel for one client; the panel is made on demand and goes with the login
// objects it uses.
#include "account/screens/AccountScreens.h"

#include "account/screens/SignUpOrLoginLayout.h"
#include "app/dialogs/BoxManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/CanvasScaler.h"

namespace scrivora {

// Creates the account panel on first use and opens it when a login ends without an account. The
// host keeps only a handle to the panel, so it notices when the canvas was destroyed elsewhere and
// builds a new one at the next call. On destruction it first drops the login subscription, whose
// callback uses this host, and then destroys the canvas together with the panel. The subscribed
// network must therefore outlive the host.
AccountPanelHost::~AccountPanelHost() {
    if (network_) network_->UnsubscribeLoginEnd(loginEnd_);
    // The panel works with this client's login objects: it goes with them.
    if (SignUpOrLogin* panel = panel_.Get()) {
        if (platform::SceneObject* canvas = panel->Object().Parent()) platform::SceneObject::Destroy(canvas);
    }
}

SignUpOrLogin& AccountPanelHost::ShowSignUpOrLogin() {
    if (SignUpOrLogin* panel = panel_.Get()) {
        panel->Object().SetActive(true);
        return *panel;
    }
    BoxManager& boxes = *services_.boxes;
    platform::SceneObject* canvasObject =
        platform::SceneObject::Create(boxes.GetRuntime(), "SignUpOrLoginCanvas", &boxes.Object());
    boxes.CanvasProto(*canvasObject, boxes);
    if (auto* scaler = canvasObject->GetComponent<platform::CanvasScaler>())
        scaler->screenMatchMode = platform::ScreenMatchMode::Expand;
    // The prototype may already have added a canvas; a second one is not wanted.
    auto* canvas = canvasObject->GetComponent<platform::Canvas>();
    if (!canvas) canvas = canvasObject->AddComponent<platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kCanvasOrder);
    platform::SceneObject* root = platform::SceneObject::Create(boxes.GetRuntime(), "SignUpOrLogin", canvasObject);
    SignUpOrLogin* panel = BuildSignUpOrLogin(*root, services_);
    panel_ = platform::Handle<SignUpOrLogin>(panel);
    return *panel;
}

void AccountPanelHost::ShowWhenRegistrationRequired(NetworkInit& network) {
    // Only one subscription id is kept, so the old one is released before a new network replaces
    // it.
    if (network_) network_->UnsubscribeLoginEnd(loginEnd_);
    network_ = &network;
    loginEnd_ = network.SubscribeLoginEnd([this] {
        if (network_->RequireRegistration && !network_->Initialized()) ShowSignUpOrLogin();
    });
}

}  // namespace scrivora
