// The support-a-creator panel, the coupon form and the feature vote overlay drawn by the
// software renderer and compared with reference screenshots (cosmetics/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "account/PlayfabData.h"
#include "app/tests/DialogTestRig.h"
#include "core/persistence/PersistentSettings.h"
#include "core/persistence/PersistentStore.h"
#include "core/PlatformIntegration.h"
#include "cosmetics/codes/CodePanels.h"
#include "cosmetics/polls/FeatureVotingPanel.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/web/FakeHttpServer.h"
#include "testsupport/core/LogCapture.h"

namespace scrivora {
namespace {

// Builds the creator panel, the coupon form and the feature vote prompt on one canvas, brings each
// into a chosen state and compares the picture with a reference. The fixture installs an in-memory
// preference store, so a test can write the stored values a panel will read and nothing carries
// over to the next test. Clocks are replaced by fixed values, and the coupon form talks to a fake
// server in the same process. Render steps frames before it draws, so changes made just before it
// have time to reach the screen.
constexpr int kWidth = 960, kHeight = 540;

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("cosmetics/tests/data", actual, name, 24, 0.01);
}

// The HTTP client takes the queue of the rig's runtime, so rig has to be declared before http; it
// is then also destroyed after it.
struct CodePanelsScreen : ::testing::Test {
    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
    testing::DialogRig rig;
    platform::HttpClient http{rig.scene.runtime.Queue()};
    platform::SceneObject* canvas = nullptr;

    void SetUp() override {
        ASSERT_TRUE(fonts);
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        // Has to come before any PersistentString or PersistentLong is written, since those go to
        // the installed store. The fixture keeps its own pointer because the vote prompt is handed
        // the same store directly.
        PersistentStore::Install(preferences);
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        auto* camera = platform::SceneObject::Create(rig.scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.22f, 0.30f, 0.36f, 1};
        canvas = platform::SceneObject::Create(rig.scene.runtime, "Canvas");
        platform::RectTransform::Of(*canvas);
        canvas->AddComponent<platform::Canvas>();
        rig.Frames(2);
    }
    void TearDown() override {
        PersistentStore::Install(nullptr);
        // The logo is cached by the class rather than by a panel, so without this call it would
        // stay for the tests that follow.
        CreatorSupport::ForgetCachedLogo();
        platform::TextMeasurement::Install(nullptr);
    }
    platform::RgbaImage Render() {
        rig.Frames(3);
        platform::SoftwareRasterizer screen(kWidth, kHeight);
        platform::SceneRenderer renderer(fonts);
        renderer.Render(screen);
        return screen.Image();
    }
    // Builds a new panel on the shared canvas at each call; earlier ones stay there until a test
    // hides them. The clock is a constant, so the panel's idea of now does not depend on when the
    // test runs. Without links the panel has no way to open a page.
    CreatorSupport* Creator(std::string key, const LinkServices* links = nullptr) {
        CreatorSupportServices s;
        s.links = links;
        s.http = &http;
        s.boxes = rig.manager;
        s.nowTicks = [] { return std::int64_t{638700000000000000}; };
        return BuildCreatorSupportPanel(*canvas, s, {"http://127.0.0.1:9", std::move(key), "https://creators.example"},
                                        *rig.loc);
    }
};

TEST_F(CodePanelsScreen, CreatorPanelWithACreatorAndNotConfigured) {
    // The stored creator is written before the panel is built. The last check equals the panel's
    // fixed clock, so the time since that check is zero.
    PersistentString(CreatorSupport::KeyCode, "").SetValue("ADA");
    PersistentString(CreatorSupport::KeyName, "").SetValue("Ada Draws");
    PersistentLong(CreatorSupport::KeyLastCheck, 0).SetValue(638700000000000000);
    CreatorSupport* panel = Creator("pk_partner_0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(panel->NotConfiguredLabel->Object().ActiveSelf());
    ExpectScreen(Render(), "creator-panel-set.png");
    // Both panels share the canvas, so the first is hidden to keep it out of the second picture.
    panel->Object().SetActive(false);

    PersistentString(CreatorSupport::KeyCode, "").SetValue("");
    PersistentString(CreatorSupport::KeyName, "").SetValue("");
    CreatorSupport* off = Creator("");
    EXPECT_TRUE(off->NotConfiguredLabel->Object().ActiveSelf());
    EXPECT_FALSE(off->EntryButton->Interactable());
    ExpectScreen(Render(), "creator-panel-not-configured.png");
}

TEST_F(CodePanelsScreen, TheProgramPageOpensThroughTheClientsLinks) {
    // Capturing starts before the panel is used, so the message logged by OpenLink is recorded.
    testsupport::ScopedLogCapture log;
    Creator("pk_partner_0123456789abcdef0123456789abcdef")->OpenLink();  // none handed: said so
    const auto& lines = log.recorder->lines;
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.find("Unable to open the creator program page: no link services") != std::string::npos;
    }));
    int clicks = 0;
    std::vector<std::string> opened;
    LinkServices links;
    links.playButtonClick = [&] { ++clicks; };
    // Records the address instead of opening it and returns true to report success. Comparing the
    // whole vector later proves that there was exactly one opening.
    links.openUrl = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Creator("pk_partner_0123456789abcdef0123456789abcdef", &links)->OpenLink();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://creators.example"});
}

TEST_F(CodePanelsScreen, CouponFormFailureAndSuccess) {
    // The redeem service is a fake here: the screen is what is tested.
    platform::FakeHttpServer service;
    // Replies are given in order: the first redeem gets the 400 with a message, the second the
    // success. Adding a redeem before either would shift them.
    service.OnSequence("POST", "/redeem",
                       {platform::FakeHttpReply::Json(R"({"message":"This code is <b>not</b> valid."})", 400),
                        platform::FakeHttpReply::Json(R"({"granted":[]})")});
    PlayfabData user;
    user.PlayfabTitleUserId = "T1";
    user.SessionTicket = "ticket-123456";
    ClaimCodeServices s;
    s.http = &http;
    s.boxes = rig.manager;
    // Hands out the address of the local user, which therefore has to outlive both redeems.
    s.user = [&user]() -> const PlayfabData* { return &user; };
    ClaimCode* form = BuildClaimCodeForm(*canvas, s, service.BaseUrl() + "/redeem", *rig.loc);
    // Submits a code and steps frames until the request has arrived and no box is open. Both
    // conditions are needed: the boxes alone could be gone before the request is sent, and the
    // count alone can rise before the reply is handled. For the second code the count before is 1,
    // so the loop waits for 2. After 20 s of real time it gives up without reporting, and the
    // checks that follow have to catch it.
    auto redeem = [&](const std::string& code) {
        form->couponCode->SetText(code);
        const std::size_t before = service.RequestCount();
        form->RedeemCoupon();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((service.RequestCount() == before || rig.VariableBoxes().size() > 0) &&
               std::chrono::steady_clock::now() < giveUp) {
            rig.Frame(0.05);
            // The exchange runs in real time, not in frame time, so other threads are given a
            // chance to run.
            std::this_thread::yield();
        }
        rig.Frames(3);
    };
    redeem("WRONG-1");
    EXPECT_EQ(form->statusText->Text(), "This code is not valid.");  // markup removed
    ExpectScreen(Render(), "coupon-form-failed.png");
    redeem("SPRING-26");
    EXPECT_EQ(form->statusText->color, ClaimCode::SuccessColour);
    ExpectScreen(Render(), "coupon-form-redeemed.png");
}

TEST_F(CodePanelsScreen, FeatureVoteWithAnOptionSelected) {
    FeatureVotingServices s;
    s.preferences = preferences.get();
    s.invitePending = [] { return false; };
    // A fixed day, thirty days before the deadline set below, so the prompt is still open whenever
    // the test runs.
    s.utcNow = [] { return std::chrono::sys_days{std::chrono::year{2026} / 12 / 1}; };
    FeatureVotingPrompt* prompt = BuildFeatureVotingPanel(
        *canvas, s, "Which feature next?",
        {{"Pets in the lobby", "Vote:Pets"}, {"Hats for everyone", "Vote:Hats"}, {"More maps", "Vote:Maps"}}, *rig.loc);
    // The deadline and the key are set after building but before the next frames, and only after
    // those is the prompt expected to show.
    prompt->DeadlineYearMonthDate = {2026, 12, 31};
    prompt->_prefKeyHasVoted = "Zo_FeatureVote_Screen";
    rig.Frames(2);
    ASSERT_TRUE(prompt->IsShown());
    // Index 1 is the second option, the one about hats.
    prompt->_featureVotingOptions[1]->OnClicked();
    ExpectScreen(Render(), "feature-vote-selected.png");
}

}  // namespace
}  // namespace scrivora
