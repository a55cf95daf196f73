// Builds the Chain scene's match screen canvas with its turn screens and the canvas hooks of the
// running match.
#include "modes/chain/ChainMatchSceneScreens.h"

#include <functional>
#include <memory>

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/canvas/CanvasServices.h"
#include "match/MatchCanvasAnswers.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "match/chatui/IngameChat.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/ContentModerationManager.h"
#include "match/moderation/ModerationPanelBuilder.h"
#include "match/round/ModeSceneSteps.h"
#include "match/playerlist/PlayerListFacade.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "modes/chain/presentation/ChainPresentationManager.h"
#include "modes/chain/presentation/DisplayedDrawnPicture.h"
#include "modes/chain/presentation/PictureModerationCover.h"
#include "modes/chain/presentation/PresentationLineSpawner.h"
#include "modes/chain/screens/ChainMatchScreens.h"
#include "modes/chain/widgets/ChainMatchWidgets.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

// The screens' match: a weak handle, as the screens may outlive the round manager.
using Owner = platform::Handle<ChainRoundManager>;

// Gives null in three cases: the round manager is gone, no local player has been spawned yet, or
// the player is of another type, since dynamic_cast passes a null pointer through and rejects a
// foreign type. Callers therefore need one null check for all three.
ChainZoPlayer* LocalOf(const Owner& owner) {
    ChainRoundManager* rm = owner.Get();
    return rm != nullptr ? dynamic_cast<ChainZoPlayer*>(rm->Session().localPlayer) : nullptr;
}

// The match's active chat panel, or null.
const IngameChat* ActiveChatOf(const Owner& owner) {
    // Asks for the active panel at each call instead of keeping a pointer, because the match's
    // in-game chat is destroyed at the match end, while the screens may still be asking.
    ChainRoundManager* rm = owner.Get();
    return rm != nullptr ? rm->Match().Panels().Active() : nullptr;
}

// The local Chain player's actions, looked up at each call (none yet: nothing is sent).
class LocalChainPlayerActions final : public IChainPlayerActions {
public:
    explicit LocalChainPlayerActions(Owner owner) : owner_(std::move(owner)) {}
    void SendOwnWord(std::uint8_t index) override {
        if (ChainZoPlayer* p = Local()) p->SendOwnWord(index);
    }
    void ForwardWordChoiceToHost(const std::string& word) override {
        if (ChainZoPlayer* p = Local()) p->ForwardWordChoiceToHost(word);
    }
    void ForwardWordAcceptToHost(bool accept) override {
        if (ChainZoPlayer* p = Local()) p->ForwardWordAcceptToHost(accept);
    }
    void SubmitGuess(const std::string& guess, bool isResend) override {
        if (ChainZoPlayer* p = Local()) p->SubmitGuess(guess, isResend);
    }
    void SubmitFinalDrawing(std::int32_t drawingId, const std::vector<LineInformation>& lines, bool isResend) override {
        if (ChainZoPlayer* p = Local()) p->SubmitFinalDrawing(drawingId, lines, isResend);
    }
    // The id is zeroed before the lookup, so a caller that ignores the result reads 0 and not an
    // uninitialised value when there is no local player.
    bool TryGenDrawingId(std::int32_t& drawingId) const override {
        drawingId = 0;
        const ChainZoPlayer* p = Local();
        return p != nullptr && p->TryGenDrawingId(drawingId);
    }
    // Without a local player the stroke comes back unchanged, so the drawing code can go on with
    // the returned line whether or not it was sent.
    LineInformation DistributeDrawingPartial(const LineInformation& line) override {
        ChainZoPlayer* p = Local();
        return p != nullptr ? p->DistributeDrawingPartial(line) : line;
    }
    void DistributeDrawingFully() override {
        if (ChainZoPlayer* p = Local()) p->DistributeDrawingFully();
    }
    void SendPixelArtUpdate(const std::vector<std::uint8_t>& png) override {
        if (ChainZoPlayer* p = Local()) p->SendPixelArtUpdate(png);
    }
    void DrawCallUpdatePrecise(std::int32_t lineId, std::int32_t color) override {
        if (ChainZoPlayer* p = Local()) p->DrawCallUpdatePrecise(lineId, color);
    }
    void DrawCallUpdateRow(std::int32_t fromId, std::int32_t toId, std::int32_t color) override {
        if (ChainZoPlayer* p = Local()) p->DrawCallUpdateRow(fromId, toId, color);
    }
    void DrawCallDeletePrecise(std::int32_t lineId) override {
        if (ChainZoPlayer* p = Local()) p->DrawCallDeletePrecise(lineId);
    }
    void DrawCallUpdatePosition(std::int32_t lineId, std::int32_t drawId, const LineInformation& line) override {
        if (ChainZoPlayer* p = Local()) p->DrawCallUpdatePosition(lineId, drawId, line);
    }
    void DrawCallDeleteRow(std::int32_t fromId, std::int32_t toId) override {
        if (ChainZoPlayer* p = Local()) p->DrawCallDeleteRow(fromId, toId);
    }
    void DrawCallClear() override {
        if (ChainZoPlayer* p = Local()) p->DrawCallClear();
    }

private:
    // Resolved again for each action, so these actions can be built before the player is spawned
    // and start to work once it is. The result must not be stored across calls.
    ChainZoPlayer* Local() const { return LocalOf(owner_); }
    Owner owner_;
};

// The in-match canvas's hooks: the match's brush options, the player lists' ready mark
// and the pictures' background colour.
class MatchChainCanvasHooks final : public ChainPictureCanvasHooks {
public:
    MatchChainCanvasHooks(platform::Runtime& runtime, ChainRoundManager& roundManager)
        : ChainPictureCanvasHooks(roundManager.Match().Widgets().lastCanvasColour),
          runtime_(runtime),
          match_(roundManager.Match()),
          owner_(&roundManager) {}
    // The brush options are read from the running match's spec at each call, through the weak
    // handle. The runtime and match are plain references, so both have to outlive these hooks.
    MatchBrushOptions BrushOptions() const override { return MatchBrushOptionsOf(mode_scene::RunningSpec(owner_)); }
    void SetLocalReady() override { player_lists::SetLocalReady(match_); }
    double UnscaledTime() const override { return runtime_.UnscaledTime(); }

private:
    platform::Runtime& runtime_;
    MatchContext& match_;
    Owner owner_;
};

// Owns what the screens share, on the screen canvas: destroyed with the scene, after
// every screen component ran its destroy hooks.
class ChainSceneScreensHolder final : public platform::Component {
public:
    // The services are a copy of the sources' own, so the defaults filled in below stay with this
    // scene and leave the caller's struct as it was. A greenLight that the sources bring is kept.
    ChainSceneScreensHolder(platform::Runtime& runtime, const ChainSceneScreenSources& sources,
                            ChainRoundManager& roundManager)
        : services(sources.services),
          player(&roundManager),
          shares(runtime, roundManager.Match().Shortcuts(), &roundManager, sources.reconnectPromptShown),
          hooks(runtime, roundManager) {
        // The player's own text is never shown to them blocked.
        if (services.match == nullptr) services.match = &roundManager.Match();
        if (!services.greenLight) services.greenLight = mode_scene::GreenLightThroughModeration(roundManager.Match());
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // screens go while the context, hooks, shares, player actions and services they were given by
    // address still exist. A new member that the screens point to belongs above them.
    MatchScreenServices services;
    LocalChainPlayerActions player;
    ModeScreenShares<ChainRoundManager> shares;
    MatchChainCanvasHooks hooks;
    ChainScreenContext context;
    std::unique_ptr<ChainMatchScreens> screens;
};

// `drawings`: the match's client's store (null for the census, which builds no screens).
void FillContext(ChainScreenContext& context, const ChainSceneScreenSources& sources, const Owner& owner,
                 DrawingContainerLookup* drawings) {
    // Each closure copies the weak handle and not the reference parameter, which would dangle once
    // this function returns. With no round manager or no active panel the three chat questions
    // answer false, so the screens act as if no chat were open.
    context.chat.chatIsSelected = [owner] {
        const IngameChat* chat = ActiveChatOf(owner);
        return chat != nullptr && chat->ChatIsSelected();
    };
    context.chat.chatWasJustClosed = [owner] {
        const IngameChat* chat = ActiveChatOf(owner);
        return chat != nullptr && chat->ChatWasJustClosed();
    };
    context.chat.chatIsSelectedAndFilled = [owner] {
        const IngameChat* chat = ActiveChatOf(owner);
        return chat != nullptr && chat->ChatIsSelectedAndFilled();
    };
    context.setPleaseWait = [owner](bool on) {
        if (ChainZoPlayer* p = LocalOf(owner)) p->SetPleaseWait(on);
    };
    context.setLocalReady = [owner] {
        if (ChainRoundManager* rm = owner.Get()) player_lists::SetLocalReady(rm->Match());
    };
    context.showPromptBox = sources.showPromptBox;
    // Looks up the local player's index in the synced guess state: with an entry 2 -> 7, player 2
    // gets drawingId 7 and true. If the state has not arrived or has no entry for the player, the
    // answer is false and drawingId keeps the caller's value.
    context.assignedGuessDrawing = [owner](std::int32_t& drawingId) {
        ChainRoundManager* rm = owner.Get();
        const ChainZoPlayer* p = LocalOf(owner);
        if (rm == nullptr || p == nullptr || !rm->SyncedState || !rm->SyncedState->GuessState) return false;
        const std::int32_t* id = rm->SyncedState->GuessState->PlayerToDrawings.find_value(p->PlayerIndex);
        if (id == nullptr) return false;
        drawingId = *id;
        return true;
    };
    // Captures the store as a plain pointer, unlike the weak handle of the other hooks, so the
    // store has to outlive the context.
    context.dropDrawingCallbacks = [drawings](std::int32_t drawingId) {
        if (drawings != nullptr) drawings->ClearCallbacksForId(drawingId);
    };
    context.pixelGranularity = [owner] { return mode_scene::RunningPixelGranularity(owner); };
}

// The presentation's services: the running match's answers, the scene's drawing, texts
// and sounds, and what the root adds (characters, archive, streaming icons).
ChainPresentationServices ScenePresentation(const ChainSceneScreenSources& sources, const Owner& owner,
                                            DrawModule* localDraw) {
    // Starts from the match's own answers; the steps below add to them or fill gaps.
    ChainPresentationServices presentation =
        ChainPresentationServices::FromRoundManager(owner, sources.colours.Target());
    // Pixel drawings are revealed on the grid the local drawing screen set up.
    presentation.localDrawModule = [localDraw] { return localDraw; };
    if (sources.drawing != nullptr) presentation.spawnLine = PresentationLineSpawner(*sources.drawing);
    presentation.drawingContext = sources.drawing;
    // The scene's texts are only a fallback here and on the next line: a value already set from
    // the round manager wins.
    if (presentation.uiTexts == nullptr) presentation.uiTexts = sources.services.uiTexts;
    if (!presentation.localiseSmart) presentation.localiseSmart = sources.services.localiseSmart;
    presentation.setPleaseWait = [owner](bool on) {
        if (ChainZoPlayer* p = LocalOf(owner)) p->SetPleaseWait(on);
    };
    // Set only when the scene has a one-shot player, so the presentation never gets a closure
    // around an empty function. The closure owns its copy and does not depend on the sources
    // staying alive.
    if (sources.services.playOneShot)
        presentation.playSound = [oneShot = sources.services.playOneShot](const std::string& clip, float volume) {
            oneShot(clip, volume, 1);
        };
    // Runs last, so the root sees the finished services and can replace any of them. Anything
    // assigned after this call would override the root's choice.
    if (sources.extendPresentation) sources.extendPresentation(presentation);
    return presentation;
}

// The presentation's moderation: a cover over the replayed drawing of anybody else, a
// warning sign over the picture while its strokes are hidden.
void CoverPresentation(ChainPresentationManager& manager, MatchContext& match) {
    // The picture is found as the parent of the object that holds the replayed lines, so this
    // depends on the hierarchy the manager built. If a link is missing, no cover is added.
    ChainPresentationModule* module = manager.PresentationModule;
    platform::SceneObject* lines = module != nullptr ? module->LineParent.Get() : nullptr;
    platform::SceneObject* picture = lines != nullptr ? lines->Parent() : nullptr;
    if (picture == nullptr) return;
    CoverPicture(*picture, *lines, manager.Moderation, match);
}

}  // namespace

// Returns pointers to components that live on the canvas made here, so they are valid only as long
// as the scene. Without a drawing context nothing is built and the result is empty.
ChainPlayerScreens BuildChainSceneScreens(platform::Runtime& runtime, const ChainSceneScreenSources& sources,
                                          ChainRoundManager& roundManager) {
    if (sources.drawing == nullptr) return {};
    mode_scene::EnsureMainCamera(runtime);
    // Order 0 puts this canvas beneath the scene's pause canvas (10) and the one with chat and
    // player lists (20).
    platform::SceneObject& canvas = MakeMatchOverlayCanvas(runtime, "ChainMatchScreen", 0);
    const Owner owner(&roundManager);
    // The context lives in this component and not on the stack, because the screens go on using it
    // after this function returns.
    auto* holder = canvas.AddComponent<ChainSceneScreensHolder>(runtime, sources, roundManager);
    ChainScreenContext& context = holder->context;
    // The context must be filled before the turn screens are built from it below.
    context.services = &holder->services;
    context.player = &holder->player;
    FillContext(context, sources, owner, &roundManager.Drawings());
    ChainTurnScreenDeps turnDeps{*sources.drawing,
                                 holder->shares.CanvasServicesOf(sources),
                                 holder->shares.accolades,
                                 context,
                                 holder->shares.ClockOf(sources),
                                 &holder->hooks,
                                 sources.archiveHttp};
    turnDeps.archiveBaseUrl = sources.archiveBaseUrl;
    turnDeps.archiveLanguage = sources.archiveLanguage;
    turnDeps.palette = sources.palette;
    turnDeps.archiveLanguage = sources.archiveLanguage.Target();
    // Kept in the holder, which owns the built screens; the header is also given the address of
    // the context's chat hooks.
    holder->screens = BuildChainMatchScreens(canvas, turnDeps, context,
                                             ChainHeaderOptions{10, !GlobalVars::IsMobile(), &context.chat});
    // A copy: the gaps filled below reach the caller but not the set stored in the holder.
    ChainPlayerScreens screens = holder->screens->screens;
    const ChainMatchWidgets widgets =
        BuildChainMatchWidgets(canvas, sources.services.localiseSmart, sources.characters, PlayersOfMatch(roundManager),
                               &roundManager.Match().Widgets());
    // The shared widgets only fill slots that the Chain screens left null.
    if (screens.RoundInfoDisplay == nullptr) screens.RoundInfoDisplay = widgets.roundInfo;
    // The row of waiting heads is the desktop's.
    if (screens.WaitForPlayersCharHeadRow == nullptr && !GlobalVars::IsMobile())
        screens.WaitForPlayersCharHeadRow = widgets.headRow;

    // Needs the turn screens built first, since it takes their drawing module.
    ChainPresentationServices presentation = ScenePresentation(sources, owner, holder->screens->turn.draw);
    ChainPresentationManager& manager =
        ChainPresentationManager::Build(canvas, std::move(presentation), GlobalVars::IsMobile());
    manager.SetProgressBar(screens.ChainHeader);
    // Has to follow Build, which creates the module and line parent it looks for.
    CoverPresentation(manager, roundManager.Match());
    screens.PresentationManager = &manager;
    // Last on the canvas: drawn over everything else of it.
    if (sources.buildReconnectPrompt) sources.buildReconnectPrompt(canvas);
    return screens;
}

// Fills a throwaway context and presentation through the same functions as the real build, so a
// hook added there is checked here too. The owner is empty and there is no drawing store or
// module. The sources' extendPresentation really runs, so it must cope with a presentation that
// has no match behind it.
void ListChainSceneScreensWiring(const ChainSceneScreenSources& sources, WiringGaps& gaps) {
    ChainScreenContext context;
    FillContext(context, sources, Owner(), nullptr);
    context.ListWiring(gaps);
    ScenePresentation(sources, Owner(), nullptr).ListWiring(gaps);
}

}  // namespace scrivora
