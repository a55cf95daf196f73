#pragma once
// This client's login state: the platform identity, the backend login it starts, the
// identity record of the logged-in player and `OnLoginEnd`, raised once each time login
// ends (no store, a failed backend login, or the post-login fetches done). Everything the
// online parts read about who is logged in comes from here. It is the lobby's and the
// relay client's source of the session ticket.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "account/PlatformData.h"
#include "account/PlayfabData.h"
#include "account/ZoPlayfabLogin.h"
#include "lobby/LobbyHooks.h"
#include "net/client/RelayLoginIdentity.h"
#include "net/party/GameSpecRecord.h"
#include "platform/runtime/Callback.h"

namespace scrivora {

class BackendClient;

class NetworkInit final : public SessionTicketSource {
public:
    // The post-login fetch queue: runs after a successful login and calls `done` when empty.
    // Until the queue is built, login ends with the record.
    using FetchBaseData = Callback<void(PlayfabData& record, std::function<void()> done)>;

    NetworkInit(ZoPlayfabLogin& login, BackendClient& backend, FetchBaseData fetchBaseData = {});
    ~NetworkInit() override;

    // Starts login with the platform's answer; a second answer is ignored.
    void OnPlatformDataReceived(const PlatformData& data);
    // Handlers of the backend login's two endings; the account screens call the second after
    // a login by mail.
    void OnPlayfabLoginFailed(ZoPlayfabLogin::PlayfabLoginFailReason reason);
    void OnPlayfabDataReceived(const PlayfabData& record);
    // The version gate passed after the automatic login had stopped at it (its check had
    // failed on slow or unreachable services, the client was never known to be outdated):
    // the automatic login starts again. False when there is nothing to start again.
    bool RetryLoginAfterVersionGate();

    bool Initialized() const;
    bool InitializedButNotFullyLoggedIn() const { return PlayfabUser.has_value(); }
    // None before the platform answer; afterwards the same record: the store and an empty
    // id (the device id logs the account in, so it goes to the backend only).
    const UserPlatformInfo* GetPlatformInfo();

    using Subscription = std::size_t;
    Subscription SubscribeLoginEnd(std::function<void()> handler);
    void UnsubscribeLoginEnd(Subscription id);

    bool LoginInProgress = false;
    bool DataInitDone = false;
    bool IsBanned = false;
    bool RequireRegistration = false;
    bool PlatformAvailable = false;
    bool PlatformAuthTicketAvailable = false;
    std::optional<PlatformData> LocalPlatformData;
    std::optional<PlayfabData> PlayfabUser;

    // SessionTicketSource.
    std::string SessionTicket() const override { return PlayfabUser ? PlayfabUser->SessionTicket : std::string(); }
    bool LoginLocationIsChina() const override { return PlayfabUser && PlayfabUser->LoginLocation == "CN"; }
    // What the relay client puts into its hello.
    RelayLoginIdentity RelayIdentity() const;

private:
    void RaiseLoginEnd();
    void OnDataInitDone();

    ZoPlayfabLogin& login_;
    BackendClient& backend_;
    FetchBaseData fetchBaseData_;
    std::optional<UserPlatformInfo> cachedPlatformData_;
    std::vector<std::pair<Subscription, std::function<void()>>> loginEnd_;
    Subscription nextSubscription_ = 1;
    std::size_t loginGeneration_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scrivora
