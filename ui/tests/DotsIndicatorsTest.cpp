// Notification dots, date sprites, decorations, the phone announcement and blinking.
#include <gtest/gtest.h>

#include "app/tests/LocalisationTestSupport.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "testsupport/core/LogCapture.h"
#include "ui/dots/NotificationDots.h"
#include "ui/tests/KitFixture.h"

namespace scrivora {
namespace {

using namespace platform;
using namespace std::chrono;
using Type = NotificationDotDriverType;

// The store lives in memory and is new for each test, so a key that a test has not written counts
// as missing.
struct DotsTest : testing::KitFixture, ::testing::Test {
    MemoryKeyValueStore store;
};

// A driver holds its type, whether the result is inverted, the key, and the number that an integer
// driver compares with.
TEST_F(DotsTest, DriversReadTheStoreByKey) {
    // A missing key reads as false and the inversion turns that into true, so the dot shows until
    // "seen" is set to 1.
    const NotificationDotDriver unseen{Type::PersistedBool, true, "seen", 0};
    EXPECT_TRUE(unseen.CheckResult(store));  // never written: shown
    store.SetInt("seen", 1);
    EXPECT_FALSE(unseen.CheckResult(store));

    // Not inverted: a missing value and 2 leave the driver unmet, and 3 meets it.
    const NotificationDotDriver level{Type::PersistedInt, false, "level", 3};
    EXPECT_FALSE(level.CheckResult(store));
    store.SetInt("level", 3);
    EXPECT_TRUE(level.CheckResult(store));
    store.SetInt("level", 2);
    EXPECT_FALSE(level.CheckResult(store));

    testsupport::ScopedLogCapture logs;
    // The value 7 matches no known type. The result is a plain false even though the driver asks
    // for inversion, so an unknown type cannot light a dot, and the log names the number.
    const NotificationDotDriver odd{static_cast<Type>(7), true, "seen", 0};
    EXPECT_FALSE(odd.CheckResult(store));  // not inverted
    EXPECT_NE(logs.Text().find("Unknown driver type: 7"), std::string::npos);
}

// With no drivers, "any" finds none that is met and hides its object, while "all" finds none that
// fails and leaves it on.
TEST_F(DotsTest, EmptyListsAndAllOrAny) {
    auto* any = Make("any").AddComponent<NotificationDot>(store);
    auto* all = Make("all").AddComponent<NotificationDot>(store);
    all->ifAllDriversMet = true;
    Frame();
    EXPECT_FALSE(any->Object().ActiveSelf());
    EXPECT_TRUE(all->Object().ActiveSelf());

    store.SetInt("a", 1);
    // Only "a" is in the store, so one driver is met and one is not. This is the mix for which the
    // two modes give opposite answers.
    const std::vector<NotificationDotDriver> drivers{{Type::PersistedBool, false, "a", 0},
                                                     {Type::PersistedBool, false, "b", 0}};
    any->NotificationDotDrivers = drivers;
    all->NotificationDotDrivers = drivers;
    // The first frame switched this object off, so the call has to work on an inactive object and
    // bring it back.
    any->CheckAndSetDot();
    all->CheckAndSetDot();
    EXPECT_TRUE(any->Object().ActiveSelf());
    EXPECT_FALSE(all->Object().ActiveSelf());
}

// A range includes its first day and excludes its last: "xmas" covers December 24 to 26, and on
// the 27th the longer "late" entry takes over until January 1.
TEST_F(DotsTest, DateSwapEndsBeforeTheEndDate) {
    auto& object = Make("banner");
    auto* image = object.AddComponent<Image>();
    auto* swap = object.AddComponent<ImageDateSwap>();
    auto fallback = std::make_shared<Sprite>();
    auto xmas = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    swap->spriteFallback = fallback;
    // The order matters, because the first entry that contains the day is used. With "late" in
    // front, "xmas" would not be reached.
    swap->_spriteSwapEntries = {{"xmas", sys_days(2026y / December / 24), sys_days(2026y / December / 27), xmas},
                                {"late", sys_days(2026y / December / 20), sys_days(2027y / January / 2), other}};
    sys_days day;
    // Replaces the calendar with the local variable. It is captured by reference, so changing day
    // in the loop is enough.
    swap->today = [&] { return day; };
    const std::vector<std::pair<sys_days, std::shared_ptr<Sprite>>> cases = {
        {sys_days(2026y / December / 23), other},
        {sys_days(2026y / December / 24), xmas},  // overlapping: the earlier entry wins
        {sys_days(2026y / December / 26), xmas},
        {sys_days(2026y / December / 27), other},
        {sys_days(2027y / January / 2), fallback},
    };
    for (const auto& [d, expected] : cases) {
        day = d;
        swap->SetSpriteToImage();
        EXPECT_EQ(image->GetSprite(), expected);
    }
}

// The shared object is in both lists. If the new list were switched on first and the old one off
// afterwards, the shared object would end up hidden.
TEST_F(DotsTest, DecorationsInBothListsStayOn) {
    auto& normal = Make("normal");
    auto& event = Make("event");
    auto& shared = Make("shared");
    auto* deco = Make("menu").AddComponent<MainMenuDecoHandler>();
    deco->OriginalDecos = {&normal, &shared};
    deco->EventDecos = {&event, &shared};
    Frame();
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(event.ActiveSelf());
    EXPECT_TRUE(shared.ActiveSelf());
    deco->ToggleEventDecos();
    EXPECT_FALSE(normal.ActiveSelf());
    EXPECT_TRUE(event.ActiveSelf());
    EXPECT_TRUE(shared.ActiveSelf());
}

// Both Chinese languages get the China sprite, and German stands for the others with the global
// one.
TEST_F(DotsTest, AnnouncementShowsOnceWithTheBackgroundOfTheLanguage) {
    auto chinese = std::make_shared<Sprite>();
    auto global = std::make_shared<Sprite>();
    const struct {
        Language language;
        std::shared_ptr<Sprite> background;
    } cases[] = {{Language::SChinese, chinese}, {Language::TChinese, chinese}, {Language::German, global}};
    for (const auto& c : cases) {
        testing::LocalisationRig texts;
        texts.loc->SetLanguage(c.language);
        // Declared outside the run loop, so the second run finds the key written by the first.
        // Each language starts with an empty store.
        MemoryKeyValueStore shown;
        // The second run builds new objects, so only the stored key can tell it to keep the
        // announcement hidden.
        for (int run = 0; run < 2; ++run) {
            auto& ui = Make("announcement");
            auto* a = Make("host").AddComponent<MobileAnnouncement>(*texts.loc, shown);
            a->UI = &ui;
            a->BG = Make("bg").AddComponent<Image>();
            a->China = chinese;
            a->Global = global;
            Frame();
            EXPECT_EQ(ui.ActiveSelf(), run == 0);
            // The background is compared only on the run that shows it.
            if (run == 0) {
                EXPECT_EQ(a->BG->GetSprite(), c.background);
            }
        }
        EXPECT_EQ(shown.GetInt(MobileAnnouncement::kShownKey, 0), 1);
    }
}

// Adding the component hides the image at once. The changes fall at 3.0, 3.5 and 4.0 s, and the
// checks at 3.1, 3.6 and 4.1 s stay 0.1 s clear of them, so rounding of the frame times does not
// matter.
TEST_F(DotsTest, BlinkStartsAfterTheDelay) {
    auto& object = Make("arrow");
    auto* image = object.AddComponent<Image>();
    object.AddComponent<ImageOnOffFlipFlop>();  // 3 s, then 0.5 s on and off
    EXPECT_FALSE(image->Enabled());
    for (int i = 0; i < 29; ++i) Frame(0.1);
    EXPECT_FALSE(image->Enabled());
    Frame(0.2);  // 3.1 s
    EXPECT_TRUE(image->Enabled());
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_FALSE(image->Enabled());
    for (int i = 0; i < 5; ++i) Frame(0.1);
    EXPECT_TRUE(image->Enabled());
}

}  // namespace
}  // namespace scrivora
