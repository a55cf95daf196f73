#pragma once
// Shared pieces of the party-message tests: byte helpers, and two message
// classes that exist only in the tests (a mode state subtype and a message dropped silently
// without handler), declared in a test group.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/party/MessageDispatcher.h"
#include "net/party/MessageTypeRegistry.h"
#include "net/party/ModeState.h"
#include "net/party/PartyMessageCatalog.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora::party_test {

using LogCapture = testsupport::ScopedLogCapture;

// Test-only classes take headers 240 and up, which no message of the program uses, so the
// other libraries' messages can share the test program's registry.

// A mode state subtype at field 100 with one own field.
class FixtureModeState final : public ModeStateOf<FixtureModeState, ModeState::kChainSubtypeField> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{241};
    static constexpr std::string_view kTypeName = "FixtureModeState";
    std::uint8_t Round = 0;
    bool IsValid() const override { return true; }
    bool IsWaitingForPlayerConnections() const override { return false; }
    bool IsMatchEnd() const override { return false; }
    std::string PhaseName() const override { return "Fixture"; }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Round", &FixtureModeState::Round));
    }
};

// A message dropped without a warning when it has no handler (like the confetti message).
class QuietMessage final : public PartyMessageOf<QuietMessage> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{242};
    static constexpr std::string_view kTypeName = "QuietMessage";
    static constexpr bool kIgnoreMissingHandler = true;
    std::int32_t Value = 0;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Value", &QuietMessage::Value));
    }
};

// A class with a header that belongs to no group.
class UngroupedMessage final : public PartyMessageOf<UngroupedMessage> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{240};
    static constexpr std::string_view kTypeName = "UngroupedMessage";
    static constexpr auto ProtoFields() { return platform::proto::Fields(); }
};

// This library's messages and the test classes, in the process-wide registry and tables.
inline void DeclareAllForTests() {
    DeclareNetPartyMessages();
    PartyMessageTypes::DeclareGroup(MakeMessageTypeDef<FixtureModeState, QuietMessage>("TestMessages"));
    PartyMessageTypes::DeclareUngrouped(MessageType::Of<UngroupedMessage>());
    MessageDispatcher::InitTypes();
}

inline Bytes B(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

inline std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) text += ' ';
        text += digits[bytes[i] >> 4U];
        text += digits[bytes[i] & 0xFU];
    }
    return text;
}

// [header][body] of a message, without the size cap.
inline Bytes PayloadOf(const PartyMessage& message) {
    Bytes payload{message.Header()};
    message.ToBytes(payload);
    return payload;
}

// Decodes a payload into a fresh T; fails the test through the returned result.
template <class T>
std::pair<std::unique_ptr<T>, platform::proto::DecodeResult> DecodePayload(const Bytes& payload) {
    auto message = std::make_unique<T>();
    std::span<const std::uint8_t> body(payload);
    auto result = message->DecodeBody(body.subspan(1));
    return {std::move(message), result};
}

}  // namespace scrivora::party_test
