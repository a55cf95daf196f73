#pragma once
// The records of the connectivity challenge between a client and a test server: the
// handshake bytes of the hello, the server's challenge, the client's answer, and the
// outcomes the server judges by. Field forms are those of MessageWriter/MessageReader
// (strings with a packed 7-bit count, int32 little-endian); a read past the end throws,
// and the caller drops the rest of the packet.
//
// The answer is a fixed transformation of the challenge text that keeps its length. It
// proves nothing about the peer (anyone can compute it) and nothing trusts it: the test
// only shows that the transport's hello, acknowledgements and reliable messages get
// through on the tested ports.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/EnumNames.h"
#include "net/relay/RelayRecords.h"

namespace scrivora {

// The outcomes of one test, as the test server judges them. The client itself ends a test
// only with NotAChallengeMsg.
enum class ChallengeResult : std::int32_t {
    TestSuccessful = 0,
    ResultMismatch = 1,
    NotAChallengeMsg = 5,
    NotAResponseMsg = 6,
    ClientError = 400,
    ServerError = 501,
    NoConnection = 999,
};

template <>
struct EnumNames<ChallengeResult> {
    static constexpr std::array<std::pair<ChallengeResult, std::string_view>, 7> kValues{{
        {ChallengeResult::TestSuccessful, "TestSuccessful"},
        {ChallengeResult::ResultMismatch, "ResultMismatch"},
        {ChallengeResult::NotAChallengeMsg, "NotAChallengeMsg"},
        {ChallengeResult::NotAResponseMsg, "NotAResponseMsg"},
        {ChallengeResult::ClientError, "ClientError"},
        {ChallengeResult::ServerError, "ServerError"},
        {ChallengeResult::NoConnection, "NoConnection"},
    }};
};

// The hello's handshake bytes: written straight into a writer, without a message frame.
class ChallengerHandshakeMsg final : public MsgRW {
public:
    std::string PlayfabTitleUserId;
    std::int32_t ClientVersionMajor = 0;
    std::int32_t ClientVersionMinor = 0;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
};

namespace ChallengeMessages {

// The message tags of the challenge exchange.
enum class ChallengeMessageTags : std::uint8_t { Challenge = 0, Response = 1 };

// Server to client, in a message tagged Challenge.
class ChallengeMsg final : public MsgRW {
public:
    std::string ChallengeVal;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
    // The answer both sides compute: letters turned by 13 places (ROT13), digits by 5,
    // every other byte (blanks, punctuation, each byte of a non-ASCII character) kept, so
    // the answer has as many characters and bytes as the challenge.
    std::string CreateResponseVal() const;
};

// Client to server, in a message tagged Response.
class ChallengeResponse final : public MsgRW {
public:
    std::string ResponseVal;

    void WriteTo(MessageWriter& writer) const override;
    void ReadFrom(MessageReader& reader) override;
};

}  // namespace ChallengeMessages

}  // namespace scrivora
