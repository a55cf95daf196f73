// The support-a-creator panel against the partner stand-in over 127.0.0.1, with the real
// dialog manager: entering codes (member, not a member, empty name, a server error, no
// connection), the 60-character box, "/" and "?" inside the one path segment, the silent
// re-check after more than ten days on an injected clock, and the logo fetched once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/dialogs/GetTextPromptBox.h"
#include "app/dialogs/InfoBox.h"
#include "app/tests/DialogTestRig.h"
#include "cosmetics/codes/CreatorSupport.h"
#include "platform/codec/PngImage.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/web/FakeHttpServer.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

constexpr const char* kKey = "pk_partner_0123456789abcdef0123456789abcdef";
constexpr std::int64_t kDay = CreatorSupport::TicksPerDay;
constexpr std::int64_t kMinute = kDay / 1440;

class CreatorCodesLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    std::shared_ptr<platform::MemoryKeyValueStore> preferences = std::make_shared<platform::MemoryKeyValueStore>();
    testing::DialogRig rig;
    platform::HttpClient http{rig.scene.runtime.Queue()};
    // The image host of the creators' logos lies outside the game: a fake.
    platform::FakeHttpServer images;
    std::int64_t now = 638000000000000000LL;
    std::vector<std::string> opened;

    void SetUp() override {
        CreatorSupport::ForgetCachedLogo();
        config.partnerSharedKey = kKey;
        config.partnerMembers["ADA"] = {"Ada Draws", images.BaseUrl() + "/logo/ada.png"};
        config.partnerMembers["a/b?c"] = {"Slashy", ""};
        config.partnerMembers["NONAME"] = {"", ""};
        config.partnerMembers[std::string(60, 'x')] = {"Sixty", ""};
        StartServices();
    }
    void TearDown() override { CreatorSupport::ForgetCachedLogo(); }

    CreatorSupportSettings Settings(std::string base = {}) {
        return {base.empty() ? services->BaseUrl() : base, kKey, "https://creators.example/apply"};
    }
    CreatorSupport& Panel(CreatorSupportSettings settings) {
        auto* object = platform::SceneObject::Create(rig.scene.runtime, "CreatorSupport");
        object->SetActive(false);
        CreatorSupportServices s;
        s.http = &http;
        s.boxes = rig.manager;
        s.nowTicks = [this] { return now; };
        s.openLink = [this](const std::string& link) { opened.push_back(link); };
        auto* panel = object->AddComponent<CreatorSupport>(*preferences, s, std::move(settings));
        auto* labelObject = platform::SceneObject::Create(rig.scene.runtime, "Label", object);
        panel->SupportedCreatorLabel = labelObject->AddComponent<platform::Label>();
        auto* note = platform::SceneObject::Create(rig.scene.runtime, "NotConfigured", object);
        panel->NotConfiguredLabel = note->AddComponent<platform::Label>();
        object->SetActive(true);
        rig.Frame();
        return *panel;
    }
    void RunUntil(const std::function<bool()>& done) {
        testing::RunFramesUntil([this] { rig.Frame(0.05); }, done);
    }
    // Enters a code through the text box and waits for the answer; the info box text shown, if any.
    std::string Enter(CreatorSupport& panel, const std::string& code) {
        rig.manager->LastInfoText().clear();
        panel.EnterCreatorCode();
        rig.Frame();
        auto* box = rig.Last<GetTextPromptBox>();
        EXPECT_NE(box, nullptr);
        if (box == nullptr) return "";
        box->InputField->SetText(code);
        box->OkClick();
        rig.Frame();
        RunUntil([&] { return !panel.RequestRunning(); });
        rig.Frames(3);
        return rig.manager->LastInfoText();
    }
    std::string Text(TranslateKey key) { return rig.loc->GetLoc(key); }
};

TEST_F(CreatorCodesLoopbackTest, EnteringCodesAgainstThePartner) {
    auto& panel = Panel(Settings());
    EXPECT_FALSE(panel.NotConfiguredLabel->Object().ActiveSelf());

    EXPECT_EQ(Enter(panel, "ADA"), "");
    EXPECT_TRUE(CreatorSupport::HasSetCreator(*preferences));
    EXPECT_EQ(CreatorSupport::PersistentCreatorName(*preferences), "Ada Draws");
    EXPECT_EQ(CreatorSupport::PersistentCreatorLogo(*preferences), images.BaseUrl() + "/logo/ada.png");
    EXPECT_EQ(CreatorSupport::LastCreatorCodeCheck(*preferences), now);
    EXPECT_EQ(panel.SupportedCreatorLabel->Text(), "Ada Draws");
    EXPECT_TRUE(panel.SupportedCreatorLabel->Object().ActiveSelf());
    EXPECT_TRUE(rig.Last<InfoBox>() == nullptr);  // the wait box is closed, no message

    // Not a member, and a member without a name: the invalid-code message, no creator.
    for (const char* code : {"NOBODY", "NONAME"}) {
        EXPECT_EQ(Enter(panel, code), Text(TranslateKey::CreatorKeyInvalid)) << code;
        EXPECT_FALSE(CreatorSupport::HasSetCreator(*preferences)) << code;
        EXPECT_FALSE(panel.SupportedCreatorLabel->Object().ActiveSelf()) << code;
    }

    // "/" and "?" stay inside the one segment: the stand-in finds the member.
    EXPECT_EQ(Enter(panel, "a/b?c"), "");
    EXPECT_EQ(CreatorSupport::PersistentCreatorCode(*preferences), "a/b?c");
    EXPECT_EQ(CreatorSupport::PersistentCreatorName(*preferences), "Slashy");

    // Sixty characters pass the box; a sixty-first is refused by it.
    EXPECT_EQ(Enter(panel, std::string(61, 'x')), "");
    EXPECT_EQ(CreatorSupport::PersistentCreatorCode(*preferences), std::string(60, 'x'));
    EXPECT_EQ(CreatorSupport::PersistentCreatorName(*preferences), "Sixty");

    // An empty text removes the creator without a request.
    rig.manager->LastInfoText().clear();
    panel.ValidateCode("");
    EXPECT_FALSE(panel.RequestRunning());
    EXPECT_FALSE(CreatorSupport::HasSetCreator(*preferences));

    panel.OpenLink();
    EXPECT_EQ(opened, std::vector<std::string>{"https://creators.example/apply"});
}

TEST_F(CreatorCodesLoopbackTest, ServerErrorsAndNoConnectionShowTheGeneralMessage) {
    // A partner failing with 500 (a fake: the stand-in answers only members and non-members).
    platform::FakeHttpServer failing;
    failing.On("GET", "/v1/manage/members/*", platform::FakeHttpReply::Status(500));
    auto& down = Panel(Settings(failing.BaseUrl()));
    EXPECT_EQ(Enter(down, "ADA"), Text(TranslateKey::SomethingWentWrong));
    EXPECT_FALSE(CreatorSupport::HasSetCreator(*preferences));
    ASSERT_EQ(failing.RequestCount(), 1u);
    EXPECT_EQ(failing.Requests()[0].FindHeader("X-SHARED-SECRET"), kKey);

    platform::FakeHttpServer gone;
    const std::string url = gone.BaseUrl();
    gone.Stop();
    auto& offline = Panel(Settings(url));
    EXPECT_EQ(Enter(offline, "ADA"), Text(TranslateKey::SomethingWentWrong));
    EXPECT_FALSE(CreatorSupport::HasSetCreator(*preferences));

    // A wrong shared key is refused by the partner: the general message too.
    auto settings = Settings();
    settings.sharedKey = "pk_partner_ffffffffffffffffffffffffffffffff";
    auto& wrongKey = Panel(settings);
    EXPECT_EQ(Enter(wrongKey, "ADA"), Text(TranslateKey::SomethingWentWrong));
}

TEST_F(CreatorCodesLoopbackTest, WithoutASharedKeyThePanelSaysNotConfigured) {
    auto settings = Settings();
    settings.sharedKey.clear();
    auto& panel = Panel(settings);
    EXPECT_TRUE(panel.NotConfiguredLabel->Object().ActiveSelf());
    EXPECT_EQ(panel.NotConfiguredLabel->Text(), CreatorSupport::NotConfiguredText);
    panel.EnterCreatorCode();
    rig.Frame();
    EXPECT_EQ(rig.manager->LastInfoText(), CreatorSupport::NotConfiguredText);
    EXPECT_EQ(rig.Last<GetTextPromptBox>(), nullptr);
}

TEST_F(CreatorCodesLoopbackTest, SilentRecheckAfterMoreThanTenDays) {
    auto& first = Panel(Settings());
    ASSERT_EQ(Enter(first, "ADA"), "");
    const std::int64_t checked = now;
    first.Object().SetActive(false);

    // Ten days to the minute: no check.
    now = checked + 10 * kDay;
    first.Object().SetActive(true);
    rig.Frames(3);
    EXPECT_FALSE(first.RequestRunning());
    EXPECT_EQ(CreatorSupport::LastCreatorCodeCheck(*preferences), checked);
    first.Object().SetActive(false);

    // A few minutes later: checked again silently, and the check time moves on.
    now = checked + 10 * kDay + 3 * kMinute;
    first.Object().SetActive(true);
    EXPECT_TRUE(first.RequestRunning());
    RunUntil([&] { return !first.RequestRunning(); });
    EXPECT_EQ(CreatorSupport::LastCreatorCodeCheck(*preferences), now);
    EXPECT_EQ(CreatorSupport::PersistentCreatorName(*preferences), "Ada Draws");
    EXPECT_EQ(rig.Last<InfoBox>(), nullptr);
    first.Object().SetActive(false);

    // The partner fails (500) or cannot be reached: the creator stays, no message, and the
    // next check asks again.
    platform::FakeHttpServer failing;
    failing.On("GET", "/v1/manage/members/*", platform::FakeHttpReply::Status(500));
    now += 11 * kDay;
    rig.manager->LastInfoText().clear();
    auto& flaky = Panel(Settings(failing.BaseUrl()));
    RunUntil([&] { return !flaky.RequestRunning(); });
    rig.Frames(3);
    EXPECT_TRUE(CreatorSupport::HasSetCreator(*preferences));
    EXPECT_EQ(CreatorSupport::PersistentCreatorName(*preferences), "Ada Draws");
    EXPECT_EQ(rig.manager->LastInfoText(), "");
    flaky.Object().SetActive(false);
    flaky.Object().SetActive(true);
    RunUntil([&] { return !flaky.RequestRunning(); });
    EXPECT_EQ(failing.RequestCount(), 2u);
    flaky.Object().SetActive(false);

    // The partner no longer knows the code: dropped, and the player is told it expired.
    config.partnerMembers.erase("ADA");
    services.reset();
    StartServices();
    auto& later = Panel(Settings());
    RunUntil([&] { return !later.RequestRunning(); });
    rig.Frames(3);
    EXPECT_FALSE(CreatorSupport::HasSetCreator(*preferences));
    EXPECT_EQ(rig.manager->LastInfoText(), Text(TranslateKey::CreatorExpired));
}

TEST_F(CreatorCodesLoopbackTest, LogoFetchedOnceAndCached) {
    platform::RgbaImage picture(4, 2);
    const auto png = platform::EncodePng(picture);
    ASSERT_TRUE(png);
    images.On("GET", "/logo/ada.png",
              platform::FakeHttpReply::Bytes(std::string(png->begin(), png->end()), "image/png"));
    images.On("GET", "/logo/bad.png", platform::FakeHttpReply::Bytes("not a png", "image/png"));
    auto& panel = Panel(Settings());

    std::shared_ptr<const platform::Sprite> none = std::make_shared<platform::Sprite>();
    std::shared_ptr<const platform::Sprite> got = none;
    CreatorSupport::GetCreatorLogo(panel, http, *preferences, Settings(), [&](auto sprite) { got = sprite; });
    EXPECT_EQ(got, nullptr);  // no creator: none at once

    ASSERT_EQ(Enter(panel, "ADA"), "");
    std::vector<std::shared_ptr<const platform::Sprite>> logos;
    for (int i = 0; i < 2; ++i)
        CreatorSupport::GetCreatorLogo(panel, http, *preferences, Settings(), [&](auto s) { logos.push_back(s); });
    RunUntil([&] { return logos.size() == 2; });
    ASSERT_NE(logos[0], nullptr);
    EXPECT_EQ(logos[0], logos[1]);
    EXPECT_EQ(logos[0]->SizePixels().x, 4);
    CreatorSupport::GetCreatorLogo(panel, http, *preferences, Settings(), [&](auto s) { logos.push_back(s); });
    ASSERT_EQ(logos.size(), 3u);  // from the cache, at once
    EXPECT_EQ(logos[2], logos[0]);
    EXPECT_EQ(images.RequestCount("/logo/ada.png"), 1u);

    // A bad image gives no logo.
    config.partnerMembers["ADA"].logoImage = images.BaseUrl() + "/logo/bad.png";
    services.reset();
    StartServices();
    auto& again = Panel(Settings());
    ASSERT_EQ(Enter(again, "ADA"), "");
    got = none;
    CreatorSupport::GetCreatorLogo(again, http, *preferences, Settings(), [&](auto s) { got = s; });
    RunUntil([&] { return got != none; });
    EXPECT_EQ(got, nullptr);
}

}  // namespace
}  // namespace scrivora
