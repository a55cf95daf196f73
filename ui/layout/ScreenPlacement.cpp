// Places an object by the screen once, and stops a canvas's raycasts while a phone text input is
// edited.
#include "ui/layout/ScreenPlacement.h"

#include "platform/render/Camera2D.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {

using namespace platform;

// Centring happens on each enable and does nothing without a main camera; the world point comes
// first and Offset is added afterwards in the parent's local space. The raycast switch instead
// subscribes once, on creation, to the select and deselect events of the input on its own object.
void SetRectToCenterOfScreen::OnEnabled() {
    auto* camera = Camera2D::Main();
    if (camera == nullptr) return;
    const Vector2 screen = ScreenSettings::Main().SizePixels();
    RectTransform& rt = RectTransform::Of(Object());
    rt.SetPosition(camera->View().ScreenToWorldPoint({screen.x / 2, screen.y / 2, 10}));
    Vector3 local = rt.LocalPosition();
    // Writing 0 to z drops the depth that the camera conversion brought in.
    rt.SetLocalPosition({local.x + Offset.x, local.y + Offset.y, 0});
}

void InputField_DisableRaycaster_M::OnCreated() {
    auto* input = Object().GetComponent<InputField>();
    input_ = Handle<InputField>(input);
    raycaster_ = Handle<Canvas>(Object().GetComponentInParent<Canvas>(true));
    if (input == nullptr) return;
    selected_ = Event<const std::string&>::Scoped(input->onSelect, [this](const std::string&) {
        if (auto* canvas = raycaster_.Get()) canvas->SetRaycastEnabled(false);
    });
    deselected_ = Event<const std::string&>::Scoped(input->onDeselect, [this](const std::string&) {
        if (auto* canvas = raycaster_.Get()) canvas->SetRaycastEnabled(true);
    });
}

void InputField_DisableRaycaster_M::OnDestroyed() {
    // Destruction may come while the input is still selected, and the deselect handler is dropped
    // just below, so raycasts are turned on again here.
    if (auto* canvas = raycaster_.Get()) canvas->SetRaycastEnabled(true);
    selected_.Reset();
    deselected_.Reset();
}

}  // namespace scrivora
