#pragma once
// The sketchbook scene of one client: the saved matches of its archive with their viewer
// and exports, and its sketches, each on a tab of their own, with a way back to the main
// menu. Registered with the client's runtime; the main menu's sketchbook button loads it.
// The exports ask for a file name in the client's text box and go through its save
// dialogs; the sketches tab runs the one-time import of the old version's drawings.
#include <filesystem>
#include <functional>
#include <memory>

#include "core/RequiredHook.h"
#include "client/ClientSaveUi.h"
#include "canvas/ShortcutCanvasServices.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "sketchbook/book/SketchbookServices.h"
#include "ui/anim/UiSounds.h"

namespace scrivora {

class ChainGifExport;
class ClientApp;
class ICharacterViews;
class MatchDAO;
class SketchLibrary;
struct SceneLookupTables;

namespace platform {
class Runtime;
class Scene;
}  // namespace platform

struct SketchbookRootDependencies {
    platform::Runtime& runtime;
    ClientApp& app;
    MatchDAO& archive;
    SketchLibrary& sketches;
    std::function<ChainGifExport*()> gif;  // the client's GIF export (may give null)
    std::filesystem::path assets;          // the scene tables' folder (the mode names)
    // The client's heads for the players in the viewer (none: no heads).
    ICharacterViews* views = nullptr;
};

class SketchbookRoot {
public:
    explicit SketchbookRoot(SketchbookRootDependencies dependencies);
    ~SketchbookRoot();
    SketchbookRoot(const SketchbookRoot&) = delete;
    SketchbookRoot& operator=(const SketchbookRoot&) = delete;

    // Registers the scene; from then on the menu may offer it.
    void Register();
    // The required seams of the sketchbook's services, for the census.
    void ListWiring(WiringGaps& gaps) const;

private:
    // The sketch canvas's answers: analytics and the cursor through the application, the
    // client's keyboard shortcuts, the rest plain (no match around it: free colours,
    // normal strokes, no round timer).
    class CanvasAnswers final : public ShortcutCanvasServices {
    public:
        CanvasAnswers(ClientApp& app, const KeyboardShortcuts& shortcuts)
            : ShortcutCanvasServices(shortcuts), app_(app) {}
        void DesignEvent(std::string_view eventName) override;
        void SetCursorForTool(std::optional<DrawTool> tool) override;

    private:
        ClientApp& app_;
    };

    void Build(platform::Scene& scene);
    SketchbookRootDependencies d_;
    CanvasAnswers canvasAnswers_;
    DrawModuleAccoladeTracker accolades_;
    // The canvas palette's dialogs and sounds through the client (as on the lobby canvas).
    LobbyPaletteServices palette_;
    AudioContextUiSounds sounds_;
    ClientSaveUi saveUi_;
    SketchbookServices services_;
    std::shared_ptr<const SceneLookupTables> tables_;
};

}  // namespace scrivora
