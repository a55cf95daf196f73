// The ML match screens built on every peer of a match in one process: the word buttons,
// a drawer's pointer strokes on its tablet reaching the host, the countdown's end
// submitting exactly as the submit button does, no archive offer under the weight
// modifier, and the presentation redrawing the strokes on every peer before it confirms.
// Classifiers are constant-output stand-ins (MLMatchRig.h).
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/services/RuntimeGameClock.h"
#include "core/GlobalVars.h"
#include "drawing/context/DrawingContext.h"
#include "drawing/input/DrawInputDevices.h"
#include "canvas/palette/PaletteManager.h"
#include "match/chatui/ChatPanelBuilder.h"
#include "modes/ai/ml/screens/MLChooseWordModule_M.h"
#include "modes/ai/ml/screens/MLPlayerOrderAvatar_M.h"
#include "modes/ai/ml/screens/MLChooseWordModule.h"
#include "modes/ai/ml/screens/MLDrawModule.h"
#include "modes/ai/ml/screens/MLMatchScene.h"
#include "modes/ai/ml/screens/MLMatchScreens.h"
#include "modes/ai/ml/screens/MLPresentationModule.h"
#include "modes/ai/ml/tests/MLMatchRig.h"
#include "platform/runtime/MemoryKeyValueStore.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/tests/UiTestScene.h"
#include "platform/ui/Image.h"
#include "testsupport/drawing/ScriptedPeerCanvas.h"

namespace scrivora::ml_test {
namespace {

using Phase = MLModeRoundPhase;

struct PeerCanvas : testsupport::ScriptedPeerCanvas {
    std::unique_ptr<RuntimeGameClock> clock;  // the peer's runtime
    std::unique_ptr<MLMatchScreens> screens;
    std::vector<std::string> archived;  // the words offered to the image archive
};

class MLMatchScreensTest : public ::testing::Test {
protected:
    void Start(const std::function<void(GameSpec&)>& tweak = {}) {
        rig.Start(tweak, [](const std::string&) {
            MLModeHooks hooks;
            hooks.classify = EchoChosenLabel(0.95f);
            return hooks;
        });
        for (const std::string& id : ids) {
            auto& c = canvases[id];
            c = std::make_unique<PeerCanvas>();
            c->canvasServices.localId = id;
            rig.As(id, [&] {
                auto& peer = rig.peers.Peer(id);
                platform::SceneObject& root = MakeMatchOverlayCanvas(peer.runtime, "MLMatchScreen", 0);
                c->clock = std::make_unique<RuntimeGameClock>(peer.runtime);
                MLScreenDeps deps{c->drawing, c->canvasServices, c->accolades, {}, *c->clock};
                deps.offerToArchive = [raw = c.get()](const std::string& word, std::vector<LineInformation>) {
                    raw->archived.push_back(word);
                };
                deps.roundManager = &rig.Rm(id);
                c->screens = BuildMLMatchScreens(root, deps);
                c->Steer(*c->screens->draw);
                rig.Rm(id).PlayerIdToPlayer(id)->Screens = c->screens->screens;
            });
        }
        rig.Frame();
    }
    bool AllApplied(Phase phase, std::uint32_t round = 1) {
        for (const std::string& id : ids) {
            const MLModeState* s = rig.Rm(id).PlayerIdToPlayer(id)->LastStateThatWasHandledFully();
            if (s == nullptr || s->RoundPhase != phase || s->CurrentGameRound != round) return false;
        }
        return true;
    }
    void StrokeOn(const std::string& id, platform::Vector2 from, platform::Vector2 to) {
        canvases[id]->Stroke(from, to, [this] { rig.Frame(); });
    }
    // The outline image under card `i` of a peer's presentation (phones only).
    const platform::Image* CardOutline(const std::string& id, int i) {
        platform::SceneObject* screen =
            canvases[id]->screens->presentation->Object().FindChild("MLPresentation.Screen");
        platform::SceneObject* found =
            screen != nullptr ? screen->FindChild("MLPresentation.Card" + std::to_string(i) + ".Outline") : nullptr;
        return found != nullptr ? found->GetComponent<platform::Image>() : nullptr;
    }
    void ChooseAll() {
        ASSERT_TRUE(rig.RunUntil(
            [&] {
                for (const std::string& id : ids)
                    if (!canvases[id]->screens->chooseWord->Buttons[0].Enabled) return false;
                return true;
            },
            40.0));
        // The buttons are on screen, not only in the module's view.
        for (const std::string& id : ids)
            EXPECT_TRUE(canvases[id]->screens->chooseWord->Object().ActiveInHierarchy()) << id;
        for (const std::string& id : ids) rig.As(id, [&] { canvases[id]->screens->chooseWord->SendButton(1); });
        ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::Drawing); }, 5.0));
        // The tablet slides in and the drawing app opens before the canvas.
        ASSERT_TRUE(rig.RunUntil([&] { return canvases["cat"]->screens->draw->IsActive; }, 2.0));
    }

    std::vector<std::string> ids{"ann", "bob", "cat"};
    MLRig rig{ids};
    std::map<std::string, std::unique_ptr<PeerCanvas>> canvases;
};

TEST_F(MLMatchScreensTest, StrokesTheButtonAndTheCountdownSubmitAlikeAndThePresentationRedraws) {
    Start();
    ChooseAll();
    for (const std::string& id : ids)
        EXPECT_EQ(rig.HostState().ChosenWordOf(rig.IndexOf(id)), rig.HostState().WordChoices[1]) << id;
    rig.RunFor(2.0);  // the canvas's get-ready
    StrokeOn("ann", {-2, -1}, {2, 1});
    StrokeOn("ann", {-2, 1}, {2, -1});
    rig.RunFor(0.3);
    const std::int32_t annsId = MLModeMessages::MLDrawingId(rig.IndexOf("ann"), 1);
    rig.As(rig.peers.relay.hostId,
           [&] { EXPECT_EQ(rig.HostRm().SyncController->Drawings().GetDrawing(annsId)->NumLines(), 2U); });
    // ann and bob press the button; cat's countdown runs out.
    for (const char* id : {"ann", "bob"}) rig.As(id, [&] { canvases[id]->screens->draw->SubmitDrawing(); });
    rig.RunFor(0.5);
    EXPECT_TRUE(rig.HostState().HasSubmitted(rig.IndexOf("ann")));
    EXPECT_FALSE(rig.HostState().HasSubmitted(rig.IndexOf("cat")));
    // The countdown ends 30 s into the phase, long before the cutoff (30 + 9 s).
    ASSERT_TRUE(rig.RunUntil([&] { return canvases["cat"]->screens->draw->HasSubmitted; }, 30.0));
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::RoundEnding); }, 4.0));
    for (const std::string& id : ids) EXPECT_EQ(canvases[id]->archived.size(), 1U) << id;
    // ann's verdict is presented on every peer with her two strokes redrawn.
    const auto& verdicts = rig.HostState().RoundEndState->Players;
    ASSERT_EQ(verdicts.size(), 3U);
    for (const std::string& id : ids) {
        MLPresentationModule& p = *canvases[id]->screens->presentation;
        ASSERT_TRUE(rig.RunUntil([&] { return p.Gu533.GuessShown; }, 15.0)) << id;
        if (verdicts[0].PlayerId == "ann") {
            EXPECT_EQ(p.ShownLines.size(), 2U) << id;
        }
    }
    // Desktops draw no card outlines.
    for (const std::string& id : ids) {
        EXPECT_EQ(CardOutline(id, 0), nullptr) << id;
        for (const MLPlayerOrderAvatar& card : canvases[id]->screens->presentation->PlayerOrder.Remaining)
            EXPECT_FALSE(card.UsesSelfOutline) << id;
    }
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::ChoosingWord, 2); }, 60.0));
    EXPECT_EQ(rig.HostState().ScoreFromIndex(rig.IndexOf("ann")), 3);
}

TEST_F(MLMatchScreensTest, AWeightDrawingIsNeverOfferedToTheArchive) {
    Start([](GameSpec& spec) { spec.BrushOptions.StrokeMode = GameSpecialMode::Weight; });
    ChooseAll();
    rig.RunFor(2.0);
    for (const std::string& id : ids) rig.As(id, [&] { canvases[id]->screens->draw->SubmitDrawing(); });
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::RoundEnding); }, 5.0));
    for (const std::string& id : ids) EXPECT_TRUE(canvases[id]->archived.empty()) << id;
}

// The phone layout (IsMobile forced on): a header text in place of the row of heads says
// whether to choose or to wait, and the word choice zooms in on opening, out after a pick.
TEST_F(MLMatchScreensTest, OnPhonesAHeaderReplacesTheHeadRowAndTheChoiceZooms) {
    GlobalVars::SetIsMobile(true);
    Start();
    GlobalVars::SetIsMobile(false);
    for (const std::string& id : ids) rig.Rm(id).PlayerIdToPlayer(id)->PlayerHooks.isMobile = true;
    PeerCanvas& ann = *canvases["ann"];
    ASSERT_NE(dynamic_cast<MLChooseWordModule_M*>(ann.screens->chooseWord), nullptr) << "the phone's word choice";
    EXPECT_FALSE(ann.screens->scenery->HasHeadRow());
    ASSERT_TRUE(ann.screens->scenery->HasHeader());
    const auto header = [&]() -> const platform::Label* {
        platform::SceneObject* found = ann.screens->chooseWord->Object().Parent()->FindChild("MLHeader");
        return found != nullptr ? found->GetComponent<platform::Label>() : nullptr;
    };
    ASSERT_NE(header(), nullptr);
    ASSERT_TRUE(rig.RunUntil([&] { return ann.screens->chooseWord->Buttons[0].Enabled; }, 40.0));
    rig.RunFor(1.0);
    EXPECT_TRUE(header()->Object().ActiveSelf());
    EXPECT_EQ(header()->Text(), "PleaseTypeOwnWord");
    const auto scale = [&] { return platform::RectTransform::Of(ann.screens->chooseWord->Object()).LocalScale().x; };
    EXPECT_FLOAT_EQ(scale(), 1.2f) << "zoomed in on opening";

    rig.As("ann", [&] { ann.screens->chooseWord->SendButton(0); });
    rig.RunFor(1.0);
    // The zoom-out runs until the host's confirmation hides the word choice.
    EXPECT_LT(scale(), 1.2f) << "zooming out after the pick";
    EXPECT_TRUE(header()->Object().ActiveSelf());
    EXPECT_EQ(header()->Text(), "WaitingForPlayerToChoose");
}

// On phones (IsMobile forced on) every card of the presentation has an outline; each
// peer outlines its own player's card with the SelfOutline sprite, the others plainly.
TEST_F(MLMatchScreensTest, OnPhonesTheOwnCardOfThePresentationHasTheSelfOutline) {
    GlobalVars::SetIsMobile(true);
    Start();
    GlobalVars::SetIsMobile(false);
    for (const std::string& id : ids) rig.Rm(id).PlayerIdToPlayer(id)->PlayerHooks.isMobile = true;
    ChooseAll();
    rig.RunFor(2.0);  // the canvas's get-ready
    for (const std::string& id : ids) rig.As(id, [&] { canvases[id]->screens->draw->SubmitDrawing(); });
    ASSERT_TRUE(rig.RunUntil([&] { return AllApplied(Phase::RoundEnding); }, 5.0));
    for (const std::string& id : ids) {
        MLPresentationModule& p = *canvases[id]->screens->presentation;
        ASSERT_TRUE(rig.RunUntil([&] { return p.Gu533.GuessShown; }, 15.0)) << id;
    }
    rig.RunFor(0.2);  // the views show the cards
    for (const std::string& id : ids) {
        const auto& cards = canvases[id]->screens->presentation->PlayerOrder.Remaining;
        ASSERT_EQ(cards.size(), 3U) << id;
        int own = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const bool mine = cards[i].PlayerId == id;
            own += mine ? 1 : 0;
            EXPECT_EQ(cards[i].IsYou, mine) << id << " card " << i;
            EXPECT_EQ(cards[i].UsesSelfOutline, mine) << id << " card " << i;
            const platform::Image* frame = CardOutline(id, static_cast<int>(i));
            ASSERT_NE(frame, nullptr) << id << " card " << i;
            EXPECT_NE(frame->Object().GetComponent<MLPlayerOrderAvatar_M>(), nullptr) << "the phone's card";
            EXPECT_TRUE(frame->Object().ActiveInHierarchy()) << id << " card " << i;
            ASSERT_NE(frame->GetSprite(), nullptr) << id << " card " << i;
            EXPECT_EQ(frame->GetSprite()->name, mine ? "SelfOutline" : "Outline") << id << " card " << i;
        }
        EXPECT_EQ(own, 1) << id;
        // No card beyond the players: its outline is hidden with it.
        ASSERT_NE(CardOutline(id, 3), nullptr);
        EXPECT_FALSE(CardOutline(id, 3)->Object().ActiveSelf()) << id;
    }
}

// The scene's drawing screen takes the palette answers the client gives its sources (the
// prompts and texts of saving, loading and naming palettes), as the other modes' do.
TEST(MLSceneScreens, ThePaletteOfTheDrawingScreenAnswersThroughTheClientsServices) {
    PaletteServices answers;
    platform::testing::UiTestScene scene;
    ScriptedDrawDevices devices;
    testsupport::NoFrameSteps steps;
    platform::MemoryKeyValueStore drawingPreferences;
    DrawingContext drawing{drawingPreferences, devices, steps};
    MLSceneScreenSources sources;
    sources.drawing = &drawing;
    sources.palette = &answers;
    MatchContext match;
    BuildMLSceneScreens(scene.runtime, sources, match, nullptr);
    PaletteManager* manager = nullptr;
    for (platform::SceneObject* root : scene.runtime.Scenes().ActiveScene()->RootObjects())
        if (manager == nullptr) manager = root->GetComponentInChildren<PaletteManager>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Services, &answers);
}

}  // namespace
}  // namespace scrivora::ml_test
