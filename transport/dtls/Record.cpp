// Parses and encodes the record and handshake headers, checking the expected version.
#include "transport/dtls/Record.h"

namespace scrivora::dtls {

// Moves the record and handshake headers between their structs and fixed big-endian layouts. Both
// Parse methods clear their target before checking the length, so a short span leaves defaults
// instead of values from an earlier call. The Encode methods use the same offsets and expect the
// caller to supply room for 13 or 12 bytes.
bool Record::Parse(Record& record, std::optional<dtls::ProtocolVersion> expectedVersion, const ByteSpan& span) {
    record = Record{};
    if (span.Length() < Size) return false;
    record.ContentType = static_cast<dtls::ContentType>(span[0]);
    record.ProtocolVersion = static_cast<dtls::ProtocolVersion>(span.ReadBigEndian16(1));
    record.Epoch = span.ReadBigEndian16(3);
    record.SequenceNumber = span.ReadBigEndian48(5);
    record.Length = span.ReadBigEndian16(11);
    // The version is compared last, so a record refused for its version still has its fields
    // filled in.
    return !expectedVersion || record.ProtocolVersion == *expectedVersion;
}

void Record::Encode(ByteSpan span) const {
    span[0] = static_cast<std::uint8_t>(ContentType);
    span.WriteBigEndian16(static_cast<std::uint16_t>(ProtocolVersion), 1);
    span.WriteBigEndian16(Epoch, 3);
    span.WriteBigEndian48(SequenceNumber, 5);
    span.WriteBigEndian16(Length, 11);
}

bool Handshake::Parse(Handshake& header, const ByteSpan& span) {
    header = Handshake{};
    if (span.Length() < Size) return false;
    header.MessageType = static_cast<HandshakeType>(span[0]);
    // Lengths and offsets take three bytes here, so the field after this one starts at 1 + 3 = 4.
    header.Length = span.ReadBigEndian24(1);
    header.MessageSequence = span.ReadBigEndian16(4);
    header.FragmentOffset = span.ReadBigEndian24(6);
    header.FragmentLength = span.ReadBigEndian24(9);
    return true;
}

void Handshake::Encode(ByteSpan span) const {
    span[0] = static_cast<std::uint8_t>(MessageType);
    span.WriteBigEndian24(Length, 1);
    span.WriteBigEndian16(MessageSequence, 4);
    span.WriteBigEndian24(FragmentOffset, 6);
    span.WriteBigEndian24(FragmentLength, 9);
}

// A body of 37 bytes gets Length 37, FragmentOffset 0 and FragmentLength 37, which is the
// combination IsFragmented reports as false.
Handshake Handshake::Whole(HandshakeType type, std::uint32_t length, std::uint16_t sequence) {
    Handshake header;
    header.MessageType = type;
    header.Length = length;
    header.MessageSequence = sequence;
    header.FragmentOffset = 0;
    header.FragmentLength = length;
    return header;
}

}  // namespace scrivora::dtls
