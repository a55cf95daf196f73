#pragma once
// The lobby browser of the main menu: fetches the public lobbies, drops the full ones,
// those above the player's trust rank and matches the player was kicked from, keeps the
// rest as the recent listings and lets the filter manager narrow and order them. One row
// per lobby identity ("{RelayHostIP}_{SkiffMatchId}") is kept across refreshes: a row that
// stays is the same object, updated in place and moved to its new place; a vanished
// lobby's row is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/RequiredHook.h"
#include "lobby/LobbyModels.h"
#include "menus/lobbies/LobbyListEntry.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/StepHandle.h"
#include "platform/ui/Button.h"

namespace scrivora {

class AbstractLobbyFilterManager;
class Localisation;

struct LobbyBrowserServices {
    using Lobbies = std::vector<TrackedLobby>;
    // Required: LobbyConnectionHandler.GetLobbies; an empty language list means every language.
    RequiredHook<void(const std::vector<Language>&, std::function<void(const Lobbies&)>,
                      std::function<void(AuthError)>)>
        getLobbies{"LobbyBrowserServices", "getLobbies"};
    // Required: LobbyConnectionHandler.JoinLobby with a join-as-client context.
    RequiredHook<void(const TrackedLobby&)> joinLobby{"LobbyBrowserServices", "joinLobby"};
    // Required: the kicks of this run (LobbyConnectionHandler.IsMatchWeWereKickedFrom).
    RequiredHook<bool(const std::string& relayIp, std::int32_t matchId)> isKickedFrom{"LobbyBrowserServices",
                                                                                      "isKickedFrom"};
    // Required: TrustManager.OwnRank; lobbies asking for more are not listed. Empty: 1.
    RequiredHook<std::uint8_t()> ownTrustRank{"LobbyBrowserServices", "ownTrustRank"};
    // Required: the main menu's friends-match button (the solo offer); the screen builder
    // connects it and the row template.
    RequiredHook<void()> clickFriendsMatch{"LobbyBrowserServices", "clickFriendsMatch"};
    // Where the solo offer leaves its request for the robot, for the lobby it opens (the
    // client's). None: the friends match opens without the robot.
    bool* instantRobotRequest = nullptr;
    // Makes a row from the template under the rows' parent.
    RequiredHook<LobbyListEntry*(platform::SceneObject& parent)> createRow{"LobbyBrowserServices", "createRow"};
    Localisation* loc = nullptr;  // the current UI language, for the solo offer
    RequiredHook<void()> clickSound{"LobbyBrowserServices", "clickSound"};
    RequiredHook<void()> backSound{"LobbyBrowserServices", "backSound"};
};

class LobbyList final : public platform::Component {
public:
    static constexpr double kRefreshBackOffSeconds = 5.0;

    explicit LobbyList(LobbyBrowserServices services) : services_(std::move(services)) {}

    platform::Handle<AbstractLobbyFilterManager> FilterManager;
    platform::Handle<platform::SceneObject> Parent;
    platform::Handle<platform::Button> OkButton, ResetButton;
    platform::Handle<platform::SceneObject> Loader, LobbyListSoloPlay;
    platform::Handle<LobbyListEntry> Current;
    std::optional<std::vector<TrackedLobby>> RecentLobbyListings;

    static std::string GetLobbyId(const TrackedLobby& lobby);
    static std::string GetLobbyId(const std::string& relayIp, std::int32_t matchId);

    void SetActive();
    void Refresh() { Refresh(true); }
    void Refresh(bool triggerBackOff);
    void CreateLobbyEntries(const std::vector<TrackedLobby>& filtered);
    void ApplyFiltersThroughManager();
    void SetCurrent(LobbyListEntry& entry);
    void Ok();
    void Cancel();
    void InstantStartRobo();
    void ColorOddEven();
    void CheckSolo();

    // The answer handlers of a fetch (public for tests driving a fetch by hand).
    void OnLobbiesFetched(const std::vector<TrackedLobby>& lobbies);
    void OnFetchFailed();

    const std::map<std::string, platform::Handle<LobbyListEntry>>& SpawnedEntries() const { return spawned_; }
    bool BackOffRunning() const { return backOff_.IsRunning(); }

protected:
    void OnStarted() override;
    void OnEnabled() override;

private:
    platform::TimedStep BackOff();
    platform::TimedStep ColourAgainSoon();

    LobbyBrowserServices services_;
    std::map<std::string, platform::Handle<LobbyListEntry>> spawned_;
    platform::StepHandle backOff_, colourAgain_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~LobbyList() override { *alive_ = false; }
};

}  // namespace scrivora
