/*
 * Paints on a real pixel grid by block index, so a test need not know where a block lies on the
 * screen. The constructor takes a ready CanvasRig, switches its services to pixel art, builds the
 * grid under a UI object and forces a layout. After that Stroke turns each index into the centre
 * of its block, and Frame puts that point into the scripted mouse and runs one frame. The results
 * are read back from the blocks, from the undo history and, if callbacks were asked for, from the
 * lists erased and colored.
 */
#pragma once
// A canvas in pixel-art mode with its grid in an overlay UI canvas, a scripted mouse
// over the grid's blocks, one frame per call.
#include "core/ColorExt.h"
#include "drawing/pixel/PixelArtBlock.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/tests/CanvasTestRig.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSettings.h"

namespace scrivora::testing {

// The callbacks capture this, so a rig must stay where it was constructed and not be copied or
// moved.
struct PixelRig {
    // At factor 1 the grid takes 44 * 20 = 880 by 22 * 20 = 440 pixels, so every block lies within
    // the screen and can be hit.
    static constexpr platform::Vector2 kScreen{900, 460};
    static constexpr platform::Vector2 kCell{20, 20};

    CanvasRig c;
    platform::SceneObject* ui = nullptr;
    PixelArtDrawModule* padm = nullptr;
    PixelArtHost* host = nullptr;
    std::vector<std::int32_t> erased;
    std::vector<std::pair<std::int32_t, std::int32_t>> colored;  // index, 0xRRGGBB

    explicit PixelRig(int granularity = 1, bool withCallbacks = false) {
        platform::ScreenSettings::Main().SetSizePixels(kScreen);
        ui = platform::SceneObject::Create(c.rig.runtime, "UI");
        platform::RectTransform::Of(*ui);
        ui->AddComponent<platform::Canvas>()->UpdateRootRect();
        // Set before the grid is built and set up, so the canvas is already in pixel-art mode by
        // then.
        c.services.strokeMode = GameSpecialMode::PixelArt;
        padm = &BuildPixelArtDrawModule(c.canvas->Object(), *ui, kCell);
        PixelArtHost::EraseCallback onErase;
        PixelArtHost::ColorCallback onColor;
        if (withCallbacks) {
            onErase = [this](std::int32_t i) { erased.push_back(i); };
            onColor = [this](std::int32_t i, platform::Color col) { colored.emplace_back(i, ColorExt::ToHex(col)); };
        }
        padm->Setup(*c.canvas, granularity, true, onErase, onColor);
        host = padm->PixelHost.Get();
        // The blocks get their places from the layout. Forcing it here gives Centre usable corners
        // before the first frame has run.
        platform::Canvas::ForceUpdateCanvases();
    }

    static platform::Color Rgb(std::int32_t hex) { return ColorExt::FromHex(hex); }
    void UseColor(std::int32_t hex) { c.canvas->SetRGBColor(Rgb(hex), false, true, false, false); }
    void UseTool(DrawTool tool) { c.canvas->ActivateTool(tool, false, false); }

    platform::Vector2 Centre(std::int32_t index) const {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre. In an overlay
        // canvas these positions are screen pixels and can go straight to the mouse.
        const auto corners = platform::RectTransform::Of(host->Get(index)->Object()).WorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Frame(platform::Vector2 at, bool down, bool held, bool up) {
        c.rig.devices.state.mouse = DrawMouse{at, down, held, up, false};
        // Only the preparation is called by hand, with the mouse state already in place. The rest
        // of the frame is left to the rig.
        c.canvas->Prepared = c.canvas->PrepareUpdateTick();
        c.rig.Frame();
    }
    // A stroke over the blocks in order: press on the first, drag over the rest, release.
    void Stroke(std::initializer_list<std::int32_t> blocks) {
        // The list must hold at least one block, as the first is read without a check. A stroke
        // over n blocks takes n + 1 frames, so a click takes two.
        auto it = blocks.begin();
        Frame(Centre(*it), true, true, false);
        std::int32_t last = *it;
        for (++it; it != blocks.end(); ++it) Frame(Centre(last = *it), false, true, false);
        Frame(Centre(last), false, false, true);
    }
    void Click(std::int32_t block) { Stroke({block}); }

    // The index must lie on the grid, because the result of Get is used without a check.
    PixelArtBlock& Block(std::int32_t i) const { return *host->Get(i); }
    std::vector<std::int32_t> ColoredBlocks() const {
        std::vector<std::int32_t> out;
        // Goes through the blocks by rising index, so the result can be compared with a sorted
        // list whatever the order of painting.
        for (int i = 0; i < host->BlockCount(); ++i)
            if (host->Get(i)->IsColored) out.push_back(i);
        return out;
    }
    UndoSystem& History() { return c.canvas->Undos(); }
};

}  // namespace scrivora::testing
