// The dialog manager's account and character hooks as the root fills them: without online
// services (before the login exists) the resend refuses to start and logout does nothing;
// the gift box's character is the client's placed character, or the gift's own picture;
// the report box's is the reported nick's free character.
#include "client/DialogHooksWiring.h"

#include <gtest/gtest.h>

#include "client/CatalogueCharacterViews.h"
#include "client/tests/ClientRig.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterCatalogue.h"
#include "catalogue/ContentLoading.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Fills a bare DialogServices through the three Connect functions and calls the resulting hooks
// directly, with no dialog box and no whole client. Each test begins with the source missing, a
// null service or null character views, and checks what the hooks then do or that they stay empty.
// The character tests go on to connect a real catalogue, dictionary and views from the assets
// folder and compare the hook's result with what those objects return.
TEST(DialogHooksWiring, AccountHooksWaitForTheOnlineServices) {
    testsupport::SteppedRuntime steps;
    DialogServices dialogs;
    // The cast gives the lambda the return type OnlineServices*; a bare nullptr would make it
    // std::nullptr_t.
    ConnectAccountDialogs(
        dialogs, [] { return static_cast<OnlineServices*>(nullptr); }, steps.runtime);
    ASSERT_TRUE(dialogs.resendConfirmationMail);
    ASSERT_TRUE(dialogs.logoutAndQuit);
    bool answered = false;
    // The refusal is told by the return value alone: the callback is not called, so a caller must
    // not wait for it.
    EXPECT_FALSE(dialogs.resendConfirmationMail([&](MailResendResult) { answered = true; }));
    EXPECT_FALSE(answered);
    dialogs.logoutAndQuit();
    EXPECT_FALSE(steps.runtime.QuitAccepted());
}

TEST(DialogHooksWiring, TheGiftPlacesTheCharacterOrShowsItsOwnPicture) {
    testsupport::SteppedRuntime steps;
    DialogServices dialogs;
    ConnectGiftCharacterDisplay(dialogs, nullptr);
    EXPECT_FALSE(dialogs.makeCharacterDisplay) << "no characters: the box's own picture display";

    auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(testing::kAssets));
    ASSERT_TRUE(catalogue);
    FileContentLoader content{testing::kAssets, steps.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    CatalogueCharacterViews views{dictionary, testing::kAssets, [] { return false; }};
    const CharacterObject* character = catalogue->BaseCharacterObjectsList().front();
    ConnectGiftCharacterDisplay(dialogs, &views);
    ASSERT_TRUE(dialogs.makeCharacterDisplay);
    auto* holder = platform::SceneObject::Create(steps.runtime, "Character");
    platform::RectTransform::Of(*holder).SetSizeDelta({300, 300});
    auto* image = holder->AddComponent<platform::Image>();
    auto display = dialogs.makeCharacterDisplay(*holder);
    // The null third field means the gift has no picture of its own, so the display places the
    // character as a child of the holder.
    display->SetCharacter({character->PlayfabCatalogID, "name", nullptr}, "Idle");
    const platform::SceneObject* placed = holder->FindChild("AnimatedCharacter");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetComponent<CharacterPlacer>()->CurrentlySetCharacter, character);
    EXPECT_EQ(image->color.a, 0) << "the placed character stands in place of the blank picture";

    // A gift with its own picture shows that instead.
    auto own = views.HeadSprite(character->PlayfabCatalogID);
    ASSERT_NE(own, nullptr);
    display->SetCharacter({character->PlayfabCatalogID, "name", own}, "Idle");
    EXPECT_EQ(image->GetSprite(), own);
    EXPECT_EQ(image->color.a, 1);
    // The placed character is switched off and not destroyed, so the pointer found earlier can
    // still be used here.
    EXPECT_FALSE(placed->ActiveSelf());
    // The runtime is declared first and so outlives the views and dictionary; removing the holder
    // now takes the placed character out before they go.
    platform::SceneObject::DestroyImmediate(holder);
}

TEST(DialogHooksWiring, TheReportBoxShowsTheNicksFreeCharacter) {
    testsupport::SteppedRuntime steps;
    DialogServices dialogs;
    ConnectReportCharacter(dialogs, nullptr, nullptr);
    EXPECT_FALSE(dialogs.freeCharacterSprite.Connected()) << "no characters: nothing to show";

    auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(testing::kAssets));
    ASSERT_TRUE(catalogue);
    FileContentLoader content{testing::kAssets, steps.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    CatalogueCharacterViews views{dictionary, testing::kAssets, [] { return false; }};
    ConnectReportCharacter(dialogs, &dictionary, &views);
    ASSERT_TRUE(dialogs.freeCharacterSprite.Connected());
    // The nick's free character, the same one each time.
    const CharacterObject* free = dictionary.GetFreeCharFromUsername("InkFox");
    ASSERT_NE(free, nullptr);
    // The expected sprite is worked out separately, from nick to free character to the head sprite
    // for its catalogue id. Asking twice shows that the choice depends on the nick and not on the
    // call.
    const auto sprite = dialogs.freeCharacterSprite("InkFox");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, views.HeadSprite(free->PlayfabCatalogID));
    EXPECT_EQ(dialogs.freeCharacterSprite("InkFox"), sprite);
}

}  // namespace
}  // namespace scrivora
