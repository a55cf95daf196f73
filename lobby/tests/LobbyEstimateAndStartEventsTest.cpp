// The match-length estimate per mode, the host's game-start design events in their order,
// and the text form of a join attempt's options.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby/connect/PartyJoinContext.h"
#include "lobby/state/EstimatedTimeSync.h"
#include "lobby/state/GameStartAnalytics.h"

namespace scrivora {
namespace {

// Builds a spec with just the fields the estimate and the events need. The player count is the
// length of the player list. Rounds and chain length are narrowed to 8 bits, so callers must keep
// rounds within 0 to 255 and chain length within -128 to 127.
GameSpec Spec(GameMode mode, int players, int rounds, int draw, int guess, int chainLength, bool fast) {
    GameSpec spec;
    spec.Mode = mode;
    for (int i = 0; i < players; ++i)
        spec.PlayersAtStartOfGame.push_back(std::make_shared<GameSpecPlayer>("p" + std::to_string(i), "fox", false));
    spec.RoundCount = static_cast<std::uint8_t>(rounds);
    spec.BrushOptions.STime = draw;
    spec.BrushOptions.SGuessTime = guess;
    spec.ChainLength = static_cast<std::int8_t>(chainLength);
    spec.BrushOptions.FastMode = fast;
    return spec;
}

// Minutes are the seconds rounded up: 664 / 60 is 11.07 and gives 12, while an even 300 stays at
// 5.
TEST(EstimatedTimeSyncTest, MinutesPerMode) {
    struct Case {
        const char* name;
        GameSpec spec;
        double seconds;
        int minutes;
    };
    // In the first case t = 4, so a round is (20*4)/2 + (60*4)/2 + 15 + 4*4*15 = 415, and two
    // rounds times 0.8 give 664. Fast mode comes out 256 lower, which is 0.8 times the 320 seconds
    // of drawing and guessing in two rounds. For ML the ten seconds per player count in each
    // round: 2 * (90 + 3*10) = 240.
    const std::vector<Case> cases{
        {"chain, 4 players, 2 rounds", Spec(GameMode::Chain, 4, 2, 60, 20, 0, false), 664.0, 12},
        {"the same in fast mode", Spec(GameMode::Chain, 4, 2, 60, 20, 0, true), 408.0, 7},
        {"sync, 5 players, 1 round of 80 s", Spec(GameMode::Sync, 5, 1, 80, 0, 0, false), 300.0, 5},
        {"ML: draw time per round plus 10 s per player", Spec(GameMode::ML, 3, 2, 90, 0, 0, false), 240.0, 4},
        // t = 4 + 2*2 = 8: ((20*8)/2 + (60*8)/2) * 1 + 15 + 4*8*15 = 815, times 0.8
        {"positive chain length adds two turns each", Spec(GameMode::Chain, 4, 1, 60, 20, 2, false), 652.0, 11},
        // odd products truncate: (25*3)/2 = 37, (45*3)/2 = 67 -> 104 + 15 + 3*3*15 = 254
        {"integer halves truncate", Spec(GameMode::Chain, 3, 1, 45, 25, 0, false), 0.8 * 254, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The optional is dereferenced on the next line, so an empty one has to stop the test
        // here.
        ASSERT_TRUE(EstimatedTimeSync::EstimatedSeconds(c.spec).has_value());
        EXPECT_DOUBLE_EQ(*EstimatedTimeSync::EstimatedSeconds(c.spec), c.seconds);
        // The second argument is the previous figure. No case expects -1, so falling back to it
        // would show.
        EXPECT_EQ(EstimatedTimeSync::EstimatedMinutes(c.spec, -1), c.minutes);
    }
    // A negative chain length: min(p, 2L + 16).
    EXPECT_EQ(EstimatedTimeSync::ChainTurns(12, -3), 10);
    // With L = -3 the cap is 2*(-3) + 16 = 10. It cuts 12 players to 10 and leaves 8 alone, while
    // a length of 0 gives the player count itself.
    EXPECT_EQ(EstimatedTimeSync::ChainTurns(8, -3), 8);
    EXPECT_EQ(EstimatedTimeSync::ChainTurns(5, 0), 5);
    // Modes without an estimate keep the previous figure.
    EXPECT_FALSE(EstimatedTimeSync::EstimatedSeconds(Spec(GameMode::OnlyLobbyDrawing, 4, 1, 60, 20, 0, false)));
    EXPECT_EQ(EstimatedTimeSync::EstimatedMinutes(Spec(GameMode::AIBattleRoyal, 4, 1, 60, 20, 0, false), 9), 9);
}

// The whole list is compared at once, so a changed order fails as surely as a changed text.
TEST(GameStartAnalyticsTest, EventsInTheirOrder) {
    GameSpec spec = Spec(GameMode::Chain, 4, 2, 60, 20, -2, true);
    spec.PlayerLimit = 8;
    spec.MinTrustScore = 2;
    spec.BrushOptions.StrokeMode = GameSpecialMode::PixelArt;
    spec.PAGranularity = 2;
    spec.BrushOptions.ColorMode = GameColorMode::RGB;
    spec.WordListAssetId = "default-en";
    // Stands in for the table of default word lists: a known id gives the name to report, and any
    // other id gives nullopt, which the events turn into Custom.
    auto defaults = [](const std::string& id) -> std::optional<std::string> {
        if (id == "default-en") return std::string("English");
        return std::nullopt;
    };
    const std::vector<std::string> expected{
        "GameStart:Chain:PlayerCount:4",
        "GameStart:Chain:Settings:PlayerLimit:8",
        "GameStart:Chain:Settings:MinTrustScore:2",
        "GameStart:Chain:Modifiers:Art-Modifiers:PixelArt",
        "GameStart:Chain:Modifiers:PAGranularity:2",
        "GameStart:Chain:Modifiers:AnonymousVoting:False",
        "GameStart:Chain:Tools:MultipleBrushes:False",
        "GameStart:Chain:Tools:Colours:RGB",
        "GameStart:Chain:Time:DrawTime:60",
        "GameStart:Chain:Time:GuessTime:20",
        "GameStart:Chain:Time:Rounds:2",
        "GameStart:Chain:Time:ChainLength:-2",
        "GameStart:Chain:Time:FastMode:True",
        "GameStart:Chain:Wordlist:Default:English",
    };
    EXPECT_EQ(GameStartDesignEvents(spec, defaults), expected);

    // No granularity outside pixel art; a list that is no default one, or none, is custom.
    spec.Mode = GameMode::Sync;
    spec.BrushOptions.StrokeMode = GameSpecialMode::Normal;
    spec.WordListAssetId = "hub-123";
    const auto events = GameStartDesignEvents(spec, defaults);
    // Just the granularity event drops out, so 14 entries become 13 and AnonymousVoting moves up
    // from index 5 to 4. The time events, chain length included, are still counted in Sync mode.
    EXPECT_EQ(events.size(), expected.size() - 1);
    EXPECT_EQ(events[3], "GameStart:Sync:Modifiers:Art-Modifiers:Normal");
    EXPECT_EQ(events[4], "GameStart:Sync:Modifiers:AnonymousVoting:False");
    EXPECT_EQ(events.back(), "GameStart:Sync:Wordlist:Custom");
    spec.WordListAssetId.clear();
    EXPECT_EQ(GameStartDesignEvents(spec, defaults).back(), "GameStart:Sync:Wordlist:Custom");
}

// The text shows whether a callback is set, not what it is, and writes flags as True or False with
// a capital.
TEST(PartyJoinContextTest, FactoriesAndTextForm) {
    auto host = PartyJoinContext::JoinLobbyAsHost();
    EXPECT_EQ(host->ToString(),
              "JoinPartyAsHost: True, AutoLoadLobby: True, JoinedCallback available: False, IsCancelled: False");
    auto rejoin = PartyJoinContext::DontJoinAnything();
    rejoin->JoinedCallback = [] {};
    // Cancelling changes only the last flag in the text; the callback stays set and is still
    // reported as available.
    rejoin->Cancel();
    EXPECT_EQ(rejoin->ToString(),
              "JoinPartyAsHost: False, AutoLoadLobby: False, JoinedCallback available: True, IsCancelled: True");
    // Host and client attempts both load the lobby and differ here in JoinPartyAsHost.
    EXPECT_FALSE(PartyJoinContext::JoinLobbyAsClient()->JoinPartyAsHost);
    EXPECT_TRUE(PartyJoinContext::JoinLobbyAsClient()->AutoLoadLobby);
}

}  // namespace
}  // namespace scrivora
