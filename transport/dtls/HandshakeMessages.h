#pragma once
// The bodies of the handshake messages both ends exchange. Parsers read only inside the
// span they are given, clear their result first, refer into the span without copying, and
// return false on malformed input; encoders write into spans the caller sized.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/crypto/X509Certificate.h"
#include "transport/ByteSpan.h"
#include "transport/ConnectionTypes.h"
#include "transport/dtls/DtlsTypes.h"

namespace scrivora::dtls {

struct Random {
    static constexpr int Size = 32;
};

// Carried in the hellos' session id field: byte 0 is the payload size, then the payload,
// whose first byte is the version. There is no session resumption.
struct SkiffDtlsSessionInfo {
    static constexpr std::uint8_t CurrentClientSessionSize = 1;
    static constexpr std::uint8_t CurrentClientSessionVersion = 1;

    std::uint8_t PayloadSize = 0;
    std::uint8_t Version = 0;

    SkiffDtlsSessionInfo() = default;
    // Throws std::out_of_range "Unimplemented Skiff session version" above version 1.
    explicit SkiffDtlsSessionInfo(std::uint8_t version);
    int FullSize() const { return PayloadSize + 1; }
    // False unless the span holds the whole field.
    static bool Parse(SkiffDtlsSessionInfo& info, const ByteSpan& span);
    void Encode(ByteSpan span) const;
};

struct ClientHello {
    static constexpr int MinSize = 48;

    ProtocolVersion ClientProtocolVersion = ProtocolVersion::UDP;
    ByteSpan Random;
    ByteSpan Cookie;
    SkiffDtlsSessionInfo Session;
    ByteSpan CipherSuites;     // 2 bytes per suite
    ByteSpan SupportedCurves;  // 2 bytes per curve

    static bool Parse(ClientHello& hello, std::optional<ProtocolVersion> expectedVersion, const ByteSpan& span);
    int CalculateSize() const;
    void Encode(ByteSpan span) const;
    bool ContainsCipherSuite(CipherSuite suite) const;
    bool ContainsCurve(NamedCurve curve) const;
    // Reads one extension; unknown types and a malformed curves list are ignored.
    void ParseExtension(ExtensionType type, const ByteSpan& data);
};

class CookieHmac;

struct HelloVerifyRequest {
    static constexpr int CookieSize = 20;
    static constexpr int Size = 3 + CookieSize;

    ProtocolVersion ServerProtocolVersion = ProtocolVersion::UDP;
    ByteSpan Cookie;

    // The cookie is exactly as many bytes as its length byte says; trailing bytes are ignored.
    static bool Parse(HelloVerifyRequest& request, std::optional<ProtocolVersion> expectedVersion,
                      const ByteSpan& span);
    // Writes the 23 bytes with the cookie of `peerAddress` under `hmac`.
    static void Encode(ByteSpan span, const IPEndPoint& peerAddress, const CookieHmac& hmac, ProtocolVersion version);
    static std::array<std::uint8_t, CookieSize> ComputeAddressMac(const IPEndPoint& peerAddress,
                                                                  const CookieHmac& hmac);
    static bool VerifyCookie(const ByteSpan& cookie, const IPEndPoint& peerAddress, const CookieHmac& hmac);
};

struct ServerHello {
    static constexpr int MinSize = 38;

    ProtocolVersion ServerProtocolVersion = ProtocolVersion::UDP;
    ByteSpan Random;
    dtls::CipherSuite CipherSuite = dtls::CipherSuite::TLS_NULL_WITH_NULL_NULL;
    SkiffDtlsSessionInfo Session;

    static bool Parse(ServerHello& hello, const ByteSpan& span);
    int Size() const { return MinSize + Session.PayloadSize; }
    void Encode(ByteSpan span) const;
};

// Exactly one certificate, in DER form.
struct Certificate {
    static std::vector<std::uint8_t> Encode(const platform::X509Certificate& certificate);
    static bool Parse(std::optional<platform::X509Certificate>& certificate, const ByteSpan& span);
};

struct ChangeCipherSpec {
    static constexpr int Size = 1;
    static constexpr std::uint8_t Value = 1;

    static bool Parse(const ByteSpan& span) { return span.Length() == Size && span[0] == Value; }
    static void Encode(ByteSpan span) { span[0] = Value; }
};

struct Finished {
    static constexpr int Size = 12;
};

// HMAC-SHA1 under one key, for address cookies. The key is wiped when the object goes.
class CookieHmac {
public:
    explicit CookieHmac(std::span<const std::uint8_t> key);
    ~CookieHmac();
    CookieHmac(const CookieHmac&) = delete;
    CookieHmac& operator=(const CookieHmac&) = delete;
    std::vector<std::uint8_t> Compute(std::span<const std::uint8_t> data) const;

private:
    std::vector<std::uint8_t> key_;
};

}  // namespace scrivora::dtls
