// The Chain screen's round counter and the head row of players still choosing or accepting.
#include "modes/chain/widgets/ChainMatchWidgets.h"

#include <memory>

#include "app/dialogs/BoxWidgets.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/widgets/ChainRoundInfoDisplay.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "ui/timer/TimerEffects.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;

// Builds the round counter and the row of waiting heads under one area of the canvas and returns
// them as two interface pointers. The builder wires label, timer and text effect into the display,
// starts both widgets hidden and leaves their adapters with a holder component on the area.
// Activating the head row turns player indices into players through the supplied function, then
// shows, fills and places the heads. The row adapter and the player lookup both keep handles, so a
// call after their target is destroyed does nothing or finds nobody.
constexpr Color kInk{0.20f, 0.17f, 0.15f, 1};
constexpr float kHeadStep = 62;

// The Chain player's head row over the waiting heads of the lobby cards: the player indices
// the state names become the players of the running match.
class ChainHeadRow final : public IWaitForPlayersCharHeadRow {
public:
    ChainHeadRow(WaitForPlayersCharHeadRow& row, WaitingPlayersOf players) : row_(&row), players_(std::move(players)) {}

    void Activate(const std::vector<std::uint8_t>& playerIdx) override {
        WaitForPlayersCharHeadRow* row = row_.Get();
        if (row == nullptr) return;
        // Without a lookup function the list is empty, yet the row is still activated with it,
        // which clears the way for a row without heads.
        const std::vector<WaitingPlayer> players = players_ ? players_(playerIdx) : std::vector<WaitingPlayer>{};
        // The builder and Hide both leave this object inactive, so each activation has to switch
        // it on again.
        row->Object().SetActive(true);
        row->Activate(players);
        // Takes the same list as the activation above, so heads and places come from one lookup.
        row->PlaceInRow(players, kHeadStep);
    }
    void UpdateMarks(const WireOrderedMap<std::uint8_t, bool>& submittedByIdx) override {
        // The row wants a std::map, so the pairs are copied over; the row's visibility is left as
        // it is.
        if (WaitForPlayersCharHeadRow* row = row_.Get())
            row->UpdateSubmissionStates(std::map<std::uint8_t, bool>(submittedByIdx.begin(), submittedByIdx.end()));
    }
    void Hide() override {
        if (WaitForPlayersCharHeadRow* row = row_.Get()) {
            row->Hide();
            row->Object().SetActive(false);
        }
    }

private:
    platform::Handle<WaitForPlayersCharHeadRow> row_;
    WaitingPlayersOf players_;
};

// Owns the adapters beside the widgets they drive.
class ChainMatchWidgetsHolder final : public platform::Component {
public:
    // The builder hands out raw pointers to these two adapters, so replacing or resetting one
    // leaves its caller's pointer dangling.
    std::unique_ptr<ChainRoundInfoDisplay> roundInfo;
    std::unique_ptr<ChainHeadRow> headRow;
};

platform::ObjectTemplate HeadTemplate(ICharacterViews* characters) {
    if (characters == nullptr) return {};
    // The lambda keeps the bare pointer, so the character views must outlive every head made from
    // this template.
    return {"WaitingHead", [characters](SceneObject& o) {
                platform::RectTransform::Of(o).SetSizeDelta({56, 64});
                characters->AddHoverHead(o);
            }};
}

}  // namespace

WaitingPlayersOf PlayersOfMatch(ChainRoundManager& roundManager) {
    // Scans the spawned players once per requested index, so the result follows the request: [3,
    // 1] gives player 3, then player 1. An index with no spawned player adds no entry, which can
    // make the result shorter than the request.
    return [owner = platform::Handle<ChainRoundManager>(&roundManager)](const std::vector<std::uint8_t>& playerIdx) {
        std::vector<WaitingPlayer> players;
        if (const ChainRoundManager* rm = owner.Get())
            for (const std::uint8_t idx : playerIdx)
                for (const auto& [id, player] : rm->SpawnedPlayersById)
                    if (player != nullptr && player->PlayerIndex == idx)
                        players.push_back({idx, player->CharacterName, player->DisplaySafeName()});
        return players;
    };
}

ChainMatchWidgets BuildChainMatchWidgets(SceneObject& canvas, SmartTextFn smartText, ICharacterViews* characters,
                                         WaitingPlayersOf players, MatchWidgets* publishTo) {
    auto& area = boxwidgets::Place(canvas, "ChainMatchWidgets", {0, 0}, {1280, 720});
    auto* holder = area.Object().AddComponent<ChainMatchWidgetsHolder>();

    auto& counter = boxwidgets::Place(area.Object(), "RoundInfoDisplay", {530, 318}, {200, 76});
    auto* display = counter.Object().AddComponent<RoundInfoDisplay>(std::move(smartText), publishTo);
    platform::Label* round = boxwidgets::Text(counter.Object(), "RoundText", {0, 18}, {200, 34}, "", 24);
    round->color = kInk;
    // Neither label takes pointer hits, so they don't block what lies beneath them.
    round->raycastTarget = false;
    display->RoundText = round;
    platform::Label* seconds = boxwidgets::Text(counter.Object(), "PhaseTimer", {0, -18}, {200, 38}, "", 32);
    seconds->color = kInk;
    seconds->raycastTarget = false;
    auto* timer = counter.Object().AddComponent<scrivora::Timer>();
    auto* effect = seconds->Object().AddComponent<TimerEffectText>();
    effect->Text = seconds;
    effect->_countUp = false;
    // Links the countdown to the seconds label; the timer reaches the label only through this
    // effect.
    timer->TimerEffects.emplace_back(effect);
    display->Timer = timer;
    counter.Object().SetActive(false);
    holder->roundInfo = std::make_unique<ChainRoundInfoDisplay>(*display);

    auto& heads = boxwidgets::Place(area.Object(), "WaitingHeads", {0, -318}, {900, 70});
    auto* container = SceneObject::Create("Heads", &heads.Object());
    boxwidgets::Fill(*container);
    auto* row = heads.Object().AddComponent<WaitForPlayersCharHeadRow>();
    row->CharHeadTemplate = HeadTemplate(characters);
    row->CharHeadContainer = container;
    heads.Object().SetActive(false);
    // The row and its template must be set up by now, since the adapter only forwards to them.
    holder->headRow = std::make_unique<ChainHeadRow>(*row, std::move(players));
    return {holder->roundInfo.get(), holder->headRow.get()};
}

}  // namespace scrivora
