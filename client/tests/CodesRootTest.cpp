// The composition root's creator codes, coupons and surveys on one whole client: the
// settings menu's buttons open the two panels with their captions in the client's
// language, an unconfigured creator program says so, the poll becomes the dialogs' poll
// for as long as the root lives and opens once on the first menu entry, and the feature
// vote stays closed while an invitation is pending.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/dialogs/BoxManager.h"
#include "client/CodesRoot.h"
#include "client/tests/ClientRig.h"
#include "cosmetics/codes/ClaimCode.h"
#include "cosmetics/polls/PollManager.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

using testing::SyncClient;

// Drives CodesRoot on a headless client, from reading its settings to the panels, poll and vote
// prompt it puts into the user interface. Settings come through a lookup function or are filled in
// by hand, and the root takes them together with the application and two callbacks. The tests then
// act as a player would, pressing the buttons the root added or raising the menu event, and look
// at the objects that result. Each root goes away before its client, whose application it was
// given.
class CodesRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        DrawingSortingLayers::RegisterAll();
        // SetUp runs before each test, but the declarations sit behind a static local, so they
        // happen once per process.
        testing::DeclareOnce();
    }
    // Looks at the direct children first and takes the first label found there, then falls back to
    // a label on the button itself. The result is null when neither has one; deeper descendants
    // are not searched.
    const platform::Label* LabelOf(const platform::SceneObject& button) {
        for (const platform::SceneObject* child : button.Children())
            if (const auto* label = child->GetComponent<platform::Label>()) return label;
        return button.GetComponent<platform::Label>();
    }
    testsupport::ScopedLogCapture log;
    testsupport::TempDir root;
};

TEST_F(CodesRootTest, SettingsComeFromTheEnvironmentWithoutABuiltInKey) {
    std::map<std::string, std::string> env{{"SCRIVORA_SERVICES_URL", "http://127.0.0.1:8080/"}};
    // Behaves like getenv, with null for an unset name. It captures the map by reference, so the
    // entries added further down are seen by the second FromEnvironment call.
    const auto lookup = [&env](const char* name) -> const char* {
        const auto found = env.find(name);
        return found != env.end() ? found->second.c_str() : nullptr;
    };
    CodesSettings settings = CodesSettings::FromEnvironment(lookup);
    // With no partner address set, the services address stands in for it, without its trailing
    // slash. Once SCRIVORA_PARTNER_URL is set it wins, although the services address is still in
    // the map.
    EXPECT_EQ(settings.creator.partnerBaseUrl, "http://127.0.0.1:8080");
    EXPECT_FALSE(settings.creator.Configured()) << "no key: creator codes are off";
    env["SCRIVORA_PARTNER_URL"] = "https://partner.example";
    env["SCRIVORA_PARTNER_KEY"] = "k-1";
    settings = CodesSettings::FromEnvironment(lookup);
    EXPECT_EQ(settings.creator.partnerBaseUrl, "https://partner.example");
    EXPECT_TRUE(settings.creator.Configured());
    EXPECT_TRUE(settings.pollAnswerIds.empty()) << "no poll unless one is configured";
}

TEST_F(CodesRootTest, SettingsMenuButtonsOpenThePanelsInTheClientsWords) {
    // The empty last argument is a null function, which SyncClient skips, so the Sync scene keeps
    // its basic configuration. No match is started here.
    SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    // Default settings carry no poll answers, so the root makes no poll and leaves the dialogs'
    // poll null.
    CodesRoot codes({*client.app, [] { return nullptr; }, [] { return false; }}, CodesSettings{});
    EXPECT_EQ(codes.Poll(), nullptr);
    EXPECT_EQ(client.app->Boxes().Services().poll, nullptr);

    auto* menu = platform::SceneObject::Create(client.runtime, "MenuGameSettings_D");
    menu->AddComponent<platform::Canvas>();
    codes.AttachToSettingsMenu(*menu);
    platform::SceneObject* creatorButton = menu->FindChild("CreatorCode");
    platform::SceneObject* couponButton = menu->FindChild("RedeemCoupon");
    ASSERT_NE(creatorButton, nullptr);
    ASSERT_NE(couponButton, nullptr);
    ASSERT_NE(LabelOf(*creatorButton), nullptr);
    EXPECT_EQ(LabelOf(*creatorButton)->Text(), "Creator code");
    EXPECT_EQ(LabelOf(*couponButton)->Text(), "Redeem coupon");

    creatorButton->GetComponent<platform::Button>()->Press();
    CreatorSupport* creator = codes.CreatorPanel();
    ASSERT_NE(creator, nullptr);
    ASSERT_NE(creator->NotConfiguredLabel, nullptr);
    // The label shows because the default settings hold no partner key; the panel still opens and
    // explains itself.
    EXPECT_TRUE(creator->NotConfiguredLabel->Object().ActiveSelf());
    EXPECT_EQ(creator->NotConfiguredLabel->Text(), "Creator codes are not configured.");
    const platform::SceneObject* title = creator->Object().FindChild("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<platform::Label>()->Text(), "Support a creator");

    couponButton->GetComponent<platform::Button>()->Press();
    ClaimCode* coupon = codes.CouponForm();
    ASSERT_NE(coupon, nullptr);
    EXPECT_EQ(coupon->Object().FindChild("Title")->GetComponent<platform::Label>()->Text(), "Redeem a coupon");
    // Cancel hides the form; the button brings the same form back.
    coupon->cancelBtn->Press();
    EXPECT_FALSE(coupon->Object().ActiveSelf());
    couponButton->GetComponent<platform::Button>()->Press();
    EXPECT_EQ(codes.CouponForm(), coupon);
    EXPECT_TRUE(coupon->Object().ActiveSelf());
}

TEST_F(CodesRootTest, ThePollIsTheDialogsPollAndTheFeatureVoteWaitsForNoInvitation) {
    SyncClient client(root / "ann", "http://127.0.0.1:9", {});
    CodesSettings settings;
    settings.pollPrefix = "Poll2026";
    settings.pollAnswerIds = {"Pets", "Hats"};
    settings.featureVote.questionKey = "UIKey.SupportACreator";
    settings.featureVote.options = {{"Pets", "Vote:Pets"}, {"Hats", "Vote:Hats"}};
    // A deadline far in the future keeps the date from deciding whether the prompt shows, which
    // leaves the invitation as the deciding condition.
    settings.featureVote.deadlineDate = {2200, 1, 1};
    settings.featureVote.prefKeyHasVoted = "Zo_FeatureVote_Test";
    settings.featureVote.skipEvent = "Vote:Skip";
    // Captured by reference in the root's callback, so flipping it later changes the answer. It is
    // declared outside the block so that it outlives the root.
    bool invitation = true;
    {
        // Held in an inner block so the root is destroyed while the client is still alive, which
        // lets the last check look at the dialogs afterwards.
        auto codes = std::make_unique<CodesRoot>(
            CodesRootDependencies{*client.app, [] { return nullptr; }, [&invitation] { return invitation; }}, settings);
        client.Frame();
        PollManager* poll = codes->Poll();
        ASSERT_NE(poll, nullptr);
        EXPECT_EQ(client.app->Boxes().Services().poll, poll);
        EXPECT_FALSE(poll->CurrentPollShown());
        // Raised by hand, without loading a menu scene; the poll stayed closed through the frame
        // before it.
        client.app->SceneActions().OnEnterMenu.Invoke();
        EXPECT_TRUE(poll->CurrentPollShown()) << "the dialogue opened on the first menu entry";

        auto* canvas = platform::SceneObject::Create(client.runtime, "Menu");
        canvas->AddComponent<platform::Canvas>();
        FeatureVotingPrompt* held = codes->AttachFeatureVote(*canvas);
        ASSERT_NE(held, nullptr);
        // The frames give the prompt time to open, so finding it closed afterwards means it was
        // held back and not merely early.
        for (int i = 0; i < 3; ++i) client.Frame();
        EXPECT_FALSE(held->IsShown()) << "an invitation is pending";
        invitation = false;
        // A second prompt is attached after the invitation has gone, and only this one is checked;
        // the test says nothing about whether the held one would open later.
        FeatureVotingPrompt* open = codes->AttachFeatureVote(*canvas);
        for (int i = 0; i < 3; ++i) client.Frame();
        EXPECT_TRUE(open->IsShown());
    }
    EXPECT_EQ(client.app->Boxes().Services().poll, nullptr) << "the root took its poll back";
}

}  // namespace
}  // namespace scrivora
