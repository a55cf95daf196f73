// Tests the lobby records' JSON round trips and their reading of outside times and languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/LobbyModels.h"

namespace scrivora {
namespace {

// A request with values that are easy to lose: a room code unlike the one the tests assign, and a
// topic with non-ASCII letters and quotes that must survive JSON escaping.
UpsertLobbyRequest Request() {
    UpsertLobbyRequest r;
    r.RelayHostIP = "203.0.113.9";
    r.SkiffMatchId = 12;
    r.Region = ServerRegion::EMEA;
    r.RoomCode = "ZZZZ";
    r.LobbyPlayerLimit = 8;
    r.GameModifiers = {3};
    r.LobbyTopic = "Ünïcode \"topic\"";
    return r;
}

// The constructor's room code wins over the request's "ZZZZ", and Update takes the new modifiers
// but refuses the new code.
TEST(LobbyModels, TrackedLobbyKeepsItsRoomCodeAndLanguage) {
    TrackedLobby lobby(Request(), "uid-1", "ABCD", HostLanguages::Language::ja);
    EXPECT_EQ(lobby.RoomCode, "ABCD");
    EXPECT_EQ(lobby.HostLanguageAtStart, HostLanguages::Language::ja);
    EXPECT_EQ(lobby.SkiffMatchId, 12);
    auto changed = Request();
    changed.GameModifiers = {1, 2};
    changed.RoomCode = "OTHR";
    // A time near the epoch, so that an Update which stamped the record itself would show.
    lobby.LastUpdate = LobbyTime(std::chrono::milliseconds(5));
    lobby.Update(changed);
    EXPECT_EQ(lobby.RoomCode, "ABCD");
    EXPECT_EQ(lobby.GameModifiers, (std::vector<std::uint8_t>{1, 2}));
    EXPECT_EQ(lobby.LastUpdate, LobbyTime(std::chrono::milliseconds(5)));
}

TEST(LobbyModels, JsonRoundTripsWithLanguageNamesAndIsoTimes) {
    TrackedLobby lobby(Request(), "uid", "ABCD", HostLanguages::Language::po);
    lobby.LastUpdate = *ParseLobbyTime("2026-12-27T20:15:02.123Z");
    const auto json = ToJson(lobby);
    EXPECT_EQ(json["HostLanguageAtStart"], "po");
    EXPECT_EQ(json["LastUpdate"], "2026-12-27T20:15:02.123Z");
    // The region is written as its number, while the language goes by name.
    EXPECT_EQ(json["Region"], 3);
    // The decoder returns an optional, and an empty one never equals a record, so a failed decode
    // fails here too.
    EXPECT_EQ(DecodeTrackedLobby(json), lobby);
    const auto text = platform::DumpJson(ToJson(Request()));
    // Position 1 is right behind the opening brace, so this is the first field and no space comes
    // before it.
    EXPECT_EQ(text.find("\"RelayHostIP\""), 1u) << "fields in the record's order";
}

TEST(LobbyModels, TimesAndLanguagesFromOutside) {
    struct Case {
        std::string text;
        bool ok;
    };
    // A time needs the T, an explicit UTC mark (Z or +00:00) and a date that exists, which 30
    // February does not. A fraction may have seven digits, but a point must be followed by at
    // least one.
    for (const auto& c : std::vector<Case>{{"2026-12-27T20:15:02Z", true},
                                           {"2026-12-27T20:15:02.1234567Z", true},
                                           {"2026-12-27T20:15:02+00:00", true},
                                           {"2026-02-30T00:00:00Z", false},
                                           {"2026-12-27 20:15:02Z", false},
                                           {"2026-12-27T20:15:02", false},
                                           {"2026-12-27T20:15:02.Z", false},
                                           {"", false}})
        EXPECT_EQ(ParseLobbyTime(c.text).has_value(), c.ok) << c.text;
    EXPECT_EQ(LanguageShortCode(Language::Portuguese), "pt");
    // The short code for German here is "ge", which is why "de" finds no language below.
    EXPECT_EQ(ToHostLanguage(Language::German), HostLanguages::Language::ge);
    EXPECT_EQ(static_cast<int>(ToHostLanguage(Language::TChinese)), 2) << "by short code, not by number";
    EXPECT_FALSE(LanguageFromShortCode("de"));
    EXPECT_EQ(HostLanguages::AllLanguages().size(), 12u);
}

TEST(LobbyModels, DecodersRefuseMalformedRecords) {
    auto good = ToJson(TrackedLobby(Request(), "u", "ABCD", HostLanguages::Language::en));
    // Shows that the unchanged record decodes, so each refusal below comes from the one field that
    // was altered.
    ASSERT_TRUE(DecodeTrackedLobby(good));
    // Values of the wrong type or range are refused, not converted: "12" is text, 1 is no bool,
    // and 256 must not wrap to 0 in the 8-bit modifiers.
    const std::vector<std::pair<std::string, platform::Json>> breaks{{"SkiffMatchId", "12"},
                                                                     {"LobbyPlayerLimit", 300},
                                                                     {"GameModifiers", platform::Json::array({1, 256})},
                                                                     {"HostLanguageAtStart", "de"},
                                                                     {"HostLanguageAtStart", 4},
                                                                     {"LastUpdate", "yesterday"},
                                                                     {"IsPublic", 1}};
    for (const auto& [key, value] : breaks) {
        auto bad = good;
        bad[key] = value;
        EXPECT_FALSE(DecodeTrackedLobby(bad)) << key;
    }
    auto missing = good;
    missing.erase("RoomCode");
    // An absent field is refused too, not filled with a default.
    EXPECT_FALSE(DecodeTrackedLobby(missing));
    // One bad entry refuses the whole list, even next to a good one.
    EXPECT_FALSE(DecodeGetLobbiesResult(platform::Json::object({{"Lobbies", platform::Json::array({good, 1})}})));
    // 1e40 is valid JSON but beyond the largest float, about 3.4e38.
    EXPECT_FALSE(DecodeRelayList(platform::Json::parse(
        R"([{"Name":"a","SupportedRegion":0,"Ip":"x","PortMin":1,"PortMax":2,"UseRate":1e40}])")));
}

}  // namespace
}  // namespace scrivora
