// The desktop contributor strip beside the lobby canvas: row order around the separator,
// a player who left, names through the display-safe name, hiding, the host's deletion and
// the report, and the slide buttons' formulas.
#include <gtest/gtest.h>

#include "lobby/canvas/contributors/tests/ContributorTestRig.h"
#include "platform/ui/PointerEventData.h"

namespace scrivora {
namespace {

using testing::ContributorRig;

struct StripRig : ContributorRig {
    ContributorStripWidgets w;
    explicit StripRig(ContributorStripLayout layout = {}) {
        w = BuildContributorStrip(*ui, services, layout);
        c.canvas->ContributorsList = platform::Handle<TogglePlayerControl_Abstract>(w.strip);
        c.rig.Frame();
    }
    ToggleLobbyDrawingPlayer& Row(const std::string& id) {
        return *dynamic_cast<ToggleLobbyDrawingPlayer*>(w.strip->Row(id));
    }
    std::vector<std::string> Order() {
        std::vector<std::string> order;
        for (auto* child : w.strip->Container->Children()) {
            if (child == w.strip->NeutralElement.Get()) {
                order.push_back("|");
            } else if (auto* row = child->GetComponent<ToggleLobbyDrawingPlayer>()) {
                order.push_back(row->PlayerId());
            }
        }
        return order;
    }
    static std::vector<std::string> Ids(const std::vector<platform::Handle<ToggleLobbyDrawingPlayer_Abstract>>& rows) {
        std::vector<std::string> ids;
        for (const auto& r : rows) ids.push_back(r->PlayerId());
        return ids;
    }
    void Settle() {
        for (int i = 0; i < 30; ++i) c.rig.Frame();
    }
};

TEST(ContributorStrip, ConnectedFirstThenTheSeparatorThenMissingAndLeaversOutside) {
    StripRig r;
    r.Players({{"me", "Me", false}, {"bob", "Bob", true}, {"carol", "<b>Carol</b>", false}, {"dave", "Dave", false}});
    for (const char* owner : {"dave", "bob", "carol"}) r.StrokeOf(owner, 1);
    r.c.Stroke({-1, -1}, {1, 1});  // the local player's own stroke
    r.c.canvas->UpdateCollaborators();
    EXPECT_EQ(r.Order(), (std::vector<std::string>{"me", "carol", "dave", "|", "bob"}));
    EXPECT_TRUE(r.Row("bob").IsMissing());
    EXPECT_NE(r.Row("bob").Nick->Text().find("<i>"), std::string::npos);
    // A peer's markup never reaches the label: only the sanitised name.
    EXPECT_EQ(r.Row("carol").Nick->Text(), "Carol");
    EXPECT_EQ(r.Row("carol").Object().Name(), "ToggleLobbyDrawingPlayer [<b>Carol</b> - carol]");

    // Dave leaves the relay match, hidden; his row keeps its last state outside both lists.
    r.Row("dave").Toggle();
    r.Players({{"me", "Me", false}, {"bob", "Bob", false}, {"carol", "Carol", false}});
    r.StrokeOf("carol", 2);
    EXPECT_NE(r.w.strip->Row("dave"), nullptr);
    EXPECT_TRUE(r.Row("dave").Hidden());
    EXPECT_EQ(StripRig::Ids(r.w.strip->LeftOfNeutral()), (std::vector<std::string>{"me", "bob", "carol"}));
    EXPECT_TRUE(r.w.strip->RightOfNeutral().empty());
    // Bob reconnected: his row leaves the disconnected look.
    EXPECT_FALSE(r.Row("bob").IsMissing());
    EXPECT_FALSE(r.Row("bob").DisconnectIcon->ActiveSelf());
    EXPECT_EQ(r.Order(), (std::vector<std::string>{"dave", "me", "bob", "carol", "|"}));
}

TEST(ContributorStrip, UnknownNamesShowTheFallbackUntilARefreshFindsThem) {
    StripRig r;
    r.Players({{"me", "Me", false}});
    r.StrokeOf("eve", 1);
    EXPECT_EQ(r.Row("eve").Nick->Text(), "<?>");
    EXPECT_TRUE(r.Row("eve").NickMissing());
    r.Players({{"me", "Me", false}, {"eve", "Eve", false}});
    r.StrokeOf("eve", 2);
    EXPECT_EQ(r.Row("eve").Nick->Text(), "Eve");
    // Names stay known after the player left.
    r.Players({{"me", "Me", false}});
    EXPECT_EQ(r.w.strip->GetContributorNick("eve"), "Eve");
    // Characters: the settings record's avatar, else the plain fallback.
    r.services.avatars = {{"eve", "cat"}, {"zed", "unknown"}, {"amy", "  "}};
    r.w.strip->UpdateCharDictionary();
    EXPECT_EQ(r.w.strip->GetContributorChar("eve").id, "cat");
    EXPECT_EQ(r.w.strip->GetContributorChar("zed").id, "random");
    EXPECT_EQ(r.w.strip->GetContributorChar("amy").id, "random");
}

TEST(ContributorStrip, HidingIsLocalAndLaterStrokesArriveHidden) {
    StripRig r;
    r.Players({{"me", "Me", false}, {"bob", "Bob", false}});
    r.StrokeOf("bob", 1);
    r.Row("bob").Toggle();
    EXPECT_TRUE(r.w.strip->IsHidden("bob"));
    EXPECT_FALSE(r.c.canvas->Find("bob", 1)->Object().ActiveSelf());
    r.StrokeOf("bob", 2);
    EXPECT_FALSE(r.c.canvas->Find("bob", 2)->Object().ActiveSelf());
    EXPECT_TRUE(r.c.net.calls.empty());  // nothing is sent
    r.Row("bob").Toggle();
    EXPECT_TRUE(r.c.canvas->Find("bob", 2)->Object().ActiveSelf());
}

TEST(ContributorStrip, TheLocalRowTakesNoPointerAndDeleteIsForTheHostOnly) {
    StripRig r;
    r.Players({{"me", "Me", false}, {"bob", "Bob", false}});
    r.StrokeOf("bob", 1);
    r.c.Stroke({-1, -1}, {1, 1});
    r.c.canvas->UpdateCollaborators();
    for (auto& relay : r.Row("me").EventTrigger) EXPECT_FALSE(relay->Enabled());
    for (auto& relay : r.Row("bob").EventTrigger) EXPECT_TRUE(relay->Enabled());

    ToggleLobbyDrawingPlayer& bob = r.Row("bob");
    bob.TryShowDeleteButton();
    EXPECT_FALSE(bob.DeleteLineButton->Object().ActiveSelf());
    EXPECT_FALSE(bob.ReportButton->Object().ActiveSelf());
    r.services.host = true;
    bob.TryShowDeleteButton();
    ASSERT_TRUE(bob.DeleteLineButton->Object().ActiveSelf());
    EXPECT_TRUE(bob.ReportButton->Object().ActiveSelf());

    r.services.accept = false;
    bob.DeleteLineButton->Press();
    EXPECT_TRUE(r.c.net.calls.empty());
    r.services.accept = true;
    bob.DeleteLineButton->Press();
    EXPECT_EQ(r.services.prompts, (std::vector<std::string>{"ReallyDeleteImage", "ReallyDeleteImage"}));
    EXPECT_EQ(r.c.net.calls, std::vector<std::string>{"delete-all bob"});

    bob.ReportButton->Press();
    EXPECT_EQ(r.services.reports, std::vector<std::string>{"Bob/bob"});
    EXPECT_EQ(r.services.chat, std::vector<std::string>{"Report sent"});
}

TEST(ContributorStrip, SlideButtonsFollowTheirFormulasAndSlidesDuringAnAnimationAreIgnored) {
    ContributorStripLayout layout;
    layout.capacity = 3;
    layout.cellWidth = 80;
    StripRig r(layout);
    std::vector<ContributorPlayer> players{{"me", "Me", false}};
    for (const char* id : {"a", "b", "c", "d", "e"}) players.push_back({id, id, std::string(id) == "e"});
    r.Players(players);
    for (const char* id : {"a", "b", "c", "d", "e"}) r.StrokeOf(id, 1);
    ASSERT_EQ(r.w.strip->LeftOfNeutral().size(), 4u);
    ASSERT_EQ(r.w.strip->RightOfNeutral().size(), 1u);
    r.w.strip->Object().SetActive(false);
    r.w.strip->Object().SetActive(true);  // shown: index 0 and the buttons refreshed
    EXPECT_TRUE(r.w.strip->NeutralElement->ActiveSelf());
    // n = 5 rows, Capacity 3: Right iff index < 5 - 3 - 1 = 1; Left iff index + 5 > 4.
    const int n = 5, capacity = 3;
    for (int step = 0; step < 4; ++step) {
        const int index = r.w.strip->CurrIndex();
        EXPECT_EQ(r.w.strip->RightEnabled(), n > capacity && index < n - capacity - 1) << index;
        EXPECT_EQ(r.w.strip->LeftEnabled(), n > capacity && index + n > capacity + 1) << index;
        r.w.strip->SlideLeft();
        r.w.strip->SlideLeft();  // ignored: the first is still animating
        EXPECT_EQ(r.w.strip->CurrIndex(), index + 1);
        r.Settle();
        EXPECT_FALSE(r.w.strip->Animating());
        // Past the connected rows the separator's width is added.
        const float extra = index + 1 >= 4 ? 16.0f : 0.0f;
        EXPECT_FLOAT_EQ(platform::RectTransform::Of(*r.w.strip->Viewport).AnchoredPosition().x,
                        -(80.0f * float(index + 1)) - extra);
    }
    // The wheel: up or right steps back while Left is enabled.
    platform::PointerEventData e;
    e.scrollDelta = {0, 1};
    r.w.strip->OnScroll(e);
    EXPECT_EQ(r.w.strip->CurrIndex(), 3);
    r.w.strip->OnScroll(e);  // ignored mid-slide
    EXPECT_EQ(r.w.strip->CurrIndex(), 3);
    // Hidden mid-slide: the strip lands on its target and slides again once shown.
    r.w.strip->Object().SetActive(false);
    EXPECT_FALSE(r.w.strip->Animating());
    r.w.strip->Object().SetActive(true);
    EXPECT_EQ(r.w.strip->CurrIndex(), 0);
    r.w.strip->SlideLeft();
    EXPECT_TRUE(r.w.strip->Animating());
}

}  // namespace
}  // namespace scrivora
