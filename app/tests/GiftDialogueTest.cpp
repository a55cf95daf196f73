// The gift card: peek on hover, one flip on a click, the celebration after 1.5 s of game
// time, and the festival bundle's own name and animation.
#include <gtest/gtest.h>

#include "app/dialogs/ReceiveGiftDialogue.h"
#include "app/tests/DialogTestRig.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {
namespace {

using testing::DialogRig;

// The dialogue sits somewhere below the box object, not necessarily on it, hence the search
// through the children. Null when no box is open.
ReceiveGiftDialogue* Gift(DialogRig& rig) {
    auto boxes = rig.VariableBoxes();
    return boxes.empty() ? nullptr : boxes.back()->GetComponentInChildren<ReceiveGiftDialogue>();
}

TEST(ReceiveGiftDialogue, HoverPeeksClickFlipsOnce) {
    DialogRig rig;
    int closed = 0;
    auto sub = rig.manager->OnGiftDialogueClosed.SubscribeScoped([&] { ++closed; });
    // The sender's tags are stripped before the name goes into "Gifted by Bob". The character
    // comes without a sprite, which the dialogue has to accept.
    rig.manager->ShowGiftReceived("<b>Bob</b>", DialogCharacter{"zoey", "Zoey", nullptr});
    ReceiveGiftDialogue* gift = Gift(rig);
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(rig.manager->IsGiftVisible());
    EXPECT_EQ(gift->Text->Text(), "Gifted by Bob");
    EXPECT_EQ(gift->GiftName->Text(), "Zoey");
    // The placer is held through a more general type; the cast reaches the display that can tell
    // which animation is playing.
    auto* display = dynamic_cast<PictureCharacterDisplay*>(gift->CharacterPlacer.get());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Animation(), "Idle");

    platform::PointerEventData e;
    gift->OnPointerEnter(e);
    EXPECT_EQ(gift->Animator->TargetState(), "ClosedPeek");
    gift->OnPointerExit(e);
    EXPECT_EQ(gift->Animator->TargetState(), "ClosedNormal");
    gift->OnPointerClick(e);
    EXPECT_TRUE(gift->IsFlipped());
    EXPECT_EQ(gift->Animator->TargetState(), "GiftFlip");
    gift->OnPointerEnter(e);  // flipped: hover and clicks change nothing
    gift->OnPointerClick(e);
    EXPECT_EQ(gift->Animator->TargetState(), "GiftFlip");
    // One sound belongs to the gift's arrival and one to the flip. Peeking is silent, and the
    // second click adds nothing.
    EXPECT_EQ(rig.sounds, (std::vector<std::string>{"oneShot:gift", "oneShot:gift_flip"}));

    // Eight frames of 0.1 s make 0.8 s, short of the 1.5 s, so the character still idles. The next
    // eight bring it to 1.6 s and the celebration has begun.
    for (int i = 0; i < 8; ++i) rig.Frame(0.1);
    EXPECT_EQ(display->Animation(), "Idle");
    for (int i = 0; i < 8; ++i) rig.Frame(0.1);
    EXPECT_EQ(display->Animation(), "Win_StartThenLoop");

    gift->Ok();
    rig.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(rig.manager->IsGiftVisible());
    EXPECT_TRUE(rig.VariableBoxes().empty());
}

TEST(ReceiveGiftDialogue, FestivalBundleShowsTheBundleName) {
    DialogRig rig;
    // The item id decides here: the name "Zoey" that comes with it is passed over for the
    // localised bundle name, and the bundle's animation plays at once, with no flip and no
    // waiting.
    rig.manager->ShowGiftReceived("Ann", DialogCharacter{kFestivalBundleItem, "Zoey", nullptr});
    ReceiveGiftDialogue* gift = Gift(rig);
    EXPECT_EQ(gift->GiftName->Text(), rig.loc->GetLoc(TranslateKey::_2025LNYFestivalBundle));
    EXPECT_EQ(dynamic_cast<PictureCharacterDisplay*>(gift->CharacterPlacer.get())->Animation(), "LNY_bundle_anim");
}

}  // namespace
}  // namespace scrivora
