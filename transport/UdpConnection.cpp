// The UDP reliability protocol of both ends: sending, fragments, acknowledgements, resends and
// pings, with every peer field checked.
#include "transport/UdpConnection.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "transport/BytePrepender.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {

// Runs the packet protocol of one UDP connection: outgoing reliable packets get a 16-bit id and
// are kept until acknowledged, and incoming datagrams become messages, acknowledgements or a
// disconnect. Send and HandleSend store reliable packets through AttachReliableID, in the table
// ManageReliablePackets resends from and AcknowledgeMessageIds empties. HandleReceive passes
// packets with a reliable id through the receive window before delivery. sentMutex_ guards the
// sent packets and pings, windowMutex_ the window and timerMutex_ the keep-alive timer; socket
// writes and acknowledgement callbacks run outside all three.
UdpConnection::UdpConnection(std::shared_ptr<ILogger> logger, std::shared_ptr<TransportRuntime> runtime,
                             FragmentReceiverConfig fragmentConfig)
    : Logger(std::move(logger)), FragmentReceiver(runtime, fragmentConfig), runtime_(std::move(runtime)) {
    // The logger parameter has been moved from by now, so the member is passed.
    FragmentReceiver.SetLogger(Logger);
}

UdpConnection::~UdpConnection() { DisposeKeepAliveTimer(); }

std::string UdpConnection::EndPointText() const {
    return "[" + RemoteEndPoint.Address + ":" + std::to_string(RemoteEndPoint.Port) + "]";
}

bool UdpConnection::TraceEnabled() const { return Logger && Logger->IsTraceEnabled(); }

// Reads a big-endian id: bytes 0x01 0x2C give 300. Nothing is checked here, so the caller must
// make sure that offset + 1 lies inside the span; HandleReceive does so with its three-byte
// minimum.
std::uint16_t UdpConnection::GetIdFromBuffer(std::span<const std::uint8_t> bytes, int offset) {
    return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

// ---- sending -------------------------------------------------------------------------

SendErrors UdpConnection::Send(const MessageWriter& writer) {
    // Messages need a connected peer. The hello has to leave earlier, which is why it goes through
    // HandleSend, where the state is not checked.
    if (State() != ConnectionState::Connected) return SendErrors::Disconnected;
    try {
        // A fragment goes out whole whatever its size; otherwise SendFragments, which calls back
        // into this method, could split its own fragments again.
        if (writer.Position <= FragmentThreshold || writer.SendOption == SendOption::ReliableFragment) {
            const std::span<const std::uint8_t> bytes(writer.Buffer.data(), static_cast<std::size_t>(writer.Length));
            if (writer.SendOption == SendOption::Reliable || writer.SendOption == SendOption::ReliableFragment) {
                // The id is written over bytes 1 and 2, so a shorter writer would be overrun. The
                // throw is caught below and the caller sees Unknown.
                if (bytes.size() < 3) throw std::invalid_argument("reliable writer without its header");
                ResetKeepAliveTimer();
                const auto packet = AttachReliableID(bytes, 1, nullptr);
                WriteBytesToConnection({packet.get(), bytes.size()});
                // The count leaves out the header: one option byte and two id bytes here, the
                // option byte alone for an unreliable message.
                Statistics.LogReliableSend(writer.Length - 3);
            } else {
                WriteBytesToConnection(bytes);  // every sink copies what it keeps
                Statistics.LogUnreliableSend(writer.Length - 1);
            }
            return SendErrors::None;
        }
        if (writer.SendOption == SendOption::None) {
            // The receiver skips a Reliable header in every reassembled message, so an
            // unreliable writer cannot travel as fragments, and a whole one would not fit
            // the peer's receive buffer.
            if (Logger)
                Logger->WriteError(EndPointText() + " Refusing an unreliable message of " +
                                   std::to_string(writer.Position) + " bytes (limit " +
                                   std::to_string(FragmentThreshold) + ")");
            return SendErrors::Unknown;
        }
        return SendFragments(writer);
    } catch (const std::exception& error) {
        if (Logger) Logger->WriteError(std::string("Unknown exception while sending: ") + error.what());
        return SendErrors::Unknown;
    }
}

SendErrors UdpConnection::SendFragments(const MessageWriter& writer) {
    std::vector<PooledWriter> fragments = MessageFragment::ToFragments(writer, FragmentThreshold);
    std::vector<SendErrors> issues;
    for (const PooledWriter& fragment : fragments) {
        // Not the virtual Send: a pacing client has already given the whole message its turn.
        const SendErrors result = UdpConnection::Send(*fragment);
        // Each kind of error is kept once, in order of appearance, so the first one met is the one
        // returned. A failed fragment does not stop the rest from being tried.
        if (result != SendErrors::None && std::find(issues.begin(), issues.end(), result) == issues.end())
            issues.push_back(result);
    }
    if (!issues.empty() && Logger) {
        std::string names;
        for (SendErrors issue : issues) names += (names.empty() ? "" : ", ") + std::string(ToString(issue));
        Logger->WriteWarning(EndPointText() +
                             " We've encountered the following issues when sending fragments: " + names);
    }
    if (Logger)
        Logger->WriteVerbose(EndPointText() + " We've just sent " + std::to_string(fragments.size()) + " fragments!");
    // A message with a lost fragment never completes at the peer: report it as failed.
    return issues.empty() ? SendErrors::None : issues.front();
}

void UdpConnection::HandleSend(std::span<const std::uint8_t> data, std::uint8_t sendOption,
                               std::function<void()> ackCallback) {
    const bool reliable = sendOption == static_cast<std::uint8_t>(SendOption::Reliable) ||
                          sendOption == static_cast<std::uint8_t>(SendOption::ReliableFragment) ||
                          sendOption == static_cast<std::uint8_t>(UdpSendOption::Hello) ||
                          sendOption == static_cast<std::uint8_t>(UdpSendOption::Ping);
    // An unreliable packet has no id to be acknowledged by, so its ackCallback is dropped without
    // running.
    if (!reliable) {
        UnreliableSend(sendOption, data);
        return;
    }
    ResetKeepAliveTimer();
    // Layout is option, id high byte, id low byte, data: 10 data bytes make a 13-byte packet. The
    // id bytes stay zero until AttachReliableID fills them in its own copy.
    std::vector<std::uint8_t> packet(data.size() + 3);
    packet[0] = sendOption;
    std::copy(data.begin(), data.end(), packet.begin() + 3);
    const auto sent = AttachReliableID(packet, 1, std::move(ackCallback));
    // The returned copy is written, not the local packet, which still has zeros where the id
    // belongs.
    WriteBytesToConnection({sent.get(), packet.size()});
    Statistics.LogReliableSend(static_cast<int>(data.size()));
}

void UdpConnection::UnreliableSend(std::uint8_t sendOption, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> buffer(data.size() + 1);
    buffer[0] = sendOption;
    std::copy(data.begin(), data.end(), buffer.begin() + 1);
    WriteBytesToConnection(buffer);
    Statistics.LogUnreliableSend(static_cast<int>(data.size()));
}

void UdpConnection::SendHello(std::span<const std::uint8_t> handshakeBytes, std::function<void()> ackCallback) {
    // One zero byte goes ahead of the handshake bytes: 5 handshake bytes give 6 data bytes and,
    // with the reliable header, a 9-byte packet.
    std::vector<std::uint8_t> data(handshakeBytes.size() + 1, 0);
    std::copy(handshakeBytes.begin(), handshakeBytes.end(), data.begin() + 1);
    if (Logger) Logger->WriteInfo(EndPointText() + " Sending new hello msg of length " + std::to_string(data.size()));
    HandleSend(data, static_cast<std::uint8_t>(UdpSendOption::Hello), std::move(ackCallback));
}

std::uint16_t UdpConnection::TakeReliableId() {
    // Reliable packets and pings draw from this one counter, so an acknowledged id is looked up in
    // both tables. The mask makes 65535 be followed by 0.
    const auto id = static_cast<std::uint16_t>(++lastIDAllocated_ & 0xFFFF);
    OnReliableIdTaken();
    return id;
}

std::shared_ptr<const std::uint8_t[]> UdpConnection::AttachReliableID(std::span<const std::uint8_t> bytes, int offset,
                                                                      std::function<void()> ackCallback) {
    // The packet enters the table before the caller writes it to the socket, so even an immediate
    // acknowledgement finds it. The two bytes at offset must exist in the input, as they are
    // overwritten with the id.
    const std::uint16_t id = TakeReliableId();
    // One allocation holds the bytes; resends share it.
    std::shared_ptr<std::uint8_t[]> buffer = std::make_shared_for_overwrite<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    buffer[offset] = static_cast<std::uint8_t>(id >> 8);
    buffer[offset + 1] = static_cast<std::uint8_t>(id);
    const int length = static_cast<int>(bytes.size());

    // A positive ResendTimeoutMs is used as it is. Otherwise the first delay is the ping times a
    // multiplier that grows with size: a packet half as long as ResendBytesMax gets the value
    // midway between the two scalars.
    int delay = ResendTimeoutMs;
    if (delay <= 0) {
        const float share = std::clamp(static_cast<float>(length) / ResendBytesMax, 0.0f, 1.0f);
        const float multiplier = ResendPingScalarMin + (ResendPingScalarMax - ResendPingScalarMin) * share;
        // Kept per connection, not per packet: ManageReliablePackets later grows the delay of
        // every due packet with the multiplier stored last.
        resendPingMultiplier_.store(multiplier);
        const float product = multiplier * pingMs_.load();
        // The product is cut to 1e9 before the cast because converting a float beyond the range of
        // int is undefined; an infinite or NaN product takes the minimum delay.
        delay = std::isfinite(product)
                    ? std::clamp(static_cast<int>(std::min(product, 1e9f)), MinResendDelayMs, MaxInitialResendDelayMs)
                    : MinResendDelayMs;
    }

    Packet packet;
    packet.Id = id;
    packet.Data = buffer;
    packet.Length = length;
    packet.NextTimeoutMs = delay;
    packet.AckCallback = std::move(ackCallback);
    // Resends leave this time alone, so it gives the packet's whole age, both for the time-outs
    // and for the ping measured at its acknowledgement.
    packet.sentAtMs = runtime_->NowMs();
    {
        std::lock_guard lock(sentMutex_);
        bool added = false;
        if (spareNodes_.empty()) {
            added = reliableDataPacketsSent.emplace(id, std::move(packet)).second;
        } else {
            // A node left by an acknowledged packet is reused, which saves an allocation per send.
            // Its key can be changed only while it is outside the map.
            auto node = std::move(spareNodes_.back());
            spareNodes_.pop_back();
            node.key() = id;
            node.mapped() = std::move(packet);
            added = reliableDataPacketsSent.insert(std::move(node)).inserted;
        }
        // Insertion fails when the id is still waiting for its acknowledgement after the 16-bit
        // counter has gone all the way round. Send turns the exception into Unknown; HandleSend
        // lets it through.
        if (!added) throw std::logic_error("That shouldn't be possible");
    }
    return buffer;
}

// ---- resends -------------------------------------------------------------------------

int UdpConnection::ManageReliablePackets() {
    struct Resend {
        std::shared_ptr<const std::uint8_t[]> data;
        int length = 0;
    };
    // Due packets are gathered under the lock and written after it. The shared pointers keep the
    // bytes alive if an acknowledgement erases a packet in between, in which case it may go out
    // once more.
    std::vector<Resend> resends;
    std::string giveUpReason;
    const std::int64_t now = runtime_->NowMs();
    {
        std::lock_guard lock(sentMutex_);
        for (auto it = reliableDataPacketsSent.begin(); it != reliableDataPacketsSent.end();) {
            Packet& packet = it->second;
            const std::int64_t elapsed = now - packet.sentAtMs;
            if (elapsed >= DisconnectTimeoutMs) {
                // Only the first failure is put into words, as one reason is enough for the
                // disconnect; the loop goes on through the remaining packets.
                if (giveUpReason.empty())
                    giveUpReason = "Reliable packet " + std::to_string(packet.Id) +
                                   " (size=" + std::to_string(packet.Length) + ") was not ack'd after " +
                                   std::to_string(elapsed) + "ms (" + std::to_string(packet.Retransmissions) +
                                   " resends)";
                it = reliableDataPacketsSent.erase(it);
                continue;
            }
            // NextTimeoutMs counts from the first send, not from the latest resend, so it is
            // compared with the whole age.
            if (elapsed < packet.NextTimeoutMs) {
                ++it;
                continue;
            }
            ++packet.Retransmissions;
            // Zero means no limit. With a limit of 3, a packet is resent three times and given up
            // when it falls due a fourth time.
            if (ResendLimit != 0 && packet.Retransmissions > ResendLimit) {
                if (giveUpReason.empty())
                    giveUpReason = "Reliable packet " + std::to_string(packet.Id) +
                                   " (size=" + std::to_string(packet.Length) + ") was not ack'd after " +
                                   std::to_string(packet.Retransmissions) + " resends (" + std::to_string(elapsed) +
                                   "ms)";
                it = reliableDataPacketsSent.erase(it);
                continue;
            }
            // Each resend moves the due age further out: at 300 ms with multiplier 1.5 the step is
            // 450, so the next resend is due at age 750 ms, unless MaxAdditionalResendDelayMs
            // makes the step smaller.
            const float grown = static_cast<float>(packet.NextTimeoutMs) * resendPingMultiplier_.load();
            packet.NextTimeoutMs += static_cast<int>(std::min(grown, static_cast<float>(MaxAdditionalResendDelayMs)));
            resends.push_back({packet.Data, packet.Length});
            ++it;
        }
    }
    // Incomplete fragment sets have no timer in this class; their expiry rides on the resend pass.
    FragmentReceiver.PruneExpired();

    int resent = 0;
    for (const Resend& resend : resends) {
        // Another thread may dispose the connection between two writes; the remaining packets are
        // then pointless.
        if (State() == ConnectionState::NotConnected && IsDisposed()) break;
        try {
            WriteBytesToConnection({resend.data.get(), static_cast<std::size_t>(resend.length)});
            Statistics.LogMessageResent();
            ++resent;
        } catch (const std::logic_error&) {
            DisconnectInternal(SkiffInternalErrors::ConnectionDisconnected,
                               "Could not resend data as connection is no longer connected");
            return resent;
        } catch (...) {
            // One packet's failure does not stop the pass.
        }
    }
    // Done after sentMutex_ is released, because Dispose locks it and the mutex is not recursive.
    if (!giveUpReason.empty()) DisconnectInternal(SkiffInternalErrors::ReliablePacketWithoutResponse, giveUpReason);
    return resent;
}

// ---- receiving -----------------------------------------------------------------------

void UdpConnection::ReceiveDatagram(std::span<const std::uint8_t> datagram) {
    constexpr int prefix = BytePrepender::RANDOM_BYTES_AT_START;
    if (static_cast<int>(datagram.size()) < prefix) {
        if (Logger) Logger->WriteInfo("We'll ignore a message where bytes remaining is already negative on receive!");
        return;
    }
    const auto packet = datagram.subspan(prefix);
    // An empty range also satisfies all_of, so a datagram holding nothing but the prefix is
    // dropped here and the reader made below has at least one byte.
    if (std::all_of(packet.begin(), packet.end(), [](std::uint8_t b) { return b == 0; })) {
        if (Logger)
            Logger->WriteInfo("Received " + std::to_string(packet.size()) +
                              " bytes which were all 0 ... we'll ignore those!");
        return;
    }
    MessageReader* reader = MessageReader::Get(packet);
    // HandleReceive takes the reader over, so it must not be touched or recycled after this call.
    HandleReceive(reader, reader->Length);
}

void UdpConnection::Deliver(MessageReader* reader, int dataOffset, int length, SendOption option) {
    // Hides the header from the handler: a 20-byte reliable packet with dataOffset 3 is delivered
    // with Length 17. The reader is handed on with the event, so callers release their ownership
    // first.
    reader->Length = length - dataOffset;
    reader->Offset = dataOffset;
    reader->SetPosition(0);
    InvokeDataReceived(reader, option);
}

void UdpConnection::HandleReceive(MessageReader* message, int bytesReceived) {
    // Owns the reader on every path: a return without release() leaves it to this object's
    // destructor.
    PooledReader owned(message);
    // The packet must lie inside the reader's buffer, whatever the caller claims.
    const int n = std::min(bytesReceived, message->BufferSize());
    if (n < 1 || IsDisposed()) return;
    const std::uint8_t option = message->Buffer()[0];
    Trace([&] {
        return EndPointText() + " Received " + std::to_string(n) + " bytes, option " +
               std::string(SendOptionName(option)) + ": " + message->GetMsgContent(100) + " " + message->ToString();
    });

    const bool hasId = option == 1 || option == 2 || option == 8 || option == 10 || option == 12;
    // An id takes bytes 1 and 2, so these options need three bytes; without this check
    // GetIdFromBuffer would read past what was received.
    if (hasId && n < 3) {
        Statistics.LogInvalidReceive();
        if (Logger)
            Logger->WriteWarning(EndPointText() + " Dropping a " + std::string(SendOptionName(option)) + " packet of " +
                                 std::to_string(n) + " bytes without its id");
        return;
    }
    const std::span<const std::uint8_t> bytes(message->Buffer(), static_cast<std::size_t>(n));

    switch (option) {
        case static_cast<std::uint8_t>(SendOption::None):
            Statistics.LogUnreliableReceive(n - 1, n);
            Deliver(owned.release(), 1, n, SendOption::None);
            return;
        case static_cast<std::uint8_t>(SendOption::Reliable):
            // A duplicate is acknowledged inside the call but returns false, so it is not
            // delivered twice and its reader goes with owned.
            if (ProcessReliableReceive(GetIdFromBuffer(bytes, 1))) {
                Statistics.LogReliableReceive(n - 3, n);
                // Depending on the connection type, the acknowledgement leaves now, so a slow
                // handler cannot delay it, or together with the handler's answers at the flush
                // below.
                if (AcknowledgesBeforeDelivery()) FlushWrites();
                Deliver(owned.release(), 3, n, SendOption::Reliable);
            }
            FlushWrites();  // what the handler answered (and a duplicate's acknowledgement)
            return;
        case static_cast<std::uint8_t>(SendOption::ReliableFragment):
            if (ProcessReliableReceive(GetIdFromBuffer(bytes, 1))) {
                Statistics.LogReliableReceive(n - 3, n);
                if (AcknowledgesBeforeDelivery()) FlushWrites();
                // The fragment receiver is given the real packet size, which may be smaller than
                // the bytesReceived the caller claimed.
                message->Length = n;
                std::weak_ptr<Connection> weak = weak_from_this();
                FragmentReceiver.ReceiveWithHandler(owned.release(), [this, weak](MessageReader* whole, int size) {
                    // The lock keeps the connection alive during delivery; without an owner, the
                    // captured this is not used and the whole message is recycled. Offset 3 skips
                    // the reliable header at its front.
                    if (auto self = weak.lock()) Deliver(whole, 3, size, SendOption::Reliable);
                    else
                        whole->Recycle();
                });
            }
            FlushWrites();
            return;
        case static_cast<std::uint8_t>(UdpSendOption::Hello):
            if (Logger) Logger->WriteInfo(EndPointText() + " Going to ack 'Hello' message now");
            Statistics.LogHelloReceive(n);
            // The result is ignored because a hello delivers nothing here. A repeated hello is
            // acknowledged again, with HelloAckRepeats copies each time.
            ProcessReliableReceive(GetIdFromBuffer(bytes, 1), HelloAckRepeats);
            FlushWrites();
            return;
        case static_cast<std::uint8_t>(UdpSendOption::Disconnect): {
            // Borrowed, not released: the reader goes back when this method returns, so it is
            // valid only during DisconnectRemote. A bare disconnect leaves a Length of 0.
            MessageReader* rest = owned.get();
            rest->Offset = 1;
            rest->Length = n - 1;
            rest->SetPosition(0);
            DisconnectRemote("The remote sent a disconnect request", rest);
            return;
        }
        case static_cast<std::uint8_t>(UdpSendOption::Acknowledgement): ProcessAcknowledgement(*message, n); return;
        case static_cast<std::uint8_t>(UdpSendOption::Ping):
            Statistics.LogPingReceive(n);
            // Pings share the id sequence with messages, so they must enter the window too, or
            // their ids would look like missing packets.
            ProcessReliableReceive(GetIdFromBuffer(bytes, 1));
            FlushWrites();
            return;
        default: {
            std::string first;
            for (int i = 0; i < std::min(n, 20); ++i) first += std::to_string(bytes[i]) + ",";
            if (Logger)
                Logger->WriteInfo(EndPointText() + " Received message which has no valid send option: " + first);
            Statistics.LogUnreliableReceive(n - 1, n);
            return;
        }
    }
}

bool UdpConnection::ProcessReliableReceive(std::uint16_t id, int ackCopies) {
    // The window takes the id and gives the acknowledgement's mask under one lock; the
    // acknowledgement is written before the packet is delivered, built in place. On a
    // receive thread that batches its sends it waits for the caller's FlushWrites, before
    // or after the delivery as AcknowledgesBeforeDelivery says.
    bool accepted = false;
    std::uint8_t mask = 0;
    {
        std::lock_guard lock(windowMutex_);
        accepted = window_.Accept(id);
        mask = window_.MaskFor(id);
    }
    if (!accepted) Statistics.LogDuplicateReceive();
    // Duplicates are acknowledged as well: the earlier acknowledgement may have been lost, and
    // without another the peer would resend until it gives up.
    SendAck(id, mask, ackCopies);
    return accepted;
}

void UdpConnection::SendAck(std::uint16_t id, std::uint8_t mask, int copies) {
    // Acknowledgements have no id of their own and are not stored for resending; a lost one is
    // replaced when the peer resends.
    const std::uint8_t packet[4] = {static_cast<std::uint8_t>(UdpSendOption::Acknowledgement),
                                    static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), mask};
    for (int i = 0; i < copies; ++i) {
        try {
            WriteBytesToConnection(packet);
        } catch (const std::logic_error&) {
            // The connection is going away; the peer will resend.
        }
    }
}

void UdpConnection::ProcessAcknowledgement(const MessageReader& reader, int length) {
    // Any acknowledgement shows that the peer is alive, even one whose ids are settled already, so
    // the count of unanswered pings starts again.
    pingsSinceAck_.store(0);
    const std::span<const std::uint8_t> bytes(reader.Buffer(), static_cast<std::size_t>(length));
    // The mask is read only from a packet of exactly four bytes; a three-byte acknowledgement
    // settles just its own id.
    AcknowledgeMessageIds(GetIdFromBuffer(bytes, 1), length == 4 ? bytes[3] : 0);
    Statistics.LogAcknowledgementReceive(length);
}

void UdpConnection::AcknowledgeMessageIds(std::uint16_t id, std::uint8_t mask) {
    // Every acknowledgement names up to nine ids, most of them settled already: they are
    // looked up under one lock with one clock reading, and the callbacks run after it.
    struct Settled {
        std::int64_t elapsedMs = 0;
        std::function<void()> callback;
    };
    std::array<Settled, 9> settled;
    int count = 0;
    const std::int64_t now = runtime_->NowMs();
    {
        std::lock_guard lock(sentMutex_);
        // Step -1 is the id itself and bit i stands for id - (i + 1): id 100 with mask 00000101
        // settles 100, 99 and 97. The cast wraps, so bit 0 of id 0 means 65535. Each step settles
        // at most one entry, so nine slots are enough.
        for (int i = -1; i < 8; ++i) {
            if (reliableDataPacketsSent.empty() && activePingPackets.empty()) break;  // nothing left to settle
            if (i >= 0 && !(mask & (1u << i))) continue;
            const auto current = static_cast<std::uint16_t>(id - (i + 1));
            if (auto found = reliableDataPacketsSent.find(current); found != reliableDataPacketsSent.end()) {
                // The callback is moved out first, since the packet is blanked below while the
                // callback has yet to run.
                settled[count++] = {now - found->second.sentAtMs, std::move(found->second.AckCallback)};
                auto node = reliableDataPacketsSent.extract(found);
                node.mapped() = {};  // the bytes go now; the node waits for the next send
                if (spareNodes_.size() < kSpareNodes) spareNodes_.push_back(std::move(node));
            } else if (auto ping = activePingPackets.find(current); ping != activePingPackets.end()) {
                // A ping has no callback; its only use here is the round-trip time.
                settled[count++] = {now - ping->second, {}};
                activePingPackets.erase(ping);
            }
        }
    }
    // Ids acknowledged twice, or never sent, are not counted.
    for (int i = 0; i < count; ++i) {
        Statistics.LogReliablePacketAcknowledged();
        if (settled[i].callback) {
            try {
                // A callback may send again, which locks sentMutex_; run inside the loop above it
                // would deadlock. What it throws is swallowed so that the other ids are still
                // counted.
                settled[i].callback();
            } catch (...) {}
        }
        UpdatePing(settled[i].elapsedMs);
    }
}

void UdpConnection::UpdatePing(std::int64_t elapsedMs) {
    std::lock_guard lock(PingLock);
    // Moving average with weight 0.3 for the new sample: a ping of 100 ms and a sample of 200 ms
    // give 130. The lock makes load and store one step, so two workers cannot lose an update.
    pingMs_.store(0.3f * static_cast<float>(elapsedMs) + 0.7f * pingMs_.load());
}

// ---- keep-alive ----------------------------------------------------------------------

void UdpConnection::InitializeKeepAliveTimer() {
    // Needs a shared owner: called from a constructor, the weak pointer would be empty and no tick
    // would do anything.
    std::weak_ptr<Connection> weak = weak_from_this();
    const int interval = keepAliveIntervalMs_.load();
    auto timer = runtime_->CreateTimer(interval, interval, [weak] {
        if (auto self = weak.lock()) static_cast<UdpConnection*>(self.get())->KeepAliveTick();
    });
    std::unique_ptr<TransportTimer> old;
    {
        std::lock_guard lock(timerMutex_);
        old = std::move(keepAliveTimer_);
        keepAliveTimer_ = std::move(timer);
    }
    // Cancelled outside timerMutex_, which a running KeepAliveTick may itself want. Calling this
    // again replaces the timer, so two never stay armed.
    if (old) old->Cancel();
}

void UdpConnection::ResetKeepAliveTimer() {
    // Only the time is stored: the tick re-arms from it, so a send never touches the timer
    // (a timer re-arm per send woke the I/O thread for every message).
    lastReliableSendMs_.store(runtime_->NowMs(), std::memory_order_relaxed);
}

void UdpConnection::DisposeKeepAliveTimer() {
    std::unique_ptr<TransportTimer> old;
    {
        std::lock_guard lock(timerMutex_);
        // Taking the pointer out under the lock makes repeated calls harmless: the tick, Dispose
        // and the destructor may each get here, and the later ones find null.
        old = std::move(keepAliveTimer_);
    }
    if (old) old->Cancel();
}

void UdpConnection::SetKeepAliveInterval(int intervalMs) {
    // Stored even without a timer, so that InitializeKeepAliveTimer picks it up later; an existing
    // timer restarts from now with the new interval.
    keepAliveIntervalMs_.store(intervalMs);
    std::lock_guard lock(timerMutex_);
    if (keepAliveTimer_) keepAliveTimer_->Change(intervalMs, intervalMs);
}

void UdpConnection::KeepAliveTick() {
    if (State() != ConnectionState::Connected) return;
    // A reliable send since the last tick puts the ping one interval after that send.
    const std::int64_t sinceSend = runtime_->NowMs() - lastReliableSendMs_.load(std::memory_order_relaxed);
    const int interval = keepAliveIntervalMs_.load();
    if (sinceSend < interval) {
        std::lock_guard lock(timerMutex_);
        // With an interval of 1500 ms and a reliable send 400 ms ago, the next tick comes in 1100
        // ms. The timer may have been disposed since this tick began, hence the check.
        if (keepAliveTimer_) keepAliveTimer_->Change(interval - sinceSend, interval);
        return;
    }
    // With a limit of 6, six pings go out unanswered and the next due tick disconnects. The count
    // rises before the send, so a ping that fails to leave counts too.
    if (pingsSinceAck_.load() < MissingPingsUntilDisconnect) {
        ++pingsSinceAck_;
        try {
            SendPing();
        } catch (...) {}
        return;
    }
    {
        std::lock_guard lock(sentMutex_);
        activePingPackets.clear();
    }
    // The timer goes first, so no later tick can report the same loss again.
    DisposeKeepAliveTimer();
    DisconnectInternal(SkiffInternalErrors::PingsWithoutResponse,
                       "Sent " + std::to_string(pingsSinceAck_.load()) + " pings that remote has not responded to.");
}

void UdpConnection::SendPing() {
    const std::uint16_t id = TakeReliableId();
    const std::uint8_t packet[3] = {static_cast<std::uint8_t>(UdpSendOption::Ping), static_cast<std::uint8_t>(id >> 8),
                                    static_cast<std::uint8_t>(id)};
    {
        std::lock_guard lock(sentMutex_);
        // Recorded before the write, so a fast acknowledgement finds it. Pings are kept apart from
        // the reliable packets and are therefore not resent.
        activePingPackets[id] = runtime_->NowMs();
    }
    WriteBytesToConnection(packet);
    Statistics.LogReliableSend(0);
}

// ---- disconnect and disposal ---------------------------------------------------------

bool UdpConnection::SendDisconnectPacket(const MessageWriter* writer, bool requireConnected) {
    std::vector<std::uint8_t> packet;
    {
        // Check and change happen under one lock, so of several threads ending the connection just
        // one goes on to send the packet. With requireConnected, a connection still being set up
        // is refused and keeps its state.
        std::lock_guard lock(connectionLock_);
        const ConnectionState state = State();
        if (state == ConnectionState::NotConnected) return false;
        if (requireConnected && state != ConnectionState::Connected) return false;
        StoreState(ConnectionState::NotConnected);
    }
    if (writer != nullptr && writer->Length > 0 && writer->SendOption == SendOption::None) {
        // Works on a copy, so the caller's writer stays unchanged and can serve several
        // connections. The first byte, the writer's option, becomes the disconnect option; a
        // missing, empty or reliable writer gives a packet of that single byte.
        packet.assign(writer->Buffer.begin(), writer->Buffer.begin() + writer->Length);
        packet[0] = static_cast<std::uint8_t>(UdpSendOption::Disconnect);
    } else {
        packet = {static_cast<std::uint8_t>(UdpSendOption::Disconnect)};
    }
    try {
        // Errors are swallowed because the state has already changed: true tells that this call
        // ended the connection, not that the packet left.
        WriteBytesToConnectionSync(packet);
    } catch (...) {}
    return true;
}

void UdpConnection::Dispose(bool disposing) {
    if (disposing) {
        // Stopped before the tables are cleared, so no new tick starts that could add a ping to
        // them afterwards.
        DisposeKeepAliveTimer();
        {
            std::lock_guard lock(sentMutex_);
            activePingPackets.clear();
            reliableDataPacketsSent.clear();  // their callbacks never run
            spareNodes_.clear();
        }
        FragmentReceiver.Dispose();
    }
    NetworkConnection::Dispose(disposing);
}

// ---- diagnostics ---------------------------------------------------------------------

int UdpConnection::PendingReliableCount() const {
    std::lock_guard lock(sentMutex_);
    // Counts packets awaiting an acknowledgement, without pings, which have their own count below.
    return static_cast<int>(reliableDataPacketsSent.size());
}

int UdpConnection::PendingPingCount() const {
    std::lock_guard lock(sentMutex_);
    return static_cast<int>(activePingPackets.size());
}

int UdpConnection::MissingIdCount() const {
    std::lock_guard lock(windowMutex_);
    return window_.MissingCount();
}

void UdpConnection::SetReceiveWindowLastForTesting(std::uint16_t last) {
    std::lock_guard lock(windowMutex_);
    // Lets a test place the window just below 65535 and exercise the wrap without receiving
    // thousands of packets first.
    window_.ResetTo(last);
}

}  // namespace scrivora
