// The ending slides' pictures and menu row as the client builds them, in the software
// renderer against a committed reference: the local player's drawing drawn from its
// strokes, another player's behind the moderation cover while image moderation applies,
// and shown once moderation is off. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the reference.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/EndingMenuWiring.h"
#include "client/EndingPictureWiring.h"
#include "client/tests/ClientRig.h"
#include "core/PersistentStore.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/DrawInputDevices.h"
#include "match/MatchContext.h"
#include "match/ending/EndingScreen.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "match/moderation/ConModDrawing.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/ThreadBound.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

using testing::FindNamed;

constexpr int kEndingShotWidth = 640, kEndingShotHeight = 360;

// A drawing of `owner`: a few strokes across the canvas in two colours.
std::shared_ptr<VectorDrawingContainer> EndingShotDrawing(std::int32_t id, const std::string& owner) {
    std::vector<LineInformation> lines;
    const std::vector<std::vector<SerializableV2>> strokes{{{0.15f, 0.2f}, {0.4f, 0.8f}, {0.65f, 0.2f}, {0.85f, 0.8f}},
                                                           {{0.1f, 0.5f}, {0.5f, 0.55f}, {0.9f, 0.5f}},
                                                           {{0.5f, 0.1f}, {0.52f, 0.5f}, {0.5f, 0.9f}}};
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        LineInformation line;
        line.DrawElementType = DrawElementT::Line;
        line.Points = strokes[i];
        line.IsNormalized = true;
        line.BrushSize = 14;
        line.Color = i == 1 ? 0xD03020 : 0x2050C0;
        line.Ident = static_cast<std::int32_t>(i + 1);
        line.Owner = owner;
        line.SortingOrder = static_cast<std::int32_t>(i + 1);
        lines.push_back(line);
    }
    auto drawing = std::make_shared<VectorDrawingContainer>(std::move(lines));
    drawing->DrawingId = id;
    return drawing;
}

struct EndingPicturesRig {
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    bool installed = (PersistentStore::Install(store), true);
    MatchContext match;
    MatchContext::Scope bindMatch{match};
    DrawingContainerLookup drawings;
    platform::ThreadBound<DrawingContainerLookup>::Scope bindDrawings{drawings};
    ending_test::EndingRig rig;
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    DrawingContext drawing{devices, steps};

    EndingPicturesRig() {
        DrawingSortingLayers::RegisterAll();
        platform::ScreenSettings::Main().SetSizePixels({kEndingShotWidth, kEndingShotHeight});
        rig.Spawn(2);
        drawings.Upsert(EndingShotDrawing(7, "p0"));
        drawings.Upsert(EndingShotDrawing(8, "p1"));
        rig.drawings[0] = {{7, "lighthouse", false}};
        rig.drawings[1] = {{8, "kite", false}};
        ConnectEndingPictures(rig.hooks, drawing, [] { return std::string("p0"); });
        rig.hooks.localise = [](const std::string& key) {
            static const std::map<std::string, std::string> texts{{"FirstRank", "1st"},
                                                                  {"SecondRank", "2nd"},
                                                                  {"BackToLobby", "Back to lobby"},
                                                                  {"Settings", "Settings"},
                                                                  {"ReportIssueHeader", "Report an issue"},
                                                                  {"DialogMainMenu", "Main menu"}};
            const auto found = texts.find(key);
            return found == texts.end() ? key : found->second;
        };
        ConnectEndingMenu(rig.hooks, {});
    }
    ~EndingPicturesRig() { PersistentStore::Install(nullptr); }

    EndingScreen& Start() {
        ConfettiHooks confetti;
        confetti.gameIsEnding = [] { return false; };
        EndingScreen& screen = BuildEndingScreen(rig.scene.runtime, rig.hooks, nullptr, confetti);
        auto entries = ending_test::Entries({12, 9});
        entries[0].AccoladeID = AccoladeEnum::Chat_Chatty;
        screen.Manager->StartEnding(entries, false);
        rig.RunFor(15.0);
        return screen;
    }
};

// The picture of the slide whose frame is `frameName`, with its cover and drawn strokes.
struct ShownPicture {
    platform::SceneObject* picture = nullptr;
    ConModDrawing* cover = nullptr;
    std::size_t strokes = 0;
};

ShownPicture EndingPictureIn(EndingScreen& screen, const std::string& frameName) {
    ShownPicture shown;
    platform::SceneObject* frame = FindNamed(screen.Accolades->Object(), frameName);
    if (frame == nullptr) return shown;
    shown.picture = FindNamed(*frame, "EndingPicture");
    if (shown.picture == nullptr) return shown;
    shown.cover = shown.picture->GetComponentInChildren<ConModDrawing>(true);
    shown.strokes = shown.picture->GetComponentsInChildren<DrawableElement>(true).size();
    return shown;
}

TEST(EndingPicturesScreen, OwnDrawingIsDrawnAndAnotherPlayersWaitsBehindTheCover) {
    EndingPicturesRig r;
    r.match.Safety().ModerateContent.SetValue(true);
    EndingScreen& screen = r.Start();
    ASSERT_TRUE(screen.Manager->AccoladesStarted());
    const ShownPicture own = EndingPictureIn(screen, "Picture0");
    const ShownPicture other = EndingPictureIn(screen, "Picture1");
    ASSERT_NE(own.picture, nullptr);
    ASSERT_NE(other.picture, nullptr);
    EXPECT_EQ(own.strokes, 3u);
    ASSERT_NE(own.cover, nullptr);
    EXPECT_FALSE(own.cover->IsBlocked());
    ASSERT_NE(other.cover, nullptr);
    EXPECT_TRUE(other.cover->IsBlocked());
    EXPECT_TRUE(other.cover->WarningSign->Object().ActiveInHierarchy());
    EXPECT_EQ(other.cover->StoredDrawing().size(), 3u);
    testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(kEndingShotWidth, kEndingShotHeight),
                                "ending-slides-pictures.png");
}

TEST(EndingPicturesScreen, WithoutModerationEveryDrawingIsShown) {
    EndingPicturesRig r;
    EndingScreen& screen = r.Start();
    const ShownPicture other = EndingPictureIn(screen, "Picture1");
    ASSERT_NE(other.cover, nullptr);
    EXPECT_FALSE(other.cover->IsBlocked());
    EXPECT_EQ(other.strokes, 3u);
    // The desktop ending turns its strokes slightly.
    platform::SceneObject* lines = FindNamed(*other.picture, "LinesArea");
    ASSERT_NE(lines, nullptr);
    EXPECT_FLOAT_EQ(platform::RectTransform::Of(*lines).LocalEulerAngles().z, 2.5f);
}

// A pixel drawing shows as an image of its cells, not as strokes, and its cover hides that
// image while moderation applies.
TEST(EndingPicturesScreen, APixelDrawingShowsAsItsCells) {
    EndingPicturesRig r;
    for (const std::string owner : {"p0", "p1"}) {
        std::vector<LineInformation> cells;
        for (int x = 2; x < 12; ++x) {
            LineInformation cell;
            cell.DrawElementType = DrawElementT::PixelArt;
            cell.Points = {{static_cast<float>(x), 3.0f}};
            cell.Color = 0x20A040;
            cell.Ident = x;
            cell.Owner = owner;
            cells.push_back(cell);
        }
        auto drawing = std::make_shared<VectorDrawingContainer>(std::move(cells));
        drawing->DrawingId = owner == "p0" ? 17 : 18;
        drawing->IsPixelArt = true;
        r.drawings.Upsert(drawing);
    }
    r.rig.drawings[0] = {{17, "frog", false}};
    r.rig.drawings[1] = {{18, "leaf", false}};
    r.match.Safety().ModerateContent.SetValue(true);
    EndingScreen& screen = r.Start();
    const ShownPicture own = EndingPictureIn(screen, "Picture0");
    const ShownPicture other = EndingPictureIn(screen, "Picture1");
    ASSERT_NE(own.picture, nullptr);
    ASSERT_NE(other.picture, nullptr);
    EXPECT_EQ(own.strokes, 0u);
    platform::SceneObject* ownCells = FindNamed(*own.picture, "PixelImage");
    ASSERT_NE(ownCells, nullptr);
    EXPECT_TRUE(ownCells->ActiveInHierarchy());
    EXPECT_NE(ownCells->GetComponent<platform::RawImage>()->texture, nullptr);
    platform::SceneObject* otherCells = FindNamed(*other.picture, "PixelImage");
    ASSERT_NE(otherCells, nullptr);
    EXPECT_TRUE(other.cover->IsBlocked());
    EXPECT_FALSE(otherCells->ActiveInHierarchy());
}

}  // namespace
}  // namespace scrivora
