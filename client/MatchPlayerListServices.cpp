// Fills the in-match player lists' services and forwards the tab menu's changes to the UI kit.
#include "client/MatchPlayerListServices.h"

#include "app/dialogs/BoxManager.h"
#include "core/RequiredHook.h"
#include "match/MatchContext.h"
#include "ui/kit/UiKitContext.h"

namespace scrivora {

namespace {

// Builds the services without touching a match, so that filling and the wiring census use the same
// code and cannot drift apart. It takes the sources by value because it moves their callbacks out.
PlayerListServices MatchPlayerListServicesOf(MatchPlayerListSources sources) {
    PlayerListServices lists;
    lists.uiTexts = sources.uiTexts;
    lists.localPlayerId = std::move(sources.localPlayerId);
    lists.setPlayersButtonActive = std::move(sources.setPlayersButtonActive);
    lists.mutedPlayers = sources.mutedPlayers;
    PlayerCardServices& cards = lists.cards;
    cards.sounds = sources.sounds;
    cards.characters = sources.characters;
    cards.isMobile = sources.isMobile;
    // Without a box manager both hooks stay empty, which is what the census then sees. The lambdas
    // copy the pointer, so the manager must outlive the services.
    if (BoxManager* boxes = sources.boxes) {
        // The second string is left unnamed and unused; the kick box gets just the nick and the
        // callback.
        cards.showKickBox = [boxes](const std::string& nick, const std::string&, std::function<void()> kick) {
            boxes->ShowKickBox(nick, std::nullopt, std::move(kick), MsgPriority::HighPriority);
        };
        cards.showReportBox = [boxes](PlayerReportContext context, const std::string& nick, const std::string& id,
                                      const std::string&, std::function<void(const std::string&)> sent) {
            boxes->ShowReportBox(context, nick, id, std::nullopt, std::move(sent), MsgPriority::HighPriority);
        };
    }
    cards.activeSceneName = std::move(sources.activeSceneName);
    cards.systemChat = std::move(sources.systemChat);
    return lists;
}

}  // namespace

void FillMatchPlayerListServices(MatchContext& match, MatchPlayerListSources sources) {
    // Assigns the whole struct, so services set earlier are lost, including those this source set
    // leaves empty.
    match.PlayerLists().Services() = MatchPlayerListServicesOf(std::move(sources));
}

void ListPlayerCardWiring(MatchPlayerListSources sources, WiringGaps& gaps) {
    const PlayerCardServices cards = MatchPlayerListServicesOf(std::move(sources)).cards;
    // Inspects a temporary set; the match's own services are not changed.
    gaps.Check(cards.showKickBox, cards.showReportBox, cards.activeSceneName, cards.systemChat);
}

// The caller must keep the returned subscription, because dropping it ends the forwarding at once.
// `kit` is captured by reference and has to outlive it.
platform::Event<bool>::Scoped ForwardTabMenuChanges(MatchContext& match, UiKitContext& kit) {
    return match.PlayerLists().OnTabMenuChange().SubscribeScoped(
        [&kit](bool open) { kit.tabMenuChanged.Invoke(open); });
}

}  // namespace scrivora
