// The GIF export's staged frames drawn by the software renderer with the shipped fonts and
// characters, compared with reference screenshots (sketchbook/tests/data).
// SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references; look at them before committing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "catalogue/CatalogueFile.h"
#include "catalogue/CharacterDictionary.h"
#include "cosmetics/display/AssetSprites.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "sketchbook/gif/ChainGifExport.h"
#include "sketchbook/gif/ChainGifStage.h"
#include "sketchbook/tests/GifTestChains.h"
#include "testsupport/TempDir.h"
#include "testsupport/platform/SteppedRuntime.h"
#include "testsupport/ui/ScreenRig.h"

namespace scrivora {
namespace {

namespace fs = std::filesystem;

// Runs whole GIF exports with real fonts and character assets and keeps, for each step, the
// picture and what the stage showed at that moment. The fixture's Match gives the test chain real
// characters, Export drives the update loop, and the tests check the returned steps, partly by
// value and partly against images. The text measurer and the sprite resolver are global, so SetUp
// installs them before anything is drawn and TearDown takes them out again.
const fs::path kAssets = fs::path(SCRIVORA_SOURCE_DIR) / "assets";

// The marker and prompt are copied next to the picture because the stage moves on to the next
// step; they can be checked exactly, without reading pixels.
struct CapturedStep {
    platform::RgbaImage frame;
    int currentMarker = -1;
    std::string prompt;
    bool promptWhite = false;
};

struct ChainGifScreen : ::testing::Test {
    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    testsupport::SteppedRuntime scene;
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    // The loader uses the scene's queue, and the dictionary below uses both catalogue and loader,
    // so these members must stay in this order.
    FileContentLoader content{kAssets, scene.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    std::shared_ptr<AssetSprites> sprites = std::make_shared<AssetSprites>(kAssets);
    testsupport::TempDir folder;
    int updates = 0;  // of the last Export

    void SetUp() override {
        ASSERT_TRUE(fonts);
        ASSERT_NE(catalogue, nullptr);
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        platform::ScreenSettings::Main().SetSizePixels({1280, 720});
        SkeletonView::SetSpriteResolver(PortraitSkeletonSprites(catalogue, sprites));
        dictionary.Start(*scene.runner);
        // Loading needs frames to proceed; the assertion after it stops the test if three were not
        // enough.
        scene.Frames(3, 1.0 / 60);
        ASSERT_TRUE(dictionary.IsInitialised());
    }
    void TearDown() override {
        scene.Frame(1.0 / 60);  // the stage's deferred destroy, while the characters still exist
        SkeletonView::SetSpriteResolver({});
        platform::TextMeasurement::Install(nullptr);
    }
    // Gives the id of the n-th character that is not a fallback, counted from 0. The countdown
    // sits behind the fallback check, so fallbacks do not use up a number. With too few characters
    // the result is empty.
    std::string Base(int n) const {
        for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
            if (!c->IsFallbackCharacter && n-- == 0) return c->PlayfabCatalogID;
        return {};
    }
    SavedChainMatch Match() const {
        SavedChainMatch match = gif_testing::ThreeTurnMatch();
        // The first chain of round 2, the same round that the tests export.
        auto& turns = match.Chains[2].front().Steps;
        for (std::size_t i = 0; i < turns.size(); ++i) {
            // Turn 0 gets characters 0 and 1, turn 1 gets 1 and 2: the guesser of one turn is the
            // drawer of the next.
            turns[i].DrawerChar = Base(static_cast<int>(i));
            turns[i].GuessChar = Base(static_cast<int>(i) + 1);
        }
        return match;
    }

    // Runs a whole export, a frame of the runtime between updates, and keeps each step's
    // frame with what the stage showed for it.
    std::map<std::size_t, CapturedStep> Export(const SavedChainMatch& match, std::int32_t round,
                                               const std::string& nick) {
        ChainGifHooks hooks;
        hooks.runtime = &scene.runtime;
        hooks.characters = &dictionary;
        hooks.fonts = [this] { return fonts; };
        hooks.outputFolder = [this] { return folder.Path(); };
        ChainGifExport gif(hooks);
        std::map<std::size_t, CapturedStep> steps;
        // The stage is read inside the callback, while it still shows the captured step. White is
        // told from the other prompt colour by the red channel alone.
        gif.onFrameCaptured = [&](std::size_t step, const platform::RgbaImage& frame) {
            const platform::Label* prompt = gif.Stage()->PromptLabel();
            steps[step] = {frame, gif.Stage()->CurrentMarker(), prompt->Text(), prompt->color.r > 0.5f};
        };
        EXPECT_TRUE(gif.LoadMatch(match, round, nick));
        updates = 0;
        // The cap of 500 keeps an export that never ends from hanging the test; the check after
        // the loop then fails.
        for (int i = 0; i < 500 && gif.IsProcessing(); ++i) {
            gif.Update();
            ++updates;
            // Without this wait the loop could use up its rounds while the encoder thread is still
            // working.
            if (gif.IsSaving()) {
                EXPECT_TRUE(gif.WaitForEncoding(std::chrono::seconds(120)));
            }
            scene.Frame(1.0 / 60);
        }
        EXPECT_FALSE(gif.IsProcessing());
        EXPECT_TRUE(gif.LastSavedFile());
        return steps;
    }
};

TEST_F(ChainGifScreen, GuessFinalGuessAndDrawingFrames) {
    const auto steps = Export(Match(), 2, "pa:nter");
    // Steps are numbered from 0, so the last one is 6.
    ASSERT_EQ(steps.size(), 7U);
    // The current mark moves along the row with the steps.
    for (const auto& [index, step] : steps) EXPECT_EQ(step.currentMarker, static_cast<int>(index));
    // The empty guess of the second turn shows that turn's prompt; only the final text is white.
    EXPECT_EQ(steps.at(4).prompt, "dog");
    EXPECT_EQ(steps.at(6).prompt, "owl");
    for (const auto& [index, step] : steps) EXPECT_EQ(step.promptWhite, index == 6) << index;

    testsupport::ExpectScreenIn("sketchbook/tests/data", steps.at(2).frame, "gif-guess.png");
    testsupport::ExpectScreenIn("sketchbook/tests/data", steps.at(6).frame, "gif-final-guess.png");
    testsupport::ExpectScreenIn("sketchbook/tests/data", steps.at(1).frame, "gif-drawing.png");
}

TEST_F(ChainGifScreen, ACharacterThatFailsToLoadHoldsNothingUp) {
    const SavedChainMatch match = Match();
    const CharacterObject* failing = catalogue->SafeRetrieve(Base(1));
    ASSERT_NE(failing, nullptr);
    // Character 1 guesses in the first turn and draws in the second, so the failed load touches
    // more than one step.
    content.InjectFault(failing->SkeletonDataAssetRef, FileContentLoader::Fault::LoadFails);
    // The export still has to deliver all seven frames.
    const auto steps = Export(match, 2, "pa:nter");
    EXPECT_EQ(steps.size(), 7U);
    // Far below the wait limit: the failure ends the wait like a load does.
    EXPECT_LT(updates, 100);
}

TEST_F(ChainGifScreen, PixelArtDrawingFrame) {
    SavedChainMatch match = Match();
    // The nine pixels run diagonally from (4, 3) to (28, 11), so they all fit on the 31 x 15
    // canvas.
    match.PixelArtCanvasWidth = 31;
    match.PixelArtCanvasHeight = 15;
    auto& first = match.Chains[2].front().Steps.front();
    first.DrawMode = GameSpecialMode::PixelArt;
    first.Drawing.clear();
    for (int i = 0; i < 9; ++i) {
        LineInformation pixel;
        pixel.DrawElementType = DrawElementT::PixelArt;
        pixel.Points = {{static_cast<float>(4 + 3 * i), static_cast<float>(3 + i)}};
        // The colours repeat every three pixels: red for 0, 3 and 6, green for 1, 4 and 7, blue
        // for 2, 5 and 8.
        pixel.Color = i % 3 == 0 ? 0xE03020 : i % 3 == 1 ? 0x20A040 : 0x2040D0;
        first.Drawing.push_back(pixel);
    }
    const auto steps = Export(match, 2, "pa:nter");
    ASSERT_EQ(steps.size(), 7U);
    testsupport::ExpectScreenIn("sketchbook/tests/data", steps.at(1).frame, "gif-pixel-art.png");
}

}  // namespace
}  // namespace scrivora
