// The login state machine: platform data, then the backend login, then the post-login queue; only
// the queue of the latest login may raise `OnLoginEnd`.
#include "account/NetworkInit.h"

#include "account/BackendClient.h"
#include "core/log/LogHelper.h"

namespace scrivora {

// Drives a login from the platform's identity to the end event that subscribers wait for.
// OnPlatformDataReceived starts it, and the login object answers through the two hooks set here: a
// failure ends it at once, while a record first passes through the base-data fetch, if there is
// one. Each ending updates the public flags before RaiseLoginEnd, so handlers see the final state.
// The hooks hold `this`, so the destructor clears them and `login` must outlive this object.
NetworkInit::NetworkInit(ZoPlayfabLogin& login, BackendClient& backend, FetchBaseData fetchBaseData)
    : login_(login), backend_(backend), fetchBaseData_(std::move(fetchBaseData)) {
    LoginInProgress = true;
    login_.OnPlayfabDataReceived = [this](const PlayfabData& record) { OnPlayfabDataReceived(record); };
    login_.OnPlayfabLoginFail = [this](ZoPlayfabLogin::PlayfabLoginFailReason reason) { OnPlayfabLoginFailed(reason); };
}

NetworkInit::~NetworkInit() {
    *alive_ = false;
    login_.OnPlayfabDataReceived = nullptr;
    login_.OnPlayfabLoginFail = nullptr;
}

void NetworkInit::OnPlatformDataReceived(const PlatformData& data) {
    if (LocalPlatformData) return;  // the first identity wins
    LogHelper::Debug("Got PlatformData " + data.ToString());
    LocalPlatformData = data;
    PlatformAvailable = data.Store != StorePlatform::None;
    if (!PlatformAvailable) {
        LogHelper::Error("Unable to determine store. Not trying to log in!");
        LoginInProgress = false;
        RaiseLoginEnd();
        return;
    }
    PlatformAuthTicketAvailable = !data.UserOrDeviceId.empty();
    login_.LogInToPlayFab(&*LocalPlatformData);
}

// Acts only if the last login stopped at the version gate, none is running, no user is logged in
// and a usable identity is stored. True means that a login was started, not that it succeeded.
bool NetworkInit::RetryLoginAfterVersionGate() {
    if (!login_.EndedAtVersionGate() || LoginInProgress || PlayfabUser || !LocalPlatformData || !PlatformAvailable)
        return false;
    LogHelper::Debug("The version check passed after the login stopped at it: logging in again");
    LoginInProgress = true;
    login_.LogInToPlayFab(&*LocalPlatformData);
    return true;
}

void NetworkInit::OnPlayfabLoginFailed(ZoPlayfabLogin::PlayfabLoginFailReason reason) {
    LogHelper::Warn("Failed to log in to Playfab!");
    // Both flags are set anew from this reason, so a reason other than these two leaves both
    // false.
    IsBanned = reason == ZoPlayfabLogin::PlayfabLoginFailReason::Banned;
    RequireRegistration = reason == ZoPlayfabLogin::PlayfabLoginFailReason::AccountNotFound;
    LoginInProgress = false;
    RaiseLoginEnd();
}

void NetworkInit::OnPlayfabDataReceived(const PlayfabData& record) {
    LogHelper::Debug("Logged into Playfab with " + record.ToString());
    PlayfabUser = record;
    RequireRegistration = false;
    IsBanned = false;
    LoginInProgress = true;
    // The backend gets the ticket before the fetch starts, so that calls made by the fetch can
    // carry it.
    backend_.SetSessionTicket(record.SessionTicket);
    // If a second login raises the counter from 1 to 2, a late `done` of the first compares 1 with
    // 2 and is dropped.
    const std::size_t generation = ++loginGeneration_;
    // `done` must test this before the counter, which can be read only while this object lives.
    std::weak_ptr<bool> alive = alive_;
    auto done = [this, alive, generation] {
        // Only the queue of the latest login ends it.
        if (alive.expired() || generation != loginGeneration_) return;
        OnDataInitDone();
    };
    if (fetchBaseData_) {
        fetchBaseData_(*PlayfabUser, std::move(done));
    } else {
        done();
    }
}

void NetworkInit::OnDataInitDone() {
    LoginInProgress = false;
    DataInitDone = true;
    RaiseLoginEnd();
}

// Both are needed: the record stays here even when the backend forgets its ticket.
bool NetworkInit::Initialized() const { return PlayfabUser.has_value() && backend_.IsClientLoggedIn(); }

const UserPlatformInfo* NetworkInit::GetPlatformInfo() {
    if (!LocalPlatformData) return nullptr;
    // Built on first use and then kept, so later calls return the same pointer.
    if (!cachedPlatformData_) cachedPlatformData_ = UserPlatformInfo{LocalPlatformData->Store, std::string()};
    return &*cachedPlatformData_;
}

NetworkInit::Subscription NetworkInit::SubscribeLoginEnd(std::function<void()> handler) {
    loginEnd_.emplace_back(nextSubscription_, std::move(handler));
    return nextSubscription_++;
}

void NetworkInit::UnsubscribeLoginEnd(Subscription id) {
    std::erase_if(loginEnd_, [id](const auto& entry) { return entry.first == id; });
}

// A handler removed during the raise still runs from the copy, and one added then waits for the
// next raise.
void NetworkInit::RaiseLoginEnd() {
    const auto handlers = loginEnd_;  // a handler may unsubscribe
    for (const auto& [id, handler] : handlers)
        if (handler) handler();
}

RelayLoginIdentity NetworkInit::RelayIdentity() const {
    RelayLoginIdentity identity;
    if (PlayfabUser) {
        identity.SessionTicket = PlayfabUser->SessionTicket;
        identity.PlayfabTitleUserId = PlayfabUser->PlayfabTitleUserId;
        identity.PlayfabUserName = PlayfabUser->PlayfabUserName;
    }
    identity.Initialized = Initialized();
    return identity;
}

}  // namespace scrivora
