// The lobby slots' names of a player who hides player names: every other player's slot
// shows a replacement name (the same one each time, never the nick), the own slot keeps the
// own name, and no gift is offered by name; with names shown, the relay names as they are.
#include <gtest/gtest.h>

#include "client/LobbySlotNames.h"
#include "match/MatchContext.h"

namespace scrivora {
namespace {

TEST(LobbySlotNames, AHiddenNamesLobbyShowsReplacementNamesForEveryOtherSlot) {
    MatchContext match;
    match.Names().LoadNames("Brave Apple\nCalm Pear\nQuick Plum\nShy Fig\n");
    LobbySlotSeams seams;
    InstallLobbySlotNames(
        seams, [&match] { return &match; }, [] { return std::string("Me"); });
    const std::vector<SkiffPresence> slots{{"A1", "Ann"}, {"B2", "Bob"}, {"C3", "Cid"}, {"M4", "Me"}};

    EXPECT_FALSE(seams.hidePlayerNames());
    for (const auto& slot : slots) EXPECT_EQ(seams.displaySafeName(slot), slot.Username);

    match.Safety().HidePlayerNames.SetValue(true);
    EXPECT_TRUE(seams.hidePlayerNames());
    for (const auto& slot : slots) {
        const std::string shown = seams.displaySafeName(slot);
        if (slot.Username == "Me") {
            EXPECT_EQ(shown, "Me");
            continue;
        }
        EXPECT_NE(shown, slot.Username);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, seams.displaySafeName(slot)) << "the same replacement each time";
    }

    LobbySlotSeams none;
    InstallLobbySlotNames(none, [] { return static_cast<MatchContext*>(nullptr); }, {});
    EXPECT_EQ(none.displaySafeName(slots[0]), "Ann");
    EXPECT_FALSE(none.hidePlayerNames());
}

}  // namespace
}  // namespace scrivora
