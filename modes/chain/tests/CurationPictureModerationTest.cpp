// A curation picture of another player's drawing sits behind the moderation cover: hidden
// behind its warning sign while image moderation applies; the local player's own drawing
// is shown at once.
#include <gtest/gtest.h>

#include <memory>

#include "drawing/VectorDrawingContainer.h"
#include "match/moderation/ConModDrawing.h"
#include "match/moderation/tests/ModerationFixture.h"
#include "modes/chain/presentation/ChainPresentationServices.h"
#include "modes/chain/presentation/CurateablePic.h"

namespace scrivora {
namespace {

using CurationPictureModeration = moderation_test::ModerationFixture;

// Builds two curation pictures side by side, one drawn by "someone" and one by the local player
// "me", and compares their moderation covers after one frame. The helper makes a drawing of two
// strokes whose owner is the given id, which is the only difference between the two pictures. The
// owner is set before the strokes move into the container.
std::shared_ptr<VectorDrawingContainer> DrawingBy(const std::string& owner) {
    auto drawing = std::make_shared<VectorDrawingContainer>();
    std::vector<LineInformation> lines = moderation_test::Strokes(2);
    for (LineInformation& line : lines) line.Owner = owner;
    drawing->SetLines(std::move(lines));
    return drawing;
}

TEST_F(CurationPictureModeration, AnotherPlayersPictureIsCoveredAndTheOwnIsShown) {
    StartManager();
    ChainPresentationServices services;
    services.match = &match;
    // Must match the owner given to the second drawing, or both pictures would count as someone
    // else's.
    services.localPlayerId = [] { return std::string("me"); };
    platform::SceneObject& parent = scene.Make("Curation", nullptr, {800, 600}).Object();
    CurateablePic& other = CurateablePic::Build(parent, "Curation.Picture0", {300, 220}, services);
    CurateablePic& own = CurateablePic::Build(parent, "Curation.Picture1", {300, 220}, services);
    // The covers are looked up before a drawing is set, so they have to be there from Build on.
    auto* otherCover = other.Background->Object().GetComponent<ConModDrawing>();
    auto* ownCover = own.Background->Object().GetComponent<ConModDrawing>();
    ASSERT_NE(otherCover, nullptr);
    ASSERT_NE(ownCover, nullptr);

    other.ConfigureDrawing(DrawingBy("someone"), CurateablePic::UseCase::ChainCurate);
    own.ConfigureDrawing(DrawingBy("me"), CurateablePic::UseCase::ChainCurate);
    // Covers and line containers are read after this frame, once both pictures have been
    // configured.
    scene.runtime.RunFrame();
    EXPECT_TRUE(otherCover->IsBlocked());
    // The strokes themselves are switched off, not merely painted over by the cover.
    EXPECT_FALSE(other.LineContainer->ActiveSelf());
    EXPECT_FALSE(ownCover->IsBlocked());
    EXPECT_TRUE(own.LineContainer->ActiveSelf());
}

}  // namespace
}  // namespace scrivora
