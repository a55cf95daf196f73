// The streaming host's notice names its phone players from their relay names, which peers
// choose: markup in a name is removed before it reaches the rich-text box.
#include "lobby/state/StreamingPhoneNames.h"

#include <gtest/gtest.h>

#include <map>

namespace scrivora {
namespace {

std::shared_ptr<GameSpecPlayer> Player(const std::string& id, StorePlatform platform) {
    auto player = std::make_shared<GameSpecPlayer>(id, "char", false);
    player->PlatformInfo = std::make_shared<UserPlatformInfo>();
    player->PlatformInfo->Platform = platform;
    return player;
}

TEST(StreamingPhoneNames, PhonePlayersOnlyWithTheirNamesSanitised) {
    GameSpec spec;
    spec.PlayersAtStartOfGame = {Player("desk", StorePlatform::Steam), Player("p1", StorePlatform::GooglePlay),
                                 Player("p2", StorePlatform::IOS), Player("<b>p3</b>", StorePlatform::IOS)};
    const std::map<std::string, std::string> relay{
        {"desk", "Desk"}, {"p1", "<color=red><size=200>Fox</size></color>"}, {"p2", "Ink\n<b>Cat"}};
    const std::string names = StreamingPhonePlayerNames(spec, [&](const std::string& id) -> std::optional<std::string> {
        const auto found = relay.find(id);
        if (found == relay.end()) return std::nullopt;
        return found->second;
    });
    // Without a relay name the account id stands in, sanitised as well.
    EXPECT_EQ(names, "[Fox], [Ink Cat], [p3]");
}

}  // namespace
}  // namespace scrivora
