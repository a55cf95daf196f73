// The encrypted server: the handshake's server side with cookies from rotating keys, in front of
// the thread-limited listener.
#include "transport/dtls/DtlsConnectionListener.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/SecureMemory.h"
#include "transport/MessageReader.h"
#include "transport/crypto/Const.h"
#include "transport/crypto/CryptoSpans.h"
#include "transport/dtls/Aes128GcmRecordProtection.h"
#include "transport/dtls/Prf.h"
#include "transport/dtls/RecordBuilder.h"

namespace scrivora::dtls {
namespace {

// The single cipher suite offered here. ClientHelloStep turns away a hello that doesn't list it,
// and its RSA signature is why SetCertificate insists on an RSA key.
constexpr auto kSuite = CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256;
// Limit per peer on packets held back during a handshake. QueueRawData silently discards what
// comes after the 1024th.
constexpr int kMaxQueuedPackets = 1024;
// A peer record that finished its handshake but never made a server connection.
constexpr std::int64_t kUnusedRecordMs = 9000;

// The sender as the log texts name it, in backquotes.
std::string Quoted(const IPEndPoint& endPoint) {
    std::string text(1, '`');
    text.append(endPoint.ToString()).push_back('`');
    return text;
}

// Gives callers a protection object to use in every epoch. Epoch 0 has no keys, so the pointer is
// null there and the shared null protection stands in. The cast gives both branches the same type,
// so the result is a reference to an existing object and not to a temporary.
IRecordProtection& OrNull(const std::unique_ptr<IRecordProtection>& protection) {
    return protection ? *protection : static_cast<IRecordProtection&>(NullRecordProtection::Instance);
}

}  // namespace

// ---- cookie keys ---------------------------------------------------------------------

CookieKeys::CookieKeys(crypto::RandomSource random) : random_(std::move(random)) {
    current_ = NewKey();
    // Both keys start out the same, so Previous() has a key to return before the first rotation
    // and CookieValid can dereference it without a check.
    previous_ = current_;
}

// Throws when the random source fails, so a key is not built from the zero-filled array. The local
// copy of the key bytes is wiped once the HMAC object has been constructed from it.
std::shared_ptr<const CookieHmac> CookieKeys::NewKey() {
    std::array<std::uint8_t, 64> key{};
    if (!random_(key)) throw std::runtime_error("The random source failed");
    auto hmac = std::make_shared<const CookieHmac>(key);
    platform::SecureZero(key);
    return hmac;
}

// A cookie stays acceptable for between one and two rotation periods. One made with key A still
// verifies after the first rotation, when A is the previous key, and fails after the second, when
// A is gone.
void CookieKeys::Rotate() {
    // Made before the lock is taken: if the random source throws, both old keys remain in place,
    // and readers don't wait on key generation.
    auto next = NewKey();
    std::lock_guard lock(mutex_);
    previous_ = std::move(current_);  // released once no worker holds it any more
    current_ = std::move(next);
}

std::shared_ptr<const CookieHmac> CookieKeys::Current() const {
    std::lock_guard lock(mutex_);
    return current_;
}

std::shared_ptr<const CookieHmac> CookieKeys::Previous() const {
    std::lock_guard lock(mutex_);
    return previous_;
}

// ---- peer records --------------------------------------------------------------------

struct DtlsConnectionListener::PeerData {
    // Guards the fields below. HandshakeStep, ClientHelloStep and SendServerFlight expect the
    // caller to hold it already. Where it is taken together with peersLock_, as in NonPeerStep,
    // peersLock_ comes first.
    std::mutex lock;
    // The epoch in which records are now read and written. 0 means no handshake has completed a
    // ChangeCipherSpec, so nothing is encrypted yet.
    std::uint16_t Epoch = 0;
    // False from a ChangeCipherSpec until the client's Finished has been verified. Until then,
    // ReadCallback drops incoming application data.
    bool CanHandleApplicationData = false;
    SkiffDtlsSessionInfo Session;
    // Current epoch.
    std::uint64_t NextOutgoingSequence = 2;
    // Sequence numbers already seen in the current epoch. It restarts with each epoch, because
    // numbering does too.
    AntiReplayWindow Window;
    std::unique_ptr<IRecordProtection> RecordProtection;  // null: none
    // Kept after the switch because the server's own ChangeCipherSpec must still go out under the
    // old epoch's protection, and may have to be sent again if the client repeats its Finished.
    std::unique_ptr<IRecordProtection> PreviousRecordProtection;
    // The two Finished values of the current epoch, copied from ClientVerification and
    // ServerVerification at the ChangeCipherSpec so that they survive ClearNegotiation.
    std::array<std::uint8_t, Finished::Size> ExpectedClientFinishedVerification{};
    std::array<std::uint8_t, Finished::Size> ServerFinishedVerification{};
    // Continues the old epoch's outgoing numbering, so that a ChangeCipherSpec sent after the
    // switch doesn't reuse a number.
    std::uint64_t NextOutgoingSequenceForPreviousEpoch = 0;
    // The negotiation in progress.
    std::uint16_t NextEpoch = 1;
    HandshakeState State = HandshakeState::ExpectingHello;
    std::unique_ptr<X25519EcdheRsaSha256> Handshake;
    // Keys derived from the ClientKeyExchange, waiting for the client's ChangeCipherSpec to make
    // them current.
    std::unique_ptr<IRecordProtection> PendingRecordProtection;
    std::array<std::uint8_t, 32> ClientRandom{};
    std::array<std::uint8_t, 32> ServerRandom{};
    // Running hash over the handshake messages in order, from the ClientHello with a valid cookie
    // to the ClientKeyExchange. Both Finished values are derived from it.
    crypto::Sha256Stream VerificationStream;
    std::array<std::uint8_t, Finished::Size> ClientVerification{};
    std::array<std::uint8_t, Finished::Size> ServerVerification{};

    scrivora::ConnectionId ConnectionId;
    // Outgoing packets in plaintext, held until there are keys to encrypt them with.
    std::vector<Datagram> QueuedApplicationDataMessage;
    // Incoming decrypted packets, collected under the lock and passed to the base listener after
    // it is released.
    std::vector<Datagram> ApplicationData;
    dtls::ProtocolVersion ProtocolVersion = dtls::ProtocolVersion::UDP;
    // Time of the last Reset or accepted ClientHello. RunStaleStep measures a peer's age from
    // here.
    std::int64_t StartOfNegotiation = 0;

    bool Negotiating() const { return State != HandshakeState::ExpectingHello; }

    // Returns the record to epoch 0 for a new connection id. ProtocolVersion is left alone, so a
    // peer that starts over keeps its version and NonPeerStep has to set it for a new one.
    void Reset(const scrivora::ConnectionId& id, std::uint64_t nextExpectedSequence, std::int64_t now) {
        QueuedApplicationDataMessage.clear();
        ApplicationData.clear();
        Epoch = 0;
        CanHandleApplicationData = false;
        // Number 1 of epoch 0 is taken by the HelloVerifyRequest, which is sent with a fixed
        // sequence number and not from this counter.
        NextOutgoingSequence = 2;
        Window = AntiReplayWindow{};
        // The ClientHello that causes a reset has not been marked in the window, so the caller
        // passes its number plus one. A hello with sequence 1 makes 2 the next expected number.
        Window.NextExpectedSequence = nextExpectedSequence;
        RecordProtection.reset();
        PreviousRecordProtection.reset();
        platform::SecureZero(ExpectedClientFinishedVerification);
        platform::SecureZero(ServerFinishedVerification);
        ClearNegotiation();
        NextEpoch = 1;
        ConnectionId = id;
        StartOfNegotiation = now;
    }
    // Drops the negotiation's state and wipes its secrets, leaving the current epoch's keys and
    // Finished values untouched. It therefore serves both to end a successful negotiation and as
    // part of a full Reset.
    void ClearNegotiation() {
        State = HandshakeState::ExpectingHello;
        Handshake.reset();
        PendingRecordProtection.reset();
        platform::SecureZero(ClientRandom);
        platform::SecureZero(ServerRandom);
        VerificationStream.Reset();
        platform::SecureZero(ClientVerification);
        platform::SecureZero(ServerVerification);
    }
    ~PeerData() {
        platform::SecureZero(ExpectedClientFinishedVerification);
        platform::SecureZero(ServerFinishedVerification);
        ClearNegotiation();
    }
};

struct DtlsConnectionListener::Work {
    std::vector<Datagram> packets;  // opened transport packets
    // Set under the peer's lock and acted on after its release, because erasing the record needs
    // peersLock_, which comes before a peer's lock.
    bool removePeer = false;
};

// ---- listener ------------------------------------------------------------------------

std::shared_ptr<DtlsConnectionListener> DtlsConnectionListener::Create(int numWorkers, const IPEndPoint& endPoint,
                                                                       std::shared_ptr<ILogger> logger,
                                                                       scrivora::IPMode ipMode, platform::IoService& io,
                                                                       std::shared_ptr<TransportRuntime> runtime) {
    // The logger is moved but the runtime is copied, since the timers below still need it.
    auto listener =
        std::make_shared<DtlsConnectionListener>(numWorkers, endPoint, std::move(logger), ipMode, io, runtime);
    // The timers hold a weak pointer, so they don't keep the listener alive. Taking one needs an
    // object that a shared_ptr already owns, which is why they are created here and not in the
    // constructor.
    std::weak_ptr<ThreadLimitedUdpConnectionListener> weak = listener;
    listener->staleConnectionUpkeep_ = runtime->CreateTimer(StaleNegotiationMs, 1000, [weak] {
        if (auto self = weak.lock()) static_cast<DtlsConnectionListener&>(*self).RunStaleStep();
    });
    listener->rotateKeyTimer_ = runtime->CreateTimer(CookieHmacRotationTimeoutMs, CookieHmacRotationTimeoutMs, [weak] {
        if (auto self = weak.lock()) static_cast<DtlsConnectionListener&>(*self).RotateCookieKeys();
    });
    return listener;
}

DtlsConnectionListener::DtlsConnectionListener(int numWorkers, const IPEndPoint& endPoint,
                                               std::shared_ptr<ILogger> logger, scrivora::IPMode ipMode,
                                               platform::IoService& io, std::shared_ptr<TransportRuntime> runtime)
    : ThreadLimitedUdpConnectionListener(numWorkers, endPoint, std::move(logger), ipMode, io, std::move(runtime)),
      cookieKeys_(crypto::DefaultRandomSource()) {}

// Covers a listener that is released without Dispose having been called.
DtlsConnectionListener::~DtlsConnectionListener() {
    if (staleConnectionUpkeep_) staleConnectionUpkeep_->Cancel();
    if (rotateKeyTimer_) rotateKeyTimer_->Cancel();
}

void DtlsConnectionListener::Log(const std::string& text) const {
    if (Logger) Logger->WriteError(text);
}

void DtlsConnectionListener::SetCertificate(const platform::X509Certificate& certificate,
                                            const platform::PrivateKey& privateKey) {
    if (!privateKey.IsRsa()) crypto::ThrowArgument("Certificate must be signed by an RSA key", "certificate");
    // Comparing the encoded public keys proves that the private key belongs to the certificate.
    // Otherwise clients would reject the signature in the ServerKeyExchange.
    if (privateKey.GetPublicKey().Encode() != certificate.GetPublicKey().Encode())
        crypto::ThrowArgument("Certificate must have a private key attached", "certificate");
    // Both fields change under one lock, and SendServerFlight copies both under the same lock, so
    // a flight can't pair one certificate with another one's key.
    std::lock_guard lock(keyLock_);
    certificatePrivateKey_ = privateKey;
    encodedCertificate_ = Certificate::Encode(certificate);
}

int DtlsConnectionListener::PeerCount() const {
    std::lock_guard lock(peersLock_);
    return static_cast<int>(existingPeers_.size());
}

// The shared pointer keeps the record alive for the caller even if another thread erases it from
// the map meanwhile.
std::shared_ptr<DtlsConnectionListener::PeerData> DtlsConnectionListener::FindPeer(const IPEndPoint& endPoint) const {
    std::lock_guard lock(peersLock_);
    auto found = existingPeers_.find(endPoint);
    return found == existingPeers_.end() ? nullptr : found->second;
}

// The previous key is tried as well, so a rotation between the HelloVerifyRequest and the client's
// second hello doesn't fail the handshake.
bool DtlsConnectionListener::CookieValid(const ByteSpan& cookie, const IPEndPoint& sender) const {
    return HelloVerifyRequest::VerifyCookie(cookie, sender, *cookieKeys_.Current()) ||
           HelloVerifyRequest::VerifyCookie(cookie, sender, *cookieKeys_.Previous());
}

// Builds the answer to a hello without a valid cookie. The cookie is computed from the sender's
// address and the current key, so nothing about the sender needs to be remembered to check it
// later.
DtlsConnectionListener::Datagram DtlsConnectionListener::HelloVerifyRequestDatagram(const IPEndPoint& sender,
                                                                                    ProtocolVersion version,
                                                                                    std::uint16_t epoch,
                                                                                    std::uint64_t sequence,
                                                                                    IRecordProtection& protection) {
    ByteSpan body = ByteSpan::FromBytes(std::vector<std::uint8_t>(HelloVerifyRequest::Size));
    HelloVerifyRequest::Encode(body, sender, *cookieKeys_.Current(), version);
    const auto message = HandshakeMessage(Handshake::Whole(HandshakeType::HelloVerifyRequest, HelloVerifyRequest::Size,
                                                           MessageSequence::HelloVerifyRequest),
                                          crypto::Bytes(body));
    Datagram datagram;
    AppendRecord(datagram, ContentType::Handshake, version, epoch, sequence, protection, Sender::Server, message);
    return datagram;
}

// Only notes the id; RunStaleStep disconnects it later. Callers may hold the peer's lock, and a
// disconnect that sends through QueueRawData would try to take that same non-recursive mutex
// again. An id without a connection is ignored.
void DtlsConnectionListener::MarkStale(const ConnectionId& id) {
    if (!FindConnection(id)) return;
    std::lock_guard lock(staleLock_);
    staleConnections_.push_back(id);
}

// Takes one datagram through its records: parse, check epoch and replay, decrypt, then act on the
// content type. Handshake replies are sent from within, while decrypted application data goes to
// the base listener at the end.
void DtlsConnectionListener::ReadCallback(MessageReader* message, const IPEndPoint& sender, const ConnectionId&) {
    // Copied out so that the reader can be recycled at once and the records can be decrypted in
    // place. A negative length counts as empty.
    const ByteSpan datagram = ByteSpan::FromBytes(
        std::vector<std::uint8_t>(message->Buffer(), message->Buffer() + std::max(0, message->Length)));
    message->Recycle();

    std::shared_ptr<PeerData> peer = FindPeer(sender);
    if (!peer) {
        // Looks again under the lock that NonPeerStep needs, because another worker may have
        // stored this sender since FindPeer. Two first datagrams from one address thus can't
        // create two records.
        std::lock_guard lock(peersLock_);
        auto found = existingPeers_.find(sender);
        if (found == existingPeers_.end()) {
            NonPeerStep(datagram, sender);
            return;
        }
        peer = found->second;
    }

    Work work;
    ConnectionId connectionId;
    bool walkedToEnd = false;
    std::vector<Datagram> ready;
    {
        std::lock_guard lock(peer->lock);
        connectionId = peer->ConnectionId;
        const std::string from = Quoted(sender);
        int at = 0;
        bool stop = false;
        // A datagram may carry several records. Once a record's length has been checked, the
        // position moves past it, so a "continue" skips just that record. A malformed header or
        // length ends the walk, as the start of the next record is then unknown.
        while (!stop && at < datagram.Length()) {
            const ByteSpan rest = datagram.Slice(at);
            Record record;
            if (!Record::Parse(record, peer->ProtocolVersion, rest)) {
                Log("Dropping malformed record from " + from);
                break;
            }
            const int available = rest.Length() - Record::Size;
            if (available < record.Length) {
                Log("Dropping malformed record from " + from + " Length(" + std::to_string(record.Length) +
                    ") AvailableBytes(" + std::to_string(available) + ")");
                break;
            }
            ByteSpan payload = rest.Slice(Record::Size, record.Length);
            at += Record::Size + record.Length;
            // Checked before the replay window and decryption, so a record dropped here leaves the
            // window as it was.
            if (record.ContentType == ContentType::ApplicationData && !peer->CanHandleApplicationData) {
                if (Logger) Logger->WriteInfo("Dropping ApplicationData record from " + from + " Cannot process yet");
                continue;
            }
            // Peers in epoch 0 drop anything from a later epoch. A Finished of epoch 1 that
            // overtakes its ChangeCipherSpec is therefore lost, and the client has to send it
            // again.
            if (record.Epoch != peer->Epoch) {
                if (record.ContentType != ContentType::Handshake || record.Epoch != 0) {
                    if (Logger) Logger->WriteVerbose("Dropping bad-epoch record from " + from);
                    continue;
                }
                // A ClientHello in epoch 0 from an established peer starts over.
                Handshake header;
                if (!Handshake::Parse(header, payload)) {
                    Log("Dropping malformed re-negotiation Handshake from " + from);
                    continue;
                }
                if (header.IsFragmented()) {
                    Log("Dropping fragmented re-negotiation Handshake from " + from);
                    continue;
                }
                if (header.MessageType != HandshakeType::ClientHello) {
                    if (Logger) Logger->WriteVerbose("Dropping non-ClientHello re-negotiation Handshake from " + from);
                    continue;
                }
                if (payload.Length() - Handshake::Size < static_cast<int>(header.Length)) {
                    Log("Dropping malformed re-negotiation Handshake from " + from);
                    continue;
                }
                // Cut to the one ClientHello, without any bytes that follow it in the record. The
                // transcript must hash exactly this message.
                const ByteSpan whole = payload.Slice(0, Handshake::Size + static_cast<int>(header.Length));
                // The record is plaintext of epoch 0 while the peer is in a later epoch, so it
                // bypasses the window and the decryption below. ClientHelloStep requires a valid
                // cookie before it resets anything.
                if (!ClientHelloStep(*peer, record, header, whole, whole.Slice(Handshake::Size), sender, work))
                    stop = true;
                continue;
            }
            // Only checks; the number is marked after decryption has succeeded. Marking it here
            // would let a forged record use up the number of a genuine one.
            const auto verdict = peer->Window.Check(record.SequenceNumber);
            if (verdict != AntiReplayWindow::Verdict::Accept) {
                if (Logger)
                    Logger->WriteInfo(verdict == AntiReplayWindow::Verdict::TooOld
                                          ? "Dropping too-old record from " + from
                                          : "Dropping duplicate record from " + from);
                continue;
            }
            IRecordProtection& protection = OrNull(peer->RecordProtection);
            const int plaintextLength = protection.GetDecryptedSize(payload.Length());
            if (plaintextLength < 0) {
                if (Logger) Logger->WriteInfo("Dropping malformed record: Length " + std::to_string(payload.Length()));
                continue;
            }
            // Decrypts in place, over the listener's own copy of the datagram. This "break" leaves
            // the record loop, so the rest of the datagram is not processed.
            if (!protection.DecryptCiphertextFromClient(payload, payload, record)) {
                if (Logger)
                    Logger->WriteVerbose("Dropping non-authentic " + ToString(record.ContentType) + " record from " +
                                         from);
                break;
            }
            // Drops the bytes that protection adds, leaving just the plaintext for the steps
            // below.
            payload = payload.Slice(0, plaintextLength);
            peer->Window.Mark(record.SequenceNumber, record.Epoch);

            switch (record.ContentType) {
                case ContentType::ChangeCipherSpec: {
                    // From here on, a "break" leaves only the switch, and the walk goes on with
                    // the next record.
                    if (peer->State != HandshakeState::ExpectingChangeCipherSpec) {
                        Log("Dropping unexpected ChangeChiperSpec record from " + from);
                        break;
                    }
                    if (!peer->PendingRecordProtection) {
                        Log("Dropping ChangeCipherSpec message from " + from + ": No pending record protection");
                        break;
                    }
                    if (!ChangeCipherSpec::Parse(payload)) {
                        Log("Dropping malformed ChangeCipherSpec message from " + from);
                        break;
                    }
                    // Application data waits until the client's Finished proves that both sides
                    // have the same keys and transcript.
                    peer->CanHandleApplicationData = false;
                    peer->Epoch = peer->NextEpoch;
                    // Saved before the counter restarts. If the server's flight used numbers 2 to
                    // 4, this becomes 5, and the server's ChangeCipherSpec goes out as epoch 0,
                    // sequence 5, followed by its Finished as epoch 1, sequence 1.
                    peer->NextOutgoingSequenceForPreviousEpoch = peer->NextOutgoingSequence;
                    // The old protection has to move out before the pending one takes its place,
                    // or the reply could no longer be written in the previous epoch.
                    peer->PreviousRecordProtection = std::move(peer->RecordProtection);
                    peer->RecordProtection = std::move(peer->PendingRecordProtection);
                    peer->Window.Restart();
                    peer->NextOutgoingSequence = 1;
                    // Both values must be copied before ClearNegotiation wipes their sources.
                    peer->ExpectedClientFinishedVerification = peer->ClientVerification;
                    peer->ServerFinishedVerification = peer->ServerVerification;
                    peer->ClearNegotiation();
                    break;
                }
                case ContentType::Alert: Log("Dropping unsupported Alert record from " + from); break;
                case ContentType::Handshake:
                    if (!HandshakeStep(*peer, record, payload, sender, work)) stop = true;
                    break;
                case ContentType::ApplicationData: peer->ApplicationData.push_back(payload.ToArray()); break;
                default: break;
            }
        }
        walkedToEnd = !stop && at >= datagram.Length();
        // Plaintext is handed over only if the walk reached the end of the datagram. Otherwise it
        // stays with the peer and leaves with a later datagram that does.
        if (walkedToEnd) ready.swap(peer->ApplicationData);
    }
    if (work.removePeer) {
        std::lock_guard lock(peersLock_);
        auto found = existingPeers_.find(sender);
        // The pointer is compared because, with the peer's lock released, another worker may have
        // put a new record under the same address.
        if (found != existingPeers_.end() && found->second == peer) existingPeers_.erase(found);
    }
    // Outside the peer's lock: the base step may make a connection that answers at once.
    for (const Datagram& packet : ready)
        ThreadLimitedUdpConnectionListener::ReadCallback(MessageReader::Get(packet), sender, connectionId);
}

// Handles a datagram from an address without a record, looking at its first record only. The
// caller holds peersLock_, which is why the map is written here without locking. A peer is stored
// only after its cookie verifies, so unverified hellos cost no memory.
void DtlsConnectionListener::NonPeerStep(const ByteSpan& datagram, const IPEndPoint& sender) {
    const std::string from = Quoted(sender);
    Record record;
    if (!Record::Parse(record, std::nullopt, datagram)) {
        Log("Dropping malformed record from non-peer " + from);
        return;
    }
    if (datagram.Length() - Record::Size < record.Length) {
        if (Logger) Logger->WriteInfo("Dropping bad record from non-peer " + from);
        return;
    }
    if (record.Epoch != 0) return;
    const ByteSpan payload = datagram.Slice(Record::Size, record.Length);
    if (record.ContentType != ContentType::Handshake) {
        Log("Dropping non-handhsake message from non-peer " + from);
        return;
    }
    Handshake header;
    if (!Handshake::Parse(header, payload)) {
        Log("Dropping malformed handshake message from non-peer " + from);
        return;
    }
    if (header.MessageType != HandshakeType::ClientHello) {
        ++NonPeerNonHelloPacketsDropped;
        return;
    }
    // Clipped to the bytes that are there, so that the slice stays inside the payload.
    // HandshakeStep checks the full length again before the hello is accepted.
    const int bodyLength = std::min(static_cast<int>(header.Length), payload.Length() - Handshake::Size);
    ClientHello hello;
    if (!ClientHello::Parse(hello, std::nullopt, payload.Slice(Handshake::Size, bodyLength))) {
        Log("Dropping malformed ClientHello message from non-peer " + from);
        return;
    }
    if (!CookieValid(hello.Cookie, sender)) {
        ++NonPeerVerifyHelloRequests;
        // The qualified call goes straight to the base class. This class's own QueueRawData would
        // look for a peer record, find none and drop the packet.
        ThreadLimitedUdpConnectionListener::QueueRawData(
            HelloVerifyRequestDatagram(sender, hello.ClientProtocolVersion, 0, 1, NullRecordProtection::Instance),
            sender);
        return;  // nothing stored for an unverified sender
    }
    auto peer = std::make_shared<PeerData>();
    // Set before HandshakeStep, because ClientHelloStep parses the hello again against the peer's
    // version.
    peer->ProtocolVersion = hello.ClientProtocolVersion;
    // This record was read without a replay window, so the window starts just after it.
    peer->Reset(ConnectionId::Create(sender, ++connectionSerial_), record.SequenceNumber + 1, Runtime()->NowMs());
    Work work;
    bool ok;
    {
        std::lock_guard lock(peer->lock);
        ok = HandshakeStep(*peer, record, payload, sender, work);
    }
    // A hello that fails in HandshakeStep, for example for lack of the cipher suite, leaves no
    // record behind.
    if (ok) existingPeers_[sender] = peer;
}

// Walks the handshake messages of one record, which may hold several. Unexpected or
// out-of-sequence messages are skipped; false means that the caller should give up on the
// datagram. The caller holds the peer's lock.
bool DtlsConnectionListener::HandshakeStep(PeerData& peer, const Record& record, const ByteSpan& payload,
                                           const IPEndPoint& sender, Work& work) {
    const std::string from = Quoted(sender);
    int at = 0;
    while (at < payload.Length()) {
        const ByteSpan rest = payload.Slice(at);
        Handshake header;
        if (!Handshake::Parse(header, rest) || rest.Length() - Handshake::Size < static_cast<int>(header.Length)) {
            Log("Dropping malformed Handshake message from " + from);
            return false;
        }
        if (header.IsFragmented()) {
            Log("Dropping fragmented Handshake message from " + from);
            if (rest.Length() - Handshake::Size < static_cast<int>(header.FragmentLength)) return false;
            at += Handshake::Size + static_cast<int>(header.FragmentLength);
            continue;
        }
        const int size = Handshake::Size + static_cast<int>(header.Length);
        const ByteSpan whole = rest.Slice(0, size);
        const ByteSpan body = whole.Slice(Handshake::Size);
        at += size;
        switch (header.MessageType) {
            case HandshakeType::ClientHello:
                if (!ClientHelloStep(peer, record, header, whole, body, sender, work)) return false;
                break;
            case HandshakeType::ClientKeyExchange: {
                // Also drops a repeated ClientKeyExchange, since the state has moved on by then.
                // Hashing it a second time would change the transcript and break the Finished
                // check.
                if (peer.State != HandshakeState::ExpectingClientKeyExchange) {
                    Log("Dropping unexpected ClientKeyExchange message form " + from);
                    break;
                }
                if (header.MessageSequence != MessageSequence::ClientKeyExchange) {
                    Log("Dropping bad-sequence ClientKeyExchange message from " + from + " MessageSequence(" +
                        std::to_string(header.MessageSequence) + ")");
                    break;
                }
                ByteSpan shared = ByteSpan::FromBytes(std::vector<std::uint8_t>(32));
                // The shared secret is wiped on both paths: here on failure, and below as soon as
                // the master secret has been derived.
                if (!peer.Handshake || !peer.Handshake->VerifyClientMessageAndGenerateSharedKey(shared, body)) {
                    crypto::SpanCryptoExtensions::SecureClear(shared);
                    Log("Dropping malformed ClientKeyExchange message from " + from);
                    return false;
                }
                // Must come before the hash is taken below, because the client's Finished covers
                // its own ClientKeyExchange.
                peer.VerificationStream.AddData(whole);
                std::array<std::uint8_t, 64> seed{};
                // The master secret takes the client's random first and the server's second. The
                // key derivation below takes them the other way round, as TLS 1.2 defines, and
                // swapping either gives keys that the client doesn't share.
                std::copy(peer.ClientRandom.begin(), peer.ClientRandom.end(), seed.begin());
                std::copy(peer.ServerRandom.begin(), peer.ServerRandom.end(), seed.begin() + 32);
                std::array<std::uint8_t, 48> master{};
                PrfSha256::ExpandSecret(master, crypto::Bytes(shared), PrfLabel::MASTER_SECRET, seed);
                crypto::SpanCryptoExtensions::SecureClear(shared);
                peer.PendingRecordProtection =
                    RecordProtectionFactory::Create(kSuite, master, peer.ServerRandom, peer.ClientRandom);
                std::array<std::uint8_t, 32> transcript{};
                peer.VerificationStream.CopyOrCalculateFinalHash(transcript);
                // Both Finished values are computed now from the same transcript hash, with the
                // label setting them apart. The master secret can then be wiped at once and need
                // not be kept until the client's Finished arrives.
                PrfSha256::ExpandSecret(peer.ClientVerification, master, PrfLabel::CLIENT_FINISHED, transcript);
                PrfSha256::ExpandSecret(peer.ServerVerification, master, PrfLabel::SERVER_FINISHED, transcript);
                platform::SecureZero(master);
                peer.State = HandshakeState::ExpectingChangeCipherSpec;
                break;
            }
            case HandshakeType::Finished: {
                // Rejecting epoch 0 also guarantees that there is a previous epoch for the "Epoch
                // - 1" below.
                if (peer.Epoch == 0) {
                    Log("Dropping Finished message for 0-epoch from " + from);
                    break;
                }
                if (peer.Negotiating()) {
                    Log("Dropping Finished message while negotiating new epoch from " + from);
                    break;
                }
                if (header.MessageSequence != MessageSequence::ClientFinished) {
                    Log("Dropping bad-sequence Finished message from " + from);
                    break;
                }
                if (body.Length() != Finished::Size) {
                    Log("Dropping malformed Finished message from " + from);
                    return false;
                }
                // Compares in constant time, so the duration doesn't reveal how many leading bytes
                // matched.
                if (!crypto::Const::ConstantCompareSpans(crypto::Bytes(body),
                                                         peer.ExpectedClientFinishedVerification)) {
                    // A wrong Finished ends the peer: the connection, if there is one, is queued
                    // for disconnection, and the record is erased by ReadCallback once the peer's
                    // lock is free.
                    ++NonVerifiedFinishedHandshake;
                    MarkStale(peer.ConnectionId);
                    work.removePeer = true;
                    return false;
                }
                // One datagram with records from two epochs: the ChangeCipherSpec under the old
                // protection and the Finished under the new. A client that missed it repeats its
                // Finished and gets the pair again, with fresh sequence numbers.
                Datagram datagram;
                const std::uint8_t changeCipherSpec[] = {ChangeCipherSpec::Value};
                AppendRecord(datagram, ContentType::ChangeCipherSpec, peer.ProtocolVersion,
                             static_cast<std::uint16_t>(peer.Epoch - 1), peer.NextOutgoingSequenceForPreviousEpoch++,
                             OrNull(peer.PreviousRecordProtection), Sender::Server, changeCipherSpec);
                const auto finished = HandshakeMessage(
                    Handshake::Whole(HandshakeType::Finished, Finished::Size, MessageSequence::ServerFinished),
                    peer.ServerFinishedVerification);
                AppendRecord(datagram, ContentType::Handshake, peer.ProtocolVersion, peer.Epoch,
                             peer.NextOutgoingSequence++, OrNull(peer.RecordProtection), Sender::Server, finished);
                peer.CanHandleApplicationData = true;
                ThreadLimitedUdpConnectionListener::QueueRawData(datagram, sender);
                // Packets queued during the negotiation leave now, in order.
                for (const Datagram& packet : peer.QueuedApplicationDataMessage) {
                    Datagram wrapped;
                    AppendRecord(wrapped, ContentType::ApplicationData, peer.ProtocolVersion, peer.Epoch,
                                 peer.NextOutgoingSequence++, OrNull(peer.RecordProtection), Sender::Server, packet);
                    ThreadLimitedUdpConnectionListener::QueueRawData(wrapped, sender);
                }
                peer.QueuedApplicationDataMessage.clear();
                break;
            }
            // The server's flight contains no CertificateRequest, so there is no client
            // certificate to verify.
            case HandshakeType::CertificateVerify:
                Log("Dropping unsupported Handshake message from " + from + " MessageType(" +
                    ToString(header.MessageType) + ")");
                break;
            case HandshakeType::HelloRequest:
            case HandshakeType::ServerHello:
            case HandshakeType::HelloVerifyRequest:
            case HandshakeType::Certificate:
            case HandshakeType::ServerKeyExchange:
            case HandshakeType::CertificateRequest:
            case HandshakeType::ServerHelloDone:
                Log("Dropping server Handshake message from " + from + " MessageType(" + ToString(header.MessageType) +
                    ")");
                break;
            default: break;
        }
    }
    return true;
}

// Decides whether a hello gets a cookie request, starts a negotiation or repeats the server's
// flight. Returns true also for hellos that are ignored or answered with a cookie request, and
// false if the hello is malformed or has no common cipher suite or curve.
bool DtlsConnectionListener::ClientHelloStep(PeerData& peer, const Record& record, const Handshake& header,
                                             const ByteSpan& message, const ByteSpan& body, const IPEndPoint& sender,
                                             Work&) {
    const std::string from = Quoted(sender);
    if (header.MessageSequence != MessageSequence::ClientHello) {
        Log("Dropping bad-sequence ClientHello from " + from);
        return true;
    }
    // Relies on the order of the HandshakeState values. A hello of epoch 0 is let through, since
    // that is how a restarted client begins.
    if (peer.State >= HandshakeState::ExpectingChangeCipherSpec && record.Epoch != 0) {
        Log("Dropping ClientHello from " + from + " Not expecting ClientHello");
        return true;
    }
    ClientHello hello;
    if (!ClientHello::Parse(hello, peer.ProtocolVersion, body)) {
        Log("Dropping malformed ClientHello Handshake message from " + from);
        return false;
    }
    if (!hello.ContainsCipherSuite(kSuite) || !hello.ContainsCurve(NamedCurve::x25519)) {
        Log("Dropping ClientHello from " + from + " No compatible cipher suite");
        return false;
    }
    // Comes before the reset below, so a hello without a valid cookie can't end an established
    // connection.
    if (!CookieValid(hello.Cookie, sender)) {
        ++PeerVerifyHelloRequests;
        // In epoch 0 the reply has the fixed sequence number 1, outside the peer's counter. In a
        // later epoch it is encrypted and has to take the next number from that counter.
        if (record.Epoch == 0) {
            ThreadLimitedUdpConnectionListener::QueueRawData(
                HelloVerifyRequestDatagram(sender, peer.ProtocolVersion, 0, 1, NullRecordProtection::Instance), sender);
        } else {
            ThreadLimitedUdpConnectionListener::QueueRawData(
                HelloVerifyRequestDatagram(sender, peer.ProtocolVersion, peer.Epoch, peer.NextOutgoingSequence++,
                                           OrNull(peer.RecordProtection)),
                sender);
        }
        return true;
    }
    if (record.Epoch == 0 && peer.Epoch != 0) {
        // Saved before Reset replaces it, so that the old connection can still be found and
        // disconnected.
        const ConnectionId old = peer.ConnectionId;
        peer.Reset(ConnectionId::Create(sender, ++connectionSerial_), record.SequenceNumber + 1, Runtime()->NowMs());
        MarkStale(old);
    }
    bool entered = false;
    // A repeated hello skips this block and merely gets the flight again, built from the same key
    // exchange and server random. New ones would no longer match the transcript or what the client
    // may already have received.
    if (peer.State == HandshakeState::ExpectingHello) {
        peer.Handshake = std::make_unique<X25519EcdheRsaSha256>(random_);
        peer.Session = hello.Session;
        peer.State = HandshakeState::ExpectingClientKeyExchange;
        // A first handshake in epoch 0 leads to epoch 1, and a renegotiation inside epoch 1 leads
        // to epoch 2.
        peer.NextEpoch = static_cast<std::uint16_t>(record.Epoch + 1);
        std::copy_n(crypto::Bytes(hello.Random).begin(), 32, peer.ClientRandom.begin());
        if (!random_(peer.ServerRandom)) throw std::runtime_error("The random source failed");
        peer.StartOfNegotiation = Runtime()->NowMs();
        peer.VerificationStream.Reset();
        // The transcript begins with the hello that carries the valid cookie. As DTLS requires,
        // the earlier hello and the HelloVerifyRequest are left out.
        peer.VerificationStream.AddData(message);
        entered = true;
    }
    Work unused;
    SendServerFlight(peer, entered, unused);
    return true;
}

// Sends ServerHello, Certificate, ServerKeyExchange and ServerHelloDone over two or more
// datagrams. The caller holds the peer's lock and must have set peer.Handshake and
// peer.ServerRandom.
void DtlsConnectionListener::SendServerFlight(PeerData& peer, bool enterTranscript, Work&) {
    std::vector<std::uint8_t> certificate;
    std::optional<platform::PrivateKey> key;
    {
        // Copies are taken so that the lock isn't held while signing and sending.
        std::lock_guard lock(keyLock_);
        certificate = encodedCertificate_;
        key = certificatePrivateKey_;
    }
    if (!key) throw std::invalid_argument("Invalid private key (parameter 'privateKey')");
    const int budget = peer.Session.Version == 0 ? MaxCertFragmentSizeV0 : MaxCertFragmentSizeV1;
    const auto total = static_cast<std::uint32_t>(certificate.size());
    // Each call sends one datagram with one record, under a sequence number of its own. It uses
    // the base class directly, because this class's QueueRawData would try to take the peer's lock
    // again.
    auto Send = [&](const std::vector<std::uint8_t>& plaintext) {
        Datagram datagram;
        AppendRecord(datagram, ContentType::Handshake, peer.ProtocolVersion, peer.Epoch, peer.NextOutgoingSequence++,
                     OrNull(peer.RecordProtection), Sender::Server, plaintext);
        ThreadLimitedUdpConnectionListener::QueueRawData(datagram, peer.ConnectionId.EndPoint);
    };

    ServerHello hello;
    hello.ServerProtocolVersion = peer.ProtocolVersion;
    const std::vector<std::uint8_t> random(peer.ServerRandom.begin(), peer.ServerRandom.end());
    hello.Random = ByteSpan::FromBytes(random);
    hello.CipherSuite = kSuite;
    ByteSpan helloBody = ByteSpan::FromBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(hello.Size())));
    hello.Encode(helloBody);
    const auto helloMessage =
        HandshakeMessage(Handshake::Whole(HandshakeType::ServerHello, static_cast<std::uint32_t>(helloBody.Length()),
                                          MessageSequence::ServerHello),
                         crypto::Bytes(helloBody));

    // The first certificate piece shares its datagram with the ServerHello, so it gets less room
    // than the later ones. With a budget of 1200 and a certificate of 3000 bytes, for example, the
    // pieces are 1125, 1175 and 700 bytes long. A small certificate fits whole, and the loop below
    // doesn't run.
    std::uint32_t sent = std::min<std::uint32_t>(total, static_cast<std::uint32_t>(budget - 75));
    // The length field stays at the full certificate size in every piece. Only the fragment offset
    // and length change, which lets the client put the message together.
    Handshake piece = Handshake::Whole(HandshakeType::Certificate, total, MessageSequence::Certificate);
    piece.FragmentLength = sent;
    std::vector<std::uint8_t> first = helloMessage;
    const auto firstPiece = HandshakeMessage(piece, std::span(certificate).first(sent));
    first.insert(first.end(), firstPiece.begin(), firstPiece.end());
    Send(first);
    while (sent < total) {
        const std::uint32_t length = std::min<std::uint32_t>(total - sent, static_cast<std::uint32_t>(budget - 25));
        piece.FragmentOffset = sent;
        piece.FragmentLength = length;
        Send(HandshakeMessage(piece, std::span(certificate).subspan(sent, length)));
        sent += length;
    }

    const int keyExchangeSize = peer.Handshake->CalculateServerMessageSize(*key);
    ByteSpan keyExchange = ByteSpan::FromBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(keyExchangeSize)));
    peer.Handshake->EncodeServerKeyExchangeMessage(keyExchange, *key);
    const auto keyExchangeMessage =
        HandshakeMessage(Handshake::Whole(HandshakeType::ServerKeyExchange, static_cast<std::uint32_t>(keyExchangeSize),
                                          MessageSequence::ServerKeyExchange),
                         crypto::Bytes(keyExchange));
    const auto doneMessage =
        HandshakeMessage(Handshake::Whole(HandshakeType::ServerHelloDone, 0, MessageSequence::ServerHelloDone), {});
    std::vector<std::uint8_t> last = keyExchangeMessage;
    last.insert(last.end(), doneMessage.begin(), doneMessage.end());
    Send(last);

    // Only the first sending enters the transcript; repeats would be hashed twice. Adding after
    // sending is no race, because the peer's lock is held and the client's answer can't be
    // processed until it is released.
    if (enterTranscript) {
        peer.VerificationStream.AddData(helloMessage);
        // Hashed as a single unfragmented message, as DTLS prescribes, so the result doesn't
        // depend on how the certificate was split.
        peer.VerificationStream.AddData(HandshakeMessage(
            Handshake::Whole(HandshakeType::Certificate, total, MessageSequence::Certificate), certificate));
        peer.VerificationStream.AddData(keyExchangeMessage);
        peer.VerificationStream.AddData(doneMessage);
    }
}

// Encrypts a packet from the connection layer and passes it to the base listener. Packets for an
// address without a peer record are dropped.
void DtlsConnectionListener::QueueRawData(std::span<const std::uint8_t> bytes, const IPEndPoint& remoteEndPoint) {
    auto peer = FindPeer(remoteEndPoint);
    if (!peer) return;
    std::lock_guard lock(peer->lock);
    if (peer->Epoch == 0 || peer->Negotiating()) {
        if (static_cast<int>(peer->QueuedApplicationDataMessage.size()) < kMaxQueuedPackets)
            peer->QueuedApplicationDataMessage.emplace_back(bytes.begin(), bytes.end());
        return;
    }
    auto Wrap = [&](std::span<const std::uint8_t> packet) {
        Datagram datagram;
        AppendRecord(datagram, ContentType::ApplicationData, peer->ProtocolVersion, peer->Epoch,
                     peer->NextOutgoingSequence++, OrNull(peer->RecordProtection), Sender::Server, packet);
        ThreadLimitedUdpConnectionListener::QueueRawData(datagram, remoteEndPoint);
    };
    // Packets still waiting go first, to keep the order in which they were queued. Clearing the
    // list afterwards keeps the Finished step from sending them again.
    for (const Datagram& queued : peer->QueuedApplicationDataMessage) Wrap(queued);
    peer->QueuedApplicationDataMessage.clear();
    Wrap(bytes);
}

void DtlsConnectionListener::RemovePeerRecord(const ConnectionId& connectionId) {
    std::lock_guard lock(peersLock_);
    auto found = existingPeers_.find(connectionId.EndPoint);
    // Only the record of that connection: a peer that started over has a new id already.
    if (found != existingPeers_.end() && found->second->ConnectionId == connectionId) existingPeers_.erase(found);
}

void DtlsConnectionListener::RunStaleStep() { RunStaleStep(Runtime()->NowMs()); }

// Removes handshakes that have stalled and records that never got a connection, then disconnects
// the connections marked stale.
void DtlsConnectionListener::RunStaleStep(std::int64_t now) {
    std::vector<std::pair<IPEndPoint, std::shared_ptr<PeerData>>> peers;
    {
        std::lock_guard lock(peersLock_);
        // Works on a copy, so peersLock_ is free before any peer's lock is taken. The shared
        // pointers keep the records alive in the meantime.
        peers.assign(existingPeers_.begin(), existingPeers_.end());
    }
    std::vector<IPEndPoint> expired;
    for (const auto& [endPoint, peer] : peers) {
        std::lock_guard lock(peer->lock);
        const std::int64_t age = now - peer->StartOfNegotiation;
        const bool hasConnection = FindConnection(peer->ConnectionId) != nullptr;
        // An unfinished negotiation is judged by StaleNegotiationMs. In the other branch, a record
        // with finished keys but no connection goes once its age exceeds 9000 ms: at 9000 it
        // stays, at 9001 it is removed.
        if ((peer->Epoch == 0 || peer->Negotiating()) && age > StaleNegotiationMs) {
            if (hasConnection) MarkStale(peer->ConnectionId);
            else
                expired.push_back(endPoint);  // nothing to disconnect: the record itself goes
        } else if (!hasConnection && age > kUnusedRecordMs) {
            expired.push_back(endPoint);
        }
    }
    {
        std::lock_guard lock(peersLock_);
        // Erased only now, after the peers' locks are released, because peersLock_ must not be
        // taken while holding one of them.
        for (const auto& endPoint : expired) existingPeers_.erase(endPoint);
    }
    std::vector<ConnectionId> stale;
    {
        std::lock_guard lock(staleLock_);
        // Swapped out so that staleLock_ isn't held during the disconnects. Ids marked in the loop
        // above are included and so are handled in this same run.
        stale.swap(staleConnections_);
    }
    for (const ConnectionId& id : stale) {
        // The connection may have closed since it was marked, so it is looked up again.
        if (auto connection = FindConnection(id)) connection->Disconnect("Stale Connection", nullptr);
    }
}

void DtlsConnectionListener::Dispose(bool disposing) {
    // The base class goes first while the peer records still exist. QueueRawData drops packets for
    // unknown peers, so clearing the map earlier would lose anything the base sends through it
    // while shutting down.
    ThreadLimitedUdpConnectionListener::Dispose(disposing);
    if (staleConnectionUpkeep_) staleConnectionUpkeep_->Cancel();
    if (rotateKeyTimer_) rotateKeyTimer_->Cancel();
    std::lock_guard lock(peersLock_);
    existingPeers_.clear();
}

}  // namespace scrivora::dtls
