// Player heads without a screen: the jump of an inactive head, labels, the streaming icon,
// the hover tooltip on desktop only, the special GU-355 head, and where shadow proxies stand.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GlobalVars.h"
#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/CharacterShadow.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "platform/render/Transform2D.h"
#include "platform/ui/PointerEventData.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Checks player heads on a stepped clock, with the scene parts built in code. A rig creates a head
// with its images and label and hands it a set of services that each test can change. Tests call
// Init first, then ask for transitions or send pointer events, and step frames wherever a fade has
// to run. The last two tests need no rig: one checks the text form of head configurations, the
// other the placing and texture size of shadow proxies.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
using State = PlayerAvatarHead::HeadState;

// A template, so that the plain head and the variant with the hover tooltip share one set-up. The
// runtime is the base class because it must exist before the scene objects are created.
template <typename Head>
struct HeadRig : testsupport::SteppedRuntime {
    platform::SceneObject* headObject = platform::SceneObject::Create("head");
    Head* head = headObject->AddComponent<Head>();
    // Built in memory, without an image file. The tests compare the pointer, so they notice if the
    // head shows another sprite than the one the provider returned.
    std::shared_ptr<const platform::Sprite> icon =
        platform::Sprite::FromTexture("twitch", std::make_shared<platform::PlaceholderTexture>(8, 8));
    HeadServices services;
    HeadRig() {
        // The head gets the address of the rig's services, so a provider that a test sets later
        // takes effect at the next Init.
        head->Services = &services;
        head->HeadColored = platform::SceneObject::Create("col", headObject)->AddComponent<platform::Image>();
        head->HeadGreyscale = platform::SceneObject::Create("grey", headObject)->AddComponent<platform::Image>();
        head->Nick = platform::SceneObject::Create("nick", headObject)->AddComponent<platform::Label>();
        head->_streamingServiceImg =
            platform::SceneObject::Create("service", headObject)->AddComponent<platform::Image>();
    }
};

TEST(PlayerHeadTest, AnInactiveHeadJumpsAndASecondGrayOnlyRescalesTheGreyImage) {
    HeadRig<PlayerAvatarHead> rig;
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "Ada", State::Colored);
    // Must come before the transition: an inactive head does not fade but takes the end values at
    // once, which is why no frame is stepped before the checks.
    rig.headObject->SetActive(false);
    rig.head->TransitionTo(State::Gray);
    EXPECT_FALSE(rig.head->IsFading);
    EXPECT_EQ(rig.head->State, State::Gray);
    EXPECT_FLOAT_EQ(rig.head->HeadColTransform->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(rig.head->HeadGrayTransform->LocalScale().y, 0.8f);
    EXPECT_FLOAT_EQ(rig.head->HeadGreyscale->color.a, 1);
    EXPECT_FLOAT_EQ(rig.head->HeadColored->color.a, 0);
    // Scales that no transition sets, 2 for the grey image and 3 for the coloured one, show what
    // the repeated Gray request touches: the grey one returns to 0.8 and the coloured one keeps
    // its 3.
    rig.head->HeadGrayTransform->SetLocalScale({2, 2, 2});
    rig.head->HeadColTransform->SetLocalScale({3, 3, 3});
    rig.head->TransitionTo(State::Gray);
    EXPECT_FLOAT_EQ(rig.head->HeadGrayTransform->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(rig.head->HeadColTransform->LocalScale().x, 3);
}

TEST(PlayerHeadTest, ATransitionDuringAFadeIsDropped) {
    HeadRig<PlayerAvatarHead> rig;
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "Ada", State::Colored);
    rig.Frame(0.05);
    rig.head->TransitionTo(State::Gray);
    rig.Frame(0.05);
    // The fade to Gray is only 0.05 s old here. The request is dropped and not queued, so after
    // the fade has ended the head is still grey and the coloured image inactive.
    rig.head->TransitionTo(State::Colored);
    EXPECT_EQ(rig.head->State, State::Gray);
    rig.Frames(3);
    EXPECT_FALSE(rig.head->IsFading);
    EXPECT_FALSE(rig.head->HeadColored->Object().ActiveSelf());
}

TEST(PlayerHeadTest, LabelsAndTheStreamingIcon) {
    HeadRig<PlayerAvatarHead> rig;
    rig.head->CanBeStreamer = true;
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "", State::Gray, false, Platform::Twitch);
    EXPECT_EQ(rig.head->Nick->Text(), "<?>");
    EXPECT_FALSE(rig.head->_streamingServiceImg->Object().ActiveSelf());  // no icon provider
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "<color=red>Ann</color>", State::Gray);
    // Markup in a player's name is removed, so the name cannot style the label.
    EXPECT_EQ(rig.head->Nick->Text().find('<'), std::string::npos) << rig.head->Nick->Text();
    // Puts the placeholder text back, so that the local player's Init below can be seen to leave
    // the label untouched; otherwise "Ann" would still stand there.
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "", State::Gray);
    // Answers for Twitch only. The YouTube case below gets null, and the head then hides the icon
    // instead of keeping the earlier one.
    rig.services.streamingIcon = [&](Platform p) { return p == Platform::Twitch ? rig.icon : nullptr; };
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "Bo", State::Gray, true, Platform::Twitch);
    EXPECT_EQ(rig.head->Nick->Text(), "<?>");  // the local player's label is left alone
    EXPECT_TRUE(rig.head->_streamingServiceImg->Object().ActiveSelf());
    EXPECT_EQ(rig.head->_streamingServiceImg->GetSprite(), rig.icon);
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "Bo", State::Gray, false, Platform::YouTube);
    EXPECT_FALSE(rig.head->_streamingServiceImg->Object().ActiveSelf());
    // The switch outranks the provider: an icon for Twitch is available, yet it stays hidden.
    rig.head->CanBeStreamer = false;
    rig.head->Init(std::shared_ptr<const platform::Sprite>(), "Bo", State::Gray, false, Platform::Twitch);
    EXPECT_FALSE(rig.head->_streamingServiceImg->Object().ActiveSelf());
    EXPECT_TRUE(rig.head->HeadGreyscale->Object().ActiveSelf());
    EXPECT_FALSE(rig.head->HeadColored->Object().ActiveSelf());
}

TEST(PlayerHeadTest, TheTooltipShowsOnDesktopOnly) {
    HeadRig<PlayerAvatarHead_NameOnHover_ReadyState> rig;
    auto* tooltip = platform::SceneObject::Create("tooltip", rig.headObject)->AddComponent<platform::CanvasGroup>();
    rig.head->NickTooltip = tooltip;
    // The tooltip was assigned after the component had been enabled. Switching it off and on runs
    // the enabling step again, now with the tooltip known, and that hides it.
    rig.head->SetEnabled(false);
    rig.head->SetEnabled(true);
    EXPECT_FALSE(tooltip->Object().ActiveSelf());
    // The tooltip makes up for the head's scale: at 0.5 it gets 1 / 0.5 = 2, so it appears at its
    // normal size.
    platform::RectTransform::Of(*rig.headObject).SetLocalScale({0.5f, 0.5f, 1});
    platform::PointerEventData e;
    // This flag is shared by the whole process, so it has to be false again when the test ends.
    GlobalVars::SetIsMobile(true);
    rig.head->OnPointerEnter(e);
    EXPECT_FALSE(tooltip->Object().ActiveSelf());
    GlobalVars::SetIsMobile(false);
    rig.head->OnPointerEnter(e);
    rig.Frames(2, 0.05);
    EXPECT_TRUE(tooltip->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(tooltip->alpha, 1);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(tooltip->Object()).LocalScale().x, 2);
    rig.head->OnPointerExit(e);
    // The tooltip is switched off only after its fade out, so the frames are needed before the
    // check.
    rig.Frames(2, 0.05);
    EXPECT_FALSE(tooltip->Object().ActiveSelf());
}

TEST(PlayerHeadTest, GU355AndTheConfigText) {
    auto catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    ASSERT_NE(catalogue, nullptr);
    testsupport::SteppedRuntime rt;
    FileContentLoader content{kAssets, rt.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    dictionary.Start(*rt.runner, "characters/heads/gu355.png");
    std::string asked;
    HeadServices services;
    services.characters = &dictionary;
    // Records the path and returns no sprite. This shows that the head's path comes from the
    // dictionary's start call, and it is why the avatar is printed as null below.
    services.loadSprite = [&](const std::string& path) {
        asked = path;
        return std::shared_ptr<const platform::Sprite>();
    };
    const auto gu = PlayerAvatarHead::HeadConfig::GetGU355(services);
    EXPECT_EQ(asked, "characters/heads/gu355.png");
    EXPECT_EQ(gu.ToString(), "Avatar: <null>, Nick: 'GU-355', StreamerService: None");
    // The avatar must be in the catalogue, since the check below reads its name without a null
    // test.
    PlayerAvatarHead::HeadConfig config{catalogue->Find(CharacterCatalogue::RIRAVE_ID), "Ada", Platform::Twitch, {}};
    EXPECT_EQ(config.ToString(), "Avatar: " + config.Avatar->CombinedName() + ", Nick: 'Ada', StreamerService: Twitch");
}

TEST(PlayerHeadTest, ShadowProxiesStandApart) {
    testsupport::SteppedRuntime rt;
    ShadowServices services;
    auto* first = CharacterShadowProxy::Create(rt.runtime, services);
    auto* second = CharacterShadowProxy::Create(rt.runtime, services);
    EXPECT_EQ(platform::Transform2D::Of(first->Object()).localPosition.x, 1000);
    // Each further proxy stands 50 units to the right of the one before: 1000 + 50 = 1050.
    EXPECT_EQ(platform::Transform2D::Of(second->Object()).localPosition.x, 1050);
    EXPECT_EQ(first->rtex->Width(), 1024);
    EXPECT_EQ(first->rtex->Height(), 512);
    EXPECT_EQ(first->animHash, -1);
}

}  // namespace
}  // namespace scrivora
