// Fills the lobby slots' required seams from the client's dialogs, names, characters and
// trust ranks, one function for the scene build and the census alike.
#include "client/LobbySlotWiring.h"

#include <optional>
#include <utility>

#include "app/ClientApp.h"
#include "client/LobbySlotNames.h"
#include "ui/characters/CharacterViews.h"
#include "client/StorePlatformPages.h"
#include "lobby/screen/LobbySlotCards.h"
#include "match/MatchContext.h"

namespace scrivora {

// Fills the bag in place, mostly with closures over the client's objects. They capture app, match
// and views by reference, so those must outlive the seams; the sources struct itself may be a
// temporary, because its two functions are copied out of it.
void ConnectLobbySlotSeams(LobbySlotSeams& seams, const LobbySlotWiringSources& sources) {
    ClientApp& app = sources.app;
    seams.showKickBox = [&app](const std::string& name, std::function<void()> kick) {
        app.Boxes().ShowKickBox(name, std::nullopt, std::move(kick), MsgPriority::HighPriority);
    };
    seams.showReportBox = [&app](const std::string& name, const std::string& id,
                                 std::function<void(const std::string&)> sent) {
        app.Boxes().ShowReportBox(PlayerReportContext::Lobby, name, id, std::nullopt, std::move(sent),
                                  MsgPriority::HighPriority);
    };
    seams.reportSent = sources.postSystemLine;
    // The capture is evaluated here, so the store integration is looked up once, at connect time,
    // and that reference must stay valid as long as the seam.
    seams.showProfile = [&integration = app.Client().Core().StoreIntegration()](StorePlatform store,
                                                                                const std::string& platformId) {
        OpenStoreProfile(integration, store, platformId);
    };
    // This getter never gives null, so from here the fallbacks for a missing context are not
    // taken.
    InstallLobbySlotNames(
        seams, [&match = sources.match]() -> MatchContext* { return &match; }, sources.ownUserName);
    seams.placeCharacter = [&views = sources.views](platform::SceneObject& area, const std::string& id) {
        views.PlaceCharacter(area, id, CharacterAnim::Idle);
    };
    InstallLobbyTrustIcons(seams, sources.trust);
    seams.mutedPlayers = &app.Client().MutedPlayers();
}

}  // namespace scrivora
