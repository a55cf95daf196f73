// Connects the pixel grid and layer buttons to this client's pause, line-tool cursor and menu
// sounds.
#include "client/ClientDrawingToolHooks.h"

#include "app/ClientApp.h"
#include "app/audio/AudioContext.h"
#include "app/audio/MenuSounds.h"
#include "match/MatchContext.h"

namespace scrivora {

// Forwards requests from the pixel grid and the layer buttons to the client's match, cursors and
// menu sounds. One object implements both interfaces, so Install registers the same pointer twice,
// and the caller has to keep the returned unique_ptr alive while the drawing context can still use
// either.
std::unique_ptr<ClientDrawingToolHooks> ClientDrawingToolHooks::Install(ClientApp& app, MatchContext& match) {
    auto hooks = std::make_unique<ClientDrawingToolHooks>(app, match);
    app.Drawing().SetPixelArtHooks(hooks.get());
    app.Drawing().SetLayerButtonSounds(hooks.get());
    return hooks;
}

bool ClientDrawingToolHooks::MatchPaused() const { return match_.Pause().Paused(); }

void ClientDrawingToolHooks::ShowLineToolCursor(bool shown) {
    // Hiding the line-tool cursor selects Draw; the cursor shown before it is not remembered.
    app_.Cursors().SetCursor(shown ? ZoCursor::PALineTool : ZoCursor::Draw);
}

void ClientDrawingToolHooks::PlayButtonClick() {
    // Menu() may be null, and the click is then dropped.
    if (const MenuSounds* sounds = app_.Audio().Menu()) sounds->ButtonClickSound();
}

void ClientDrawingToolHooks::PlayToggle() {
    if (const MenuSounds* sounds = app_.Audio().Menu()) sounds->ToggleSound();
}

}  // namespace scrivora
