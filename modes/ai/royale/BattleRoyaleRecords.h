/*
 * Defines the data exchanged with the battle-royale service, with the date arithmetic and number
 * parsing its answers need. A message struct lists its members in a static ProtoFields(), which
 * ties field numbers to member pointers for the codec. BRMatchEvent and BRMLPlayerInfo also name
 * their subtypes by number; a derived struct names its parent as ProtoBase and lists just its own
 * members. Dates pass through BRDateTime, whose ToTicks() turns a count and a unit into ticks, and
 * CivilFromTicks splits ticks into a calendar date. Plain-text answers go through
 * ParseDecimalAnswer instead.
 */
#pragma once
// The records of the battle-royale service: answers to joins, pings, event fetches,
// thumbnail and leaderboard requests, and the two request bodies. All are Protocol Buffers
// messages in the project's codec form: plain varints (negatives sign-extended), unpacked
// lists, defaults left out, and a subtype's own fields as a nested message under its field
// number ahead of the base fields (events: 2001 to 2004; a player with drawing: 600).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/GameSpecialMode.h"
#include "drawing/LineInformation.h"
#include "platform/codec/ProtoFields.h"

namespace scrivora {

// 100-ns ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
inline constexpr std::int64_t kBattleRoyalUnixEpochTicks = 621'355'968'000'000'000;

// The error kind of the admission requests (AIBattleRoyalMenuJoin.BRMLEnterError).
enum class BRMLEnterError : std::int32_t { Unavailable = 0, Full = 1, TooLate = 2, ResponseInvalid = 3 };
const char* ToString(BRMLEnterError error);

struct MatchJoinResponse {
    std::string Key;  // the submission key: a secret, never logged
    std::string MatchID;
    std::int64_t ServerTime = 0;  // ticks since 0001-01-01
    std::uint8_t MinPlayerCount = 0;

    bool operator==(const MatchJoinResponse&) const = default;
    // Protocol Buffers knows a field by its number, not by its place in the struct. Members may
    // therefore be reordered freely, but a changed or reused number would make the two sides read
    // different things from the same bytes.
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = MatchJoinResponse;
        return Fields(Field(1, "Key", &R::Key), Field(2, "MatchID", &R::MatchID),
                      Field(3, "ServerTime", &R::ServerTime), Field(4, "MinPlayerCount", &R::MinPlayerCount));
    }
};

struct BRLobbyPlayerInfo {
    std::string PlayerID;
    std::string Nick;
    std::string CharID;
    std::uint8_t ShipNum = 0;

    bool operator==(const BRLobbyPlayerInfo&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRLobbyPlayerInfo;
        return Fields(Field(1, "PlayerID", &R::PlayerID), Field(2, "Nick", &R::Nick), Field(3, "CharID", &R::CharID),
                      Field(4, "ShipNum", &R::ShipNum));
    }
};

struct BRLobbyInfo {
    std::int16_t RemainingSec = 0;
    std::vector<BRLobbyPlayerInfo> JoinedPlayers;
    std::uint8_t PlayerShipNum = 0;

    bool operator==(const BRLobbyInfo&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRLobbyInfo;
        return Fields(Field(1, "RemainingSec", &R::RemainingSec), Field(2, "JoinedPlayers", &R::JoinedPlayers),
                      Field(3, "PlayerShipNum", &R::PlayerShipNum));
    }
};

// Declared ahead because the subtype list in BRMLPlayerInfo names it, while its definition needs
// BRMLPlayerInfo complete as a base.
struct BRMLPlayerInfoWithDrawing;

// A player's result; subtype 600 adds the drawing.
struct BRMLPlayerInfo {
    // Virtual so that a result with a drawing can be destroyed through a base pointer. With the
    // copy operations declared, the default constructor has to be declared as well, and no move
    // operations are generated, so moving this base copies its strings.
    virtual ~BRMLPlayerInfo() = default;
    BRMLPlayerInfo() = default;
    BRMLPlayerInfo(const BRMLPlayerInfo&) = default;
    BRMLPlayerInfo& operator=(const BRMLPlayerInfo&) = default;

    std::string PlayerID;
    std::string PlayerName;
    std::string CharacterId;
    std::int8_t Rank = 0;
    std::int16_t Points = 0;

    // Compares the five base members and says nothing about the dynamic type;
    // BRMLPlayerInfoWithDrawing builds its operator== on it. The comparison is written by hand, so
    // a new base member has to be added here too.
    bool SameBase(const BRMLPlayerInfo& o) const {
        return PlayerID == o.PlayerID && PlayerName == o.PlayerName && CharacterId == o.CharacterId && Rank == o.Rank &&
               Points == o.Points;
    }
    using ProtoSubtypes =
        platform::proto::SubtypeList<BRMLPlayerInfo, platform::proto::Subtype<600, BRMLPlayerInfoWithDrawing>>;
    // Base members alone. The drawing subtype numbers its own fields from 1 again, which does not
    // clash because they sit in the nested message 600.
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRMLPlayerInfo;
        return Fields(Field(1, "PlayerID", &R::PlayerID), Field(2, "PlayerName", &R::PlayerName),
                      Field(3, "CharacterId", &R::CharacterId), Field(4, "Rank", &R::Rank),
                      Field(5, "Points", &R::Points));
    }
};

struct BRMLPlayerInfoWithDrawing : BRMLPlayerInfo {
    using ProtoBase = BRMLPlayerInfo;
    float Confidence = 0;
    std::vector<LineInformation> Drawing;
    std::int16_t GuessedLabel = 0;

    // Confidence is compared exactly: values that differ in the last bit make two results unequal,
    // and a NaN makes a record unequal to itself.
    bool operator==(const BRMLPlayerInfoWithDrawing& o) const {
        return SameBase(o) && Confidence == o.Confidence && Drawing == o.Drawing && GuessedLabel == o.GuessedLabel;
    }
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRMLPlayerInfoWithDrawing;
        return Fields(Field(1, "Confidence", &R::Confidence), Field(2, "Drawing", &R::Drawing),
                      Field(3, "GuessedLabel", &R::GuessedLabel));
    }
};

// These numbers travel as field 1 of BRMatchEvent, so a new kind needs a new number and the
// existing ones must stay put. 0 is the default and is left out when written, so an event without
// field 1 reads as MatchEndNotEnoughPlayers.
enum class MatchEventType : std::int32_t {
    MatchEndNotEnoughPlayers = 0,
    RoundStart = 1,
    EpicRoundStart = 2,
    RoundEnd = 3,
    MatchEndWinner = 4,
};

// Declared ahead for the subtype list of BRMatchEvent; all four derive from it and so can be
// defined only after it.
struct RoundInfo;
struct RoundEndInfo;
struct MatchVictoryInfo;
struct EpicRoundInfo;

// One numbered event of a match; the subtype carries what the event type needs.
struct BRMatchEvent {
    // Makes the event polymorphic, so code holding a base pointer can dynamic_cast to the subtype
    // and destroy it correctly.
    virtual ~BRMatchEvent() = default;
    MatchEventType EventType = MatchEventType::MatchEndNotEnoughPlayers;
    std::int32_t Num = 0;
    std::int32_t Label = 0;

    using ProtoSubtypes = platform::proto::SubtypeList<
        BRMatchEvent, platform::proto::Subtype<2001, RoundInfo>, platform::proto::Subtype<2002, RoundEndInfo>,
        platform::proto::Subtype<2003, MatchVictoryInfo>, platform::proto::Subtype<2004, EpicRoundInfo>>;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRMatchEvent;
        return Fields(Field(1, "EventType", &R::EventType), Field(2, "Num", &R::Num), Field(3, "Label", &R::Label));
    }
};

struct RoundInfo : BRMatchEvent {
    using ProtoBase = BRMatchEvent;
    std::int64_t EventTime = 0;  // ticks as ServerTime
    std::int32_t Time = 0;       // drawing seconds
    std::int32_t ToEliminate = 0;
    std::int32_t PlayerCount = 0;
    std::vector<BRLobbyPlayerInfo> JoinedPlayers;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = RoundInfo;
        return Fields(Field(1, "EventTime", &R::EventTime), Field(2, "Time", &R::Time),
                      Field(3, "ToEliminate", &R::ToEliminate), Field(4, "PlayerCount", &R::PlayerCount),
                      Field(5, "JoinedPlayers", &R::JoinedPlayers));
    }
};

// Repeats EventTime and Time of RoundInfo under the same field numbers but is its sibling, not its
// child: a dynamic_cast to RoundInfo gives null for an epic round.
struct EpicRoundInfo : BRMatchEvent {
    using ProtoBase = BRMatchEvent;
    std::int64_t EventTime = 0;
    std::int32_t Time = 0;
    GameSpecialMode Modifier = GameSpecialMode::Normal;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = EpicRoundInfo;
        return Fields(Field(1, "EventTime", &R::EventTime), Field(2, "Time", &R::Time),
                      Field(3, "Modifier", &R::Modifier));
    }
};

struct RoundEndInfo : BRMatchEvent {
    using ProtoBase = BRMatchEvent;
    // Held by value as the base type, so a result with a drawing that is copied in here keeps just
    // its base members.
    std::vector<BRMLPlayerInfo> BootedPlayers;
    // An empty optional means the message named no such player, which differs from a player whose
    // members are all defaults.
    std::optional<BRMLPlayerInfoWithDrawing> BestPlayer;
    std::optional<BRMLPlayerInfoWithDrawing> RequestingPlayer;

    bool AnyPlayerOut() const { return !BootedPlayers.empty(); }
    bool PlayerOut(std::string_view id) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = RoundEndInfo;
        return Fields(Field(1, "BootedPlayers", &R::BootedPlayers), Field(2, "BestPlayer", &R::BestPlayer),
                      Field(3, "RequestingPlayer", &R::RequestingPlayer));
    }
};

struct MatchVictoryInfo : BRMatchEvent {
    using ProtoBase = BRMatchEvent;
    std::vector<BRMLPlayerInfoWithDrawing> PlayerA;
    std::vector<BRMLPlayerInfoWithDrawing> PlayerB;
    // vector<bool> packs its elements into bits, so indexing yields a proxy or a value; a bool&
    // cannot be bound to an element.
    std::vector<bool> PlayerAWinner;
    std::vector<std::int16_t> OriginalLabels;
    std::int16_t WinnerScore = 0;
    std::int16_t LoserScore = 0;
    std::int16_t WinnerWins = 0;  // 0 marks a first win
    std::string RewardChar;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = MatchVictoryInfo;
        return Fields(Field(1, "PlayerA", &R::PlayerA), Field(2, "PlayerB", &R::PlayerB),
                      Field(3, "PlayerAWinner", &R::PlayerAWinner), Field(4, "OriginalLabels", &R::OriginalLabels),
                      Field(5, "WinnerScore", &R::WinnerScore), Field(6, "LoserScore", &R::LoserScore),
                      Field(7, "WinnerWins", &R::WinnerWins), Field(8, "RewardChar", &R::RewardChar));
    }
};

// The body of a drawing submission (BattleRoyalConnector.LineInformationCollection).
struct LineInformationCollection {
    std::vector<LineInformation> lines;

    bool operator==(const LineInformationCollection&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "lines", &LineInformationCollection::lines));
    }
};

struct ThumbNailRequest {
    std::string MatchId;
    std::int32_t Ship = 0;
    std::vector<std::string> ExistingDrawings;

    bool operator==(const ThumbNailRequest&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = ThumbNailRequest;
        return Fields(Field(1, "MatchId", &R::MatchId), Field(2, "Ship", &R::Ship),
                      Field(3, "ExistingDrawings", &R::ExistingDrawings));
    }
};

// Entry i of `drawings` is the stroke list of the player uids[i], each framed as one
// LineInformationCollection.
struct ThumbNailResponse {
    std::vector<std::string> uids;
    // Protocol Buffers has no list of lists, hence the wrapper message around each stroke list.
    // Nothing in the type keeps the two lists equally long, so compare their sizes before indexing
    // one by the other.
    std::vector<LineInformationCollection> drawings;

    bool operator==(const ThumbNailResponse&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = ThumbNailResponse;
        return Fields(Field(1, "uids", &R::uids), Field(2, "drawings", &R::drawings));
    }
};

// A point in time as the service writes it: a count of units from 1970-01-01 00:00:00.
struct BRDateTime {
    // The numbers go on the wire, so MinMax must keep its 15 despite the gap. A number that is not
    // listed makes ToTicks() return the epoch.
    enum class Unit : std::int32_t {
        Days = 0,
        Hours = 1,
        Minutes = 2,
        Seconds = 3,
        Milliseconds = 4,
        Ticks = 5,
        MinMax = 15
    };
    // ToTicks() does not read the kind, so it has no influence on the tick count.
    enum class Kind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };
    // Zig-zag maps 0, -1, 1, -2 to 0, 1, 2, 3, so a small negative count takes one byte where a
    // sign-extended varint takes ten.
    std::int64_t Value = 0;  // zig-zag on the wire
    Unit TimeUnit = Unit::Days;
    Kind DateKind = Kind::Unspecified;

    // Ticks since 0001-01-01 (UTC; an unspecified kind is taken as UTC). MinMax 1 is the
    // largest, -1 the smallest representable date; out-of-range counts are clamped.
    std::int64_t ToTicks() const;
    static BRDateTime FromTicks(std::int64_t ticks);                      // in Ticks, UTC
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    // Compares the stored members and not the moment: 1 in Days and 24 in Hours are unequal here,
    // though both give the same ToTicks().
    bool operator==(const BRDateTime&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRDateTime;
        return Fields(Field(1, "Value", &R::Value).ZigZag(), Field(2, "Unit", &R::TimeUnit),
                      Field(3, "Kind", &R::DateKind));
    }
};

struct BRLeaderboardEntry {
    std::string PlayerID;
    std::string LastNick;
    std::string LastCharID;
    std::uint32_t Rank = 0;  // 1 = best
    std::uint32_t Wins = 0;
    std::uint32_t Score = 0;

    bool operator==(const BRLeaderboardEntry&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRLeaderboardEntry;
        return Fields(Field(1, "PlayerID", &R::PlayerID), Field(2, "LastNick", &R::LastNick),
                      Field(3, "LastCharID", &R::LastCharID), Field(4, "Rank", &R::Rank), Field(5, "Wins", &R::Wins),
                      Field(6, "Score", &R::Score));
    }
};

struct BRLeaderboardResponse {
    std::vector<BRLeaderboardEntry> TopTen;
    // Has no value when the answer carries no entry for the requester; check RequesterHasRank()
    // before reading it.
    std::optional<BRLeaderboardEntry> Requester;
    std::uint32_t TotalPlayerCount = 0;
    bool ContainsMonthRewardData = false;
    std::string CurMonthRewardId;
    std::int32_t MonthRewardPercentage = 0;
    // No deadline and a default BRDateTime are different things: the default is 0 in Days, which
    // means 1970-01-01.
    std::optional<BRDateTime> MonthRewardDeadline;

    bool RequesterHasRank() const { return Requester.has_value(); }
    bool RequesterIsTopTen() const;

    bool operator==(const BRLeaderboardResponse&) const = default;
    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        using R = BRLeaderboardResponse;
        return Fields(Field(1, "TopTen", &R::TopTen), Field(2, "Requester", &R::Requester),
                      Field(3, "TotalPlayerCount", &R::TotalPlayerCount),
                      Field(4, "ContainsMonthRewardData", &R::ContainsMonthRewardData),
                      Field(5, "CurMonthRewardId", &R::CurMonthRewardId),
                      Field(6, "MonthRewardPercentage", &R::MonthRewardPercentage),
                      Field(7, "MonthRewardDeadline", &R::MonthRewardDeadline));
    }
};

// A UTC calendar time of ticks since 0001-01-01 (proleptic Gregorian), and back.
struct BRCivilTime {
    // The defaults equal tick 0, 0001-01-01 00:00:00. CivilFromTicks fills secondsOfDay with 0 to
    // 86399 and drops fractions of a second.
    int year = 1, month = 1, day = 1;
    int secondsOfDay = 0;
};
BRCivilTime CivilFromTicks(std::int64_t ticks);
// Gives midnight at the start of the date, so a round trip through CivilFromTicks loses the time
// of day. Without a day it is the first of the month.
std::int64_t TicksFromCivil(int year, int month, int day = 1);

// A plain-text number answer: decimal digits with an optional sign and white space around;
// nothing for anything else (also out of the 32-bit range), with what was wrong in `error`.
std::optional<std::int32_t> ParseDecimalAnswer(std::string_view body, std::string* error = nullptr);

}  // namespace scrivora
