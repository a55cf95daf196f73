#pragma once
// Speaks the relay session protocol over the active relay connection: parses every packet
// the relay sends on the transport thread and queues each result for the main thread as
// one of its events; builds and sends the client's relay messages; turns a create or join
// error into a disconnect with a matching DCReason. One per won connect race.
//
// Every event except OnDisconnected is raised on the main thread (through the handler's
// queue, in arrival order, only while connected). OnDisconnected is raised on the thread
// that saw the disconnect; Destroy follows it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/client/SkiffConnectionHandler.h"
#include "net/party/SkiffPresence.h"
#include "net/relay/RelayRecords.h"
#include "platform/runtime/Event.h"

namespace scrivora {

class SkiffGameConnection : public std::enable_shared_from_this<SkiffGameConnection> {
public:
    // Subscribes to the handler's disconnect and message events.
    static std::shared_ptr<SkiffGameConnection> Create(const std::shared_ptr<SkiffConnectionHandler>& handler);
    explicit SkiffGameConnection(std::weak_ptr<SkiffConnectionHandler> handler);
    ~SkiffGameConnection();

    // Unsubscribes from the handler and removes every listener of all events.
    void Destroy();
    void DisconnectManually(DCReason reason);

    void CreateGame();
    void JoinGame(std::int32_t gameId);
    void BroadcastMessage(std::span<const std::uint8_t> bytes, const SkiffPresence& from);
    // Without targets (nullptr) the id list is empty.
    void SendMessageToPlayers(std::span<const std::uint8_t> bytes, const SkiffPresence& from,
                              const std::vector<SkiffPresence>* toPlayers);
    void RequestKick(const KickRequest& kickRequest);
    void SetGameRunning(bool isOngoing);

    // Transport thread: the reader of a whole packet, recycled at the end.
    void HandleMessage(MessageReader* packetReader);
    // The thread that saw the disconnect.
    void ForwardDisconnectEvent(const DisconnectInfoPair& reasonAndStats);

    // "1,0,3," for the bytes 1, 0, 3 of the reader's buffer up to offset plus length.
    static std::string GetMsgContent(const MessageReader& reader);

    platform::Event<const JoinGameMsg&> OnJoinSuccess;
    platform::Event<const GameCreatedMsg&> OnCreatedSuccess;
    platform::Event<bool, CreateOrJoinErrorCode> OnJoinError;  // (relay connection still up, code)
    platform::Event<const GameDataMsg&> OnGameData;
    platform::Event<const MatchPresenceMsg&> OnPresenceChanged;
    ThreadSafeEvent<const DisconnectInfoPair&> OnDisconnected;
    platform::Event<SystemMessages> OnSystemMsg;

private:
    void HandleJoinError(CreateOrJoinErrorCode errorCode);
    bool Connected() const;
    // Takes a Reliable writer, writes one tagged message and sends it; the writer is
    // recycled also when writing fails (the error reaches the caller, which logs it).
    void SendTagged(PlayerMessageTags tag, const MsgRW* record);
    // Queues an event for the main thread; it is dropped when this connection is gone by then.
    void Queue(std::function<void(SkiffGameConnection&)> raise);
    void Info(const std::string& text) const;
    void Warn(const std::string& text) const;

    std::weak_ptr<SkiffConnectionHandler> connHandler_;
    // The handler's hooks, held here for packets read after the handler is gone.
    std::shared_ptr<RelayClientHooks> hooks_;
    // The handler's logger, so lines from transport threads carry the client's name.
    std::shared_ptr<SkiffLogger> logger_;
    std::uint64_t disconnectSubscription_ = 0;
    std::uint64_t messageSubscription_ = 0;
    bool destroyed_ = false;
};

}  // namespace scrivora
