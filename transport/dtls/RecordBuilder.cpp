// Builds outgoing records: header plus protected payload.
#include "transport/dtls/RecordBuilder.h"

#include <algorithm>

namespace scrivora::dtls {

// Lays out header and plaintext in one temporary buffer, encrypts the payload in place, and
// appends the finished record to the datagram. The protection object decides how much larger the
// payload gets, and the sender picks which side's key is used. The datagram is touched last, so an
// exception during encryption leaves it as it was.
void AppendRecord(std::vector<std::uint8_t>& datagram, ContentType type, ProtocolVersion version, std::uint16_t epoch,
                  std::uint64_t sequence, IRecordProtection& protection, Sender sender,
                  std::span<const std::uint8_t> plaintext) {
    const int plaintextSize = static_cast<int>(plaintext.size());
    const int protectedSize = protection.GetEncryptedSize(plaintextSize);
    auto buffer = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(Record::Size + protectedSize));
    std::copy(plaintext.begin(), plaintext.end(), buffer->begin() + Record::Size);
    Record record;
    record.ContentType = type;
    record.ProtocolVersion = version;
    record.Epoch = epoch;
    record.SequenceNumber = sequence;
    // The header carries the protected size, not the plaintext size. The field has 16 bits, so the
    // size must stay within 65535.
    record.Length = static_cast<std::uint16_t>(protectedSize);
    const ByteSpan all(buffer);
    record.Encode(all);
    const ByteSpan payload = all.Slice(Record::Size);
    if (sender == Sender::Server) protection.EncryptServerPlaintext(payload, payload.Slice(0, plaintextSize), record);
    else
        protection.EncryptClientPlaintext(payload, payload.Slice(0, plaintextSize), record);
    datagram.insert(datagram.end(), buffer->begin(), buffer->end());
}

std::vector<std::uint8_t> HandshakeMessage(const Handshake& header, std::span<const std::uint8_t> body) {
    auto buffer = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(Handshake::Size));
    header.Encode(ByteSpan(buffer));
    // The header is written first because growing the vector may move its storage, which would
    // invalidate raw pointers into it.
    buffer->insert(buffer->end(), body.begin(), body.end());
    return *buffer;
}

}  // namespace scrivora::dtls
