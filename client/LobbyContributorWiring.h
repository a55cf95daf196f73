#pragma once
// The lobby canvas's contributor rows on one client: the streamer's name hiding, the heads
// of the lobby's characters (a random catalogue character for a player whose character is
// not known yet), the prompt and report boxes, the chat's system lines and the sounds.
#include <functional>
#include <string>

namespace scrivora {

class CharacterDictionary;
class ClientApp;
class ICharacterViews;
class LobbyContributorServices;
class MatchContext;
class UiSounds;
class WiringGaps;

void ConnectContributorRows(LobbyContributorServices& rows, ClientApp& app, UiSounds& sounds, MatchContext& match,
                            ICharacterViews& views, const CharacterDictionary* dictionary,
                            std::function<void(const std::string& text)> chatSystemLine);

// The rows' required seams that are empty.
void ListContributorRowWiring(const LobbyContributorServices& rows, WiringGaps& gaps);

}  // namespace scrivora
