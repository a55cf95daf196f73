// Builds the curation pictures of a chain, lays them out up to four a row, and names them by place
// for the scripted players.
#include "modes/chain/presentation/CuratePictureModule.h"

#include <cmath>

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "core/StrongRandom.h"
#include "drawing/DrawingContainerLookup.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"

namespace scrivora {

using ChainModeMessages::ChainRoundEndState;
using ChainModeMessages::RoundEndSubPhase;

namespace {
// Neighbouring pictures sit 300 + 16 = 316 apart across and 230 + 16 = 246 apart down. Two rows
// take 2 * 230 + 16 = 476, which fits the 480 height given to the container in Build.
constexpr platform::Vector2 kPictureSize{300, 230};
constexpr float kPictureGap = 16;
}  // namespace

// Only the address of the services is kept, so they must outlive the module.
CuratePictureModule& CuratePictureModule::Build(platform::SceneObject& parent,
                                                const ChainPresentationServices& services, bool mobile) {
    auto* root = platform::SceneObject::Create("CurateModule", &parent);
    boxwidgets::Fill(*root);
    auto* module = root->AddComponent<CuratePictureModule>();
    module->services_ = &services;
    module->mobile_ = mobile;
    boxwidgets::Panel(*root, "Backdrop", {0, 0}, {1280, 720}, {0.95f, 0.93f, 0.88f, 1})->raycastTarget = false;
    module->TitleText = boxwidgets::Text(*root, "Title", {0, 300}, {1000, 70}, "", 40);
    module->TimerLabel = boxwidgets::Text(*root, "Timer", {560, 300}, {120, 60}, "", 36);
    module->CurateablePicContainer = &boxwidgets::Place(*root, "Pictures", {0, 40}, {1240, 480}).Object();
    module->Avatar = &ChainPresentationAvatar::Build(*root, "Winner", {0, -250}, {140, 200}, services);
    module->Avatar->Object().SetActive(false);
    module->timer = root->AddComponent<Timer>();
    // On desktop Viewer stays null, so every call through it is behind a null test.
    if (mobile) module->Viewer = &LargeMobileViewer_M::Build(*root, services);
    // The screen starts hidden. The two Activate methods and RevealCuratedPicture show it, and
    // Hide puts it away again.
    root->SetActive(false);
    return *module;
}

// The map is sorted by segment index, which gives the chain order. Handles that no longer point at
// a picture are skipped, so the result can be shorter than the map.
std::vector<CurateablePic_Base*> CuratePictureModule::Pictures() const {
    std::vector<CurateablePic_Base*> pictures;
    for (const auto& [idx, pic] : CurateablePicsByChainIdx)
        if (pic) pictures.push_back(pic.Get());
    return pictures;
}

// The map must end up empty here, because CreateImagesAsync takes the next picture's number from
// its size. The viewer is reset as well, since phone pictures register themselves with it.
void CuratePictureModule::ClearCurateablePics() {
    for (auto& [idx, pic] : CurateablePicsByChainIdx)
        if (pic) platform::SceneObject::DestroyImmediate(&pic->Object());
    CurateablePicsByChainIdx.clear();
    if (Viewer != nullptr) Viewer->Reset();
}

// The pictures are built at once and only their drawings come in later. A null chain still clears
// the old pictures and leaves the screen without any.
void CuratePictureModule::CreateImagesAsync(const std::shared_ptr<ChainSummary>& chain) {
    ClearCurateablePics();
    // The subscriptions hold weak pointers to the old counter. Replacing the object makes those
    // expire; the number inside is not compared anywhere here.
    generation_ = std::make_shared<int>(*generation_ + 1);
    CurrentChainForCurate = chain;
    if (!chain || !CurateablePicContainer) return;
    const bool dev = services_->Settings().devMode;
    const auto& parts = *chain->ChainSegments;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& part = parts[i];
        // The starter does not choose among their own drawings. The skipped segment still uses up
        // its index: if segment 0 is the starter's, the next two pictures have keys 1 and 2 but
        // the names Picture0 and Picture1.
        if (!dev && part.DrawerIdx == chain->ChainStarterIdx) continue;
        const auto drawer = services_->Player(part.DrawerIdx);
        // The first drawer worked from the start word, each later one from the guess in the
        // segment before. This reads the full chain, so it also holds when that earlier segment
        // has no picture.
        const std::string prompt = i == 0 ? chain->StartInfo.ChainStartWord : parts[i - 1].WordFromGuesser;
        // The scripted players find the pictures by their place on screen, from 0.
        const std::string name = "Curation.Picture" + std::to_string(CurateablePicsByChainIdx.size());
        // The cast gives both branches of the conditional the same pointer type.
        CurateablePic_Base* pic = mobile_
                                      ? static_cast<CurateablePic_Base*>(&CurateablePic_M::Build(
                                            *CurateablePicContainer, name, kPictureSize, *services_))
                                      : &CurateablePic::Build(*CurateablePicContainer, name, kPictureSize, *services_);
        // The viewer has to be set before Init, because the phone picture registers with it there.
        pic->SetViewer(Viewer);
        // A drawer who cannot be found gives an empty nick and head, and the picture then hides
        // those parts.
        pic->Init(drawer ? drawer->nick : std::string(), drawer ? drawer->character : std::string(),
                  static_cast<int>(i), prompt, drawer && drawer->id == services_->LocalId(),
                  [this](int idx) { RewardDrawingWithIdx(idx); });
        // Init gives the object a name made of nick and prompt, so the name for the scripted
        // players has to be put back afterwards.
        pic->Object().SetName(name);
        CurateablePicsByChainIdx[static_cast<int>(i)] = pic;
        // Without a drawing lookup the picture stays in place but gets no drawing.
        if (auto* drawings = services_->drawings ? services_->drawings() : nullptr) {
            platform::Handle<CurateablePic_Base> handle(pic);
            std::weak_ptr<int> generation = generation_;
            drawings->SubscribeToDrawingUntilFinal(
                part.GameDrawingId, [handle, generation](const DrawingContainerLookup::DrawingPtr& d) {
                    if (generation.expired() || !handle) return;
                    handle->ConfigureDrawing(d, CurateablePic_Abstract::UseCase::ChainCurate);
                });
        }
    }
    // Positions depend on the final number of pictures, so this waits until all are built.
    LayOut();
}

void CuratePictureModule::LayOut() {
    // Up to four pictures a row, rows centred.
    const auto pictures = Pictures();
    // With no pictures the row length is still 1, which keeps the division below from being by
    // zero.
    const std::size_t perRow = pictures.size() <= 4 ? std::max<std::size_t>(1, pictures.size()) : 4;
    // Rounds up: 5 pictures give (5 + 3) / 4 = 2 rows.
    const std::size_t rows = (pictures.size() + perRow - 1) / perRow;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const std::size_t row = i / perRow, col = i % perRow;
        // The last row may be shorter and is centred on its own count. With 6 pictures the second
        // row has min(4, 6 - 4) = 2, placed at x = -158 and 158.
        const std::size_t inRow = std::min(perRow, pictures.size() - row * perRow);
        const float x =
            (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * (kPictureSize.x + kPictureGap);
        // The first row is the highest: two rows lie at y = 123 and -123.
        const float y =
            (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * (kPictureSize.y + kPictureGap);
        platform::RectTransform::Of(pictures[i]->Object()).SetAnchoredPosition({x, y});
    }
}

// Without a chain nothing matches. The Activate methods use a mismatch as the sign to copy the
// state, RevealCuratedPicture as the sign that the result has not been shown yet.
bool CuratePictureModule::RoundStateMatchesLocalState(const ChainRoundEndState& state) const {
    const auto& c = CurrentChainForCurate;
    return c && state.CurrentChainStarterIdx == c->ChainStarterIdx &&
           state.HasDrawingBeenCurated == c->HasDrawingBeenCurated &&
           state.CuratedRewardedPlayerId == c->CuratedRewardedPlayerId &&
           state.CuratedDrawingIdxInActiveChain == c->CuratedDrawingIdxInActiveChain;
}

// Writes into the shared summary, so whoever else holds that chain sees the change too. The
// starter index is compared above but not copied.
void CuratePictureModule::UpdateLocalState(const ChainRoundEndState& state) {
    if (!CurrentChainForCurate) return;
    CurrentChainForCurate->HasDrawingBeenCurated = state.HasDrawingBeenCurated;
    CurrentChainForCurate->CuratedRewardedPlayerId = state.CuratedRewardedPlayerId;
    CurrentChainForCurate->CuratedDrawingIdxInActiveChain = state.CuratedDrawingIdxInActiveChain;
}

std::string CuratePictureModule::StarterNick() const {
    if (!CurrentChainForCurate) return {};
    const auto starter = services_->Player(CurrentChainForCurate->ChainStarterIdx);
    return starter ? starter->nick : std::string("?");
}

// May be called for each picking state. The first call sets the screen up; later ones only send
// the pick again, since a state still in the picking phase shows that the host has not recorded
// it. With no pick made yet, they do nothing more.
void CuratePictureModule::ActivateCuratorPerspective(const ChainRoundEndState& state, const SyncedTimerState& t) {
    if (state.RoundEndPhase != RoundEndSubPhase::Picking) return;
    if (!RoundStateMatchesLocalState(state)) UpdateLocalState(state);
    if (StartedCuratingPhase) {
        if (ChosenImageIdx >= 0) {
            LogHelper::Debug("We received a state that did not contain our pick (" + std::to_string(ChosenImageIdx) +
                             "), we'll resend it!");
            ForwardChosenImageIdxToHost();
        }
        return;
    }
    StartedCuratingPhase = true;
    IsLocalPlayerCurating = true;
    // Clears the pick of an earlier chain, which would otherwise be sent again with the next
    // picking state.
    ChosenImageIdx = -1;
    if (TitleText) TitleText->SetText(services_->Loc("ChooseFavouriteDrawing"));
    for (auto* pic : Pictures()) pic->SetIsCurating(true);
    Object().SetActive(true);
    // Only the curator's timer has an action at its end; the watchers' timer just counts down.
    if (timer != nullptr)
        timer->Activate(
            t, [this] { RewardRandomDrawing(); }, false);
    if (Viewer != nullptr) Viewer->SetVoteButton(true);
    if (ConfirmButton) ConfirmButton->Object().SetActive(false);
}

// Shares StartedCuratingPhase with the curator's method, so whichever ran first keeps the screen
// until Hide.
void CuratePictureModule::ActivateWatcherPerspective(const ChainRoundEndState& state, const SyncedTimerState& t) {
    if (state.RoundEndPhase != RoundEndSubPhase::Picking) return;
    if (!RoundStateMatchesLocalState(state)) UpdateLocalState(state);
    if (StartedCuratingPhase) return;
    StartedCuratingPhase = true;
    IsLocalPlayerCurating = false;
    if (TitleText) TitleText->SetText(services_->Smart("CuratePicturePleaseWait", {{"nick", StarterNick()}}));
    for (auto* pic : Pictures()) pic->SetIsCurating(false);
    Object().SetActive(true);
    if (timer != nullptr) timer->Activate(t, {}, false);
    if (Viewer != nullptr) Viewer->SetVoteButton(false);
}

// Both a player's choice and the time-out end here. The index is that of the chain segment, and -1
// stands for no picture. The chain summary is left alone, so the host's curated state still
// differs from it and RevealCuratedPicture runs for the curator too.
void CuratePictureModule::RewardDrawingWithIdx(int idx) {
    if (Viewer != nullptr) Viewer->Reset();
    if (timer != nullptr) timer->Deactivate();
    services_->Sound("buttonClip", 0.2f);
    ChosenImageIdx = idx;
    // Shows the result before the host answers and ends picking on all pictures, so a second click
    // does nothing.
    for (auto* pic : Pictures()) pic->DisplayAsCuratedImage(pic->IdxInChain() == idx);
    ForwardChosenImageIdxToHost();
}

void CuratePictureModule::RewardRandomDrawing() {
    const auto pictures = Pictures();
    // With nothing to choose from, the host is still told -1. That value is not sent again by
    // later picking states.
    if (pictures.empty()) {
        RewardDrawingWithIdx(-1);
        return;
    }
    const int n = static_cast<int>(pictures.size());
    const int pick = randomIndex ? randomIndex(n) : StrongRandom::RandInt(0, n);
    // The random number is a place in the list and must be turned into a segment index: with keys
    // 1 and 3, place 1 means segment 3. The clamp keeps a scripted number in range, so 7 out of 3
    // pictures becomes place 2.
    RewardDrawingWithIdx(pictures[static_cast<std::size_t>(std::clamp(pick, 0, n - 1))]->IdxInChain());
}

void CuratePictureModule::ForwardChosenImageIdxToHost() {
    if (services_->sendCuratedChoice) services_->sendCuratedChoice(ChosenImageIdx);
}

// Does not ask for StartedCuratingPhase, so a player who got no picking state sees the result as
// well.
void CuratePictureModule::RevealCuratedPicture(const ChainRoundEndState& state) {
    if (state.RoundEndPhase != RoundEndSubPhase::Curated || RoundStateMatchesLocalState(state)) return;
    // From here on the same state matches, so receiving it again does not replay the sound and the
    // figure.
    UpdateLocalState(state);
    IsLocalPlayerCurating = false;
    Object().SetActive(true);
    if (TitleText) TitleText->SetText(services_->Smart("FavouriteDrawing", {{"nick", StarterNick()}}));
    // Goes by the host's index, not the local pick, so the host has the last word.
    for (auto* pic : Pictures()) pic->DisplayAsCuratedImage(pic->IdxInChain() == state.CuratedDrawingIdxInActiveChain);
    if (Avatar != nullptr) {
        // If the rewarded player cannot be found, the figure stays as it was and the rest is still
        // shown.
        if (auto winner = services_->playerById ? services_->playerById(state.CuratedRewardedPlayerId) : std::nullopt) {
            Avatar->Object().SetActive(true);
            Avatar->SetAppearance(*winner, ChainPresentationAvatar::IconType::Draw, CharacterAnim::Win_StartThenLoop);
            Avatar->SetNickActive(true);
            Avatar->SetWordActive(false);
            Avatar->Show(false);
        }
    }
    if (timer != nullptr) timer->Deactivate();
    services_->Sound("rewardClip", 0.5f);
}

// Needed between two chains: CreateImagesAsync does not reset StartedCuratingPhase, and while it
// is set the Activate methods skip their set-up.
void CuratePictureModule::Hide() {
    ClearCurateablePics();
    StartedCuratingPhase = false;
    ChosenImageIdx = -1;
    if (Avatar != nullptr) Avatar->Object().SetActive(false);
    if (timer != nullptr) timer->Deactivate();
    Object().SetActive(false);
}

void CuratePictureModule::OnUpdate() {
    if (TimerLabel && timer != nullptr) {
        TimerLabel->Object().SetActive(timer->IsActive());
        // Rounds up so that 0 appears only once the time is over: 9.2 s shows 10 and 0.3 s shows
        // 1. A negative rest shows 0.
        if (timer->IsActive())
            TimerLabel->SetText(std::to_string(std::max(0, static_cast<int>(std::ceil(timer->TimeRemainingInSecF())))));
    }
}

}  // namespace scrivora
