#pragma once
// One client's chat panels of a match: the services its match scenes build them with
// (the composition root fills them once) and the active panel. The match context owns
// one, so two clients never see each other's panel. Main thread only.
#include <memory>
#include <string>

#include "core/RequiredHook.h"
#include "core/TextLookup.h"
#include "match/chat/ChatManager.h"
#include "platform/runtime/Handle.h"

namespace scrivora {

class IngameChat;
struct KeySpriteTable;

namespace platform {
struct Sprite;
}

// What the chat panels reach outside the match framework; the sounds and heads are required.
struct ChatPanelServices {
    RequiredHook<void()> chatSendSound{"ChatPanelServices", "chatSendSound"};          // MenuSounds.ChatSendSound
    RequiredHook<void()> chatReceivedSound{"ChatPanelServices", "chatReceivedSound"};  // MenuSounds.ChatRcvSound
    // TranslateKey texts ("Chat"); none: the key itself.
    const TextLookup* uiTexts = nullptr;
    const KeySpriteTable* keySprites = nullptr;
    // A character's head sprite; null: the head stays empty.
    RequiredHook<std::shared_ptr<const platform::Sprite>(const std::string& characterId)> headSprite{
        "ChatPanelServices", "headSprite"};
    // The styles of the end-of-match chat's join and leave lines (BuildEndingChat's
    // default). Optional: none gives plain lines.
    OptionalHook<void(const std::string& styleName, chat::SystemLogEntry& entry)> lineLook;
};

struct ChatPanels {
    // For the panels this client's match scenes build.
    ChatPanelServices services;
    // The active panel (a later panel replaces an earlier one); empty: none.
    platform::Handle<IngameChat> active;

    IngameChat* Active() const { return active.Get(); }
};

}  // namespace scrivora
