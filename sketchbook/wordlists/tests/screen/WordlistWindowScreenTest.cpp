// The word-list window of the lobby in the software renderer: built-in and own files in
// alternating rows, newest edit first, with their counts (a short one in the warning
// colour) and badges; a scripted click selects a row and a second click picks it for the
// match. Compared with
// sketchbook/wordlists/tests/data; SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the reference.
#include <gtest/gtest.h>

#include "platform/render/Camera2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/ScreenSettings.h"
#include "sketchbook/wordlists/WordlistManager.h"
#include "sketchbook/wordlists/WordlistRegistry.h"
#include "core/ZoIO.h"
#include "testsupport/TempDir.h"
#include "testsupport/core/SharedInterfaceFakes.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// Fills the list with `words` generated entries, "w0", "w1" and so on, so the count shown in a row
// is exactly the number passed here. Only the author "me" gets a plain nick; the others get one
// wrapped in colour tags, which lets the test check that the row shows "Bob" without them.
std::shared_ptr<ZoWordlist> List(const std::string& id, const std::string& name, const std::string& author,
                                 std::size_t words, ContentFlag flag = ContentFlag::Ok, std::int64_t updatedAt = 0) {
    auto list = std::make_shared<ZoWordlist>();
    list->UpdatedAt = updatedAt;
    list->Id = id;
    list->Name = name;
    list->CreatedById = author;
    list->CreatedByNick = author == "me" ? "Ann" : "<color=#ff0000>Bob</color>";
    list->Flag = flag;
    for (std::size_t i = 0; i < words; ++i) list->Words.push_back("w" + std::to_string(i));
    return list;
}

// Corners 0 and 2 lie diagonally opposite, so their average is the middle of the rectangle in
// world coordinates, where the scripted click lands.
platform::Vector2 Centre(platform::SceneObject& object) {
    const auto corners = platform::RectTransform::Of(object).WorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

TEST(WordlistWindowScreen, RowsShowTheListsAndASecondClickPicksOne) {
    WordlistFlagRegistry flags;
    const auto builtIn = List("0", "English words", "", 300);
    testsupport::TempDir data;
    ZoIO files(data.Path());
    WordlistRegistry registry(files, [builtIn] { return std::vector<std::shared_ptr<ZoWordlist>>{builtIn}; });
    // The own files the local browser reads when it opens; a day apart, so the rows
    // follow the newest edit first.
    constexpr std::int64_t kDay = 864'000'000'000;
    // Times count in steps of 100 ns, as a day of 864'000'000'000 shows: 86,400 seconds times
    // 10,000,000. A fixed value in place of the clock keeps the screenshot the same on every run.
    const std::int64_t now = 639'000'000'000'000'000;
    // The files must be on disk before the window is switched on. The built-in list keeps the
    // default time 0, and its row is expected last.
    List("Pub0000001", "My animals", "me", 85, ContentFlag::Ok, now - kDay)->Save(files, false);
    List("Rem0000001", "<size=300>Huge</size> plants", "bob", 120, ContentFlag::Restricted, now - 2 * kDay)
        ->Save(files, false);
    List("", "Draft", "me", 12, ContentFlag::Ok, now - 3 * kDay)->Save(files, false);
    registry.SubscribedLists().insert("Rem0000001");

    testsupport::SteppedRuntime rt;
    platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
    platform::Input input;
    platform::ScriptedInputSource script;
    platform::SceneObject& canvas =
        testsupport::MakeRigScreen(rt.runtime, "LobbyCanvas", {0.22f, 0.30f, 0.36f, 1}, input, script);
    GameSpec spec;
    int updates = 0;
    platform::MemoryKeyValueStore preferences;
    // The services hold plain pointers to locals and callbacks that capture them by reference, so
    // those locals have to stay alive while frames run. `spec` and `updates` are read back at the
    // end to see what a pick did.
    WordlistWindowServices services;
    services.widgets.store = &preferences;
    services.rows.localPlayerId = [] { return std::string("me"); };
    testsupport::FakeTextLookup texts;
    texts.texts = {{"Wordlists", "Word lists"}};
    services.rows.uiTexts = &texts;
    services.gameSpec = [&spec] { return &spec; };
    services.updateGameSpec = [&updates] { ++updates; };
    services.registry = &registry;
    services.files = &files;
    services.flags = &flags;
    WordlistManager& window = BuildWordlistWindow(canvas, std::move(services), false);
    window.Object().SetActive(true);
    rt.Frames(2);

    auto* rows = window.Object().FindChild("Panel")->FindChild("LocalWordlist")->FindChild("Rows");
    ASSERT_NE(rows, nullptr);
    // Four rows are the built-in list plus the three saved ones. This has to be an ASSERT, since
    // the checks below index rows 0, 1 and 3.
    ASSERT_EQ(rows->Children().size(), 4u);
    // Edited two days ago, "Rem0000001" falls between "My animals" (one day) and "Draft" (three
    // days), hence index 1.
    auto* remote = rows->Children()[1];
    EXPECT_EQ(remote->FindChild("Title")->GetComponent<platform::Label>()->Text(), "Huge plants");
    EXPECT_EQ(remote->FindChild("Author")->GetComponent<platform::Label>()->Text(), "Bob");
    // The stored nick is "Ann", but the author id equals the local player's id, so the row says
    // "You".
    EXPECT_EQ(rows->Children()[0]->FindChild("Author")->GetComponent<platform::Label>()->Text(), "You");
    EXPECT_EQ(rows->Children()[3]->FindChild("Title")->GetComponent<platform::Label>()->Text(), "English words");

    script.Click(Centre(*remote));
    while (script.FramesLeft() > 0) rt.Frame();
    // Two further frames after the script has run out let the selection settle before the picture
    // is taken.
    rt.Frames(2);
    testsupport::ExpectScreenIn("sketchbook/wordlists/tests/data", testsupport::RenderScreen(kWidth, kHeight),
                                "wordlist-window.png");
    // The first click may only select: the game spec must still be untouched here.
    EXPECT_TRUE(spec.WordListAssetId.empty());

    script.Click(Centre(*remote));
    while (script.FramesLeft() > 0) rt.Frame();
    EXPECT_EQ(spec.WordListAssetId, "Rem0000001");
    EXPECT_EQ(spec.WordListName, "<size=300>Huge</size> plants");  // the lobby sanitises where it shows it
    // One pick reports one change to the game spec, and the window closes itself.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(window.Object().ActiveSelf());
}

}  // namespace
}  // namespace scrivora
