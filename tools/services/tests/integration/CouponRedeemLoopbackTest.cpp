// The coupon form against the redeem stand-in over 127.0.0.1, with the real dialog manager
// and the backend stand-in's accounts: the code cleaned of a trailing line break and
// zero-width characters, the success and failure texts and colours, a second redeem after
// a failure, nothing sent while logged out, the session ticket checked, the code never
// logged, and the granted characters in the next inventory read.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/services/RuntimeGameClock.h"
#include "account/HttpBackendClient.h"
#include "account/PlayfabData.h"
#include "account/ZoInventory.h"
#include "app/dialogs/PromptBoxes.h"
#include "app/tests/DialogTestRig.h"
#include "core/ServiceEndpoints.h"
#include "catalogue/AvatarUnlockHelper.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/codes/ClaimCode.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/LogCapture.h"
#include "tools/services/BackendStore.h"
#include "tools/services/EconomyStore.h"
#include "tools/services/tests/integration/ServicesTestSupport.h"

namespace scrivora {
namespace {

constexpr const char* kCharA = "00000000-0000-4000-8000-000000000001";
constexpr const char* kCharB = "00000000-0000-4000-8000-000000000002";

class CouponRedeemLoopbackTest : public ::testing::Test, protected testing::ServicesRig {
protected:
    testsupport::TempDir folder;
    testing::DialogRig rig;
    platform::HttpClient http{rig.scene.runtime.Queue()};
    PlayfabData user;
    bool loggedIn = true;
    ClaimCode* form = nullptr;
    testsupport::ScopedLogCapture capture;

    void SetUp() override {
        const auto file = folder / "catalogue.json";
        std::ofstream(file) << R"({"BaseCharacters":[)"
                            << R"({"PlayfabCatalogID":")" << kCharA
                            << R"(","Name":"A","CharAvailability":"Purchasable","SkeletonDataAssetRef":"s.json"},)"
                            << R"({"PlayfabCatalogID":")" << kCharB
                            << R"(","Name":"B","CharAvailability":"Purchasable","SkeletonDataAssetRef":"s.json"}]})";
        config.catalogueFile = file.string();
        config.couponGrants["SPRING-26 Gift"] = {kCharA, kCharB};
        StartServices();
        BackendAccount account;
        ASSERT_EQ(services->Backend().SignUp("eve@example.org", "correct horse", account),
                  BackendStore::SignUpResult::Created);
        user.PlayfabTitleUserId = account.titleId;
        user.MasterPlayerUserId = account.masterId;
        user.SessionTicket = *services->Backend().IssueTicket(account.masterId);

        auto* object = platform::SceneObject::Create(rig.scene.runtime, "ClaimCode");
        ClaimCodeServices s;
        s.http = &http;
        s.boxes = rig.manager;
        s.user = [this]() -> const PlayfabData* { return loggedIn ? &user : nullptr; };
        form = object->AddComponent<ClaimCode>(s, ClaimCode::UrlFrom(ServiceEndpoints::AllAt(services->BaseUrl())));
        form->couponCode =
            platform::SceneObject::Create(rig.scene.runtime, "Code", object)->AddComponent<platform::InputField>();
        auto* status = platform::SceneObject::Create(rig.scene.runtime, "Status", object);
        form->statusText = status->AddComponent<platform::Label>();
        status->SetActive(false);
        rig.Frame();
    }
    void RunUntil(const std::function<bool()>& done) {
        testing::RunFramesUntil([this] { rig.Frame(0.05); }, done);
    }
    std::size_t WaitBoxes() {
        std::size_t n = 0;
        for (auto* box : rig.VariableBoxes())
            if (box->GetComponent<PromptCancelBox>() != nullptr && box->ActiveSelf()) ++n;
        return n;
    }
    // Types the text and redeems; waits until the answer is shown.
    void Redeem(const std::string& typed) {
        form->couponCode->SetText(typed);
        form->RedeemCoupon();
        EXPECT_EQ(WaitBoxes(), 1u);  // before a frame: on loopback the answer may come within one
        rig.Frame();
        RunUntil([this] { return WaitBoxes() == 0; });
        rig.Frames(3);
        EXPECT_EQ(WaitBoxes(), 0u);
    }
};

TEST_F(CouponRedeemLoopbackTest, CleanCodeKeepsCaseAndInnerBlanks) {
    EXPECT_EQ(ClaimCode::CleanCode("  SPRING-26\u200B Gift\r\n"), "SPRING-26 Gift");
    EXPECT_EQ(ClaimCode::CleanCode("\uFEFFab\u200Cc\u200Dd\t"), "abcd");
    EXPECT_EQ(ClaimCode::CleanCode("\u200B"), "");
}

TEST_F(CouponRedeemLoopbackTest, RedeemFailThenSucceedAndTheInventoryHoldsTheCharacters) {
    // A wrong code: the service's message in red, the code kept in the box.
    Redeem("WRONG-CODE-42");
    EXPECT_EQ(form->statusText->Text(), "This code is not valid.");
    EXPECT_EQ(form->statusText->color, ClaimCode::FailureColour);
    EXPECT_TRUE(form->statusText->Object().ActiveSelf());
    EXPECT_EQ(form->couponCode->Text(), "WRONG-CODE-42");

    // Pasted with zero-width spaces and a trailing line break: sent clean, granted.
    Redeem("SPRING-26\u200B Gi\u200Bft\n");
    EXPECT_EQ(form->statusText->Text(), rig.loc->GetLoc(TranslateKey::RedeemSuccess));
    EXPECT_EQ(form->statusText->color, ClaimCode::SuccessColour);
    EXPECT_EQ(form->couponCode->Text(), "");

    // Once per account.
    Redeem("SPRING-26 Gift");
    EXPECT_EQ(form->statusText->Text(), "You have already redeemed this code.");
    EXPECT_EQ(form->statusText->color, ClaimCode::FailureColour);

    // The codes never reach the log.
    const std::string log = capture.Text();
    EXPECT_EQ(log.find("SPRING"), std::string::npos) << log;
    EXPECT_EQ(log.find("WRONG-CODE"), std::string::npos) << log;
    EXPECT_NE(log.find("Failed to redeem code: This code is not valid."), std::string::npos);

    // The next inventory read holds what the code granted.
    HttpBackendClient backend(http, services->BaseUrl(), std::chrono::milliseconds(5000));
    backend.SetSessionTicket(user.SessionTicket);
    auto catalogue = LoadCatalogueFile(config.catalogueFile);
    ASSERT_NE(catalogue, nullptr);
    FileContentLoader content(folder.Path(), rig.scene.runtime.Queue());
    CharacterDictionary characters(catalogue, content);
    platform::MemoryKeyValueStore preferences;
    GamesPlayedTracker games{preferences};
    AvatarUnlockHelper unlocks{games, preferences};
    const RuntimeGameClock clock{rig.scene.runtime};
    ZoInventory inventory(backend, characters, unlocks, preferences, clock);
    bool read = false;
    inventory.GetInventoryData([&](const ZoInventory::InventoryData&) { read = true; }, [] { FAIL(); },
                               ZoInventory::AcceptedDataAge::UpToDate);
    RunUntil([&] { return read; });
    EXPECT_TRUE(inventory.IsCharOwned(catalogue->Find(kCharA)));
    EXPECT_TRUE(inventory.IsCharOwned(catalogue->Find(kCharB)));
}

TEST_F(CouponRedeemLoopbackTest, LoggedOutSendsNothingAndAForeignTicketIsRefused) {
    loggedIn = false;
    form->couponCode->SetText("SPRING-26 Gift");
    form->RedeemCoupon();
    rig.Frames(3);
    EXPECT_EQ(WaitBoxes(), 0u);
    EXPECT_FALSE(form->statusText->Object().ActiveSelf());
    EXPECT_NE(capture.Text().find("User is not logged in. Cannot redeem coupon."), std::string::npos);

    // Another account's id with this ticket: refused, nothing granted.
    loggedIn = true;
    BackendAccount other;
    ASSERT_EQ(services->Backend().SignUp("mallory@example.org", "battery staple", other),
              BackendStore::SignUpResult::Created);
    const std::string ownId = user.PlayfabTitleUserId;
    user.PlayfabTitleUserId = other.titleId;
    Redeem("SPRING-26 Gift");
    EXPECT_EQ(form->statusText->Text(), "Please log in again.");
    EXPECT_EQ(services->Economy().Count(other.masterId), 0);

    // No readable message (a service that is gone): the general text.
    user.PlayfabTitleUserId = ownId;
    services.reset();
    Redeem("SPRING-26 Gift");
    EXPECT_EQ(form->statusText->Text(), rig.loc->GetLoc(TranslateKey::SomethingWentWrong));
    EXPECT_EQ(form->statusText->color, ClaimCode::FailureColour);
}

}  // namespace
}  // namespace scrivora
