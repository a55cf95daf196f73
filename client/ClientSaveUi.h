#pragma once
// The save flow's dialogs of one client (ZoIO::GenericSave): the texts of "UIKey.<key>" in
// the client's low-priority info and yes/no boxes, the click sound, and the sketchbook's
// numbering for a drawing saved as a new sketch. Main thread only.
#include <functional>
#include <string_view>

#include "core/ZoIO.h"

namespace scrivora {

class ClientApp;
class LobbyPaletteServices;
class SketchLibrary;
class UiSounds;
struct LobbyCanvasExports;

class ClientSaveUi final : public IZoSaveUi {
public:
    // All three must outlive this object.
    ClientSaveUi(ClientApp& app, SketchLibrary& sketches, UiSounds& sounds)
        : app_(app), sketches_(sketches), sounds_(sounds) {}

    void ShowInfo(std::string_view textKey) override;
    void Ask(std::string_view textKey, std::function<void()> onAccept) override;
    void ShowSaveFailed(std::string_view path) override;
    void PlaySaveSound() override;
    int NextSketchNumber() override;

private:
    ClientApp& app_;
    SketchLibrary& sketches_;
    UiSounds& sounds_;
};

// The lobby canvas's export row over the client: its save dialogs, texts, click sound, and
// "save to sketchbook" into the client's sketches. `ui` must outlive the row's buttons.
void ConnectLobbyCanvasExports(LobbyCanvasExports& exports, ClientApp& app, SketchLibrary& sketches, UiSounds& sounds,
                               ClientSaveUi& ui);

// A canvas palette's dialogs over the client (the lobby canvas and the sketch canvas): its
// texts ("UIKey.<key>"), the yes/no box, the text box and the click and back sounds.
// `app` and `sounds` must outlive the palette.
void ConnectCanvasPalette(LobbyPaletteServices& palette, ClientApp& app, UiSounds& sounds);

}  // namespace scrivora
