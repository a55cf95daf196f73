// The Twitch identity stand-in's accounts and tokens.
#include "tools/services/TwitchStandIn.h"

#include <chrono>
#include <span>

#include "platform/codec/TextEncoding.h"
#include "platform/crypto/CryptoRandom.h"

namespace scrivora {

TwitchStandIn::TwitchStandIn(TwitchStandInSettings settings, std::function<std::int64_t()> nowSeconds)
    : settings_(std::move(settings)), now_(std::move(nowSeconds)) {
    signingKey_ = platform::RandomBytes(32).value_or(std::vector<std::uint8_t>(32, 0x5a));
}

std::int64_t TwitchStandIn::NowSeconds() const {
    if (now_) return now_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<TwitchTestAccount> TwitchStandIn::FindAccount(const std::string& login) const {
    for (const auto& account : settings_.accounts)
        if (account.login == login) return account;
    return std::nullopt;
}

std::string TwitchStandIn::IssueToken(const TwitchTestAccount& account, std::int64_t lifetimeSeconds) {
    const auto bytes = platform::RandomBytes(20);
    // The token alphabet of the real service: lower-case letters and digits.
    std::string token;
    for (const std::uint8_t b : bytes.value_or(std::vector<std::uint8_t>(20, 7)))
        token += "abcdefghijklmnopqrstuvwxyz0123456789"[b % 36];
    const std::int64_t life = lifetimeSeconds > 0 ? lifetimeSeconds : settings_.tokenLifetimeSeconds;
    std::lock_guard lock(mutex_);
    tokens_[token] = Issued{account, NowSeconds() + life};
    return token;
}

std::optional<TwitchStandIn::TokenInfo> TwitchStandIn::Check(const std::string& token) const {
    std::lock_guard lock(mutex_);
    const auto found = tokens_.find(token);
    if (found == tokens_.end()) return std::nullopt;
    const std::int64_t left = found->second.expiresAt - NowSeconds();
    if (left <= 0) return std::nullopt;
    return TokenInfo{found->second.account, left};
}

void TwitchStandIn::Revoke(const std::string& token) {
    std::lock_guard lock(mutex_);
    tokens_.erase(token);
}

void TwitchStandIn::RevokeAll() {
    std::lock_guard lock(mutex_);
    tokens_.clear();
}

}  // namespace scrivora
