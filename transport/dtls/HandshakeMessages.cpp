// Parses and encodes the handshake message bodies, reading only inside the given span; extra
// entries or trailing bytes are malformed.
#include "transport/dtls/HandshakeMessages.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/SecureMemory.h"
#include "platform/crypto/Sha256.h"
#include "transport/crypto/Const.h"
#include "transport/crypto/CryptoSpans.h"

namespace scrivora::dtls {
namespace {

// Turns the hellos, the cookie request and the certificate message into structs and back. Parsing
// moves an offset forward and checks each length field against the bytes left before slicing, so a
// parsed hello is a set of views that lasts only as long as the caller's buffer. Encoding writes
// the same layout into a span that must already be large enough. Address cookies are not stored:
// ComputeAddressMac derives them for writing and for checking.
bool ContainsEntry(const ByteSpan& list, std::uint16_t value) {
    // Entries are 2 bytes each; the i + 1 bound keeps a stray last byte from being read as half an
    // entry. An empty list gives false.
    for (int i = 0; i + 1 < list.Length(); i += 2)
        if (list.ReadBigEndian16(i) == value) return true;
    return false;
}

}  // namespace

SkiffDtlsSessionInfo::SkiffDtlsSessionInfo(std::uint8_t version) {
    if (version > 1) throw std::out_of_range("Unimplemented Skiff session version");
    Version = version;
    // The payload size equals the version: version 0 is encoded as a single zero byte, version 1
    // as the bytes 1, 1.
    PayloadSize = version;
}

bool SkiffDtlsSessionInfo::Parse(SkiffDtlsSessionInfo& info, const ByteSpan& span) {
    info = SkiffDtlsSessionInfo{};
    if (span.Length() < 1) return false;
    const std::uint8_t payloadSize = span[0];
    // The sum is an int, so a size byte of 255 asks for 256 bytes instead of wrapping to 0.
    if (span.Length() < payloadSize + 1) return false;
    info.PayloadSize = payloadSize;
    if (payloadSize != 0) info.Version = span[1];
    return true;
}

void SkiffDtlsSessionInfo::Encode(ByteSpan span) const {
    span[0] = PayloadSize;
    if (PayloadSize == 0) return;
    span[1] = Version;
    for (int i = 2; i <= PayloadSize; ++i) span[i] = 0;
}

bool ClientHello::Parse(ClientHello& hello, std::optional<ProtocolVersion> expectedVersion, const ByteSpan& span) {
    hello = ClientHello{};
    const int size = span.Length();
    if (size < MinSize) return false;
    hello.ClientProtocolVersion = static_cast<ProtocolVersion>(span.ReadBigEndian16(0));
    if (expectedVersion && hello.ClientProtocolVersion != *expectedVersion) return false;
    hello.Random = span.Slice(2, dtls::Random::Size);
    int at = 2 + dtls::Random::Size;
    if (!SkiffDtlsSessionInfo::Parse(hello.Session, span.Slice(at))) return false;
    at += hello.Session.FullSize();

    if (at >= size) return false;
    const int cookieLength = span[at];
    // The length byte itself is one of the bytes left, hence >= and not >: with 13 bytes left, a
    // cookie may have at most 12.
    if (cookieLength >= size - at) return false;
    hello.Cookie = span.Slice(at + 1, cookieLength);
    at += 1 + cookieLength;

    if (size - at < 2) return false;
    const int suitesLength = span.ReadBigEndian16(at);
    if (suitesLength + 2 > size - at || suitesLength % 2 != 0) return false;
    hello.CipherSuites = span.Slice(at + 2, suitesLength);
    at += 2 + suitesLength;

    if (at >= size) return false;
    const int methods = span[at];
    if (methods > size - at - 1) return false;
    bool hasNull = false;
    for (int i = 0; i < methods; ++i) hasNull |= span[at + 1 + i] == static_cast<std::uint8_t>(CompressionMethod::Null);
    // A hello that lists no methods fails here too, as hasNull stays false.
    if (!hasNull) return false;
    at += 1 + methods;

    const int remaining = size - at;
    // Extensions may be left out; SupportedCurves then stays empty and ContainsCurve gives false.
    if (remaining == 0) return true;
    if (remaining == 1) return false;
    const int extensionsLength = span.ReadBigEndian16(at);
    at += 2;
    if (extensionsLength != size - at) return false;
    while (at < size) {
        if (size - at < 4) return false;
        const auto type = static_cast<ExtensionType>(span.ReadBigEndian16(at));
        const int length = span.ReadBigEndian16(at + 2);
        // Tested before the slice, with 4 bytes taken off for the type and length fields. Those 4
        // bytes also move the loop on when an extension is empty.
        if (length > size - at - 4) return false;
        hello.ParseExtension(type, span.Slice(at + 4, length));
        at += 4 + length;
    }
    return true;
}

// Reports no failure, so a malformed curves list leaves SupportedCurves as it was and Parse goes
// on. If the extension comes twice, the last well-formed list wins.
void ClientHello::ParseExtension(ExtensionType type, const ByteSpan& data) {
    if (type != ExtensionType::EllipticCurves) return;
    if (data.Length() < 2 || data.Length() % 2 != 0) return;
    const int listLength = data.ReadBigEndian16(0);
    if (listLength % 2 != 0 || listLength > data.Length() - 2) return;
    SupportedCurves = data.Slice(2, listLength);
}

int ClientHello::CalculateSize() const {
    // 48 is the fixed part Encode writes: version 2, random 32, session and cookie length bytes 2,
    // suites length 2, method count and method 2, extension fields 8. A 20-byte cookie, a session
    // payload of 1, one suite and one curve make 73.
    return Cookie.Length() + Session.PayloadSize + CipherSuites.Length() + SupportedCurves.Length() + 48;
}

void ClientHello::Encode(ByteSpan span) const {
    span.WriteBigEndian16(static_cast<std::uint16_t>(ClientProtocolVersion), 0);
    Random.CopyTo(span.Slice(2, dtls::Random::Size));
    int at = 2 + dtls::Random::Size;
    Session.Encode(span.Slice(at));
    at += Session.FullSize();
    span[at] = static_cast<std::uint8_t>(Cookie.Length());
    if (Cookie.Length() > 0) Cookie.CopyTo(span.Slice(at + 1, Cookie.Length()));
    at += 1 + Cookie.Length();
    span.WriteBigEndian16(static_cast<std::uint16_t>(CipherSuites.Length()), at);
    if (CipherSuites.Length() > 0) CipherSuites.CopyTo(span.Slice(at + 2, CipherSuites.Length()));
    at += 2 + CipherSuites.Length();
    span[at] = 1;
    span[at + 1] = static_cast<std::uint8_t>(CompressionMethod::Null);
    at += 2;
    const int curves = SupportedCurves.Length();
    // Each length counts what follows it: with one curve (2 bytes) they are 8 for the extension
    // block, 4 for this extension's data and 2 for the list.
    span.WriteBigEndian16(static_cast<std::uint16_t>(curves + 6), at);
    span.WriteBigEndian16(static_cast<std::uint16_t>(ExtensionType::EllipticCurves), at + 2);
    span.WriteBigEndian16(static_cast<std::uint16_t>(curves + 2), at + 4);
    span.WriteBigEndian16(static_cast<std::uint16_t>(curves), at + 6);
    if (curves > 0) SupportedCurves.CopyTo(span.Slice(at + 8, curves));
}

bool ClientHello::ContainsCipherSuite(CipherSuite suite) const {
    return ContainsEntry(CipherSuites, static_cast<std::uint16_t>(suite));
}

bool ClientHello::ContainsCurve(NamedCurve curve) const {
    return ContainsEntry(SupportedCurves, static_cast<std::uint16_t>(curve));
}

bool HelloVerifyRequest::Parse(HelloVerifyRequest& request, std::optional<ProtocolVersion> expectedVersion,
                               const ByteSpan& span) {
    request = HelloVerifyRequest{};
    if (span.Length() < 3) return false;
    request.ServerProtocolVersion = static_cast<ProtocolVersion>(span.ReadBigEndian16(0));
    if (expectedVersion && request.ServerProtocolVersion != *expectedVersion) return false;
    const int cookieLength = span[2];
    if (span.Length() - 3 < cookieLength) return false;
    request.Cookie = span.Slice(3, cookieLength);
    return true;
}

std::array<std::uint8_t, HelloVerifyRequest::CookieSize> HelloVerifyRequest::ComputeAddressMac(
    const IPEndPoint& peerAddress, const CookieHmac& hmac) {
    // The address's numeric text (one form per address), a separator and the port.
    std::vector<std::uint8_t> bytes(peerAddress.Address.begin(), peerAddress.Address.end());
    // The zero byte keeps the address text and the port from running together. The port follows
    // high byte first: 5000 becomes 0x13, 0x88.
    bytes.push_back(0);
    bytes.push_back(static_cast<std::uint8_t>(peerAddress.Port >> 8));
    bytes.push_back(static_cast<std::uint8_t>(peerAddress.Port));
    const std::vector<std::uint8_t> mac = hmac.Compute(bytes);
    std::array<std::uint8_t, CookieSize> cookie{};
    // HMAC-SHA1 gives exactly the 20 bytes copied here; a shorter hash would be read past its end.
    std::copy_n(mac.begin(), CookieSize, cookie.begin());
    return cookie;
}

void HelloVerifyRequest::Encode(ByteSpan span, const IPEndPoint& peerAddress, const CookieHmac& hmac,
                                ProtocolVersion version) {
    span.WriteBigEndian16(static_cast<std::uint16_t>(version), 0);
    span[2] = CookieSize;
    const auto cookie = ComputeAddressMac(peerAddress, hmac);
    for (int i = 0; i < CookieSize; ++i) span[3 + i] = cookie[static_cast<std::size_t>(i)];
}

// Recomputes the cookie from the sender's address, so no record of the client is needed. It tests
// one key only: to accept cookies from before a rotation, a caller must also try the previous key.
bool HelloVerifyRequest::VerifyCookie(const ByteSpan& cookie, const IPEndPoint& peerAddress, const CookieHmac& hmac) {
    if (cookie.Length() != CookieSize) return false;
    const auto expected = ComputeAddressMac(peerAddress, hmac);
    // A plain == could stop at the first difference and show through timing how many leading bytes
    // were right.
    return crypto::Const::ConstantCompareSpans(crypto::Bytes(cookie), expected);
}

bool ServerHello::Parse(ServerHello& hello, const ByteSpan& span) {
    hello = ServerHello{};
    if (span.Length() < MinSize) return false;
    hello.ServerProtocolVersion = static_cast<ProtocolVersion>(span.ReadBigEndian16(0));
    hello.Random = span.Slice(2, dtls::Random::Size);
    int at = 2 + dtls::Random::Size;
    if (!SkiffDtlsSessionInfo::Parse(hello.Session, span.Slice(at))) return false;
    at += hello.Session.FullSize();
    // MinSize covers an empty session only (2 + 32 + 1 + 2 + 1 = 38). A session payload of 1 needs
    // 39 bytes, so the room is measured again.
    if (span.Length() - at < 3) return false;
    hello.CipherSuite = static_cast<dtls::CipherSuite>(span.ReadBigEndian16(at));
    return span[at + 2] == static_cast<std::uint8_t>(CompressionMethod::Null);
}

void ServerHello::Encode(ByteSpan span) const {
    span.WriteBigEndian16(static_cast<std::uint16_t>(ServerProtocolVersion), 0);
    Random.CopyTo(span.Slice(2, dtls::Random::Size));
    int at = 2 + dtls::Random::Size;
    Session.Encode(span.Slice(at));
    at += Session.FullSize();
    span.WriteBigEndian16(static_cast<std::uint16_t>(CipherSuite), at);
    span[at + 2] = static_cast<std::uint8_t>(CompressionMethod::Null);
}

std::vector<std::uint8_t> Certificate::Encode(const platform::X509Certificate& certificate) {
    const std::vector<std::uint8_t>& der = certificate.Encoded();
    const auto n = static_cast<std::uint32_t>(der.size());
    std::vector<std::uint8_t> body(der.size() + 6);
    // The list length also counts the entry's own 3-byte length field. A 1000-byte certificate
    // gives 1003 in bytes 0 to 2, 1000 in bytes 3 to 5 and a body of 1006.
    const std::uint32_t listLength = n + 3;
    body[0] = static_cast<std::uint8_t>(listLength >> 16);
    body[1] = static_cast<std::uint8_t>(listLength >> 8);
    body[2] = static_cast<std::uint8_t>(listLength);
    body[3] = static_cast<std::uint8_t>(n >> 16);
    body[4] = static_cast<std::uint8_t>(n >> 8);
    body[5] = static_cast<std::uint8_t>(n);
    std::copy(der.begin(), der.end(), body.begin() + 6);
    return body;
}

bool Certificate::Parse(std::optional<platform::X509Certificate>& certificate, const ByteSpan& span) {
    certificate.reset();
    if (span.Length() <= 5) return false;
    const auto listLength = static_cast<int>(span.ReadBigEndian24(0));
    if (listLength > span.Length() - 3) return false;
    const auto length = static_cast<int>(span.ReadBigEndian24(3));
    if (length > span.Length() - 6) return false;
    // One certificate and nothing else: a second entry or trailing bytes are malformed.
    if (listLength != length + 3 || span.Length() != length + 6) return false;
    // Well-formed lengths don't make a certificate: if decoding yields none, the result stays
    // empty and Parse returns false.
    certificate = platform::X509Certificate::Decode(crypto::Bytes(span.Slice(6, length)));
    return certificate.has_value();
}

// Copies the key, so the caller's buffer may go at once; the destructor wipes this copy, not the
// caller's.
CookieHmac::CookieHmac(std::span<const std::uint8_t> key) : key_(key.begin(), key.end()) {}
CookieHmac::~CookieHmac() { platform::SecureZero(key_); }

std::vector<std::uint8_t> CookieHmac::Compute(std::span<const std::uint8_t> data) const {
    return platform::Hmac(platform::HmacHash::Sha1, key_, data);
}

}  // namespace scrivora::dtls
