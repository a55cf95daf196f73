// The YouTube stand-in's channel, broadcasts and chat messages.
#include "tools/services/YouTubeStandIn.h"

#include <span>

#include "platform/codec/TextEncoding.h"
#include "platform/crypto/CryptoRandom.h"
#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"

namespace scrivora {

namespace {

std::string RandomText() {
    const auto bytes = platform::RandomBytes(24).value_or(std::vector<std::uint8_t>(24, 3));
    return platform::Base64Encode(std::span<const std::uint8_t>(bytes), platform::Base64Alphabet::Url);
}

}  // namespace

YouTubeStandIn::YouTubeStandIn(YouTubeStandInSettings settings) : settings_(std::move(settings)) {}

void YouTubeStandIn::AddBroadcast(const std::string& id, const std::string& liveChatId, const std::string& endedAt) {
    std::lock_guard lock(mutex_);
    broadcasts_.emplace_back(id, liveChatId);
    if (!endedAt.empty()) ended_[id] = endedAt;
}

void YouTubeStandIn::EndBroadcast(const std::string& id, const std::string& endedAt) {
    std::lock_guard lock(mutex_);
    ended_[id] = endedAt;
}

void YouTubeStandIn::AddMessage(const std::string& liveChatId, Message message) {
    std::lock_guard lock(mutex_);
    if (message.id.empty()) message.id = "msg" + std::to_string(nextId_++);
    messages_[liveChatId].push_back(std::move(message));
}

void YouTubeStandIn::SetPollingInterval(std::optional<std::int64_t> millis) {
    std::lock_guard lock(mutex_);
    interval_ = millis;
}

std::optional<std::int64_t> YouTubeStandIn::PollingInterval() const {
    std::lock_guard lock(mutex_);
    return interval_;
}

int YouTubeStandIn::ListCount(const std::string& liveChatId) const {
    std::lock_guard lock(mutex_);
    const auto found = lists_.find(liveChatId);
    return found == lists_.end() ? 0 : found->second;
}

void YouTubeStandIn::CountList(const std::string& liveChatId) {
    std::lock_guard lock(mutex_);
    ++lists_[liveChatId];
}

std::vector<YouTubeStandIn::Message> YouTubeStandIn::Messages(const std::string& liveChatId) const {
    std::lock_guard lock(mutex_);
    const auto found = messages_.find(liveChatId);
    return found == messages_.end() ? std::vector<Message>{} : found->second;
}

std::vector<std::pair<std::string, std::string>> YouTubeStandIn::Broadcasts() const {
    std::lock_guard lock(mutex_);
    return broadcasts_;
}

std::optional<std::string> YouTubeStandIn::EndOf(const std::string& broadcastId) const {
    std::lock_guard lock(mutex_);
    const auto found = ended_.find(broadcastId);
    return found == ended_.end() ? std::nullopt : std::optional(found->second);
}

bool YouTubeStandIn::HasChat(const std::string& liveChatId) const {
    std::lock_guard lock(mutex_);
    for (const auto& [id, chat] : broadcasts_)
        if (chat == liveChatId) return true;
    return false;
}

std::string YouTubeStandIn::IssueCode(const std::string& challenge, const std::string& redirectUri) {
    const std::string code = RandomText();
    std::lock_guard lock(mutex_);
    codes_[code] = Code{challenge, redirectUri};
    return code;
}

std::optional<std::string> YouTubeStandIn::ExchangeCode(const std::string& code, const std::string& verifier,
                                                        const std::string& redirectUri) {
    std::lock_guard lock(mutex_);
    const auto found = codes_.find(code);
    if (found == codes_.end()) return std::nullopt;
    const Code issued = found->second;
    codes_.erase(found);  // a code is good for one exchange
    const auto digest = platform::Sha256::Hash(verifier);
    const std::string expected =
        platform::Base64Encode(std::span<const std::uint8_t>(digest), platform::Base64Alphabet::Url);
    const bool same =
        expected.size() == issued.challenge.size() &&
        platform::ConstantTimeEqual(
            std::span(reinterpret_cast<const std::uint8_t*>(expected.data()), expected.size()),
            std::span(reinterpret_cast<const std::uint8_t*>(issued.challenge.data()), issued.challenge.size()));
    if (!same || redirectUri != issued.redirectUri) return std::nullopt;
    const std::string token = "ya29." + RandomText();
    tokens_[token] = true;
    return token;
}

std::string YouTubeStandIn::IssueToken() {
    const std::string token = "ya29." + RandomText();
    std::lock_guard lock(mutex_);
    tokens_[token] = true;
    return token;
}

bool YouTubeStandIn::TokenValid(const std::string& token) const {
    std::lock_guard lock(mutex_);
    return tokens_.count(token) != 0;
}

void YouTubeStandIn::RevokeAll() {
    std::lock_guard lock(mutex_);
    tokens_.clear();
}

}  // namespace scrivora
