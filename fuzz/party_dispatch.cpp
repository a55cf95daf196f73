// Party-message payloads from peers through MessageDispatcher::OnDataMsgRecd: any bytes are
// logged and dropped or delivered, never a crash. Every delivered message must re-encode to
// a payload that decodes again, and give its JSON form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "core/log/LogHandler.h"
#include "match/MatchMessageCatalog.h"
#include "match/accolades/AccoladeMessages.h"
#include "match/chain/GameChainState.h"
#include "modes/ai/ml/MLModeMessages.h"
#include "modes/chain/ChainModeMessages.h"
#include "modes/sync/SyncModeMessages.h"
#include "platform/codec/JsonText.h"
#include "net/party/DrawingMessages.h"
#include "net/party/GameSpecRecord.h"
#include "net/party/LobbyCanvasMessages.h"
#include "net/party/MessageDispatcher.h"
#include "net/party/PartyMessageCatalog.h"
#include "net/party/PartyPayload.h"
#include "net/party/SyncedTimerState.h"

using namespace scrivora;

namespace {

// Encodes a delivered message, looks its type up by the leading header byte and decodes the rest
// into a fresh instance. The handlers made by RegisterAll call it for each message they receive.
// It requires that the second decode succeeds but does not compare fields, so a value changed on
// the way goes unnoticed here.
void CheckRoundTrip(const PartyMessage& message) {
    Bytes payload;
    PartyPayload::TryGetMsgAsBytes(message, payload);  // a refused payload is still built
    const MessageType* type = PartyMessageTypes::Headers().FindByHeader(payload.at(0));
    if (type == nullptr) std::abort();
    auto again = type->create();
    // The body starts after the header byte: of a 10-byte payload, byte 0 chose the type and the
    // other 9 are decoded.
    if (!again->DecodeBody(std::span<const std::uint8_t>(payload).subspan(1)).Ok()) std::abort();
    (void)platform::DumpJson(message.ToJson());  // peers' text may be invalid UTF-8
}

// The fold over the comma operator registers one handler per listed type, in list order. Each
// handler ignores the sender and aborts on a null message.
template <class... T>
void RegisterAll(MessageDispatcher& dispatcher) {
    (dispatcher.Register<T>([](const std::shared_ptr<T>& message, const SkiffPresence&) {
        if (message == nullptr) std::abort();
        CheckRoundTrip(*message);
    }),
     ...);
}

// Builds the dispatcher on the first call and returns the same one afterwards, so inputs share it
// and set-up is paid for once. The object is never deleted; the static pointer keeps it reachable,
// which keeps a leak checker quiet.
MessageDispatcher& Dispatcher() {
    static MessageDispatcher* dispatcher = [] {
        EngineLog::SetHandler(std::make_shared<SilentLogHandler>());
        DeclareNetPartyMessages();
        DeclareMatchPartyMessages();
        DeclareChainPartyMessages();
        DeclareSyncModePartyMessages();
        DeclareMLModePartyMessages();
        // Runs after every Declare call and before the first handler is registered; a new message
        // family's Declare call belongs above it.
        MessageDispatcher::InitTypes();
        auto* made = new MessageDispatcher();
        namespace gm = CommonGameModeMessages;
        namespace lm = LobbyMessages;
        // Every class but HostIssuedLineDeletion, which stays without handler.
        RegisterAll<GameSpec, SyncedTimerState, gm::CallUpdateColorPrecise, gm::CallUpdatePositionPrecise,
                    gm::AddSingleLine, gm::MsgDrawingFinished, gm::RecordDrawingV, gm::RemoveDrawing, gm::CallClear,
                    gm::CallDeletePrecise, gm::CallDeleteRow, gm::CallUpdateColorRow, gm::DrawingLookupState,
                    gm::CallDeleteBulk, gm::RecordDrawingR, CommonMessages::RequestLobbyDrawingLineCount,
                    CommonMessages::RequestLobbyDrawingState, lm::AddLobbyDrawLine, lm::CallLobbyClear,
                    lm::CallLobbyDeletePrecise, lm::CallLobbyDrawingPlayerLeft, lm::CallLobbyDrawingResync,
                    lm::CallLobbyUpdatePrecise, lm::CallLobbyDrawingLineCountResync>(*made);
        namespace cm = ChainModeMessages;
        // These lists are kept by hand: a message class left out gets no handler, so its payloads
        // never reach the round-trip check.
        RegisterAll<gm::GameChainState, AccoladeMessages::AccoladeState, AccoladeMessages::ClientAccoladeData,
                    cm::ChainModeState, cm::ChainRoundEndState, cm::SendWordAccept, cm::MsgVote,
                    cm::WordMatchVotingResult, cm::CuratedDrawingChoiceMsg>(*made);
        namespace sm = SyncModeMessages;
        RegisterAll<sm::SyncModeState, sm::GuessedCorrectly, sm::DisplayGuess>(*made);
        RegisterAll<MLModeState>(*made);
        return made;
    }();
    return *dispatcher;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The whole input is the payload, with no selector byte taken off, so its first byte is
    // already the message header.
    Dispatcher().OnDataMsgRecd(nullptr, SkiffPresence::Unknown(), std::span<const std::uint8_t>(data, size));
    return 0;
}
