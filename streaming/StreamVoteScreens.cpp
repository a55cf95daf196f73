// Places the audience displays on the Chain and Sync match screens and drives them from each mode's
// player.
#include "streaming/StreamVoteScreens.h"

#include <utility>

#include "match/chatui/ChatPanelBuilder.h"
#include "modes/chain/presentation/ChainPresentationManager.h"
#include "modes/chain/presentation/VoteBoxModule.h"
#include "platform/runtime/SceneObject.h"
#include "streaming/AudienceVoteDisplayViews.h"

namespace scrivora {
namespace {

// Over the match screens (0) and the Sync curtain (5), under the pause and reconnect boxes.
constexpr int kOverlayOrder = 6;

// Where the displays sit on the 1280 x 720 screen: the vote box and the hat in the middle
// (the turn screens are hidden while the audience votes), the Sync counter in the bottom
// right corner beside the drawer's tools, the word-match bar where the vote box leaves
// room below the chain's two words.
constexpr platform::Vector2 kChainBoxCentre{0, 10};
constexpr platform::Vector2 kChainHatCentre{0, 10};
constexpr platform::Vector2 kSyncBoxCentre{160, 20};
constexpr platform::Vector2 kSyncCounterCentre{490, -290};
constexpr platform::Vector2 kWordMatchCentre{0, -120};

}  // namespace

// ---- Chain

ChainStreamVoteScreens& ChainStreamVoteScreens::Build(platform::Runtime& runtime,
                                                      const AudienceDisplayServices& services) {
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "ChainStreamDisplays", kOverlayOrder);
    auto* screens = canvas.AddComponent<ChainStreamVoteScreens>();
    screens->services_ = services;
    screens->Box = &BuildStreamVoteBox(canvas, services, kChainBoxCentre);
    screens->Hat = &BuildStreamVoteHat(canvas, services, kChainHatCentre);
    return *screens;
}

void ChainStreamVoteScreens::AttachWordMatch(ChainPresentationManager& manager) {
    auto* voteBox = dynamic_cast<VoteBoxModule*>(manager.VoteModule);
    if (voteBox == nullptr) return;  // the phone's vote box has no audience display
    // The bar replaces the plain "yes : no" text.
    if (platform::Label* counts = voteBox->AudienceCounts.Get()) {
        counts->Object().SetActive(false);
        voteBox->AudienceCounts = {};
    }
    WordMatch = &BuildStreamWordMatchVoteDisplay(voteBox->Object(), services_, kWordMatchCentre);
    ChainPresentationServices& presentation = manager.Services();
    const platform::Handle<StreamWordMatchVoteDisplay> display = WordMatch;
    auto shown = std::move(presentation.showAudienceVotes);
    // The notes say how to vote; the streaming host reads them to the audience.
    presentation.showAudienceVotes = [display, shown = std::move(shown), isHost = presentation.isHost](
                                         bool show, std::int32_t yes, std::int32_t no) {
        if (StreamWordMatchVoteDisplay* d = display.Get()) {
            if (show) {
                d->Show(yes, no, isHost && isHost());
            } else {
                d->Hide();
            }
        }
        if (shown) shown(show, yes, no);
    };
    auto finalised = std::move(presentation.finaliseAudienceVotes);
    presentation.finaliseAudienceVotes = [display, finalised = std::move(finalised)] {
        if (StreamWordMatchVoteDisplay* d = display.Get()) d->Finalise();
        if (finalised) finalised();
    };
}

void ChainStreamVoteScreens::ShowModeVote(std::int32_t /*numberOfVotes*/) {
    // Only the total: a hidden box opens with even bars, a shown one keeps its bars.
    if (StreamVoteBox* box = Box.Get(); box != nullptr && !box->Object().ActiveSelf()) box->Display({});
}

void ChainStreamVoteScreens::ShowModeVoteCounts(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) {
    if (StreamVoteBox* box = Box.Get()) box->Display(votes);
}

void ChainStreamVoteScreens::FinaliseModeVote(std::int32_t winner) {
    if (StreamVoteBox* box = Box.Get()) box->Finalise(static_cast<GameSpecialMode>(winner));
}

void ChainStreamVoteScreens::HideModeVoteBox() {
    if (StreamVoteBox* box = Box.Get()) box->Hide();
}

void ChainStreamVoteScreens::ShowSuggestHat(std::int32_t numberOfSuggestedWords, bool isHost) {
    if (StreamVoteHat* hat = Hat.Get()) hat->Show(numberOfSuggestedWords, isHost);
}

void ChainStreamVoteScreens::HideSuggestHat() {
    if (StreamVoteHat* hat = Hat.Get()) hat->Hide();
}

// ---- Sync

SyncStreamVoteScreens& SyncStreamVoteScreens::Build(platform::Runtime& runtime,
                                                    const AudienceDisplayServices& services) {
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "SyncStreamDisplays", kOverlayOrder);
    auto* screens = canvas.AddComponent<SyncStreamVoteScreens>();
    screens->Box = &BuildStreamVoteBox(canvas, services, kSyncBoxCentre);
    StreamGuessCounter& counter = BuildStreamGuessCounter(canvas, kSyncCounterCentre);
    counter.Hide();
    screens->Counter = &counter;
    return *screens;
}

void SyncStreamVoteScreens::DisplayVotes(const WireOrderedMap<GameSpecialMode, std::int32_t>& votes) {
    if (StreamVoteBox* box = Box.Get()) box->Display(votes);
}

void SyncStreamVoteScreens::FinaliseVote(GameSpecialMode winner) {
    if (StreamVoteBox* box = Box.Get()) box->Finalise(winner);
}

void SyncStreamVoteScreens::HideVoteBox() {
    if (StreamVoteBox* box = Box.Get()) box->Hide();
}

void SyncStreamVoteScreens::ShowGuessCounter(std::int32_t engaged, std::int32_t total, std::int32_t correct) {
    if (StreamGuessCounter* counter = Counter.Get()) counter->Set(engaged, total, correct);
}

void SyncStreamVoteScreens::HideGuessCounter() {
    if (StreamGuessCounter* counter = Counter.Get()) counter->Hide();
}

}  // namespace scrivora
