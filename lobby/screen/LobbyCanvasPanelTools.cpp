// The lobby canvas panel's tools and widgets beside its drawing area: the tool toggles in
// a column right of the area, then a column with the brush size, the colour picker, undo,
// redo and hold-to-clear, the import button and the ready button; the import prompt over
// the area; the slide button of the lobby chat beside the panel. Positions are in the
// 780 x 540 panel's units from its bottom-left corner (LobbyDrawingArea.h has the area).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/dialogs/BoxWidgets.h"
#include "canvas/tools/CanvasToolBar.h"
#include "canvas/widgets/WidgetBuild.h"
#include "lobby/screen/LobbyCanvasPanel.h"
#include "lobby/screen/LobbyDrawingArea.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

using platform::Color;
using platform::SceneObject;
using platform::Vector2;

// The two columns right of the drawing area and the height they share with it.
struct ToolColumns {
    float togglesX, togglesWidth;
    float toolsX, toolsWidth;
    float pickerHeight;
    bool stackedButtons;  // undo, redo and clear top down (a narrow column)
};
constexpr float kAreaTop = 396, kAreaHeight = 296;

ToolColumns ColumnsOf(bool isMobile) {
    return isMobile ? ToolColumns{552, 80, 638, 126, 96, true} : ToolColumns{490, 92, 588, 176, 124, false};
}

// A glyph of the ready button: a tick (ready) or a cross, white on clear, 24 pixels.
std::shared_ptr<const platform::Sprite> Glyph(bool tick) {
    constexpr int kSize = 24;
    platform::RgbaImage image(kSize, kSize);
    const auto dot = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = x + dx, py = y + dy;
                if (px < 0 || py < 0 || px >= kSize || py >= kSize) continue;
                const std::size_t at = (static_cast<std::size_t>(py) * kSize + static_cast<std::size_t>(px)) * 4;
                for (int c = 0; c < 4; ++c) image.pixels[at + static_cast<std::size_t>(c)] = 255;
            }
    };
    const auto line = [&](int x0, int y0, int x1, int y1) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) dot(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    };
    if (tick) {
        line(4, 12, 10, 18);
        line(10, 18, 20, 5);
    } else {
        line(5, 5, 19, 19);
        line(5, 19, 19, 5);
    }
    return platform::Sprite::FromTexture(tick ? "ReadyGlyph" : "UnreadyGlyph",
                                         std::make_shared<platform::Texture>(std::move(image)));
}

}  // namespace

void LobbyCanvasPanel::BuildTools(SceneObject& panel, LobbyDrawModule& canvas) {
    const ToolColumns c = ColumnsOf(isMobile);
    MatchCanvasToolsLayout layout;
    layout.bar.verticalToggles = true;
    layout.bar.toggleSpacing = 4;
    layout.bar.toggleSize = {c.togglesWidth, (kAreaHeight - 6 * layout.bar.toggleSpacing) / 7};
    layout.bar.toggleFontSize = 13;
    layout.bar.togglesOrigin = {c.togglesX, kAreaTop - kAreaHeight};
    layout.bar.sliderOrigin = {c.toolsX, kAreaTop - 44};
    layout.bar.sliderWidth = c.toolsWidth;
    layout.bar.pickerSize = {c.toolsWidth, c.pickerHeight};
    layout.bar.pickerOrigin = {c.toolsX, kAreaTop - 50 - c.pickerHeight};
    layout.buttonSpacing = 4;
    layout.verticalButtons = c.stackedButtons;
    if (c.stackedButtons) {
        layout.buttonSize = {c.toolsWidth, 28};
        layout.buttonsOrigin = {c.toolsX, layout.bar.pickerOrigin.y - 6 - 28};
    } else {
        layout.buttonSize = {(c.toolsWidth - 8) / 3, 40};
        layout.buttonsOrigin = {c.toolsX, layout.bar.pickerOrigin.y - 6 - 40};
    }
    SceneObject& root = widgets::Fill(panel, "LobbyCanvas.Tools");
    const CanvasToolBar tools = BuildCanvasToolBar(
        root, canvas, layout, [this](const char* key) { return Text(key); }, isMobile);
    tools.bar->Configure(canvas.SpecialMode(), canvas.ColorMode(), true);
    canvas.ToolBar = tools.bar;
    toolBar_ = tools.bar;
    clear_ = tools.clear;
    TagAsDrawingTool(root);
}

void LobbyCanvasPanel::BuildImportPrompt(SceneObject& panel, LobbyDrawModule& canvas) {
    const ToolColumns c = ColumnsOf(isMobile);
    const auto sound = [this](bool back) {
        if (buttonSound) buttonSound(back);
    };
    // Over the drawing area (over the panel's middle on phones, whose area is narrower); the
    // list shows the files' names, one row each.
    constexpr Vector2 kPromptSize{420, 280};
    constexpr float kRow = 34;
    const Vector2 centre = isMobile ? Vector2{0, -22} : LobbyDrawingAreaOf(false).centre;
    auto* back = boxwidgets::Panel(panel, "LobbyCanvas.ImportPrompt", centre, kPromptSize, boxwidgets::PanelColour());
    SceneObject& promptObject = back->Object();
    boxwidgets::Text(promptObject, "Title", {0, 110}, {380, 36}, Text("ImportDrawing"), 22);
    auto* list = boxwidgets::Panel(promptObject, "Entries", {0, 5}, {380, 160}, Color{1, 1, 1, 1});
    list->Object().AddComponent<platform::RectMask>();
    auto* prompt = promptObject.AddComponent<ImportLobbyDrawingPrompt>();
    prompt->myDM = &canvas;
    prompt->Parent = &list->Object();
    prompt->ListFiles = importFiles;
    prompt->Files = files;
    prompt->PlayButtonSound = sound;
    prompt->EntryTemplate = [](SceneObject& parent) -> DrawingImportEntry* {
        const float y = 160 - kRow * static_cast<float>(parent.Children().size() + 1);
        SceneObject& row = widgets::Child(parent, "Entry", {0, y}, {380, kRow});
        auto* entry = row.AddComponent<DrawingImportEntry>();
        platform::Image& selected = widgets::Box(row, "Selected", {2, 2}, {376, kRow - 4}, boxwidgets::ButtonColour());
        selected.SetEnabled(false);
        platform::Label& name = widgets::Text(row, "Name", {10, 4}, {360, kRow - 8}, "", 18);
        name.raycastTarget = false;
        name.SetRichText(false);  // file names are shown as they are
        // The row takes the pointer through a clear box under its name.
        widgets::Box(row, "Hit", {0, 0}, {380, kRow}, Color{1, 1, 1, 0}).Object().SetAsFirstSibling();
        entry->TmpName = &name;
        entry->Background = &selected;
        auto* events = row.AddComponent<platform::EventTrigger>();
        const platform::Handle<DrawingImportEntry> handle(entry);
        events->onPointerClick.Subscribe([handle](platform::PointerEventData&) {
            if (DrawingImportEntry* e = handle.Get()) e->Click();
        });
        events->onPointerExit.Subscribe([handle](platform::PointerEventData&) {
            if (DrawingImportEntry* e = handle.Get()) e->PointerExit();
        });
        TagAsDrawingTool(row);
        return entry;
    };
    prompt->ButtonConfirmLoad =
        boxwidgets::TextButton(promptObject, "LoadDrawing", {-90, -105}, {150, 44}, Text("Load"), {});
    prompt->ButtonCancel =
        boxwidgets::TextButton(promptObject, "CancelImport", {90, -105}, {150, 44}, Text("DialogCancel"), {});
    promptObject.SetActive(false);
    TagAsDrawingTool(promptObject);
    importPrompt_ = prompt;

    // The button that opens it, in the tools' column under undo, redo and clear.
    const float top =
        c.stackedButtons ? kAreaTop - 50 - c.pickerHeight - 6 - 3 * 32 : kAreaTop - 50 - c.pickerHeight - 52;
    const Vector2 size{c.toolsWidth, 32};
    const Vector2 at{c.toolsX + size.x / 2 - 390, top - 6 - size.y / 2 - 270};
    platform::Label* caption = nullptr;
    const platform::Handle<SceneObject> promptHandle(&promptObject);
    auto* open = boxwidgets::TextButton(
        panel, "LobbyCanvas.Import", at, size, Text("ImportDrawing"),
        [promptHandle, sound] {
            sound(false);
            if (SceneObject* p = promptHandle.Get()) p->SetActive(true);
        },
        &caption);
    caption->SetFontSize(16);
    TagAsDrawingTool(open->Object());
}

void LobbyCanvasPanel::BuildReadyButton(SceneObject& panel, ILobbyCanvasView& view) {
    const ToolColumns c = ColumnsOf(isMobile);
    // Under the import button, beside the palette row.
    const Vector2 size{c.toolsWidth, 44};
    const Vector2 centre{c.toolsX + size.x / 2 - 390, 58 + size.y / 2 - 270};
    auto* bg = boxwidgets::Panel(panel, "LobbyCanvas.Ready", centre, size, Color{1, 1, 1, 1});
    SceneObject& object = bg->Object();
    auto* button = object.AddComponent<platform::Button>();
    button->targetGraphic = platform::Handle<platform::Graphic>(bg);
    auto* glyph = boxwidgets::Panel(object, "Glyph", {-size.x / 2 + 24, 0}, {24, 24}, Color{1, 1, 1, 1});
    glyph->raycastTarget = false;
    platform::Label* count = boxwidgets::Text(object, "PlayerCount", {18, 0}, {size.x - 60, 40}, "", 20);
    count->raycastTarget = false;
    auto* ready = object.AddComponent<LobbyDrawingReadyButton>();
    ready->ReadyGlyph = Glyph(true);
    ready->UnreadyGlyph = Glyph(false);
    ready->ReadyButton = button;
    ready->Glyph = glyph;
    ready->PlayerCount = count;
    ready->BG = bg;
    ready->FirstNumFontSize = 26;
    ready->InformReady(false);
    ready->InformCount(0, 0);
    TagAsDrawingTool(object);
    ready_ = ready;
    view.AttachReadyButton(*ready);
}

void LobbyCanvasPanel::BuildChatSlider(SceneObject& panel) {
    // The lobby chat beside the panel (the screen's chat view on desktop) slides over the
    // panel's tool columns and back; its button sits on the chat's left edge.
    SceneObject* screen = panel.Parent();
    SceneObject* chat = screen != nullptr ? screen->FindChild("ChatView") : nullptr;
    if (chat == nullptr) return;
    auto* slider = chat->AddComponent<SlideLobbyDrawingChat>();
    const Vector2 place = platform::RectTransform::Of(*chat).AnchoredPosition();
    slider->SlidOutPos = place;
    slider->SlidInPos = {place.x - 230, place.y};
    slider->BG = chat->GetComponent<platform::Image>();
    slider->SlidOutColor = slider->BG.Get() != nullptr ? slider->BG.Get()->color : Color{1, 1, 1, 1};
    slider->SlidInColor = Color{1, 1, 1, 1};
    slider->PlaySlideClip = [this](bool in) {
        if (buttonSound) buttonSound(!in);
    };
    // The button in the chat's bottom-left corner (the chat's lines start at its top); the
    // chat goes just above the panel before it slides over it.
    const Vector2 chatSize = platform::RectTransform::Of(*chat).SizeDelta();
    platform::Label* caption = nullptr;
    const platform::Handle<SlideLobbyDrawingChat> handle(slider);
    const platform::Handle<SceneObject> panelHandle(&panel);
    auto* button = boxwidgets::TextButton(
        *chat, "SlideChat", {-chatSize.x / 2 + 20, -chatSize.y / 2 + 24}, {32, 40}, "<",
        [handle, panelHandle] {
            SlideLobbyDrawingChat* s = handle.Get();
            if (s == nullptr) return;
            SceneObject* p = panelHandle.Get();
            if (SceneObject* parent = p != nullptr ? p->Parent() : nullptr; parent != nullptr && !s->Inside()) {
                const std::vector<SceneObject*> siblings = parent->Children();
                const auto at = std::find(siblings.begin(), siblings.end(), p);
                const auto self = std::find(siblings.begin(), siblings.end(), &s->Object());
                if (at != siblings.end() && self < at)
                    s->Object().SetSiblingIndex(static_cast<std::size_t>(at - siblings.begin()));
            }
            s->Slide();
        },
        &caption);
    caption->SetFontSize(18);
    slider->GlyphTintButton = button;
    TagAsDrawingTool(button->Object());
    chatSlider_ = slider;
}

}  // namespace scrivora
