// Trust ranks on one client: the rank answer's parse, the shown rank, the cache, the
// request addresses and their id check, the rating body as bytes, the report mapping, and
// the host's minimum-trust control with its own rank taken from the cache.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/lobby/TrustIdentityFixture.h"
#include "lobby/tests/LobbySyncTestSupport.h"
#include "lobby/trust/LobbyMinTrustScore.h"
#include "lobby/trust/TrustIcon.h"
#include "lobby/trust/TrustManager.h"
#include "platform/codec/ProtoCodec.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "testsupport/core/LogCapture.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

using lobby_test::FakeMatchLink;

// Exercises trust ranks from the answer's text up to the lobby control, without a real server. The
// manager turns an answer body into a rank, keeps ranks by player id and answers from that cache
// before it sends a request. The minimum-trust control takes the local player's rank, limits the
// host's stored setting by it and writes the result to the live game spec. Its tests put the own
// rank into the cache before the first frame, so no network is needed.
TEST(TrustRanks, AnswersParseAsWholeNumbersUpTo255) {
    struct Case {
        std::string body;
        std::optional<int> rank;
    };
    // The answer has to fit a byte and is refused otherwise: 300 gives no rank instead of wrapping
    // to 44. White space around the number is accepted, but a minus sign, a fraction or an empty
    // body is not.
    for (const Case& c : std::vector<Case>{{"0", 0},
                                           {"3", 3},
                                           {"6", 6},
                                           {"200", 200},
                                           {"255", 255},
                                           {" 4\n", 4},
                                           {"300", std::nullopt},
                                           {"abc", std::nullopt},
                                           {"", std::nullopt},
                                           {"-1", std::nullopt},
                                           {"3.5", std::nullopt},
                                           {"99999999999999999999", std::nullopt}}) {
        const auto parsed = TrustManager::ParseRankAnswer(c.body);
        EXPECT_EQ(parsed ? std::optional<int>(*parsed) : std::nullopt, c.rank) << c.body;
    }
}

class TrustIconTest : public ::testing::Test, protected testsupport::SteppedRuntime {};

TEST_F(TrustIconTest, ShowsOneToSix) {
    auto* object = platform::SceneObject::Create("Icon");
    auto* icon = object->AddComponent<TrustIcon>();
    icon->RankSprite = object->AddComponent<platform::Image>();
    icon->RankNum = platform::SceneObject::Create("Num", object)->AddComponent<platform::Label>();
    for (int i = 0; i < 6; ++i) icon->NumColors.push_back({0.1f * static_cast<float>(i), 0, 0, 1});
    // Ranks are shown clamped to 1 to 6: 0 shows as 1 and 200 as 6. The colour list counts from
    // zero, so shown rank 6 takes entry 5, with red 0.5; an unclamped rank would index past the
    // six colours.
    for (auto [rank, shown] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {5, 5}, {6, 6}, {200, 6}}) {
        icon->SetRank(static_cast<std::uint8_t>(rank));
        EXPECT_EQ(icon->RankNum->Text(), std::to_string(shown)) << rank;
        EXPECT_FLOAT_EQ(icon->RankNum->color.r, 0.1f * static_cast<float>(shown - 1));
    }
    EXPECT_TRUE(icon->IsSet());
    icon->Hide();
    EXPECT_FALSE(object->ActiveSelf());
    platform::SceneObject::DestroyImmediate(object);
}

class TrustManagerTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    // Built from the runtime's queue, which exists already because base classes are constructed
    // before members; the manager below in turn takes this client.
    platform::HttpClient http{runtime.Queue()};
    // The base address ends in a slash here, while the addresses expected below have just one
    // slash before the path, so joining must not double it.
    TrustManager trust{
        http,
        {"http://trust.example:40137/"},
        trust_test::Identity([] { return std::string("ME0123"); }, [] { return std::string("ticket"); })};
};

TEST_F(TrustManagerTest, CachedRanksAnswerAtOnceWithoutARequest) {
    trust.CachedRanks["BOB1"] = 4;
    std::vector<int> heard;
    trust.GetRank("BOB1", [&](std::uint8_t r) { heard.push_back(r); });
    trust.GetRank("BOB1", [&](std::uint8_t r) { heard.push_back(r); });
    EXPECT_EQ(heard, (std::vector<int>{4, 4}));
    EXPECT_EQ(trust.RequestsInFlight(), 0u);
    EXPECT_EQ(trust.OwnRank, 3);  // only a fetch of the own id changes it
    std::uint8_t rank = 0;
    EXPECT_TRUE(trust.HasRankCached("BOB1", rank));
    EXPECT_FALSE(trust.HasRankCached("ANN1", rank));
}

TEST_F(TrustManagerTest, IdsOutsideTheAlphabetNeverReachThePath) {
    EXPECT_EQ(trust.GET_RANK("ABCDEF0123456789"), "http://trust.example:40137/get/ABCDEF0123456789");
    EXPECT_EQ(trust.ADD_RANK(), "http://trust.example:40137/rank");
    // Anything that could change the path is refused as an id: separators, a query or fragment
    // mark, a percent sign, spaces and bytes outside ASCII. An empty id and one of 33 characters
    // are refused as well.
    for (const std::string& id : std::vector<std::string>{"", "../admin", "a/b", "a?b=1", "a%2Fb", "x y", "\xC3\xA4",
                                                          "A#", std::string(33, 'A')})
        EXPECT_EQ(trust.GET_RANK(id), std::nullopt) << id;
    testsupport::ScopedLogCapture log;
    bool failed = false;
    // A refused id reports its failure before GetRank returns, as no frame runs between the call
    // and the check.
    trust.GetRank(
        "../admin", [](std::uint8_t) { FAIL(); }, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(trust.RequestsInFlight(), 0u);
    trust.Rank("  ", RatingType::LeftGame);
    EXPECT_NE(log.recorder->Text().find("RankTarget is empty"), std::string::npos);
}

TEST_F(TrustManagerTest, LocalServerOnlyInDevelopmentBuilds) {
    TrustManager local{http, {"http://trust.example:40137", true}, {}};
    // The second setting asks for the local server but is honoured only in a developer build. The
    // expected text follows the same constant, so either kind of build can run the test.
    EXPECT_EQ(local.BaseAddress(),
              LogHelper::kDeveloperBuild ? "http://127.0.0.1:40137" : "http://trust.example:40137");
}

// Recommendation is the value a new transfer already holds, so the encoder omits it and the
// decoder gets it back just by starting from a new object. Changing that default would make a body
// without field three read as another rating.
TEST(TrustRatingTransferTest, RecommendationLeavesFieldThreeOut) {
    TrustRatingTransfer rating{"A1", "B2", RatingType::Recommendation, "k"};
    const platform::Bytes bytes = platform::proto::Encode(rating);
    EXPECT_EQ(bytes, (platform::Bytes{0x0A, 0x02, 'A', '1', 0x12, 0x02, 'B', '2', 0x22, 0x01, 'k'}));
    TrustRatingTransfer back;
    back.RatingType = RatingType::LeftGame;  // decoding starts from the constructor's values
    TrustRatingTransfer fresh;
    ASSERT_TRUE(platform::proto::DecodeInto(bytes, fresh));
    EXPECT_EQ(fresh.RatingType, RatingType::Recommendation);
    EXPECT_EQ(fresh.PlayfabKey, "k");
    rating.RatingType = RatingType::ReportSocial;
    EXPECT_EQ(platform::proto::Encode(rating),
              (platform::Bytes{0x0A, 0x02, 'A', '1', 0x12, 0x02, 'B', '2', 0x18, 0x04, 0x22, 0x01, 'k'}));
    // A cut body is an error, never a crash.
    EXPECT_FALSE(platform::proto::DecodeInto(platform::Bytes{0x0A, 0x05, 'A'}, back));
}

// Griefing and abusive language count as social; the other types checked here become cheat. So
// does the bare number 77, which makes cheat the fallback for a type the mapping does not know.
TEST(TrustRatingTransferTest, ReportTypesMapToSocialOrCheat) {
    EXPECT_EQ(TrustRatingTransfer::FromReportType(PlayerReportType::Griefing), RatingType::ReportSocial);
    EXPECT_EQ(TrustRatingTransfer::FromReportType(PlayerReportType::AbusiveLanguage), RatingType::ReportSocial);
    EXPECT_EQ(TrustRatingTransfer::FromReportType(PlayerReportType::Cheating), RatingType::ReportCheat);
    EXPECT_EQ(TrustRatingTransfer::FromReportType(PlayerReportType::Wordlist), RatingType::ReportCheat);
    EXPECT_EQ(TrustRatingTransfer::FromReportType(static_cast<PlayerReportType>(77)), RatingType::ReportCheat);
}

// The default depends on the flag, 2 without it and 1 with it, and reading it does not create the
// key. Stored values are clamped to 1 to 5 on the way out: 9 reads as 5, and both 0 and -3 read as
// 1.
TEST(MinTrustSettingTest, MissingKeyReadsByBuildAndEveryReadClamps) {
    platform::MemoryKeyValueStore store;
    EXPECT_EQ(MinTrustSetting::Read(store, false), 2);
    EXPECT_EQ(MinTrustSetting::Read(store, true), 1);
    EXPECT_FALSE(store.HasKey("mintrust_new"));
    for (auto [stored, read] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {4, 4}, {9, 5}, {-3, 1}}) {
        store.SetInt("mintrust_new", stored);
        EXPECT_EQ(MinTrustSetting::Read(store, false), read) << stored;
    }
}

class MinTrustControlTest : public ::testing::Test, protected testsupport::SteppedRuntime {
protected:
    void SetUp() override {
        lobby_test::StartHostedLobby(link, sync, party);
        party.forceHeartbeat = [this] { ++heartbeats; };
    }
    void TearDown() override { party.SetLobbySync(nullptr); }

    testsupport::FakeTextLookup uiTexts;
    // Builds the control by hand with its parts and returns it before a frame has run. Its
    // services point at fixture members, so a test sets the store, the cached rank and the spec
    // first and then calls Frame, after which the control's results can be checked.
    LobbyMinTrustScore* Control() {
        uiTexts.prefix = "UI:";
        auto* root = platform::SceneObject::Create("MinTrust");
        MinTrustServices services;
        services.preferences = &store;
        services.trust = &trust;
        services.ownId = [] { return std::string("ME"); };
        services.uiTexts = &uiTexts;
        services.localiseSmart = [](const std::string& key, const std::map<std::string, std::string>& v) {
            // The at call throws if the text is asked for without num, so a wrong argument name
            // cannot pass unnoticed.
            return "Smart:" + key + " " + v.at("num");
        };
        auto* control = root->AddComponent<LobbyMinTrustScore>(services);
        control->BindLobby(&party);
        auto* sliderObject = platform::SceneObject::Create("Slider", root);
        auto* slotted = sliderObject->AddComponent<SlottedPartialSlider>();
        slotted->Slider = platform::SceneObject::Create("Bar", sliderObject)->AddComponent<platform::Slider>();
        slotted->ButtonHost = platform::SceneObject::Create("Notches", sliderObject);
        slotted->ButtonProto = {"Notch", [](platform::SceneObject& n) {
                                    n.AddComponent<platform::Image>();
                                    n.AddComponent<platform::Button>();
                                    n.AddComponent<SlottedSliderNotch>();
                                }};
        slotted->ButtonCount = 5;
        control->SlottedSlider = slotted;
        auto* iconObject = platform::SceneObject::Create("Icon", root);
        auto* icon = iconObject->AddComponent<TrustIcon>();
        icon->RankSprite = iconObject->AddComponent<platform::Image>();
        icon->RankNum = platform::SceneObject::Create("Num", iconObject)->AddComponent<platform::Label>();
        control->TrustIcon = icon;
        control->ExplanationText = platform::SceneObject::Create("Expl", root)->AddComponent<platform::Label>();
        control->GreaterOrEqualText = platform::SceneObject::Create("Sign", root)->AddComponent<platform::Label>();
        control->TabUI = platform::SceneObject::Create("Tab", root);
        return control;
    }
    int Available(const LobbyMinTrustScore* c) const {
        return static_cast<const SlottedPartialSlider*>(c->SlottedSlider.Get())->AvailableButtons;
    }
    GameSpec& Spec() { return *sync->GameSpec; }

    platform::HttpClient http{runtime.Queue()};
    // The tests cache the own rank under ME, the same id that ownId returns, so the control's
    // question is answered without reaching this address.
    TrustManager trust{http, {"http://127.0.0.1:9"}, trust_test::Identity("ME")};
    platform::MemoryKeyValueStore store;
    std::shared_ptr<FakeMatchLink> link;
    std::unique_ptr<LobbySyncController> sync;
    LobbyPartyContext party;
    int heartbeats = 0;
};

// A host cannot ask for more trust than its own rank: rank 3 cuts the stored 5 to 3, and the
// lowered value reaches the store, the slider's limit, the spec and the explanation alike.
TEST_F(MinTrustControlTest, HostRankThreeLowersAStoredFive) {
    store.SetInt("mintrust_new", 5);
    trust.CachedRanks["ME"] = 3;
    auto* control = Control();
    Frame();
    EXPECT_TRUE(control->TrustAvailable());
    EXPECT_EQ(store.GetInt("mintrust_new"), 3);
    EXPECT_EQ(Available(control), 3);
    EXPECT_EQ(Spec().MinTrustScore, 3);
    EXPECT_GE(heartbeats, 1);
    EXPECT_TRUE(control->TabUI->ActiveSelf());
    EXPECT_EQ(control->ExplanationText->Text(), "Smart:TrustScoreExp 3");
    EXPECT_EQ(control->GreaterOrEqualText->Text(), "\u2265");
    // The host moves it: rank 1 and back up to 3.
    control->SlottedSlider->SetValue(0);
    EXPECT_EQ(Spec().MinTrustScore, 1);
    EXPECT_EQ(control->ExplanationText->Text(), "UI:AllPlayersTrust");
}

// The setting stops at 5 although ranks reach 6, so rank 6 opens all five notches and no more. At
// the top value both the sign and the explanation change their form.
TEST_F(MinTrustControlTest, HostRankSixKeepsFiveAndShowsTheEqualSign) {
    store.SetInt("mintrust_new", 5);
    trust.CachedRanks["ME"] = 6;
    auto* control = Control();
    Frame();
    EXPECT_EQ(store.GetInt("mintrust_new"), 5);
    EXPECT_EQ(Available(control), 5);
    EXPECT_EQ(Spec().MinTrustScore, 5);
    EXPECT_EQ(control->ExplanationText->Text(), "UI:MaxPlayersTrust");
    EXPECT_EQ(control->GreaterOrEqualText->Text(), "=");
}

TEST_F(MinTrustControlTest, LockedLobbyHidesTheControlWithoutANewRequest) {
    trust.CachedRanks["ME"] = 4;
    auto* control = Control();
    Frame();
    EXPECT_TRUE(control->TabUI->ActiveSelf());
    // The flag is written to the spec directly, without an event, so the control has to notice it
    // during the frame.
    Spec().IsLobbyLocked = true;
    Frame();
    EXPECT_FALSE(control->TabUI->ActiveSelf());
    trust.CachedRanks.clear();  // a second request would not be answered
    Spec().IsLobbyLocked = false;
    Frame();
    EXPECT_TRUE(control->TabUI->ActiveSelf());
}

TEST_F(MinTrustControlTest, AClientSeesTheHostsValueAndCannotMoveIt) {
    // Makes another player the host, so this client is only a guest. The spec's 4 must then win
    // over the stored 2 and the own rank 5.
    link->hostId = "bob";
    Spec().MinTrustScore = 4;
    trust.CachedRanks["ME"] = 5;
    store.SetInt("mintrust_new", 2);
    auto* control = Control();
    Frame();
    EXPECT_FALSE(control->SlottedSlider->Slider->Interactable());
    EXPECT_EQ(control->TrustIcon->Shown(), 4);
    // The slider is closed to input, yet code can still move it; even then the spec, the store and
    // the heartbeat count must stay as they are.
    control->SlottedSlider->SetValue(0);
    EXPECT_EQ(Spec().MinTrustScore, 4);
    EXPECT_EQ(store.GetInt("mintrust_new"), 2);
    EXPECT_EQ(heartbeats, 0);
}

}  // namespace
}  // namespace scrivora
