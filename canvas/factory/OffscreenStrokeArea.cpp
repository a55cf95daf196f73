// A world area far from other views for strokes shown in a panel, its camera refitted each frame to
// the area's scaled box.
#include "canvas/factory/OffscreenStrokeArea.h"

#include <memory>

#include "platform/render/Camera2D.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RawImage.h"

namespace scrivora {
namespace {

// The area lies under a screen canvas whose scale follows the window, so its world box is
// 16 x 9 units times that scale: the camera frames the box as it is each frame, or the
// strokes would show shrunk (or cropped) in the panel.
class FrameStrokeArea final : public platform::Component {
public:
    platform::Handle<platform::SceneObject> Area;

    void Fit() {
        platform::SceneObject* area = Area.Get();
        auto* camera = Object().GetComponent<platform::Camera2D>();
        if (area == nullptr || camera == nullptr) return;
        const auto corners = platform::RectTransform::Of(*area).WorldCorners();
        const float height = corners[2].y - corners[0].y;
        if (!(height > 0)) return;
        camera->SetOrthographicSize(height / 2);
        auto& t = platform::Transform2D::Of(Object());
        const platform::Vector3 at = t.WorldPosition();
        t.SetWorldPosition({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, at.z});
    }
    void OnLateUpdate() override { Fit(); }
};

}  // namespace

platform::SceneObject& OffscreenStrokeArea(platform::SceneObject& root, platform::RectTransform& shownIn,
                                           const OffscreenStrokeAreaOptions& options) {
    constexpr platform::Vector2 kWorldSize{16, 9};
    platform::SceneObject* cameraObject = platform::SceneObject::Create(options.cameraName, &root);
    platform::Transform2D::Of(*cameraObject).localPosition = {options.worldCentre.x, options.worldCentre.y, -10};
    auto* camera = cameraObject->AddComponent<platform::Camera2D>();
    camera->targetTexture = std::make_shared<platform::RenderTarget>(options.widthPixels, options.heightPixels);
    camera->backgroundColor = {0, 0, 0, 0};
    camera->SetOrthographicSize(kWorldSize.y / 2);
    camera->SyncView(options.widthPixels, options.heightPixels);

    platform::SceneObject* area = platform::SceneObject::Create(options.areaName, &root);
    auto& rect = platform::RectTransform::Of(*area);
    rect.SetSizeDelta(kWorldSize);
    rect.SetAnchoredPosition(options.worldCentre);
    auto* frame = cameraObject->AddComponent<FrameStrokeArea>();
    frame->Area = area;
    frame->Fit();

    auto* shown = shownIn.Object().AddComponent<platform::RawImage>();
    shown->texture = camera->targetTexture->AsTexture();
    shown->raycastTarget = false;
    return *area;
}

}  // namespace scrivora
