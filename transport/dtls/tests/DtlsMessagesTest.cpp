// The record layer's wire forms: headers, the hellos, the cookie request, the certificate
// body, the session info and the anti-replay window, on byte fixtures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "transport/dtls/AntiReplayWindow.h"
#include "transport/dtls/HandshakeMessages.h"
#include "transport/dtls/Record.h"
#include "transport/dtls/tests/DtlsTestSupport.h"

namespace scrivora::dtls {
namespace {

using testing::Bytes;
using testing::Hex;
using testing::SpanOf;

// Pins the wire forms byte by byte: structures are encoded and compared with fixtures, parsed
// back, and then refused when bytes are missing, added or changed. The certificate and session
// tests also check what a parse leaves in its target. The last two tests drive the anti-replay
// window through the sequence Check, then Mark on acceptance, once for epoch 0 and once for a
// protected epoch.
TEST(DtlsRecord, HeadersRoundTripAndShortOrForeignVersionsFail) {
    // In order: type, version, epoch, 48-bit sequence number and payload length, 1 + 2 + 2 + 6 + 2
    // = 13 bytes.
    const Bytes fixture = Hex("16 0000 0001 0000000000ab 0034");
    Record record;
    ASSERT_TRUE(Record::Parse(record, ProtocolVersion::UDP, SpanOf(fixture)));
    EXPECT_EQ(record.ContentType, ContentType::Handshake);
    EXPECT_EQ(record.Epoch, 1);
    EXPECT_EQ(record.SequenceNumber, 0xabu);
    EXPECT_EQ(record.Length, 0x34);
    ByteSpan out = ByteSpan::FromBytes(Bytes(13));
    record.Encode(out);
    EXPECT_EQ(out.ToArray(), fixture);
    EXPECT_FALSE(Record::Parse(record, ProtocolVersion::DTLS1_2, SpanOf(fixture)));
    // Without an expected version the same bytes pass, which shows that the version alone caused
    // the refusal above.
    EXPECT_TRUE(Record::Parse(record, std::nullopt, SpanOf(fixture)));
    EXPECT_FALSE(Record::Parse(record, std::nullopt, SpanOf(Bytes(fixture.begin(), fixture.end() - 1))));

    // A middle piece of a message: 0x200 bytes starting at 0x100 out of 0x514, so both conditions
    // in IsFragmented hold.
    const Bytes message = Hex("0b 000514 0002 000100 000200");
    Handshake header;
    ASSERT_TRUE(Handshake::Parse(header, SpanOf(message)));
    EXPECT_EQ(header.MessageType, HandshakeType::Certificate);
    EXPECT_EQ(header.Length, 0x514u);
    EXPECT_EQ(header.MessageSequence, 2);
    EXPECT_EQ(header.FragmentOffset, 0x100u);
    EXPECT_EQ(header.FragmentLength, 0x200u);
    EXPECT_TRUE(header.IsFragmented());
    ByteSpan encoded = ByteSpan::FromBytes(Bytes(12));
    header.Encode(encoded);
    EXPECT_EQ(encoded.ToArray(), message);
    EXPECT_FALSE(Handshake::Parse(header, SpanOf(Bytes(11))));
}

// The hello a client of this system sends: one suite, one curve.
Bytes ClientHelloBytes(std::uint8_t sessionVersion, const Bytes& cookie) {
    const Bytes random(32, 0x5a), suites = Hex("c02f"), curves = Hex("001d");
    ClientHello hello;
    hello.ClientProtocolVersion = ProtocolVersion::UDP;
    hello.Random = SpanOf(random);
    hello.Session = SkiffDtlsSessionInfo(sessionVersion);
    hello.Cookie = SpanOf(cookie);
    hello.CipherSuites = SpanOf(suites);
    hello.SupportedCurves = SpanOf(curves);
    ByteSpan out = ByteSpan::FromBytes(Bytes(static_cast<std::size_t>(hello.CalculateSize())));
    hello.Encode(out);
    return out.ToArray();
}

TEST(DtlsClientHello, SizesOfTheHellosThisClientSends) {
    // 2 version + 32 random + 1 session + 1 cookie length + 4 suites + 2 compression + 2
    // extensions length + 8 curves extension = 52. Session version 1 adds one byte, and a 20-byte
    // cookie brings the total to 73.
    EXPECT_EQ(ClientHelloBytes(0, {}).size(), 52u);
    EXPECT_EQ(ClientHelloBytes(1, {}).size(), 53u);
    const Bytes cookie(20, 7);
    const Bytes withCookie = ClientHelloBytes(1, cookie);
    ASSERT_EQ(withCookie.size(), 73u);
    ClientHello hello;
    ASSERT_TRUE(ClientHello::Parse(hello, ProtocolVersion::UDP, SpanOf(withCookie)));
    EXPECT_EQ(hello.Cookie.ToArray(), cookie);
    EXPECT_EQ(hello.Session.Version, 1);
    EXPECT_EQ(hello.Random.ToArray(), Bytes(32, 0x5a));
    EXPECT_TRUE(hello.ContainsCipherSuite(CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256));
    EXPECT_TRUE(hello.ContainsCurve(NamedCurve::x25519));
    EXPECT_FALSE(hello.ContainsCurve(NamedCurve::secp256r1));
    EXPECT_FALSE(ClientHello::Parse(hello, ProtocolVersion::DTLS1_2, SpanOf(withCookie)));
}

TEST(DtlsClientHello, ParseCases) {
    const Bytes head = Bytes(2, 0);  // version 0
    // Prepends the 34 fixed bytes of version and random, so the cases below spell out just the
    // part that varies, starting at the session info.
    auto Build = [&](const std::string& afterRandom) {
        Bytes body = head;
        body.insert(body.end(), 32, 0x11);
        const Bytes rest = Hex(afterRandom);
        body.insert(body.end(), rest.begin(), rest.end());
        return body;
    };
    // Length byte 0x14 is 20, followed by 40 hex digits that make 20 bytes.
    const std::string cookie20 = "14 " + std::string(40, 'a');
    // The expected curve result is consulted for valid bodies alone; in the refused cases it is
    // just a filler.
    struct Case {
        const char* name;
        Bytes body;
        bool valid;
        bool hasCurve;
    };
    // A complete curves extension takes 8 bytes: type, data length, list length and one curve, two
    // bytes each. The extensions length must match what follows exactly, so 0009 and 0007 both
    // fail. With type 11 in front, 6 + 8 = 14 gives 000e. A list length of 3 inside four bytes of
    // data spoils just that extension, so the hello still parses but offers no curve.
    const Case cases[] = {
        // session, cookie, no suites, compression, extensions holding an empty curve list
        {"48 bytes: no suites, empty curve list", Build("00 00 0000 0100 0006 000a 0002 0000"), true, false},
        {"47 bytes", Build("00 00 0000 0100 0006 000a 0002 00"), false, false},
        {"compression without 0", Build("00 00 0002 c02f 0101 0008 000a 0004 0002 001d"), false, false},
        {"extensions length one too long", Build("00 00 0002 c02f 0100 0009 000a 0004 0002 001d"), false, false},
        {"extensions length one too short", Build("00 00 0002 c02f 0100 0007 000a 0004 0002 001d"), false, false},
        {"ends after the compression methods", Build("00 " + cookie20 + " 0002 c02f 0100"), true, false},
        {"a single byte after the compression methods", Build("00 " + cookie20 + " 0002 c02f 0100 00"), false, false},
        {"type 11 before the curves", Build("00 00 0002 c02f 0100 000e 000b 0002 0100 000a 0004 0002 001d"), true,
         true},
        {"odd suite length", Build("00 00 0003 c02f00 0100 0008 000a 0004 0002 001d"), false, false},
        {"cookie longer than the body", Build("00 ff 0002 c02f 0100 0008 000a 0004 0002 001d"), false, false},
        {"bad curves extension ignored", Build("00 00 0002 c02f 0100 0008 000a 0004 0003 001d"), true, false},
        {"extension data beyond the body", Build("00 00 0002 c02f 0100 0008 000a 0005 0002 001d"), false, false},
    };
    for (const Case& c : cases) {
        ClientHello hello;
        EXPECT_EQ(ClientHello::Parse(hello, std::nullopt, SpanOf(c.body)), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(hello.ContainsCurve(NamedCurve::x25519), c.hasCurve) << c.name;
        }
    }
}

TEST(DtlsSessionInfo, VersionsSizesAndALongerPayload) {
    // The full size counts the length byte as well as the payload, so version 0 has an empty
    // payload and version 1 has one byte.
    EXPECT_EQ(SkiffDtlsSessionInfo(0).FullSize(), 1);
    EXPECT_EQ(SkiffDtlsSessionInfo(1).FullSize(), 2);
    // The constructor takes versions 0 and 1, while parsing below accepts a higher version from a
    // peer.
    EXPECT_THROW(SkiffDtlsSessionInfo(2), std::out_of_range);
    SkiffDtlsSessionInfo info;
    // Length 3, then three payload bytes of which the first is the version. The remaining bytes
    // are skipped but still counted, giving 1 + 3 = 4.
    ASSERT_TRUE(SkiffDtlsSessionInfo::Parse(info, SpanOf(Hex("03 090807"))));
    EXPECT_EQ(info.FullSize(), 4);
    EXPECT_EQ(info.Version, 9);
    // The length byte promises three bytes and two follow.
    EXPECT_FALSE(SkiffDtlsSessionInfo::Parse(info, SpanOf(Hex("03 0908"))));
    EXPECT_FALSE(SkiffDtlsSessionInfo::Parse(info, ByteSpan()));
}

TEST(DtlsHelloVerifyRequest, CookieIsAsLongAsItsLengthByte) {
    const CookieHmac hmac(Bytes(64, 3));
    const IPEndPoint peer{"127.0.0.1", 4000};
    ByteSpan out = ByteSpan::FromBytes(Bytes(HelloVerifyRequest::Size));
    HelloVerifyRequest::Encode(out, peer, hmac, ProtocolVersion::UDP);
    HelloVerifyRequest request;
    ASSERT_TRUE(HelloVerifyRequest::Parse(request, ProtocolVersion::UDP, out));
    EXPECT_EQ(request.Cookie.Length(), 20);
    EXPECT_TRUE(HelloVerifyRequest::VerifyCookie(request.Cookie, peer, hmac));
    // Only the port differs, so the cookie must depend on the whole endpoint and not just on the
    // address.
    EXPECT_FALSE(HelloVerifyRequest::VerifyCookie(request.Cookie, IPEndPoint{"127.0.0.1", 4001}, hmac));
    // A cookie made under another key is refused for the same peer.
    EXPECT_FALSE(HelloVerifyRequest::VerifyCookie(request.Cookie, peer, CookieHmac(Bytes(64, 4))));

    Bytes longer = out.ToArray();
    longer.push_back(0xee);  // 24 bytes, length byte 20
    // The extra byte is tolerated, and the cookie's length comes from its length byte rather than
    // from the bytes left over.
    ASSERT_TRUE(HelloVerifyRequest::Parse(request, std::nullopt, SpanOf(longer)));
    EXPECT_EQ(request.Cookie.Length(), 20);
    // Two bytes fewer leaves 22, one short of the 2 + 1 + 20 the length byte calls for.
    const Bytes shorter(longer.begin(), longer.end() - 2);
    EXPECT_FALSE(HelloVerifyRequest::Parse(request, std::nullopt, SpanOf(shorter)));
    EXPECT_FALSE(HelloVerifyRequest::Parse(request, ProtocolVersion::DTLS1_2, out));
    EXPECT_FALSE(HelloVerifyRequest::Parse(request, std::nullopt, SpanOf(Hex("0000"))));
}

TEST(DtlsServerHello, RoundTripAndCompression) {
    const Bytes random(32, 9);
    ServerHello hello;
    hello.ServerProtocolVersion = ProtocolVersion::DTLS1_2;
    hello.Random = SpanOf(random);
    hello.CipherSuite = CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256;
    // 2 version + 32 random + 1 session length + 2 suite + 1 compression = 38, which puts the
    // compression method at index 37.
    ASSERT_EQ(hello.Size(), 38);
    ByteSpan out = ByteSpan::FromBytes(Bytes(38));
    hello.Encode(out);
    ServerHello parsed;
    ASSERT_TRUE(ServerHello::Parse(parsed, out));
    EXPECT_EQ(parsed.CipherSuite, CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256);
    EXPECT_EQ(parsed.Random.ToArray(), random);
    Bytes bad = out.ToArray();
    // Any compression method other than 0 is expected to fail; 1 stands for those here.
    bad[37] = 1;
    EXPECT_FALSE(ServerHello::Parse(parsed, SpanOf(bad)));
    EXPECT_FALSE(ServerHello::Parse(parsed, SpanOf(Bytes(37))));
}

TEST(DtlsCertificate, ExactlyOneCertificate) {
    const auto& identity = testing::TestIdentity();
    const Bytes body = Certificate::Encode(identity.certificate);
    // The 6 extra bytes are two three-byte lengths, one for the whole list and one for the single
    // certificate.
    ASSERT_EQ(body.size(), identity.certificate.Encoded().size() + 6);
    std::optional<platform::X509Certificate> parsed;
    ASSERT_TRUE(Certificate::Parse(parsed, SpanOf(body)));
    EXPECT_TRUE(*parsed == identity.certificate);
    EXPECT_TRUE(parsed->GetPublicKey().IsRsa());

    // Two entries in the list.
    const Bytes& der = identity.certificate.Encoded();
    const auto n = static_cast<std::uint32_t>(der.size());
    // The list length covers two certificates and a three-byte length for each: n = 1000 gives
    // 2006. The list is well formed, so the refusal is about the number of entries.
    Bytes two = {std::uint8_t((2 * n + 6) >> 16), std::uint8_t((2 * n + 6) >> 8), std::uint8_t(2 * n + 6)};
    for (int i = 0; i < 2; ++i) {
        two.insert(two.end(), {std::uint8_t(n >> 16), std::uint8_t(n >> 8), std::uint8_t(n)});
        two.insert(two.end(), der.begin(), der.end());
    }
    EXPECT_FALSE(Certificate::Parse(parsed, SpanOf(two)));
    // The earlier success had filled this variable, so an empty value shows that a failed parse
    // clears its target.
    EXPECT_FALSE(parsed.has_value());
    Bytes trailing = body;
    trailing.push_back(0);
    EXPECT_FALSE(Certificate::Parse(parsed, SpanOf(trailing)));
    Bytes garbage = body;
    // Index 10 lies past the 6 length bytes, so the lengths stay right and the damage is inside
    // the encoded certificate.
    garbage[10] ^= 0xff;
    EXPECT_FALSE(Certificate::Parse(parsed, SpanOf(garbage)));
    EXPECT_FALSE(Certificate::Parse(parsed, SpanOf(Hex("000000 0000"))));
}

TEST(DtlsChangeCipherSpec, OnlyTheSingleByteOne) {
    // The body is one byte of value 1; another value, a second byte or an empty body is refused.
    EXPECT_TRUE(ChangeCipherSpec::Parse(SpanOf({1})));
    EXPECT_FALSE(ChangeCipherSpec::Parse(SpanOf({2})));
    EXPECT_FALSE(ChangeCipherSpec::Parse(SpanOf({1, 1})));
    EXPECT_FALSE(ChangeCipherSpec::Parse(ByteSpan()));
}

TEST(DtlsAntiReplayWindow, EpochZeroAcceptsOneCopyOfAnInOrderRecord) {
    using V = AntiReplayWindow::Verdict;
    AntiReplayWindow window;
    // Starting at 100 leaves room below the expected number to test both late and too-old records.
    window.NextExpectedSequence = 100;
    auto Receive = [&](std::uint64_t sequence, std::uint16_t epoch) {
        const V verdict = window.Check(sequence);
        // Marking follows acceptance alone, so refused records do not move the window.
        if (verdict == V::Accept) window.Mark(sequence, epoch);
        return verdict;
    };
    EXPECT_EQ(Receive(99, 0), V::Accept);
    EXPECT_EQ(Receive(99, 0), V::Duplicate);
    EXPECT_EQ(Receive(100, 0), V::Accept);
    // At epoch 0 a record that arrived exactly in order is accepted once more, and the third
    // arrival is the duplicate. The late record 99 above got no such second chance.
    EXPECT_EQ(Receive(100, 0), V::Accept);
    EXPECT_EQ(Receive(100, 0), V::Duplicate);
    EXPECT_EQ(Receive(35, 0), V::TooOld);
    EXPECT_EQ(Receive(200, 0), V::Accept);
    // After 200 the next expected number is 201, and the window reaches 64 back: 201 - 64 = 137 is
    // the oldest number still accepted, 136 is too old.
    EXPECT_EQ(window.Check(136), V::TooOld);
    // The numbers in the gap were skipped, not received, so they must still be acceptable when
    // they arrive late.
    for (std::uint64_t s = 137; s < 200; ++s) EXPECT_EQ(window.Check(s), V::Accept) << s;
}

TEST(DtlsAntiReplayWindow, ProtectedEpochsNeverAcceptACopy) {
    using V = AntiReplayWindow::Verdict;
    AntiReplayWindow window;
    window.NextExpectedSequence = 100;
    auto Receive = [&](std::uint64_t sequence) {
        const V verdict = window.Check(sequence);
        // Epoch 1 is the one difference from the helper in the test above, and it removes the
        // tolerance for a second in-order copy.
        if (verdict == V::Accept) window.Mark(sequence, 1);
        return verdict;
    };
    EXPECT_EQ(Receive(99), V::Accept);
    EXPECT_EQ(Receive(99), V::Duplicate);
    EXPECT_EQ(Receive(100), V::Accept);
    EXPECT_EQ(Receive(100), V::Duplicate);
    EXPECT_EQ(Receive(35), V::TooOld);
    EXPECT_EQ(Receive(200), V::Accept);
    // A record that jumped ahead is remembered as well, so its copy is refused at once.
    EXPECT_EQ(Receive(200), V::Duplicate);
    EXPECT_EQ(window.Check(136), V::TooOld);
    for (std::uint64_t s = 137; s < 200; ++s) EXPECT_EQ(window.Check(s), V::Accept) << s;
    // After a restart numbering begins again at 0, and the marks made before it must not make 0 or
    // 1 look old or repeated.
    window.Restart();
    EXPECT_EQ(Receive(0), V::Accept);
    EXPECT_EQ(Receive(1), V::Accept);
    // By now 1 has been accepted too, so this also checks that the mark for 0 survives the window
    // moving on.
    EXPECT_EQ(Receive(0), V::Duplicate);
    EXPECT_EQ(Receive(1), V::Duplicate);
}

}  // namespace
}  // namespace scrivora::dtls
