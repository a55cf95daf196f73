#pragma once
// The player lists of a match context as the match's modes drive them, behind plain types,
// so the modes need not see the lists' cards. Main thread only.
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
// player list services (MatchContext::PlayerLists().Services()).
MatchLists BuildForMatch(platform::SceneObject& canvasRoot, MatchContext& match);

// Over every list of `match`'s client.
bool AllInitialised(MatchContext& match);
void InitPlayers(MatchContext& match, const std::vector<ZoPlayer*>& players, const std::string& hostId,
                 std::function<void(const std::string& playerId)> kick);
void SetLocalReady(MatchContext& match);
void UpdateSubmissionStates(MatchContext& match, Action state, const std::map<std::uint8_t, bool>& submittedByIdx);
void SetOpen(PlayerListScreen* list, bool open);
bool IsOpen(const PlayerListScreen* list);
// Shows the list's own object (not yet its overlay).
void ShowObject(PlayerListScreen* list);
void Destroy(PlayerListScreen* list);

}  // namespace player_lists
}  // namespace scrivora
