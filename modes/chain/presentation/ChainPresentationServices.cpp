// Fills the round-end screens' services from the running match; without characters a player becomes
// a coloured card with a letter.
#include "modes/chain/presentation/ChainPresentationServices.h"

#include "app/dialogs/BoxWidgets.h"
#include "core/GlobalVars.h"
#include "drawing/DrawingContainerLookup.h"
#include "lobby/sync/PlayerColorTracker.h"
#include "match/MatchContext.h"
#include "modes/chain/ChainModeVoteMatches.h"
#include "modes/chain/ChainRoundManager.h"
#include "modes/chain/ChainZoPlayer.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"

namespace scrivora {

// Connects the round-end screens to a running match and supplies fallbacks where a hook is empty.
// FromRoundManager fills the hooks with small lambdas that look the round manager up through its
// handle on each call, so after the match has ended they answer with defaults and sends are
// dropped. Player look-ups pass through Presented, which copies a player's data and takes the
// colour from PlayerColour. The match pointer and the drawing store are instead read once, while
// the services are built.
std::string ChainPresentationServices::Smart(const std::string& key,
                                             const std::map<std::string, std::string>& args) const {
    if (localiseSmart) return localiseSmart(key, args);
    std::string text = key;
    // The map is ordered by argument name, so the values follow in that order: key "Votes" with
    // {"a": "3", "b": "Tom"} gives "Votes 3 Tom".
    for (const auto& [name, value] : args) text += " " + value;
    return text;
}

void ChainPresentationServices::PlaceCharacter(platform::SceneObject& area, const std::string& character,
                                               CharacterAnim anim) const {
    if (placeCharacter) {
        placeCharacter(area, character, anim);
        return;
    }
    // Without the character subsystem: a card in a colour of the character id with its
    // first letter, so figures stay told apart.
    area.DestroyAllChildren();
    std::uint32_t h = 2166136261u;
    // An FNV-1a hash in unsigned arithmetic, where overflow simply wraps. Reading the bytes as
    // unsigned char keeps values above 127 from being sign-extended, so an id gets the same colour
    // on every platform.
    for (unsigned char c : character) h = (h ^ c) * 16777619u;
    // Each of the three low bytes drives one channel between 0.35 and about 0.85, so no card turns
    // black or white. A byte of 128 gives 0.60.
    const platform::Color colour{0.35f + static_cast<float>(h & 0xff) / 512.0f,
                                 0.35f + static_cast<float>((h >> 8) & 0xff) / 512.0f,
                                 0.35f + static_cast<float>((h >> 16) & 0xff) / 512.0f, 1};
    const auto size = platform::RectTransform::Of(area).SizeDelta();
    // Neither the card nor its letter is a raycast target, so input goes to whatever lies beneath
    // the figure.
    boxwidgets::Panel(area, "Character", {0, 0}, size, colour)->raycastTarget = false;
    const std::string letter = character.empty() ? std::string("?") : character.substr(0, 1);
    boxwidgets::Text(area, "Letter", {0, 0}, size, letter, size.y * 0.5f)->raycastTarget = false;
}

namespace {

// Copies what the screens need, so the result stays usable after the player object is gone. No
// player gives an empty answer, which callers have to handle.
std::optional<PresentedPlayer> Presented(const ChainZoPlayer* player, const PlayerColorTracker* colours) {
    if (player == nullptr) return std::nullopt;
    PresentedPlayer p;
    p.index = player->PlayerIndex;
    p.id = player->ObjectOwnerPlayfabUserId;
    p.nick = player->DisplaySafeName();
    p.character = player->CharacterName;
    p.colour = ChainPresentationServices::PlayerColour(colours, p.index, p.id);
    return p;
}

}  // namespace

platform::Color ChainPresentationServices::PlayerColour(const PlayerColorTracker* colours, std::uint8_t index,
                                                        const std::string& id) {
    if (colours != nullptr) {
        scrivora::PlayerColour c;
        colours->TryGetColorForUser(id, true, c);
        return {c.r, c.g, c.b, c.a};
    }
    static constexpr platform::Color kByIndex[] = {
        {0.91f, 0.36f, 0.36f, 1}, {0.33f, 0.55f, 0.93f, 1}, {0.36f, 0.76f, 0.36f, 1}, {0.95f, 0.72f, 0.2f, 1},
        {0.67f, 0.42f, 0.88f, 1}, {0.2f, 0.75f, 0.78f, 1},  {0.95f, 0.5f, 0.72f, 1},  {0.6f, 0.45f, 0.3f, 1}};
    // The modulo keeps any index inside the table: 9 takes the colour of 1, and kNoPlayer (255)
    // takes the last entry. Players whose indices differ by eight share a colour.
    return kByIndex[index % std::size(kByIndex)];
}

// Has to name each RequiredHook of the struct, so a newly added one belongs here too. The optional
// hooks are left out because an empty one is a valid state.
void ChainPresentationServices::ListWiring(WiringGaps& gaps) const {
    gaps.Check(playerByIndex, playerById, localPlayerIndex, localPlayerId, voterIndices, settings, currentGameRound,
               inRoundEnding, isHost, summariesForRound, drawings, setPleaseWait, sendVote, sendConfirm,
               sendCuratedChoice, localiseSmart, placeCharacter, freeCharFromUsername, spawnLine, localDrawModule,
               playSound, startOrSetChain, streamingIcon);
}

// For a caller with a live round manager: builds everything through the handle version, then
// replaces only the canvas colour.
ChainPresentationServices ChainPresentationServices::FromRoundManager(
    ChainRoundManager& roundManager, std::function<const PlayerColorTracker*()> colours) {
    ChainPresentationServices s =
        FromRoundManager(platform::Handle<ChainRoundManager>(&roundManager), std::move(colours));
    // The match's widgets outlive its round manager: the pictures keep their background.
    s.canvasColour = [&widgets = roundManager.Match().Widgets()] { return widgets.lastCanvasColour; };
    return s;
}

// Fills the match's part only. Texts, sounds, characters, line spawning, the canvas, the
// saved-match store and the streaming icon stay empty for the caller to set.
ChainPresentationServices ChainPresentationServices::FromRoundManager(
    platform::Handle<ChainRoundManager> roundManager, std::function<const PlayerColorTracker*()> colours) {
    ChainPresentationServices s;
    DrawingContainerLookup* drawings = nullptr;
    if (ChainRoundManager* live = roundManager.Get()) {
        s.match = &live->Match();
        drawings = &live->Drawings();
    }
    // Each hook keeps its own copy of this look-up and has to test the result for null, since the
    // round manager can disappear between two calls.
    const auto rm = [owner = std::move(roundManager)] { return owner.Get(); };
    const auto localOf = [rm]() -> const ZoPlayer* {
        auto* m = rm();
        return m != nullptr ? m->Session().localPlayer : nullptr;
    };
    const auto tracker = [colours = std::move(colours)]() -> const PlayerColorTracker* {
        // Calling an empty std::function throws, so a missing colour source is turned into a null
        // tracker, which makes PlayerColour choose by index.
        return colours ? colours() : nullptr;
    };
    s.playerByIndex = [rm, tracker](std::uint8_t idx) -> std::optional<PresentedPlayer> {
        auto* m = rm();
        return m ? Presented(m->PlayerIndexToPlayer(idx), tracker()) : std::nullopt;
    };
    s.playerById = [rm, tracker](const std::string& id) -> std::optional<PresentedPlayer> {
        auto* m = rm();
        return m ? Presented(m->PlayerIdToPlayer(id), tracker()) : std::nullopt;
    };
    s.canvasColour = [rm] {
        auto* m = rm();
        return m != nullptr ? m->Match().Widgets().lastCanvasColour : platform::Color{1, 1, 1, 1};
    };
    s.localPlayerIndex = [localOf] {
        const ZoPlayer* local = localOf();
        // ChainPresentationModule refuses to start a presentation on kNoPlayer, so a missing local
        // player must not be reported as index 0.
        return local ? local->PlayerIndex : kNoPlayer;
    };
    s.localPlayerId = [localOf] {
        const ZoPlayer* local = localOf();
        return local ? local->ObjectOwnerPlayfabUserId : std::string();
    };
    s.voterIndices = [rm] {
        std::vector<std::uint8_t> voters;
        auto* m = rm();
        if (m == nullptr || !m->SyncedState) return voters;
        for (const auto& id : m->SyncedState->RegisteredAndNotBootedPlayerIds()) {
            std::uint8_t idx = kNoPlayer;
            // Ids that have no player index are skipped, so the list can be shorter than the
            // registered players.
            if (m->TryGetPlayerIdxFromId(id, idx)) voters.push_back(idx);
        }
        return voters;
    };
    s.settings = [rm] {
        ChainPresentationSettings settings;
        auto* m = rm();
        // Before the game spec exists, or after the match, the screens get the struct's defaults:
        // normal strokes, no fast mode, and not mobile even on a mobile device.
        if (m == nullptr || !m->SyncController || !m->SyncController->GameSpec) return settings;
        const GameSpec& spec = m->Spec();
        settings.fastMode = spec.BrushOptions.FastMode;
        settings.strokeMode = spec.BrushOptions.StrokeMode;
        settings.anonymousVoting = spec.AnonymousVoting;
        settings.isMobile = GlobalVars::IsMobile();
        settings.wordListName = spec.WordListName;
        settings.paGranularity = spec.PAGranularity;
        const ZoPlayer* local = m->Session().localPlayer;
        settings.devMode = local != nullptr && local->IsDevMode();
        return settings;
    };
    s.currentGameRound = [rm]() -> std::uint32_t {
        auto* m = rm();
        return m && m->SyncedState ? m->SyncedState->CurrentGameRound : 0;
    };
    s.inRoundEnding = [rm] {
        auto* m = rm();
        // False once the match is gone, which also makes OnDrawingUpdate ignore drawings that
        // arrive afterwards.
        return m && m->SyncedState && m->SyncedState->RoundPhase == ChainModeRoundPhase::RoundEnding;
    };
    s.isHost = [rm] {
        auto* m = rm();
        return m && m->SyncController && m->SyncController->IsHost();
    };
    s.summariesForRound = [rm](std::uint32_t round) {
        auto* m = rm();
        if (m == nullptr) return std::vector<std::shared_ptr<ChainSummary>>{};
        MatchContext* context = &m->Match();
        std::vector<GameChainLookup::StarterOfRound> starters;
        for (ChainZoPlayer* p : m->StartingPlayersTyped())
            starters.push_back({p->PlayerIndex, p->ObjectOwnerPlayfabUserId});
        // The summaries are built from the current starting players on every call, before they are
        // read back; without this step the store could lack chains of the round.
        context->Chains().BuildAllSummariesForRound(round, starters);
        return context->Chains().GetSummariesForRound(round);
    };
    // The client's store, which outlives the round manager (none for the census).
    s.drawings = [drawings]() -> DrawingContainerLookup* { return drawings; };
    s.sendVote = [rm](bool positive, bool autoAccept) {
        // Without a round manager or sync controller the vote is dropped silently; the other sends
        // behave the same way.
        if (auto* m = rm(); m && m->SyncController) m->SyncController->DistributeWordMatchVote(positive, autoAccept);
    };
    s.sendConfirm = [rm](bool autoAccept) {
        if (auto* m = rm(); m && m->SyncController) m->SyncController->DistributeWordMatchAcceptEquality(autoAccept);
    };
    s.sendCuratedChoice = [rm](std::int32_t idx) {
        if (auto* m = rm(); m && m->SyncController) m->SyncController->SendCuratedDrawingChoice(idx);
    };
    s.startStreamerWordMatchPoll = [rm] {
        if (auto* m = rm()) m->StartStreamerWordMatchPoll();
    };
    s.evaluateAudienceVote = [rm] {
        // Needs the vote matcher as well as the round manager; without either, no evaluation takes
        // place.
        if (auto* m = rm(); m && m->VoteMatcher) m->VoteMatcher->EvaluateAudienceWordMatchVotesAndTryShowCurate();
    };
    return s;
}

}  // namespace scrivora
