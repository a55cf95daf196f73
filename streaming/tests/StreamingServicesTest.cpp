// The platforms' icons and the first-guesser colour that an enabled component publishes,
// and the program's own emoji code points.
#include <gtest/gtest.h>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/InputField.h"
#include "streaming/StreamingServices.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora::testing {
namespace {

using platform::SceneObject;

struct StreamingServicesTest : ::testing::Test {
    testsupport::SteppedRuntime rt;

    // Makes a new sprite on each call, so comparing pointers tells which list entry was published,
    // even for two entries of the same platform.
    static std::shared_ptr<const platform::Sprite> Icon(const std::string& name) {
        return platform::Sprite::FromTexture(name, std::make_shared<platform::PlaceholderTexture>(24, 24));
    }
};

TEST_F(StreamingServicesTest, EnablingPublishesTheIconsAndTheColourALaterEntryWinning) {
    std::shared_ptr<const platform::Sprite> sprite;
    // The lookups are static and need no component. Before anything is published the icon lookup
    // fails and the colour falls back to white.
    EXPECT_FALSE(StreamingServices::TryGetSprite(Platform::Twitch, sprite));
    EXPECT_EQ(StreamingServices::SyncFirstGuesserColor(), platform::Color::White());

    auto* object = SceneObject::Create("services");
    // Keeps the component from publishing until its colour and list are filled in; activation
    // further down is the step under test.
    object->SetActive(false);
    auto* services = object->AddComponent<StreamingServices>();
    services->_syncFirstGuesserColor = {1, 0.5f, 0, 1};
    const auto first = Icon("first"), later = Icon("later"), tube = Icon("tube");
    services->SpriteList = {{"Twitch", Platform::Twitch, first},
                            {"YouTube", Platform::YouTube, tube},
                            {"Twitch again", Platform::Twitch, later}};
    EXPECT_EQ(StreamingServices::GetSpriteOrNull(Platform::YouTube), nullptr) << "nothing before it is enabled";

    object->SetActive(true);
    ASSERT_TRUE(StreamingServices::TryGetSprite(Platform::Twitch, sprite));
    EXPECT_EQ(sprite, later);
    EXPECT_EQ(StreamingServices::GetSpriteOrNull(Platform::YouTube), tube);
    // A failed lookup also resets the output: the variable still held the Twitch icon from above
    // and must come back null.
    EXPECT_FALSE(StreamingServices::TryGetSprite(Platform::None, sprite));
    EXPECT_EQ(sprite, nullptr);
    EXPECT_EQ(StreamingServices::SyncFirstGuesserColor(), (platform::Color{1, 0.5f, 0, 1}));
    // Three entries, two platforms: the second Twitch entry replaces the first instead of adding
    // to it.
    EXPECT_EQ(StreamingServices::Sprites().size(), 2u);
}

TEST_F(StreamingServicesTest, OwnEmojiArePrivateUseCodePointsFromF0001) {
    using E = CustomizedEmoji::CustomEmoji;
    // U+F0001 and U+F0004 in UTF-8.
    EXPECT_EQ(CustomizedEmoji::GetUnicodeFromEmojiType(E::Test1), "\xF3\xB0\x80\x81");
    // Only the last UTF-8 byte moves within this range: 0x80 plus the low six bits, so 1 ends in
    // 81 and 4 in 84.
    EXPECT_EQ(CustomizedEmoji::GetUnicodeFromEmojiType(E::Test4), "\xF3\xB0\x80\x84");

    auto* object = SceneObject::Create("emoji");
    auto* input = object->AddComponent<platform::InputField>();
    input->SetText("hi");
    auto* emoji = object->AddComponent<CustomizedEmoji>();
    emoji->Target = input;
    emoji->Chosen = E::Test2;
    // Puts a space between the existing text and the emoji: "hi" becomes "hi", a space and
    // U+F0002.
    emoji->AppendChosenToTarget();
    EXPECT_EQ(input->Text(), "hi \xF3\xB0\x80\x82");
}

}  // namespace
}  // namespace scrivora::testing
