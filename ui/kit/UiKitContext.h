#pragma once
// What one client's UI kit widgets reach outside themselves. The composition root fills
// it once per client; widgets take it at construction. Every entry may stay empty: a
// missing sound plays nothing, a missing pointer means "no pointer", a missing shortcut
// query means no shortcut is bound. Later subsystems (match, menus, lobby) fill their
// hooks when they land.
#include "core/RequiredHook.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ServiceEndpoints.h"
#include "core/TextLookup.h"
#include "platform/runtime/Event.h"
#include "platform/ui/UiMath.h"
#include "ui/escape/EscapeKeys.h"
#include "ui/helpers/GameModeHideRegistry.h"

namespace scrivora {

class MenuSounds;
class GameAnalyticsHandler;
class TalvenorPhysics2DRaycaster;
class OnScreenKeyboard;
class TextChangeRouter;

struct UiKitContext {
    // Interface sounds of the application frame.
    const MenuSounds* sounds = nullptr;
    // Design events of the analytics handler.
    GameAnalyticsHandler* analytics = nullptr;
    // Opens an address in the system browser; the kit passes only http and https.
    // Empty: the bound client's UrlOpener.
    std::function<void(const std::string& url)> openUrl;
    // The service and page addresses (terms of use, privacy policy); empty: those of the
    // bound client (ServiceEndpoints::Current()).
    std::function<ServiceEndpoints()> endpoints;

    // The game counts as paused (time scale at or below 0.2): hover fades then count
    // real time. Filled by the match framework's pause; empty means never paused.
    std::function<bool()> gamePaused;

    // The pointer's screen position (DrawInput::PointerPositionScreen); nothing without a
    // pointer device.
    std::function<std::optional<platform::Vector2>()> pointerScreen;
    // The primary input (pen, touch or left mouse) is held / went up this frame.
    std::function<bool()> primaryHeld;
    std::function<bool()> primaryUp;
    // A keyboard shortcut is held; the argument is the menus' shortcut id (the keyboard
    // configuration).
    RequiredHook<bool(int shortcut)> shortcutHeld{"UiKitContext", "shortcutHeld"};

    // The in-match tab menu opened (true) or closed (false); raised by the match's
    // player list screen.
    platform::Event<bool> tabMenuChanged;

    // The lobby's view for conditional hides; null while no lobby scene registers it.
    IGameModeHideContext* lobby = nullptr;
    // This client's conditional hides.
    GameModeHideRegistry hides;
    // Flags a reason for the automatic log upload (LoggingClient::MarkShouldSendLogs).
    std::function<void(const std::string& reason)> markShouldSendLogs;

    // The live 2D collider raycaster (the drawing canvas enables it for the eraser,
    // dropper and fill tools).
    TalvenorPhysics2DRaycaster* raycaster2D = nullptr;

    // True while the application shuts down (Bootstrap::IsShuttingDown).
    std::function<bool()> shuttingDown;

    // Escape handling and the drawing-shortcut block of this client. The key-event
    // distributor calls escape.Press() on each Escape press (the keyboard configuration's
    // dialog keys, else the application frame's default distributor); the drawing canvas
    // reads escape.IsOneOpen().
    EscapeKeys escape;
    // Shows a prompt box with OK and cancel (BoxManager::ShowPromptBox: no background,
    // low priority, default OK text) and returns its close action; empty: no prompt.
    std::function<std::function<void()>(const std::string& text, std::function<void()> ok,
                                        std::function<void()> cancel)>
        showPromptBox;
    // The client's UI texts; none: each key stands for itself.
    const TextLookup* uiTexts = nullptr;
    // Opens the phone's on-screen keyboard (ASCII-capable layout) with the given text;
    // empty on a desktop, which has none.
    std::function<std::shared_ptr<OnScreenKeyboard>(const std::string& text)> openKeyboard;
    // Raised by the quit-or-lobby box whenever it closes through one of its buttons.
    platform::Event<> quitBoxClosed;
    // The client's one follower of the text engine's text changes, for the text-fitting
    // layouts; null: those layouts are not placed.
    TextChangeRouter* texts = nullptr;

    bool Paused() const { return gamePaused && gamePaused(); }
    std::optional<platform::Vector2> Pointer() const { return pointerScreen ? pointerScreen() : std::nullopt; }
};

}  // namespace scrivora
