// The DTLS client and server on real UDP over 127.0.0.1. The client writes the 8-byte
// datagram prefix and the server neither writes nor expects it, so the two meet through a
// test forwarder that strips the prefix on the way in and adds one on the way out. Raw
// sockets play clients where the test needs exact bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/netio/IoService.h"
#include "platform/netio/UdpSocket.h"
#include "testsupport/BoundedWait.h"
#include "testsupport/transport/Loopback.h"
#include "transport/MessageWriter.h"
#include "transport/SystemTransportRuntime.h"
#include "transport/dtls/DtlsConnection.h"
#include "transport/dtls/DtlsConnectionListener.h"
#include "transport/dtls/RecordBuilder.h"
#include "transport/dtls/tests/DtlsTestSupport.h"

namespace scrivora::dtls {
namespace {

using testing::Bytes;
using testsupport::Events;
using testsupport::Inbox;

const platform::IpAddress kLoopback = *platform::IpAddress::Parse("127.0.0.1");

// A UDP socket on loopback that keeps what it receives.
struct RawPeer {
    RawPeer(platform::IoService& io, Events& events) : socket(io), events(events) {
        EXPECT_TRUE(socket.Open(platform::AddressFamily::V4, false));
        EXPECT_TRUE(socket.Bind(platform::IpEndpoint{kLoopback, 0}));
        EXPECT_TRUE(socket.StartReceiving([this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
            {
                std::lock_guard lock(mutex);
                received.emplace_back(data.begin(), data.end());
            }
            this->events.Notify();
        }));
    }
    ~RawPeer() { socket.Close(); }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    Bytes At(std::size_t i) {
        std::lock_guard lock(mutex);
        return received.at(i);
    }
    bool WaitFor(std::size_t count) {
        return events.WaitUntil([&] { return Count() >= count; });
    }

    platform::UdpSocket socket;
    Events& events;
    std::mutex mutex;
    std::vector<Bytes> received;
};

// Client side: datagrams with the prefix; server side: without. Keeps every datagram the
// server sent, and can replay one of them to the client.
struct PrefixForwarder {
    PrefixForwarder(platform::IoService& io, std::uint16_t serverPort)
        : clientSide(io), serverSide(io), server{kLoopback, serverPort} {
        EXPECT_TRUE(clientSide.Open(platform::AddressFamily::V4, false));
        EXPECT_TRUE(clientSide.Bind(platform::IpEndpoint{kLoopback, 0}));
        EXPECT_TRUE(serverSide.Open(platform::AddressFamily::V4, false));
        EXPECT_TRUE(serverSide.Bind(platform::IpEndpoint{kLoopback, 0}));
        EXPECT_TRUE(
            clientSide.StartReceiving([this](const platform::IpEndpoint& from, std::span<const std::uint8_t> data) {
                {
                    std::lock_guard lock(mutex);
                    client = from;
                }
                if (data.size() > 8) (void)serverSide.SendTo(data.subspan(8), server);
            }));
        EXPECT_TRUE(serverSide.StartReceiving([this](const platform::IpEndpoint&, std::span<const std::uint8_t> data) {
            Bytes datagram(data.begin(), data.end());
            {
                std::lock_guard lock(mutex);
                fromServer.push_back(datagram);
            }
            ToClient(datagram);
        }));
    }
    ~PrefixForwarder() {
        clientSide.Close();
        serverSide.Close();
    }
    void ToClient(const Bytes& datagram) {
        std::optional<platform::IpEndpoint> to;
        {
            std::lock_guard lock(mutex);
            to = client;
        }
        Bytes prefixed(8, 0x5c);
        prefixed.insert(prefixed.end(), datagram.begin(), datagram.end());
        if (to) (void)clientSide.SendTo(prefixed, *to);
    }
    std::vector<Bytes> FromServer() {
        std::lock_guard lock(mutex);
        return fromServer;
    }
    IPEndPoint ServerSideEndPoint() const { return {"127.0.0.1", serverSide.LocalPort()}; }

    platform::UdpSocket clientSide, serverSide;
    platform::IpEndpoint server;
    std::mutex mutex;
    std::optional<platform::IpEndpoint> client;
    std::vector<Bytes> fromServer;
};

// A ClientHello record (epoch 0) as a client of this system builds it.
Bytes ClientHelloRecord(std::uint8_t sessionVersion, const Bytes& cookie, std::uint64_t sequence) {
    const Bytes random(32, 0x77), suites = {0xC0, 0x2F}, curves = {0x00, 0x1D};
    ClientHello hello;
    hello.Random = ByteSpan::FromBytes(random);
    hello.Session = SkiffDtlsSessionInfo(sessionVersion);
    hello.Cookie = ByteSpan::FromBytes(cookie);
    hello.CipherSuites = ByteSpan::FromBytes(suites);
    hello.SupportedCurves = ByteSpan::FromBytes(curves);
    ByteSpan body = ByteSpan::FromBytes(Bytes(static_cast<std::size_t>(hello.CalculateSize())));
    hello.Encode(body);
    const Bytes message = HandshakeMessage(
        Handshake::Whole(HandshakeType::ClientHello, static_cast<std::uint32_t>(body.Length()), 0), body.ToArray());
    Bytes datagram;
    AppendRecord(datagram, ContentType::Handshake, ProtocolVersion::UDP, 0, sequence, NullRecordProtection::Instance,
                 Sender::Client, message);
    return datagram;
}

// The handshake messages (type, offset, fragment length) of an unprotected record.
struct MessageInfo {
    HandshakeType type;
    std::uint32_t offset, fragment, length;
};
std::vector<MessageInfo> MessagesOf(const Bytes& datagram) {
    std::vector<MessageInfo> out;
    const ByteSpan span = ByteSpan::FromBytes(datagram);
    Record record;
    if (!Record::Parse(record, std::nullopt, span) || record.ContentType != ContentType::Handshake) return out;
    int at = Record::Size;
    while (at + Handshake::Size <= span.Length()) {
        Handshake header;
        Handshake::Parse(header, span.Slice(at));
        out.push_back({header.MessageType, header.FragmentOffset, header.FragmentLength, header.Length});
        at += Handshake::Size + static_cast<int>(header.FragmentLength);
    }
    return out;
}

Bytes CookieOf(const Bytes& datagram) {
    // record header, handshake header, version (2), length byte, cookie
    return Bytes(datagram.begin() + Record::Size + Handshake::Size + 3, datagram.end());
}

struct DtlsRig {
    DtlsRig() : DtlsRig(testing::TestIdentity().certificate, testing::TestIdentity().key) {}
    DtlsRig(const platform::X509Certificate& certificate, const platform::PrivateKey& key) {
        listener = DtlsConnectionListener::Create(2, {"127.0.0.1", 0}, nullptr, IPMode::IPv4, io, runtime);
        listener->SetCertificate(certificate, key);
        listener->NewConnection.Subscribe([this](const NewConnectionEventArgs& args) {
            const auto handshake = args.HandshakeData->Content();
            {
                std::lock_guard lock(mutex);
                handshakes.emplace_back(handshake.begin(), handshake.end());
                servers.push_back(args.Connection);
                serverInboxes.emplace_back(events);
                serverInboxes.back().Attach(*args.Connection);
            }
            events.Notify();
        });
        listener->Start();
    }
    ~DtlsRig() {
        steppers.clear();
        for (auto& client : clients) client->Dispose();
        listener->Dispose();
    }
    std::shared_ptr<DtlsConnection> NewClient(std::uint16_t port, bool stepped = true) {
        auto client = DtlsConnection::Create(nullptr, {"127.0.0.1", port}, IPMode::IPv4, runtime);
        client->SetValidServerCertificates({testing::TestIdentity().certificate});
        if (stepped) steppers.emplace_back(std::make_unique<testsupport::PeriodicStepper>(*runtime, client, events));
        clients.push_back(client);
        return client;
    }
    std::size_t ServerCount() {
        std::lock_guard lock(mutex);
        return servers.size();
    }

    platform::IoService io;
    std::shared_ptr<SystemTransportRuntime> runtime = std::make_shared<SystemTransportRuntime>(io);
    Events events;
    std::shared_ptr<DtlsConnectionListener> listener;
    std::mutex mutex;
    std::vector<Bytes> handshakes;
    std::vector<std::shared_ptr<Connection>> servers;
    std::list<Inbox> serverInboxes;
    std::vector<std::shared_ptr<DtlsConnection>> clients;
    std::vector<std::unique_ptr<testsupport::PeriodicStepper>> steppers;
};

PooledWriter Reliable(std::uint8_t tag, int size) {
    PooledWriter writer = GetPooledWriter(SendOption::Reliable);
    writer->StartMessage(tag);
    for (int i = 0; i < size; ++i) writer->Write(static_cast<std::uint8_t>(i + tag));
    writer->EndMessage();
    return writer;
}

TEST(DtlsLoopback, FullHandshakeThroughThePrefixForwarderThenDataBothWays) {
    DtlsRig rig;
    PrefixForwarder forwarder(rig.io, rig.listener->LocalPort());
    auto client = rig.NewClient(forwarder.clientSide.LocalPort());
    Inbox clientInbox(rig.events);
    clientInbox.Attach(*client);
    // The hello's handshake bytes are written before the handshake ends and wait for it.
    client->ConnectAsync(Bytes{7, 8, 9});
    ASSERT_TRUE(rig.events.WaitUntil([&] { return client->State() == ConnectionState::Connected; }));
    EXPECT_TRUE(client->HandshakeComplete());
    ASSERT_EQ(rig.ServerCount(), 1u);
    EXPECT_EQ(rig.handshakes[0], (Bytes{7, 8, 9}));
    EXPECT_EQ(rig.listener->PeerCount(), 1);

    for (std::uint8_t tag = 1; tag <= 3; ++tag) ASSERT_EQ(client->Send(*Reliable(tag, 100 * tag)), SendErrors::None);
    ASSERT_EQ(rig.servers[0]->Send(*Reliable(9, 2000)), SendErrors::None);  // fragmented
    Inbox& serverInbox = rig.serverInboxes.front();
    ASSERT_TRUE(rig.events.WaitUntil([&] { return serverInbox.Count() == 3 && clientInbox.Count() == 1; }));
    {
        // Two workers may hand one peer's packets on in another order than they came.
        std::lock_guard lock(serverInbox.mutex);
        std::vector<std::size_t> sizes;
        for (const Bytes& payload : serverInbox.payloads) sizes.push_back(payload.size());
        std::sort(sizes.begin(), sizes.end());
        EXPECT_EQ(sizes, (std::vector<std::size_t>{103, 203, 303}));
    }

    // Flight 6 (ChangeCipherSpec and Finished in one datagram) replayed changes nothing.
    Bytes flight6;
    for (const Bytes& datagram : forwarder.FromServer())
        if (!datagram.empty() && datagram[0] == static_cast<std::uint8_t>(ContentType::ChangeCipherSpec))
            flight6 = datagram;
    ASSERT_FALSE(flight6.empty());
    forwarder.ToClient(flight6);
    ASSERT_EQ(client->Send(*Reliable(4, 10)), SendErrors::None);
    ASSERT_TRUE(rig.events.WaitUntil([&] { return serverInbox.Count() == 4; }));
    EXPECT_TRUE(client->HandshakeComplete());
    EXPECT_EQ(client->State(), ConnectionState::Connected);

    // A ClientHello in epoch 0 from the established endpoint starts over under a new id
    // and ends the old server connection (the stale step runs every second).
    RawPeer unused(rig.io, rig.events);
    const auto before = forwarder.FromServer().size();
    (void)forwarder.serverSide.SendTo(ClientHelloRecord(1, {}, 1), forwarder.server);
    // The connection's own records (acknowledgements, pings) may come in between.
    Bytes verify;
    ASSERT_TRUE(rig.events.WaitUntil([&] {
        const auto all = forwarder.FromServer();
        for (std::size_t k = before; k < all.size(); ++k) {
            const auto messages = MessagesOf(all[k]);
            if (all[k][3] == 0 && all[k][4] == 0 && !messages.empty() &&
                messages[0].type == HandshakeType::HelloVerifyRequest)
                verify = all[k];
        }
        return !verify.empty();
    }));
    ASSERT_EQ(verify.size(), 48u);
    (void)forwarder.serverSide.SendTo(ClientHelloRecord(1, CookieOf(verify), 2), forwarder.server);
    ASSERT_TRUE(rig.events.WaitUntil([&] { return serverInbox.Disconnected(); }));
    std::lock_guard lock(serverInbox.mutex);
    EXPECT_EQ(serverInbox.disconnectReason, "Stale Connection");
}

TEST(DtlsLoopback, CookiesAreStatelessSurviveOneRotationAndNotTwo) {
    DtlsRig rig;
    RawPeer first(rig.io, rig.events);
    const platform::IpEndpoint server{kLoopback, rig.listener->LocalPort()};
    ASSERT_TRUE(first.socket.SendTo(ClientHelloRecord(1, {}, 1), server));
    ASSERT_TRUE(first.WaitFor(1));
    const Bytes verify = first.At(0);
    ASSERT_EQ(verify.size(), 48u);  // 13 + 12 + 23
    EXPECT_EQ(MessagesOf(verify)[0].type, HandshakeType::HelloVerifyRequest);
    EXPECT_EQ(rig.listener->PeerCount(), 0);
    ASSERT_TRUE(first.socket.SendTo(ClientHelloRecord(1, {}, 2), server));
    ASSERT_TRUE(first.WaitFor(2));
    EXPECT_EQ(first.At(1), verify);  // the same cookie again, and still no record
    EXPECT_EQ(rig.listener->PeerCount(), 0);
    EXPECT_EQ(rig.listener->NonPeerVerifyHelloRequests.load(), 2);

    rig.listener->RotateCookieKeys();
    ASSERT_TRUE(first.socket.SendTo(ClientHelloRecord(1, CookieOf(verify), 3), server));
    ASSERT_TRUE(first.WaitFor(3));
    EXPECT_EQ(MessagesOf(first.At(2))[0].type, HandshakeType::ServerHello);
    EXPECT_EQ(rig.listener->PeerCount(), 1);

    // A repeated ClientHello gets the whole flight again, with the same server random.
    const auto ServerRandomOf = [](const Bytes& datagram) {
        const auto at = Record::Size + Handshake::Size + 2;
        return Bytes(datagram.begin() + at, datagram.begin() + at + 32);
    };
    const auto body = Certificate::Encode(testing::TestIdentity().certificate).size();
    const std::size_t flightSize = 2 + (body > 468 ? (body - 468 + 517) / 518 : 0);
    const std::size_t flight = 2 + flightSize;  // two cookie answers, then the first flight
    ASSERT_TRUE(first.WaitFor(flight));
    ASSERT_TRUE(first.socket.SendTo(ClientHelloRecord(1, CookieOf(verify), 4), server));
    ASSERT_TRUE(first.WaitFor(flight + flightSize));
    EXPECT_EQ(MessagesOf(first.At(flight))[0].type, HandshakeType::ServerHello);
    EXPECT_EQ(ServerRandomOf(first.At(flight)), ServerRandomOf(first.At(2)));

    // A record whose negotiation never reaches a server connection expires.
    rig.listener->RunStaleStep(rig.runtime->NowMs() + 1000);
    EXPECT_EQ(rig.listener->PeerCount(), 1);
    rig.listener->RunStaleStep(rig.runtime->NowMs() + DtlsConnectionListener::StaleNegotiationMs + 1);
    EXPECT_EQ(rig.listener->PeerCount(), 0);

    RawPeer second(rig.io, rig.events);
    ASSERT_TRUE(second.socket.SendTo(ClientHelloRecord(1, {}, 1), server));
    ASSERT_TRUE(second.WaitFor(1));
    const Bytes secondCookie = CookieOf(second.At(0));
    rig.listener->RotateCookieKeys();
    rig.listener->RotateCookieKeys();
    ASSERT_TRUE(second.socket.SendTo(ClientHelloRecord(1, secondCookie, 2), server));
    ASSERT_TRUE(second.WaitFor(2));
    EXPECT_EQ(MessagesOf(second.At(1))[0].type, HandshakeType::HelloVerifyRequest);
    EXPECT_EQ(rig.listener->PeerCount(), 0);
}

TEST(DtlsLoopback, CertificatePiecesFollowTheSessionVersionsBudget) {
    // A certificate whose body (DER + 6) is exactly 1,300 bytes: a 4092-bit key (its
    // modulus needs no leading zero byte, which makes the size even) and names padded to fit.
    const auto key = platform::PrivateKey::GenerateRsa(4092);
    ASSERT_TRUE(key);
    std::optional<platform::X509Certificate> certificate;
    for (int pad = 1; pad < 128 && !certificate; ++pad) {
        const auto name = std::string(static_cast<std::size_t>(std::min(pad, 64)), 'p');
        const auto organization = std::string(static_cast<std::size_t>(std::max(0, pad - 64)), 'o');
        auto candidate = platform::X509Certificate::CreateSelfSigned(*key, name, 30, organization);
        if (candidate && candidate->Encoded().size() + 6 == 1300) certificate = candidate;
    }
    ASSERT_TRUE(certificate) << "no padding gives a 1,300-byte body";
    DtlsRig rig(*certificate, *key);
    const platform::IpEndpoint server{kLoopback, rig.listener->LocalPort()};

    for (std::uint8_t version : {1, 0}) {
        RawPeer peer(rig.io, rig.events);
        ASSERT_TRUE(peer.socket.SendTo(ClientHelloRecord(version, {}, 1), server));
        ASSERT_TRUE(peer.WaitFor(1));
        ASSERT_TRUE(peer.socket.SendTo(ClientHelloRecord(version, CookieOf(peer.At(0)), 2), server));
        const std::size_t records = version == 1 ? 4 : 3;
        ASSERT_TRUE(peer.WaitFor(1 + records));
        std::vector<std::uint32_t> pieces;
        for (std::size_t i = 1; i <= records; ++i)
            for (const MessageInfo& message : MessagesOf(peer.At(i)))
                if (message.type == HandshakeType::Certificate) {
                    EXPECT_EQ(message.length, 1300u);
                    pieces.push_back(message.fragment);
                }
        const std::vector<std::uint32_t> expected =
            version == 1 ? std::vector<std::uint32_t>{468, 518, 314} : std::vector<std::uint32_t>{1125, 175};
        EXPECT_EQ(pieces, expected);
        const auto last = MessagesOf(peer.At(records));
        ASSERT_EQ(last.size(), 2u);
        EXPECT_EQ(last[0].type, HandshakeType::ServerKeyExchange);
        EXPECT_EQ(last[0].length, 512u + 40);
        EXPECT_EQ(last[1].type, HandshakeType::ServerHelloDone);
    }
}

TEST(DtlsLoopback, AnUntrustedCertificateHoldsTheClientUntilTheNegotiationLimit) {
    DtlsRig rig;
    PrefixForwarder forwarder(rig.io, rig.listener->LocalPort());
    auto client = rig.NewClient(forwarder.clientSide.LocalPort(), false);
    const auto other = platform::PrivateKey::GenerateRsa(2048);
    client->SetValidServerCertificates({*platform::X509Certificate::CreateSelfSigned(*other, "someone else")});
    std::atomic<std::int64_t> now{1000};
    client->SetHandshakeClock([&] { return now.load(); });
    Inbox inbox(rig.events);
    inbox.Attach(*client);
    client->ConnectAsync(Bytes{1});
    ASSERT_TRUE(rig.events.WaitUntil(
        [&] { return client->GetHandshakeState() == DtlsConnection::HandshakeState::ExpectingCertificate; }));
    // Stepped time: a resend every 200 ms; the state holds until more than 9 s have passed.
    int steps = 0;
    while (!inbox.Disconnected() && steps < 100) {
        now += 200;
        ++steps;
        client->RunPeriodicStep();
        if (!inbox.Disconnected()) {
            EXPECT_EQ(client->GetHandshakeState(), DtlsConnection::HandshakeState::ExpectingCertificate);
        }
    }
    ASSERT_TRUE(inbox.Disconnected());
    EXPECT_EQ(steps, 46);  // 9,200 ms after the first ClientHello
    std::lock_guard lock(inbox.mutex);
    EXPECT_NE(inbox.disconnectReason.find("DTLS negotiation failed after"), std::string::npos);
    EXPECT_EQ(rig.ServerCount(), 0u);
}

}  // namespace
}  // namespace scrivora::dtls
