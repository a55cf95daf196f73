// Outside bytes through every parser of the encrypted record layer: the record and
// handshake headers, the hello bodies, the cookie request, the certificate body, the
// session info, ChangeCipherSpec, the record opening and the client's key exchange. The
// input is also walked as a datagram: records back to back, handshake messages inside.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "transport/ByteSpan.h"
#include "transport/dtls/Aes128GcmRecordProtection.h"
#include "transport/dtls/AntiReplayWindow.h"
#include "transport/dtls/HandshakeMessages.h"
#include "transport/dtls/Record.h"
#include "transport/dtls/X25519EcdheRsaSha256.h"

namespace {

using namespace scrivora;
using namespace scrivora::dtls;

// Gives one body to each parser in turn, whatever message type it claims to be, so every parser
// also meets bytes meant for another. The entry point calls it on the whole input, then on each
// complete handshake fragment found in the record walk. Most results are dropped; only two size
// checks on parsed hellos can abort.
void ParseEveryBody(const ByteSpan& body) {
    ClientHello clientHello;
    if (ClientHello::Parse(clientHello, std::nullopt, body)) {
        clientHello.ContainsCipherSuite(CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256);
        clientHello.ContainsCurve(NamedCurve::x25519);
        // The computed size may exceed the input by up to 300 bytes: a 100-byte body passes up to
        // 400.
        if (clientHello.CalculateSize() > body.Length() + 300) std::abort();
    }
    ClientHello::Parse(clientHello, ProtocolVersion::UDP, body);
    HelloVerifyRequest request;
    // A version takes two bytes and the cookie's length byte one, so a 23-byte body can carry at
    // most a 20-byte cookie.
    if (HelloVerifyRequest::Parse(request, std::nullopt, body) && request.Cookie.Length() > body.Length() - 3)
        std::abort();
    ServerHello serverHello;
    ServerHello::Parse(serverHello, body);
    std::optional<platform::X509Certificate> certificate;
    Certificate::Parse(certificate, body);
    SkiffDtlsSessionInfo session;
    SkiffDtlsSessionInfo::Parse(session, body);
    ChangeCipherSpec::Parse(body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // libFuzzer's buffer must not be changed, and the record walk decrypts in place, so it works
    // on a copy.
    const ByteSpan input = ByteSpan::FromBytes(std::vector<std::uint8_t>(data, data + size));
    ParseEveryBody(input);

    static const std::vector<std::uint8_t> master(48, 0x42), random(32, 0x24);
    static Aes128GcmRecordProtection protection(master, random, random);
    // A fixed byte pattern (1, 8, 15 and so on, wrapping at 256) instead of real randomness keeps
    // a failing input repeatable.
    static X25519EcdheRsaSha256 keyExchange([](std::span<std::uint8_t> out) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 7 + 1);
        return true;
    });
    ByteSpan secret = ByteSpan::FromBytes(std::vector<std::uint8_t>(32));
    keyExchange.VerifyClientMessageAndGenerateSharedKey(secret, input);

    AntiReplayWindow window;
    int at = 0;
    while (at < input.Length()) {
        Record record;
        const ByteSpan rest = input.Slice(at);
        if (!Record::Parse(record, std::nullopt, rest)) break;
        if (rest.Length() - Record::Size < record.Length) break;
        ByteSpan payload = rest.Slice(Record::Size, record.Length);
        // Moves on before any of the skips below, so a refused record is stepped over and the walk
        // cannot stall on it.
        at += Record::Size + record.Length;
        if (window.Check(record.SequenceNumber) != AntiReplayWindow::Verdict::Accept) continue;
        if (record.Epoch != 0) {
            if (protection.GetDecryptedSize(payload.Length()) < 0) continue;
            if (!protection.DecryptCiphertextFromServer(payload, payload, record)) continue;
            // The inner call still sees the encrypted length; the slice then drops what encryption
            // added.
            payload = payload.Slice(0, protection.GetDecryptedSize(payload.Length()));
        }
        // Marked only after decryption succeeds, so a forged record does not use up its sequence
        // number.
        window.Mark(record.SequenceNumber, record.Epoch);
        if (record.ContentType != ContentType::Handshake) {
            ChangeCipherSpec::Parse(payload);
            continue;
        }
        int offset = 0;
        while (offset < payload.Length()) {
            Handshake header;
            const ByteSpan message = payload.Slice(offset);
            if (!Handshake::Parse(header, message)) break;
            const auto available = static_cast<std::uint32_t>(message.Length() - Handshake::Size);
            // Compared unsigned before the casts to int below, so a huge length ends the walk
            // instead of turning negative.
            if (available < header.FragmentLength) break;
            ParseEveryBody(message.Slice(Handshake::Size, static_cast<int>(header.FragmentLength)));
            offset += Handshake::Size + static_cast<int>(header.FragmentLength);
        }
    }
    return 0;
}
