/*
 * Sets up an offscreen picture of strokes: a camera renders a 16 by 9 world area into a texture,
 * and a raw image added to the given rect shows it. The returned area is what strokes are placed
 * in; it shares the camera's centre and height, so its content lines up with the picture.
 */
#include "drawing/factory/OffscreenStrokeArea.h"

#include <memory>

#include "platform/render/Camera2D.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Transform2D.h"
#include "platform/ui/RawImage.h"

namespace scrivora {

platform::SceneObject& OffscreenStrokeArea(platform::SceneObject& root, platform::RectTransform& shownIn,
                                           const OffscreenStrokeAreaOptions& options) {
    constexpr platform::Vector2 kWorldSize{16, 9};
    platform::SceneObject* cameraObject = platform::SceneObject::Create(options.cameraName, &root);
    platform::Transform2D::Of(*cameraObject).localPosition = {options.worldCentre.x, options.worldCentre.y, -10};
    auto* camera = cameraObject->AddComponent<platform::Camera2D>();
    camera->targetTexture = std::make_shared<platform::RenderTarget>(options.widthPixels, options.heightPixels);
    camera->backgroundColor = {0, 0, 0, 0};
    // The orthographic size is half the visible height: 9 / 2 = 4.5 shows 9 units. The full 16
    // units across fit exactly when the pixel size is also 16 : 9.
    camera->SetOrthographicSize(kWorldSize.y / 2);
    camera->SyncView(options.widthPixels, options.heightPixels);

    platform::SceneObject* area = platform::SceneObject::Create(options.areaName, &root);
    auto& rect = platform::RectTransform::Of(*area);
    rect.SetSizeDelta(kWorldSize);
    rect.SetAnchoredPosition(options.worldCentre);

    auto* shown = shownIn.Object().AddComponent<platform::RawImage>();
    shown->texture = camera->targetTexture->AsTexture();
    // The picture takes no pointer hits, so it does not cover controls beneath it.
    shown->raycastTarget = false;
    return *area;
}

}  // namespace scrivora
