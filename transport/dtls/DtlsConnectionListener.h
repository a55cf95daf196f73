#pragma once
// The encrypted server: the thread-limited listener with the server side of the handshake
// (docs/dtls.md) in front of its accept-or-route step. Clients without a valid cookie get
// a HelloVerifyRequest and leave no state behind; a peer record per endpoint holds the
// negotiation and the epochs; ApplicationData records are opened into transport packets
// for the base listener, and every packet its connections send is wrapped into a
// protected record. Like its base it speaks datagrams without the 8-byte prefix.
//
// With several workers, DataReceived of one connection may fire on several threads.
// Peer records whose negotiation never reaches a server connection expire after the stale
// limit. Timers (cookie rotation, the stale step) run on the listener's runtime.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/crypto/AsymmetricKey.h"
#include "platform/crypto/X509Certificate.h"
#include "transport/ThreadLimitedUdpConnectionListener.h"
#include "transport/crypto/Sha256Stream.h"
#include "transport/crypto/SpanCryptoExtensions.h"
#include "transport/dtls/AntiReplayWindow.h"
#include "transport/dtls/HandshakeMessages.h"
#include "transport/dtls/IRecordProtection.h"
#include "transport/dtls/Record.h"
#include "transport/dtls/X25519EcdheRsaSha256.h"

namespace scrivora::dtls {

// The cookie keys: a current and a previous HMAC key, so a cookie stays valid for one to
// two rotations. Computing a cookie takes no lock beyond copying two pointers.
class CookieKeys {
public:
    explicit CookieKeys(crypto::RandomSource random);
    void Rotate();
    std::shared_ptr<const CookieHmac> Current() const;
    std::shared_ptr<const CookieHmac> Previous() const;

private:
    std::shared_ptr<const CookieHmac> NewKey();

    crypto::RandomSource random_;
    mutable std::mutex mutex_;
    std::shared_ptr<const CookieHmac> current_, previous_;
};

class DtlsConnectionListener final : public ThreadLimitedUdpConnectionListener {
public:
    static constexpr int MaxCertFragmentSizeV0 = 1200;
    static constexpr int MaxCertFragmentSizeV1 = 543;
    static constexpr std::int64_t CookieHmacRotationTimeoutMs = 60 * 60 * 1000;
    static constexpr std::int64_t StaleNegotiationMs = 2500;

    enum class HandshakeState { ExpectingHello = 0, ExpectingClientKeyExchange = 1, ExpectingChangeCipherSpec = 2 };

    static std::shared_ptr<DtlsConnectionListener> Create(int numWorkers, const IPEndPoint& endPoint,
                                                          std::shared_ptr<ILogger> logger, scrivora::IPMode ipMode,
                                                          platform::IoService& io,
                                                          std::shared_ptr<TransportRuntime> runtime);
    DtlsConnectionListener(int numWorkers, const IPEndPoint& endPoint, std::shared_ptr<ILogger> logger,
                           scrivora::IPMode ipMode, platform::IoService& io, std::shared_ptr<TransportRuntime> runtime);
    ~DtlsConnectionListener() override;
    using ConnectionListener::Dispose;

    // Throws std::invalid_argument "Certificate must be signed by an RSA key" for another key.
    void SetCertificate(const platform::X509Certificate& certificate, const platform::PrivateKey& privateKey);
    int PeerCount() const;
    void RotateCookieKeys() { cookieKeys_.Rotate(); }
    // The stale step (the timer runs it every second); tests pass a later time.
    void RunStaleStep();
    void RunStaleStep(std::int64_t nowMs);

    std::atomic<int> NonPeerNonHelloPacketsDropped{0};
    std::atomic<int> NonVerifiedFinishedHandshake{0};
    std::atomic<int> NonPeerVerifyHelloRequests{0};
    std::atomic<int> PeerVerifyHelloRequests{0};

    void ReadCallback(MessageReader* message, const IPEndPoint& remoteEndPoint,
                      const ConnectionId& connectionId) override;
    void QueueRawData(std::span<const std::uint8_t> bytes, const IPEndPoint& remoteEndPoint) override;
    void RemovePeerRecord(const ConnectionId& connectionId) override;

protected:
    void Dispose(bool disposing) override;

private:
    using Datagram = std::vector<std::uint8_t>;
    struct PeerData;
    struct Work;

    void NonPeerStep(const ByteSpan& datagram, const IPEndPoint& sender);
    bool HandshakeStep(PeerData& peer, const Record& record, const ByteSpan& payload, const IPEndPoint& sender,
                       Work& work);
    bool ClientHelloStep(PeerData& peer, const Record& record, const Handshake& header, const ByteSpan& message,
                         const ByteSpan& body, const IPEndPoint& sender, Work& work);
    void SendServerFlight(PeerData& peer, bool enterTranscript, Work& work);
    Datagram HelloVerifyRequestDatagram(const IPEndPoint& sender, ProtocolVersion version, std::uint16_t epoch,
                                        std::uint64_t sequence, IRecordProtection& protection);
    bool CookieValid(const ByteSpan& cookie, const IPEndPoint& sender) const;
    void MarkStale(const ConnectionId& id);
    std::shared_ptr<PeerData> FindPeer(const IPEndPoint& endPoint) const;
    void Log(const std::string& text) const;

    CookieKeys cookieKeys_;
    crypto::RandomSource random_ = crypto::DefaultRandomSource();
    mutable std::mutex keyLock_;
    std::vector<std::uint8_t> encodedCertificate_;
    std::optional<platform::PrivateKey> certificatePrivateKey_;
    mutable std::mutex peersLock_;  // the map, and creating records
    std::unordered_map<IPEndPoint, std::shared_ptr<PeerData>, IPEndPointHash> existingPeers_;
    std::mutex staleLock_;
    std::vector<ConnectionId> staleConnections_;
    std::atomic<std::int32_t> connectionSerial_{0};
    std::unique_ptr<TransportTimer> staleConnectionUpkeep_;
    std::unique_ptr<TransportTimer> rotateKeyTimer_;
};

}  // namespace scrivora::dtls
