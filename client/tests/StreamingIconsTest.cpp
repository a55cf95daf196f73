// The streaming platforms' scene content on a client: the icons load from the assets
// folder, the first correct audience guesser's line (as the match router builds it from
// StreamFirstCorrect) gets the colour and the platform's mirrored icon in the client's chat,
// and the player heads find the icons.
#include <gtest/gtest.h>

#include "client/StreamingIcons.h"
#include "client/tests/ClientRig.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "match/MatchContext.h"
#include "match/chat/MatchChatPartner.h"
#include "streaming/StreamingServices.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora {
namespace {

struct StreamingIconsTest : ::testing::Test {
    testsupport::SteppedRuntime rt;
    MatchContext match;
    testsupport::BoundMatch bound{match};

    const chat::SystemLogEntry& LastSystemLine() {
        const auto entries = match.Chat().GetAllMsgs(ChatManager::IterateDirection::Backward, 1);
        EXPECT_EQ(entries.size(), 1u);
        const auto* line = dynamic_cast<const chat::SystemLogEntry*>(entries.at(0).get());
        EXPECT_NE(line, nullptr);
        return *line;
    }
    static SystemChatLine FirstStrike(Platform platform) {
        SystemChatLine line;
        line.textKey = "Smart.TwitchSyncFirstStrike";
        line.nick = "viewer";
        line.applyIconOverride = true;
        line.firstGuesserColour = true;
        line.iconPlatform = platform;
        return line;
    }
};

TEST_F(StreamingIconsTest, TheFirstGuesserLineTakesTheColourAndTheMirroredIcon) {
    MatchChatPartner partner(match);
    // Before the hooks are filled the line keeps its usual look.
    partner.ReceiveSystemChat(FirstStrike(Platform::Twitch));
    EXPECT_FALSE(LastSystemLine().OverrideBgColor.has_value());
    EXPECT_EQ(LastSystemLine().OverrideIconSprite, nullptr);

    AddStreamingServices(*rt.object, testing::kAssets);
    ConnectStreamingIcons(match.Chat().Hooks());
    const auto twitch = StreamingServices::GetSpriteOrNull(Platform::Twitch);
    const auto youtube = StreamingServices::GetSpriteOrNull(Platform::YouTube);
    ASSERT_NE(twitch, nullptr) << "the icon pictures are in the assets folder";
    ASSERT_NE(youtube, nullptr);
    EXPECT_NE(twitch, youtube);
    EXPECT_EQ(twitch->SizePixels(), (platform::Vector2{24, 24}));

    for (const auto& [platform, icon] : {std::pair{Platform::Twitch, twitch}, {Platform::YouTube, youtube}}) {
        partner.ReceiveSystemChat(FirstStrike(platform));
        const chat::SystemLogEntry& line = LastSystemLine();
        EXPECT_EQ(line.OverrideBgColor, kSyncFirstGuesserColour);
        EXPECT_TRUE(line.ApplyIconOverride);
        EXPECT_EQ(line.OverrideIconSprite, icon);
        EXPECT_TRUE(line.FlipIcon);
    }

    // Other system lines keep their look.
    SystemChatLine welcome;
    welcome.textKey = "Smart.ReconnectWelcomeBack";
    welcome.nick = "ann";
    partner.ReceiveSystemChat(welcome);
    EXPECT_FALSE(LastSystemLine().OverrideBgColor.has_value());
    EXPECT_EQ(LastSystemLine().OverrideIconSprite, nullptr);
}

TEST_F(StreamingIconsTest, HeadsFindTheIconsThroughTheirHook) {
    AddStreamingServices(*rt.object, testing::kAssets);
    HeadServices heads;
    ConnectStreamingIcons(heads);
    ASSERT_TRUE(heads.streamingIcon);
    EXPECT_EQ(heads.streamingIcon(Platform::YouTube), StreamingServices::GetSpriteOrNull(Platform::YouTube));
    EXPECT_NE(heads.streamingIcon(Platform::YouTube), nullptr);
    EXPECT_EQ(heads.streamingIcon(Platform::None), nullptr);
}

}  // namespace
}  // namespace scrivora
