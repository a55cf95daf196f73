#pragma once
// What an in-match canvas asks of the running match where the application gives no
// answer of its own: the brush options of the match's settings, the stroke and colour
// modes, the local player, the client's keyboard shortcuts (blocked while the chat input
// or another text field has the focus) and the reconnect prompt blocking strokes. Each
// mode hands in how it reaches its running settings and its round manager.
#include <functional>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
#include "canvas/ShortcutCanvasServices.h"
#include "match/canvas/MatchCanvasHooks.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class RoundManager;

// The settings' brush options as the canvas reads them; the defaults without settings.
MatchBrushOptions MatchBrushOptionsOf(const GameSpec* spec);

class MatchCanvasServices final : public ShortcutCanvasServices {
public:
    // `roundManager`: the match whose local player draws on the canvas and whose chat
    // panel blocks the shortcuts (none: no local id, no chat).
    MatchCanvasServices(const KeyboardShortcuts& shortcuts, std::function<const GameSpec*()> spec,
                        platform::Handle<RoundManager> roundManager, std::function<bool()> promptShown = {})
        : ShortcutCanvasServices(shortcuts),
          spec_(std::move(spec)),
          roundManager_(std::move(roundManager)),
          promptShown_(std::move(promptShown)) {}
    bool ShortcutsBlocked() const override;
    GameSpecialMode StrokeMode() const override;
    CanvasColorMode ColorMode() const override;
    bool DisconnectPromptShown() const override { return promptShown_ && promptShown_(); }
    std::optional<std::string> LocalPlayerId() const override;

private:
    const GameSpec* Spec() const { return spec_ ? spec_() : nullptr; }
    // Optional: given at construction; empty: no match settings, the plain answers.
    OptionalHook<const GameSpec*()> spec_;
    platform::Handle<RoundManager> roundManager_;
    // Optional: a canvas built without a reconnect prompt: never shown.
    OptionalHook<bool()> promptShown_;
};

}  // namespace scrivora
