// The notice of the last disconnect on the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/reconnect/DisconnectInfo.h"

namespace scrivora {
namespace {

// Checks which disconnect reasons put up a notice, under which text key, and what stays stored
// afterwards. A test hands a reason to a DisconnectInfo and lets it show through a callback that
// appends the key to a list instead of opening a box, so the list tells both what was shown and
// how often. The callback captures its Shown object by pointer and must not outlive it.
struct Shown {
    std::vector<std::string> keys;
    DisconnectInfo::ShowInfoBox Box() {
        return [this](std::string_view key) { keys.emplace_back(key); };
    }
};

TEST(DisconnectInfoTest, KickedIsShownOnceAndThenForgotten) {
    DisconnectInfo info;
    Shown shown;
    info.RequestInfoBoxOnMainMenu(DCReason::Kicked);
    info.CheckReasonAndTryShow(shown.Box());
    info.CheckReasonAndTryShow(shown.Box());
    EXPECT_EQ(shown.keys, std::vector<std::string>{"DCReasonKicked"});
    EXPECT_EQ(info.DisconnectReason(), DCReason::None);
}

// Here the stored reason survives the call, unlike Kicked above, which falls back to None once
// shown.
TEST(DisconnectInfoTest, ChosenAndSelfExplainingReasonsShowNothingAndStay) {
    for (const DCReason reason : {DCReason::None, DCReason::UserCancelled, DCReason::KickedWithReason}) {
        DisconnectInfo info;
        Shown shown;
        info.RequestInfoBoxOnMainMenu(reason);
        EXPECT_FALSE(info.ShouldShow());
        info.CheckReasonAndTryShow(shown.Box());
        EXPECT_TRUE(shown.keys.empty());
        EXPECT_EQ(info.DisconnectReason(), reason);
    }
}

// Keys can't be built from member names: ReconnectRejected drops "Reason",
// AccountAlreadyRegisteredInGame has no prefix, and four reasons share DCReasonGeneral.
TEST(DisconnectInfoTest, EachReasonShowsItsKey) {
    const struct {
        DCReason reason;
        const char* key;
    } cases[] = {
        {DCReason::InvalidRegisterState, "DCReasonInvalidRegisterState"},
        {DCReason::RegisterTimeout, "DCReasonRegisterTimeout"},
        {DCReason::ReconnectRejected, "DCReconnectRejected"},
        {DCReason::Kicked, "DCReasonKicked"},
        {DCReason::AccountAlreadyRegisteredInGame, "AccountAlreadyRegisteredInGame"},
        {DCReason::NoHostAvailable, "DCReasonGeneral"},
        {DCReason::MatchAlreadyInProgress, "DCReasonGeneral"},
        {DCReason::System, "DCReasonGeneral"},
        {DCReason::NoConnection, "DCReasonGeneral"},
    };
    for (const auto& c : cases) {
        DisconnectInfo info;
        Shown shown;
        info.RequestInfoBoxOnMainMenu(c.reason);
        info.CheckReasonAndTryShow(shown.Box());
        EXPECT_EQ(shown.keys, std::vector<std::string>{c.key}) << static_cast<int>(c.reason);
    }
}

}  // namespace
}  // namespace scrivora
