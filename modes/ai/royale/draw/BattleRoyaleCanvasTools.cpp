// Places the battle-royale canvas's tools on the tablet: tool column, brush size on a light strip,
// colour picker, undo, redo and clear.
#include "modes/ai/royale/draw/BattleRoyaleCanvasTools.h"

#include "canvas/widgets/WidgetBuild.h"
#include "platform/runtime/SceneObject.h"

namespace scrivora {
namespace {

constexpr platform::Vector2 kDesktopTablet{840, 560}, kPhoneTablet{1000, 620};

}  // namespace

MatchCanvasTools BuildBattleRoyalCanvasTools(platform::SceneObject& tablet, platform::RectTransform& area,
                                             BattleRoyalDrawModule& canvas, bool isMobile,
                                             const std::function<std::string(const char*)>& text,
                                             PaletteServices* palette) {
    const BattleRoyalToolsLayout& c = isMobile ? kBattleRoyalPhoneTools : kBattleRoyalDesktopTools;
    const platform::Vector2 size = isMobile ? kPhoneTablet : kDesktopTablet;
    const float areaTop = size.y / 2 + c.areaCentre.y + c.areaSize.y / 2;
    MatchCanvasToolsLayout layout;
    layout.bar.verticalToggles = true;
    layout.bar.toggleSpacing = 4;
    layout.bar.toggleSize = {c.togglesWidth, c.toggleHeight};
    layout.bar.toggleFontSize = 13;
    layout.bar.togglesOrigin = {c.togglesX, areaTop - 7 * (c.toggleHeight + 4) + 4};
    layout.bar.sliderOrigin = {c.toolsX, areaTop - 44};
    layout.bar.sliderWidth = c.toolsWidth;
    layout.bar.pickerSize = {c.toolsWidth, c.pickerHeight};
    layout.bar.pickerOrigin = {c.toolsX, areaTop - 50 - c.pickerHeight};
    layout.buttonSpacing = 5;
    layout.buttonSize = {(c.toolsWidth - 10) / 3, 40};
    layout.buttonsOrigin = {c.toolsX, layout.bar.pickerOrigin.y - 6 - 40};
    layout.palette.origin = {c.toolsX, layout.buttonsOrigin.y - 10 - c.paletteCell};
    layout.palette.cellSize = c.paletteCell;
    layout.palette.spacing = c.paletteSpacing;
    layout.palette.maxColors = layout.palette.quickSlots;  // the column holds the quick slots
    // The brush size's caption and number are ink: a light strip behind them on the tablet.
    widgets::Box(tablet, "BRTools.SliderBack", {c.toolsX - 4, areaTop - 46}, {c.toolsWidth + 8, 48},
                 platform::Color{0.85f, 0.87f, 0.92f, 1})
        .raycastTarget = false;
    MatchCanvasTools tools = BuildMatchCanvasTools(tablet, canvas, layout, text, isMobile, palette, &area);
    // The round's modifier, in full colour with every brush size.
    canvas.DrawHooks.configureForSpecialMode =
        [hooks = platform::Handle<CanvasToolHooks>(tools.hooks)](GameSpecialMode mode) {
            CanvasToolHooks* h = hooks.Get();
            if (h == nullptr) return;
            MatchBrushOptions options;
            options.StrokeMode = mode;
            options.ColorMode = CanvasColorMode::RGB;
            options.MultipleBrushes = true;
            h->ConfigureToolbar(options);
            h->ShowPalette(true);
        };
    return tools;
}

}  // namespace scrivora
