// The gift queue over the real dialog manager and reward boxes, on a stepped game clock:
// event and user gifts for one character in both orders, one dialog per character and
// process, battle-royale boxes queued but not shown, user gifts outside the main menu
// dropped unmarked, the 0.5 s start and 0.3 s follow-up delays, and the link to the
// account layer both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/ReceiveGiftDialogue.h"
#include "app/tests/DialogTestRig.h"
#include "catalogue/CharacterObject.h"
#include "cosmetics/gifts/GiftPresenter.h"
#include "cosmetics/quests/RewardHandler.h"

namespace scrivora {
namespace {

using Source = PresentedGift::Origin;

// Sends gifts through a GiftPresenterState and a GiftPresenter and checks after each step what is
// open, queued, marked as shown and reported as handled. The rig wires the state to a box manager
// and a reward handler whose hooks use the rig's own fields, so a test flips inMenu or reads
// boxesShown directly. A test enqueues through the state or a link, lets frames pass so that the
// presenter can act, and closes dialogs through their own Ok. The state outlives its presenters,
// which a test may start late, destroy and replace, so waiting gifts carry over.
struct PresenterRig {
    testing::DialogRig rig;
    bool inMenu = true;
    int boxesShown = 0;
    std::vector<RewardType> shownTypes;
    RewardHandler* rewards = nullptr;
    std::unique_ptr<GiftPresenterState> state;
    GiftPresenter* presenter = nullptr;
    CharacterObject a, b, c, d, robot;
    std::vector<std::string> handled;

    PresenterRig() {
        rewards = platform::SceneObject::Create(rig.scene.runtime, "Rewards")->AddComponent<RewardHandler>();
        // The hooks capture this, so a rig must stay at its address. They read inMenu when asked,
        // so a change in the middle of a test counts from the next question on.
        rewards->inMainMenuOrLobby = [this] { return inMenu; };
        // Records the box instead of opening one; the empty step handle leaves no display step to
        // run.
        rewards->showBox = [this](const RewardInfoTask& task) {
            ++boxesShown;
            shownTypes.push_back(task.rewardType);
            return platform::StepHandle{};
        };
        GiftPresenterServices s;
        s.boxes = rig.manager;
        s.loc = rig.loc.get();
        s.rewards = [this] { return rewards; };
        s.inMainMenu = [this] { return inMenu; };
        state = std::make_unique<GiftPresenterState>(s);
        state->OnGiftHandled.Subscribe(
            [this](const PresentedGift& g) { handled.push_back(g.Character->PlayfabCatalogID); });
        // Numbers the entries in list order: a becomes id-1 and C1, d becomes id-4 and C4. The ids
        // expected by the tests rest on this order.
        int n = 0;
        for (CharacterObject* entry : {&a, &b, &c, &d}) {
            entry->PlayfabCatalogID = "id-" + std::to_string(++n);
            entry->Name = "C" + std::to_string(n);
        }
        robot.PlayfabCatalogID = GiftPresenterState::robotSkinID;
        robot.Name = "Robot";
    }
    ~PresenterRig() {
        // The boxes go before the state that follows their close event.
        for (platform::SceneObject* box : rig.VariableBoxes()) platform::SceneObject::DestroyImmediate(box);
        // The presenter was built on the state, so it must go before the state member does. The
        // handle is empty once a test has destroyed the presenter itself, which prevents a second
        // destruction.
        if (auto* p = presenterHandle.Get()) platform::SceneObject::DestroyImmediate(&p->Object());
    }
    platform::Handle<GiftPresenter> presenterHandle;
    void StartPresenter() {
        presenter = platform::SceneObject::Create(rig.scene.runtime, "Presenter")->AddComponent<GiftPresenter>(*state);
        presenterHandle = presenter;
        rig.Frame();
    }
    static PresentedGift Gift(const CharacterObject& entry, Source from, std::string sender = "Sender") {
        return {std::move(sender), &entry, {}, from};
    }
    // The gift dialogs that exist.
    int Dialogs() const {
        // Variable boxes can hold other content, so only those with a gift dialogue inside are
        // counted.
        int count = 0;
        for (platform::SceneObject* box : rig.VariableBoxes())
            if (box->GetComponentInChildren<ReceiveGiftDialogue>(true)) ++count;
        return count;
    }
    // The closing frame is kept to 0.01 s so that it uses up hardly any of the 0.3 s follow-up
    // delay that the tests measure afterwards.
    void CloseDialog() {
        for (platform::SceneObject* box : rig.VariableBoxes())
            if (auto* dialog = box->GetComponentInChildren<ReceiveGiftDialogue>(true)) dialog->Ok();
        rig.Frame(0.01);
    }
    // Keeps the queue order and folds every origin except User into one suffix: an event gift for
    // b reads id-2:other, a user gift id-2:user.
    std::vector<std::string> QueuedIds() const {
        std::vector<std::string> ids;
        for (const auto& g : state->GiftsToPresent())
            ids.push_back(g.Character->PlayfabCatalogID + (g.From == Source::User ? ":user" : ":other"));
        return ids;
    }
};

TEST(GiftPresenter, EventAndUserGiftsForOneCharacterLeaveTheUserGiftInEitherOrder) {
    struct Case {
        Source first, second;
    };
    // With the dialog for a open, both gifts for b stay in the queue where they can be compared.
    // Event then user replaces the queued entry, user then event leaves it alone, so both orders
    // end as id-2:user.
    for (const Case order : {Case{Source::Event, Source::User}, Case{Source::User, Source::Event}}) {
        PresenterRig r;
        r.StartPresenter();
        r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));  // opens the dialog
        r.rig.Frames(3);
        ASSERT_EQ(r.Dialogs(), 1);
        r.state->EnqueueNewGift(PresenterRig::Gift(r.b, order.first));
        r.state->EnqueueNewGift(PresenterRig::Gift(r.b, order.second));
        EXPECT_EQ(r.QueuedIds(), std::vector<std::string>{"id-2:user"});
    }
}

TEST(GiftPresenter, ADialogOncePerCharacterAndProcessAndTheNextAfterADelay) {
    PresenterRig r;
    r.StartPresenter();
    r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));
    r.state->EnqueueNewGift(PresenterRig::Gift(r.b, Source::User));
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 1);
    EXPECT_EQ(r.state->CurrentlyPresented()->Character, &r.a);
    // A gift counts as shown as soon as its dialog opens, but as handled only after the dialog
    // closes.
    EXPECT_TRUE(r.state->ShownGifts().contains("id-1"));

    r.CloseDialog();
    EXPECT_EQ(r.handled, std::vector<std::string>{"id-1"});
    EXPECT_FALSE(r.state->CurrentlyPresented().has_value());
    // Together with the closing frame this makes at most 0.21 s, still under the 0.3 s delay; the
    // next 0.15 s brings it to about 0.36 s and lets the dialog for b open.
    r.rig.Frame(0.2);
    EXPECT_EQ(r.Dialogs(), 0) << "the next waits 0.3 s of game time";
    r.rig.Frame(0.15);
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 1);
    EXPECT_EQ(r.state->CurrentlyPresented()->Character, &r.b);

    r.CloseDialog();
    r.rig.Frame(0.5);
    r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));  // already shown in this process
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 0);
    EXPECT_TRUE(r.state->GiftsToPresent().empty());
    // The repeated gift for a is dropped without a second handled event, so the list still has one
    // entry for each dialog.
    EXPECT_EQ(r.handled, (std::vector<std::string>{"id-1", "id-2"}));
}

TEST(GiftPresenter, BattleRoyaleBoxIsQueuedNotShownAndALaterQueueingPresentsTheNext) {
    PresenterRig r;
    r.StartPresenter();
    r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));
    r.state->EnqueueNewGift(PresenterRig::Gift(r.robot, Source::MlBrTop1Percent, ""));
    r.state->EnqueueNewGift(PresenterRig::Gift(r.c, Source::User));
    r.rig.Frames(3);
    r.CloseDialog();
    // Passes the 0.3 s delay in one step, so the robot gift, next in the queue, is taken up.
    r.rig.Frame(0.35);
    r.rig.Frames(3);
    // The battle-royale reward became a box with the tier texts, not shown now; the user gift waits.
    ASSERT_EQ(r.rewards->Tasks().size(), 1u);
    EXPECT_EQ(r.rewards->Tasks().front().rewardType, RewardType::MLBR_TOP);
    EXPECT_EQ(r.rewards->Tasks().front().rewardDescriptionTitle, r.rig.loc->GetLoc(RewardsLocKey::BRTier1));
    EXPECT_EQ(r.rewards->Tasks().front().rewardDescription, r.rig.loc->GetLoc(RewardsLocKey::BRTier1Text));
    // The box stays queued although inMenu is true, so it is the kind of reward that holds it back
    // and not the place.
    EXPECT_EQ(r.boxesShown, 0);
    EXPECT_EQ(r.Dialogs(), 0);
    EXPECT_FALSE(r.state->ShownGifts().contains(GiftPresenterState::robotSkinID));
    EXPECT_EQ(r.QueuedIds(), std::vector<std::string>{"id-3:user"});

    // Enqueuing d sets the queue going again, yet c comes first because it has waited longer; d
    // stays behind as id-4:other.
    r.state->EnqueueNewGift(PresenterRig::Gift(r.d, Source::Event));
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 1);
    EXPECT_EQ(r.state->CurrentlyPresented()->Character, &r.c);
    EXPECT_EQ(r.QueuedIds(), std::vector<std::string>{"id-4:other"});

    // The event gift becomes a box that the menu shows at once.
    r.CloseDialog();
    r.rig.Frame(0.35);
    r.rig.Frames(3);
    // Asks only that an event box was shown, not how many boxes there were or in which order.
    EXPECT_NE(std::find(r.shownTypes.begin(), r.shownTypes.end(), RewardType::Event), r.shownTypes.end());
}

TEST(GiftPresenter, UserGiftOutsideTheMainMenuIsDroppedUnmarkedAndOfferedAgainLater) {
    PresenterRig r;
    r.StartPresenter();
    r.inMenu = false;
    r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 0);
    EXPECT_TRUE(r.state->GiftsToPresent().empty());
    // The empty set is what allows the second offer below: an id in ShownGifts would make the
    // state drop the same gift for good.
    EXPECT_TRUE(r.state->ShownGifts().empty());
    EXPECT_TRUE(r.handled.empty()) << "never marked seen";

    r.inMenu = true;  // the gift history offers it again on the next menu return
    r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 1);
}

TEST(GiftPresenter, WithoutAPresenterUserGiftsDropAndTheAccountLinkWorksBothWays) {
    PresenterRig r;
    GiftPresenterLink link;
    std::vector<std::string> seen;
    link.OnGiftHandled.Subscribe([&seen](const PresentedGift& g) { seen.push_back(g.Character->PlayfabCatalogID); });
    r.state->Connect(link);
    // Without a presenter a user gift is dropped; an event one still becomes a box.
    link.EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));
    EXPECT_TRUE(r.state->GiftsToPresent().empty());
    r.state->EnqueueNewGift(PresenterRig::Gift(r.b, Source::Event));
    // The box may still be queued or already have been shown, so the sum finds it in either place.
    EXPECT_EQ(r.rewards->Tasks().size() + static_cast<std::size_t>(r.boxesShown), 1u);

    r.StartPresenter();
    link.EnqueueNewGift(PresenterRig::Gift(r.c, Source::User));
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 1);
    r.CloseDialog();
    // The gift for a was dropped and the one for b became a box, so only the closed dialog for c
    // reaches the link.
    EXPECT_EQ(seen, std::vector<std::string>{"id-3"});
}

TEST(GiftPresenter, ANewMenuPresenterShowsWhatWaitsHalfASecondAfterItStarts) {
    PresenterRig r;
    r.StartPresenter();
    r.state->EnqueueNewGift(PresenterRig::Gift(r.a, Source::User));
    r.state->EnqueueNewGift(PresenterRig::Gift(r.b, Source::User));
    r.rig.Frames(3);
    platform::SceneObject::DestroyImmediate(&r.presenter->Object());  // the menu scene went
    r.CloseDialog();
    // Longer than the 0.3 s follow-up delay, so a missing dialog cannot be put down to waiting.
    r.rig.Frame(0.5);
    EXPECT_EQ(r.Dialogs(), 0) << "no presenter: nothing follows";
    EXPECT_EQ(r.QueuedIds(), std::vector<std::string>{"id-2:user"});

    r.StartPresenter();
    // 0.4 s is short of the 0.5 s start delay; the further 0.15 s makes 0.55 s and passes it.
    r.rig.Frame(0.4);
    EXPECT_EQ(r.Dialogs(), 0);
    r.rig.Frame(0.15);
    r.rig.Frames(3);
    EXPECT_EQ(r.Dialogs(), 1);
    EXPECT_EQ(r.state->CurrentlyPresented()->Character, &r.b);
}

}  // namespace
}  // namespace scrivora
