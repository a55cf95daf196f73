// Prepares each chain's presentation, vote box and curation and dispatches the host's round-end
// states to them.
#include "modes/chain/presentation/ChainPresentationManager.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/log/LogHelper.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "modes/chain/presentation/ChainPresentationAvatar.h"
#include "modes/chain/presentation/PresentationStrokeArea.h"
#include "modes/chain/presentation/VoteBoxModule.h"
#include "modes/chain/presentation/LargeMobileViewer_M.h"
#include "modes/chain/presentation/VoteBoxModule_M.h"

namespace scrivora {

using ChainModeMessages::ChainRoundEndState;
using ChainModeMessages::RoundEndSubPhase;

ChainPresentationManager& ChainPresentationManager::Build(platform::SceneObject& parent,
                                                          ChainPresentationServices services, bool mobile) {
    auto* root = platform::SceneObject::Create("ChainPresentation", &parent);
    boxwidgets::Fill(*root);
    auto* manager = root->AddComponent<ChainPresentationManager>();
    // Kept on the heap under the manager because the parts built below receive a reference to it,
    // and the figures store its address. It must not be replaced or released while they exist.
    manager->services_ = std::make_unique<ChainPresentationServices>(std::move(services));
    const ChainPresentationServices& s = *manager->services_;

    auto* show = platform::SceneObject::Create("PresentationModule", root);
    boxwidgets::Fill(*show);
    boxwidgets::Panel(*show, "Backdrop", {0, 0}, {1280, 720}, {0.96f, 0.93f, 0.86f, 1})->raycastTarget = false;
    auto* module = show->AddComponent<ChainPresentationModule>();
    module->SetServices(s);
    auto* canvas = boxwidgets::Panel(*show, "Canvas", {0, 20}, {720, 405}, s.CanvasColour());
    canvas->raycastTarget = false;
    module->LineParent = &PresentationStrokeArea(canvas->Object(), "Lines");
    // Square blocks: the default grid (44 x 22) fills the picture's width.
    module->PixelArtModule = &BuildPixelArtDrawModule(
        *show, boxwidgets::Place(canvas->Object(), "PixelArt", {0, 0}, {720, 405}).Object(), {16, 16});
    // The figures stand at either side of the canvas: it ends at x = 360 and the right figure
    // covers 410 to 610, inside the 1280-wide backdrop's edge at 640.
    module->TaskAuthor = &ChainPresentationAvatar::Build(*show, "TaskAuthor", {-510, -40}, {200, 300}, s);
    module->TaskResponder = &ChainPresentationAvatar::Build(*show, "TaskResponder", {510, -40}, {200, 300}, s);
    module->IntroCardManager = &PresentationCardManager::Build(*show, s);
    // The module gets a pointer to the manager's own member, so both work on the same moderation
    // object.
    module->DrawingModeration = &manager->Moderation;
    manager->IntroCards = module->IntroCardManager;
    manager->PresentationModule = module;
    show->SetActive(false);

    // The two boxes are different types, so one branch is cast to their shared base to give the
    // conditional a common pointer type.
    manager->VoteModule = mobile ? static_cast<VoteBoxModule_Abstract*>(&VoteBoxModule_M::Build(*root, s))
                                 : &VoteBoxModule::Build(*root, s);
    manager->CurateModule = &CuratePictureModule::Build(*root, s, mobile);
    // Has to follow the building of the curation module, whose viewer the phone vote box shares.
    if (auto* phoneVote = dynamic_cast<VoteBoxModule_M*>(manager->VoteModule))
        phoneVote->Viewer = manager->CurateModule->Viewer;
    return *manager;
}

void ChainPresentationManager::SetProgressBar(IChainBubbleManager* bubbles) {
    if (PresentationModule != nullptr) PresentationModule->PresentationProgressBar = bubbles;
}

// Must run before the chain's first PresentAndVote state, which needs currentChain_ and the
// cleared flag to start the presentation. Both guards return before anything is changed, so a
// refused call leaves the previous chain in place.
void ChainPresentationManager::PrepareNewChain(const std::shared_ptr<ChainSummary>& chain) {
    if (services_->LocalIndex() == ChainPresentationServices::kNoPlayer) {
        LogHelper::Warn("Unable to start presentation if we have no local player!");
        return;
    }
    if (!chain) {
        LogHelper::Warn("Unable to start presentation if we have no chain!");
        return;
    }
    Object().SetActive(true);
    // Stops the manager's own steps from the previous chain before the modules are reset.
    StopAllSteps();
    currentChain_ = chain;
    StartedPresentationForCurrentChain = false;
    PresentationModule->Hide();
    VoteModule->Hide();
    // Old votes are cleared before the box is given the new chain, so they are not carried over to
    // it.
    VoteModule->ClearPreviousVotes();
    VoteModule->SetNewChain(chain);
    CurateModule->Hide();
    // Curation pictures are requested now, ahead of the Picking state that uses them. Outside dev
    // mode this happens only when the chain has several drawings from others.
    if (chain->HasMultipleDrawingsFromOthers() || services_->Settings().devMode) CurateModule->CreateImagesAsync(chain);
}

void ChainPresentationManager::HandleNewState(const ChainRoundEndState& state, const SyncedTimerState& timer) {
    // Copies are kept because they are needed after this call returns: GoFromPresentationToVote
    // reads both later, and the vote box is handed the address of latestTimer_, not of the
    // caller's argument.
    latestState_ = state;
    latestTimer_ = timer;
    switch (state.RoundEndPhase) {
        // This phase can arrive many times for one chain. The first state starts the presentation
        // and later ones only update the votes; without a prepared chain the state is stored and
        // nothing starts.
        case RoundEndSubPhase::PresentAndVote:
            if (StartedPresentationForCurrentChain) {
                VoteModule->UpdateVotesOnState(state, services_->Settings().anonymousVoting, &latestTimer_);
            } else if (currentChain_) {
                // Set before the module is activated, so the next state for this chain counts as a
                // vote update and does not start the presentation again.
                StartedPresentationForCurrentChain = true;
                PresentationModule->ActivateOnNewChain(currentChain_, state, timer,
                                                       [this] { GoFromPresentationToVote(); });
            }
            break;
        case RoundEndSubPhase::Picking:
            PresentationModule->Hide();
            VoteModule->Hide();
            // The chain's starter picks and everyone else watches: with starter index 2, the
            // client whose local index is 2 gets the curator's view.
            if (state.CurrentChainStarterIdx == services_->LocalIndex())
                CurateModule->ActivateCuratorPerspective(state, timer);
            else
                CurateModule->ActivateWatcherPerspective(state, timer);
            break;
        case RoundEndSubPhase::Curated:
            // Both are hidden here as well as in Picking, so the reveal does not depend on that
            // phase having been handled first.
            PresentationModule->Hide();
            VoteModule->Hide();
            CurateModule->RevealCuratedPicture(state);
            break;
        case RoundEndSubPhase::None: break;
    }
}

// Runs as the callback passed to the presentation module. It opens the box with the newest state,
// so if three states came in during the presentation, the third one is used.
void ChainPresentationManager::GoFromPresentationToVote() {
    PresentationModule->Hide();
    if (currentChain_ && latestState_) VoteModule->Activate(currentChain_, *latestState_, &latestTimer_);
}

void ChainPresentationManager::HandleVoteResultForWordMatch(bool wordsMatch) {
    VoteModule->ReactToWordMatch(wordsMatch);
}

// Also switches off the root, which PrepareNewChain turns on again. The current chain and its
// started flag are kept, so a later PresentAndVote state for the same chain does not replay the
// presentation.
void ChainPresentationManager::HideOnWrongState() {
    PresentationModule->Hide();
    VoteModule->Hide();
    CurateModule->Hide();
    Object().SetActive(false);
}

}  // namespace scrivora
