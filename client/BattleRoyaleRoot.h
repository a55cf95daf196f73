#pragma once
// The composition root's battle royale for one client: the one connector to the service
// (at SCRIVORA_BR_URL, else SCRIVORA_SERVICES_URL, else the installed endpoints), the
// lobby scene's join card over the lobby screen, the lobby's battle-royale start, whether
// the mode is available for the settings page, and the leaderboard box with the client's
// texts, characters, local time and number culture. Main thread of the client only.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "modes/ai/royale/AIBattleRoyaleMenuJoin.h"
#include "modes/ai/royale/BRLeaderboard.h"
#include "modes/ai/royale/BattleRoyaleConnector.h"
#include "modes/ai/royale/BattleRoyaleScenery.h"
#include "modes/ai/royale/match/BattleRoyaleMatchManager.h"
#include "platform/runtime/Handle.h"
#include "ui/characters/BlankCharacterViews.h"

namespace scrivora {

class CharacterDictionary;
class WiringGaps;
class ClientApp;
class ILobbyChatLog;
class LobbyScreen;
class MLClassifierRoot;
class PaletteServices;
class PlayfabData;
class ZoInventory;
namespace platform {
class AudioClip;
class KeyValueStore;
class Runtime;
}  // namespace platform

// Shows the leaderboard box; the action returned closes that box if it is still open.
std::function<void()> ShowClosableBRLeaderboard(ClientApp& app);

struct BattleRoyaleRootDependencies {
    ClientApp& app;
    // The login: finished, and the signed-in player (ids, nickname, session ticket; null
    // before the login).
    std::function<bool()> loggedIn;
    std::function<const PlayfabData*()> user;
    platform::KeyValueStore& preferences;       // the last used character
    CharacterDictionary* characters = nullptr;  // names on the leaderboard; none: ids
};

// The lobby scene's parts the join card reaches.
struct BattleRoyaleLobbyParts {
    LobbyScreen& screen;
    ILobbyChatLog& chat;
    std::function<GameMode()> selectedMode;
};

class BattleRoyaleRoot {
public:
    using EnvironmentLookup = std::function<const char*(const char* name)>;
    BattleRoyaleRoot(BattleRoyaleRootDependencies dependencies, const EnvironmentLookup& lookup = {});
    ~BattleRoyaleRoot();
    BattleRoyaleRoot(const BattleRoyaleRoot&) = delete;
    BattleRoyaleRoot& operator=(const BattleRoyaleRoot&) = delete;

    // What both join cards reach outside the AI modes (identity, scenes, sounds, texts);
    // the lobby card adds the lobby's parts.
    BattleRoyalJoinHooks JoinHooks();
    // Puts the join card on the lobby screen's object; it lives as long as the scene.
    AIBattleRoyalMenuJoin& BuildJoinCard(const BattleRoyaleLobbyParts& parts);
    // LobbyFlowHooks.joinBattleRoyale: the lobby card joins the service's match, then the
    // lobby's network comes down.
    void JoinFromLobby(std::function<void()> leaveLobbyNetwork);
    // The lobby card reached the service and the mode may be chosen.
    bool Available() const { return AIBattleRoyalMenuJoin::ServerAvailable(state_); }
    // The leaderboard box's hooks (BoxManager.ShowBRMLLeaderboard builds it with them).
    BRLeaderboardHooks LeaderboardHooks();
    // The client's one classifier and label list (the practice canvas's guesses, the
    // thumbnails' decency check, the labels) and the assets folder (the scene's clips).
    void UseClassifier(MLClassifierRoot* judge, std::filesystem::path assets);
    // The locally cached inventory the first-win reward goes into (none: no reward is kept).
    void UseInventory(ZoInventory* inventory) { inventory_ = inventory; }
    // The canvas palette's answers the match canvases share; null: silent.
    void UsePalette(PaletteServices* palette) { palette_ = palette; }
    // The client's placed characters, heads and small avatars for the seats, pods, tabs,
    // board and the reward (none: blank ones, and tinted discs for the heads).
    void UseCharacterViews(ICharacterViews* views) { views_ = views; }
    // The battle-royale scene: the match flow, and the scenery when `withScenery` (a
    // client with a drawing context).
    void RegisterScene(platform::Runtime& runtime, bool withScenery = true);
    BattleRoyalMatchHooks MatchHooks();
    BattleRoyaleScenerySources ScenerySources();
    const BattleRoyalMatchStatics& MatchStatics() const { return statics_; }
    // The required hooks of the join cards', the match's and the leaderboard's bags.
    void ListWiring(WiringGaps& gaps);

    BattleRoyalConnector& Connector() { return *connector_; }
    BattleRoyalJoinState& State() { return state_; }
    std::string BaseUrl() const;

private:
    BattleRoyalTexts Texts();
    std::optional<BattleRoyalPlayerIds> PlayerIds() const;
    void PlayClip(const std::string& clip, float volume, float pitch);
    std::string LocalisedLabel(const std::string& label, bool withPrefix) const;

    BattleRoyaleRootDependencies d_;
    std::string baseUrl_;
    std::unique_ptr<BattleRoyalConnector> connector_;
    BattleRoyalJoinState state_;
    BattleRoyalMatchStatics statics_;
    MLClassifierRoot* judge_ = nullptr;
    ZoInventory* inventory_ = nullptr;
    PaletteServices* palette_ = nullptr;
    BlankCharacterViews blankViews_;
    ICharacterViews* views_ = nullptr;
    platform::Handle<BattleRoyalMatchManager> manager_;  // of the running scene
    std::filesystem::path assets_;
    // The scene's one-shot clips by name ("audio/royale/<name>.wav"), read once.
    std::map<std::string, std::shared_ptr<const platform::AudioClip>> clips_;
};

}  // namespace scrivora
