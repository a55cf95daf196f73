/*
 * Describes each message as plain data: a header number, a type name and a field list that ties a
 * wire number and a name to a member. The classes hold no behaviour; what a message does is
 * decided where it is handled, for many of them in GameMsgRouter. A message with an empty field
 * list says everything by its arrival and its sender. None of them carries the sender's id, so a
 * handler that needs it takes it from the presence that comes with the message.
 */
#pragma once
// The common party messages of a running match that are not drawing operations: loading
// done, word choices, guesses, confetti, match over, pause, confirmations, too few
// players, and the rejoin syncs. Every constructor leaves the fields zero or empty. (The
// drawing operations of this container are in net/party/DrawingMessages.h.)
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/SerializableV2.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"
#include "net/sync/SyncEnums.h"

namespace scrivora::CommonGameModeMessages {

using platform::proto::Field;
using platform::proto::Fields;

class PlayerFinishedLoadingMatch final : public PartyMessageOf<PlayerFinishedLoadingMatch> {
public:
    // Header numbers differ across the classes of this file, CommonConnectionMessages and
    // CommonMessages. A new message needs a number that none of them uses, and a changed number no
    // longer matches peers that still use the old one.
    static constexpr PartyMessageHeader kPartyMessageHeader{12};
    static constexpr std::string_view kTypeName = "PlayerFinishedLoadingMatch";
    static constexpr auto ProtoFields() { return Fields(); }
};

class ReceiveWordChoiceIdx final : public PartyMessageOf<ReceiveWordChoiceIdx> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{23};
    static constexpr std::string_view kTypeName = "ReceiveWordChoiceIdx";
    // One unsigned byte, so 0 to 255; assigning 256 would wrap to 0. A received 0 cannot be told
    // from an index that was never set.
    std::uint8_t Index = 0;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Index", &ReceiveWordChoiceIdx::Index)); }
};

class ReceiveWordChoiceStr final : public PartyMessageOf<ReceiveWordChoiceStr> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{24};
    static constexpr std::string_view kTypeName = "ReceiveWordChoiceStr";
    std::string Word;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Word", &ReceiveWordChoiceStr::Word)); }
};

class SendGuess final : public PartyMessageOf<SendGuess> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{26};
    static constexpr std::string_view kTypeName = "SendGuess";
    std::string Guess;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Guess", &SendGuess::Guess)); }
};

// Confetti at a point of the main camera's view; dropped silently without a handler.
class ConfettiMsg final : public PartyMessageOf<ConfettiMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{29};
    static constexpr std::string_view kTypeName = "ConfettiMsg";
    static constexpr bool kIgnoreMissingHandler = true;
    SerializableV2 ViewPosition;
    static constexpr auto ProtoFields() { return Fields(Field(1, "ViewPosition", &ConfettiMsg::ViewPosition)); }
};

class MatchOver final : public PartyMessageOf<MatchOver> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{34};
    static constexpr std::string_view kTypeName = "MatchOver";
    static constexpr auto ProtoFields() { return Fields(); }
};

class SetPause final : public PartyMessageOf<SetPause> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{38};
    static constexpr std::string_view kTypeName = "SetPause";
    bool Paused = false;
    bool ShowVisuals = false;
    // A sender that sets no reason announces a User pause, so a pause with another cause has to
    // fill this in.
    PauseReason Reason = PauseReason::User;
    static constexpr auto ProtoFields() {
        return Fields(Field(1, "Paused", &SetPause::Paused), Field(2, "ShowVisuals", &SetPause::ShowVisuals),
                      Field(3, "Reason", &SetPause::Reason));
    }
};

class MsgConfirm final : public PartyMessageOf<MsgConfirm> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{40};
    static constexpr std::string_view kTypeName = "MsgConfirm";
    bool IsAutoAccept = false;
    static constexpr auto ProtoFields() { return Fields(Field(1, "IsAutoAccept", &MsgConfirm::IsAutoAccept)); }
};

class NotEnoughPlayers final : public PartyMessageOf<NotEnoughPlayers> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{45};
    static constexpr std::string_view kTypeName = "NotEnoughPlayers";
    static constexpr auto ProtoFields() { return Fields(); }
};

// Its arrival alone completes the drawing lookup step of a rejoin, which is why the router takes
// it from the host only.
class DrawingLookupSyncDone final : public PartyMessageOf<DrawingLookupSyncDone> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{94};
    static constexpr std::string_view kTypeName = "DrawingLookupSyncDone";
    static constexpr auto ProtoFields() { return Fields(); }
};

// The host answers the sender with the whole game chain, at most once per resync window for each
// player.
class GameChainSyncRequest final : public PartyMessageOf<GameChainSyncRequest> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{95};
    static constexpr std::string_view kTypeName = "GameChainSyncRequest";
    static constexpr auto ProtoFields() { return Fields(); }
};

// Audience confetti per streaming platform, thrown at the end of a match.
class ConfettiBombMsg final : public PartyMessageOf<ConfettiBombMsg> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{202};
    static constexpr std::string_view kTypeName = "ConfettiBombMsg";
    // Signed counts, which the receiving router does not take as they come: it clamps them from 0
    // to its configured maximum and drops platforms it does not list.
    WireOrderedMap<Platform, std::int32_t> Count;
    static constexpr auto ProtoFields() { return Fields(Field(1, "Count", &ConfettiBombMsg::Count)); }
};

}  // namespace scrivora::CommonGameModeMessages
