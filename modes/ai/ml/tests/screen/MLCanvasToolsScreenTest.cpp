// The tool bar of the ML drawing tablet, driven by scripted input: a swatch and the brush
// slider before each stroke, the eraser on one stroke, the fill tool, undo and
// hold-to-clear, each sent through the local ML player; the strokes reach another
// client's presented round with their colour and width. References in
// modes/ai/ml/tests/data.
#include <gtest/gtest.h>

#include <span>

#include "drawing/DrawInformation.h"
#include "drawing/archive/ArchiveImage.h"
#include "drawing/elements/DrawableElement.h"
#include "drawing/elements/ElementHoverDriver.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "modes/ai/ml/tests/screen/MLScreenRig.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "platform/web/FakeHttpServer.h"
#include "platform/web/HttpClient.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora::ml_test {
namespace {

// Two strokes, a point on the first and an empty spot, in the 800x450 area.
constexpr testsupport::CanvasToolPath kMLPath{{-300, -100}, {200, 150}, {-250, 180},
                                              {300, -200},  {150, 125}, {300, 150}};

void OpenTablet(MLScreenRig& rig) {
    // The client's hover feed (the application has one): the eraser and fill act on it.
    rig.root->AddComponent<ElementHoverDriver>(rig.drawing);
    rig.S().Scenery->ShowGeneral(true);
    rig.S().RoundInfo->SetRounds(1, 3);
    rig.S().Scenery->ShowRobot(false);
    rig.S().Scenery->PlaceTabletNow();
    rig.S().RoundInfo->SetWord("sun", false);
    rig.S().DrawModule->Activate("sun", SyncedTimerState(30, 5), false, true);
    rig.Run();
}

TEST(MLCanvasTools, TheTabletsToolsActOnTheCanvasAndTheStrokesReachTheOthers) {
    std::vector<LineInformation> othersCopy;
    {
        MLScreenRig rig;
        OpenTablet(rig);
        testsupport::CanvasToolScript tools(rig, "MLDraw.Canvas");
        tools.DrawTwoSwatchStrokes(*rig.screens->draw, rig.recorder, kMLPath);
        testsupport::ExpectScreenIn("modes/ai/ml/tests/data", rig.Render(), "ml-drawing-tools.png");
        othersCopy = rig.recorder.OthersCopy();
        tools.EraseFillUndoAndClear(*rig.screens->draw, rig.recorder, kMLPath);
        // A submit after the clear hands in an empty drawing.
        rig.screens->draw->SubmitDrawing();
        rig.Run(2);
        EXPECT_EQ(rig.recorder.submissions, 1);
        EXPECT_TRUE(rig.recorder.submitted.empty());
    }
    ASSERT_EQ(othersCopy.size(), 2U);

    // Another client presents the round from the strokes it was sent.
    MLScreenRig other;
    other.S().Scenery->ShowGeneral(true);
    other.S().RoundInfo->SetRounds(1, 3);
    other.S().Scenery->PlaceTabletNow();
    other.StoreDrawing(100, othersCopy);
    MLModeMessages::MLRoundEndState verdicts;
    verdicts.Players = {{"ann", 3, 100, 0, 0.4f, false}};
    other.S().PresentationModule->Activate(verdicts, SyncedTimerState(60, 0));
    other.RunSeconds(4.5 + 0.2 + 0.5 + 0.6 + 0.5 + 0.5 + 2.2 + 0.5);
    ASSERT_EQ(other.screens->presentation->ShownLines.size(), 2U);
    // The strokes drawn on the presenting tablet, in the order they were sent.
    platform::Scene* world = other.scene.runtime.Scenes().ActiveScene();
    platform::SceneObject* shownParent = world != nullptr ? world->FindRoot("MLPresentationLines") : nullptr;
    ASSERT_NE(shownParent, nullptr);
    const auto shown = shownParent->GetComponentsInChildren<DrawableElement>();
    ASSERT_EQ(shown.size(), 2U);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto line = shown[i]->ToLineInformation(false, true);
        ASSERT_TRUE(line.has_value()) << i;
        EXPECT_EQ(line->Color, othersCopy[i].Color) << i;
        // The presenting frame is 560 wide against the tablet's 800: a stroke keeps its
        // width relative to the picture.
        EXPECT_NEAR(line->BrushSize, othersCopy[i].BrushSize * 560.0 / 800.0, 1.0) << i;
    }
}

// A submitted drawing goes to the image archive (a fake service on 127.0.0.1) with the
// word, the ML mode and the interface language the deps answer.
TEST(MLCanvasTools, ASubmittedDrawingIsArchivedInTheInterfaceLanguage) {
    platform::FakeHttpServer service;
    service.On("POST", "/submitp", platform::FakeHttpReply::Status(200));
    {
        // The answer is not read: the client's queue is one nobody pumps.
        testsupport::SteppedRuntime answers;
        platform::HttpClient http{answers.runtime.Queue()};
        MLScreenRig rig(false, match_test::kRigSmallScreen, [&](MLScreenDeps& deps) {
            deps.archiveBaseUrl = [&service] { return service.BaseUrl(); };
            deps.offerToArchive = {};
            deps.archiveHttp = &http;
            deps.archiveLanguage = [] { return static_cast<std::uint8_t>(Language::German); };
        });
        OpenTablet(rig);
        testsupport::CanvasToolScript(rig, "MLDraw.Canvas").Drag({-200, -80}, {200, 80});
        rig.screens->draw->SubmitDrawing();
        rig.Run(2);
        EXPECT_TRUE(service.WaitForRequests(1));
    }
    const auto uploads = service.RequestsTo("/submitp");
    ASSERT_EQ(uploads.size(), 1U);
    DrawInformation sent;
    std::string error;
    const std::span<const std::uint8_t> body(reinterpret_cast<const std::uint8_t*>(uploads[0].body.data()),
                                             uploads[0].body.size());
    ASSERT_TRUE(DrawInformation::FromProto(body, sent, error)) << error;
    EXPECT_EQ(sent.Word, "sun");
    EXPECT_EQ(sent.GameMode, static_cast<int>(ArchiveGameMode::ML));
    EXPECT_EQ(sent.Language, static_cast<int>(Language::German));
    EXPECT_EQ(sent.Drawing.size(), 1U);
}

}  // namespace
}  // namespace scrivora::ml_test
