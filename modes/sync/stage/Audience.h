#pragma once
// The desktop Sync audience: desks in a row left, centre and right of the stage, one per
// player, and while the host streams extra desks for the stream audience's best guessers
// (at most _realPlayerLimit players are shown then, the local player always among them).
// After each round end the scores count up and the desks re-sort by score with swaps.
// Main thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/RequiredHook.h"
#include "modes/sync/stage/AudienceSlot.h"
#include "modes/sync/stage/Audience_Abstract.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutMath.h"

namespace scrivora {

class Audience final : public Audience_Abstract {
public:
    // Builds the desktop stage under `parent` (the lower part of a 1280 x 720 screen).
    static Audience& Build(platform::SceneObject& parent, const SyncStageServices& services);

    // What one desk is made from (under the container).
    // Optional: the builder sets the desk maker; an audience without one builds no desks.
    OptionalHook<AudienceSlot&(platform::SceneObject& container)> AudienceSlotPrototype;
    platform::Handle<platform::SceneObject> SlotContainer;
    platform::Handle<platform::HorizontalLayoutGroup> ContainerLG;
    int _maxCountForLargeDesks = 12;
    platform::Handle<platform::SceneObject> RightCurtain;
    float _waitBetweenScoreAndReorder = 1.6f;
    platform::Handle<AudienceSwapAnimator> SwapAnimator;
    platform::RectOffset LayoutOffsetWhenStream{};
    int _maxDeskCountWhenStreaming = 13;
    int _realPlayerLimit = 8;
    std::vector<platform::Handle<AudienceSlot>> _spawnedSlots;
    std::map<std::string, platform::Handle<AudienceSlot>> idToSlot;
    std::vector<platform::Handle<platform::LayoutGroup>> LayoutGroups;
    std::pair<int, int> _deskDistribution{0, 0};
    // The stage's backdrop tiles, matched to the desk size and count.
    platform::Handle<AudienceBG> Backdrop;
    bool _isStreaming = false;

    int MaxDeskCountWhenStreaming() const override { return _maxDeskCountWhenStreaming; }
    void AddAudiencePlayers(const std::vector<EndingPlayerInfo>& viewers) override;
    void ResetHighlighting() override;
    void SetBrb(const std::string& id) override;
    void SetCorrect(const std::string& id) override;
    void SetPlayers(const std::vector<AudienceSlotData>& entries) override;
    void SetPlayerDisconnected(const std::string& id) override;
    void SetDarkExceptCorrect() override;
    void UpdatePlayerScores(const std::vector<AudienceSlotData>& entries) override;
    void SetUpDesks(int numRealPlayers, bool showAudienceDesks) override;

    // The entries in desk order: the local player, then players before viewers, then by
    // score (highest first); ties keep their order.
    static std::vector<AudienceSlotData> Sorted(std::vector<AudienceSlotData> entries);
    // The desk (index in stage order) of each mapped entry, for the sorted entries.
    std::vector<std::pair<std::size_t, AudienceSlotData>> Map(const std::vector<AudienceSlotData>& sorted) const;
    struct DeskLook {
        DeskSideInSlot side;
        bool large;
        bool mirrored;
        bool operator==(const DeskLook&) const = default;
    };
    // The orientation of n desks.
    static std::vector<DeskLook> Orientation(int n, bool streaming, int maxCountForLargeDesks);

    AudienceSlot* SlotOf(const std::string& id) const;
    std::vector<AudienceSlot*> Slots() const;
    bool ReorderPending() const { return reorder_.IsRunning(); }

private:
    platform::TimedStep ReorderAfterWait(std::vector<AudienceSlotData> sorted);
    void OrientDesks();
    void RebuildLayouts();
    AudienceSlot* AddDesk(bool atFront);

    const SyncStageServices* services_ = nullptr;
    platform::StepHandle reorder_;
};

}  // namespace scrivora
