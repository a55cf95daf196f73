#include "lobby/screen/LobbyCanvasPanel.h"

#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// Steps the canvas once a frame: input while the panel is shown, and its show and hide.
class LobbyCanvasDriver final : public platform::Component {
public:
    explicit LobbyCanvasDriver(platform::Handle<LobbyDrawModule> canvas) : canvas_(std::move(canvas)) {}
    void OnUpdate() override {
        if (auto* canvas = canvas_.Get()) canvas->Tick();
    }

private:
    platform::Handle<LobbyDrawModule> canvas_;
};

}  // namespace

std::optional<std::string> LobbyCanvasServices::LocalPlayerId() const {
    LobbySyncController* sync = party_.Sync();
    if (sync == nullptr) return std::nullopt;
    return sync->Match().LocalPlayerId();
}

LobbyCanvasPanel::~LobbyCanvasPanel() {
    if (auto* stream = stream_.Get()) platform::SceneObject::DestroyImmediate(&stream->Object());
    if (auto* canvas = canvas_.Get()) platform::SceneObject::DestroyImmediate(&canvas->Object());
}

void LobbyCanvasPanel::Build(platform::SceneObject& panel, ILobbyCanvasView& view) {
    platform::Runtime& runtime = panel.GetRuntime();
    std::vector<platform::SceneObject*> layers;
    for (int i = 0; i < 3; ++i)
        layers.push_back(platform::SceneObject::Create(runtime, "LobbyLayer" + std::to_string(i)));
    auto* object = platform::SceneObject::Create(runtime, "LobbyCanvas");
    auto* canvas = object->AddComponent<LobbyDrawModule>();
    canvas->Setup(
        drawing_, services_, accolades_, [&runtime] { return runtime.RealtimeSinceStartup(); }, *layers[1]);
    canvas->InitLobby(layers);
    canvas->DrawingUI = &panel;
    canvas->View = &view;
    link_.Attach(*canvas);
    canvas_ = canvas;

    // The contributors at the panel's top (a list on the left on phones), the palette above
    // the drawing chat's input; positions from the panel's bottom-left corner.
    const platform::Vector2 size = platform::RectTransform::Of(panel).SizeDelta();
    TogglePlayerControl_Abstract* list = nullptr;
    if (isMobile) {
        ContributorListLayout layout;
        layout.origin = {16, 70};
        layout.rows = 6;
        list = BuildContributorList_M(panel, contributors, layout).list;
    } else {
        ContributorStripLayout layout;
        layout.origin = {size.x - 16 - 5 * 96 - 80, size.y - 96 - 40};
        list = BuildContributorStrip(panel, contributors, layout).strip;
    }
    if (list != nullptr) {
        list->Directory = directory;
        canvas->ContributorsList = list;
        contributorList_ = list;
    }
    PaletteLayout paletteLayout;
    paletteLayout.origin = {16, 60};
    paletteLayout.cellSize = 30;
    paletteLayout.spacing = 6;
    if (PaletteManager* manager = BuildPalette(panel, palette, paletteLayout).manager) {
        manager->Attach(*canvas);
        palette_ = manager;
    }
    object->AddComponent<LobbyCanvasDriver>(canvas_);

    auto* stream = platform::SceneObject::Create(runtime, "LobbyStream")->AddComponent<LobbyDrawingStream>();
    stream->Bind(drawing_);
    link_.Attach(*stream);
    stream_ = stream;
}

}  // namespace scrivora
