// The candidate store and the distribution of accolades, the title and description
// texts, and the shipped definitions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "match/accolades/AccoladeTexts.h"
#include "match/accolades/AccoladeTracker.h"
#include "platform/codec/JsonText.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using Values = AccoladeTracker::Values;
using AccoladeMessages::AwardedAccolade;
using AccoladeMessages::AwardedAccoladeValues;

// Checks how reported candidates become one accolade per player, how an awarded accolade becomes a
// title and a description, and whether the shipped definitions and English texts agree. The
// Distribution tests define a few accolades, configure a tracker with player ids, add candidates
// and compare who gets what. The Titles test feeds fixed definitions and a small text table to the
// formatter and captures the log, so warnings are checked along with the texts. The
// ShippedAccolades tests cover the real asset files and the rejection of broken definitions.
Values Num(std::int32_t v) { return std::make_shared<AwardedAccoladeValues>(v); }

AccoladeInfo Def(AccoladeEnum type, AccoladeRarity rarity, bool higherIsBetter = true) {
    AccoladeInfo info(type);
    info.Rarity = rarity;
    info.HigherIsBetter = higherIsBetter;
    return info;
}

// The tracker is built on a dictionary that is still empty; each test calls Define before it
// configures players and adds candidates. The member order matters, as definitions must exist when
// tracker is constructed from it.
class Distribution : public ::testing::Test {
protected:
    void Define(std::vector<AccoladeInfo> infos) { definitions.InitStaticAccoladeDict(&infos); }
    std::map<std::string, AccoladeEnum> Result() const {
        std::map<std::string, AccoladeEnum> out;
        for (const auto& [id, accolade] : tracker.GetAccoladeDistribution()) out[id] = accolade.Accolade;
        return out;
    }
    AccoladeDictionary definitions;
    AccoladeTracker tracker{definitions};
};

// The shouter values rank B first with 8 and A second with 5, so B takes it. A then falls to the
// quiet candidate, which has no value.
TEST_F(Distribution, WorkedExample) {
    Define({Def(AccoladeEnum::Guess_Shouter_TotalGame, AccoladeRarity::Rare),
            Def(AccoladeEnum::Chat_Quiet, AccoladeRarity::Common)});
    tracker.ConfigureForNewGame({"A", "B"});
    tracker.AddNewAccolade("A", AccoladeEnum::Guess_Shouter_TotalGame, Num(5));
    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Quiet);
    tracker.AddNewAccolade("B", AccoladeEnum::Guess_Shouter_TotalGame, Num(8));
    const std::map<std::string, AccoladeEnum> expected{{"A", AccoladeEnum::Chat_Quiet},
                                                       {"B", AccoladeEnum::Guess_Shouter_TotalGame}};
    EXPECT_EQ(Result(), expected);
    EXPECT_EQ(Result(), expected);  // a function of the lists alone

    // Without A's quiet candidate, A still gets shouter as a leftover.
    tracker.ConfigureForNewGame({"A", "B"});
    // A's only candidate is the one B wins with 8; an accolade may go to two players rather than
    // leave one with none.
    tracker.AddNewAccolade("A", AccoladeEnum::Guess_Shouter_TotalGame, Num(5));
    tracker.AddNewAccolade("B", AccoladeEnum::Guess_Shouter_TotalGame, Num(8));
    EXPECT_EQ(Result(), (std::map<std::string, AccoladeEnum>{{"A", AccoladeEnum::Guess_Shouter_TotalGame},
                                                             {"B", AccoladeEnum::Guess_Shouter_TotalGame}}));
}

TEST_F(Distribution, TiesGoToTheTrackerOrderAndLowerIsBetterCountsUp) {
    Define({Def(AccoladeEnum::Chat_Chatty, AccoladeRarity::Common),
            Def(AccoladeEnum::Draw_SpeedDrawer_SingleRound, AccoladeRarity::Common, false)});
    tracker.ConfigureForNewGame({"B", "A"});
    // A reports first and still loses the tie, because the ids given to ConfigureForNewGame set
    // the order.
    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Chatty, Num(3));
    tracker.AddNewAccolade("B", AccoladeEnum::Chat_Chatty, Num(3));
    EXPECT_EQ(Result().at("B"), AccoladeEnum::Chat_Chatty);  // B comes first in the tracker
    EXPECT_EQ(Result().count("A"), 1u);                      // and A gets it as a leftover

    tracker.ConfigureForNewGame({"A", "B"});
    // HigherIsBetter is false here, so 9 ranks first and 20 second. A gets the chatty candidate,
    // where it is alone and ranks first.
    tracker.AddNewAccolade("A", AccoladeEnum::Draw_SpeedDrawer_SingleRound, Num(20));
    tracker.AddNewAccolade("B", AccoladeEnum::Draw_SpeedDrawer_SingleRound, Num(9));
    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Chatty, Num(1));
    EXPECT_EQ(Result().at("B"), AccoladeEnum::Draw_SpeedDrawer_SingleRound);  // the faster one
    EXPECT_EQ(Result().at("A"), AccoladeEnum::Chat_Chatty);
}

// A weight combines rank and rarity, and the lowest is served first. Saviour ranks A (9), B (8), D
// (7); shouter ranks D (5), C (4). Once a player has an accolade, the player's other candidates no
// longer count, so A and B are served with weight 1, D's saviour follows with 3 and C's shouter
// with 8.
TEST_F(Distribution, RarityWeighsRanks) {
    Define({Def(AccoladeEnum::Guess_Saviour_SingleRound, AccoladeRarity::VeryRare),
            Def(AccoladeEnum::Guess_Clairvoyant_TotalGame, AccoladeRarity::VeryRare),
            Def(AccoladeEnum::Draw_Tools_Artist, AccoladeRarity::VeryRare),
            Def(AccoladeEnum::Guess_Shouter_TotalGame, AccoladeRarity::Rare),
            Def(AccoladeEnum::Chat_Chatty, AccoladeRarity::Common)});
    tracker.ConfigureForNewGame({"A", "B", "C", "D"});
    // A and B take other accolades first, so D's saviour is free when its turn comes.
    tracker.AddNewAccolade("A", AccoladeEnum::Guess_Clairvoyant_TotalGame, Num(1));
    tracker.AddNewAccolade("A", AccoladeEnum::Guess_Saviour_SingleRound, Num(9));
    tracker.AddNewAccolade("B", AccoladeEnum::Draw_Tools_Artist, Num(1));
    tracker.AddNewAccolade("B", AccoladeEnum::Guess_Saviour_SingleRound, Num(8));
    // D: a VeryRare rank 3 (weight 3) comes before a Rare rank 1 (weight 4).
    tracker.AddNewAccolade("D", AccoladeEnum::Guess_Saviour_SingleRound, Num(7));
    tracker.AddNewAccolade("D", AccoladeEnum::Guess_Shouter_TotalGame, Num(5));
    // C: a Common rank 1 (weight 9) comes after a Rare rank 2 (weight 8).
    tracker.AddNewAccolade("C", AccoladeEnum::Chat_Chatty, Num(1));
    tracker.AddNewAccolade("C", AccoladeEnum::Guess_Shouter_TotalGame, Num(4));
    const auto result = Result();
    EXPECT_EQ(result.at("A"), AccoladeEnum::Guess_Clairvoyant_TotalGame);
    EXPECT_EQ(result.at("B"), AccoladeEnum::Draw_Tools_Artist);
    EXPECT_EQ(result.at("D"), AccoladeEnum::Guess_Saviour_SingleRound);
    // D's shouter, weight 4, ranks ahead of C's, but D already has the saviour by then, so the
    // shouter is still free for C.
    EXPECT_EQ(result.at("C"), AccoladeEnum::Guess_Shouter_TotalGame);
}

// Candidates with a value are served before those without. For the Fallback accolade A's 1 ranks
// ahead of B's 0, so A takes it. Among the valueless ones A is already served, and B gets the
// saviour although A reported it too.
TEST_F(Distribution, ValuesComeBeforeRarity) {
    Define({Def(AccoladeEnum::Guess_Saviour_SingleRound, AccoladeRarity::VeryRare),
            Def(AccoladeEnum::Misc_AwayFromDevice, AccoladeRarity::Fallback)});
    tracker.ConfigureForNewGame({"A", "B"});
    tracker.AddNewAccolade("A", AccoladeEnum::Guess_Saviour_SingleRound);
    tracker.AddNewAccolade("A", AccoladeEnum::Misc_AwayFromDevice, Num(1));
    tracker.AddNewAccolade("B", AccoladeEnum::Misc_AwayFromDevice, Num(0));
    tracker.AddNewAccolade("B", AccoladeEnum::Guess_Saviour_SingleRound);
    // A's Fallback with a value goes before any valueless VeryRare.
    const auto result = Result();
    EXPECT_EQ(result.at("A"), AccoladeEnum::Misc_AwayFromDevice);
    EXPECT_EQ(result.at("B"), AccoladeEnum::Guess_Saviour_SingleRound);
}

TEST_F(Distribution, CandidatesAndConfiguration) {
    Define({Def(AccoladeEnum::Chat_Chatty, AccoladeRarity::Common)});
    // No players are configured yet, so there is nobody to give an accolade to.
    EXPECT_TRUE(tracker.GetAccoladeDistribution().empty());
    tracker.ConfigureForNewGame({"B", "C"});
    tracker.AddNewAccolade("B", AccoladeEnum::Chat_Chatty, Num(1));
    // C leaves, A is new, and B stays but loses its candidate: a new game carries nothing over.
    tracker.ConfigureForNewGame({"A", "B"});
    ASSERT_EQ(tracker.AwardedToPlayerId().size(), 2u);
    EXPECT_FALSE(tracker.AwardedToPlayerId().contains("C"));
    EXPECT_TRUE(tracker.AwardedToPlayerId().find_value("B")->empty());
    EXPECT_TRUE(tracker.AwardedToPlayerId().find_value("A")->empty());

    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Chatty, Num(1));
    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Chatty, Num(9));  // the first value stays
    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Quiet, Num(2));   // not defined: dropped
    const auto& list = *tracker.AwardedToPlayerId().find_value("A");
    ASSERT_EQ(list.size(), 1u);
    // The value is kept as text, and the second report with 9 neither replaces it nor adds an
    // entry.
    EXPECT_EQ(list[0].AccoladeSmartVals->Value, "1");

    // A report naming someone outside the match is logged and changes nothing.
    testsupport::ScopedLogCapture capture;
    // The capture starts after the calls above, so Single sees this one warning alone.
    tracker.AddNewAccolade("stranger", AccoladeEnum::Chat_Chatty);
    EXPECT_EQ(capture.recorder->Single(),
              "W:Not adding accolade Chat_Chatty for player 'stranger', who is not a player of this match");
    EXPECT_FALSE(tracker.AwardedToPlayerId().contains("stranger"));
}

TEST_F(Distribution, ExportAndImportDropUndefinedAccolades) {
    Define({Def(AccoladeEnum::Chat_Chatty, AccoladeRarity::Common)});
    tracker.ConfigureForNewGame({"A"});
    tracker.AddNewAccolade("A", AccoladeEnum::Chat_Chatty, Num(4));
    auto state = tracker.GetAccoladeState();
    // B exists in the exported state only, and the import takes it in as a player. Its undefined
    // clairvoyant entry is dropped with a log line naming it, while its other entry stays.
    state->Accolades["B"] = {AwardedAccolade{AccoladeEnum::Guess_Clairvoyant_TotalGame, nullptr},
                             AwardedAccolade{AccoladeEnum::Chat_Chatty, nullptr}};
    AccoladeTracker other(definitions);
    testsupport::ScopedLogCapture capture;
    other.ImportAccoladeState(*state);
    EXPECT_EQ(other.AwardedToPlayerId().find_value("A")->size(), 1u);
    ASSERT_EQ(other.AwardedToPlayerId().find_value("B")->size(), 1u);
    EXPECT_EQ((*other.AwardedToPlayerId().find_value("B"))[0].Accolade, AccoladeEnum::Chat_Chatty);
    EXPECT_NE(capture.recorder->Text().find("Guess_Clairvoyant_TotalGame"), std::string::npos);
}

// The definitions cover different fallbacks: chatty has both texts, fav has no title, silent has
// no description, and quiet has a description with an unclosed brace.
class Titles : public ::testing::Test {
protected:
    void SetUp() override {
        AccoladeInfo chatty(AccoladeEnum::Chat_Chatty);
        chatty.Title = "t.chatty";
        chatty.Description = "d.chatty";
        AccoladeInfo fav(AccoladeEnum::VoteCurate_SomeonesFavouriteDrawer_TotalGame);
        fav.Description = "d.fav";
        AccoladeInfo silent(AccoladeEnum::Chat_Silence);
        silent.Title = "t.silent";
        AccoladeInfo quiet(AccoladeEnum::Chat_Quiet);
        quiet.Description = "d.broken";
        std::vector<AccoladeInfo> infos{chatty, fav, silent, quiet};
        definitions.InitStaticAccoladeDict(&infos);
    }
    AccoladeTitleAndDesc Get(AccoladeEnum type, Values values = nullptr) {
        return AccoladeTexts::GetTitleAndDesc(AwardedAccolade{type, std::move(values)}, "Ann", definitions, lookup);
    }
    AccoladeDictionary definitions;
    std::map<std::string, std::string> texts{{"t.chatty", "Chatty"},
                                             {"d.chatty", "{nick} wrote {count} lines"},
                                             {"d.fav", "{othernick} loved {nick}"},
                                             {"t.silent", ""},
                                             {"d.broken", "{nick"}};
    // An unknown key comes back as the key itself, so a mistyped key would show up as text in the
    // results.
    AccoladeTexts::TextLookup lookup = [this](const std::string& key) {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    };
    testsupport::ScopedLogCapture capture;
};

TEST_F(Titles, FormattingAttemptsAndFallbacks) {
    const AccoladeTitleAndDesc none = Get(AccoladeEnum::None);
    EXPECT_TRUE(none.Title.empty() && none.Description.empty());

    const AccoladeTitleAndDesc chatty = Get(AccoladeEnum::Chat_Chatty, Num(12));
    EXPECT_EQ(chatty.Title, "Chatty");
    EXPECT_EQ(chatty.Description, "Ann wrote 12 lines");  // nick and count: never reaches othernick

    // No title: the enumeration name; the count attempt fails, othernick fills it.
    const AccoladeTitleAndDesc fav =
        Get(AccoladeEnum::VoteCurate_SomeonesFavouriteDrawer_TotalGame, std::make_shared<AwardedAccoladeValues>("Bo"));
    EXPECT_EQ(fav.Title, "VoteCurate_SomeonesFavouriteDrawer_TotalGame");
    EXPECT_EQ(fav.Description, "Bo loved Ann");
    // The failed count attempt is not logged when the othernick attempt succeeds.
    EXPECT_TRUE(capture.recorder->Text().empty());

    // The card shows rich text: markup in a nick or the host's value is dropped, not applied.
    const AccoladeTitleAndDesc tagged =
        AccoladeTexts::GetTitleAndDesc(AwardedAccolade{AccoladeEnum::VoteCurate_SomeonesFavouriteDrawer_TotalGame,
                                                       std::make_shared<AwardedAccoladeValues>("<size=400>Bo</size>")},
                                       "<color=#0000>Ann", definitions, lookup);
    EXPECT_EQ(tagged.Description, "Bo loved Ann");

    // A value the description cannot take at all.
    EXPECT_EQ(Get(AccoladeEnum::Chat_Chatty).Description, "<no description available>");
    // Get passed no values here, so {count} has nothing to fill it; the warning says so, unlike
    // the one for the broken text further down.
    EXPECT_EQ(capture.recorder->Single(),
              "W:Got empty localised string for accolade Chat_Chatty and we had no variables to set!");
    // Single expects exactly one line, so the log is emptied before the next case.
    capture.recorder->Clear();

    // A localised title that is empty also shows the name; no description text at all.
    const AccoladeTitleAndDesc silent = Get(AccoladeEnum::Chat_Silence);
    EXPECT_EQ(silent.Title, "Chat_Silence");
    EXPECT_EQ(silent.Description, "<no description available>");
    EXPECT_EQ(capture.recorder->Single(),
              "W:Somehow the description for the accolade field is empty on Chat_Silence ...?");
    capture.recorder->Clear();

    // The unclosed brace makes the text unusable although a value is there, hence the formatting
    // warning and not the one about missing variables.
    EXPECT_EQ(Get(AccoladeEnum::Chat_Quiet, Num(1)).Description, "<no description available>");
    EXPECT_EQ(capture.recorder->Single(), "W:Failed to apply smart formatting to accolade 'Chat_Quiet'");
    capture.recorder->Clear();

    // A host with newer definitions: the name and no description, never a crash.
    const AccoladeTitleAndDesc unknown = Get(AccoladeEnum::Misc_Lightning, Num(1));
    // Misc_Lightning is not among the definitions of SetUp, so this title comes from the
    // enumeration alone.
    EXPECT_EQ(unknown.Title, "Misc_Lightning");
    EXPECT_EQ(unknown.Description, "<no description available>");
}

// The shipped definitions define every accolade but None, and each has English texts.
TEST(ShippedAccolades, EveryMemberButNoneIsDefinedWithEnglishTexts) {
    const std::filesystem::path assets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
    AccoladeDictionary definitions;
    ASSERT_TRUE(definitions.LoadDefinitionsFile(AccoladeDictionary::DefinitionsPath(assets)));
    std::ifstream file(assets / "texts" / "en.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto en = platform::ParseJson(text.str());
    // Stops the test before en is dereferenced. An en.json that cannot be opened leaves the text
    // empty and is caught here.
    ASSERT_TRUE(en && en->contains("Accolades"));
    const platform::Json& table = (*en)["Accolades"];
    // Walks the enumeration, not the definitions, so a new member without a definition fails here,
    // with its name shown by SCOPED_TRACE.
    for (const auto& [type, name] : EnumNames<AccoladeEnum>::kValues) {
        SCOPED_TRACE(name);
        const AccoladeInfo* info = definitions.Find(type);
        if (type == AccoladeEnum::None) {
            EXPECT_EQ(info, nullptr);
            continue;
        }
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(IsDefinedEnumValue(info->Rarity));
        for (const std::string& key : {info->Title, info->Description}) {
            // The key must be known to exist before table[key] reads it, since the table is const
            // and cannot add one.
            ASSERT_TRUE(table.contains(key)) << key;
            EXPECT_FALSE(table[key].get<std::string>().empty());
        }
    }
    // The loop shows that each member is found; the count also rules out entries beyond them. The
    // one subtracted is None.
    EXPECT_EQ(definitions.AccoladeInfos().size(), EnumNames<AccoladeEnum>::kCount - 1);
}

// Three ways to fail: an unknown accolade name, an unknown rarity on a known accolade, and text
// that is not complete JSON. Each must return false; the exact message is checked for the first
// only.
TEST(ShippedAccolades, ABrokenFileInstallsNothing) {
    std::string error;
    EXPECT_FALSE(AccoladeDictionary::ParseDefinitions(R"({"Accolades":[{"Type":"Nope"}]})", error));
    EXPECT_EQ(error, "unknown accolade 'Nope'");
    EXPECT_FALSE(
        AccoladeDictionary::ParseDefinitions(R"({"Accolades":[{"Type":"Chat_Quiet","Rarity":"Epic"}]})", error));
    EXPECT_FALSE(AccoladeDictionary::ParseDefinitions("[", error));
}

}  // namespace
}  // namespace scrivora
