// Builds the lobby canvas in its panel: three layers under the drawing area, whose box the surface
// follows on open and on resize.
#include "lobby/screen/LobbyCanvasPanel.h"

#include <cmath>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "canvas/CanvasWorldArea.h"
#include "drawing/elements/DrawableShapes.h"
#include "drawing/elements/DrawableSurface.h"
#include "canvas/layers/LayerButtonWidgets.h"
#include "canvas/layers/LayerToolHub.h"
#include "canvas/tools/CanvasToolBar.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora {
std::optional<std::string> LobbyCanvasServices::LocalPlayerId() const {
    LobbySyncController* sync = party_.Sync();
    if (sync == nullptr) return std::nullopt;
    return sync->Match().LocalPlayerId();
}

LobbyCanvasPanel::~LobbyCanvasPanel() {
    if (auto* stream = stream_.Get()) platform::SceneObject::DestroyImmediate(&stream->Object());
    if (auto* canvas = canvas_.Get()) platform::SceneObject::DestroyImmediate(&canvas->Object());
    if (auto* surface = surface_.Get()) platform::SceneObject::DestroyImmediate(&surface->Object());
}

void LobbyCanvasPanel::Build(platform::SceneObject& panel, ILobbyCanvasView& view) {
    platform::Runtime& runtime = panel.GetRuntime();
    // The strokes and the surface are world objects under the panel's drawing area; the
    // layers hold the strokes, so received (normalised) strokes land in the area's box too.
    platform::SceneObject* areaObject = panel.FindChild(kLobbyDrawingAreaName);
    if (areaObject == nullptr) {
        const LobbyDrawingArea box = LobbyDrawingAreaOf(isMobile);
        areaObject = &boxwidgets::Place(panel, kLobbyDrawingAreaName, box.centre, box.size).Object();
    }
    area_ = &platform::RectTransform::Of(*areaObject);
    auto* surface = WorldArea(runtime, "LobbyDrawSurface").AddComponent<DrawableSurface>();
    surface_ = surface;
    std::vector<platform::SceneObject*> layers;
    layers_.clear();
    for (int i = 0; i < 3; ++i) {
        layers.push_back(&WorldArea(runtime, "LobbyLayer" + std::to_string(i)));
        layers_.emplace_back(layers.back());
    }
    auto* object = platform::SceneObject::Create(runtime, "LobbyCanvas");
    auto* canvas = object->AddComponent<LobbyDrawModule>();
    canvas->Setup(
        drawing_, services_, accolades_, [&runtime] { return runtime.RealtimeSinceStartup(); }, *layers[1]);
    canvas->InitLobby(layers);
    canvas->SetSurface(surface);
    canvas->DrawingUI = &panel;
    canvas->View = &view;
    canvas->PointerOverSurface = [canvas, handle = surface_](platform::Vector2& world) {
        return PointerOverSurface(*canvas, handle.Get(), world);
    };
    // On opening and after a change of the screen size: the surface's box is the area's.
    canvas->FitSurface = [this, fitted = platform::Vector2{-1, -1}](bool opening) mutable {
        const platform::Vector2 screen = platform::ScreenSettings::Main().SizePixels();
        DrawableSurface* s = surface_.Get();
        if (s == nullptr || (!opening && screen.x == fitted.x && screen.y == fitted.y)) return;
        if (!FitToWorldBox(area_.Get(), &s->Object())) return;
        s->ForceInit();
        for (auto& layer : layers_) FitLayer(layer.Get());
        fitted = screen;
    };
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
    // The layer selector left of the contributors (on phones above the drawing area): the
    // player draws on the selected one of the three layers.
    const platform::Vector2 layersCentre =
        isMobile ? platform::Vector2{157, 175} : platform::Vector2{-size.x / 2 + 110, 175};
    auto& layerHolder = boxwidgets::Place(panel, "LobbyCanvas.Layers", layersCentre, {190, 48});
    boxwidgets::Fill(BuildLayerButtons(layerHolder.Object(), *canvas, 1).hub->Object());
    TagAsDrawingTool(layerHolder.Object());
    // The palette follows the colours the tool bar stores, so it is attached after it.
    BuildTools(panel, *canvas);

    PaletteLayout paletteLayout;
    paletteLayout.origin = {16, 60};
    paletteLayout.cellSize = 30;
    paletteLayout.spacing = 6;
    if (PaletteManager* manager = BuildPalette(panel, palette, paletteLayout).manager) {
        manager->Attach(*canvas);
        palette_ = manager;
    }
    if (exports.saveUi != nullptr && exports.files != nullptr) BuildExportRow(panel);
    BuildImportPrompt(panel, *canvas);
    BuildReadyButton(panel, view);
    BuildChatSlider(panel);

    auto* stream = platform::SceneObject::Create(runtime, "LobbyStream")->AddComponent<LobbyDrawingStream>();
    stream->Bind(drawing_);
    link_.Attach(*stream);
    stream_ = stream;
}

void LobbyCanvasPanel::FitLayer(platform::SceneObject* layer) {
    if (layer == nullptr) return;
    auto& rect = platform::RectTransform::Of(*layer);
    const platform::Vector2 c0 = rect.AnchoredPosition(), s0 = rect.SizeDelta();
    if (!FitToWorldBox(area_.Get(), layer)) return;
    const platform::Vector2 c1 = rect.AnchoredPosition(), s1 = rect.SizeDelta();
    if ((c0.x == c1.x && c0.y == c1.y && s0.x == s1.x && s0.y == s1.y) || s0.x <= 0 || s0.y <= 0) return;
    // The strokes already on the layer keep their place and size in its box.
    const platform::Vector2 k{s1.x / s0.x, s1.y / s0.y};
    for (platform::SceneObject* child : layer->Children())
        if (auto* element = child->GetComponent<DrawableElement>())
            MoveElementWithBox(
                *element,
                [&](platform::Vector2 p) {
                    return platform::Vector2{c1.x + (p.x - c0.x) * k.x, c1.y + (p.y - c0.y) * k.y};
                },
                std::sqrt(k.x * k.y));
}

void LobbyCanvasPanel::BuildExportRow(platform::SceneObject& panel) {
    // Under the palette, left of the drawing chat's input; positions from the panel's centre.
    const auto text = [this](const std::string& key) { return UiTextOf(exports.uiTexts, key); };
    const auto button = [&](const std::string& name, float x, const std::string& key, ZoImageExportType type) {
        platform::Label* caption = nullptr;
        boxwidgets::TextButton(
            panel, name, {x, -240}, {76, 36}, text(key), [this, type] { Export(type); }, &caption);
        caption->SetFontSize(16);
    };
    if (!isMobile) {
        exportName_ = boxwidgets::TextInput(panel, "ExportFileName", {-325, -240}, {120, 36});
        if (auto* back = exportName_.Get()->Object().GetComponent<platform::Image>())
            back->color = platform::Color{0.92f, 0.92f, 0.94f, 1};
        button("SavePng", -225, "SavePng", ZoImageExportType::Png);
        button("SaveSvg", -147, "SaveSvg", ZoImageExportType::Svg);
    }
    button("SaveZo", -70, "LobbySaveToSketchbook", ZoImageExportType::Sketchbook);
}

void LobbyCanvasPanel::Export(ZoImageExportType type) {
    LobbyDrawModule* canvas = canvas_.Get();
    if (canvas == nullptr || exports.saveUi == nullptr || exports.files == nullptr) return;
    exports.clickSound();
    if (const platform::InputField* name = exportName_.Get()) canvas->ExportFileName = name->Text();
    switch (type) {
        case ZoImageExportType::Png: canvas->SavePng(*exports.files, *exports.saveUi); break;
        case ZoImageExportType::Svg: canvas->SaveSvg(*exports.files, *exports.saveUi); break;
        case ZoImageExportType::Sketchbook: canvas->SaveZo(*exports.files, *exports.saveUi, exports.writeSketch); break;
    }
}

}  // namespace scrivora
