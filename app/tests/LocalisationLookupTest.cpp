// Key building, the tables chosen by prefix, the fallbacks, smart texts and remaining times.
#include <gtest/gtest.h>

#include <functional>

#include "app/tests/LocalisationTestSupport.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using namespace std::chrono_literals;

// Looks for a substring, so a test can quote just the telling part of a message and need not know
// what else the logger puts on the line.
bool AnyLineContains(const testsupport::RecordingLogHandler& log, const std::string& part) {
    for (const auto& line : log.lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

struct LookupCase {
    // Shown through SCOPED_TRACE when a row fails, since the failing line number is the same for
    // every row.
    const char* name;
    // The signature takes a const Localisation, so the generic lambdas in the rows deduce a const
    // reference and can call const lookups only.
    std::function<std::string(const Localisation&)> call;
    std::string expected;
    const char* warning;  // a part of the expected warning, or nullptr for none
};

// Each row pairs a lookup with its text and its log output. A missing entry returns the full key,
// while an entry stored as an empty string returns the empty string, yet both log the same "No loc
// found" warning. A full key picks its table by the part before the dot: "Char.Zoey" reads
// Characters, but "Smart.Quoted" reads UIKeys and so gives "UIKeys copy of Quoted" instead of the
// pattern in the Smart table.
TEST(LocalisationLookup, KeysTablesAndFallbacks) {
    const LookupCase cases[] = {
        {"underscore dropped", [](auto& l) { return l.GetLoc(TranslateKey::_2025LNYFestivalBundle); },
         "Festival bundle", nullptr},
        {"plain UI key", [](auto& l) { return l.GetLoc(TranslateKey::Chat); }, "Chat", nullptr},
        {"missing entry gives the key", [](auto& l) { return l.GetLoc(TranslateKey::Music); }, "UIKey.Music",
         "No loc found for key 'UIKey.Music'"},
        {"empty text stays empty", [](auto& l) { return l.GetLoc(TranslateKey::Sound); }, "",
         "No loc found for key 'UIKey.Sound'"},
        {"reward key", [](auto& l) { return l.GetLoc(RewardsLocKey::BRTier1); }, "Battle royale winner", nullptr},
        {"full key Smart. reads UIKeys", [](auto& l) { return l.GetLoc(std::string_view("Smart.Quoted")); },
         "UIKeys copy of Quoted", nullptr},
        {"full key Char.", [](auto& l) { return l.GetLoc(std::string_view("Char.Zoey")); }, "Zoey", nullptr},
        {"full key Rew.", [](auto& l) { return l.GetLoc(std::string_view("Rew.BRTier1")); }, "Battle royale winner",
         nullptr},
        {"full key of unknown prefix reads UIKeys", [](auto& l) { return l.GetLoc(std::string_view("Other.Chat")); },
         "Other.Chat", "No loc found for key 'Other.Chat'"},
        {"full key without a dot", [](auto& l) { return l.GetLoc(std::string_view("Chat")); }, "Chat",
         "Key 'Chat' may be incorrectly formatted. Expected format 'TableName.KeyName'"},
        {"character", [](auto& l) { return l.GetCharLoc("Zoey"); }, "Zoey", nullptr},
        {"month", [](auto& l) { return l.GetMonth(3); }, "March", nullptr},
        {"missing smart text is not formatted", [](auto& l) { return l.GetLoc(SmartTLKey::Gifted, {}); },
         "Smart.Gifted", "No loc found for key 'Smart.Gifted'"},
        {"empty smart text", [](auto& l) { return l.GetLoc(SmartTLKey::NoGuessSubmitted, {}); }, "",
         "No loc found for key 'Smart.NoGuessSubmitted'"},
    };
    // One rig serves all rows, because they reach the lookup through a const reference and leave
    // the language and tables as they are.
    testing::LocalisationRig rig;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each row keeps a warning from an earlier row out of this row's checks.
        testsupport::ScopedLogCapture capture;
        EXPECT_EQ(c.call(*rig.loc), c.expected);
        if (c.warning != nullptr) {
            EXPECT_TRUE(AnyLineContains(*capture.recorder, c.warning));
        } else {
            // A row without a warning demands complete silence, so a new log line on a successful
            // lookup would fail here.
            EXPECT_TRUE(capture.recorder->lines.empty());
        }
    }
}

// The fallback works per entry and per table. German has its own UIKey.Chat, lacks the festival
// entry in the same table, and has no Smart table in this rig, so the last two lookups are
// answered from English.
TEST(LocalisationLookup, OtherLanguagesFallBackToEnglish) {
    testing::LocalisationRig rig;
    rig.loc->SetLanguage(Language::German);
    EXPECT_EQ(rig.loc->GetLoc(TranslateKey::Chat), "Plaudern");
    EXPECT_EQ(rig.loc->GetLoc(TranslateKey::_2025LNYFestivalBundle), "Festival bundle");
    // The English pattern is {s} between double quotes, so the argument s = cat comes out as cat
    // inside those quotes.
    EXPECT_EQ(rig.loc->GetLoc(SmartTLKey::Quoted, {{"s", "cat"}}), "\"cat\"");
}

// With no text layer the lookups return the bare name they were given, without a table prefix. The
// festival key even keeps its leading underscore, whereas a key that is merely missing from a
// started table comes back as "UIKey.Music". A month falls back to its number, so 11 gives "11".
TEST(LocalisationLookup, FallbacksWhenTheTextLayerFailedToStart) {
    testing::LocalisationRig rig;
    // The rig has already filled its tables in code; starting from a folder that does not exist is
    // what puts the layer into the failed state.
    rig.tables.Start("/nonexistent/scrivora/texts");
    // An assertion, because the expectations below describe the failed state and would mislead in
    // any other.
    ASSERT_TRUE(rig.loc->NotInitialised(false));
    // Opened after the failed start, so the message checked at the end must come from the lookups
    // themselves.
    testsupport::ScopedLogCapture capture;
    EXPECT_EQ(rig.loc->GetLoc(TranslateKey::_2025LNYFestivalBundle), "_2025LNYFestivalBundle");
    EXPECT_EQ(rig.loc->GetLoc(SmartTLKey::KickNick, {{"nick", "a"}, {"size", "+10"}}), "KickNick");
    EXPECT_EQ(rig.loc->GetLoc(RewardsLocKey::BRTier1), "BRTier1");
    EXPECT_EQ(rig.loc->GetLoc(std::string_view("Char.Zoey")), "Char.Zoey");
    EXPECT_EQ(rig.loc->GetLocFromUIKeys("UIKey.Chat"), "UIKey.Chat");
    EXPECT_EQ(rig.loc->GetCharLoc("Zoey"), "Zoey");
    EXPECT_EQ(rig.loc->GetMonth(11), "11");
    EXPECT_TRUE(AnyLineContains(*capture.recorder, "Localisation System not initialised! Stopping to prevent crash."));
}

TEST(LocalisationLookup, SmartTextsFillNamedArgumentsAndReportFailures) {
    testing::LocalisationRig rig;
    std::vector<std::string> flagged;
    // The hook collects the reasons by which a formatting failure asks for the logs to be sent.
    rig.loc->Hooks().markShouldSendLogs = [&](const std::string& reason) { flagged.push_back(reason); };

    // A nickname is copied as it is: its braces and markup are never read as a pattern.
    EXPECT_EQ(rig.loc->GetLoc(SmartTLKey::KickNick, {{"size", "+10"}, {"nick", "{size}<b>x"}}),
              "Kick <size=+10>{size}<b>x</size>?");
    // A text that fills correctly must not ask for logs, even when an argument contains braces.
    EXPECT_TRUE(flagged.empty());

    testsupport::ScopedLogCapture capture;
    // The Round pattern needs round and totalRoundCount. With the second one absent the
    // half-filled text is thrown away, and the caller gets the key's name without its prefix.
    EXPECT_EQ(rig.loc->GetLoc(SmartTLKey::Round, {{"round", "2"}}), "Round");
    // Asserted before the element is read, since flagged[0] on an empty vector would be undefined
    // behaviour.
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0], "SmartKey Formatting exception : no argument named 'totalRoundCount'");
}

// Callers that fill a smart text themselves (chat lines, lobby texts) read it from the
// "Smart" table by its name or its full key; a full-key GetLoc would read "UIKeys".
TEST(LocalisationLookup, SmartPatternsComeFromTheSmartTableByNameOrFullKey) {
    testing::LocalisationRig rig;
    // The pattern comes back unfilled, with its placeholders in place, and the short name and the
    // full key lead to the same entry.
    EXPECT_EQ(rig.loc->GetSmartPattern("Round"), "Round {round} of {totalRoundCount}");
    EXPECT_EQ(rig.loc->GetSmartPattern("Smart.Round"), "Round {round} of {totalRoundCount}");
    testsupport::ScopedLogCapture capture;
    // UIKeys holds no Smart.Round, so this lookup misses and returns the key, although the Smart
    // table has the entry.
    EXPECT_EQ(rig.loc->GetLoc("Smart.Round"), "Smart.Round");
    // The short name gains its "Smart." prefix before the lookup, which is why both the returned
    // key and the warning carry it.
    EXPECT_EQ(rig.loc->GetSmartPattern("NoSuchText"), "Smart.NoSuchText");
    EXPECT_TRUE(AnyLineContains(*capture.recorder, "No loc found for key 'Smart.NoSuchText'"));
}

// The two largest units are shown and the rest is cut off, not rounded: 26 h 5 min gives 1 day and
// 2 hours and drops the 5 minutes, and 90 s gives 1 minute. Below a minute the seconds appear,
// with their sign if the span is negative. The trimmed form removes the space between number and
// unit but keeps the one between the two parts.
TEST(LocalisationLookup, RemainingTimeForms) {
    testing::LocalisationRig rig;
    struct Case {
        std::chrono::milliseconds span;
        const char* full;
        const char* trimmed;
    };
    const Case cases[] = {
        {26h + 5min, "1 d 2 h", "1d 2h"},
        {2h + 30min, "2 h 30 m", "2h 30m"},
        {90s, "1 m", "1m"},
        {59s, "59 s", "59s"},
        {0s, "0 s", "0s"},
        {-5s, "-5 s", "-5s"},
        {3 * 24h + 4h, "3 d 4 h", "3d 4h"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full);
        EXPECT_EQ(rig.loc->FormatRemainingTimespan(c.span), c.full);
        EXPECT_EQ(rig.loc->FormatRemainingTimespanTrimmed(c.span), c.trimmed);
    }
}

TEST(SmartFormatter, PlaceholdersEscapesAndBrokenPatterns) {
    // The value of name_2 looks like a placeholder on purpose. It must come out as {a} and not as
    // 1, which shows that inserted values are not scanned again.
    const SmartArgs args{{"a", "1"}, {"name_2", "{a}"}};
    struct Case {
        const char* pattern;
        bool ok;
        const char* result;  // the text, or a part of the reason
    };
    // Doubled braces stand for literal ones, so {{a}} {a} becomes {a} 1. A broken pattern is
    // reported through the result with its own reason, and a brace left open counts as unclosed
    // whether or not a name follows it.
    const Case cases[] = {
        {"{a} and {name_2}", true, "1 and {a}"},      {"{{a}} {a}", true, "{a} 1"},
        {"no placeholders", true, "no placeholders"}, {"", true, ""},
        {"{b}", false, "no argument named 'b'"},      {"{}", false, "empty placeholder"},
        {"open {a", false, "unclosed '{'"},           {"lone } brace", false, "unmatched '}'"},
        {"{a b}", false, "unexpected character"},     {"{", false, "unclosed '{'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        const auto r = SmartFormatter::Format(c.pattern, args);
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.text, c.result);
        } else {
            // Only a part of the reason is compared, so the wording around it may change; the full
            // reason is printed on a mismatch.
            EXPECT_NE(r.error.find(c.result), std::string::npos) << r.error;
        }
    }
}

}  // namespace
}  // namespace scrivora
