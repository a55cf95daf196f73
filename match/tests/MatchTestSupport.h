/*
 * Converts hex text to bytes and back, declares the message types and encodes or decodes single
 * messages, so that a test can compare a payload with a readable fixture. A payload starts with
 * its header byte: PayloadOf puts it there, and DecodePayload steps over it before the body is
 * read.
 */
#pragma once
// Byte helpers of the match framework's tests: fixtures are written as hex text.
#include <cctype>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "match/MatchMessageCatalog.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "platform/codec/ProtoCodec.h"

namespace scrivora::match_test {

inline platform::Bytes FromHex(std::string_view hex) {
    platform::Bytes out;
    // -1 means no high digit is pending. Whitespace may stand anywhere, and a single digit left at
    // the end adds no byte: "0A F" gives just 0A.
    int high = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = v;
        } else {
            // "4F" gives 4 * 16 + 15 = 79.
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) text += ' ';
        text += digits[bytes[i] >> 4U];
        text += digits[bytes[i] & 0xFU];
    }
    return text;
}

// Normalises a hex fixture to the form Hex prints.
inline std::string Canon(std::string_view hex) { return Hex(FromHex(hex)); }

inline void DeclareForTests() {
    DeclareNetPartyMessages();
    DeclareMatchPartyMessages();
    MessageDispatcher::InitTypes();
}

inline platform::Bytes PayloadOf(const PartyMessage& message) {
    platform::Bytes payload{message.Header()};
    message.ToBytes(payload);
    return payload;
}

template <class T>
std::pair<std::unique_ptr<T>, platform::proto::DecodeResult> DecodePayload(const platform::Bytes& payload) {
    auto message = std::make_unique<T>();
    std::span<const std::uint8_t> body(payload);
    // The payload must hold at least the header byte, since subspan(1) needs one element to skip.
    auto result = message->DecodeBody(body.subspan(1));
    return {std::move(message), result};
}

}  // namespace scrivora::match_test
