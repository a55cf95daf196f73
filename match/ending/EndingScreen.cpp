// Builds the ending screen in code over the match's screens: ceremony, slides, chat and confetti.
#include "match/ending/EndingScreen.h"

#include "app/dialogs/BoxWidgets.h"
#include "drawing/DrawingContainerLookup.h"
#include "lobby/trust/PlayerPraiser.h"
#include "match/MatchContext.h"
#include "match/accolades/AccoladeTexts.h"
#include "match/round/LeaveGameHelper.h"
#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"
#include "net/sync/CommonConnectionMessages.h"
#include "net/sync/CommonGameModeMessages.h"
#include "net/sync/MatchSyncController.h"
#include "platform/runtime/Runtime.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {

using platform::SceneObject;

namespace {

// Rounds are numbered from 1 and follow each other; the first without chains ends them.
constexpr std::uint32_t kMaxRounds = 64;

// True when the store can resolve the id. Both drawing hooks filter through this, so an id from a
// chain whose drawing the store lacks is not handed to the slides.
bool Stored(const DrawingContainerLookup& drawings, std::int32_t drawingId) {
    return drawings.GetDrawing(drawingId) != nullptr;
}

}  // namespace

// Takes back what BuildEndingScreen registered on the round manager, which would otherwise keep a
// pointer to an ending manager destroyed with this screen. Round is a handle, so if the round
// manager went first there is nothing to undo.
EndingScreen::~EndingScreen() {
    if (RoundManager* rm = Round.Get()) {
        rm->SetEndingManager(nullptr);
        rm->ScenePartner().onConfetti = nullptr;
        rm->ScenePartner().onConfettiBomb = nullptr;
    }
}

// Fills just the hooks that are still empty, so whatever the caller set wins. The lambdas hold
// plain references and pointers to the round manager, its match and its stores, which therefore
// have to live as long as the hooks are called.
void FillEndingHooksFromMatch(EndingHooks& hooks, RoundManager& rm) {
    RoundManager* round = &rm;
    if (!hooks.findPlayer)
        hooks.findPlayer = [round](const std::string& id) -> std::optional<EndingPlayerView> {
            const auto found = round->SpawnedPlayersById.find(id);
            // An id that maps to a null player counts as not found, the same as an id missing from
            // the map.
            if (found == round->SpawnedPlayersById.end() || found->second == nullptr) return std::nullopt;
            const ZoPlayer& player = *found->second;
            EndingPlayerView view;
            view.nick = player.DisplaySafeName();
            view.playerIndex = player.PlayerIndex;
            view.isLocal = &player == round->LocalPlayer();
            // The character comes from the settings record, not from the spawned object. Without a
            // sync controller or an entry for the id the view is still returned, with an empty
            // characterId.
            if (auto* sync = round->MatchSyncController())
                if (auto entry = sync->GetPlayerFromGameSpec(id)) view.characterId = entry->AvatarId;
            return view;
        };
    // Captures the client and reads `running` at each call, so the answer follows the match
    // running at that moment and is null when there is none. The next two hooks work the same way,
    // answering an empty id and false.
    if (!hooks.gameSpec)
        hooks.gameSpec = [&client = rm.Match().ClientMatch()]() -> const GameSpec* {
            auto* sync = client.running;
            return sync && sync->GameSpec ? sync->GameSpec.get() : nullptr;
        };
    if (!hooks.ownId)
        hooks.ownId = [&client = rm.Match().ClientMatch()] {
            auto* sync = client.running;
            return sync ? sync->Match().LocalPlayerId() : std::string();
        };
    if (!hooks.inRelayMatch)
        hooks.inRelayMatch = [&client = rm.Match().ClientMatch()](const std::string& id) {
            auto* sync = client.running;
            return sync != nullptr && sync->Match().GetPlayerFromUserId(id).has_value();
        };
    if (!hooks.startDrawings)
        hooks.startDrawings = [&match = rm.Match(), &store = rm.Drawings()](std::uint8_t playerIndex) {
            std::vector<EndingDrawing> drawings;
            const GameChainLookup& chains = match.Chains();
            // Stops at the first round that has no chain owners; kMaxRounds bounds the walk even
            // if rounds never run out.
            for (std::uint32_t round = 1; round <= kMaxRounds && !chains.GetChainOwners(round).empty(); ++round) {
                const auto* chain = chains.TryGetChainByPlayerIdx(playerIndex, round);
                // Element 0 has to be the start word and element 1 the drawing made from it, so a
                // shorter chain has no picture yet. The round is skipped, not the rest of the
                // walk, because later rounds may still have one.
                if (chain == nullptr || chain->size() < 2) continue;
                const auto* start = dynamic_cast<const IGameChainStart*>((*chain)[0].get());
                const auto* drawing = dynamic_cast<const GameDrawing*>((*chain)[1].get());
                if (start == nullptr || drawing == nullptr || !Stored(store, drawing->DrawingId)) continue;
                drawings.push_back({drawing->DrawingId, start->GetStartWord(), false});
            }
            return drawings;
        };
    if (!hooks.allDrawings)
        hooks.allDrawings = [&match = rm.Match(), &store = rm.Drawings()](std::uint8_t playerIndex) {
            std::vector<EndingDrawing> drawings;
            for (const auto& [prompt, id] : match.Chains().GetAllDrawingIds(playerIndex))
                if (Stored(store, id)) drawings.push_back({id, prompt, false});
            return drawings;
        };
    if (hooks.design == nullptr) hooks.design = round->Hooks().design;
    // Copies the uiTexts pointer now, so the caller has to set hooks.uiTexts before this function
    // runs; a later change to it does not reach this hook.
    if (!hooks.accoladeTexts)
        hooks.accoladeTexts = [lookup = hooks.uiTexts, &match = rm.Match()](
                                  const AccoladeMessages::AwardedAccolade& accolade, const std::string& nick) {
            const AccoladeTexts::TextLookup texts = UiTextFunction(lookup);
            auto shown = AccoladeTexts::GetTitleAndDesc(accolade, nick, match.Accolades(), texts);
            return std::make_pair(shown.Title, shown.Description);
        };
    if (!hooks.returnLobby) hooks.returnLobby = [&match = rm.Match()] { LeaveGameHelper::ReturnLobby(match); };
    if (!hooks.sendReturnToLobbyAnnouncement)
        hooks.sendReturnToLobbyAnnouncement = [&client = rm.Match().ClientMatch()] {
            if (auto* sync = client.running)
                sync->SendToEveryoneExcludingSelf(std::make_shared<CommonConnectionMessages::ReturnToLobbyAnnounce>(),
                                                  false);
        };
}

ConfettiHooks ConfettiHooksFromMatch(RoundManager& roundManager) {
    ConfettiHooks hooks;
    // Goes through a handle because the confetti handler may ask after the round manager is gone;
    // the answer is then false.
    hooks.gameIsEnding = [owner = platform::Handle<RoundManager>(&roundManager)] {
        const RoundManager* rm = owner.Get();
        return rm != nullptr && rm->GameIsEnding;
    };
    hooks.sendToOthers = [&client = roundManager.Match().ClientMatch()](const SerializableV2& at) {
        auto* sync = client.running;
        // With no match running there is nobody to send to, and the confetti stays local.
        if (sync == nullptr) return;
        auto msg = std::make_shared<CommonGameModeMessages::ConfettiMsg>();
        msg->ViewPosition = at;
        sync->SendToEveryoneExcludingSelf(msg, false);
    };
    return hooks;
}

// Completes the hooks first, then builds the parts, then the manager that drives them, and
// connects the round manager last, when everything it can call exists. With a null round manager
// the screen runs on the caller's hooks alone.
EndingScreen& BuildEndingScreen(platform::Runtime& runtime, EndingHooks hooks, RoundManager* roundManager,
                                ConfettiHooks confettiHooks) {
    if (roundManager != nullptr) {
        FillEndingHooksFromMatch(hooks, *roundManager);
        ConfettiHooks fromMatch = ConfettiHooksFromMatch(*roundManager);
        // The match's version is taken one hook at a time, so a caller can replace one of them and
        // keep the other.
        if (!confettiHooks.gameIsEnding) confettiHooks.gameIsEnding = std::move(fromMatch.gameIsEnding);
        if (!confettiHooks.sendToOthers) confettiHooks.sendToOthers = std::move(fromMatch.sendToOthers);
    }
    SceneObject* root = &MakeScreenCanvas(runtime, "EndingScreen", 50);  // over the match's screens
    auto* screen = root->AddComponent<EndingScreen>(std::move(hooks));
    // The parameter was moved from on the line before, so from here on the component's copy is the
    // one to read; the parts are built against it.
    EndingHooks& h = screen->hooks;
    screen->Round = roundManager;

    auto& holder = boxwidgets::Place(*root, "Ending", {0, 0}, {1280, 720});
    screen->Ceremony = &BuildCeremony(holder.Object(), h);
    screen->Accolades = &BuildAccolades(holder.Object(), h);
    if (h.isMobile) {
        // The phone shows the slides on the ceremony's accolade tab.
        if (auto* phone = dynamic_cast<EndingAwardCeremonyManager_M*>(screen->Ceremony))
            phone->AccoladePage = &screen->Accolades->Object();
    }
    auto& chat = boxwidgets::Place(holder.Object(), "EndingChat", {-440, -60}, {380, 520});
    screen->ChatArea = &chat.Object();
    if (h.buildChat) h.buildChat(chat.Object());
    auto* back = boxwidgets::TextButton(holder.Object(), EndingManager::kBackToLobbyName, {-500, 320}, {240, 52},
                                        h.uiTexts ? h.uiTexts->UiText("BackToLobby") : "Back to lobby", {});
    screen->BackToLobby = back;
    if (h.buildMenuButtons) h.buildMenuButtons(holder.Object());

    // The confetti layer over everything; taps on the screen reach its handler.
    auto& layer = boxwidgets::Place(*root, "ConfettiLayer", {0, 0}, {0, 0});
    boxwidgets::Fill(layer.Object());
    // Takes over the confetti hooks, which is why they are completed at the top of the function.
    auto* confetti = layer.Object().AddComponent<ConfettiHandler>(std::move(confettiHooks));
    confetti->ConfettiParent = &layer;
    screen->Confetti = confetti;

    EndingManager* manager = nullptr;
    // The manager sits on its own child of the holder, so it is destroyed together with the parts
    // it points to.
    SceneObject* managerObject = SceneObject::Create(runtime, "EndingManager", &holder.Object());
    if (h.isMobile) {
        manager = managerObject->AddComponent<EndingManager_M>(h);
    } else {
        manager = managerObject->AddComponent<EndingManager>(h);
    }
    // All parts are assigned before Install() below, so it can count on them. Without a
    // buildPraiser hook, PlayerPraiser keeps its default.
    manager->CeremonyManager = screen->Ceremony;
    manager->AccoladeManager = screen->Accolades;
    manager->BackToLobbyButton = back;
    manager->ChatArea = &chat.Object();
    if (h.buildPraiser) manager->PlayerPraiser = h.buildPraiser(holder.Object(), h);
    screen->Manager = manager;
    manager->Install();

    if (roundManager != nullptr) {
        roundManager->SetEndingManager(manager);
        // The callbacks stay with the round manager, so they hold a handle and do nothing once the
        // handler is destroyed.
        const platform::Handle<ConfettiHandler> handler(confetti);
        // The router passes the position first and the sender second; SpawnRemoteConfetti takes
        // them the other way round.
        roundManager->ScenePartner().onConfetti = [handler](const SerializableV2& at, const std::string& sender) {
            if (auto* c = handler.Get()) c->SpawnRemoteConfetti(sender, at);
        };
        roundManager->ScenePartner().onConfettiBomb = [handler](const WireOrderedMap<Platform, std::int32_t>& b) {
            if (auto* c = handler.Get()) c->SpawnConfettiBomb(b);
        };
    }
    return *screen;
}

}  // namespace scrivora
