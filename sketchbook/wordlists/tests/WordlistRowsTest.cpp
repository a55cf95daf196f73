// The row badges' registry (configured twice is held twice, a destroyed badge takes its
// keys along), the rows' texts and word-count colour, the browsers' alternating rows and
// the window's start in both contexts. The UI model only; the look is the screen test's.
#include <gtest/gtest.h>

#include "app/dialogs/BoxWidgets.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Runtime.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Builds badges, rows, browsers and the whole window from bare scene objects, calls them directly
// and checks texts, colours and active states without rendering. For badges the path runs through
// a shared registry: Configure enters a badge under its list's keys, and the Inform calls then
// reach whatever is held there. Row and browser cases use small subclasses that stub or count the
// overridden hooks. Each case makes its own stepped runtime before it creates scene objects.
struct BadgeParts {
    WordlistFlag* badge;
    platform::SceneObject* subbed;
    platform::SceneObject* uploaded;
    platform::Image* glyph;
};

// The badge keeps the registry's address, so the registry must outlive it. It is returned not yet
// configured; a test has to call Configure before Inform calls can be expected to reach it.
BadgeParts MakeBadge(WordlistFlagRegistry& registry, const std::string& name) {
    auto* object = platform::SceneObject::Create(name);
    auto* badge = object->AddComponent<WordlistFlag>();
    badge->Registry = &registry;
    auto* glyph = boxwidgets::Panel(*object, "Glyph", {0, 0}, {20, 20}, platform::Color::White());
    // Flag is the object that gets shown or hidden, FlagGlyphBG the image on that same object that
    // takes the colour, so one glyph pointer serves both checks.
    badge->Flag = &glyph->Object();
    badge->FlagGlyphBG = glyph;
    auto* subbed = platform::SceneObject::Create("Subbed", object);
    auto* uploaded = platform::SceneObject::Create("Uploaded", object);
    badge->Subbed = subbed;
    badge->Uploaded = uploaded;
    return {badge, subbed, uploaded, glyph};
}

TEST(WordlistFlagTest, ChangesReachEveryLiveBadgeOfTheListUntilOneIsDestroyed) {
    WordlistFlagRegistry registry;
    testsupport::SteppedRuntime rt;
    ZoWordlist list;
    list.Id = "Code000001";
    list.SaveId = "save-1";
    BadgeParts a = MakeBadge(registry, "A");
    BadgeParts b = MakeBadge(registry, "B");
    a.badge->Configure(list, false, false);
    // The empty save id adds no key, so this badge is held under the list id alone. The last two
    // arguments are subscribed and uploaded, in that order.
    b.badge->Configure(list.Id, "", ContentFlag::Restricted, true, false);
    EXPECT_FALSE(a.glyph->Object().ActiveSelf());  // Ok hides the glyph
    EXPECT_TRUE(b.glyph->Object().ActiveSelf());
    EXPECT_EQ(b.glyph->color, b.badge->RestrictedColor);
    EXPECT_TRUE(b.subbed->ActiveSelf());
    EXPECT_FALSE(b.uploaded->ActiveSelf());

    // A starts with both marks off and B with only the subscribed one on, so the loop below passes
    // only if the changes reached both badges.
    registry.InformSubChange(list, true);
    registry.InformPubChange(list, true);
    registry.InformContentChange(list, ContentFlag::Blocked);
    for (const BadgeParts* parts : {&a, &b}) {
        EXPECT_TRUE(parts->subbed->ActiveSelf());
        EXPECT_TRUE(parts->uploaded->ActiveSelf());
        EXPECT_EQ(parts->glyph->color, parts->badge->BlockedColor);
    }
    // Configured again: held twice under its id.
    a.badge->Configure(list, true, true);
    WordlistFlagRegistry::Badges* held = nullptr;
    ASSERT_TRUE(registry.TryGetIfExists(list.Id, held));
    // Two entries for A plus one for B.
    EXPECT_EQ(held->size(), 3u);
    EXPECT_FALSE(registry.TryGetIfExists("", held));

    // Destroying A takes the id and the save id with every badge under them: B, which is
    // registered under the id only, is unreachable until configured again.
    platform::SceneObject::DestroyImmediate(&a.badge->Object());
    EXPECT_EQ(registry.Count(), 0u);
    registry.InformSubChange(list, false);
    EXPECT_TRUE(b.subbed->ActiveSelf());
    // Configuring turns the subscribed mark on again, so its going off afterwards can only come
    // from the Inform call.
    b.badge->Configure(list, true, false);
    registry.InformSubChange(list, false);
    EXPECT_FALSE(b.subbed->ActiveSelf());
}

class ProbeEntry final : public WordlistEntry {
protected:
    void OnClick() override {}
    void Confirm() override {}
    bool ExitCondition() override { return true; }
};

TEST(WordlistRowsTest, RowsShowSanitisedTextsYouForOwnListsAndKeepTheShortColour) {
    testsupport::SteppedRuntime rt;
    WordlistRowServices services;
    services.localPlayerId = [] { return std::string("me"); };
    testsupport::FakeTextLookup texts;
    // The looked-up text differs from its key, so a row that showed the bare key would fail.
    texts.texts = {{"You", "You!"}};
    services.uiTexts = &texts;
    auto* row = platform::SceneObject::Create("Row");
    auto* entry = row->AddComponent<ProbeEntry>();
    entry->Services = &services;
    entry->Title = boxwidgets::Text(*row, "Title", {0, 0}, {100, 20}, "");
    entry->Author = boxwidgets::Text(*row, "Author", {0, 0}, {100, 20}, "");
    entry->WordCount = boxwidgets::Text(*row, "Count", {0, 0}, {100, 20}, "");
    // Read before the first Initialise, which may recolour the label; it is the reference for the
    // untouched label of the second row.
    const platform::Color plain = entry->WordCount->color;

    entry->Initialise(Language::English, "<size=200>Big</size> list", "<b>Bob</b>", 70, "bob");
    EXPECT_FALSE(entry->Own);
    EXPECT_EQ(entry->Title->Text(), "Big list");
    EXPECT_EQ(entry->Author->Text(), "Bob");
    EXPECT_EQ(entry->WordCount->Text(), "70");
    EXPECT_EQ(entry->WordCount->color, entry->InsufficientWordsColor);
    // Ownership goes by the last argument matching localPlayerId, not by the nick: "me" equals
    // "me", so the nick "Me" gives way to the looked-up text.
    entry->Initialise(Language::English, "Mine", "Me", 85, "me");
    EXPECT_TRUE(entry->Own);
    EXPECT_EQ(entry->Author->Text(), "You!");
    EXPECT_EQ(entry->WordCount->color, entry->InsufficientWordsColor);  // left as it was

    // A fresh row is needed because Initialise does not restore the colour on a reused one.
    // Services, Title and Author stay unset here, so Initialise has to cope without them.
    auto* other = platform::SceneObject::Create("Other")->AddComponent<ProbeEntry>();
    other->WordCount = boxwidgets::Text(other->Object(), "Count", {0, 0}, {100, 20}, "");
    other->Initialise(Language::English, "x", "y", 80, "z");
    EXPECT_EQ(other->WordCount->color, plain);  // 80 is enough
}

class PlainBrowser final : public WordlistBrowser {
public:
    int initialised = 0;
    void Initialize() override { ++initialised; }
};

TEST(WordlistRowsTest, AlternatingRowsSkipHiddenOnesAndTheBrowserInitialisesOnce) {
    testsupport::SteppedRuntime rt;
    auto* parent = platform::SceneObject::Create("Rows");
    std::vector<ZoRow*> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(platform::SceneObject::Create("Row" + std::to_string(i), parent)->AddComponent<ZoRow>());
    // With row 1 hidden, the visible rows 0, 2, 3, 4 count as 0, 1, 2, 3, hence even, odd, even,
    // odd. Going by plain index, row 2 would be even and row 3 odd.
    rows[1]->Object().SetActive(false);
    auto* browser = platform::SceneObject::Create("Browser")->AddComponent<PlainBrowser>();
    browser->Parent = parent;
    browser->ColorOddEven();
    EXPECT_TRUE(rows[0]->Even());
    EXPECT_TRUE(rows[2]->Even() == false && rows[3]->Even() && !rows[4]->Even());
    // The test never calls Initialize itself, so the single call comes from the browser's own
    // set-up or from ColorOddEven.
    EXPECT_EQ(browser->initialised, 1);
    browser->InformOfContext(true);
    EXPECT_TRUE(browser->InEditorContext);
}

TEST(WordlistRowsTest, TheWindowShowsCloseCoverAndSelectOnlyInTheLobby) {
    for (const bool editor : {false, true}) {
        for (const bool phone : {false, true}) {
            SCOPED_TRACE(std::string(editor ? "editor" : "lobby") + (phone ? " phone" : " desktop"));
            // Declared ahead of the runtime and the services because the callback captures it by
            // reference.
            int backSounds = 0;
            testsupport::SteppedRuntime rt;
            platform::MemoryKeyValueStore preferences;
            WordlistWindowServices services;
            services.widgets.store = &preferences;
            services.isMobile = [phone] { return phone; };
            services.backSound = [&backSounds] { ++backSounds; };
            auto* canvas = platform::SceneObject::Create("Canvas");
            WordlistManager& window = BuildWordlistWindow(*canvas, services, editor);
            auto* recent = platform::SceneObject::Create("Recent")->AddComponent<PlainBrowser>();
            // Assigned before the window is activated, so that its start hands the context to this
            // browser too.
            window.RemoteRecentWordlist = recent;
            window.Object().SetActive(true);
            rt.Frame();
            EXPECT_EQ(window.CornerCloseButton->ActiveSelf(), !editor);
            EXPECT_EQ(window.RaycastBlock->ActiveSelf(), !editor);
            // Hidden in one of the four combinations only, the editor on a desktop.
            EXPECT_EQ(window.BlueBackground->ActiveSelf(), !editor || phone);
            EXPECT_EQ(window.SelectButtons.at(0)->ActiveSelf(), !editor);
            EXPECT_EQ(recent->InEditorContext, editor);
            EXPECT_EQ(window.LocalWordlist->InEditorContext, editor);
            window.Object().SetActive(false);
            // The count covers opening and closing together: exactly one sound for the whole
            // cycle.
            EXPECT_EQ(backSounds, 1);
        }
    }
}

}  // namespace
}  // namespace scrivora
