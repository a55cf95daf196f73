#pragma once
// The accolade records on the wire: a candidate's value, a candidate, one client's
// measurements of one phase (ClientAccoladeData, header 201) and every player's candidate
// list (AccoladeState, header 200). See docs/match-records.md.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/accolades/AccoladeEnum.h"
#include "net/party/PartyMessage.h"
#include "net/party/WireOrderedCollections.h"

namespace scrivora::AccoladeMessages {

// The value attached to a candidate: a decimal integer for numeric values, else free text
// (a nick), optionally with the drawing it belongs to.
class AwardedAccoladeValues {
public:
    std::string Value;
    std::string DrawingIdOptional;
    bool TypeIsNumeric = false;

    AwardedAccoladeValues() = default;
    explicit AwardedAccoladeValues(std::string text) : Value(std::move(text)) {}
    explicit AwardedAccoladeValues(std::int32_t number) : Value(std::to_string(number)), TypeIsNumeric(true) {}
    // Narrowed to single precision and rounded to the nearest integer, halves to the even
    // neighbour: 2.5 gives "2", 3.5 gives "4".
    explicit AwardedAccoladeValues(double number);
    AwardedAccoladeValues(std::string text, std::string drawingId)
        : Value(std::move(text)), DrawingIdOptional(std::move(drawingId)) {}

    // The numeric comparison when both are numeric and parse as numbers; else 0.
    int CompareTo(const AwardedAccoladeValues& other) const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Value", &AwardedAccoladeValues::Value),
                      Field(2, "DrawingIdOptional", &AwardedAccoladeValues::DrawingIdOptional),
                      Field(3, "TypeIsNumeric", &AwardedAccoladeValues::TypeIsNumeric));
    }
};

// One candidate, or one awarded accolade. The value is shared, never copied.
struct AwardedAccolade {
    AccoladeEnum Accolade = AccoladeEnum::None;
    std::shared_ptr<AwardedAccoladeValues> AccoladeSmartVals;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Accolade", &AwardedAccolade::Accolade),
                      Field(2, "AccoladeSmartVals", &AwardedAccolade::AccoladeSmartVals));
    }
};

// One client's measurements of one phase, sent to every player (itself included).
class ClientAccoladeData final : public PartyMessageOf<ClientAccoladeData> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{201};
    static constexpr std::string_view kTypeName = "ClientAccoladeData";

    std::uint32_t MajorRound = 0;
    std::uint32_t TurnInRound = 0;
    WireOrderedMap<AccoladeEnum, bool> Bools;
    WireOrderedMap<AccoladeEnum, std::int32_t> Ints;
    WireOrderedMap<AccoladeEnum, float> Floats;
    WireOrderedMap<AccoladeEnum, std::string> Strings;

    // All four maps empty: such a report is not sent.
    bool IsEmpty() const { return Bools.empty() && Ints.empty() && Floats.empty() && Strings.empty(); }
    // "No data", or a section per non-empty map with one "\t{name}\t: {value}" line per entry.
    std::string ToString() const;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "MajorRound", &ClientAccoladeData::MajorRound),
                      Field(2, "TurnInRound", &ClientAccoladeData::TurnInRound),
                      Field(3, "Bools", &ClientAccoladeData::Bools), Field(4, "Ints", &ClientAccoladeData::Ints),
                      Field(5, "Floats", &ClientAccoladeData::Floats),
                      Field(6, "Strings", &ClientAccoladeData::Strings));
    }
};

// Every player's candidate list, by player id. Nothing in a match sends it; a peer imports
// one only from the host (the host only its own).
class AccoladeState final : public PartyMessageOf<AccoladeState> {
public:
    static constexpr PartyMessageHeader kPartyMessageHeader{200};
    static constexpr std::string_view kTypeName = "AccoladeState";

    WireOrderedMap<std::string, std::vector<AwardedAccolade>> Accolades;

    static constexpr auto ProtoFields() {
        using namespace platform::proto;
        return Fields(Field(1, "Accolades", &AccoladeState::Accolades));
    }
};

}  // namespace scrivora::AccoladeMessages
