#pragma once
// What one client's UI kit widgets reach outside themselves. The composition root fills
// it once per client (client/UiKitInputWiring.cpp and ClientComposition) and lists its
// required hooks in the census; widgets take it at construction. Tests fill the hooks
// they need (ui/tests/KitFixture.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/RequiredHook.h"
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
    // Opens an address through the client's URL opener; the kit passes only http and https.
    // Required: without it no link of the kit opens.
    RequiredHook<void(const std::string& url)> openUrl{"UiKitContext", "openUrl"};
    // The client's service and page addresses (terms of use, privacy policy). Required:
    // without them the terms and privacy links open nothing.
    RequiredHook<ServiceEndpoints()> endpoints{"UiKitContext", "endpoints"};

    // The game counts as paused (time scale at or below 0.2): hover fades then count
    // real time. Required: without it hover fades stop while a match is paused.
    RequiredHook<bool()> gamePaused{"UiKitContext", "gamePaused"};

    // The pointer's screen position (DrawInput::PointerPositionScreen); nothing without a
    // pointer device. Required: hold buttons, click-through blocks and drag handles follow it.
    RequiredHook<std::optional<platform::Vector2>()> pointerScreen{"UiKitContext", "pointerScreen"};
    // The primary input (pen, touch or left mouse) is held / went up this frame.
    // Required: a hold-to-confirm button fills only while it is held.
    RequiredHook<bool()> primaryHeld{"UiKitContext", "primaryHeld"};
    RequiredHook<bool()> primaryUp{"UiKitContext", "primaryUp"};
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
    // Required: a broken conditional hide is otherwise never reported.
    RequiredHook<void(const std::string& reason)> markShouldSendLogs{"UiKitContext", "markShouldSendLogs"};

    // The live 2D collider raycaster (the drawing canvas enables it for the eraser,
    // dropper and fill tools).
    TalvenorPhysics2DRaycaster* raycaster2D = nullptr;

    // True while the application shuts down (Bootstrap::IsShuttingDown). Required: an
    // exclusive pair would otherwise switch its partner on while the scene is torn down.
    RequiredHook<bool()> shuttingDown{"UiKitContext", "shuttingDown"};

    // Escape handling and the drawing-shortcut block of this client. The key-event
    // distributor calls escape.Press() on each Escape press (the keyboard configuration's
    // dialog keys, else the application frame's default distributor); the drawing canvas
    // reads escape.IsOneOpen().
    EscapeKeys escape;
    // Shows a prompt box with OK and cancel (BoxManager::ShowPromptBox: no background,
    // low priority, default OK text) and returns its close action. Required: the escape
    // prompter asks its question through it.
    RequiredHook<std::function<void()>(const std::string& text, std::function<void()> ok, std::function<void()> cancel)>
        showPromptBox{"UiKitContext", "showPromptBox"};
    // The client's UI texts; none (a tool or a test without language tables): a widget
    // shows the key itself.
    const TextLookup* uiTexts = nullptr;
    // Opens the phone's on-screen keyboard (ASCII-capable layout) with the given text.
    // Optional: only a phone has an on-screen keyboard; this desktop client has none.
    OptionalHook<std::shared_ptr<OnScreenKeyboard>(const std::string& text)> openKeyboard;
    // Raised by the quit-or-lobby box whenever it closes through one of its buttons.
    platform::Event<> quitBoxClosed;
    // The client's one follower of the text engine's text changes, for the text-fitting
    // layouts; null: those layouts are not placed.
    TextChangeRouter* texts = nullptr;

    bool Paused() const { return gamePaused(); }
    std::optional<platform::Vector2> Pointer() const { return pointerScreen(); }
};

}  // namespace scrivora
