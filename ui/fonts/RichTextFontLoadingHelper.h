#pragma once
// Loads one font from the asset catalogue before its first frame and gives it to the
// label on its object, then refreshes the surrounding layout for the new glyph sizes.
#include <memory>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "ui/fonts/AssetCatalogue.h"
#include "ui/layout/RefreshDelayedLayout.h"

namespace scrivora {

class RichTextFontLoadingHelper : public platform::Component {
public:
    // `catalogue` outlives this component.
    explicit RichTextFontLoadingHelper(IAssetCatalogue& catalogue) : catalogue_(catalogue) {}

    std::string AssignedFontAsset;  // a catalogue key; empty: not set
    platform::Handle<RefreshDelayedLayout> refresh;

protected:
    void OnStarted() override;

private:
    IAssetCatalogue& catalogue_;
};

}  // namespace scrivora
