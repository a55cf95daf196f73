#pragma once
// The 13-byte record header and the 12-byte handshake message header.
#include <cstdint>
#include <optional>

#include "transport/ByteSpan.h"
#include "transport/dtls/DtlsTypes.h"

namespace scrivora::dtls {

struct Record {
    static constexpr int Size = 13;

    dtls::ContentType ContentType = dtls::ContentType::Handshake;
    dtls::ProtocolVersion ProtocolVersion = dtls::ProtocolVersion::UDP;
    std::uint16_t Epoch = 0;
    std::uint64_t SequenceNumber = 0;  // 48 bits on the wire
    std::uint16_t Length = 0;

    // False when the span holds fewer than 13 bytes or, with an expected version, the
    // header carries another. The payload's length is the caller's to check.
    static bool Parse(Record& record, std::optional<dtls::ProtocolVersion> expectedVersion, const ByteSpan& span);
    // Writes the 13 header bytes at the start of `span`.
    void Encode(ByteSpan span) const;
};

struct Handshake {
    static constexpr int Size = 12;

    HandshakeType MessageType = HandshakeType::HelloRequest;
    std::uint32_t Length = 0;  // 24 bits: the whole body
    std::uint16_t MessageSequence = 0;
    std::uint32_t FragmentOffset = 0;  // 24 bits
    std::uint32_t FragmentLength = 0;  // 24 bits: the body's bytes in this record

    static bool Parse(Handshake& header, const ByteSpan& span);
    void Encode(ByteSpan span) const;
    bool IsFragmented() const { return FragmentOffset != 0 || FragmentLength != Length; }
    // An unfragmented header of `type` for a body of `length` bytes.
    static Handshake Whole(HandshakeType type, std::uint32_t length, std::uint16_t sequence);
};

// One received piece of a fragmented message.
struct FragmentRange {
    int Offset = 0;
    int Length = 0;
};

}  // namespace scrivora::dtls
