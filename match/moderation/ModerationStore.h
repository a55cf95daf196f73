#pragma once
// What content moderation keeps for one client for the whole run: the accepted texts
// and drawings (never cleared, also not when a match ends), the moderation manager of
// the client (the panel), and the decency classifier hook. Lives in the client's
// MatchContext. Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/PersistentVector2.h"
#include "drawing/LineInformation.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ContentModerationManager;

class ModerationStore {
public:
    // Judges a drawing in the decency-only mode of the on-device classifier: true when
    // decent. Empty while no classifier instance exists (the classifier fills it when it
    // is capable); tests install a fake verdict.
    using DecencyCheck = std::function<bool(const std::vector<LineInformation>&)>;

    std::set<std::string> GreenLitStrings;
    std::set<std::int32_t> GreenLitImages;
    DecencyCheck decencyCheck;
    // The panel's placement: its anchored centre and its size (width, height). Stored as
    // two floats each under the key + "x" / "y"; no default is written.
    PersistentVector2 PanelPosition{"conmod_p_pos", {-475.0f, -265.0f}};
    PersistentVector2 PanelScale{"conmod_p_scale", {320.0f, 185.0f}};

    // The client's manager; null when none exists (then nothing counts as greenlit).
    ContentModerationManager* Manager() const { return manager_.Get(); }
    void SetManager(ContentModerationManager* manager);

private:
    platform::Handle<ContentModerationManager> manager_;
};

}  // namespace scrivora
