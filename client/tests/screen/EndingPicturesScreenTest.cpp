// The ending slides' pictures and menu row as the client builds them, in the software
// renderer against a committed reference: the local player's drawing drawn from its
// strokes, another player's behind the moderation cover while image moderation applies,
// and shown once moderation is off. SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/EndingMenuWiring.h"
#include "client/EndingPictureWiring.h"
#include "client/tests/ClientRig.h"
#include "core/ColorExt.h"
#include "drawing/DrawingContainerLookup.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/factory/DrawingSortingLayers.h"
#include "drawing/input/DrawInputDevices.h"
#include "match/MatchContext.h"
#include "match/ending/EndingScreen.h"
#include "match/ending/tests/EndingTestSupport.h"
#include "match/moderation/ConModDrawing.h"
#include "modes/chain/presentation/CuratePictureModule.h"
#include "modes/chain/presentation/CurateablePic.h"
#include "modes/chain/presentation/tests/PresentationRig.h"
#include "platform/render/Transform2D.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScreenSettings.h"
#include "testsupport/drawing/NoScreenCanvas.h"
#include "testsupport/drawing/QuietCanvas.h"
#include "testsupport/ui/ScreenRig.h"
#include "testsupport/match/BoundMatch.h"

namespace scrivora {
namespace {

using testing::FindNamed;

// The same two numbers size the screen in the rig's constructor and the rendered image in the
// first test, so they must stay in step; changing either changes the picture that the committed
// reference is compared with.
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
        // The middle stroke (i == 1) gets 0xD03020 and the two around it 0x2050C0, which makes the
        // drawing's two colours.
        line.Color = i == 1 ? 0xD03020 : 0x2050C0;
        // Idents and sorting orders both count from 1, so the three strokes carry 1, 2 and 3 in
        // the order they are listed above.
        line.Ident = static_cast<std::int32_t>(i + 1);
        line.Owner = owner;
        line.SortingOrder = static_cast<std::int32_t>(i + 1);
        lines.push_back(line);
    }
    auto drawing = std::make_shared<VectorDrawingContainer>(std::move(lines));
    drawing->DrawingId = id;
    return drawing;
}

// Members are built in the order they are declared: the drawing context is constructed from the
// store, the devices and the steps, so those three have to stay above it, as the match has to stay
// above its binding.
struct EndingPicturesRig {
    std::shared_ptr<platform::MemoryKeyValueStore> store = std::make_shared<platform::MemoryKeyValueStore>();
    MatchContext match;
    testsupport::BoundMatch bindMatch{match};
    DrawingContainerLookup drawings;
    ending_test::EndingRig rig;
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    DrawingContext drawing{*store, devices, steps};
    testsupport::NoScreenCanvas lastTurnCanvas;

    EndingPicturesRig() {
        DrawingSortingLayers::RegisterAll();
        // The context is handed the address of a member of this rig, so a rig has to stay where it
        // was built while the context is in use.
        drawing.SetDrawModuleInstance(&lastTurnCanvas);
        platform::ScreenSettings::Main().SetSizePixels({kEndingShotWidth, kEndingShotHeight});
        rig.Spawn(2);
        // The ids tie three places together: drawing 7 has strokes owned by p0 and is named by
        // slide entry 0, drawing 8 has strokes owned by p1 and is named by entry 1. A test that
        // stores another drawing under 7 therefore changes what the first slide shows.
        drawings.Upsert(EndingShotDrawing(7, "p0"));
        drawings.Upsert(EndingShotDrawing(8, "p1"));
        rig.drawings[0] = {{7, "lighthouse", false}};
        rig.drawings[1] = {{8, "kite", false}};
        // The last argument names p0 as the local player, which makes drawing 7 the own one and
        // drawing 8 somebody else's for the moderation cover.
        ConnectEndingPictures(rig.hooks, drawing, match, drawings, [] { return std::string("p0"); });
        rig.uiTexts.texts = {{"FirstRank", "1st"},
                             {"SecondRank", "2nd"},
                             {"BackToLobby", "Back to lobby"},
                             {"Settings", "Settings"},
                             {"ReportIssueHeader", "Report an issue"},
                             {"DialogMainMenu", "Main menu"}};
        // Both Connect calls work on the hooks that Start() passes to BuildEndingScreen, so they
        // have to come before the screen is built.
        ConnectEndingMenu(rig.hooks, {}, match);
    }

    // Builds the ending from the rig as it stands and plays it forward, so moderation, stored
    // drawings and slide entries have to be set before this call. The returned screen lives in the
    // rig's runtime and must not be used after the rig is gone.
    EndingScreen& Start() {
        ConfettiHooks confetti;
        confetti.gameIsEnding = [] { return false; };
        EndingScreen& screen = BuildEndingScreen(rig.scene.runtime, rig.hooks, nullptr, confetti);
        auto entries = ending_test::Entries({12, 9});
        entries[0].AccoladeID = AccoladeEnum::Chat_Chatty;
        screen.Manager->StartEnding(entries, false);
        // Runs far enough for the slides to be up; the first test asserts AccoladesStarted() right
        // after this, and the picture lookups depend on it as well.
        rig.RunFor(15.0);
        return screen;
    }
};

// The picture of the slide whose frame is `frameName`, with its cover and drawn strokes.
struct ShownPicture {
    // Null, null and 0 mean that nothing was found, so a test has to check the picture or the
    // cover before it follows one of them.
    platform::SceneObject* picture = nullptr;
    ConModDrawing* cover = nullptr;
    std::size_t strokes = 0;
};

// Searches in two steps, first the frame under the accolades and then the picture inside that
// frame, because each slide has a picture of the same name. A miss in either step returns early
// with the remaining fields at their defaults.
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
    // Has to be set before Start(), which plays the ending through to the slides.
    r.match.Safety().ModerateContent.SetValue(true);
    EndingScreen& screen = r.Start();
    ASSERT_TRUE(screen.Manager->AccoladesStarted());
    const ShownPicture own = EndingPictureIn(screen, "Picture0");
    const ShownPicture other = EndingPictureIn(screen, "Picture1");
    ASSERT_NE(own.picture, nullptr);
    ASSERT_NE(other.picture, nullptr);
    // One element for each of the three strokes made by EndingShotDrawing.
    EXPECT_EQ(own.strokes, 3u);
    ASSERT_NE(own.cover, nullptr);
    // The own picture carries a cover too; what tells the two slides apart is whether it blocks,
    // not whether it exists.
    EXPECT_FALSE(own.cover->IsBlocked());
    ASSERT_NE(other.cover, nullptr);
    EXPECT_TRUE(other.cover->IsBlocked());
    EXPECT_TRUE(other.cover->WarningSign->Object().ActiveInHierarchy());
    // The cover keeps the hidden drawing's three lines while it blocks.
    EXPECT_EQ(other.cover->StoredDrawing().size(), 3u);
    testsupport::ExpectScreenIn("client/tests/data", testsupport::RenderScreen(kEndingShotWidth, kEndingShotHeight),
                                "ending-slides-pictures.png");
}

TEST(EndingPicturesScreen, WithoutModerationEveryDrawingIsShown) {
    EndingPicturesRig r;
    // ModerateContent is left untouched here, so this test also depends on moderation being off in
    // a fresh match.
    EndingScreen& screen = r.Start();
    const ShownPicture other = EndingPictureIn(screen, "Picture1");
    // A cover is only looked up once its picture was found, so this one check also covers the use
    // of other.picture below.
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
        // Ten cells in a row, x from 2 to 11 at y = 3. The points are cell positions rather than
        // fractions of the canvas, so IsNormalized is not set, and x doubles as an ident unique
        // within the drawing.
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
        // Ids 17 and 18 leave the stroke drawings 7 and 8 from the rig's constructor in the
        // lookup, so the slide entries have to be pointed at the new ids below.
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
    // The image object is still there but inactive, either itself or through a parent, which is
    // why it is first asserted to exist.
    EXPECT_FALSE(otherCells->ActiveInHierarchy());
}

// ---- one drawing on the round-end screens and the ending ------------------------------

// A shown stroke as the player sees it: its points inside its picture's stroke area
// (0..1 across and up, whatever the area's turn), its width against the area's, its
// colour and its drawing order.
struct SeenStroke {
    std::int32_t ident = 0;
    std::int32_t colour = 0;
    // Both stay 0 for an element that has no renderer.
    int layer = 0, order = 0;
    float width = 0;
    std::vector<platform::Vector2> points;
};

// Takes each element's points to world space and back into the area's own space, then divides by
// the area's size, so that areas of different size, place and turn give comparable numbers. The
// result holds plain values and can outlive the scene it was read from.
std::vector<SeenStroke> SeenStrokesIn(platform::SceneObject& area) {
    const auto& rect = platform::RectTransform::Of(area);
    const platform::Vector2 size = rect.SizeDelta();
    const auto corners = rect.WorldCorners();
    // The length of the edge between corners 0 and 3, measured with both x and y so that a turned
    // area, such as the ending's at 2.5 degrees, still gives its true width.
    const float worldWidth = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    std::vector<SeenStroke> seen;
    for (const DrawableElement* element : area.GetComponentsInChildren<DrawableElement>(true)) {
        SeenStroke stroke;
        stroke.ident = element->Ident;
        stroke.colour = ColorExt::ToHex(element->RGBColor);
        if (const platform::Renderer2D* renderer = element->GetGenericRenderer()) {
            stroke.layer = renderer->sortingLayerID;
            stroke.order = renderer->sortingOrder;
        }
        // A disc's point is its world position; the other elements' are their own.
        const bool disc = element->MyDrawType == DrawElementT::Disc;
        // The length of this matrix's first column is the element's scale along its x axis,
        // whatever its rotation; reading m[0][0] alone would shrink with the turn.
        const platform::Affine3 toWorld = platform::ObjectToWorld(element->Object());
        // The brush is drawn in the element's own units, scaled with it.
        const float scale = std::hypot(toWorld.m[0][0], toWorld.m[1][0]);
        // The cast comes first because a whole-number division would turn a brush of 16 into 0.
        // With scale 1 in an area 8 wide, that brush gives 0.16 / 8 = 0.02.
        stroke.width = static_cast<float>(element->BrushSize) / 100 * scale / worldWidth;
        for (const platform::Vector2 p : element->GetRawPoints()) {
            const platform::Vector3 world = disc ? platform::Vector3{p.x, p.y, 0} : toWorld.Apply({p.x, p.y, 0});
            platform::Vector3 local;
            // EXPECT and not ASSERT, since a fatal check returns without a value and does not
            // compile in a function that returns a vector.
            EXPECT_TRUE(rect.InverseTransformPoint(world, local));
            // Local positions count from the area's centre, so 0 becomes 0.5; in an area 400 wide,
            // x = -160 becomes 0.1. This needs a centred pivot and a SizeDelta that is the area's
            // full, non-zero size.
            stroke.points.push_back({local.x / size.x + 0.5f, local.y / size.y + 0.5f});
        }
        seen.push_back(std::move(stroke));
    }
    // Sorting by ident lets strokes be compared index by index without depending on the order in
    // which a screen holds its children; idents have to be unique within a drawing for that.
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.ident < b.ident; });
    return seen;
}

void ExpectSameStrokes(const std::vector<SeenStroke>& a, const std::vector<SeenStroke>& b, const std::string& what) {
    // A fatal failure leaves only this helper and the calling test carries on; the check keeps
    // b[i] within range in the loop.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(what + ", stroke " + std::to_string(a[i].ident));
        EXPECT_EQ(a[i].ident, b[i].ident);
        EXPECT_EQ(a[i].colour, b[i].colour);
        EXPECT_EQ(a[i].layer, b[i].layer);
        EXPECT_EQ(a[i].order, b[i].order);
        // The tolerance is 2 % of the width plus a small fixed part: a width of 0.02 may differ by
        // 0.0005.
        EXPECT_NEAR(a[i].width, b[i].width, 0.02f * a[i].width + 1e-4f);  // brush sizes are whole bytes
        ASSERT_EQ(a[i].points.size(), b[i].points.size());
        for (std::size_t k = 0; k < a[i].points.size(); ++k) {
            // Points are fractions of the area, so 2e-3 allows 0.8 units in an area 400 wide.
            EXPECT_NEAR(a[i].points[k].x, b[i].points[k].x, 2e-3f);
            EXPECT_NEAR(a[i].points[k].y, b[i].points[k].y, 2e-3f);
        }
    }
}

// A 4:3 drawing with strokes in three colours and orders, one running past the right edge
// (its outer points are trimmed on every screen) and one dot.
std::shared_ptr<VectorDrawingContainer> FourByThreeDrawing(std::int32_t id) {
    const std::vector<std::vector<SerializableV2>> strokes{{{0.1f, 0.2f}, {0.3f, 0.7f}, {0.5f, 0.3f}, {0.7f, 0.8f}},
                                                           {{0.2f, 0.5f}, {0.6f, 0.45f}, {0.9f, 0.5f}, {1.3f, 0.55f}},
                                                           {{0.5f, 0.1f}, {0.55f, 0.5f}, {0.5f, 0.9f}},
                                                           {{0.8f, 0.2f}}};
    std::vector<LineInformation> lines;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        LineInformation line;
        // The single-point entry becomes a disc, and SeenStrokesIn reads its point differently
        // from those of the lines.
        line.DrawElementType = strokes[i].size() == 1 ? DrawElementT::Disc : DrawElementT::Line;
        line.Points = strokes[i];
        line.IsNormalized = true;
        line.AspectRatio = 4.0f / 3.0f;
        line.ScaleFactorWidth = 1.0f / 12;
        // Gives brushes of 10, 16, 22 and 28, so a width mixed up between strokes shows in the
        // comparison.
        line.BrushSize = static_cast<std::uint8_t>(10 + 6 * i);
        // Three colours for four strokes: the dot at i = 3 wraps round to the first one.
        line.Color = std::array<std::int32_t, 3>{0x2050C0, 0xD03020, 0x30A040}[i % 3];
        // Idents run from 40 to 43. The dot is 43, and the presentation test waits for that
        // number, so adding or reordering strokes means changing it there too.
        line.Ident = static_cast<std::int32_t>(40 + i);
        line.Owner = "p1";
        // Orders run 3, 2, 1, 0, against the idents, so a screen that numbered strokes by their
        // position instead would not match.
        line.SortingOrder = static_cast<std::int16_t>(3 - i);
        lines.push_back(line);
    }
    auto drawing = std::make_shared<VectorDrawingContainer>(std::move(lines));
    drawing->DrawingId = id;
    return drawing;
}

TEST(EndingPicturesScreen, ADrawingLooksTheSameInThePresentationTheCurationAndTheEnding) {
    // Declared outside the block because the presentation rig is destroyed at its end, while the
    // strokes read from it are compared after the ending has run.
    std::vector<SeenStroke> presented, curated, ended;
    {
        presentation_test::PresentationRig rig;
        rig.drawings.Upsert(FourByThreeDrawing(100));
        rig.StoreDrawing(101, 3, "p2", 60);
        auto chain = rig.Chain(0, {1, 2});
        rig.summaries = {chain};
        rig.manager->PrepareNewChain(chain);
        rig.manager->HandleNewState(
            presentation_test::PresentationRig::State(presentation_test::RoundEndSubPhase::PresentAndVote, 0),
            presentation_test::PresentationRig::Timer(60));
        // Plays until the dot, ident 43, has been spawned, for at most 1200 frames or 20 seconds.
        // The limit only stops the loop from running for ever; a drawing left incomplete is caught
        // by the stroke count in the comparison.
        for (int frame = 0; frame < 60 * 20 && std::count(rig.sent.spawned.begin(), rig.sent.spawned.end(), 43) == 0;
             ++frame)
            rig.scene.Frame(1.0 / 60.0);
        ASSERT_TRUE(rig.manager->PresentationModule->LineParent);
        // Read before the chain is prepared again for the picking phase below.
        presented = SeenStrokesIn(*rig.manager->PresentationModule->LineParent);

        rig.manager->PrepareNewChain(chain);
        rig.manager->HandleNewState(
            presentation_test::PresentationRig::State(presentation_test::RoundEndSubPhase::Picking, 0),
            presentation_test::PresentationRig::Timer(10));
        rig.Run(2);
        const auto pictures = rig.manager->CurateModule->Pictures();
        ASSERT_FALSE(pictures.empty());
        ASSERT_TRUE(pictures[0]->LineContainer);
        curated = SeenStrokesIn(*pictures[0]->LineContainer);
    }
    EndingPicturesRig r;
    // Takes the place of the rig's own drawing 7, which slide entry 0 already names, so the
    // entries need no change. Moderation stays off, so no cover keeps the strokes from being
    // drawn.
    r.drawings.Upsert(FourByThreeDrawing(7));
    EndingScreen& screen = r.Start();
    const ShownPicture shown = EndingPictureIn(screen, "Picture0");
    ASSERT_NE(shown.picture, nullptr);
    platform::SceneObject* area = FindNamed(*shown.picture, "LinesArea");
    ASSERT_NE(area, nullptr);
    ended = SeenStrokesIn(*area);

    // Has to be fatal, as the next check indexes curated[1]. The count includes the dot.
    ASSERT_EQ(curated.size(), 4u);  // nothing of the drawing is dropped
    // Index 1 is ident 41 after the sort, the stroke whose last point lies at x = 1.3. Its exact
    // remaining points are not fixed here, only that fewer than the four given are left.
    EXPECT_LT(curated[1].points.size(), 4u) << "the stroke past the edge is trimmed";
    // The curation serves as the common side of both comparisons, which ties the presentation and
    // the ending to each other within twice the tolerance.
    ExpectSameStrokes(curated, presented, "presentation");
    ExpectSameStrokes(curated, ended, "ending");
}

}  // namespace
}  // namespace scrivora
