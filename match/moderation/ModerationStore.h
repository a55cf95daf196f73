#pragma once
// What content moderation keeps for one client for the whole run: the accepted texts
// and drawings (never cleared, also not when a match ends), the moderation manager of
// the client (the panel), and the decency classifier hook. Lives in the client's
// MatchContext; the panel's placement is kept in the client's preference store. Main
// thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "core/persistence/PersistentVector2.h"
#include "drawing/LineInformation.h"
#include "platform/runtime/Callback.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class ContentModerationManager;

// A decency verdict that follows one drawing as it grows, so that judging it again after a
// stroke was added costs that stroke and not the whole drawing again. Restart takes a
// whole drawing, Append the lines added to it since; Decent is the verdict on everything
// given since the last Restart, the same as a whole-drawing check of those lines in order.
class DecencyJudge {
public:
    virtual ~DecencyJudge() = default;
    virtual void Restart(std::span<const LineInformation> lines) = 0;
    virtual void Append(std::span<const LineInformation> lines) = 0;
    virtual bool Decent() = 0;
};

class ModerationStore {
public:
    // Judges a drawing in the decency-only mode of the on-device classifier: true when
    // decent. Empty while no classifier instance exists (the classifier fills it when it
    // is capable); tests install a fake verdict.
    using DecencyCheck = Callback<bool(const std::vector<LineInformation>&)>;

    explicit ModerationStore(platform::KeyValueStore& preferences)
        : PanelPosition{preferences, "conmod_p_pos", {-475.0f, -265.0f}},
          PanelScale{preferences, "conmod_p_scale", {320.0f, 185.0f}} {}

    std::set<std::string> GreenLitStrings;
    std::set<std::int32_t> GreenLitImages;
    DecencyCheck decencyCheck;
    // Makes a judge for one moderated drawing; when set, drawings are judged by it in
    // place of decencyCheck. Empty while no classifier offers one.
    // Optional: a judge exists only where a classifier offers one; empty: decencyCheck judges.
    OptionalHook<std::unique_ptr<DecencyJudge>()> decencyJudge;
    // The panel's placement: its anchored centre and its size (width, height). Stored as
    // two floats each under the key + "x" / "y"; no default is written.
    PersistentVector2 PanelPosition;
    PersistentVector2 PanelScale;

    // The client's manager; null when none exists (then nothing counts as greenlit).
    ContentModerationManager* Manager() const { return manager_.Get(); }
    void SetManager(ContentModerationManager* manager);

private:
    platform::Handle<ContentModerationManager> manager_;
};

}  // namespace scrivora
