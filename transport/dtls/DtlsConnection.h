#pragma once
// The encrypted client connection: before any transport packet flows it runs the client
// side of the handshake (docs/dtls.md), then carries every transport packet as the payload
// of an AES-128-GCM ApplicationData record. The server is trusted by pinning only: its
// certificate must be one of those given to SetValidServerCertificates (no date, chain or
// name check). Datagrams keep the 8-byte prefix of the base class; the DTLS listener
// speaks without it, so the two meet only through a forwarder that strips and adds it.
//
// Transport packets written before the handshake ends (the hello, acknowledgements,
// pings) wait in a queue and leave in order once the server's Finished is verified;
// nothing goes out in clear. The owner must call RunPeriodicStep at a steady short
// interval: it drives the flight resends (every 200 ms) and the 9 s negotiation limit.
//
// One lock guards all handshake and epoch state. It is never held while bytes are written
// to the socket or while received packets are handed on (so DataReceived runs outside it).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/crypto/X509Certificate.h"
#include "platform/runtime/Callback.h"
#include "transport/PolledUdpClientConnection.h"
#include "transport/crypto/Sha256Stream.h"
#include "transport/crypto/SpanCryptoExtensions.h"
#include "transport/dtls/AntiReplayWindow.h"
#include "transport/dtls/HandshakeMessages.h"
#include "transport/dtls/IRecordProtection.h"
#include "transport/dtls/Record.h"
#include "transport/dtls/X25519EcdheRsaSha256.h"

namespace scrivora::dtls {

class DtlsConnection : public PolledUdpClientConnection {
public:
    static constexpr ProtocolVersion DtlsVersion = ProtocolVersion::UDP;
    static constexpr int MaxQueuedPackets = 1024;

    enum class HandshakeState {
        Initializing = 0,
        ExpectingServerHello = 1,
        ExpectingCertificate = 2,
        ExpectingServerKeyExchange = 3,
        ExpectingServerHelloDone = 4,
        ExpectingChangeCipherSpec = 5,
        ExpectingFinished = 6,
        Established = 7,
    };

    static std::shared_ptr<DtlsConnection> Create(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint,
                                                  scrivora::IPMode ipMode,
                                                  std::shared_ptr<SystemTransportRuntime> runtime);
    DtlsConnection(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
                   std::shared_ptr<SystemTransportRuntime> runtime);
    ~DtlsConnection() override;
    using PolledUdpClientConnection::Dispose;

    // Session-info version offered in the ClientHello (0 or 1); set before connecting.
    std::uint8_t SkiffSessionVersion = SkiffDtlsSessionInfo::CurrentClientSessionVersion;

    // Throws std::invalid_argument "Certificate must be signed with an RSA key" when a
    // certificate's key is not RSA; the old set stays then.
    void SetValidServerCertificates(std::vector<platform::X509Certificate> certificates);
    void SetHandshakeResendTimeout(int timeoutMs);
    bool HandshakeComplete() const;
    HandshakeState GetHandshakeState() const;
    // The clock of the handshake's resends and limit (tests step it).
    void SetHandshakeClock(std::function<std::int64_t()> clock);
    void SetRandomSource(crypto::RandomSource random);
    int QueuedPacketCount() const;

protected:
    void RestartConnection() override;
    void ResendPacketsIfNeeded() override;
    void WriteBytesToConnection(std::span<const std::uint8_t> bytes) override;
    void WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) override;
    void ReceivePacket(std::span<const std::uint8_t> datagram) override;
    void Dispose(bool disposing) override;

private:
    using Datagram = std::vector<std::uint8_t>;
    struct Work {
        std::vector<Datagram> outgoing;  // written after the lock is released
        std::vector<Datagram> packets;   // transport packets to hand on
        std::optional<std::string> failure;
    };

    std::int64_t Now() const;
    void ResetLocked();
    void SendClientHelloLocked(bool isRetransmit, Work& work);
    void SendClientKeyExchangeFlightLocked(bool isRetransmit, Work& work);
    Datagram WrapApplicationDataLocked(std::span<const std::uint8_t> packet);
    void ProcessDatagramLocked(const ByteSpan& datagram, Work& work);
    // False when the rest of the datagram is to be dropped.
    bool ProcessHandshakeLocked(const ByteSpan& payload, Work& work);
    bool ProcessCertificateLocked(const Handshake& header, const ByteSpan& fragment);
    void ProcessChangeCipherSpecLocked(const ByteSpan& payload);
    void Finish(Work& work);
    void Log(const std::string& text, bool warning = false) const;

    mutable std::mutex syncRoot_;
    crypto::RandomSource random_ = crypto::DefaultRandomSource();
    Callback<std::int64_t()> clock_;
    std::uint16_t epoch_ = 0;
    int handshakeResendTimeoutMs_ = 200;
    std::vector<platform::X509Certificate> serverCertificates_;
    std::vector<Datagram> queuedApplicationData_;

    struct CurrentEpoch {
        std::uint64_t NextOutgoingSequence = 1;
        AntiReplayWindow Window;
        std::unique_ptr<IRecordProtection> OwnedProtection;  // null: NullRecordProtection
        IRecordProtection& Protection() {
            return OwnedProtection ? *OwnedProtection : static_cast<IRecordProtection&>(NullRecordProtection::Instance);
        }
    } currentEpoch_;

    struct NextEpoch {
        std::uint16_t Epoch = 1;
        HandshakeState State = HandshakeState::Initializing;
        std::uint64_t NextOutgoingSequence = 1;
        std::int64_t NegotiationStartTime = -1;  // -1: not set
        std::int64_t NextPacketResendTime = -1;
        int PacketResendCount = 0;
        dtls::CipherSuite SelectedCipherSuite = dtls::CipherSuite::TLS_NULL_WITH_NULL_NULL;
        std::unique_ptr<IRecordProtection> RecordProtection;
        std::unique_ptr<X25519EcdheRsaSha256> Handshake;
        std::vector<std::uint8_t> Cookie;
        crypto::Sha256Stream VerificationStream;
        std::optional<platform::PublicKey> ServerPublicKey;
        std::array<std::uint8_t, 32> ClientRandom{};
        std::array<std::uint8_t, 32> ServerRandom{};
        std::array<std::uint8_t, 48> MasterSecret{};
        std::array<std::uint8_t, 12> ServerVerification{};
        std::vector<FragmentRange> CertificateFragments;
        std::vector<std::uint8_t> CertificatePayload;
    } nextEpoch_;
};

}  // namespace scrivora::dtls
