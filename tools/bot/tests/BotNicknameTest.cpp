// A bot whose name another account holds picks the next free-looking nickname, within the
// 12 characters a nickname may have, and knows its own numbered nickname on a later run.
#include <gtest/gtest.h>

#include "tools/bot/BotNickname.h"

namespace scrivora::bot {
namespace {

TEST(BotNickname, NumberedCandidatesStayWithinTwelveCharactersAndAreRecognised) {
    const struct {
        const char* name;
        int attempt;
        const char* nickname;
    } cases[] = {
        {"Host", 0, "Host"},
        {"Host", 1, "Host2"},
        {"Host", 9, "Host10"},
        {"Joiner12", 3, "Joiner124"},
        {"AVeryLongBotName", 0, "AVeryLongBot"},
        {"AVeryLongBotName", 1, "AVeryLongBo2"},
        {"AVeryLongBotName", 12, "AVeryLongB13"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NicknameCandidate(c.name, c.attempt), c.nickname) << c.name << " " << c.attempt;
        EXPECT_TRUE(IsNicknameOf(c.nickname, c.name)) << c.nickname;
    }
    for (const char* other : {"", "Hos", "Host1", "Host02", "Hostess", "Host999999999", "Guest2"})
        EXPECT_FALSE(IsNicknameOf(other, "Host")) << other;
}

}  // namespace
}  // namespace scrivora::bot
