// The synced mode state's base fields: players, scores that wrap as 32-bit integers, and its dump
// for the log.
#include "net/party/ModeState.h"

#include <atomic>
#include <exception>

#include <protozero/pbf_reader.hpp>

#include "core/log/LogHelper.h"
#include "platform/codec/JsonText.h"

namespace scrivora {
namespace {

// Atomic, so the switch may be set on one thread while another dumps a state.
std::atomic<bool> dumpAlways{false};

}  // namespace

void ModeState::SetDumpAlways(bool always) { dumpAlways = always; }

std::string ModeState::Dumped(bool isError) const {
    // Leaves before any JSON is built, so an unwanted dump costs almost nothing.
    if (!isError && !dumpAlways) return {};
    try {
        return std::string(TypeName()) + ": " + platform::DumpJson(ToJson(), 2);
    } catch (const std::exception& e) {
        // A failed dump becomes text instead of an exception, so that logging an error does not
        // raise another one.
        return std::string("<Unable to dump current state: ") + e.what() + ">";
    }
}

void ModeState::Dump(bool isError) const { LogHelper::Debug(Dumped(isError)); }

std::vector<std::string> ModeState::RegisteredAndNotBootedPlayerIds() const {
    std::vector<std::string> ids;
    for (const std::string& id : PlayerIdsRegisteredAfterStart) {
        if (!BootedPlayerIds.contains(id)) ids.push_back(id);
    }
    return ids;
}

std::string ModeState::GetCurrentDisconnectedPlayers(
    const std::function<std::optional<std::string>(const std::string& playerId)>& displayNameOf) const {
    std::string names;
    for (const std::string& id : ReconnectingIDs) {
        if (!names.empty()) names += ", ";
        std::optional<std::string> name = displayNameOf ? displayNameOf(id) : std::nullopt;
        names += name ? *name : "??";
    }
    return names;
}

void ModeState::IncreaseScoreBy(std::uint8_t pIdx, std::int32_t score) {
    // Wrapping like the 32-bit integer it is; scores never come near the limits in play.
    std::int32_t& entry = PlayerScoresByIdx[pIdx];
    // Signed overflow would be undefined, so the sum is made unsigned: 2147483647 plus 1 gives
    // -2147483648. A negative score still subtracts.
    entry = static_cast<std::int32_t>(static_cast<std::uint32_t>(entry) + static_cast<std::uint32_t>(score));
}

std::int32_t ModeState::ScoreFromIndex(std::uint8_t pIdx) const {
    const std::int32_t* score = PlayerScoresByIdx.find_value(pIdx);
    // An index without an entry reads as 0.
    return score != nullptr ? *score : 0;
}

void ModeState::DeepenBaseAfterCopy() {
    // The copy constructor copies only the pointer, so until this runs both states share one
    // timer. A state without a timer keeps none.
    if (Timer) Timer = std::make_shared<SyncedTimerState>(*Timer);
}

// Here *this is a plain ModeState, so only the base field list is encoded, not the derived one.
void ModeState::AppendBaseBody(Bytes& out) const { platform::proto::EncodeAppend(*this, out); }

void ModeState::AppendSubtypeField(Bytes& out, std::uint32_t number, const Bytes& inner) {
    platform::proto::AppendLengthDelimited(out, number, inner);
}

// Reads the body twice, first for the subtype field and then for the base fields. A body without a
// subtype field is accepted and readOwn is not called. A failure does not roll back: with ownField
// 100, a body holding 100 and then 101 fails after the own fields were read.
platform::proto::DecodeResult ModeState::DecodeWithSubtype(
    std::span<const std::uint8_t> body, std::uint32_t ownField,
    const std::function<platform::proto::DecodeResult(std::span<const std::uint8_t>)>& readOwn) {
    using platform::proto::DecodeResult;
    try {
        protozero::pbf_reader reader(reinterpret_cast<const char*>(body.data()), body.size());
        while (reader.next()) {
            const std::uint32_t tag = reader.tag();
            if (tag < kChainSubtypeField || tag > kMLSubtypeField) {
                // The reader needs each field's value read or skipped before the next call of
                // next().
                reader.skip();
                continue;
            }
            if (tag != ownField) {
                return DecodeResult::Failure("subtype field " + std::to_string(tag) + " does not match the record");
            }
            // Checked first because get_view takes a length-delimited field as its precondition.
            if (reader.wire_type() != protozero::pbf_wire_type::length_delimited) {
                return DecodeResult::Failure("subtype field " + std::to_string(tag) + " is not a sub-message");
            }
            const protozero::data_view view = reader.get_view();
            // The view points into body without a copy, so readOwn must not keep the span beyond
            // the life of body.
            if (auto result = readOwn({reinterpret_cast<const std::uint8_t*>(view.data()), view.size()}); !result) {
                return result;
            }
        }
    } catch (const std::exception& e) {
        // protozero throws on malformed input such as a truncated field; here that becomes an
        // ordinary decode failure.
        return DecodeResult::Failure(e.what());
    }
    // The base fields; the subtype field is unknown to the base list and skipped.
    return platform::proto::DecodeInto(body, *this);
}

// Gives the base fields only; ModeStateOf::ToJson lays the mode's own fields over them, and an own
// field of the same name wins.
platform::Json ModeState::BaseJson() const { return platform::proto::ToJson(*this); }

}  // namespace scrivora
