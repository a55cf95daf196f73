#pragma once
// The player lists as the match's modes drive them, behind plain types: the lists' cards
// come from the lobby, whose headers cannot be compiled beside the match networking's
// (both name a different "Platform"), so the modes reach the lists through this header.
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace scrivora {

class MatchContext;
class PlayerListScreen;
class ZoPlayer;
namespace platform {
class SceneObject;
}

namespace player_lists {

// The lists' action states (PlayerListScreen::ActionState).
enum class Action : std::int32_t { Other = 0, ChoosingWord = 1, Drawing = 2, Guessing = 3 };

struct MatchLists {
    PlayerListScreen* tabMenu = nullptr;
    PlayerListScreen* waitScreen = nullptr;
};

// The tab menu and the wait screen of `match`'s scene on `canvasRoot`, with the client's
// player list services (ClientPlayerListServices(match)).
MatchLists BuildForMatch(platform::SceneObject& canvasRoot, MatchContext& match);

bool AllInitialised();
void InitPlayers(const std::vector<ZoPlayer*>& players, const std::string& hostId,
                 std::function<void(const std::string& playerId)> kick);
void SetLocalReady();
void UpdateSubmissionStates(Action state, const std::map<std::uint8_t, bool>& submittedByIdx);
void SetOpen(PlayerListScreen* list, bool open);
bool IsOpen(const PlayerListScreen* list);
// Shows the list's own object (not yet its overlay).
void ShowObject(PlayerListScreen* list);
void Destroy(PlayerListScreen* list);

}  // namespace player_lists
}  // namespace scrivora
