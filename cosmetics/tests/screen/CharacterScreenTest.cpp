// Characters, heads and shadows drawn by the software renderer and compared with reference
// screenshots (cosmetics/tests/data). SCRIVORA_UPDATE_SCREENSHOTS=1 rewrites the references;
// look at them before committing.
#include <gtest/gtest.h>

#include <filesystem>

#include "catalogue/CatalogueFile.h"
#include "cosmetics/display/AssetSprites.h"
#include "cosmetics/display/CharacterPlacer.h"
#include "cosmetics/display/CharacterShadow.h"
#include "cosmetics/display/PlayerAvatarHead.h"
#include "platform/render/Camera2D.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/tests/RenderTestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenSettings.h"
#include "platform/ui/TextMeasurer.h"
#include "testsupport/platform/SteppedRuntime.h"

namespace scrivora {
namespace {

// Draws character placers, avatar heads and a character's shadow on a small canvas and compares
// the pictures with stored references. The fixture loads the catalogue from the assets folder,
// starts a character dictionary on a runner component and steps three frames before asserting that
// it is ready. Tests then pick characters with Base, put objects under the shared canvas with
// Place, let time pass with Frames and take a picture with Render. The text measurer, screen size
// and sprite resolver are set through static calls, so they reach beyond one fixture; TearDown
// clears the measurer and the resolver.
const std::filesystem::path kAssets = std::filesystem::path(SCRIVORA_SOURCE_DIR) / "assets";
// The screen settings in SetUp and the rasterizer in Render both use these, so layout and picture
// keep the same size. Changing them calls for new references.
constexpr int kWidth = 320, kHeight = 180;
using platform::Vector2;

void ExpectScreen(const platform::RgbaImage& actual, const std::string& name) {
    platform::testing::ExpectMatchesReferenceIn("cosmetics/tests/data", actual, name, 24, 0.01);
}

// Members are initialised from top to bottom and later ones use earlier ones: content takes the
// queue of scene, and dictionary takes catalogue and content. They are destroyed in reverse, so
// the dictionary goes before the loader and the scene it was built on. Reordering them breaks
// both.
struct CharacterScreen : ::testing::Test {
    std::shared_ptr<platform::FontLibrary> fonts = platform::testing::LoadTestFonts();
    platform::testing::RenderTestScene scene;
    std::shared_ptr<const CharacterCatalogue> catalogue = LoadCatalogueFile(DefaultCatalogueFile(kAssets));
    FileContentLoader content{kAssets, scene.runtime.Queue()};
    CharacterDictionary dictionary{catalogue, content};
    std::shared_ptr<AssetSprites> sprites = std::make_shared<AssetSprites>(kAssets);
    platform::SceneObject* canvasObject = nullptr;
    platform::SceneObject* runner = nullptr;

    void SetUp() override {
        ASSERT_TRUE(fonts);
        ASSERT_NE(catalogue, nullptr);
        platform::TextMeasurement::Install(std::make_shared<platform::FontTextMeasurer>(fonts));
        platform::ScreenSettings::Main().SetSizePixels({kWidth, kHeight});
        // The resolver belongs to the class, not to one view, so it is in place before a test adds
        // its first SkeletonView.
        SkeletonView::SetSpriteResolver(PortraitSkeletonSprites(catalogue, sprites));
        auto* camera = platform::SceneObject::Create(scene.runtime, "Camera")->AddComponent<platform::Camera2D>();
        camera->backgroundColor = {0.85f, 0.88f, 0.92f, 1};
        canvasObject = platform::SceneObject::Create(scene.runtime, "Canvas");
        platform::RectTransform::Of(*canvasObject);
        canvasObject->AddComponent<platform::Canvas>();
        runner = platform::SceneObject::Create(scene.runtime, "Runner");
        dictionary.Start(*runner->AddComponent<testsupport::RunnerComponent>());
        // The dictionary needs frames after Start before it can be used. If three stop being
        // enough, the assertion below ends SetUp and gtest skips the test body.
        Frames(3);
        ASSERT_TRUE(dictionary.IsInitialised());
    }
    // The canvas, parent of everything Place makes, is destroyed while the dictionary and sprites
    // still exist, because fixture members go only after TearDown returns.
    void TearDown() override {
        platform::SceneObject::DestroyImmediate(canvasObject);
        SkeletonView::SetSpriteResolver({});
        platform::TextMeasurement::Install(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame();
    }
    platform::SceneObject* Place(const char* name, Vector2 position, Vector2 size) {
        platform::SceneObject* o = platform::SceneObject::Create(scene.runtime, name, canvasObject);
        auto& rt = platform::RectTransform::Of(*o);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    // Steps no frame, so the picture shows the state left by the last one. The loading and
    // mid-fade pictures depend on this.
    platform::RgbaImage Render() {
        platform::SoftwareRasterizer screen(kWidth, kHeight);
        platform::SceneRenderer renderer(fonts);
        renderer.Render(screen);
        return screen.Image();
    }
    // Finds the n-th character, counted from 0, that is not a fallback, or null when there are too
    // few. The order of the condition matters: n drops only for characters that pass the first
    // half. With a list of fallback, A, B, Base(1) skips the fallback with n still 1, takes n to 0
    // at A and returns B.
    const CharacterObject* Base(int n) const {
        for (const CharacterObject* c : catalogue->BaseCharacterObjectsList())
            if (!c->IsFallbackCharacter && n-- == 0) return c;
        return nullptr;
    }
};

TEST_F(CharacterScreen, PlacerWhileLoadingWithPlaceholderAndWithTheCharacter) {
    auto* placer = Place("Placer", {-80, 0}, {120, 120})->AddComponent<CharacterPlacer>();
    platform::SceneObject* skeleton = platform::SceneObject::Create(scene.runtime, "Skeleton", &placer->Object());
    platform::RectTransform::Of(*skeleton).SetSizeDelta({110, 110});
    placer->Characters = &dictionary;
    placer->SkelGraphic = skeleton->AddComponent<SkeletonView>();
    placer->SkelTransform = &platform::RectTransform::Of(*skeleton);
    // The centres are 160 apart and each box is 120 wide, which leaves a gap of 40, so one picture
    // shows both placers.
    auto* missing = Place("Missing", {80, 0}, {120, 120})->AddComponent<CharacterPlacer>();
    platform::SceneObject* missingSkeleton =
        platform::SceneObject::Create(scene.runtime, "Skeleton", &missing->Object());
    platform::RectTransform::Of(*missingSkeleton).SetSizeDelta({110, 110});
    missing->Characters = &dictionary;
    missing->SkelGraphic = missingSkeleton->AddComponent<SkeletonView>();

    const CharacterObject* shown = Base(0);
    const CharacterObject* notDownloaded = Base(1);
    // The fault is tied to this character's skeleton reference and is set before SetCharacter asks
    // for it, so the first placer still loads normally.
    content.InjectFault(notDownloaded->SkeletonDataAssetRef, FileContentLoader::Fault::NotDownloaded);
    placer->SetCharacter(shown);
    missing->SetCharacter(notDownloaded);
    scene.Frame();
    ExpectScreen(Render(), "placer-loading.png");  // both graphics hidden while loading
    Frames(6);
    EXPECT_TRUE(missing->UsingFallback());
    EXPECT_FALSE(placer->UsingFallback());
    ExpectScreen(Render(), "placer-placeholder-and-character.png");
}

TEST_F(CharacterScreen, HeadsCrossFadeAndAFlippedHeadStaysMirrored) {
    // Each head keeps a pointer to this one object, so it has to stay in scope for as long as
    // frames are stepped.
    HeadServices services;
    services.characters = &dictionary;
    services.loadSprite = [this](const std::string& p) { return sprites->Get(p); };
    auto makeHead = [&](const char* name, Vector2 at, bool flipped) {
        platform::SceneObject* o = Place(name, at, {64, 64});
        auto* head = o->AddComponent<PlayerAvatarHead>();
        head->Services = &services;
        head->Flipped = flipped;
        // The first pass makes the coloured image and the second the grey one; the conditional at
        // the end of the loop picks which member of the head receives it.
        for (bool grey : {false, true}) {
            platform::SceneObject* image = platform::SceneObject::Create(scene.runtime, grey ? "Grey" : "Col", o);
            platform::RectTransform::Of(*image).SetSizeDelta({56, 56});
            auto* img = image->AddComponent<platform::Image>();
            img->greyscale = grey;
            (grey ? head->HeadGreyscale : head->HeadColored) = img;
        }
        platform::SceneObject* label = platform::SceneObject::Create(scene.runtime, "Nick", o);
        auto& rt = platform::RectTransform::Of(*label);
        rt.SetSizeDelta({90, 18});
        rt.SetAnchoredPosition({0, -40});
        head->Nick = label->AddComponent<platform::Label>();
        head->Nick->SetFontSize(12);
        head->Nick->color = {0.1f, 0.1f, 0.15f, 1};
        head->Nick->EditSettings().horizontal = platform::HorizontalAlignment::Center;
        return head;
    };
    PlayerAvatarHead* active = makeHead("Active", {-100, 10}, false);
    PlayerAvatarHead* fading = makeHead("Fading", {0, 10}, false);
    PlayerAvatarHead* flipped = makeHead("Flipped", {100, 10}, true);
    // This head gets no transition, so it stays coloured in both pictures beside the two that
    // change.
    active->Init(Base(0), "Ada", PlayerAvatarHead::HeadState::Colored);
    fading->Init(Base(1), "", PlayerAvatarHead::HeadState::Colored);
    flipped->Init(Base(2), "Bo", PlayerAvatarHead::HeadState::Colored);
    EXPECT_EQ(fading->Nick->Text(), "<?>");
    scene.Frame();
    fading->TransitionTo(PlayerAvatarHead::HeadState::Gray);
    flipped->TransitionTo(PlayerAvatarHead::HeadState::Gray);
    // The frame that follows adds its own 1/60 s, so that much is taken off here: about 0.083 s
    // plus 0.017 s makes 0.1 s.
    scene.clock->Advance(0.1 - 1.0 / 60.0);  // half way through the 0.2 s fade
    scene.Frame();
    EXPECT_TRUE(fading->IsFading);
    ExpectScreen(Render(), "heads-mid-fade.png");
    // Fourteen frames of 1/60 s are about 0.23 s, more than the 0.1 s of fade still left.
    Frames(14);
    EXPECT_FALSE(fading->IsFading);
    EXPECT_FLOAT_EQ(fading->HeadGrayTransform->LocalScale().x, 0.8f);
    // The sign carries the mirroring and the size carries the state: 0.8 when grey, 1 when
    // coloured. A fade that wrote a plain positive scale would turn the head round and fail here.
    EXPECT_FLOAT_EQ(flipped->HeadGrayTransform->LocalScale().x, -0.8f);
    flipped->TransitionTo(PlayerAvatarHead::HeadState::Colored);
    Frames(15);
    EXPECT_FLOAT_EQ(flipped->HeadColTransform->LocalScale().x, -1.0f);
    ExpectScreen(Render(), "heads-settled.png");
}

TEST_F(CharacterScreen, ShadowImageOfACharacter) {
    ShadowServices shadows{&dictionary};
    platform::SceneObject* object = Place("Character", {0, 0}, {120, 120});
    auto* placer = object->AddComponent<CharacterPlacer>();
    platform::SceneObject* skeleton = platform::SceneObject::Create(scene.runtime, "Skeleton", object);
    platform::RectTransform::Of(*skeleton).SetSizeDelta({110, 110});
    placer->Characters = &dictionary;
    placer->SkelGraphic = skeleton->AddComponent<SkeletonView>();
    placer->SetCharacter(Base(3), CharAnimController::CharAnimation::Think);
    // Lets the character load and start its Think animation before the shadow is attached to the
    // same object.
    Frames(6);
    platform::SceneObject* host = Place("ShadowHost", {0, -60}, {128, 64});
    auto* shadow = object->AddComponent<CharacterShadow>();
    shadow->Services = &shadows;
    shadow->ShadowHost = &platform::RectTransform::Of(*host);
    shadow->SetUp();
    Frames(6);
    shadow->Sync();
    EXPECT_EQ(shadow->ShadowProxy->Copies(), 1);
    shadow->Sync();  // the same animation is not copied again
    EXPECT_EQ(shadow->ShadowProxy->Copies(), 1);
    EXPECT_EQ(shadow->ShadowProxy->SkeletonDisplay->CurrentAnimationName(), "Think");
    EXPECT_EQ(shadows.PositionXOffset, 1050);
    // Drawn once, before the shadow's own target is read, so both comparisons below belong to the
    // same moment.
    const platform::RgbaImage screen = Render();
    ExpectScreen(shadow->ShadowProxy->rtex->ReadPixels(), "shadow-target.png");
    ExpectScreen(screen, "shadow-on-screen.png");
}

}  // namespace
}  // namespace scrivora
