#pragma once
// The battle-royale leaderboard box on screen: the panel with its title and close button,
// the month selector, the loading state (status text and loader), and the loaded state
// with the three pedestals, the own rank and percentile, the reward hint and the list of
// the top ten with the divider and the own row below. BRLeaderboardScreen copies the
// board's view into these widgets once per frame, so the board stays the one place that
// decides what is shown. Main thread only.
//
//   BRLeaderboard& board = BuildBRLeaderboardBox(root, hooks, look);  // in a box template
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/TextLookup.h"
#include "ui/characters/CharacterViews.h"
#include "modes/ai/royale/BRLeaderboard.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace scrivora {

// What the box's widgets need beyond the board's hooks.
struct BRLeaderboardBoxLook {
    // UI texts by key name; none: the key itself.
    const TextLookup* uiTexts = nullptr;
    // The client's heads; none: no heads.
    ICharacterViews* characters = nullptr;
};

// One list row (BRLeaderboardRankingEntry) on screen.
struct BRLeaderboardRowWidgets {
    platform::Handle<platform::SceneObject> Root;
    platform::Handle<platform::Image> Background;
    platform::Handle<platform::Label> Rank, Nick, Score, Wins;
    platform::Handle<PlayerHeadView> CharHead;
};

struct BRPedestalWidgets {
    platform::Handle<platform::SceneObject> Root;
    platform::Handle<platform::Label> Nick, Score;
    platform::Handle<PlayerHeadView> Head;
};

class BRLeaderboardScreen final : public platform::Component {
public:
    // At most this many list rows are shown, whatever the answer holds.
    static constexpr std::size_t kRows = 10;

    platform::Handle<BRLeaderboard> Board;
    platform::Handle<platform::Label> StatusText, DateHeader, RankText, PercentageText, RewardHintText;
    platform::Handle<platform::SceneObject> LoadingState, Loader, LoadedState;
    platform::Handle<platform::Button> PrevButton, NextButton, CloseButton;
    platform::Handle<platform::SceneObject> OwnInTop10BG, OwnInExtensionBG, Divider;
    std::array<BRPedestalWidgets, 3> Pedestals;
    std::array<BRLeaderboardRowWidgets, kRows> Rows;
    BRLeaderboardRowWidgets OwnBottomRow;

    // Runs the board's Show once the box is live (its request is a step of the board,
    // which a box still being built cannot start).
    bool showOnStart = false;

    // Copies the board's view into the widgets (each frame; also callable at once).
    void Apply();

protected:
    void OnStarted() override;
    void OnUpdate() override { Apply(); }
};

// Builds the box into `root` (a box template's fresh object): the board configured with
// `hooks`, its widgets and their binder. Closing the board destroys `root` with them.
BRLeaderboard& BuildBRLeaderboardBox(platform::SceneObject& root, BRLeaderboardHooks hooks,
                                     const BRLeaderboardBoxLook& look);

}  // namespace scrivora
