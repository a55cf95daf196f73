#pragma once
// The main menu's controller: keeps every play control (under the ReadOnlyHub) locked
// until the client can play: folders writable, not banned, mail confirmed, the client at
// least the lobby service's minimum version, the relay list known and the login done.
// The check runs once the menu has started and again whenever a login, a version check
// or a relay fetch ends (each subscription made once and removed with the menu); the
// first rule that applies ends a run. After success it asks for a missing nickname,
// birth year or (phones) terms acceptance while staying ready.
#include <string>

#include "app/text/TranslateKey.h"
#include "menus/mainmenu/MainMenuServices.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/TimedStep.h"

namespace scrivora {

class LobbyList;
class ReadOnlyHub;

class MainMenu final : public platform::Component {
public:
    enum class ConnectionFailureType {
        None = 0,
        LobbyServerUnreachable = 1,
        VersionOutdated = 2,
        PlatformNotAvailable = 3,
        PlatformNotConnected = 4,
        PlatformNoAuthTicket = 5,
        PlayfabTimeout = 6
    };

    explicit MainMenu(MainMenuServices services) : services_(std::move(services)) {}

    platform::Handle<scrivora::LobbyList> LobbyList;
    platform::Handle<scrivora::ReadOnlyHub> ReadOnlyHub;
    platform::Handle<platform::SceneObject> Connecting, ConnectingText;
    bool RegisteredToNetworkInit = false, RegisteredToLobbyHandler = false, RegisteredToRelayHandler = false;
    // While the menu is ready to play (also left in the services' `unlocked` for the
    // client's other screens).
    bool RequirementsMetToUnlock = false;

    void CheckRequirementsForReady();
    void SetReady(bool ready, bool showConnecting);
    // The nickname dialog, when the logged-in player has no nickname yet.
    void AskForNicknameIfMissing();
    void TrackConnectionFailure(ConnectionFailureType failureType);
    std::string GetLoginStatus() const;
    static std::string FailureName(ConnectionFailureType type);

    void ClickHostStrangerMatch();
    void ClickFriendsMatch();
    void ClickJoinStrangerMatch();
    void OpenShop();
    void OpenSketchbook();
    void OpenWordEditor();
    void OpenPollNotificationDialogue();
    void Exit();

    int CheckRuns() const { return checkRuns_; }

protected:
    void OnCreated() override;
    void OnStarted() override { StartStep(Start()); }
    void OnDestroyed() override;

private:
    platform::TimedStep Start();
    void Info(TranslateKey key);
    void SubscribeLoginEnd();
    void SubscribeVersionCheck();
    void SubscribeRelays();

    MainMenuServices services_;
    platform::Event<>::Scoped loginEnd_, versionCheck_, relays_;
    int checkRuns_ = 0;
};

}  // namespace scrivora
