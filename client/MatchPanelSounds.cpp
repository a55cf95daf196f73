// Plays the chat panel's and the pause's sounds through the client's published menu sounds; a
// headless client publishes none, so they are silent there.
#include "client/MatchPanelSounds.h"

#include "app/audio/AudioContext.h"
#include "app/audio/MenuSounds.h"
#include "lobby/screen/LobbyScreen.h"
#include "match/chatui/IngameChat.h"
#include "match/pause/GamePause.h"

namespace scrivora {
namespace {

template <void (MenuSounds::*Play)() const>
auto MenuSound(AudioContext& audio) {
    return [&audio] {
        if (const MenuSounds* menu = audio.Menu()) (menu->*Play)();
    };
}

}  // namespace

void ConnectChatPanelSounds(AudioContext& audio, ChatPanelServices& chat) {
    chat.chatSendSound = MenuSound<&MenuSounds::ChatSendSound>(audio);
    chat.chatReceivedSound = MenuSound<&MenuSounds::ChatRcvSound>(audio);
}

void ConnectLobbyChatSounds(AudioContext& audio, LobbyScreenDependencies& lobby) {
    lobby.chatSendSound = MenuSound<&MenuSounds::ChatSendSound>(audio);
    lobby.chatReceivedSound = MenuSound<&MenuSounds::ChatRcvSound>(audio);
}

void ConnectPauseSounds(AudioContext& audio, GamePauseHooks& pause) {
    pause.playButtonClick = MenuSound<&MenuSounds::ButtonClickSound>(audio);
    pause.playBack = MenuSound<&MenuSounds::ButtonBackSound>(audio);
}

}  // namespace scrivora
