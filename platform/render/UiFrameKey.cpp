// Serialises what a frame's UI meshes are built from, so an unchanged frame can be recognised.
#include "platform/render/UiFrameKey.h"

#include "platform/render/UiMeshBuilder.h"

namespace scrivora::platform {

static_assert(sizeof(Vector2) == 2 * sizeof(float) && sizeof(Vector3) == 3 * sizeof(float));
static_assert(sizeof(Rect) == 4 * sizeof(float) && sizeof(Color) == 4 * sizeof(float));
static_assert(sizeof(Affine3) == 12 * sizeof(float));

void UiFrameKey::AddItems(const std::vector<UiDrawItem>& ui, const UiCamera* camera, const Affine3& worldToPixels) {
    Add(worldToPixels);
    for (const UiDrawItem& item : ui) {
        if (item.camera != camera || !item.graphic) continue;
        Add(static_cast<const void*>(item.graphic));
        Add(item.localToWorld);
        Add(item.localRect);
        Add(item.color);
        Add(item.clipped);
        if (item.clipped) Add(item.clipWorld);
        UiMeshBuilder::AddInputs(item, *this);
    }
}

}  // namespace scrivora::platform
