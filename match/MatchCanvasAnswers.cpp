// Answers an in-match canvas's questions from the running match: brush options, shortcut blocks,
// stroke mode and the local player.
#include "match/MatchCanvasAnswers.h"

#include "match/chatui/IngameChat.h"
#include "match/round/RoundManager.h"
#include "match/round/ZoPlayer.h"

namespace scrivora {

// Answers the canvas from the match's current settings and round manager, looked up again on each
// call so that a change shows at once. Missing settings or a missing manager give plain defaults
// instead of an error. Colour mode goes through the same conversion as the full brush options, so
// the two agree.
MatchBrushOptions MatchBrushOptionsOf(const GameSpec* spec) {
    MatchBrushOptions options;
    if (spec == nullptr) return options;
    options.StrokeMode = spec->BrushOptions.StrokeMode;
    // Every mode other than Single becomes RGB.
    options.ColorMode =
        spec->BrushOptions.ColorMode == GameColorMode::Single ? CanvasColorMode::Single : CanvasColorMode::RGB;
    options.MultipleBrushes = spec->BrushOptions.MultipleBrushes;
    options.PAGranularity = spec->PAGranularity;
    return options;
}

bool MatchCanvasServices::ShortcutsBlocked() const {
    // The base class's reasons come first; the chat panel is asked only when they do not block
    // already.
    if (ShortcutCanvasServices::ShortcutsBlocked()) return true;
    RoundManager* rm = roundManager_.Get();
    const IngameChat* chat = rm != nullptr ? rm->Match().Panels().Active() : nullptr;
    return chat != nullptr && chat->ChatIsSelected();
}

GameSpecialMode MatchCanvasServices::StrokeMode() const {
    const GameSpec* spec = Spec();
    return spec != nullptr ? spec->BrushOptions.StrokeMode : GameSpecialMode::Normal;
}

CanvasColorMode MatchCanvasServices::ColorMode() const { return MatchBrushOptionsOf(Spec()).ColorMode; }

std::optional<std::string> MatchCanvasServices::LocalPlayerId() const {
    const RoundManager* rm = roundManager_.Get();
    const ZoPlayer* local = rm != nullptr ? rm->LocalPlayer() : nullptr;
    // No manager and no local player give the same answer, nullopt.
    if (local == nullptr) return std::nullopt;
    return local->ObjectOwnerPlayfabUserId;
}

}  // namespace scrivora
