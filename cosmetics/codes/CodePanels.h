#pragma once
// The layouts of the support-a-creator panel and the coupon form, built from the plain
// dialog widgets; the settings menus place them, and the screen tests draw them.
#include <string>

#include "cosmetics/codes/ClaimCode.h"
#include "cosmetics/codes/CreatorSupport.h"

namespace scrivora {

class Localisation;

namespace platform {
class SceneObject;
}

// A 620 x 300 panel under `parent`, enabled when built; keeps the creator in `preferences`.
CreatorSupport* BuildCreatorSupportPanel(platform::SceneObject& parent, platform::KeyValueStore& preferences,
                                         CreatorSupportServices services, CreatorSupportSettings settings,
                                         const Localisation& loc);

// A 620 x 300 form under `parent`; `onCancel` is the cancel button's action.
ClaimCode* BuildClaimCodeForm(platform::SceneObject& parent, ClaimCodeServices services, std::string url,
                              const Localisation& loc, std::function<void()> onCancel = {});

}  // namespace scrivora
