#pragma once
// State of the Twitch stand-ins: it stands for the Twitch identity service's accounts and
// tokens. The identity routes (TwitchRoutes.cpp) issue and check tokens here, and the local
// chat service (LocalChatService.h) asks it whose token a chat login carries.
// Thread-safe: the HTTP and WebSocket threads use it at once.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace scrivora {

struct TwitchTestAccount {
    std::string login;   // lower case, also the channel name
    std::string userId;  // decimal
};

struct TwitchStandInSettings {
    // The client id the service knows (SCRIVORA_TWITCH_CLIENT_ID); empty: every sign-in
    // and token check is refused.
    std::string clientId;
    // The accounts; the authorize page signs the first in (or the one named by "login").
    std::vector<TwitchTestAccount> accounts{{"scrivora_streamer", "90001"}};
    // Lifetime of an issued access token and of the ID token.
    std::int64_t tokenLifetimeSeconds = 4 * 3600;
};

class TwitchStandIn {
public:
    struct TokenInfo {
        TwitchTestAccount account;
        std::int64_t expiresInSeconds = 0;
    };

    // `nowSeconds`: seconds since the Unix epoch (tests step it); empty: the system clock.
    explicit TwitchStandIn(TwitchStandInSettings settings, std::function<std::int64_t()> nowSeconds = {});

    const TwitchStandInSettings& Settings() const { return settings_; }
    std::int64_t NowSeconds() const;
    std::optional<TwitchTestAccount> FindAccount(const std::string& login) const;

    // A new random access token of the account, living `lifetimeSeconds` (the settings' when 0).
    std::string IssueToken(const TwitchTestAccount& account, std::int64_t lifetimeSeconds = 0);
    // Whose the token is and how long it lives; nothing when unknown, revoked or expired.
    std::optional<TokenInfo> Check(const std::string& token) const;
    void Revoke(const std::string& token);
    void RevokeAll();

    // The key the ID tokens are signed with (random per run; the client never verifies them).
    const std::vector<std::uint8_t>& SigningKey() const { return signingKey_; }

private:
    struct Issued {
        TwitchTestAccount account;
        std::int64_t expiresAt = 0;
    };
    TwitchStandInSettings settings_;
    std::function<std::int64_t()> now_;
    std::vector<std::uint8_t> signingKey_;
    mutable std::mutex mutex_;
    std::map<std::string, Issued> tokens_;
};

}  // namespace scrivora
