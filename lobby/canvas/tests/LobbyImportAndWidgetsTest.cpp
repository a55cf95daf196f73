// Importing old single-drawing files into the lobby canvas, the import prompt's
// selection, the ready button's count and the chat slider.
#include <gtest/gtest.h>

#include <fstream>

#include "drawing/DrawInformation.h"
#include "lobby/canvas/ImportLobbyDrawingPrompt.h"
#include "lobby/canvas/LobbyPanelWidgets.h"
#include "lobby/canvas/tests/LobbyCanvasTestRig.h"
#include "platform/ui/RectTransform.h"
#include "testsupport/TempDir.h"

namespace scrivora {
namespace {

using testing::LobbyCanvasRig;
using testing::Remote;

// Binary mode keeps the bytes as given. The temporary stream is closed at the end of its
// statement, so the file is complete before the path is returned.
std::filesystem::path Write(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    const std::filesystem::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Wraps the strokes in the JSON of a single-drawing file. The word is only a filler and no test
// looks at it.
std::string ZoOf(std::vector<LineInformation> lines) {
    DrawInformation info;
    info.Word = "cat";
    info.Drawing = std::move(lines);
    return info.ToJson();
}

// None of the three records is given a sort order, which is how an old file is told apart. They
// are numbered in file order from the default, and their saved layers 0 and 2 give way to the
// selected layer.
TEST(LobbyImport, OldFilesGetConsecutiveOrdersOnTheSelectedLayer) {
    LobbyCanvasRig r;
    testsupport::TempDir dir;
    const auto path = Write(dir.Path(), "old.zo", ZoOf({Remote("ann", 1, 0), Remote("ann", 2, 2), Remote("me", 3, 0)}));
    ASSERT_TRUE(r.canvas->LoadZo(path));
    EXPECT_TRUE(r.net.lines.empty());  // nothing is sent
    ASSERT_NE(r.canvas->Find("ann", 2), nullptr);
    const int first = DrawModule::Default_SortOrder;
    EXPECT_EQ(r.canvas->Find("ann", 1)->GetGenericRenderer()->sortingOrder, first);
    EXPECT_EQ(r.canvas->Find("ann", 2)->GetGenericRenderer()->sortingOrder, first + 1);
    EXPECT_EQ(r.canvas->Find("ann", 2)->Layer, r.canvas->SelectedLayer);
    EXPECT_EQ(r.canvas->NumberOfOwnLines(), 1);  // the local player's record is own again
    // The same file again adds nothing.
    ASSERT_TRUE(r.canvas->LoadZo(path));
    // Imported strokes are also known by owner and ident, so all three are found to be there
    // already.
    EXPECT_EQ(r.canvas->StrokeTotal(), 3u);
}

// One record with an order of its own, 500, is enough for the whole file to keep its orders and
// layers, even though the other record has order 0.
TEST(LobbyImport, NewFilesKeepTheirOrdersAndDamagedFilesChangeNothing) {
    LobbyCanvasRig r;
    testsupport::TempDir dir;
    ASSERT_TRUE(
        r.canvas->LoadZo(Write(dir.Path(), "new.zo", ZoOf({Remote("ann", 1, 0, 500), Remote("ann", 2, 2, 0)}))));
    EXPECT_EQ(r.canvas->Find("ann", 1)->GetGenericRenderer()->sortingOrder, 500);
    EXPECT_EQ(r.canvas->Find("ann", 2)->Layer, 2);
    std::string damaged = ZoOf({Remote("bob", 1), Remote("bob", 2)});
    // Half of the JSON text cannot be parsed. The import fails before any stroke is added, so not
    // even an intact first record reaches the canvas.
    damaged.resize(damaged.size() / 2);
    EXPECT_FALSE(r.canvas->LoadZo(Write(dir.Path(), "broken.zo", damaged)));
    EXPECT_FALSE(r.canvas->LoadZo(dir.Path() / "missing.zo"));
    // The two strokes are those of the new file.
    EXPECT_EQ(r.canvas->StrokeTotal(), 2u);
}

// Takes the prompt through its whole use: list the files, select one, cancel the selection, select
// again and load.
TEST(LobbyImport, ThePromptListsSelectsLoadsAndForgets) {
    LobbyCanvasRig r;
    testsupport::TempDir dir;
    const auto path = Write(dir.Path(), "sketch one.zo", ZoOf({Remote("ann", 1, 1, 7)}));
    auto* promptObject = platform::SceneObject::Create(r.rig.runtime, "Prompt");
    auto* entries = platform::SceneObject::Create(r.rig.runtime, "Entries", promptObject);
    auto* prompt = promptObject->AddComponent<ImportLobbyDrawingPrompt>();
    auto* load = platform::SceneObject::Create(r.rig.runtime, "Load", promptObject)->AddComponent<platform::Button>();
    prompt->myDM = r.canvas;
    prompt->Parent = entries;
    prompt->ButtonConfirmLoad = load;
    // The prompt gets its files and its entries from these two functions, so the test needs
    // neither the real folder nor a prefab.
    prompt->ListFiles = [&] { return std::vector<std::filesystem::path>{path}; };
    prompt->EntryTemplate = [&](platform::SceneObject& parent) {
        auto* o = platform::SceneObject::Create(r.rig.runtime, "Entry", &parent);
        auto* entry = o->AddComponent<DrawingImportEntry>();
        entry->TmpName = o->AddComponent<platform::Label>();
        return entry;
    };
    // The list is filled once the prompt has started, which takes a frame.
    r.rig.Frame();
    ASSERT_EQ(prompt->Entries().size(), 1u);
    DrawingImportEntry* entry = prompt->Entries()[0].Get();
    // The entry shows the file name without its extension.
    EXPECT_EQ(entry->TmpName.Get()->Text(), "sketch one");
    // The load button follows the selection: off at first, on after a click, off again after
    // Cancel.
    EXPECT_FALSE(load->Interactable());
    entry->Click();
    EXPECT_TRUE(load->Interactable());
    prompt->Cancel();
    EXPECT_EQ(prompt->Current(), nullptr);
    EXPECT_FALSE(load->Interactable());
    entry->Click();
    // Ok loads the selected file into the canvas given as myDM and then hides the prompt.
    prompt->Ok();
    EXPECT_NE(r.canvas->Find("ann", 1), nullptr);
    EXPECT_FALSE(promptObject->ActiveSelf());
}

TEST(LobbyPanel, TheReadyCountShowsTheReadyNumberBoldAndSized) {
    // The arguments are the ready players, all players and the font size. Only the ready number is
    // inside the size and bold tags.
    EXPECT_EQ(LobbyDrawingReadyButton::CountText(3, 5, 40), "<size=40><b>3</b></size>/5");
}

// A disabled component gets no more frames, so a slide left unfinished would keep Animating true
// and every later Slide would be ignored.
TEST(LobbyPanel, TheChatSliderEndsItsSlideWhenDisabledMidway) {
    testing::DrawingRig rig;
    auto* o = platform::SceneObject::Create(rig.runtime, "Chat");
    platform::RectTransform::Of(*o);
    auto* slider = o->AddComponent<SlideLobbyDrawingChat>();
    slider->SlidOutPos = {0, 0};
    slider->SlidInPos = {100, 0};
    int clips = 0;
    slider->PlaySlideClip = [&](bool) { ++clips; };
    slider->Slide();
    slider->Slide();  // ignored while sliding
    EXPECT_EQ(clips, 1);
    // One frame starts the movement without finishing it, so the slider is disabled on its way
    // from x = 0 to x = 100.
    rig.Frame();
    slider->SetEnabled(false);
    EXPECT_FALSE(slider->Animating());
    EXPECT_TRUE(slider->Inside());
    // Disabling jumps to the target position instead of going back to the start.
    EXPECT_EQ(platform::RectTransform::Of(*o).AnchoredPosition().x, 100);
    slider->SetEnabled(true);
    slider->Slide();  // the button works again
    // Thirty frames are enough for the complete slide back to x = 0.
    for (int i = 0; i < 30; ++i) rig.Frame();
    EXPECT_FALSE(slider->Inside());
    EXPECT_EQ(platform::RectTransform::Of(*o).AnchoredPosition().x, 0);
}

}  // namespace
}  // namespace scrivora
