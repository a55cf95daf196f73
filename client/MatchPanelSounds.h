#pragma once
// The match panels' interface sounds on one client's audio: the in-match and the lobby
// chat's send and receive sounds, and the pause and play buttons of the pause.
namespace scrivora {

class AudioContext;
struct ChatPanelServices;
struct GamePauseHooks;
struct LobbyScreenDependencies;

void ConnectChatPanelSounds(AudioContext& audio, ChatPanelServices& chat);
void ConnectPauseSounds(AudioContext& audio, GamePauseHooks& pause);
void ConnectLobbyChatSounds(AudioContext& audio, LobbyScreenDependencies& lobby);

}  // namespace scrivora
