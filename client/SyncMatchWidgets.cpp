// Places the Sync match bar: the room code (masked by the safety option, still copyable) and the
// menu button.
#include "client/SyncMatchWidgets.h"

#include "app/dialogs/BoxWidgets.h"
#include "match/widgets/RoomCodeLabels.h"
#include "modes/sync/SyncRoundManager.h"
#include "modes/sync/screens/SyncMatchScene.h"
#include "modes/sync/stage/ProxyMenuToLocalPlayer.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "ui/scaling/ScreenCanvas.h"

namespace scrivora {

namespace bw = boxwidgets;

// Adds the bar by wrapping the config's onBuilt, so nothing is placed until a scene's round
// manager exists. The sources move into the callback, but party is a reference and uiTexts a
// pointer, so both must outlive it.
void PlaceSyncMatchWidgets(SyncMatchSceneConfig& sync, SyncMatchWidgetSources sources) {
    // The earlier callback is moved out before the assignment below replaces it, and it runs
    // first, so other build steps on the same config still happen.
    auto built = std::move(sync.onBuilt);
    sync.onBuilt = [built = std::move(built), sources = std::move(sources)](SyncRoundManager& rm) {
        if (built) built(rm);
        const auto text = [&sources](const std::string& key) { return UiTextOf(sources.uiTexts, key); };
        // Above the stage and the match screen.
        platform::SceneObject& bar = MakeScreenCanvas(rm.GetRuntime(), "SyncMatchBar", 20);
        platform::SceneObject& area = bw::Place(bar, "MatchRoomCodeArea", {-500, 330}, {260, 44}).Object();
        platform::Label* code = bw::Text(area, "MatchRoomCode", {-50, 0}, {140, 40}, "", 28);
        // Shows the code character by character instead of reading markup in it.
        code->SetRichText(false);
        platform::Button* copy =
            bw::TextButton(area, "CopyMatchRoomCode", {80, 0}, {100, 40}, text("CopyRoomCode"), {});
        auto* roomCode = area.AddComponent<RoomCodeSyncMatch>(sources.party);
        roomCode->LobbyCodeRichText = code;
        roomCode->CopyButton = copy;
        roomCode->copySound = sources.copySound;
        // Passes the option's address, not its value, so a change during the match is seen through
        // it.
        roomCode->HideLobbyCode = &rm.Match().Safety().HideLobbyCode;
        auto* menu = bar.AddComponent<ProxyMenuToLocalPlayer>(rm);
        // The click holds a handle, so a press after the component is gone does nothing.
        const platform::Handle<ProxyMenuToLocalPlayer> proxy(menu);
        bw::TextButton(bar, "MatchMenu", {560, 330}, {160, 44}, text("MatchMenu"), [proxy] {
            if (ProxyMenuToLocalPlayer* p = proxy.Get()) p->ToggleMenu();
        });
    };
}

}  // namespace scrivora
