// Tests the badge picker over a badge table and a scripted badge service, also while the service is
// down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/tests/DialogTestRig.h"
#include "cosmetics/badges/BadgeSelector.h"
#include "platform/runtime/SceneObject.h"
#include "testsupport/core/SharedInterfaceFakes.h"

namespace scrivora {
namespace {

// A badge table of `count` enabled badges (the numbers need not be badges the game has)
// and a scripted badge service.
struct BadgeRig {
    testing::DialogRig rig;
    BadgeDictionary table;
    std::vector<Badge> owned;
    bool serviceUp = true;
    int fetches = 0;
    double now = 1000;
    // Must stay declared after `now`, from which it is initialised. Tests move game time by
    // changing `now`, and the clock follows it.
    testsupport::SteppedGameClock clock{now};
    std::unique_ptr<BadgeSelectorState> state;
    BadgeSelector* picker = nullptr;

    explicit BadgeRig(int count) {
        std::vector<BadgeDictionary::BadgeDictEntry> entries;
        // The types run from 1 to `count`, all enabled, so which options show depends on ownership
        // alone.
        for (int i = 1; i <= count; ++i)
            entries.push_back({"b" + std::to_string(i), static_cast<BadgeType>(i), true,
                               "UIKey.Badge_" + std::to_string(i), "tables/sprites/badge-Launch_Party.png", ""});
        // The table also needs an entry for None, which the "no badge" option and the own display
        // look up.
        entries.push_back({"none", BadgeType::None, true, "UIKey.Badge_None", "", ""});
        table.Fill(entries);
        BadgeSelectorHooks hooks;
        hooks.preferences = &rig.store;
        hooks.clock = &clock;
        // Answers inside the call, so a fetch started by opening the picker is finished without
        // waiting for a network. `serviceUp` and `owned` are read at each fetch, so a test can
        // change them between two openings.
        hooks.fetchMedals = [this](auto ok, auto failed) {
            ++fetches;
            if (serviceUp) ok(owned);
            else
                failed();
        };
        hooks.grantedNow = [](BadgeType type) { return Badge{type, {}, 0}; };
        state = std::make_unique<BadgeSelectorState>(hooks);
        auto* parent = platform::SceneObject::Create(rig.scene.runtime, "Page");
        BadgeViewServices view;
        view.badges = &table;
        view.texts = rig.loc.get();
        // No image is loaded: the tests look at types, sizes and active flags, so a null sprite is
        // enough.
        view.sprite = [](const std::string&) { return std::shared_ptr<const platform::Sprite>(); };
        picker = BuildBadgeSelector(*parent, *state, view);
    }
    // Changes only what the service will answer next. The state's cache keeps its old badges until
    // another fetch succeeds.
    void Own(int count) {
        owned.clear();
        for (int i = 1; i <= count; ++i) owned.push_back({static_cast<BadgeType>(i), {}, 0});
    }
    // Activating the object is what opens the picker. The two frames let the work started by that
    // settle before a test looks at the options.
    void Open() {
        picker->Object().SetActive(true);
        rig.Frames(2);
    }
    // ShownOptions counts the "no badge" option as well, so one is taken off to compare with the
    // number of owned badges.
    int ActiveOptions() const { return picker->ShownOptions() - 1; }
};

TEST(BadgePicker, SizeClassesAndTheScrollBarFollowTheOwnedBadges) {
    struct Case {
        int owned, sizeClass;
        bool slider;
    };
    // Each case sits on a boundary once "no badge" is added: 4 owned make 5 options (class 0), 5
    // make 6 (class 1), 10 make 11 (class 2) and 15 make 16 (class 3, the first with the scroll
    // bar).
    for (const Case c : {Case{4, 0, false}, Case{5, 1, false}, Case{10, 2, false}, Case{15, 3, true}}) {
        SCOPED_TRACE(c.owned);
        // The table has more badges than any case owns, so counting unowned ones would show up as
        // a wrong number of options.
        BadgeRig rig(20);
        rig.Own(c.owned);
        rig.Open();
        EXPECT_EQ(rig.ActiveOptions(), c.owned);
        EXPECT_EQ(BadgeSelector::SizeClass(rig.picker->ShownOptions()), c.sizeClass);
        EXPECT_EQ(rig.picker->Slider.Get()->ActiveSelf(), c.slider);
        EXPECT_EQ(rig.picker->BGRect.Get()->SizeDelta(), rig.picker->Sizes[static_cast<std::size_t>(c.sizeClass)]);
    }
}

TEST(BadgePicker, OpeningTwiceWithinTheCacheLifetimeFetchesOnce) {
    BadgeRig rig(3);
    rig.Own(2);
    rig.Open();
    EXPECT_EQ(rig.ActiveOptions(), 2) << "first open";
    rig.picker->Object().SetActive(false);
    // The first fetch was at 1000, so at 1299 the cache has one second left and opening must not
    // fetch.
    rig.now += 299;
    rig.Open();
    EXPECT_EQ(rig.fetches, 1);
    rig.picker->Object().SetActive(false);
    // Now 1301, past the limit of 1300: the next opening fetches again and picks up the third
    // badge.
    rig.now += 2;
    rig.Own(3);
    rig.Open();
    EXPECT_EQ(rig.fetches, 2);
    EXPECT_EQ(rig.ActiveOptions(), 3);
    EXPECT_EQ(rig.picker->SpawnedBadges().size(), 3u) << "the options are made once and reused";

    // The service down: the cached badges show, a granted one among them.
    rig.picker->Object().SetActive(false);
    rig.serviceUp = false;
    // The second fetch at 1301 expired at 1601, so at 1701 opening does ask the service, which
    // fails and leaves the cache as it was.
    rig.now += 400;
    // Badge 3 is already cached from the last fetch, so the cache now holds four entries for three
    // types. The picker must still show three options.
    rig.state->AddBadgeToCache(static_cast<BadgeType>(3));
    rig.Open();
    EXPECT_EQ(rig.ActiveOptions(), 3);
}

TEST(BadgePicker, ClickingChoosesAndClosesAndTheEquippedOneOnlyCloses) {
    BadgeRig rig(3);
    rig.Own(3);
    std::vector<BadgeType> changes;
    int selections = 0;
    auto changed = rig.state->SelectedBadgeChanged.Subscribe([&](BadgeType b) { changes.push_back(b); });
    auto selected = rig.state->BadgeWasSelected.Subscribe([&] { ++selections; });
    rig.Open();
    BadgeSelectionOption* second = nullptr;
    // The set is ordered by pointer, not by badge, so the option has to be found by its type.
    for (BadgeSelectionOption* option : rig.picker->SpawnedBadges())
        if (option->Type() == static_cast<BadgeType>(2)) second = option;
    ASSERT_NE(second, nullptr);
    second->OnClickHandler.Get()->Press();
    EXPECT_FALSE(rig.picker->Object().ActiveSelf());
    EXPECT_EQ(changes, std::vector<BadgeType>{static_cast<BadgeType>(2)});
    // Type 2 is stored as the text "2". The equipped flag checked after reopening also proves that
    // this text is read back as the same badge.
    EXPECT_EQ(rig.rig.store.GetString("SelectedBadge", ""), "2");
    rig.Open();
    EXPECT_TRUE(second->IsEquippedFlag.Get()->ActiveSelf());
    EXPECT_FALSE(rig.picker->NoBadgeOption()->IsEquippedFlag.Get()->ActiveSelf());
    second->OnClickHandler.Get()->Press();  // the equipped one
    EXPECT_FALSE(rig.picker->Object().ActiveSelf());
    // The second click on the same badge raises no change, yet `selections` reaches 2 because
    // BadgeWasSelected fires for both clicks.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(selections, 2);
    // Both listeners refer to locals that are destroyed before the rig, so they are removed while
    // those still exist.
    rig.state->SelectedBadgeChanged.Unsubscribe(changed);
    rig.state->BadgeWasSelected.Unsubscribe(selected);
}

TEST(BadgeDisplays, OwnFollowsTheSelectionForeignHidesNone) {
    BadgeRig rig(3);
    auto* page = platform::SceneObject::Create(rig.rig.scene.runtime, "Heads");
    auto display = [&](BadgeDisplayer::DisplayerType type) {
        auto* object = platform::SceneObject::Create(rig.rig.scene.runtime, "Badge", page);
        // Kept inactive while it is put together, so that the displayer is first enabled with its
        // Icon already assigned.
        object->SetActive(false);
        auto* icon =
            platform::SceneObject::Create(rig.rig.scene.runtime, "Icon", object)->AddComponent<platform::Image>();
        BadgeViewServices view;
        view.badges = &rig.table;
        view.sprite = [](const std::string&) { return std::shared_ptr<const platform::Sprite>(); };
        auto* shown = object->AddComponent<BadgeDisplayer>(*rig.state, view, type);
        shown->Icon = icon;
        object->SetActive(true);
        return shown;
    };
    BadgeDisplayer* own = display(BadgeDisplayer::DisplayerType::OwnBadge);
    BadgeDisplayer* foreign = display(BadgeDisplayer::DisplayerType::ForeignBadge);
    EXPECT_TRUE(own->Object().ActiveSelf()) << "the own display shows the icon of None";
    // No frame is run before the check: the own display must follow within the event itself.
    rig.state->OnBadgeSelected(static_cast<BadgeType>(1));
    EXPECT_EQ(own->Type, static_cast<BadgeType>(1));
    foreign->SetBadge(static_cast<BadgeType>(2));
    EXPECT_TRUE(foreign->Object().ActiveSelf());
    foreign->SetBadge(BadgeType::None);
    EXPECT_FALSE(foreign->Object().ActiveSelf()) << "another player without a badge shows nothing";
    // The foreign display is already hidden here, so this checks that a type missing from the
    // table doesn't bring it back.
    foreign->SetBadge(static_cast<BadgeType>(9));  // not in the table
    EXPECT_FALSE(foreign->Object().ActiveSelf());
    // Unlike the foreign display, the own one stays visible for None, also when None is set twice
    // in a row.
    own->SetBadge(BadgeType::None);
    own->SetBadge(BadgeType::None);  // re-applied every time
    EXPECT_TRUE(own->Object().ActiveSelf());
}

}  // namespace
}  // namespace scrivora
