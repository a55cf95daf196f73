// One pixel block: its colour, its reactions to the tools and its reveal flip, with a
// compiler-independent shade per index.
#include "drawing/pixel/PixelArtBlock.h"

#include <algorithm>
#include <cmath>

#include "drawing/canvas/DrawModule.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/factory/DrawHelpers.h"
#include "drawing/pixel/PixelArtDrawModule.h"
#include "drawing/pixel/PixelArtHost.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/StepAwaitables.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace scrivora {
namespace {

// Compared with a squared distance, so it allows a difference of about 0.00001 in one channel. One
// 8-bit step, 1/255, squares to about 0.000015 and counts as a different colour.
constexpr float kSameColor = 9.99999944e-11f;
constexpr float kNoisyMinAlpha = 0.02f;
constexpr float kNoisyMaxAlpha = 0.05f;

bool PaintsWithColor(DrawTool tool) {
    return tool == DrawTool::Brush || tool == DrawTool::Fill || tool == DrawTool::TipEx;
}

}  // namespace

bool PixelArtBlock::SameColor(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < kSameColor;
}

// A small integer hash of the index (splitmix64's finaliser) gives the same faint shade
// on every compiler and run.
PixelArtBlock::Color PixelArtBlock::NoisyColor(std::int32_t index) {
    std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::uint32_t>(index)) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits divided by 2^24 fit a float exactly and stay below 1. A unit of 0.5 gives
    // black with alpha 0.035.
    const float unit = static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    return {0, 0, 0, kNoisyMinAlpha + (kNoisyMaxAlpha - kNoisyMinAlpha) * unit};
}

// Must run before the other methods, which use the host, module and image without null checks. All
// three are kept as pointers and have to outlive the block. Clear comes last because it needs the
// index and the image.
void PixelArtBlock::Initialise(std::int32_t index, DrawModule& dm, PixelArtHost& host, platform::Image& image,
                               bool canDraw) {
    auto& rect = platform::RectTransform::Of(Object());
    rect.SetLocalScale({1, 1, 1});
    rect.SetLocalPosition({0, -200, 0});
    Index = index;
    dm_ = &dm;
    host_ = &host;
    img_ = &image;
    CanEdit = canDraw;
    img_->raycastTarget = canDraw;
    Clear();
}

void PixelArtBlock::Clear() {
    SetColorOnImgOnly(NoisyColor(Index));
    // With the backup equal to the shown shade, a later pointer exit has nothing to put back.
    ColorBackup = ShownColor();
    IsColored = false;
}

// Makes a colour permanent: the backup is set too, so that OnPointerExit does not undo it.
void PixelArtBlock::Colorize(Color color) {
    ColorBackup = color;
    ColorCurrentlyActive = color;
    SetColorOnImgOnly(color);
    IsColored = true;
    host_->MarkChanged();
}

void PixelArtBlock::RestoreState(Color now, bool willBeColored) {
    if (willBeColored) Colorize(now);
    else
        Clear();
}

void PixelArtBlock::SetCanEdit(bool canEdit) {
    CanEdit = canEdit;
    // Uncoloured blocks return to their faint shade, which also wipes a hover preview left on
    // them.
    if (canEdit && !IsColored) SetNoisy();
    img_->raycastTarget = canEdit;
}

void PixelArtBlock::SetNoisy() {
    host_->MarkChanged();
    SetColorOnImgOnly(NoisyColor(Index));
}

void PixelArtBlock::SetColorOnImgOnly(Color color) {
    // Repainting with the same colour causes no redraw of the image.
    if (img_->color == color) return;
    img_->color = color;
    img_->SetVerticesDirty();
}

PixelArtBlock::Color PixelArtBlock::ShownColor() const { return img_->color; }

bool PixelArtBlock::CanReact() const {
    return CanEdit && dm_->Prepared && !dm_->GetContext().Helpers().IsLineBlocked();
}

// Previews the tool on the image alone: IsColored and ColorCurrentlyActive stay as they were, and
// the old look goes into ColorBackup for OnPointerExit. The eraser previews only on coloured
// blocks.
void PixelArtBlock::OnPointerEnter() {
    if (!CanReact()) {
        host_->IsContinuous = false;
        return;
    }
    const DrawTool tool = dm_->ActiveDrawTool();
    if (PaintsWithColor(tool)) {
        ColorBackup = ShownColor();
        SetColorOnImgOnly(dm_->GetActiveColorToUse());
    } else if (tool == DrawTool::Eraser && IsColored) {
        ColorBackup = ShownColor();
        SetColorOnImgOnly(NoisyColor(Index));
    }
    // Entering with the button held counts as a press, which is how a drag paints block after
    // block. The preview has to come first, since OnPointerDown takes the shown colour as the one
    // to paint.
    if (dm_->GetContext().Input().GetPrimary()) OnPointerDown();
}

void PixelArtBlock::OnPointerDown() {
    if (!CanReact() || !dm_->GetContext().Input().GetPrimary()) {
        host_->IsContinuous = false;
        return;
    }
    switch (dm_->ActiveDrawTool()) {
        case DrawTool::Brush:
        case DrawTool::TipEx: {
            DrawModuleAccoladeTracker& accolades = dm_->GetAccolades();
            // Only the first stroke records its time: once the value is positive it is left alone,
            // and without a round timer it stays unset.
            if (accolades.ElapsedTimeOnFirstDraw <= 0)
                if (auto elapsed = dm_->GetServices().RoundTimerElapsed()) accolades.ElapsedTimeOnFirstDraw = *elapsed;
            const Color shown = ShownColor();
            // Recorded before Colorize, which overwrites the old colour and the coloured flag that
            // the undo needs.
            host_->AddGroupedPixelArtUndo({{host_, Index}, ColorCurrentlyActive, shown, IsColored, true});
            if (host_->LineToolRequested()) {
                host_->CreateLine(Index, shown);
            } else {
                host_->ReceivePoint(Index);
                if (IsColored && SameColor(ColorCurrentlyActive, shown)) return;
                Colorize(shown);
                host_->InformColor(Index, shown);
            }
            host_->IsContinuous = true;
            break;
        }
        case DrawTool::Eraser: {
            if (!IsColored) return;
            // After the hover preview the image already shows the faint shade; taking it as the
            // backup keeps OnPointerExit from bringing the erased colour back.
            ColorBackup = ShownColor();
            IsColored = false;
            host_->AddGroupedPixelArtUndo({{host_, Index}, ColorCurrentlyActive, ShownColor(), true, false});
            dm_->GetServices().PlaySound(CanvasSound::Eraser);
            host_->InformErase(Index);
            break;
        }
        case DrawTool::Dropper: {
            // An uncoloured block yields opaque black, not its nearly transparent shade.
            const Color picked = IsColored ? ShownColor() : Color{0, 0, 0, 1};
            dm_->SetRGBColor(picked, true, false, false, true);
            dm_->ToggleTool(DrawTool::Dropper, DrawingToolTrigger::System);
            break;
        }
        case DrawTool::Fill: {
            // Both are saved before the fill, which recolours this block as well. ColorBackup
            // holds the colour from before the hover preview, whereas the image already shows the
            // fill colour.
            const Color before = ColorBackup;
            const bool wasColored = IsColored;
            const std::vector<PixelArtBlock*> changed = TrampolineFill(ColorBackup, ShownColor(), IsColored);
            if (!changed.empty()) {
                std::vector<std::int32_t> indices;
                indices.reserve(changed.size());
                for (const PixelArtBlock* b : changed) indices.push_back(b->Index);
                PixelMultiUndo multi{
                    GroupMultiplePixels(std::move(indices)), before, ColorCurrentlyActive, wasColored, true, host_};
                host_->Companion()->RegisterPixelArtMultiUndo(multi);
                dm_->GetServices().PlaySound(CanvasSound::Fill);
            }
            break;
        }
        // Other tools leave before the host is marked as changed.
        default: return;
    }
    host_->MarkChanged();
}

void PixelArtBlock::OnPointerExit() {
    // Only a preview differs from the backup; a block that was really painted matches it and
    // stays.
    if (CanEdit && !SameColor(ShownColor(), ColorBackup)) SetColorOnImgOnly(ColorBackup);
}

// Flood fill with its own stack instead of recursion, so a large area cannot exhaust the call
// stack. The colours come in by value because Colorize changes the starting block's ColorBackup,
// which the caller passes as the required colour.
std::vector<PixelArtBlock*> PixelArtBlock::TrampolineFill(Color requiredColor, Color targetColor, bool colored) {
    std::vector<PixelArtBlock*> changed;
    std::vector<std::int32_t> pending{Index};
    while (!pending.empty()) {
        PixelArtBlock* b = host_->Get(pending.back());
        pending.pop_back();
        if (b == nullptr) continue;
        if (colored) {
            if (!b->IsColored || !SameColor(b->ColorCurrentlyActive, requiredColor)) continue;
            // Filling an area with the colour it already has changes nothing; without this test
            // the blocks would keep matching and the loop would not end.
            if (SameColor(b->ColorCurrentlyActive, targetColor)) continue;
        } else if (b->IsColored) {
            continue;
        }
        // Recolouring is also what marks a block as visited: an index pushed again by another
        // neighbour fails the tests above.
        b->Colorize(targetColor);
        changed.push_back(b);
        host_->InformColor(b->Index, targetColor);
        std::int32_t n = 0;
        if (host_->GetLeft(b->Index, n)) pending.push_back(n);
        if (host_->GetRight(b->Index, n)) pending.push_back(n);
        if (host_->GetUp(b->Index, n)) pending.push_back(n);
        if (host_->GetDown(b->Index, n)) pending.push_back(n);
    }
    return changed;
}

// Packs indices into inclusive runs: 9, 4, 3, 5 becomes {3,5} and {9,9}. Only the numbers count,
// so a run may continue from the end of one grid row into the next.
std::vector<PixelRowUndo> PixelArtBlock::GroupMultiplePixels(std::vector<std::int32_t> affected) {
    std::vector<PixelRowUndo> rows;
    if (affected.empty()) return rows;
    // The fill returns blocks in the order its stack reached them, and runs can only be found in
    // sorted order.
    std::sort(affected.begin(), affected.end());
    std::int32_t start = affected[0], end = affected[0];
    for (std::size_t i = 1; i < affected.size(); ++i) {
        if (affected[i] == end + 1) {
            end = affected[i];
            continue;
        }
        rows.push_back({start, end});
        start = end = affected[i];
    }
    // The last run is still open when the loop ends.
    rows.push_back({start, end});
    return rows;
}

void PixelArtBlock::StartPresentation() { StartStep(AnimatePresent()); }

// Half a turn to edge-on, the presentation colour, and back: about one second.
platform::TimedStep PixelArtBlock::AnimatePresent() {
    auto& rect = platform::RectTransform::Of(Object());
    double t = 0;
    while (true) {
        t += GetRuntime().DeltaTime();
        // Reaches 45 degrees at 0.25 s and 90 at 0.5 s. The clamp and the later exit test make it
        // stop at exactly 90, even after a long frame.
        rect.SetLocalEulerAngles({0, static_cast<float>(std::min(2 * t, 1.0) * 90.0), 0});
        if (t >= 0.5) break;
        co_await platform::NextFrame();
    }
    // The colour changes while the block is edge-on, so the swap itself is not seen.
    Colorize(ColorOnPresentation);
    t = 0;
    while (true) {
        co_await platform::NextFrame();
        t += GetRuntime().DeltaTime();
        // Set before the exit test, so the block always finishes flat at 0 degrees.
        rect.SetLocalEulerAngles({0, static_cast<float>(90.0 - std::min(2 * t, 1.0) * 90.0), 0});
        if (t >= 0.5) break;
    }
}

}  // namespace scrivora
