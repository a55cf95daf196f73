#pragma once
// What the shared lobby canvas and its stream need outside drawing/: the sends to the
// other players of the lobby (`ILobbyCanvasSender`, filled by the lobby's networking) and
// the lobby screen's parts around the canvas (`ILobbyCanvasView`: contributor rows, cues,
// progress text, cursor). Both default to doing nothing, which is what a canvas without
// lobby (a test, a screen not yet wired) gets. Main thread only.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drawing/LineInformation.h"

namespace scrivora {

class LobbyDrawingReadyButton;

class ILobbyCanvasSender {
public:
    virtual ~ILobbyCanvasSender() = default;
    // A lobby send controller exists (the lobby screen is set up).
    virtual bool HasLobby() const { return false; }
    virtual bool LocalIsHost() const { return false; }
    // The local player's edits, to every other player.
    virtual void SendLine(const LineInformation&) {}
    virtual void SendClear(const std::string& /*owner*/, std::int32_t /*layer*/) {}
    virtual void SendDeletePrecise(const std::string& /*owner*/, std::int32_t /*ident*/) {}
    // Colour as 0xRRGGBB.
    virtual void SendUpdatePrecise(const std::string& /*owner*/, std::int32_t /*ident*/, std::int32_t /*rgb*/) {}
    // Host only: every canvas removes all strokes of the player (nothing for others).
    virtual void DeleteAllPlayerLines(const std::string& /*playerId*/) {}
    // The newcomer's requests, to the host.
    virtual void RequestLineCount() {}
    virtual void RequestDrawingState() {}
    // The host's stream.
    virtual void SendResync(const std::vector<std::string>& /*receivers*/, const LineInformation&) {}
    virtual void SendLineCount(const std::string& /*receiver*/, const std::vector<std::int32_t>& /*strokes*/,
                               const std::vector<std::int32_t>& /*fills*/, std::int32_t /*total*/) {}

    static ILobbyCanvasSender& None() {
        static ILobbyCanvasSender none;
        return none;
    }
};

class ILobbyCanvasView {
public:
    virtual ~ILobbyCanvasView() = default;
    // The contributor rows: whether the owner's strokes are hidden on this screen.
    virtual bool IsOwnerHidden(const std::string& /*owner*/) const { return false; }
    virtual void UpdateContributorList(const std::set<std::string>& /*owners*/) {}
    // The cues that shake when another player's stroke arrives, goes or changes colour.
    virtual void NotifyCues() {}
    // The join progress text; none hides it.
    virtual void SetLoadingText(const std::optional<std::string>& /*text*/) {}
    // The local player finished a stroke.
    virtual void PlayStrokeSound() {}
    // The canvas panel was shown or hidden (cursor, tool bar's undo buttons, fill selection).
    virtual void OnToggleUI(bool /*shown*/) {}
    // The canvas panel's ready button: the screen tells it the ready state and count and
    // takes its clicks.
    virtual void AttachReadyButton(LobbyDrawingReadyButton& /*button*/) {}

    static ILobbyCanvasView& None() {
        static ILobbyCanvasView none;
        return none;
    }
};

// Bounds on what other players can put on this canvas; strokes beyond them are dropped
// and counted. The defaults leave room for a busy lobby of sixteen players.
struct LobbyCanvasLimits {
    std::size_t maxStrokesPerOwner = 5000;
    std::size_t maxStrokesTotal = 20000;
};

}  // namespace scrivora
