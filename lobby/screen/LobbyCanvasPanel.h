#pragma once
// The lobby canvas in the lobby screen's panel: its three layers, the canvas (from then on
// the client's lobby canvas, its strokes going to the others through the client's
// LobbyCanvasLink) with its drawing surface on the panel's drawing area, the host's stroke
// stream for newcomers, stepped every frame while the panel is shown, the contributor strip (the phone list on phones)
// over the client's ContributorDirectory, the tool bar and the palette attached to the canvas, the import prompt,
// the ready button and the chat slider. One per client, living as long as its drawing context; Build is the
// screen's `buildCanvas` hook and runs with each lobby scene. Main thread only.
#include <filesystem>
#include <optional>
#include <string>

#include <functional>
#include <memory>
#include <vector>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "core/ZoIO.h"
#include "canvas/ShortcutCanvasServices.h"
#include "lobby/canvas/contributors/ContributorBuilder.h"
#include "canvas/palette/PaletteBuilder.h"
#include "canvas/tools/HoldToClearButton.h"
#include "lobby/canvas/ImportLobbyDrawingPrompt.h"
#include "lobby/canvas/LobbyDrawModule.h"
#include "lobby/canvas/LobbyDrawingStream.h"
#include "lobby/canvas/LobbyPanelWidgets.h"
#include "lobby/screen/LobbyDrawingArea.h"
#include "lobby/sync/LobbyCanvasLink.h"
#include "lobby/sync/LobbyContributorServices.h"
#include "lobby/sync/LobbyPartyContext.h"
#include "platform/runtime/Callback.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {

// What the lobby canvas asks of the application: the local player and the client's tool
// shortcuts; plain answers elsewhere (no sounds, round timer or prompts; free colours).
class LobbyCanvasServices final : public ShortcutCanvasServices {
public:
    LobbyCanvasServices(LobbyPartyContext& party, const KeyboardShortcuts& shortcuts)
        : ShortcutCanvasServices(shortcuts), party_(party) {}
    std::optional<std::string> LocalPlayerId() const override;

private:
    LobbyPartyContext& party_;
};

// The palette's boxes, sounds and texts through hooks the root fills: the palette's
// sounds, its prompt box (a colour's removal) and its text entry (a typed colour).
class LobbyPaletteServices final : public PaletteServices {
public:
    RequiredHook<void(PaletteSound)> playSound{"LobbyPaletteServices", "playSound"};
    RequiredHook<void(const std::string& text, Callback<void()> onAccept)> prompt{"LobbyPaletteServices", "prompt"};
    RequiredHook<void(const std::string& prompt, int maxCharacters, Callback<void(const std::string&)> onSubmit)>
        textEntry{"LobbyPaletteServices", "textEntry"};
    const TextLookup* uiTexts = nullptr;
    // The client's file layout (its palette files); none: palettes are not kept.
    ZoIO* files = nullptr;
    ZoIO* Files() const override { return files; }

    void PlaySound(PaletteSound sound) override { playSound(sound); }
    void Prompt(const std::string& text, std::function<void()> onAccept) override { prompt(text, std::move(onAccept)); }
    void TextEntry(const std::string& text, int maxCharacters,
                   std::function<void(const std::string&)> onSubmit) override {
        textEntry(text, maxCharacters, std::move(onSubmit));
    }
    std::string Localise(const std::string& key) override { return UiTextOf(uiTexts, key); }
};

// The canvas's export row: a file-name box with PNG and SVG (desktop) and "save to
// sketchbook" (every platform). Built only when the root gives a save UI; each button plays
// the click sound first. The sketch writer is the sketchbook's, above this layer.
struct LobbyCanvasExports {
    IZoSaveUi* saveUi = nullptr;
    // The client's file layout the exports go to; none: the row is not built.
    ZoIO* files = nullptr;
    // Optional: none fails the save to the sketchbook (a root without a sketchbook).
    OptionalHook<bool(const std::filesystem::path&, const std::vector<LineInformation>&)> writeSketch;
    RequiredHook<void()> clickSound{"LobbyCanvasExports", "clickSound"};
    const TextLookup* uiTexts = nullptr;
};

class LobbyCanvasPanel {
public:
    LobbyCanvasPanel(DrawingContext& drawing, LobbyCanvasLink& link, LobbyPartyContext& party,
                     const KeyboardShortcuts& shortcuts)
        : contributors(party), drawing_(drawing), link_(link), services_(party, shortcuts) {}
    // The canvas and stream go with the panel that feeds them.
    ~LobbyCanvasPanel();
    LobbyCanvasPanel(const LobbyCanvasPanel&) = delete;
    LobbyCanvasPanel& operator=(const LobbyCanvasPanel&) = delete;

    void Build(platform::SceneObject& panel, ILobbyCanvasView& view);
    // The canvas of the lobby scene now; none outside it.
    LobbyDrawModule* Canvas() const { return canvas_.Get(); }
    LobbyDrawingStream* Stream() const { return stream_.Get(); }
    TogglePlayerControl_Abstract* Contributors() const { return contributorList_.Get(); }
    PaletteManager* Palette() const { return palette_.Get(); }
    // The export row's file-name box (desktop); none without the row.
    platform::InputField* ExportName() const { return exportName_.Get(); }
    // The drawing area ("LobbyCanvas.Area" of the panel, made here when the panel has none)
    // and the canvas's surface, placed on it in the world whenever the panel opens or the
    // screen size changes.
    platform::RectTransform* DrawingArea() const { return area_.Get(); }
    DrawableSurface* Surface() const { return surface_.Get(); }

    // The contributor rows' view of the lobby and the palette's services; the root fills
    // their hooks (texts, boxes, sounds, character heads).
    LobbyContributorServices contributors;
    LobbyPaletteServices palette;
    LobbyCanvasExports exports;
    // The client's names and characters of contributors, kept for the run.
    std::shared_ptr<ContributorDirectory> directory = std::make_shared<ContributorDirectory>();
    bool isMobile = false;
    // The UI texts of the tools, the import prompt and the ready button by key (the lobby
    // flow connects them). Optional: rigs without text tables show the key itself.
    const TextLookup* uiTexts = nullptr;
    // The click (false) and back (true) sounds of the panel's buttons (the lobby flow
    // connects them). Optional: a panel without sounds is silent.
    OptionalHook<void(bool back)> buttonSound;
    // The files the import prompt lists. Optional: the "*.zo" files of the image folder
    // of `files` are the game's own list; tests name theirs.
    OptionalHook<std::vector<std::filesystem::path>()> importFiles;
    // The client's file layout (the import prompt's image folder); none and no list
    // above: nothing to import.
    ZoIO* files = nullptr;

    // The tools beside the drawing area (tool toggles, brush size, colour picker, undo,
    // redo, hold-to-clear), the import prompt with its button, the ready button and the
    // chat slider; none outside the lobby scene.
    DrawingToolBar* ToolBar() const { return toolBar_.Get(); }
    HoldToClearButton* ClearButton() const { return clear_.Get(); }
    ImportLobbyDrawingPrompt* ImportPrompt() const { return importPrompt_.Get(); }
    LobbyDrawingReadyButton* ReadyButton() const { return ready_.Get(); }
    SlideLobbyDrawingChat* ChatSlider() const { return chatSlider_.Get(); }

private:
    // Built in LobbyCanvasPanelTools.cpp.
    void BuildTools(platform::SceneObject& panel, LobbyDrawModule& canvas);
    void BuildImportPrompt(platform::SceneObject& panel, LobbyDrawModule& canvas);
    void BuildReadyButton(platform::SceneObject& panel, ILobbyCanvasView& view);
    void BuildChatSlider(platform::SceneObject& panel);
    std::string Text(const std::string& key) const { return UiTextOf(uiTexts, key); }

    void BuildExportRow(platform::SceneObject& panel);
    // Fits a stroke layer to the drawing area; strokes on it follow a change of its box.
    void FitLayer(platform::SceneObject* layer);
    // The click sound, then the export with the file name from the box.
    void Export(ZoImageExportType type);

    DrawingContext& drawing_;
    LobbyCanvasLink& link_;
    LobbyCanvasServices services_;
    DrawModuleAccoladeTracker accolades_;
    platform::Handle<LobbyDrawModule> canvas_;
    platform::Handle<LobbyDrawingStream> stream_;
    platform::Handle<TogglePlayerControl_Abstract> contributorList_;
    platform::Handle<PaletteManager> palette_;
    platform::Handle<platform::InputField> exportName_;
    platform::Handle<platform::RectTransform> area_;
    platform::Handle<DrawableSurface> surface_;
    std::vector<platform::Handle<platform::SceneObject>> layers_;
    platform::Handle<DrawingToolBar> toolBar_;
    platform::Handle<HoldToClearButton> clear_;
    platform::Handle<ImportLobbyDrawingPrompt> importPrompt_;
    platform::Handle<LobbyDrawingReadyButton> ready_;
    platform::Handle<SlideLobbyDrawingChat> chatSlider_;
};

}  // namespace scrivora
