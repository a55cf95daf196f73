// The phone contributor list (IsMobile forced on): connected players first, selection and
// the common buttons, the host-only delete, and the local row that cannot be selected.
#include <gtest/gtest.h>

#include "core/GlobalVars.h"
#include "lobby/canvas/contributors/tests/ContributorTestRig.h"

namespace scrivora {
namespace {

using testing::ContributorRig;

// Builds the phone list in the base rig's UI root and hands it to the canvas, so that strokes fed
// to the canvas create and refresh rows.
struct PhoneRig : ContributorRig {
    ContributorListWidgets w;
    PhoneRig() {
        GlobalVars::SetIsMobile(true);
        w = BuildContributorList_M(*ui, services);
        c.canvas->ContributorsList = platform::Handle<TogglePlayerControl_Abstract>(w.list);
        c.rig.Frame();
    }
    // The flag is global and would leak into later tests in the same process if it were left on.
    ~PhoneRig() { GlobalVars::SetIsMobile(false); }
    // The id must already have a row, because the result of the cast is dereferenced. To check
    // that a row is absent, ask w.list->Row(id) and compare with null.
    ToggleLobbyDrawingPlayer_M& Row(const std::string& id) {
        return *dynamic_cast<ToggleLobbyDrawingPlayer_M*>(w.list->Row(id));
    }
    // Reads the children of the container, so it reports the order on screen and not the order of
    // the list's map.
    std::vector<std::string> Order() {
        std::vector<std::string> order;
        for (auto* child : w.list->Container->Children())
            if (auto* row = child->GetComponent<ToggleLobbyDrawingPlayer_M>()) order.push_back(row->PlayerId());
        return order;
    }
};

TEST(ContributorListPhone, MissingPlayersComeLastWithoutSeparator) {
    PhoneRig r;
    r.Players({{"me", "Me", false}, {"bob", "Bob", true}, {"carol", "Carol", false}});
    r.StrokeOf("bob", 1);
    r.StrokeOf("carol", 1);
    r.c.Stroke({-1, -1}, {1, 1});
    r.c.canvas->UpdateCollaborators();
    // Bob is second among the players but missing, so UpdatePlayerState moves his row behind
    // carol's.
    EXPECT_EQ(r.Order(), (std::vector<std::string>{"me", "carol", "bob"}));
    EXPECT_TRUE(r.Row("bob").BG->greyscale);
    EXPECT_FALSE(r.Row("carol").BG->greyscale);
    EXPECT_FALSE(r.Row("me").EventTrigger->Interactable());
    EXPECT_TRUE(r.Row("carol").EventTrigger->Interactable());
}

TEST(ContributorListPhone, SelectionDrivesTheCommonButtons) {
    PhoneRig r;
    r.Players({{"me", "Me", false}, {"bob", "Bob", false}, {"carol", "Carol", false}});
    r.StrokeOf("bob", 1);
    r.StrokeOf("carol", 1);
    TogglePlayerControl_M& list = *r.w.list;
    EXPECT_FALSE(list.HideButton->Interactable());
    EXPECT_FALSE(list.UnhideButton->Object().ActiveSelf());
    EXPECT_FALSE(list.ReportButton->Interactable());
    EXPECT_FALSE(list.DeleteButton->Interactable());

    // The press runs Select, which sets the buttons through SetPlayerSelected and then marks the
    // row.
    r.Row("bob").EventTrigger->Press();
    EXPECT_EQ(list.SelectedPlayer(), &r.Row("bob"));
    EXPECT_TRUE(r.Row("bob").SelectedFrame->ActiveSelf());
    EXPECT_TRUE(list.HideButton->Interactable());
    EXPECT_TRUE(list.ReportButton->Interactable());
    EXPECT_FALSE(list.DeleteButton->Interactable());  // not the host

    list.HideButton->Press();
    EXPECT_TRUE(r.Row("bob").Hidden());
    EXPECT_FALSE(r.c.canvas->Find("bob", 1)->Object().ActiveSelf());
    EXPECT_TRUE(list.UnhideButton->Object().ActiveSelf());
    EXPECT_FALSE(list.HideButton->Object().ActiveSelf());
    // Hiding passes through SetPlayerSelected, which unselects all rows; this holds only because
    // ForwardHide marks the row again afterwards.
    EXPECT_TRUE(r.Row("bob").IsSelected());
    list.UnhideButton->Press();
    EXPECT_FALSE(r.Row("bob").Hidden());

    // Another row takes the selection; a second tap deselects.
    r.Row("carol").EventTrigger->Press();
    EXPECT_FALSE(r.Row("bob").IsSelected());
    r.Row("carol").EventTrigger->Press();
    EXPECT_EQ(list.SelectedPlayer(), nullptr);

    // The host may delete, after the prompt; reports open the report box.
    r.services.host = true;
    // Carol is selected after host is set, since the delete button takes its state from
    // LocalIsHost at selection time.
    r.Row("carol").EventTrigger->Press();
    EXPECT_TRUE(list.DeleteButton->Interactable());
    list.DeleteButton->Press();
    // The scripted prompt accepts at once, and the sender only records the call. Carol's strokes
    // and row therefore remain, and she is still selected for the report below.
    EXPECT_EQ(r.c.net.calls, std::vector<std::string>{"delete-all carol"});
    list.ReportButton->Press();
    EXPECT_EQ(r.services.reports, std::vector<std::string>{"Carol/carol"});

    // A removed selected row clears the selection; disabling the list does too.
    r.c.canvas->HandleHostRequestToDeleteLines("carol");
    // The canvas dropped her strokes, so the list removed her row and cleared the selection before
    // destroying it.
    EXPECT_EQ(list.SelectedPlayer(), nullptr);
    EXPECT_EQ(list.Row("carol"), nullptr);
    r.Row("bob").EventTrigger->Press();
    list.Object().SetActive(false);
    // Turning the list off runs OnDisabled, which clears the selection but keeps the rows, so
    // bob's can still be examined.
    EXPECT_EQ(list.SelectedPlayer(), nullptr);
    EXPECT_FALSE(r.Row("bob").IsSelected());
}

}  // namespace
}  // namespace scrivora
