// Gives each round-end picture a world spot of its own, far above the other offscreen areas, for
// its stroke renderers.
#include "modes/chain/presentation/PresentationStrokeArea.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/dialogs/BoxWidgets.h"
#include "canvas/factory/OffscreenStrokeArea.h"
#include "platform/ui/RawImage.h"

namespace scrivora {
namespace {

// Each area needs a world spot no other view sees: a row far above the other offscreen
// areas (they lie on y = 0), one slot per picture; slots are reused after many pictures.
constexpr float kRowY = 20000;
constexpr float kSlotStep = 40;  // more than an area's 16 units
constexpr int kSlots = 1000;
// Clients on several threads take slots at once; a slot number another client also uses does no
// harm, as each client's world renderers are its own.
std::atomic<unsigned> gNextSlot{0};

}  // namespace

platform::SceneObject& PresentationStrokeArea(platform::SceneObject& picture, const std::string& name) {
    const int slot = static_cast<int>(gNextSlot.fetch_add(1, std::memory_order_relaxed) % kSlots);
    const platform::Vector2 size = platform::RectTransform::Of(picture).SizeDelta();
    OffscreenStrokeAreaOptions options;
    options.cameraName = name + "Camera";
    options.areaName = name + "Area";
    options.worldCentre = {-kSlotStep * static_cast<float>(slot), kRowY};
    options.widthPixels = std::max(16, static_cast<int>(std::lround(size.x)));
    options.heightPixels = std::max(9, static_cast<int>(std::lround(size.y)));
    auto& shownIn = boxwidgets::Place(picture, name, {0, 0}, size);
    return OffscreenStrokeArea(picture, shownIn, options);
}

platform::RawImage& PresentationPixelImage(platform::SceneObject& picture, const std::string& name) {
    auto& rect = boxwidgets::Place(picture, name, {0, 0}, platform::RectTransform::Of(picture).SizeDelta());
    auto* image = rect.Object().AddComponent<platform::RawImage>();
    image->raycastTarget = false;
    rect.Object().SetActive(false);
    return *image;
}

}  // namespace scrivora
