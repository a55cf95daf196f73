// Makes the root canvas of code-built screens in 1280 x 720 reference units, scaled to the window.
#include "ui/scaling/ScreenCanvas.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

platform::SceneObject& MakeScreenCanvas(platform::Runtime& runtime, const std::string& name, int sortingOrder,
                                        platform::SceneObject* parent) {
    platform::SceneObject* root = platform::SceneObject::Create(runtime, name, parent);
    platform::RectTransform::Of(*root);
    root->AddComponent<platform::Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    scaler->uiScaleMode = platform::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kScreenReferenceSize;
    scaler->matchWidthOrHeight = 0.5f;
    return *root;
}

}  // namespace scrivora
