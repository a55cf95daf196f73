// Loads one label's font from the catalogue before its first frame and refreshes the layout around
// it.
#include "ui/fonts/RichTextFontLoadingHelper.h"

#include "core/log/LogHelper.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace scrivora {

using namespace platform;

void RichTextFontLoadingHelper::OnStarted() {
    if (AssignedFontAsset.empty()) {
        LogHelper::Error("AssignedFontAsset is not set in RichTextFontLoadingHelper.");
        return;
    }
    auto* label = Object().GetComponent<Label>();
    if (label == nullptr) return;
    Handle<Label> text(label);
    Handle<RefreshDelayedLayout> refresher = refresh;
    const std::string key = AssignedFontAsset;
    catalogue_.LoadAssetAsync(key, [text, refresher, key](const AssetLoadResult& result) {
        if (!result.succeeded) {
            LogHelper::Error("Failed to load font asset: " + result.error);
            return;
        }
        auto* l = text.Get();
        if (l == nullptr) return;
        // Labels name their font by its catalogue key; the renderer resolves it.
        l->SetFontAsset(key);
        if (auto* r = refresher.Get()) r->RefreshDelayed();
    });
}

}  // namespace scrivora
