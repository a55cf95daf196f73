// The encrypted client connection: runs the client handshake, then carries the transport's packets
// in protected records.
#include "transport/dtls/DtlsConnection.h"

#include <algorithm>
#include <stdexcept>

#include "platform/crypto/SecureMemory.h"
#include "transport/BytePrepender.h"
#include "transport/MessageReader.h"
#include "transport/crypto/Const.h"
#include "transport/crypto/CryptoSpans.h"
#include "transport/dtls/Aes128GcmRecordProtection.h"
#include "transport/dtls/Prf.h"
#include "transport/dtls/RecordBuilder.h"

namespace scrivora::dtls {
namespace {

// Drives a client handshake and then wraps application packets in encrypted records.
// RestartConnection sends the first hello; from there received datagrams move nextEpoch_ from
// state to state, and ChangeCipherSpec turns its keys into currentEpoch_. Methods ending in Locked
// need syncRoot_ held and collect datagrams, packets and failures in a Work, which Finish carries
// out once the lock is released. Packets written before the handshake ends wait in a queue that
// the server's Finished empties. ResendPacketsIfNeeded has to be called repeatedly to replace lost
// flights.
constexpr auto kSuite = CipherSuite::TLS_ECDHE_RSA_WITH_AES_128_GCM_SHA256;

// The state's numeric value is the index, so the names must stay in the order of the enum, and a
// new state needs an entry here.
const char* StateName(DtlsConnection::HandshakeState state) {
    static const char* names[] = {"Initializing",
                                  "ExpectingServerHello",
                                  "ExpectingCertificate",
                                  "ExpectingServerKeyExchange",
                                  "ExpectingServerHelloDone",
                                  "ExpectingChangeCipherSpec",
                                  "ExpectingFinished",
                                  "Established"};
    return names[static_cast<int>(state)];
}

// An empty span gives an empty vector without going through ToArray.
std::vector<std::uint8_t> Copy(const ByteSpan& span) {
    return span.Length() > 0 ? span.ToArray() : std::vector<std::uint8_t>{};
}

}  // namespace

std::shared_ptr<DtlsConnection> DtlsConnection::Create(std::shared_ptr<ILogger> logger,
                                                       const IPEndPoint& remoteEndPoint, scrivora::IPMode ipMode,
                                                       std::shared_ptr<SystemTransportRuntime> runtime) {
    return std::make_shared<DtlsConnection>(std::move(logger), remoteEndPoint, ipMode, std::move(runtime));
}

DtlsConnection::DtlsConnection(std::shared_ptr<ILogger> logger, const IPEndPoint& remoteEndPoint,
                               scrivora::IPMode ipMode, std::shared_ptr<SystemTransportRuntime> runtime)
    // Reliable ids unpaced: packets wait in the handshake queue anyway.
    : PolledUdpClientConnection(std::move(logger), remoteEndPoint, ipMode, std::move(runtime), {0}) {
    // Leaves the connection in Initializing; nothing is sent until RestartConnection.
    std::lock_guard lock(syncRoot_);
    ResetLocked();
}

// Wipes the secrets that the handshake still holds.
DtlsConnection::~DtlsConnection() {
    std::lock_guard lock(syncRoot_);
    ResetLocked();
}

// An injected clock replaces the runtime's. It is read under syncRoot_, so that clock must not
// call back into this connection.
std::int64_t DtlsConnection::Now() const { return clock_ ? clock_() : runtime_->NowMs(); }

void DtlsConnection::Log(const std::string& text, bool warning) const {
    if (!Logger) return;
    if (warning) Logger->WriteWarning(text);
    else
        Logger->WriteError(text);
}

// All certificates are checked before any is stored: one without an RSA key throws and leaves the
// previous list in force. The server's certificate must equal one of these, so with an empty list
// no handshake gets past the Certificate message.
void DtlsConnection::SetValidServerCertificates(std::vector<platform::X509Certificate> certificates) {
    std::lock_guard lock(syncRoot_);
    for (const auto& certificate : certificates) {
        if (!certificate.GetPublicKey().IsRsa())
            crypto::ThrowArgument("Certificate must be signed with an RSA key", "certificateCollection");
    }
    serverCertificates_ = std::move(certificates);
}

void DtlsConnection::SetHandshakeResendTimeout(int timeoutMs) {
    std::lock_guard lock(syncRoot_);
    // Applies from the next flight on; a deadline already set keeps its time.
    handshakeResendTimeoutMs_ = timeoutMs;
}

bool DtlsConnection::HandshakeComplete() const {
    std::lock_guard lock(syncRoot_);
    return nextEpoch_.State == HandshakeState::Established;
}

DtlsConnection::HandshakeState DtlsConnection::GetHandshakeState() const {
    std::lock_guard lock(syncRoot_);
    return nextEpoch_.State;
}

void DtlsConnection::SetHandshakeClock(std::function<std::int64_t()> clock) {
    std::lock_guard lock(syncRoot_);
    clock_ = std::move(clock);
}

// The source supplies the client random and is handed to the key exchange when a ServerHello is
// accepted, so it has to be set before the handshake starts.
void DtlsConnection::SetRandomSource(crypto::RandomSource random) {
    std::lock_guard lock(syncRoot_);
    random_ = std::move(random);
}

int DtlsConnection::QueuedPacketCount() const {
    std::lock_guard lock(syncRoot_);
    return static_cast<int>(queuedApplicationData_.size());
}

// Returns both epochs to the state before a handshake. Secrets are zeroed in place, and the fresh
// CurrentEpoch brings back the unprotected epoch 0 with its own sequence counter and replay
// window. The caller holds syncRoot_.
void DtlsConnection::ResetLocked() {
    currentEpoch_ = CurrentEpoch{};
    platform::SecureZero(nextEpoch_.MasterSecret);
    platform::SecureZero(nextEpoch_.ServerVerification);
    platform::SecureZero(nextEpoch_.ClientRandom);
    platform::SecureZero(nextEpoch_.ServerRandom);
    nextEpoch_.Epoch = 1;
    nextEpoch_.State = HandshakeState::Initializing;
    nextEpoch_.NextOutgoingSequence = 1;
    // In these two times -1 means unset: the next hello starts the negotiation clock, and
    // ResendPacketsIfNeeded does nothing without a resend time.
    nextEpoch_.NegotiationStartTime = -1;
    nextEpoch_.NextPacketResendTime = -1;
    nextEpoch_.PacketResendCount = 0;
    nextEpoch_.SelectedCipherSuite = CipherSuite::TLS_NULL_WITH_NULL_NULL;
    nextEpoch_.RecordProtection.reset();
    nextEpoch_.Handshake.reset();
    nextEpoch_.Cookie.clear();
    nextEpoch_.VerificationStream.Reset();
    nextEpoch_.ServerPublicKey.reset();
    nextEpoch_.CertificateFragments.clear();
    nextEpoch_.CertificatePayload.clear();
    epoch_ = 0;
    queuedApplicationData_.clear();  // their acknowledgement callbacks never run
}

// Call it after the lock scope has ended: received packets and the disconnect reach code outside
// this class, which may write to the connection and so take syncRoot_ again.
void DtlsConnection::Finish(Work& work) {
    // The base class is named outright because these datagrams are already records; the override
    // here would queue them or wrap them a second time.
    for (const Datagram& datagram : work.outgoing) PolledUdpClientConnection::WriteBytesToConnection(datagram);
    for (const Datagram& packet : work.packets) {
        MessageReader* reader = MessageReader::Get(packet);
        HandleReceive(reader, reader->Length);
    }
    // Comes last, so datagrams and packets gathered in the same pass are still handled before the
    // disconnect.
    if (work.failure) DisconnectInternal(SkiffInternalErrors::DtlsNegotiationFailed, *work.failure);
}

void DtlsConnection::RestartConnection() {
    Work work;
    {
        std::lock_guard lock(syncRoot_);
        ResetLocked();
        // The random must be drawn before the hello is built, which copies it. If this throws, the
        // state is still Initializing and no resend is due.
        if (!random_(nextEpoch_.ClientRandom)) throw std::runtime_error("The random source failed");
        SendClientHelloLocked(false, work);
    }
    Finish(work);
}

// Sends the hello with the current random and cookie. A retransmission repeats the same message in
// a new record; with isRetransmit false the transcript starts again and the state goes to
// ExpectingServerHello.
void DtlsConnection::SendClientHelloLocked(bool isRetransmit, Work& work) {
    // One suite and one curve are offered, which is why a ServerHello naming a suite other than
    // kSuite is dropped later.
    const std::vector<std::uint8_t> suites = {0xC0, 0x2F}, curves = {0x00, 0x1D};
    ClientHello hello;
    hello.ClientProtocolVersion = DtlsVersion;
    hello.Random = ByteSpan::FromBytes({nextEpoch_.ClientRandom.begin(), nextEpoch_.ClientRandom.end()});
    hello.Session = SkiffDtlsSessionInfo(SkiffSessionVersion);
    hello.Cookie = ByteSpan::FromBytes(nextEpoch_.Cookie);
    hello.CipherSuites = ByteSpan::FromBytes(suites);
    hello.SupportedCurves = ByteSpan::FromBytes(curves);
    ByteSpan body = ByteSpan::FromBytes(std::vector<std::uint8_t>(static_cast<std::size_t>(hello.CalculateSize())));
    hello.Encode(body);
    const std::vector<std::uint8_t> message =
        HandshakeMessage(Handshake::Whole(HandshakeType::ClientHello, static_cast<std::uint32_t>(body.Length()),
                                          MessageSequence::ClientHello),
                         crypto::Bytes(body));
    Datagram datagram;
    // The record sequence number moves on even for a retransmission, or the server's replay check
    // could take it for a duplicate. The handshake message sequence stays the same.
    AppendRecord(datagram, ContentType::Handshake, DtlsVersion, epoch_, currentEpoch_.NextOutgoingSequence++,
                 currentEpoch_.Protection(), Sender::Client, message);
    if (!isRetransmit) {
        // Resetting here leaves the first hello and the HelloVerifyRequest out of the transcript,
        // which then begins with the hello that carries the cookie. A retransmission has the same
        // bytes, so adding it again would spoil the hash.
        nextEpoch_.VerificationStream.Reset();
        nextEpoch_.VerificationStream.AddData(message);
        nextEpoch_.State = HandshakeState::ExpectingServerHello;
    }
    const std::int64_t now = Now();
    // Set by the first hello alone: neither the hello that answers a cookie nor a resend extends
    // the total time allowed.
    if (nextEpoch_.NegotiationStartTime < 0) nextEpoch_.NegotiationStartTime = now;
    nextEpoch_.NextPacketResendTime = now + handshakeResendTimeoutMs_;
    work.outgoing.push_back(std::move(datagram));
}

// Builds the client's second flight as one datagram of three records: key exchange,
// ChangeCipherSpec and Finished. It returns without sending once the handshake object or the new
// record protection is gone, as both are after the server's ChangeCipherSpec.
void DtlsConnection::SendClientKeyExchangeFlightLocked(bool isRetransmit, Work& work) {
    if (nextEpoch_.State == HandshakeState::Established || !nextEpoch_.Handshake || !nextEpoch_.RecordProtection)
        return;
    ByteSpan body = ByteSpan::FromBytes(std::vector<std::uint8_t>(X25519EcdheRsaSha256::ClientMessageSize));
    nextEpoch_.Handshake->EncodeClientKeyExchangeMessage(body);
    const auto keyExchange =
        HandshakeMessage(Handshake::Whole(HandshakeType::ClientKeyExchange, static_cast<std::uint32_t>(body.Length()),
                                          MessageSequence::ClientKeyExchange),
                         crypto::Bytes(body));
    // The key exchange is the last message in the transcript and enters it once, before the digest
    // below is fixed.
    if (!isRetransmit) nextEpoch_.VerificationStream.AddData(keyExchange);

    std::array<std::uint8_t, 32> transcript{};
    // The first call finishes the hash; a resend gets the cached digest back, so its Finished
    // carries the same verification bytes.
    nextEpoch_.VerificationStream.CopyOrCalculateFinalHash(transcript);
    std::array<std::uint8_t, Finished::Size> clientVerification{};
    PrfSha256::ExpandSecret(clientVerification, nextEpoch_.MasterSecret, PrfLabel::CLIENT_FINISHED, transcript);
    // The value expected from the server is worked out now, from the same digest but another
    // label, because ChangeCipherSpec wipes the master secret before the server's Finished can be
    // checked.
    PrfSha256::ExpandSecret(nextEpoch_.ServerVerification, nextEpoch_.MasterSecret, PrfLabel::SERVER_FINISHED,
                            transcript);
    const auto finished = HandshakeMessage(
        Handshake::Whole(HandshakeType::Finished, Finished::Size, MessageSequence::ClientFinished), clientVerification);
    platform::SecureZero(clientVerification);

    Datagram datagram;
    AppendRecord(datagram, ContentType::Handshake, DtlsVersion, epoch_, currentEpoch_.NextOutgoingSequence++,
                 currentEpoch_.Protection(), Sender::Client, keyExchange);
    const std::uint8_t changeCipherSpec[] = {ChangeCipherSpec::Value};
    AppendRecord(datagram, ContentType::ChangeCipherSpec, DtlsVersion, epoch_, currentEpoch_.NextOutgoingSequence++,
                 currentEpoch_.Protection(), Sender::Client, changeCipherSpec);
    // Finished is the first record under the new keys, while epoch_ still names the old epoch. Its
    // counter is not reset for a resend, since a repeated sequence number would repeat a GCM
    // nonce: the first flight uses 1, a resend 2.
    AppendRecord(datagram, ContentType::Handshake, DtlsVersion, nextEpoch_.Epoch, nextEpoch_.NextOutgoingSequence++,
                 *nextEpoch_.RecordProtection, Sender::Client, finished);
    nextEpoch_.State = HandshakeState::ExpectingChangeCipherSpec;
    nextEpoch_.NextPacketResendTime = Now() + handshakeResendTimeoutMs_;
    work.outgoing.push_back(std::move(datagram));
}

// Does nothing until the resend time has passed, then repeats the flight the current state is
// waiting on or gives up. Neither Initializing nor Established has a flight to repeat.
void DtlsConnection::ResendPacketsIfNeeded() {
    Work work;
    {
        std::lock_guard lock(syncRoot_);
        const std::int64_t now = Now();
        if (nextEpoch_.State == HandshakeState::Established || nextEpoch_.State == HandshakeState::Initializing ||
            nextEpoch_.NextPacketResendTime < 0 || now < nextEpoch_.NextPacketResendTime)
            return;
        const std::int64_t elapsed = now - nextEpoch_.NegotiationStartTime;
        ++nextEpoch_.PacketResendCount;
        // The count is raised before the test: with a limit of 3, three resends go out and the
        // fourth due time fails the connection. A limit of 0 leaves only the elapsed time to end
        // it.
        if ((ResendLimit > 0 && nextEpoch_.PacketResendCount > ResendLimit) || elapsed > DisconnectTimeoutMs) {
            work.failure = "DTLS negotiation failed after " + std::to_string(nextEpoch_.PacketResendCount) +
                           " resends (" + std::to_string(elapsed) + " ms).";
            // Disarms the timer, so later calls do not report the failure again.
            nextEpoch_.NextPacketResendTime = -1;
        } else if (nextEpoch_.State <= HandshakeState::ExpectingServerHelloDone) {
            SendClientHelloLocked(true, work);
        } else if (nextEpoch_.State == HandshakeState::ExpectingChangeCipherSpec) {
            // Rebuilt with new record sequence numbers: an exact copy would be a duplicate.
            SendClientKeyExchangeFlightLocked(true, work);
        } else {
            // ExpectingFinished: the flight's keys have moved on; the server answers a
            // resent Finished only while we still wait for its ChangeCipherSpec.
            nextEpoch_.NextPacketResendTime = now + handshakeResendTimeoutMs_;
        }
    }
    Finish(work);
}

// Takes the next sequence number of the current epoch. Callers make sure the state is Established;
// otherwise the packet could go out under epoch 0.
DtlsConnection::Datagram DtlsConnection::WrapApplicationDataLocked(std::span<const std::uint8_t> packet) {
    Datagram datagram;
    AppendRecord(datagram, ContentType::ApplicationData, DtlsVersion, epoch_, currentEpoch_.NextOutgoingSequence++,
                 currentEpoch_.Protection(), Sender::Client, packet);
    return datagram;
}

void DtlsConnection::WriteBytesToConnection(std::span<const std::uint8_t> bytes) {
    Datagram datagram;
    {
        std::lock_guard lock(syncRoot_);
        if (nextEpoch_.State != HandshakeState::Established) {
            // Packets queue in call order up to MaxQueuedPackets; beyond that the new packet is
            // not kept and the caller is not told.
            if (static_cast<int>(queuedApplicationData_.size()) < MaxQueuedPackets)
                queuedApplicationData_.emplace_back(bytes.begin(), bytes.end());
            return;
        }
        datagram = WrapApplicationDataLocked(bytes);
    }
    // Goes to the base class, outside the lock, with the finished record.
    PolledUdpClientConnection::WriteBytesToConnection(datagram);
}

// Unlike WriteBytesToConnection, this does not queue: before the handshake is complete the packet
// is discarded.
void DtlsConnection::WriteBytesToConnectionSync(std::span<const std::uint8_t> bytes) {
    Datagram datagram;
    {
        std::lock_guard lock(syncRoot_);
        if (nextEpoch_.State != HandshakeState::Established) return;  // nobody to tell yet
        datagram = WrapApplicationDataLocked(bytes);
    }
    PolledUdpClientConnection::WriteBytesToConnectionSync(datagram);
}

void DtlsConnection::ReceivePacket(std::span<const std::uint8_t> datagram) {
    constexpr std::size_t prefix = BytePrepender::RANDOM_BYTES_AT_START;
    // A datagram with nothing after the random prefix holds no record.
    if (datagram.size() <= prefix) return;
    // Copies the records out, because they are decrypted in place and the caller's buffer is
    // read-only.
    const ByteSpan records = ByteSpan::FromBytes({datagram.begin() + prefix, datagram.end()});
    Work work;
    {
        std::lock_guard lock(syncRoot_);
        ProcessDatagramLocked(records, work);
    }
    Finish(work);
}

// Walks the records packed into one datagram. Where the framing is broken or a record fails to
// authenticate, the rest of the datagram is given up; a record that is merely out of place is
// skipped and the next one is tried.
void DtlsConnection::ProcessDatagramLocked(const ByteSpan& datagram, Work& work) {
    int at = 0;
    while (at < datagram.Length()) {
        const ByteSpan rest = datagram.Slice(at);
        Record record;
        if (!Record::Parse(record, DtlsVersion, rest)) {
            Log("Dropping malformed record");
            return;
        }
        const int available = rest.Length() - Record::Size;
        if (available < record.Length) {
            Log("Dropping malformed record. Length(" + std::to_string(record.Length) + ") Available Bytes(" +
                std::to_string(available) + ")");
            return;
        }
        ByteSpan payload = rest.Slice(Record::Size, record.Length);
        // Advances before the checks below, so that each `continue` lands on the next record. A
        // payload of 40 bytes after the 13-byte header moves `at` by 53.
        at += Record::Size + record.Length;

        if (record.ContentType == ContentType::ApplicationData && nextEpoch_.State != HandshakeState::Established) {
            Log("Dropping ApplicationData record. Cannot process yet");
            continue;
        }
        // Holds in both directions: a Finished that overtakes its ChangeCipherSpec is dropped, and
        // so are epoch 0 records that arrive after the switch.
        if (record.Epoch != epoch_) {
            Log("Dropping bad-epoch record. RecordEpoch(" + std::to_string(record.Epoch) + ") Epoch(" +
                std::to_string(epoch_) + ")");
            continue;
        }
        // The cheap test runs before decryption. With 100 expected next, sequence 36 has index 63
        // and can still be judged, while 35 is too old.
        const auto verdict = currentEpoch_.Window.Check(record.SequenceNumber);
        if (verdict == AntiReplayWindow::Verdict::TooOld) {
            Log("Dropping too-old record: Sequnce(" + std::to_string(record.SequenceNumber) + ") Expected(" +
                std::to_string(currentEpoch_.Window.NextExpectedSequence) + ")");
            continue;
        }
        if (verdict == AntiReplayWindow::Verdict::Duplicate) {
            Log("Dropping duplicate record", true);
            continue;
        }
        // Used up to the Mark below and not after: a ChangeCipherSpec in the switch replaces the
        // current epoch's protection.
        IRecordProtection& protection = currentEpoch_.Protection();
        const int plaintextLength = protection.GetDecryptedSize(payload.Length());
        // Input and output are the same span. The length is tested first, so a payload shorter
        // than the protection's overhead is not passed to decryption.
        if (plaintextLength < 0 || !protection.DecryptCiphertextFromServer(payload, payload, record)) {
            Log("Dropping non-authentic record");
            return;
        }
        payload = payload.Slice(0, plaintextLength);
        // Marked after authentication, so a forged sequence number cannot move the window. It also
        // has to precede the switch: ChangeCipherSpec restarts the window, and marking afterwards
        // would enter the old epoch's sequence number into the new one.
        currentEpoch_.Window.Mark(record.SequenceNumber, record.Epoch);

        switch (record.ContentType) {
            case ContentType::ChangeCipherSpec: ProcessChangeCipherSpecLocked(payload); break;
            case ContentType::Alert: Log("Dropping unsupported alert record"); break;
            case ContentType::Handshake:
                if (!ProcessHandshakeLocked(payload, work)) return;
                break;
            // Held until Finish, which delivers it without the lock.
            case ContentType::ApplicationData: work.packets.push_back(Copy(payload)); break;
            default: break;
        }
    }
}

// Makes the negotiated epoch the current one. The keys move over, the window restarts for the
// server's new numbering, and what remains of the handshake is cleared except ServerVerification,
// which the server's Finished is still to be compared with.
void DtlsConnection::ProcessChangeCipherSpecLocked(const ByteSpan& payload) {
    if (nextEpoch_.State != HandshakeState::ExpectingChangeCipherSpec) {
        Log(std::string("Dropping unexpected ChangeCipherSpec State(") + StateName(nextEpoch_.State) + ")");
        return;
    }
    // Without new keys the epoch must not change, or epoch 1 would run without its protection.
    if (!nextEpoch_.RecordProtection) return;
    if (!ChangeCipherSpec::Parse(payload)) {
        Log("Dropping malformed ChangeCipherSpec message");
        return;
    }
    epoch_ = nextEpoch_.Epoch;
    currentEpoch_.OwnedProtection = std::move(nextEpoch_.RecordProtection);
    nextEpoch_.State = HandshakeState::ExpectingFinished;
    currentEpoch_.Window.Restart();
    // Carries on after the Finished records already sent under these keys. If the flight went out
    // twice it used 1 and 2, so application data starts at 3; starting again at 1 would reuse
    // nonces.
    currentEpoch_.NextOutgoingSequence = nextEpoch_.NextOutgoingSequence;
    nextEpoch_.SelectedCipherSuite = CipherSuite::TLS_NULL_WITH_NULL_NULL;
    nextEpoch_.Handshake.reset();
    nextEpoch_.Cookie.clear();
    nextEpoch_.VerificationStream.Reset();
    nextEpoch_.ServerPublicKey.reset();
    platform::SecureZero(nextEpoch_.ClientRandom);
    platform::SecureZero(nextEpoch_.ServerRandom);
    platform::SecureZero(nextEpoch_.MasterSecret);
}

// Collects certificate fragments, which may come in any order, into one buffer and tracks the
// ranges received. False means the body is incomplete or the fragment was refused; the state stays
// the same either way.
bool DtlsConnection::ProcessCertificateLocked(const Handshake& header, const ByteSpan& fragment) {
    // Returns true when the whole body is there (in CertificatePayload).
    auto& payload = nextEpoch_.CertificatePayload;
    auto& ranges = nextEpoch_.CertificateFragments;
    // A different total length starts a new body and forgets the fragments gathered so far.
    if (payload.size() != header.Length) {
        payload.assign(header.Length, 0);
        ranges.clear();
    }
    const auto offset = static_cast<int>(header.FragmentOffset), length = static_cast<int>(header.FragmentLength);
    // The sum is taken in 64 bits and checked before the copy, so a fragment cannot write past the
    // buffer.
    if (static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(length) > header.Length) return false;
    for (const FragmentRange& range : ranges) {
        // Ranges are half-open: with 0 to 99 stored, a fragment of 100 bytes at 100 fits, while
        // one at 50 is refused. A repeated fragment overlaps itself and is ignored the same way.
        if (offset < range.Offset + range.Length && range.Offset < offset + length) return false;  // overlap
    }
    std::copy_n(crypto::Bytes(fragment).begin(), length, payload.begin() + offset);
    ranges.push_back({offset, length});
    std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.Offset < b.Offset; });
    int covered = 0;
    for (const FragmentRange& range : ranges) {
        // Stops at the first gap: with 0-999 and 2000-2999 received, covered stays 1000, and once
        // 1000-1999 arrives it reaches 3000.
        if (range.Offset != covered) break;
        covered += range.Length;
    }
    if (covered != static_cast<int>(header.Length)) return false;
    // The ranges go but the payload stays, as the caller parses it next.
    ranges.clear();
    return true;
}

// Handles the messages of one record in turn. Each accepted message matches the current state and
// its fixed message sequence, joins the transcript and moves the state on, so a repeat fails the
// state check and is not hashed twice. Returning false also discards the remaining records of the
// datagram.
bool DtlsConnection::ProcessHandshakeLocked(const ByteSpan& payload, Work& work) {
    int at = 0;
    while (at < payload.Length()) {
        const ByteSpan rest = payload.Slice(at);
        Handshake header;
        if (!Handshake::Parse(header, rest)) {
            Log("Dropping malformed handshake message");
            return false;
        }
        const int available = rest.Length() - Handshake::Size;
        // Caps the length at the largest 24-bit value, which keeps the cast to int in range.
        const auto bodyLength = static_cast<int>(std::min<std::uint32_t>(header.FragmentLength, 0xFFFFFF));
        if (header.IsFragmented()) {
            if (available < bodyLength) {
                Log("Dropping malformed fragmented handshake message: AvailableBytes(" + std::to_string(available) +
                    ") Size(" + std::to_string(bodyLength) + ")");
                return false;
            }
            at += Handshake::Size + bodyLength;
            // Certificate is the one message put together from fragments. For the others `at` has
            // already passed the fragment, so reading goes on with the next message.
            if (header.MessageType != HandshakeType::Certificate) {
                Log("Dropping fragmented handshake message Type(" + ToString(header.MessageType) + ") Offset(" +
                    std::to_string(header.FragmentOffset) + ") FragmentLength(" +
                    std::to_string(header.FragmentLength) + ") Length(" + std::to_string(header.Length) + ")");
                continue;
            }
        } else {
            if (available < static_cast<int>(header.Length)) {
                Log("Dropping malformed handshake message: AvailableBytes(" + std::to_string(available) + ") Size(" +
                    std::to_string(header.Length) + ")");
                return false;
            }
            at += Handshake::Size + static_cast<int>(header.Length);
        }
        const ByteSpan body = rest.Slice(Handshake::Size, bodyLength);
        // Header and body together, in the form the transcript takes.
        const std::vector<std::uint8_t> whole = HandshakeMessage(header, crypto::Bytes(body));
        // Read once per message, since a case may change nextEpoch_.State while the checks and log
        // texts need the state it arrived in.
        const HandshakeState state = nextEpoch_.State;
        auto Unexpected = [&](const char* name) {
            Log(std::string("Dropping unexpected ") + name + " handshake message State(" + StateName(state) + ")");
        };
        auto BadSequence = [&](const char* name) {
            Log(std::string("Dropping bad-sequence ") + name + " MessageSequence(" +
                std::to_string(header.MessageSequence) + ")");
        };

        switch (header.MessageType) {
            case HandshakeType::HelloRequest:
            case HandshakeType::CertificateRequest:
                Log("Dropping unsupported handshake message MessageType(" + ToString(header.MessageType) + ")");
                break;
            case HandshakeType::ClientHello:
            case HandshakeType::CertificateVerify:
            case HandshakeType::ClientKeyExchange:
                Log("Dropping client handshake message MessageType(" + ToString(header.MessageType) + ")");
                break;
            case HandshakeType::HelloVerifyRequest: {
                if (state != HandshakeState::ExpectingServerHello) {
                    Unexpected("HelloVerifyRequest");
                    break;
                }
                if (header.MessageSequence != MessageSequence::HelloVerifyRequest) {
                    BadSequence("HelloVerifyRequest");
                    break;
                }
                HelloVerifyRequest request;
                if (!HelloVerifyRequest::Parse(request, DtlsVersion, body)) {
                    Log("Dropping malformed HelloVerifyRequest handshake message");
                    break;
                }
                // The same cookie again means the server repeated its request, and the hello that
                // answers it is already sent. Answering again would draw a new random and restart
                // the transcript.
                if (crypto::Const::ConstantCompareSpans(crypto::Bytes(request.Cookie), nextEpoch_.Cookie)) {
                    Log("Dropping duplicate HelloVerifyRequest handshake message", true);
                    break;
                }
                nextEpoch_.Cookie = Copy(request.Cookie);
                if (!random_(nextEpoch_.ClientRandom)) throw std::runtime_error("The random source failed");
                // Sent as a new hello rather than a retransmission: cookie and random have
                // changed, so the transcript must begin with this one.
                SendClientHelloLocked(false, work);
                break;
            }
            case HandshakeType::ServerHello: {
                if (state != HandshakeState::ExpectingServerHello) {
                    Unexpected("ServerHello");
                    break;
                }
                if (header.MessageSequence != MessageSequence::ServerHello) {
                    BadSequence("ServerHello");
                    break;
                }
                ServerHello hello;
                if (!ServerHello::Parse(hello, body)) {
                    Log("Dropping malformed ServerHello message");
                    break;
                }
                if (hello.CipherSuite != kSuite) {
                    Log("Dropping malformed ServerHello message. Unsupported CipherSuite(" +
                        std::to_string(static_cast<int>(hello.CipherSuite)) + ")");
                    break;
                }
                // A new key exchange object for this handshake; ServerKeyExchange and the client's
                // flight both work on it, so it lives until ChangeCipherSpec.
                nextEpoch_.Handshake = std::make_unique<X25519EcdheRsaSha256>(random_);
                nextEpoch_.SelectedCipherSuite = hello.CipherSuite;
                std::copy_n(crypto::Bytes(hello.Random).begin(), 32, nextEpoch_.ServerRandom.begin());
                nextEpoch_.State = HandshakeState::ExpectingCertificate;
                // Fragments of an earlier certificate must not mix with the one that follows.
                nextEpoch_.CertificateFragments.clear();
                nextEpoch_.CertificatePayload.clear();
                nextEpoch_.VerificationStream.AddData(whole);
                break;
            }
            case HandshakeType::Certificate: {
                if (state != HandshakeState::ExpectingCertificate) {
                    Unexpected("Certificate");
                    break;
                }
                if (header.MessageSequence != MessageSequence::Certificate) {
                    BadSequence("Certificate");
                    break;
                }
                ByteSpan certificateBody = body;
                if (header.IsFragmented()) {
                    // More fragments are needed, or this one was refused: the state stays
                    // ExpectingCertificate.
                    if (!ProcessCertificateLocked(header, body)) break;
                    certificateBody = ByteSpan::FromBytes(nextEpoch_.CertificatePayload);
                }
                std::optional<platform::X509Certificate> certificate;
                if (!Certificate::Parse(certificate, certificateBody)) {
                    Log("Dropping malformed Certificate message");
                    break;
                }
                // The whole certificate has to equal a pinned one; a shared issuer or name does
                // not count.
                const bool trusted = std::any_of(serverCertificates_.begin(), serverCertificates_.end(),
                                                 [&](const auto& pinned) { return pinned == *certificate; });
                if (!trusted) {
                    Log("Dropping malformed Certificate message: Certificate not authentic");
                    break;
                }
                if (!certificate->GetPublicKey().IsRsa()) {
                    Log("Dropping malfomed Certificate message: Certificate is not RSA signed");
                    break;
                }
                // The transcript takes the certificate as one unfragmented message however it
                // arrived, so the hash does not depend on how the server split it.
                const Handshake unfragmented =
                    Handshake::Whole(HandshakeType::Certificate, header.Length, MessageSequence::Certificate);
                nextEpoch_.VerificationStream.AddData(HandshakeMessage(unfragmented, crypto::Bytes(certificateBody)));
                // Kept for the next message, whose signature is verified with this key.
                nextEpoch_.ServerPublicKey = certificate->GetPublicKey();
                nextEpoch_.State = HandshakeState::ExpectingServerKeyExchange;
                nextEpoch_.CertificatePayload.clear();
                break;
            }
            case HandshakeType::ServerKeyExchange: {
                if (state != HandshakeState::ExpectingServerKeyExchange) {
                    Unexpected("ServerKeyExchange");
                    break;
                }
                if (!nextEpoch_.ServerPublicKey) {
                    Log("Dropping unexpected ServerKeyExchange handshake message: No server public key");
                    break;
                }
                if (!nextEpoch_.Handshake) {
                    Log("Dropping unexpected ServerKeyExchange handshake message: No key agreement interface");
                    break;
                }
                if (header.MessageSequence != MessageSequence::ServerKeyExchange) {
                    BadSequence("ServerKeyExchange");
                    break;
                }
                ByteSpan shared = ByteSpan::FromBytes(std::vector<std::uint8_t>(32));
                // Checks the server's message against its public key and produces the shared
                // secret in one step. On failure the buffer is cleared, because it may be partly
                // filled.
                if (!nextEpoch_.Handshake->VerifyServerMessageAndGenerateSharedKey(shared, body,
                                                                                   *nextEpoch_.ServerPublicKey)) {
                    crypto::SpanCryptoExtensions::SecureClear(shared);
                    Log("Dropping malformed ServerKeyExchangeMessage");
                    return false;
                }
                // The master secret's seed has the client's random first; the key block later uses
                // the reverse order.
                std::array<std::uint8_t, 64> seed{};
                std::copy(nextEpoch_.ClientRandom.begin(), nextEpoch_.ClientRandom.end(), seed.begin());
                std::copy(nextEpoch_.ServerRandom.begin(), nextEpoch_.ServerRandom.end(), seed.begin() + 32);
                PrfSha256::ExpandSecret(nextEpoch_.MasterSecret, crypto::Bytes(shared), PrfLabel::MASTER_SECRET, seed);
                crypto::SpanCryptoExtensions::SecureClear(shared);
                // Created now, while the current epoch stays unprotected: the client's Finished
                // needs these keys before the server has switched.
                nextEpoch_.RecordProtection =
                    RecordProtectionFactory::Create(nextEpoch_.SelectedCipherSuite, nextEpoch_.MasterSecret,
                                                    nextEpoch_.ServerRandom, nextEpoch_.ClientRandom);
                if (!nextEpoch_.RecordProtection) {
                    Log("Dropping malformed ServerKeyExchangeMessage: Could not create record protection");
                    return false;
                }
                nextEpoch_.State = HandshakeState::ExpectingServerHelloDone;
                nextEpoch_.VerificationStream.AddData(whole);
                break;
            }
            case HandshakeType::ServerHelloDone:
                if (state != HandshakeState::ExpectingServerHelloDone) {
                    Unexpected("ServerHelloDone");
                    break;
                }
                if (header.MessageSequence != MessageSequence::ServerHelloDone) {
                    BadSequence("ServerHelloDone");
                    break;
                }
                nextEpoch_.State = HandshakeState::ExpectingChangeCipherSpec;
                // Must come before the flight, which adds the client's key exchange and then fixes
                // the digest.
                nextEpoch_.VerificationStream.AddData(whole);
                SendClientKeyExchangeFlightLocked(false, work);
                break;
            case HandshakeType::Finished: {
                if (state != HandshakeState::ExpectingFinished) {
                    Unexpected("Finished");
                    break;
                }
                if (body.Length() != Finished::Size) {
                    Log("Dropping malformed Finished handshake message Size(" + std::to_string(body.Length()) + ")");
                    break;
                }
                if (header.MessageSequence != MessageSequence::ServerFinished) {
                    BadSequence("Finished");
                    break;
                }
                // Compares in constant time with the value stored when the client's flight was
                // built. A match shows that the server saw the same transcript and holds the same
                // master secret.
                if (!crypto::Const::ConstantCompareSpans(crypto::Bytes(body), nextEpoch_.ServerVerification)) {
                    Log("Dropping non-verified Finished handshake message");
                    return false;
                }
                // Moves the number on to 2, as epoch 1 is now in use.
                ++nextEpoch_.Epoch;
                nextEpoch_.State = HandshakeState::Established;
                nextEpoch_.NegotiationStartTime = -1;
                // No flight is left to repeat once the server's Finished has been accepted.
                nextEpoch_.NextPacketResendTime = -1;
                platform::SecureZero(nextEpoch_.ServerVerification);
                platform::SecureZero(nextEpoch_.MasterSecret);
                // What waited for the handshake leaves now, in order, written after the lock.
                for (const Datagram& packet : queuedApplicationData_)
                    work.outgoing.push_back(WrapApplicationDataLocked(packet));
                // The packets are in work.outgoing as finished records, so keeping them here would
                // send them again.
                queuedApplicationData_.clear();
                break;
            }
            default: break;
        }
    }
    return true;
}

void DtlsConnection::Dispose(bool disposing) {
    // The base class is shut down first and without the lock; the secrets and any packets still
    // queued are cleared after that.
    PolledUdpClientConnection::Dispose(disposing);
    std::lock_guard lock(syncRoot_);
    ResetLocked();
}

}  // namespace scrivora::dtls
