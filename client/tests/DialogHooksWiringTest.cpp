// The dialog manager's account and character hooks as the root fills them: without online
// services (before the login exists) the resend refuses to start and logout does nothing;
// the gift box's character shows the catalogue's portrait of the gifted character.
#include "client/DialogHooksWiring.h"

#include <gtest/gtest.h>

#include "client/tests/ClientRig.h"
#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterCatalogue.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

TEST(DialogHooksWiring, AccountHooksWaitForTheOnlineServices) {
    testsupport::SteppedRuntime steps;
    DialogServices dialogs;
    ConnectAccountDialogs(
        dialogs, [] { return static_cast<OnlineServices*>(nullptr); }, steps.runtime);
    ASSERT_TRUE(dialogs.resendConfirmationMail);
    ASSERT_TRUE(dialogs.logoutAndQuit);
    bool answered = false;
    EXPECT_FALSE(dialogs.resendConfirmationMail([&](MailResendResult) { answered = true; }));
    EXPECT_FALSE(answered);
    dialogs.logoutAndQuit();
    EXPECT_FALSE(steps.runtime.QuitAccepted());
}

TEST(DialogHooksWiring, TheGiftShowsTheCharactersPortrait) {
    testsupport::SteppedRuntime steps;
    DialogServices dialogs;
    ConnectGiftCharacterDisplay(dialogs, nullptr, testing::kAssets);
    EXPECT_FALSE(dialogs.makeCharacterDisplay) << "no catalogue: the box's own picture display";

    auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(testing::kAssets));
    ASSERT_TRUE(catalogue);
    const CharacterObject* character = nullptr;
    for (const CharacterObject* base : catalogue->BaseCharacterObjectsList())
        if (!character && !base->BigAvatar.empty()) character = base;
    ASSERT_NE(character, nullptr);
    ConnectGiftCharacterDisplay(dialogs, catalogue, testing::kAssets);
    ASSERT_TRUE(dialogs.makeCharacterDisplay);
    auto* holder = platform::SceneObject::Create(steps.runtime, "Character");
    auto* image = holder->AddComponent<platform::Image>();
    auto display = dialogs.makeCharacterDisplay(*holder);
    display->SetCharacter({character->PlayfabCatalogID, "name", nullptr}, "Idle");
    EXPECT_NE(image->GetSprite(), nullptr);
}

}  // namespace
}  // namespace scrivora
