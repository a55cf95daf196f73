#pragma once
// The keyboard shortcuts of one client, as the layers below the menus see them: whether a
// shortcut fired this frame (or is held), whether it is bound to the mouse wheel, its
// display text, and a registry of callbacks for raw keys and for shortcuts. The drawing
// tools, chats, dialogs and match screens ask here; the menus' KeyboardConfiguration
// answers, installed per client by the composition root before the first scene into the
// client's InstalledKeyboardShortcuts, which its objects get handed in.
//
// NoKeyboardShortcuts is the named null (headless tests, a client before its keyboard is
// installed): no shortcut is bound (nothing fires, the text is "..."), and listeners are
// accepted and never called.
//
// Listeners are identified by the object that subscribes (usually a component): one
// listener holds at most one callback per key and per shortcut, and subscribing again
// replaces it. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"
#include "platform/ui/KeyCode.h"

namespace scrivora {

// The rebindable actions. The numbers are stored (the settings' records use them).
enum class ShortcutType : std::uint8_t {
    Brush = 0,
    IncreaseBrushSize = 1,
    EraseAll = 2,
    ShapeTool = 3,
    DropperTool = 4,
    SetBGColor = 5,
    FillTool = 6,
    Chat = 7,
    Eraser = 8,
    DecreaseBrushSize = 9,
    UndoStroke = 10,
    RedoStroke = 11,
    PALineTool = 12,
    ContentModeration = 13,
    MultiEraser = 14,
};
constexpr int kShortcutTypeCount = 15;

template <>
struct EnumNames<ShortcutType> {
    static constexpr std::array<std::pair<ShortcutType, std::string_view>, kShortcutTypeCount> kValues{{
        {ShortcutType::Brush, "Brush"},
        {ShortcutType::IncreaseBrushSize, "IncreaseBrushSize"},
        {ShortcutType::EraseAll, "EraseAll"},
        {ShortcutType::ShapeTool, "ShapeTool"},
        {ShortcutType::DropperTool, "DropperTool"},
        {ShortcutType::SetBGColor, "SetBGColor"},
        {ShortcutType::FillTool, "FillTool"},
        {ShortcutType::Chat, "Chat"},
        {ShortcutType::Eraser, "Eraser"},
        {ShortcutType::DecreaseBrushSize, "DecreaseBrushSize"},
        {ShortcutType::UndoStroke, "UndoStroke"},
        {ShortcutType::RedoStroke, "RedoStroke"},
        {ShortcutType::PALineTool, "PALineTool"},
        {ShortcutType::ContentModeration, "ContentModeration"},
        {ShortcutType::MultiEraser, "MultiEraser"},
    }};
};

class KeyboardShortcuts {
public:
    using Callback = std::function<void()>;
    // Text shown for an action that has no binding.
    static constexpr const char* kUnboundText = "...";

    virtual ~KeyboardShortcuts() = default;

    // The action's binding fired: pressed this frame, or with `hold` held now.
    virtual bool IsInputTriggered(ShortcutType, bool /*hold*/ = false) const { return false; }
    virtual bool IsInputUsingMouseWheel(ShortcutType) const { return false; }
    // The binding as the player reads it ("Ctrl + Z"); "..." when unbound.
    virtual std::string CurrentSetKeyAsString(ShortcutType) const { return kUnboundText; }

    // Raw keys: `callback` runs when `key` is pressed. With `registerAlternative`, Enter
    // and the keypad's Enter stand for each other.
    virtual void AddListener(const void* /*listener*/, platform::KeyCode, Callback,
                             bool /*registerAlternative*/ = false) {}
    virtual void RemoveListener(const void* /*listener*/, platform::KeyCode, bool /*unregisterAlternative*/ = false) {}
    // Shortcuts: `callback` runs when the action's binding is pressed.
    virtual void AddListener(const void* /*listener*/, ShortcutType, Callback, bool /*registerAlternative*/ = false) {}
    virtual void RemoveListener(const void* /*listener*/, ShortcutType, bool /*unregisterAlternative*/ = false) {}
};

// No shortcut bound; listeners are kept nowhere.
class NoKeyboardShortcuts final : public KeyboardShortcuts {};

}  // namespace scrivora
