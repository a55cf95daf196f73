// The DTLS client against a scripted server (a raw socket that writes the prefix and
// builds the records itself): cookie requests, and a certificate that arrives in pieces.
#include <gtest/gtest.h>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "testsupport/BoundedWait.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/dtls/DtlsConnection.h"
#include "transport/dtls/DtlsConnectionListener.h"
#include "transport/dtls/RecordBuilder.h"
#include "transport/dtls/tests/DtlsTestSupport.h"

namespace scrivora::dtls {
namespace {

using testing::Bytes;
using testsupport::Events;

const platform::IpAddress kLoopback = *platform::IpAddress::Parse("127.0.0.1");

struct ScriptedServer {
    ScriptedServer() : socket(io) {
        EXPECT_TRUE(socket.Open(platform::AddressFamily::V4, false));
        EXPECT_TRUE(socket.Bind(platform::IpEndpoint{kLoopback, 0}));
        EXPECT_TRUE(socket.StartReceiving([this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
            {
                std::lock_guard lock(mutex);
                client = from;
                received.emplace_back(data.begin() + 8, data.end());  // without the prefix
            }
            events.Notify();
        }));
        connection = DtlsConnection::Create(nullptr, {"127.0.0.1", socket.LocalPort()}, IPMode::IPv4, runtime);
        connection->SetValidServerCertificates({testing::TestIdentity().certificate});
    }
    ~ScriptedServer() {
        connection->Dispose();
        socket.Close();
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    Bytes At(std::size_t i) {
        std::lock_guard lock(mutex);
        return received.at(i);
    }
    void Send(const Bytes& records) {
        Bytes datagram(8, 0x21);
        datagram.insert(datagram.end(), records.begin(), records.end());
        std::lock_guard lock(mutex);
        ASSERT_TRUE(socket.SendTo(datagram, *client));
    }
    Bytes Record(std::uint64_t sequence, const Bytes& message) {
        Bytes datagram;
        AppendRecord(datagram, ContentType::Handshake, ProtocolVersion::UDP, 0, sequence,
                     NullRecordProtection::Instance, Sender::Server, message);
        return datagram;
    }
    Bytes HelloVerify(const Bytes& cookie) {
        Bytes body = {0, 0, static_cast<std::uint8_t>(cookie.size())};
        body.insert(body.end(), cookie.begin(), cookie.end());
        return HandshakeMessage(Handshake::Whole(HandshakeType::HelloVerifyRequest, std::uint32_t(body.size()), 0),
                                body);
    }
    // The cookie of the ClientHello in datagram i.
    Bytes CookieOfHello(std::size_t i) {
        ClientHello hello;
        const Bytes datagram = At(i);
        const ByteSpan span = ByteSpan::FromBytes(datagram);
        EXPECT_TRUE(ClientHello::Parse(hello, ProtocolVersion::UDP, span.Slice(Record::Size + Handshake::Size)));
        return hello.Cookie.Length() ? hello.Cookie.ToArray() : Bytes{};
    }
    Bytes RandomOfHello(std::size_t i) {
        const Bytes datagram = At(i);
        const auto at = Record::Size + Handshake::Size + 2;
        return Bytes(datagram.begin() + at, datagram.begin() + at + 32);
    }

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    platform::UdpSocket socket;
    Events events;
    std::mutex mutex;
    std::optional<platform::IpEndpoint> client;
    std::vector<Bytes> received;
    std::shared_ptr<DtlsConnection> connection;
};

TEST(DtlsClientFlights, ANewCookieRestartsTheHelloTheSameOneChangesNothing) {
    ScriptedServer server;
    server.connection->ConnectAsync(Bytes{1});
    ASSERT_TRUE(server.events.WaitUntil([&] { return server.Count() == 1; }));
    EXPECT_EQ(server.At(0).size(), 13u + 12 + 53);  // version-1 session, no cookie
    const Bytes cookie(20, 0xc0);
    server.Send(server.Record(1, server.HelloVerify(cookie)));
    ASSERT_TRUE(server.events.WaitUntil([&] { return server.Count() == 2; }));
    EXPECT_EQ(server.CookieOfHello(1), cookie);
    EXPECT_NE(server.RandomOfHello(1), server.RandomOfHello(0));

    // The same request again (record sequence 1 again: epoch 0 takes one more copy).
    server.Send(server.Record(1, server.HelloVerify(cookie)));
    const Bytes other(20, 0xd1);
    server.Send(server.Record(2, server.HelloVerify(other)));
    ASSERT_TRUE(server.events.WaitUntil([&] { return server.Count() == 3; }));
    EXPECT_EQ(server.CookieOfHello(2), other);
    EXPECT_EQ(server.connection->GetHandshakeState(), DtlsConnection::HandshakeState::ExpectingServerHello);
}

TEST(DtlsClientFlights, ACertificateInPiecesTwoZeroOneIsAssembled) {
    ScriptedServer server;
    server.connection->ConnectAsync(Bytes{1});
    ASSERT_TRUE(server.events.WaitUntil([&] { return server.Count() == 1; }));

    const Bytes random(32, 0x33);
    ServerHello hello;
    hello.Random = ByteSpan::FromBytes(random);
    hello.CipherSuite = CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256;
    ByteSpan helloBody = ByteSpan::FromBytes(Bytes(38));
    hello.Encode(helloBody);
    server.Send(
        server.Record(2, HandshakeMessage(Handshake::Whole(HandshakeType::ServerHello, 38, 1), helloBody.ToArray())));
    const auto Arrived = [&](DtlsConnection::HandshakeState state) {
        return server.events.WaitUntil([&] { return server.connection->GetHandshakeState() == state; });
    };
    ASSERT_TRUE(Arrived(DtlsConnection::HandshakeState::ExpectingCertificate));

    const Bytes body = Certificate::Encode(testing::TestIdentity().certificate);
    const auto total = static_cast<std::uint32_t>(body.size());
    const std::uint32_t cuts[] = {0, 300, 600, total};
    auto Piece = [&](int i) {
        Handshake header = Handshake::Whole(HandshakeType::Certificate, total, 2);
        header.FragmentOffset = cuts[i];
        header.FragmentLength = cuts[i + 1] - cuts[i];
        return HandshakeMessage(header, std::span(body).subspan(cuts[i], header.FragmentLength));
    };
    server.Send(server.Record(3, Piece(2)));
    server.Send(server.Record(4, Piece(0)));
    server.Send(server.Record(5, Piece(0)));  // a repeated piece is ignored
    // Without piece 1 the body has a gap, so the client keeps waiting.
    EXPECT_EQ(server.connection->GetHandshakeState(), DtlsConnection::HandshakeState::ExpectingCertificate);
    server.Send(server.Record(6, Piece(1)));
    ASSERT_TRUE(Arrived(DtlsConnection::HandshakeState::ExpectingServerKeyExchange));
}

}  // namespace
}  // namespace scrivora::dtls

namespace scrivora::dtls {
namespace {

TEST(DtlsKeys, BothEndsRefuseKeysThatAreNotRsaAndKeepWhatTheyHad) {
    platform::IoService io;
    auto runtime = std::make_shared<SystemTransportRuntime>(io);
    const auto edwards = platform::PrivateKey::GenerateEd25519();
    const auto foreign = platform::X509Certificate::CreateSelfSigned(*edwards, "not rsa");
    ASSERT_TRUE(foreign);

    auto client = DtlsConnection::Create(nullptr, {"127.0.0.1", 9}, IPMode::IPv4, runtime);
    try {
        client->SetValidServerCertificates({testing::TestIdentity().certificate, *foreign});
        ADD_FAILURE() << "a certificate without an RSA key was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("Certificate must be signed with an RSA key"), std::string::npos);
    }
    EXPECT_FALSE(client->HandshakeComplete());

    auto listener = DtlsConnectionListener::Create(1, {"127.0.0.1", 0}, nullptr, IPMode::IPv4, io, runtime);
    EXPECT_THROW(listener->SetCertificate(*foreign, *edwards), std::invalid_argument);
    const auto other = platform::PrivateKey::GenerateRsa(1024);
    // A key that does not belong to the certificate.
    EXPECT_THROW(listener->SetCertificate(testing::TestIdentity().certificate, *other), std::invalid_argument);
    listener->SetCertificate(testing::TestIdentity().certificate, testing::TestIdentity().key);
    listener->Dispose();
    client->Dispose();
}

}  // namespace
}  // namespace scrivora::dtls
