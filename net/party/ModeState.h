#pragma once
// The synced state of the running game mode: the host broadcasts it whole, every peer
// replaces its copy. ModeState holds what every mode shares; each mode derives one class
// from ModeStateOf<itself, subtype field>, with its own header and fields:
//
//   class ChainModeState final : public ModeStateOf<ChainModeState, ModeState::kChainSubtypeField> {
//   public:
//       static constexpr PartyMessageHeader kPartyMessageHeader{13};
//       static constexpr std::string_view kTypeName = "ChainModeState";
//       ... own fields, listed in ProtoFields() (only its own) ...
//   };
//
// On the wire a mode state is the ModeState message: first the subtype field (100 Chain,
// 101 Sync, 102 ML) holding the subtype's own fields as a sub-message, then the base fields
// 1 to 7. A reader accepts any order and refuses a body naming another subtype.
//
// Clone is a deep copy: sets, scores and the timer of the copy are its own, so a backup
// taken with it does not change with the live state. A mode whose own fields share
// sub-records deepens them in its BaseClone override.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/party/MatchEnums.h"
#include "net/party/PartyMessage.h"
#include "net/party/SyncedTimerState.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora {

enum class PollState : std::int32_t { None = 0, Ongoing = 1, Finished = 2 };

class ModeState : public PartyMessage {
public:
    static constexpr const char* NO_PLAYER_ID_AVAILABLE = "";
    static constexpr std::uint8_t NO_PLAYER_IDX_AVAILABLE = 255;

    static constexpr std::uint32_t kChainSubtypeField = 100;
    static constexpr std::uint32_t kSyncSubtypeField = 101;
    static constexpr std::uint32_t kMLSubtypeField = 102;

    // The audience's vote on a stroke modifier (used by the Chain and Sync states).
    struct StreamModifierVoteState {
        PollState State = PollState::None;
        WireOrderedMap<GameSpecialMode, std::int32_t> NumberOfVotes;
        GameSpecialMode Winner = GameSpecialMode::Normal;

        static constexpr auto ProtoFields() {
            using namespace platform::proto;
            return Fields(Field(1, "State", &StreamModifierVoteState::State),
                          Field(2, "NumberOfVotes", &StreamModifierVoteState::NumberOfVotes),
                          Field(3, "Winner", &StreamModifierVoteState::Winner));
        }
    };

    WireOrderedSet<std::string> PlayerIdsRegisteredAfterStart;
    std::shared_ptr<SyncedTimerState> Timer;  // none until a mode sets one
    WireOrderedMap<std::uint8_t, std::int32_t> PlayerScoresByIdx;
    WireOrderedSet<std::string> AnnouncedDisconnectIds;
    WireOrderedSet<std::string> ReconnectingIDs;
    WireOrderedSet<std::string> BootedPlayerIds;
    bool HostIsStreaming = false;

    // When set, Dumped writes the state also outside errors (a test client sets it).
    static void SetDumpAlways(bool dumpAlways);

    virtual bool IsValid() const = 0;
    virtual bool IsWaitingForPlayerConnections() const = 0;
    virtual bool IsMatchEnd() const = 0;
    virtual std::string PhaseName() const = 0;
    // A deep copy of the whole state, of the concrete class.
    virtual std::unique_ptr<ModeState> BaseClone() const = 0;
    // Empty unless isError (or dumping always): the class name, ": " and the indented JSON.
    virtual std::string Dumped(bool isError) const;
    // Dumped(isError) as a debug line.
    void Dump(bool isError) const;

    template <class T>
    std::unique_ptr<T> Clone() const {
        std::unique_ptr<ModeState> copy = BaseClone();
        auto* typed = dynamic_cast<T*>(copy.get());
        if (typed == nullptr) return nullptr;
        copy.release();
        return std::unique_ptr<T>(typed);
    }

    // The registered ids that are not booted, in registration order.
    std::vector<std::string> RegisteredAndNotBootedPlayerIds() const;
    // The display names of the reconnecting ids joined with ", "; an id the lookup does not
    // know shows as "??". displayNameOf gives the (safety-hashed) name of a known presence.
    std::string GetCurrentDisconnectedPlayers(
        const std::function<std::optional<std::string>(const std::string& playerId)>& displayNameOf) const;
    bool IsWaitingForReconnect() const { return !ReconnectingIDs.empty(); }
    bool IsWaitingForReconnectOfId(const std::string& playerId) const { return ReconnectingIDs.contains(playerId); }

    void IncreaseScoreBy(std::uint8_t pIdx, std::int32_t score);
    std::int32_t ScoreFromIndex(std::uint8_t pIdx) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "PlayerIdsRegisteredAfterStart", &ModeState::PlayerIdsRegisteredAfterStart),
                      Field(2, "Timer", &ModeState::Timer),
                      Field(3, "PlayerScoresByIdx", &ModeState::PlayerScoresByIdx),
                      Field(4, "AnnouncedDisconnectIds", &ModeState::AnnouncedDisconnectIds),
                      Field(5, "ReconnectingIDs", &ModeState::ReconnectingIDs),
                      Field(6, "BootedPlayerIds", &ModeState::BootedPlayerIds),
                      Field(7, "HostIsStreaming", &ModeState::HostIsStreaming));
    }

protected:
    ModeState() = default;
    ModeState(const ModeState&) = default;
    ModeState& operator=(const ModeState&) = default;

    // Gives the copy a timer of its own (the collections are values already).
    void DeepenBaseAfterCopy();

    // The base half of the body and its JSON.
    void AppendBaseBody(Bytes& out) const;
    // Reads the subtype field `ownField` with readOwn and the base fields; another subtype
    // field is an error.
    platform::proto::DecodeResult DecodeWithSubtype(
        std::span<const std::uint8_t> body, std::uint32_t ownField,
        const std::function<platform::proto::DecodeResult(std::span<const std::uint8_t>)>& readOwn);
    platform::Json BaseJson() const;
    static void AppendSubtypeField(Bytes& out, std::uint32_t number, const Bytes& inner);
};

template <class D, std::uint32_t SubtypeField>
class ModeStateOf : public ModeState {
    static_assert(SubtypeField >= kChainSubtypeField && SubtypeField <= kMLSubtypeField,
                  "mode states travel at the subtype fields 100 to 102");

public:
    void AppendBody(Bytes& out) const override {
        CheckOwnFields();
        Bytes own;
        platform::proto::EncodeAppend(Self(), own);
        AppendSubtypeField(out, SubtypeField, own);
        AppendBaseBody(out);
    }

    platform::proto::DecodeResult DecodeBody(std::span<const std::uint8_t> body) override {
        CheckOwnFields();
        return DecodeWithSubtype(body, SubtypeField, [this](std::span<const std::uint8_t> own) {
            return platform::proto::DecodeInto(own, static_cast<D&>(*this));
        });
    }

    platform::Json ToJson() const override {
        platform::Json json = BaseJson();
        platform::Json own = platform::proto::ToJson(Self());
        for (auto& item : own.items()) json[item.key()] = std::move(item.value());
        return json;
    }

    std::string_view TypeName() const override { return D::kTypeName; }

    std::unique_ptr<ModeState> BaseClone() const override {
        auto copy = std::make_unique<D>(Self());
        copy->DeepenBaseAfterCopy();
        return copy;
    }

protected:
    ModeStateOf() = default;
    ModeStateOf(const ModeStateOf&) = default;
    ModeStateOf& operator=(const ModeStateOf&) = default;

private:
    const D& Self() const { return static_cast<const D&>(*this); }
    static constexpr void CheckOwnFields() {
        static_assert(platform::proto::detail::FieldsBelongTo<D>(),
                      "a mode state lists only its own fields in ProtoFields()");
    }
};

}  // namespace scrivora
