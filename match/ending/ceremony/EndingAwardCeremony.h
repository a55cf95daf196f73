#pragma once
// The award ceremony, the first stage of the ending: a curtain opens on a podium with the
// best three entries, revealed from the lowest place up, and the rest appear in a score
// table of two columns with their score groups, medals and rank texts (CeremonyLayout).
// EndingAwardCeremonyManager is the desktop layout (row colours, the stage moving up for
// a long table), EndingAwardCeremonyManager_M the phone's (row sprites, the score and
// accolade tabs, the candies, seven rows on the left). The curtain is a plain cover that
// slides up. Built in code by BuildCeremony; main thread only, waits in game time.
#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "match/ending/EndingHooks.h"
#include "match/ending/EndingPlayerInfo.h"
#include "match/ending/ceremony/CeremonyLayout.h"
#include "match/ending/ceremony/EndingPedestals.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/TimedStep.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// One table row.
struct EndingAwardTableEntry {
    platform::Handle<platform::SceneObject> Root;
    platform::Handle<platform::Image> Background;
    platform::Handle<platform::Label> RankText;
    platform::Handle<platform::Label> NickText;
    platform::Handle<platform::Label> ScoreText;
    platform::Handle<platform::Image> PlayerHeadIcon;
    EndingAwardMedal MedalIcon;
    int RankPostSize = 18;
    int Rank = 0;
    bool FirstOfGroup = true;
};

class EndingAwardCeremonyManager_Abstract : public platform::Component {
public:
    explicit EndingAwardCeremonyManager_Abstract(EndingHooks& hooks) : hooks_(hooks) {}

    // The podiums for one, two and three or more entries, and the table.
    platform::Handle<OnePlayerPedestal> PedestalOnePlayer;
    platform::Handle<TwoPlayerPedestal> PedestalTwoPlayers;
    platform::Handle<ThreePlayerPedestal> PedestalThreePlayers;
    platform::Handle<platform::SceneObject> ScoreTableWrapper;
    platform::Handle<platform::SceneObject> ColumnLeft, ColumnRight;
    platform::Handle<platform::SceneObject> CurtainCover;

    virtual void SetUpCharacters(const std::vector<EndingPlayerInfo>& players);
    // The reveal: the curtain, then the podium from the lowest place up.
    platform::TimedStep AnimatePedestalPlayers();

    const PodiumPlan& Plan() const { return podium_; }
    // The podium switched on for the entries (none before SetUpCharacters).
    OnePlayerPedestal* ShownPedestal() const;
    // Place 1, 2 or 3 of the shown podium; none beyond its count.
    EndingPedestalAvatar* ShownPlace(int place) const;
    const std::vector<EndingAwardTableEntry>& Rows() const { return rows_; }
    // The places in reveal order so far (3, 2, 1 for a full podium).
    const std::vector<int>& Revealed() const { return revealed_; }
    bool CurtainOpen() const { return curtainOpen_; }
    virtual bool IsMobile() const = 0;

protected:
    virtual platform::TimedStep WaitCurtains() = 0;
    virtual void SetUpTable(const std::vector<EndingPlayerInfo>& players, int lastRank, std::int32_t lastScore);
    virtual void ConfigureEntry(EndingAwardTableEntry& row, const EndingPlayerInfo& entry, bool even, int rank,
                                bool firstOfGroup) = 0;
    virtual void UpdateStageYOffset() {}
    virtual int LeftRows(std::size_t count) const = 0;

    void ConfigurePerson(EndingPedestalAvatar& place, int rank, const EndingPlayerInfo& entry);
    void ConfigureRow(EndingAwardTableEntry& row, const EndingPlayerInfo& entry, int rank, bool firstOfGroup);
    EndingAwardTableEntry MakeRow(platform::SceneObject& column, std::size_t indexInColumn);
    platform::TimedStep OpenPlainCurtain(double seconds);
    std::string Loc(const std::string& key) const;

    EndingHooks& hooks_;
    PodiumPlan podium_;
    std::vector<EndingAwardTableEntry> rows_;
    std::vector<int> revealed_;
    bool curtainOpen_ = false;
};

class EndingAwardCeremonyManager final : public EndingAwardCeremonyManager_Abstract {
public:
    using EndingAwardCeremonyManager_Abstract::EndingAwardCeremonyManager_Abstract;

    platform::Color RowColorOdd{0.93f, 0.89f, 0.80f, 1}, RowColorEven{0.99f, 0.97f, 0.91f, 1};
    platform::Handle<platform::RectTransform> StageBG;
    StageOffset Stage;
    // Masks whose height shrinks as the stage moves up.
    struct MaskHeightAdjustment {
        platform::Handle<platform::RectTransform> RT;
        float BaseHeight = 0, MinHeight = 0;
    };
    std::vector<MaskHeightAdjustment> MasksToReduceHeightsFrom;
    float CurtainSeconds = 1.2f;
    // Opens the big curtain when the client gave one (none: the plain curtain slides up).
    // Optional: only a client with the stage's big curtain gives one; none: the plain curtain slides up.
    OptionalHook<platform::TimedStep()> OpenBigCurtain;

    bool IsMobile() const override { return false; }

protected:
    platform::TimedStep WaitCurtains() override;
    void ConfigureEntry(EndingAwardTableEntry& row, const EndingPlayerInfo& entry, bool even, int rank,
                        bool firstOfGroup) override;
    void UpdateStageYOffset() override;
    int LeftRows(std::size_t count) const override { return LeftColumnRows(count, false); }
};

class EndingAwardCeremonyManager_M final : public EndingAwardCeremonyManager_Abstract {
public:
    using EndingAwardCeremonyManager_Abstract::EndingAwardCeremonyManager_Abstract;

    platform::Color RowSpriteOdd{0.90f, 0.86f, 0.96f, 1}, RowSpriteEven{0.97f, 0.95f, 1.0f, 1},
        RowSpriteYou{1.0f, 0.92f, 0.55f, 1};
    platform::Handle<platform::Button> ScoreNavButton, AccoladeNavButton;
    platform::Handle<platform::SceneObject> ScorePage, AccoladePage;
    platform::Handle<platform::SceneObject> ImageCandy1, ImageCandy2;
    int MaxEntriesLeft = 7;
    float CurtainTime = 0.8f;  // the curtain's opening time; the wait is 1.5 times it
    // Opens the phone curtain when the client gave one (none: the plain curtain slides up
    // over CurtainTime).
    // Optional: phones only; none: the plain curtain slides up.
    OptionalHook<void()> OpenMobileCurtain;

    void SetUpCharacters(const std::vector<EndingPlayerInfo>& players) override;
    bool IsMobile() const override { return true; }
    // Shows the tab's page (true: the accolades).
    void SelectTab(bool accolades);
    bool AccoladeTabSelected() const { return accoladeTab_; }

protected:
    platform::TimedStep WaitCurtains() override;
    void ConfigureEntry(EndingAwardTableEntry& row, const EndingPlayerInfo& entry, bool even, int rank,
                        bool firstOfGroup) override;
    int LeftRows(std::size_t count) const override { return LeftColumnRows(count, true, MaxEntriesLeft); }

private:
    bool accoladeTab_ = false;
};

// Builds the ceremony's objects under `parent` (the desktop or the phone layout).
EndingAwardCeremonyManager_Abstract& BuildCeremony(platform::SceneObject& parent, EndingHooks& hooks);

}  // namespace scrivora
