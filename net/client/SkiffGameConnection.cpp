// Parses the relay's packets on the transport thread with every count and length bounded, and
// queues them for the main thread.
#include "net/client/SkiffGameConnection.h"

#include <algorithm>

#include "core/log/LogHelper.h"
#include "net/relay/SkiffLogger.h"
#include "transport/MessageReader.h"
#include "transport/MessageWriter.h"

namespace scrivora {

namespace {

// Runs on the transport thread, from the catch blocks of HandleMessage. It must be called before
// the packet is recycled, because it still reads the packet's bytes. The handled text lists the
// messages parsed so far.
void ReportBadPayload(RelayClientHooks& hooks, const MessageReader& packet, const std::exception& e,
                      const std::string& handled) {
    LogHelper::Error(std::string("Encountered bad payload: ") + e.what());
    // The byte count is Offset + Length, not Length alone, because GetMsgContent dumps from the
    // start of the buffer and so includes whatever precedes the payload.
    LogHelper::Error("ParentMessage\n" + packet.ToString() + "\nParent message Bytes (" +
                     std::to_string(packet.Offset + packet.Length) + "):\n" +
                     SkiffGameConnection::GetMsgContent(packet) + "\n\n" + handled);
    hooks.MarkShouldSendLogs("bad payload");
}

// Translates the relay's refusal into the reason the connection is then closed with. Codes without
// a case of their own end as DCReason::System, so a newly added code disconnects with that until
// it gets a line here.
DCReason ReasonForJoinError(CreateOrJoinErrorCode code) {
    switch (code) {
        case CreateOrJoinErrorCode::LobbyFull: return DCReason::LobbyFull;
        case CreateOrJoinErrorCode::GameNotFound: return DCReason::InvalidRegisterState;
        case CreateOrJoinErrorCode::AlreadyInGame: return DCReason::AccountAlreadyRegisteredInGame;
        default: return DCReason::System;
    }
}

}  // namespace

// Subscribing happens here and not in the constructor because the callbacks need a weak pointer to
// the finished object. Being weak, they don't keep the game connection alive through the handler's
// events; the caller's shared pointer does.
std::shared_ptr<SkiffGameConnection> SkiffGameConnection::Create(
    const std::shared_ptr<SkiffConnectionHandler>& handler) {
    auto connection = std::make_shared<SkiffGameConnection>(handler);
    std::weak_ptr<SkiffGameConnection> weak = connection;
    connection->disconnectSubscription_ = handler->OnDisconnected.Subscribe([weak](const DisconnectInfoPair& pair) {
        if (auto self = weak.lock()) self->ForwardDisconnectEvent(pair);
    });
    // The listener owns the reader, so it must be recycled even when the game connection is
    // already gone. HandleMessage does so in the other branch.
    connection->messageSubscription_ = handler->OnMessage.Subscribe([weak](MessageReader* reader) {
        if (auto self = weak.lock()) self->HandleMessage(reader);
        else
            reader->Recycle();
    });
    return connection;
}

// The handler is held weakly, but its hooks and logger are kept as shared pointers, so logging and
// reporting still work after the handler is gone. With no live handler, substitutes are created
// and neither pointer is left null.
SkiffGameConnection::SkiffGameConnection(std::weak_ptr<SkiffConnectionHandler> handler)
    : connHandler_(std::move(handler)) {
    const auto live = connHandler_.lock();
    hooks_ = live ? live->Hooks() : std::make_shared<RelayClientHooks>();
    logger_ = live ? live->Logger() : std::make_shared<SkiffLogger>();
}

SkiffGameConnection::~SkiffGameConnection() = default;

void SkiffGameConnection::Info(const std::string& text) const { logger_->WriteInfo(text); }
void SkiffGameConnection::Warn(const std::string& text) const { logger_->WriteWarning(text); }

// Unsubscribes first so that no new packets or disconnects are delivered here, then sets the flag
// that makes actions already queued do nothing. Clearing the events drops the listeners, so the
// object can't be reused for another connection.
void SkiffGameConnection::Destroy() {
    if (auto handler = connHandler_.lock()) {
        handler->OnDisconnected.Unsubscribe(disconnectSubscription_);
        handler->OnMessage.Unsubscribe(messageSubscription_);
    }
    destroyed_ = true;
    OnJoinSuccess.Clear();
    OnCreatedSuccess.Clear();
    OnJoinError.Clear();
    OnGameData.Clear();
    OnPresenceChanged.Clear();
    OnDisconnected.Clear();
    OnSystemMsg.Clear();
}

// The handler raises its OnDisconnected before this returns, and that leads through
// ForwardDisconnectEvent to Destroy. After ending a live connection, callers should therefore
// expect this object's listeners to be gone.
void SkiffGameConnection::DisconnectManually(DCReason reason) {
    if (auto handler = connHandler_.lock()) handler->DisconnectManually(reason);
}

bool SkiffGameConnection::Connected() const {
    auto handler = connHandler_.lock();
    return handler && handler->IsConnected();
}

// Wraps one tagged message in a reliable packet. A null record sends the tag with an empty body,
// as CreateGame does. If the handler is gone nothing is sent and no error is raised; other
// failures are rethrown for the public methods to log.
void SkiffGameConnection::SendTagged(PlayerMessageTags tag, const MsgRW* record) {
    auto handler = connHandler_.lock();
    if (!handler) return;
    MessageWriter* writer = MessageWriter::Get(SendOption::Reliable);
    try {
        writer->StartMessage(static_cast<std::uint8_t>(tag));
        if (record != nullptr) record->WriteTo(*writer);
        writer->EndMessage();
        handler->SendMessage(*writer);
    } catch (...) {
        // SendMessage leaves the writer with its caller, so it has to be recycled on this path as
        // well as on the normal one.
        writer->Recycle();
        throw;
    }
    writer->Recycle();
}

void SkiffGameConnection::CreateGame() {
    if (!Connected()) {
        Warn("Unable to create new game: NO CONNECTION");
        return;
    }
    Info("Sending create game message ...");
    try {
        SendTagged(PlayerMessageTags::CreateGame, nullptr);
    } catch (const std::exception&) {
        Warn("Error sending create game message!");
    }
}

namespace {
class JoinGameRequest final : public MsgRW {
public:
    explicit JoinGameRequest(std::int32_t id) : gameId(id) {}
    void WriteTo(MessageWriter& writer) const override { writer.Write(gameId); }
    void ReadFrom(MessageReader& reader) override { gameId = reader.ReadInt32(); }
    std::int32_t gameId;
};
}  // namespace

void SkiffGameConnection::JoinGame(std::int32_t gameId) {
    if (!Connected()) {
        Warn("Unable to join game '" + std::to_string(gameId) + "': NO CONNECTION");
        return;
    }
    Info("Connection established. Trying to join game ...");
    try {
        JoinGameRequest request(gameId);
        SendTagged(PlayerMessageTags::JoinGame, &request);
    } catch (const std::exception&) {
        Warn("Error sending join game message!");
    }
}

// Has no connection check of its own, unlike the lobby requests: a failed send shows up only as a
// logged error with the payload size, and the caller isn't told.
void SkiffGameConnection::BroadcastMessage(std::span<const std::uint8_t> bytes, const SkiffPresence& from) {
    try {
        GameDataMsg message;
        message.SenderID = from.PlayfabUserId;
        message.Bytes.assign(bytes.begin(), bytes.end());
        SendTagged(PlayerMessageTags::GameDataBroadcast, &message);
    } catch (const std::exception& e) {
        logger_->WriteError("[SkiffIO] Got exception " + std::string(e.what()) + " while sending " +
                            std::to_string(bytes.size()) + " bytes");
    }
}

// A null list and an empty list give the same message, one with no recipient ids added.
void SkiffGameConnection::SendMessageToPlayers(std::span<const std::uint8_t> bytes, const SkiffPresence& from,
                                               const std::vector<SkiffPresence>* toPlayers) {
    try {
        SelectiveGameDataMsg message;
        message.SenderID = from.PlayfabUserId;
        if (toPlayers != nullptr)
            for (const auto& player : *toPlayers) message.ToPlayerIds.push_back(player.PlayfabUserId);
        message.Bytes.assign(bytes.begin(), bytes.end());
        SendTagged(PlayerMessageTags::GameDataSelective, &message);
    } catch (const std::exception& e) {
        LogHelper::Error("[SkiffIO] Got exception " + std::string(e.what()) + " while sending " +
                         std::to_string(bytes.size()) + " bytes");
    }
}

void SkiffGameConnection::RequestKick(const KickRequest& kickRequest) {
    if (!Connected()) {
        Warn("Unable to kick player: NO CONNECTION");
        return;
    }
    if (IsBlank(kickRequest.TargetPlayerId)) {
        Warn("Unable to kick player: no player ID");
        return;
    }
    Info("Sending kick message for player '" + kickRequest.TargetPlayerId + " '" +
         (kickRequest.HasTranslateKey() ? "(Msg: " + *kickRequest.TranslateKeyName + ")" : "(No Message supplied)"));
    try {
        SendTagged(PlayerMessageTags::KickRequest, &kickRequest);
    } catch (const std::exception&) {
        Warn("Error sending kick message!");
    }
}

void SkiffGameConnection::SetGameRunning(bool isOngoing) {
    if (!Connected()) {
        Warn("Unable to toggle game state: NO CONNECTION");
        return;
    }
    SetMatchStateMsg message;
    message.State = isOngoing ? MatchState::InGame : MatchState::InLobby;
    Info("Sending message to set game state to '" + EnumToString(message.State) + "'");
    try {
        SendTagged(PlayerMessageTags::SetMatchState, &message);
    } catch (const std::exception&) {
        Warn("Error sending state message!");
    }
}

// Called on the transport thread; the action runs later on the main thread. The destroyed flag is
// tested when the action runs, not when it is queued: if a packet holds a refused join followed by
// game data, the first action disconnects and destroys this object, and the second must not raise
// anything.
void SkiffGameConnection::Queue(std::function<void(SkiffGameConnection&)> raise) {
    auto handler = connHandler_.lock();
    if (!handler) return;
    std::weak_ptr<SkiffGameConnection> weak = weak_from_this();
    handler->EnqueueOnMainThread([weak, raise = std::move(raise)] {
        if (auto self = weak.lock(); self && !self->destroyed_) raise(*self);
    });
}

// Lists bytes as decimals, each followed by a comma, so 1, 0, 255 becomes "1,0,255,". The end is
// capped at the buffer size because Offset and Length may not be trustworthy in a bad packet:
// Offset 3 and Length 10 in a buffer of 8 prints 8 bytes.
std::string SkiffGameConnection::GetMsgContent(const MessageReader& reader) {
    const int end = std::min(reader.Offset + reader.Length, reader.BufferSize());
    std::string text;
    for (int i = 0; i < end; ++i) text += std::to_string(reader.Buffer()[i]) + ",";
    return text;
}

void SkiffGameConnection::HandleMessage(MessageReader* packetReader) {
    if (packetReader == nullptr) return;
    // Everything below is read from the relay's bytes: the records bound every count and
    // length, and a failure drops the rest of this packet only.
    std::string handled = "==================\nMessages that were handled in this parent:\n";
    try {
        // One packet may carry several messages. An empty packet skips the loop and is just
        // recycled.
        while (packetReader->Position() < packetReader->Length) {
            MessageReader message = packetReader->ParseNextMessageSharedBuffer();
            // Added before the message is decoded, so when a record fails to read, the last entry
            // in the report is the message that failed.
            handled += message.ToString() + "\n";
            switch (static_cast<PlayerMessageTags>(message.Tag)) {
                case PlayerMessageTags::CreateGame: {
                    GameCreatedMsg answer;
                    answer.ReadFrom(message);
                    // The lambda captures the decoded record, never the reader, since the packet
                    // is recycled before the main thread is sure to have run it. The error branch
                    // also belongs there, as it raises listeners and disconnects.
                    Queue([answer](SkiffGameConnection& self) {
                        if (answer.Error == CreateOrJoinErrorCode::None) self.OnCreatedSuccess.Invoke(answer);
                        else
                            self.HandleJoinError(answer.Error);
                    });
                    break;
                }
                case PlayerMessageTags::JoinGame: {
                    JoinGameMsg answer;
                    answer.ReadFrom(message);
                    Queue([answer](SkiffGameConnection& self) {
                        if (answer.Error == CreateOrJoinErrorCode::None) self.OnJoinSuccess.Invoke(answer);
                        else
                            self.HandleJoinError(answer.Error);
                    });
                    break;
                }
                case PlayerMessageTags::PresenceChanged: {
                    MatchPresenceMsg presence;
                    presence.ReadFrom(message);
                    Queue([presence](SkiffGameConnection& self) { self.OnPresenceChanged.Invoke(presence); });
                    break;
                }
                case PlayerMessageTags::GameDataBroadcast: {
                    GameDataMsg data;
                    data.ReadFrom(message);
                    Queue([data = std::move(data)](SkiffGameConnection& self) { self.OnGameData.Invoke(data); });
                    break;
                }
                case PlayerMessageTags::GameDataSelective: {
                    SelectiveGameDataMsg selective;
                    selective.ReadFrom(message);
                    // Recipient ids are dropped here, so listeners get selective and broadcast
                    // data through the same event and can't tell them apart.
                    GameDataMsg data;
                    data.SenderID = std::move(selective.SenderID);
                    data.Bytes = std::move(selective.Bytes);
                    Queue([data = std::move(data)](SkiffGameConnection& self) { self.OnGameData.Invoke(data); });
                    break;
                }
                case PlayerMessageTags::SystemMsg: {
                    const SystemMessages notice = ReadSystemMessage(message);
                    Queue([notice](SkiffGameConnection& self) { self.OnSystemMsg.Invoke(notice); });
                    break;
                }
                // An unknown tag costs only that message; the loop goes on with the next one in
                // the packet.
                default: Warn("We received a msg with unknown message type: " + std::to_string(message.Tag)); break;
            }
        }
    } catch (const InvalidDataError& e) {
        // Malformed data gets the full dump and a request for logs, whereas the general handler
        // below only logs the exception. The specific types must stay ahead of std::exception, or
        // it would catch them first. Messages queued before the failure still run.
        ReportBadPayload(*hooks_, *packetReader, e, handled);
    } catch (const std::out_of_range& e) {  // a fixed-size field cut short
        ReportBadPayload(*hooks_, *packetReader, e, handled);
    } catch (const std::exception& e) {
        LogHelper::Exception(e);
    }
    // Reached after success and after each handled exception, and kept last because the reports
    // above read the packet.
    packetReader->Recycle();
}

// Runs on the main thread from a queued action. Listeners are told before the disconnect because
// disconnecting destroys this object and clears OnJoinError. With a full lobby on a live
// connection they get true and LobbyFull, then the connection ends with DCReason::LobbyFull.
void SkiffGameConnection::HandleJoinError(CreateOrJoinErrorCode errorCode) {
    Warn("Got error code " + EnumToString(errorCode));
    auto handler = connHandler_.lock();
    OnJoinError.Invoke(handler && handler->IsConnected(), errorCode);
    DisconnectManually(ReasonForJoinError(errorCode));
}

// Raised directly on the thread that saw the disconnect, not through Queue, since the handler
// discards queued work on a disconnect. Destroy must come second: it clears the very event being
// raised here.
void SkiffGameConnection::ForwardDisconnectEvent(const DisconnectInfoPair& reasonAndStats) {
    OnDisconnected.Invoke(reasonAndStats);
    Destroy();
}

}  // namespace scrivora
