#pragma once
// Recalculates, depth first, every layout group and layout controller of a subtree and
// rebuilds its layout at once. An error of one group or controller is logged and dropped
// so the rest of the tree is still refreshed.
#include "platform/runtime/Component.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

class RebuildUILayoutHelper : public platform::Component {
public:
    // Waits until the end of the enabling frame before refreshing.
    bool DelayedExecute = false;

    // Refreshes this object's subtree now.
    void RefreshContentFitters();
    // Deepest objects first; inactive branches are skipped. Null does nothing.
    static void RefreshAllLayoutComponents(platform::RectTransform* transformToRefresh);

protected:
    void OnEnabled() override;
};

}  // namespace scrivora
