#pragma once
// Building outgoing records: header plus protected payload, as one datagram's bytes or
// appended to one.
#include <cstdint>
#include <span>
#include <vector>

#include "transport/dtls/IRecordProtection.h"
#include "transport/dtls/Record.h"

namespace scrivora::dtls {

enum class Sender { Client, Server };

// Appends the record (13-byte header, then the payload protected with the sender's key).
void AppendRecord(std::vector<std::uint8_t>& datagram, ContentType type, ProtocolVersion version, std::uint16_t epoch,
                  std::uint64_t sequence, IRecordProtection& protection, Sender sender,
                  std::span<const std::uint8_t> plaintext);

// A handshake message: its 12-byte header followed by the body.
std::vector<std::uint8_t> HandshakeMessage(const Handshake& header, std::span<const std::uint8_t> body);

}  // namespace scrivora::dtls
