// The save flow's boxes and exports for one client; a failed path is logged and the player sees
// only that the file was not written.
#include "client/ClientSaveUi.h"

#include <string>

#include "app/ClientApp.h"
#include "app/dialogs/BoxManager.h"
#include "core/log/LogHelper.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "sketchbook/sketches/SketchLibrary.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

// Turns the save flow's text keys into localised boxes, and connects the lobby canvas exports and
// the canvas palettes to the client's services. The two Connect functions fill their target with
// raw pointers and with lambdas that capture by reference, so the application, sketches, sounds
// and save dialogs have to outlive whatever still calls them.
void ClientSaveUi::ShowInfo(std::string_view textKey) {
    // Callers pass the key without its prefix: "FileSaveError" would be looked up as
    // "UIKey.FileSaveError".
    app_.Boxes().ShowInfoBox(app_.Loc().GetLoc("UIKey." + std::string(textKey)));
}

void ClientSaveUi::Ask(std::string_view textKey, std::function<void()> onAccept) {
    app_.Boxes().ShowPromptBox(app_.Loc().GetLoc("UIKey." + std::string(textKey)),
                               [onAccept = std::move(onAccept)](auto&&...) {
                                   // An empty callback is accepted, since calling an empty
                                   // std::function would throw. The generic parameter list ignores
                                   // whatever arguments the box passes.
                                   if (onAccept) onAccept();
                               });
}

void ClientSaveUi::ShowSaveFailed(std::string_view path) {
    // The path stays in the log: the player sees only that the file was not written.
    LogHelper::Warn("Unable to save " + std::string(path));
    app_.Boxes().ShowInfoBox(app_.Loc().GetLoc("UIKey.FileSaveError"));
}

void ClientSaveUi::PlaySaveSound() { sounds_.ButtonClick(); }

int ClientSaveUi::NextSketchNumber() { return sketches_.NextNumber(); }

void ConnectLobbyCanvasExports(LobbyCanvasExports& exports, ClientApp& app, SketchLibrary& sketches, UiSounds& sounds,
                               ClientSaveUi& ui) {
    exports.saveUi = &ui;
    exports.files = &app.Client().Files();
    exports.clickSound = [&sounds] { sounds.ButtonClick(); };
    exports.uiTexts = &app.Client().Text();
    // The row gets the result of WriteSketchAt back unchanged, so it can tell how the write went.
    exports.writeSketch = [&sketches](const std::filesystem::path& path, const std::vector<LineInformation>& lines) {
        return WriteSketchAt(sketches, path, lines);
    };
}

void ConnectCanvasPalette(LobbyPaletteServices& palette, ClientApp& app, UiSounds& sounds) {
    palette.uiTexts = &app.Client().Text();
    palette.files = &app.Client().Files();
    palette.prompt = [&app](const std::string& text, std::function<void()> onAccept) {
        app.Boxes().ShowPromptBox(text, std::move(onAccept));
    };
    palette.playSound = [&sounds](PaletteSound sound) {
        // Back alone has its own sound; every other PaletteSound value gets the click.
        if (sound == PaletteSound::Back) sounds.ButtonBack();
        else
            sounds.ButtonClick();
    };
    palette.textEntry = [&app](const std::string& text, int maxCharacters,
                               std::function<void(const std::string&)> onSubmit) {
        GetTextRequest request;
        request.prompt = text;
        // The callback was taken by value, so it is moved into the request, and the request into
        // the box, without copying what it captured.
        request.submit = std::move(onSubmit);
        request.maxLength = maxCharacters;
        request.okOnEnter = true;
        app.Boxes().ShowGetTextBox(std::move(request));
    };
}

}  // namespace scrivora
