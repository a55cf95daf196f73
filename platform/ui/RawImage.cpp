// Sizes a raw image to its texture's pixels.
#include "platform/ui/RawImage.h"

#include "platform/ui/RectTransform.h"

namespace scrivora::platform {

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& rt = GetRectTransform();
    rt.SetAnchors(rt.AnchorMin(), rt.AnchorMin());
    rt.SetSizeDelta({float(texture->Width()) * uvRect.width, float(texture->Height()) * uvRect.height});
    SetVerticesDirty();
}

}  // namespace scrivora::platform
